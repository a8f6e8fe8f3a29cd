#pragma once

#include <QString>

namespace volantix {

// The objectName of a member of an indexed group of widgets: "Text7[6]", "Combo2[0]".
inline QString indexedName(const char* name, int index) {
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index);
}

} // namespace volantix
