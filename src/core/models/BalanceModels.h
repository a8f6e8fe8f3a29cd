#pragma once

#include <QAbstractTableModel>

#include <span>

namespace volantix {

class SheetSession;

// A balance table over the flight on the sheet: what the zone and hold tables share. Text cells,
// the first column left and the others right; the titles translated in the derived table's own
// context. Owned by the session it shows.
class BalanceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The aircraft's zones and holds are known anew.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    // The session's figures changed: every row shows them anew.
    void refresh();

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    // `titles` are QT_TRANSLATE_NOOP texts in the derived class's context, one a column.
    BalanceTableModel(SheetSession& session, std::span<const char* const> titles);
    // What a cell of a row that is there shows.
    virtual QVariant cell(size_t row, int column) const = 0;

    SheetSession& m_session;

private:
    std::span<const char* const> m_titles;
};

// The passenger zones of the flight on the sheet: Zone, Seats, Pax, Weight, Arm, a zone a row
// from front to back. Pax is the agent's to change; the session recalculates once for each
// change.
class ZoneTableModel final : public BalanceTableModel {
    Q_OBJECT
public:
    enum Column { Zone, Seats, Pax, Weight, Arm, ColumnCount };

    explicit ZoneTableModel(SheetSession& session);

    int rowCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QVariant cell(size_t row, int column) const override;
};

// The holds of the flight on the sheet in loading order: Hold, Max, Weight, Arm; Weight is the
// agent's to change. A last row "Not loaded", read-only, shows what of the deadload the holds do
// not hold.
class HoldTableModel final : public BalanceTableModel {
    Q_OBJECT
public:
    enum Column { Hold, Max, Weight, Arm, ColumnCount };

    explicit HoldTableModel(SheetSession& session);

    int rowCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QVariant cell(size_t row, int column) const override;
    int holdCount() const;
};

} // namespace volantix
