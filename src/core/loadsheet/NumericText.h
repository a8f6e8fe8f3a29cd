#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace volantix {

// The value of a sheet text: the number at its start. Blanks, tabs and line feeds are dropped
// wherever they stand; then an optional sign, digits with at most one ".", an optional exponent
// (E or D, with optional sign and digits). Reading stops at the first other character. "&H" and
// "&O" introduce a hexadecimal or octal whole number. Text that does not start with a number, or
// whose number is beyond the range of a double, is worth 0.
double readLeadingNumber(QStringView text);

// The whole text read as a number, blanks around it allowed; nothing when any other character
// stands in it or when it holds no number (the empty text included).
std::optional<double> readWholeNumberText(QStringView text);

// Whether a sheet text is a number as a whole, as the sheet reads it: blanks, tabs and line feeds
// are dropped wherever they stand ("12 500" is 12500), so such a text needs no flag; "1,200" or
// "abc" is counted as something else than it says.
bool isNumberAsTyped(QStringView text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// Plain decimal text: no grouping, "." as the point, no trailing zeros, "-" when negative.
QString formatPlainNumber(double value);

// Margin text: at least one digit before the point and exactly one after it ("0.0", "1234.5").
QString formatMargin(double value);

} // namespace volantix
