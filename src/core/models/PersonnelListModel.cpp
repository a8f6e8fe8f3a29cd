/*
 * Shows PersonnelRecord entries as single text rows built by personnelListLine, answering no other
 * role. setPeople replaces the whole table in a model reset, and person() returns the record
 * behind a row.
 */
#include "models/PersonnelListModel.h"

#include "personnel/PersonnelFile.h"

namespace volantix {

int PersonnelListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_people.size());
}

QVariant PersonnelListModel::data(const QModelIndex& index, int role) const {
    // Rows past the end and every role but display give an empty variant.
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    return personnelListLine(person(index.row()));
}

void PersonnelListModel::setPeople(PersonnelTable people) {
    beginResetModel();
    m_people = std::move(people);
    endResetModel();
}

} // namespace volantix
