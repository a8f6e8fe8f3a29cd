#include "models/BalanceModels.h"

#include "loadsheet/NumericText.h"
#include "loadsheet/SheetSession.h"

namespace volantix {

namespace {

QVariant alignment(int column) {
    return column == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

ZoneTableModel::ZoneTableModel(SheetSession& session)
    : QAbstractTableModel(&session), m_session(session) {}

int ZoneTableModel::rowCount(const QModelIndex& parent) const {
    const std::optional<BalanceData>& data = m_session.balanceData();
    return parent.isValid() || !data ? 0 : int(data->zones.size());
}

int ZoneTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ZoneTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const size_t row = size_t(index.row());
    const BalanceZone& zone = m_session.balanceData()->zones.at(row);
    const BalanceLoad& load = m_session.balanceLoad();
    switch (index.column()) {
    case Zone:
        return zone.name;
    case Seats:
        return zone.seats;
    case Pax:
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

QVariant ZoneTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Zone:
        return tr("Zone");
    case Seats:
        return tr("Seats");
    case Pax:
        return tr("Pax");
    case Weight:
        return tr("Weight");
    case Arm:
        return tr("Arm");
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
    const int count = value.toString().trimmed().toInt(&ok);
    if (!ok || count < 0)
        return false;
    m_session.setZonePassengers(index.row(), count);
    return true;
}

void ZoneTableModel::refresh() {
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

HoldTableModel::HoldTableModel(SheetSession& session)
    : QAbstractTableModel(&session), m_session(session) {}

int HoldTableModel::holdCount() const {
    const std::optional<BalanceData>& data = m_session.balanceData();
    return data ? int(data->holds.size()) : 0;
}

int HoldTableModel::rowCount(const QModelIndex& parent) const {
    // The holds and, last, what they do not hold.
    return parent.isValid() || !m_session.balanceData() ? 0 : holdCount() + 1;
}

int HoldTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HoldTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const size_t row = size_t(index.row());
    if (int(row) == holdCount()) {
        if (index.column() == Hold)
            return tr("Not loaded");
        if (index.column() == Weight)
            return weightFigure(m_session.balance().notLoaded);
        return {};
    }
    const BalanceHold& hold = m_session.balanceData()->holds.at(row);
    const BalanceLoad& load = m_session.balanceLoad();
    switch (index.column()) {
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

QVariant HoldTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Hold:
        return tr("Hold");
    case Max:
        return tr("Max");
    case Weight:
        return tr("Weight");
    case Arm:
        return tr("Arm");
    default:
        return {};
    }
}

Qt::ItemFlags HoldTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Weight && index.row() < holdCount())
        f |= Qt::ItemIsEditable;
    return f;
}

bool HoldTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Weight || index.row() >= holdCount() ||
        role != Qt::EditRole)
        return false;
    const std::optional<double> weight = readWholeNumberText(value.toString());
    if (!weight || *weight < 0)
        return false;
    m_session.setHoldWeight(index.row(), *weight);
    return true;
}

void HoldTableModel::refresh() {
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

} // namespace volantix
