#pragma once

#include "personnel/PersonnelRecord.h"

#include <QAbstractListModel>

namespace volantix {

// The people of the personnel screen's list, one a row in table order, shown as "Last, First"
// with category, type, position, station and e-mail separated by tabs. The records are the data;
// a row is deleted by its record, never by a row number that another station's save may move.
class PersonnelListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setPeople(PersonnelTable people);
    const PersonnelRecord& person(int row) const { return m_people.at(size_t(row)); }

private:
    PersonnelTable m_people;
};

} // namespace volantix
