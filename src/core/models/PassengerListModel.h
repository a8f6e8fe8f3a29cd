#pragma once

#include "dcs/DcsAnswers.h"
#include "models/CheckedRows.h"

namespace volantix {

// The selected flight's passengers with bags: one PassengerRow a row, the rush-bag mark as the
// check mark. Bags and weight stay numbers and sort as numbers; the weight shows right-aligned in
// three characters.
class PassengerListModel final : public CheckedRows<PassengerRow> {
    Q_OBJECT
public:
    enum Column { Check, Record, LastName, First, Bags, Weight, ColumnCount };

    using CheckedRows::CheckedRows;

    // The text a column shows of a row, as the report copies it.
    static QString text(const PassengerRow& row, int column);

protected:
    int columns() const override { return ColumnCount; }
    QString heading(int column) const override;
    QString shown(const PassengerRow& row, int column) const override { return text(row, column); }
    Qt::Alignment alignment(int column) const override;
    bool less(const PassengerRow& a, const PassengerRow& b, int column) const override;
};

} // namespace volantix
