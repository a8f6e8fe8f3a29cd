/*
 * Turns sheet texts into numbers and numbers into sheet texts. `readLeadingNumber` compacts the
 * text, then reads either an "&H"/"&O" whole number digit by digit or the decimal prefix measured
 * by `decimalPrefixLength` and converted by `parseDecimal`, with 0 for anything unreadable.
 * `readWholeNumberText` uses the same prefix rule but demands that it cover the whole trimmed
 * text; `isNumberAsTyped` first drops the same three characters `compact` drops, so its verdict
 * agrees with the value the sheet reads.
 */
#include "loadsheet/NumericText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace volantix {

namespace {

bool isDropped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text with the dropped characters removed, as ASCII; any other character becomes a marker
// that no rule accepts, which ends the number there.
std::string compact(QStringView text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
        if (isDropped(c))
            continue;
        // A non-ASCII character becomes 0x7f, which no digit, sign, point or exponent rule
        // accepts, so "12½" reads 12.
        out.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7f');
    }
    return out;
}

// Accumulates in a double with no sign allowed; "&H1F" gives 31, octal stops at 8 or 9, a bare
// "&H" gives 0, and a result that overflows to infinity gives 0.
double readRadixNumber(const std::string& s, size_t pos, int radix) {
    double value = 0;
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        int digit = -1;
        if (isDigit(c))
            digit = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
    }
    return std::isfinite(value) ? value : 0.0;
}

// Length of the decimal number at the start of `s` (0 when there is none).
size_t decimalPrefixLength(const std::string& s) {
    // The exponent is taken only when a digit follows it, so "12e" measures 2 and reads 12; a lone
    // sign or point has no digits and measures 0, while ".5" counts.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

double parseDecimal(std::string number) {
    // `from_chars` knows neither a "D" exponent nor a leading "+", so both are rewritten or
    // skipped first; it also reports out-of-range values such as "1e400", which read as 0.
    for (char& c : number) {
        if (c == 'd' || c == 'D')
            c = 'e';
    }
    const char* first = number.data();
    const char* last = first + number.size();
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        return 0.0;
    return value;
}

} // namespace

double readLeadingNumber(QStringView text) {
    const std::string s = compact(text);
    // "&" followed by any other letter reads 0 instead of falling through to the decimal rule.
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'h' || s[1] == 'H')
            return readRadixNumber(s, 2, 16);
        if (s[1] == 'o' || s[1] == 'O')
            return readRadixNumber(s, 2, 8);
        return 0.0;
    }
    const size_t length = decimalPrefixLength(s);
    if (length == 0)
        return 0.0;
    return parseDecimal(s.substr(0, length));
}

std::optional<double> readWholeNumberText(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    std::string s;
    s.reserve(static_cast<size_t>(trimmed.size()));
    for (const QChar c : trimmed) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    const size_t length = decimalPrefixLength(s);
    if (length == 0 || length != s.size())
        return std::nullopt;
    const double value = parseDecimal(s);
    // `parseDecimal` gives 0 on failure, so a 0 from text holding a nonzero digit ("1e400") is a
    // failure, while "0e5" is a real 0.
    if (value == 0.0 && s.find_first_of("123456789") != std::string::npos)
        return std::nullopt; // out of range
    return value;
}

// Works from the floor, so negatives round correctly: -2.5 has floor -3 and diff 0.5, and -3 is
// odd, giving -2.
double roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

QString formatPlainNumber(double value) {
    // Checked first so that -0.0 also shows "0"; with 15 significant digits, values of 1e15 or
    // more switch to exponent form.
    if (value == 0.0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString formatMargin(double value) {
    QString text = QString::number(value, 'f', 1);
    // A small negative such as -0.04 formats as "-0.0", shown as "0.0".
    if (text == u"-0.0")
        text = QStringLiteral("0.0");
    return text;
}

bool isNumberAsTyped(QStringView text) {
    QString packed = text.toString();
    packed.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
    return readWholeNumberText(packed).has_value();
}

} // namespace volantix
