#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>

#include <vector>

namespace volantix {

// Shows one flat table model at a time, row for row and column for column, and can be pointed
// at another: a view bound to it once follows each session's model without being bound again
// (binding a view makes and undoes its signal connections by name and starts its columns
// afresh). Edits, check marks and sorting go through to the model shown; the views' current and
// selected rows follow a sort. Does not own the model it shows; empty when there is none.
class ModelRelay : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelRelay(QObject* parent = nullptr);

    QAbstractItemModel* source() const { return m_source; }
    // Shows `source` from now on, as a reset of this model.
    void setSource(QAbstractItemModel* source);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QModelIndex toSource(const QModelIndex& index) const;
    QModelIndex fromSource(const QModelIndex& index) const;
    void connectSource();
    void layoutAboutToChange(QAbstractItemModel::LayoutChangeHint hint);
    void layoutDidChange(QAbstractItemModel::LayoutChangeHint hint);

    QAbstractItemModel* m_source = nullptr;
    std::vector<QMetaObject::Connection> m_connections;
    // While the source changes its layout: this model's persistent indexes, and where each
    // stands in the source.
    QModelIndexList m_layoutBefore;
    QList<QPersistentModelIndex> m_layoutSource;
};

} // namespace volantix
