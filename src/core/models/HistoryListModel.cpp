/*
 * Presents a vector of HistoryEntry records as a read-only six-column table, with text per column,
 * the entry's problem as tooltip, and translated headers. setEntries swaps the whole vector inside
 * a model reset, so attached views drop every old row at once. Times are shown in the time zone
 * fixed at construction.
 */
#include "models/HistoryListModel.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace volantix {

HistoryListModel::HistoryListModel(QObject* parent, QTimeZone zone)
    : QAbstractTableModel(parent), m_zone(std::move(zone)) {}

int HistoryListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int HistoryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString HistoryListModel::text(const HistoryEntry& e, int column) const {
    switch (column) {
    case Time:
        // Converts the stored instant to the model's zone before formatting; e.g. 22:30 UTC shows
        // as 00:30 of the next day in a zone two hours ahead.
        return e.time.toTimeZone(m_zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case Flight:
        // An unreadable file is known by its name alone.
        return e.check == RecordCheck::Unreadable ? QFileInfo(e.path).fileName() : e.flight;
    case Registration:
        return e.registration;
    case Action: // the record's own word, shown in the window's language
        // The action text is the lookup key under context SheetRecord; a word with no translation
        // comes back unchanged.
        return QCoreApplication::translate("SheetRecord", e.action.toUtf8().constData());
    case PreparedBy:
        return e.preparedBy;
    case Check:
        return recordCheckText(e.check);
    default:
        return {};
    }
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const {
    // Guards against stale indexes, since entry() uses vector::at, which throws for a row past the
    // end.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HistoryEntry& e = entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(e, index.column());
    case Qt::ToolTipRole:
        // An empty problem yields a null variant, so no tooltip appears.
        return e.problem.isEmpty() ? QVariant() : QVariant(e.problem);
    default:
        return {};
    }
}

QVariant HistoryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Time:
        return tr("Time");
    case Flight:
        return tr("Flight");
    case Registration:
        return tr("Registration");
    case Action:
        return tr("Action");
    case PreparedBy:
        return tr("Prepared by");
    case Check:
        return tr("Check");
    default:
        return {};
    }
}

void HistoryListModel::setEntries(std::vector<HistoryEntry> entries) {
    // The swap sits between beginResetModel and endResetModel so views never read m_entries while
    // it changes.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

} // namespace volantix
