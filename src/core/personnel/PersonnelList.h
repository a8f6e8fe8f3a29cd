#pragma once

#include "common/DataFileLock.h"
#include "common/Status.h"
#include "models/PersonnelListModel.h"
#include "personnel/PersonnelRecord.h"

#include <QString>

namespace volantix {

// The personnel list of the data folder (Personnel.csv), which several stations may share. It
// is read when first needed; each change (a person added, a person deleted) is made under the
// folder's lock to the file as it stands then, read again, so no station's change is lost to
// another's, and written at once through the safe writer. On any failure the table and the file
// stay as they were. Owns the model the personnel screen shows.
class PersonnelList {
public:
    static constexpr const char* kFileName = "Personnel.csv";

    explicit PersonnelList(QString dataFolder = {}, DataFileLockTimes locks = {});

    const PersonnelTable& people() const { return m_people; }
    PersonnelListModel& model() { return m_model; }

    // Reads the file while the table is still empty, as the crew choosers and the screen want.
    void ensureRead();

    // What a change found: true when another station had changed the file since it was read here
    // (the table now shows that station's changes too).
    using Changed = Result<bool>;
    // The person goes to the end of the list.
    Changed add(const PersonnelRecord& person);
    // The first person with exactly this record goes; nobody when another station removed them
    // already.
    Changed remove(const PersonnelRecord& person);

    // The file's path as the messages name it.
    QString path() const;

private:
    Changed change(const PersonnelTable& added, const PersonnelTable& deleted);
    void show();

    QString m_dataFolder;
    DataFileLockTimes m_locks;
    PersonnelTable m_people;
    PersonnelTable m_base; // the file as last read or written here
    PersonnelListModel m_model;
};

} // namespace volantix
