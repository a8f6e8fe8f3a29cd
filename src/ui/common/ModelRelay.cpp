/*
 * Relays one source model through a flat table model: rows and columns keep their numbers,
 * toSource and fromSource translate indexes by row and column alone, and every query or edit is
 * passed on. setSource swaps the source inside a reset and stores each signal connection so the
 * next swap can undo them. connectSource repeats each source notification as the same notification
 * of this model, the begin half before the source changes and the end half after. Layout changes
 * need more: the persistent indexes held on this model are moved to where the source puts their
 * rows.
 */
#include "ui/common/ModelRelay.h"

namespace volantix {

ModelRelay::ModelRelay(QObject* parent) : QAbstractTableModel(parent) {}

void ModelRelay::setSource(QAbstractItemModel* source) {
    // Pointing at the same source again does nothing, not even a reset.
    if (source == m_source)
        return;
    beginResetModel();
    // The old source's connections are undone before new ones are made, so only one source ever
    // feeds this model.
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    // A null source leaves an empty model: rowCount and columnCount then return 0.
    if (m_source)
        connectSource();
    endResetModel();
}

// Every change the source tells is told again in this model's terms: the same rows and columns.
void ModelRelay::connectSource() {
    using M = QAbstractItemModel;
    M* s = m_source;
    const auto add = [this](QMetaObject::Connection connection) {
        m_connections.push_back(std::move(connection));
    };
    add(connect(s, &M::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                    emit dataChanged(fromSource(from), fromSource(to), roles);
                }));
    // Forwarded signal to signal, with its arguments unchanged.
    add(connect(s, &M::headerDataChanged, this, &M::headerDataChanged));
    add(connect(s, &M::modelAboutToBeReset, this, [this] { beginResetModel(); }));
    add(connect(s, &M::modelReset, this, [this] { endResetModel(); }));
    add(connect(s, &M::layoutAboutToBeChanged, this,
                [this](const QList<QPersistentModelIndex>&, M::LayoutChangeHint hint) {
                    layoutAboutToChange(hint);
                }));
    add(connect(s, &M::layoutChanged, this,
                [this](const QList<QPersistentModelIndex>&, M::LayoutChangeHint hint) {
                    layoutDidChange(hint);
                }));
    // Only the root parent is used, since this model is flat; the begin call runs before the
    // source changes its rows and the end call after, so the counts views read match each step.
    add(connect(
        s, &M::rowsAboutToBeInserted, this,
        [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); }));
    add(connect(s, &M::rowsInserted, this, [this] { endInsertRows(); }));
    add(connect(s, &M::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        beginRemoveRows({}, first, last);
    }));
    add(connect(s, &M::rowsRemoved, this, [this] { endRemoveRows(); }));
    add(connect(s, &M::rowsAboutToBeMoved, this,
                [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                    beginMoveRows({}, first, last, {}, to);
                }));
    add(connect(s, &M::rowsMoved, this, [this] { endMoveRows(); }));
    add(connect(
        s, &M::columnsAboutToBeInserted, this,
        [this](const QModelIndex&, int first, int last) { beginInsertColumns({}, first, last); }));
    add(connect(s, &M::columnsInserted, this, [this] { endInsertColumns(); }));
    add(connect(
        s, &M::columnsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { beginRemoveColumns({}, first, last); }));
    add(connect(s, &M::columnsRemoved, this, [this] { endRemoveColumns(); }));
    add(connect(s, &M::columnsAboutToBeMoved, this,
                [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                    beginMoveColumns({}, first, last, {}, to);
                }));
    add(connect(s, &M::columnsMoved, this, [this] { endMoveColumns(); }));
    // A source that goes first leaves nothing to show.
    add(connect(s, &QObject::destroyed, this, [this] {
        beginResetModel();
        // Qt undoes a destroyed object's connections itself, so here they are only forgotten, not
        // disconnected.
        m_connections.clear();
        m_source = nullptr;
        endResetModel();
    }));
}

void ModelRelay::layoutAboutToChange(QAbstractItemModel::LayoutChangeHint hint) {
    // Views hear of the change first, which is when they store their current and selected rows as
    // persistent indexes; only then does the list below contain them.
    emit layoutAboutToBeChanged({}, hint);
    m_layoutBefore = persistentIndexList();
    m_layoutSource.clear();
    m_layoutSource.reserve(m_layoutBefore.size());
    for (const QModelIndex& index : std::as_const(m_layoutBefore))
        m_layoutSource.append(QPersistentModelIndex(toSource(index)));
}

void ModelRelay::layoutDidChange(QAbstractItemModel::LayoutChangeHint hint) {
    QModelIndexList after;
    after.reserve(m_layoutSource.size());
    for (const QPersistentModelIndex& moved : std::as_const(m_layoutSource))
        after.append(fromSource(moved));
    // This model's indexes are moved in one step to where their source rows now stand, before
    // views hear the layout is done.
    changePersistentIndexList(m_layoutBefore, after);
    m_layoutBefore.clear();
    m_layoutSource.clear();
    emit layoutChanged({}, hint);
}

QModelIndex ModelRelay::toSource(const QModelIndex& index) const {
    // Same row and column in the source; an invalid index, or no source, maps to an invalid index.
    return m_source && index.isValid() ? m_source->index(index.row(), index.column())
                                       : QModelIndex();
}

QModelIndex ModelRelay::fromSource(const QModelIndex& index) const {
    // Relies on this model having the source's rows and columns, which rowCount and columnCount
    // forward.
    return index.isValid() ? this->index(index.row(), index.column()) : QModelIndex();
}

int ModelRelay::rowCount(const QModelIndex& parent) const {
    // A valid parent has no children, which keeps the table flat.
    return m_source && !parent.isValid() ? m_source->rowCount() : 0;
}

int ModelRelay::columnCount(const QModelIndex& parent) const {
    return m_source && !parent.isValid() ? m_source->columnCount() : 0;
}

QVariant ModelRelay::data(const QModelIndex& index, int role) const {
    return m_source ? m_source->data(toSource(index), role) : QVariant();
}

bool ModelRelay::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Without a source no edit is made and false is returned.
    return m_source && m_source->setData(toSource(index), value, role);
}

Qt::ItemFlags ModelRelay::flags(const QModelIndex& index) const {
    return m_source ? m_source->flags(toSource(index)) : Qt::NoItemFlags;
}

QVariant ModelRelay::headerData(int section, Qt::Orientation orientation, int role) const {
    return m_source ? m_source->headerData(section, orientation, role) : QVariant();
}

void ModelRelay::sort(int column, Qt::SortOrder order) {
    // A source that reports its sort as a layout change brings the views' current and selected
    // rows along through the handlers above.
    if (m_source)
        m_source->sort(column, order);
}

} // namespace volantix
