#pragma once

#include <QAbstractTableModel>

#include <algorithm>
#include <numeric>
#include <vector>

namespace volantix {

// The part the flight list and the passenger list share: a table of rows of type Row, each with
// a check mark in column 0 (Qt::CheckStateRole) and its key (Row::key) under Qt::UserRole there.
// The rows are the data; the views only show them. A subclass names the columns and says what
// each shows and how rows compare by it.
template <typename Row> class CheckedRows : public QAbstractTableModel {
public:
    static constexpr int KeyRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns();
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (!index.isValid())
            return {};
        const Row& r = row(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return shown(r, index.column());
        case Qt::TextAlignmentRole: {
            const Qt::Alignment a =
                index.column() == 0 ? Qt::Alignment() : alignment(index.column());
            return a ? QVariant(a) : QVariant();
        }
        case KeyRole:
            return index.column() == 0 ? QVariant(r.key) : QVariant();
        case Qt::CheckStateRole:
            return index.column() == 0
                       ? QVariant(isChecked(index.row()) ? Qt::Checked : Qt::Unchecked)
                       : QVariant();
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns())
            return {};
        if (role == Qt::TextAlignmentRole && section != 0)
            return QVariant(Qt::AlignCenter);
        if (role == Qt::DisplayRole)
            return heading(section);
        return {};
    }

    const std::vector<Row>& rows() const { return m_rows; }
    const Row& row(int r) const { return m_rows.at(size_t(r)); }
    bool isChecked(int r) const { return m_checked.at(size_t(r)) != 0; }

    void setRows(std::vector<Row> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        m_checked.assign(m_rows.size(), 0);
        endResetModel();
    }
    void clear() { setRows({}); }

    void setChecked(int r, bool checked) {
        if (isChecked(r) == checked)
            return;
        m_checked.at(size_t(r)) = checked ? 1 : 0;
        const QModelIndex at = index(r, 0);
        emit dataChanged(at, at, {Qt::CheckStateRole});
    }
    void uncheckAll() {
        for (int r = 0; r < int(m_rows.size()); ++r)
            setChecked(r, false);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && index.column() == 0)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
            return false;
        setChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
        return true;
    }

    // A stable sort, as the list always sorted: rows that compare equal keep their order. The
    // check marks travel with their rows.
    void sort(int column, Qt::SortOrder order) override {
        std::vector<size_t> order_(m_rows.size());
        std::iota(order_.begin(), order_.end(), size_t(0));
        std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
            return order == Qt::AscendingOrder ? less(m_rows[a], m_rows[b], column)
                                               : less(m_rows[b], m_rows[a], column);
        });
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        std::vector<int> newRow(m_rows.size());
        for (size_t i = 0; i < order_.size(); ++i)
            newRow[order_[i]] = int(i);
        std::vector<Row> rows;
        std::vector<char> checked;
        rows.reserve(m_rows.size());
        checked.reserve(m_rows.size());
        for (const size_t from : order_) {
            rows.push_back(std::move(m_rows[from]));
            checked.push_back(m_checked[from]);
        }
        m_rows = std::move(rows);
        m_checked = std::move(checked);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after.append(this->index(newRow[size_t(index.row())], index.column()));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

protected:
    virtual int columns() const = 0;
    virtual QString heading(int column) const = 0;
    // What column `column` shows of a row; column 0 shows only the check mark.
    virtual QString shown(const Row& row, int column) const = 0;
    virtual Qt::Alignment alignment(int column) const = 0;
    // Whether `a` sorts before `b` by `column`.
    virtual bool less(const Row& a, const Row& b, int column) const = 0;

private:
    std::vector<Row> m_rows;
    std::vector<char> m_checked;
};

} // namespace volantix
