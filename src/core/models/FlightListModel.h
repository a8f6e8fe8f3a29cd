#pragma once

#include "dcs/DcsAnswers.h"
#include "models/CheckedRows.h"

namespace volantix {

// The day's flights as the flight list shows them: one FlightRow a row, the selected flight
// checked. Every column sorts by its text.
class FlightListModel final : public CheckedRows<FlightRow> {
    Q_OBJECT
public:
    enum Column { Check, Departure, Arrival, FlightNumber, Time, Aircraft, ColumnCount };

    using CheckedRows::CheckedRows;

protected:
    int columns() const override { return ColumnCount; }
    QString heading(int column) const override;
    QString shown(const FlightRow& row, int column) const override;
    Qt::Alignment alignment(int) const override { return Qt::AlignCenter; }
    bool less(const FlightRow& a, const FlightRow& b, int column) const override;
};

} // namespace volantix
