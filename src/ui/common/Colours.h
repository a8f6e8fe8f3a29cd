#pragma once

#include <QColor>

namespace volantix {

// The colours that carry a meaning, the same in every window.
// Over a limit, outside the envelope, or not fetched just now.
inline QColor warningColour() {
    return {192, 64, 0};
}
// Inside the envelope.
inline QColor insideColour() {
    return {0, 160, 0};
}

} // namespace volantix
