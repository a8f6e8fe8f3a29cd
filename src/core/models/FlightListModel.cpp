/*
 * Supplies the flight list's column headings, cell text and sort order to the CheckedRows base;
 * each column shows one FlightRow string, and sorting compares exactly the text shown.
 */
#include "models/FlightListModel.h"

namespace volantix {

QString FlightListModel::heading(int column) const {
    switch (column) {
    case Departure:
        return tr("Departure");
    case Arrival:
        return tr("Arrival");
    case FlightNumber:
        return tr("Flight #");
    case Time:
        return tr("Time");
    case Aircraft:
        return tr("Aircraft");
    default:
        // The Check column and any unknown column get an empty heading.
        return QString();
    }
}

QString FlightListModel::shown(const FlightRow& row, int column) const {
    switch (column) {
    case Departure:
        return row.departure;
    case Arrival:
        return row.arrival;
    case FlightNumber:
        return row.flightNumber;
    case Time:
        return row.time;
    case Aircraft:
        return row.aircraft;
    default:
        return {};
    }
}

// QString's operator< compares by UTF-16 code unit and is case-sensitive, so times sort by their
// text; the Check column compares two empty strings, which are equal.
bool FlightListModel::less(const FlightRow& a, const FlightRow& b, int column) const {
    return shown(a, column) < shown(b, column);
}

} // namespace volantix
