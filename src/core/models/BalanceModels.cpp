/*
 * Shows the session's zone and hold figures as two editable tables. The shared base answers column
 * counts, alignment, translated headers and the display and edit roles, and leaves each row's
 * cells to the derived cell(). The derived tables count their rows from the session's balance data
 * and send edits back through setZonePassengers and setHoldWeight. The session is the models' Qt
 * parent, and callers use reset when the zones and holds are new and refresh when only the figures
 * changed.
 */
#include "models/BalanceModels.h"

#include "loadsheet/NumericText.h"
#include "loadsheet/SheetSession.h"

#include <QCoreApplication>

#include <array>

namespace volantix {

namespace {

// The order must follow the Column enum. The context must be the class's full name, since
// headerData translates with metaObject()->className(), which gives "volantix::ZoneTableModel".
constexpr std::array<const char*, ZoneTableModel::ColumnCount> kZoneTitles = {
    QT_TRANSLATE_NOOP("volantix::ZoneTableModel", "Zone"),
    QT_TRANSLATE_NOOP("volantix::ZoneTableModel", "Seats"),
    QT_TRANSLATE_NOOP("volantix::ZoneTableModel", "Pax"),
    QT_TRANSLATE_NOOP("volantix::ZoneTableModel", "Weight"),
    QT_TRANSLATE_NOOP("volantix::ZoneTableModel", "Arm")};

constexpr std::array<const char*, HoldTableModel::ColumnCount> kHoldTitles = {
    QT_TRANSLATE_NOOP("volantix::HoldTableModel", "Hold"),
    QT_TRANSLATE_NOOP("volantix::HoldTableModel", "Max"),
    QT_TRANSLATE_NOOP("volantix::HoldTableModel", "Weight"),
    QT_TRANSLATE_NOOP("volantix::HoldTableModel", "Arm")};

} // namespace

BalanceTableModel::BalanceTableModel(SheetSession& session, std::span<const char* const> titles)
    : QAbstractTableModel(&session), m_session(session), m_titles(titles) {}

void BalanceTableModel::refresh() {
    // With no rows, index(0, 0) would be invalid, so nothing is signalled.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int BalanceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant BalanceTableModel::data(const QModelIndex& index, int role) const {
    // The row check keeps cell() within the rows that rowCount() reports.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The edit role gets the shown text too, so an editor opens on the value already in the cell.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return cell(size_t(index.row()), index.column());
}

QVariant BalanceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= int(m_titles.size()))
        return {};
    return QCoreApplication::translate(metaObject()->className(), m_titles[size_t(section)]);
}

ZoneTableModel::ZoneTableModel(SheetSession& session) : BalanceTableModel(session, kZoneTitles) {}

int ZoneTableModel::rowCount(const QModelIndex& parent) const {
    const std::optional<BalanceData>& data = m_session.balanceData();
    // Without balance data the table is empty. cell() dereferences balanceData() unchecked and
    // relies on this.
    return parent.isValid() || !data ? 0 : int(data->zones.size());
}

QVariant ZoneTableModel::cell(size_t row, int column) const {
    const BalanceZone& zone = m_session.balanceData()->zones.at(row);
    const BalanceLoad& load = m_session.balanceLoad();
    switch (column) {
    case Zone:
        return zone.name;
    case Seats:
        return zone.seats;
    case Pax:
        // The load's lists may be shorter than the zones; a missing entry shows as 0.
        return row < load.passengers.size() ? load.passengers[row] : 0;
    case Weight: {
        const std::vector<double> weights = m_session.zoneWeights();
        return weightFigure(row < weights.size() ? weights[row] : 0);
    }
    case Arm:
        return formatPlainNumber(zone.arm);
    default:
        return {};
    }
}

Qt::ItemFlags ZoneTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Pax)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ZoneTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Pax || role != Qt::EditRole)
        return false;
    bool ok = false;
    // " 12 " gives 12. Text that is not a whole number, or a negative count, is refused and the
    // cell keeps its value.
    const int count = value.toString().trimmed().toInt(&ok);
    if (!ok || count < 0)
        return false;
    m_session.setZonePassengers(index.row(), count);
    return true;
}

HoldTableModel::HoldTableModel(SheetSession& session) : BalanceTableModel(session, kHoldTitles) {}

int HoldTableModel::holdCount() const {
    const std::optional<BalanceData>& data = m_session.balanceData();
    return data ? int(data->holds.size()) : 0;
}

int HoldTableModel::rowCount(const QModelIndex& parent) const {
    // The holds and, last, what they do not hold.
    return parent.isValid() || !m_session.balanceData() ? 0 : holdCount() + 1;
}

QVariant HoldTableModel::cell(size_t row, int column) const {
    // The extra last row, index holdCount(), is handled first so that holds.at() only ever sees a
    // real hold. With three holds, row 3 is "Not loaded" and shows only a name and a weight.
    if (int(row) == holdCount()) {
        if (column == Hold)
            return tr("Not loaded");
        if (column == Weight)
            return weightFigure(m_session.balance().notLoaded);
        return {};
    }
    const BalanceHold& hold = m_session.balanceData()->holds.at(row);
    const BalanceLoad& load = m_session.balanceLoad();
    switch (column) {
    case Hold:
        return hold.name;
    case Max:
        return formatPlainNumber(hold.maximum);
    case Weight:
        return weightFigure(row < load.holds.size() ? load.holds[row] : 0);
    case Arm:
        return formatPlainNumber(hold.arm);
    default:
        return {};
    }
}

Qt::ItemFlags HoldTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only a hold's Weight is editable; the "Not loaded" row is a result and stays read-only.
    if (index.isValid() && index.column() == Weight && index.row() < holdCount())
        f |= Qt::ItemIsEditable;
    return f;
}

bool HoldTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Weight || index.row() >= holdCount() ||
        role != Qt::EditRole)
        return false;
    const std::optional<double> weight = readWholeNumberText(value.toString());
    // Text that readWholeNumberText rejects, or any negative weight, leaves the hold as it was.
    if (!weight || *weight < 0)
        return false;
    m_session.setHoldWeight(index.row(), *weight);
    return true;
}

} // namespace volantix
