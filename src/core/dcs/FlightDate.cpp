/*
 * Formats the date box text with one locale-aware date pattern.
 */
#include "dcs/FlightDate.h"

namespace volantix {

QString formatFlightDate(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QStringLiteral("dd MMM dddd"));
}

} // namespace volantix
