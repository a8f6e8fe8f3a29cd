#pragma once

#include <QAbstractTableModel>

namespace volantix {

class SheetSession;

// The passenger zones of the flight on the sheet: Zone, Seats, Pax, Weight, Arm, a zone a row
// from front to back. Pax is the agent's to change; the session recalculates once for each
// change. Owned by the session it shows.
class ZoneTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Zone, Seats, Pax, Weight, Arm, ColumnCount };

    explicit ZoneTableModel(SheetSession& session);
    // The aircraft's zones and holds are known anew.
    void reset() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The session's figures changed: every row shows them anew.
    void refresh();

private:
    SheetSession& m_session;
};

// The holds of the flight on the sheet in loading order: Hold, Max, Weight, Arm; Weight is the
// agent's to change. A last row "Not loaded", read-only, shows what of the deadload the holds do
// not hold. Owned by the session it shows.
class HoldTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Hold, Max, Weight, Arm, ColumnCount };

    explicit HoldTableModel(SheetSession& session);
    // The aircraft's zones and holds are known anew.
    void reset() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void refresh();

private:
    int holdCount() const;

    SheetSession& m_session;
};

} // namespace volantix
