#pragma once

#include <QPixmap>

namespace volantix {

// Pictures drawn by the program itself, so it never depends on a file to look right.
QPixmap builtInLogo(const QSize& size);  // stands in for a missing or unreadable Logo.jpg
QPixmap builtInBalancePicture(int side); // the fixed picture beside the sheet

} // namespace volantix
