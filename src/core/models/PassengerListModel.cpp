/*
 * Gives the passenger list's columns their text, headings, alignment and sort order for the
 * CheckedRows base. The static text() serves both the display, through shown(), and sorting of the
 * text columns.
 */
#include "models/PassengerListModel.h"

namespace volantix {

QString PassengerListModel::text(const PassengerRow& row, int column) {
    switch (column) {
    case Record:
        return row.record;
    case LastName:
        return row.lastName;
    case First:
        return row.first;
    case Bags:
        return QString::number(row.bags);
    case Weight:
        return padWeight(row.weight);
    default:
        return {};
    }
}

QString PassengerListModel::heading(int column) const {
    switch (column) {
    case Record:
        return tr("Record");
    case LastName:
        return tr("Last Name");
    case First:
        return tr("First");
    case Bags:
        return tr("Bags");
    case Weight:
        return tr("Weight");
    default:
        return QString();
    }
}

// Only the weight stands right-aligned, as its padding wants; the rest as the list lays them.
Qt::Alignment PassengerListModel::alignment(int column) const {
    return column == Weight ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment();
}

bool PassengerListModel::less(const PassengerRow& a, const PassengerRow& b, int column) const {
    switch (column) {
    case Bags:
        // Bags and Weight compare their numbers, so 9 sorts before 10, where the text "10" would
        // come before "9".
        return a.bags < b.bags;
    case Weight:
        return a.weight < b.weight;
    default:
        // Record, names and any other column compare their shown text, case-sensitively.
        return text(a, column) < text(b, column);
    }
}

} // namespace volantix
