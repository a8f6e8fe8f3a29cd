#pragma once

#include <QCoreApplication>
#include <QString>

namespace volantix {

// Texts the agent reads follow the chosen language; texts kept for other stations (the
// archive's records) stay in English, so every station reads them the same.
enum class Wording { Shown, English };

// `source` marked with QT_TRANSLATE_NOOP(context, ...) where it is written, in the wording asked.
inline QString worded(Wording wording, const char* context, const char* source) {
    return wording == Wording::English ? QString::fromUtf8(source)
                                       : QCoreApplication::translate(context, source);
}

} // namespace volantix
