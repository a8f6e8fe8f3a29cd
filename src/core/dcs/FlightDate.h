#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace volantix {

// The date box text: two-digit day, abbreviated month, full weekday ("05 Dec Saturday"), in the
// given language.
QString formatFlightDate(const QDate& date, const QLocale& locale = QLocale());

} // namespace volantix
