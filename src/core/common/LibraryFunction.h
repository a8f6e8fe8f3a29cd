#pragma once

#include <QLibrary>

namespace volantix {

// Points `f` at the function `name` of a library loaded at run time (libcurl, libcrypto), whose
// headers give its type. False when the library has no such function.
template <typename Function>
bool resolveFunction(QLibrary& library, const char* name, Function& f) {
    f = reinterpret_cast<Function>(library.resolve(name));
    return f != nullptr;
}

} // namespace volantix
