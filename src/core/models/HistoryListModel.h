#pragma once

#include "archive/SheetArchive.h"

#include <QAbstractTableModel>
#include <QTimeZone>

#include <vector>

namespace volantix {

// The history list: one archive file a row, newest first as listed, its time in the agent's time
// zone. The entries are the data; the view only shows them.
class HistoryListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Time, Flight, Registration, Action, PreparedBy, Check, ColumnCount };

    explicit HistoryListModel(QObject* parent = nullptr,
                              QTimeZone zone = QTimeZone::systemTimeZone());

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void setEntries(std::vector<HistoryEntry> entries);
    const std::vector<HistoryEntry>& entries() const { return m_entries; }
    const HistoryEntry& entry(int row) const { return m_entries.at(size_t(row)); }
    // What a column shows of an entry.
    QString text(const HistoryEntry& entry, int column) const;

private:
    std::vector<HistoryEntry> m_entries;
    QTimeZone m_zone;
};

} // namespace volantix
