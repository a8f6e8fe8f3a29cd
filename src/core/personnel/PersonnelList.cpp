/*
 * Keeps the in-memory personnel table, the file as last seen here and the list model in step.
 * Every addition or removal goes through change(): lock, read again, merge, write, then update the
 * table, the base copy and the model, in that order.
 */
#include "personnel/PersonnelList.h"

#include "common/TextFiles.h"
#include "personnel/PersonnelFile.h"

#include <QDir>

namespace volantix {

PersonnelList::PersonnelList(QString dataFolder, DataFileLockTimes locks)
    : m_dataFolder(std::move(dataFolder)), m_locks(locks) {}

QString PersonnelList::path() const {
    const QString name = QLatin1String(kFileName);
    // Falls back to the plain joined path when no file of any letter case exists yet.
    return findFileNoCase(m_dataFolder, name).value_or(QDir(m_dataFolder).filePath(name));
}

void PersonnelList::ensureRead() {
    // Emptiness is the only sign of not yet read, so a table emptied by deleting everyone is read
    // again on the next call.
    if (!m_people.empty())
        return;
    readPersonnelFile(m_people, m_dataFolder, QLatin1String(kFileName));
    m_base = m_people;
    show();
}

PersonnelList::Changed PersonnelList::add(const PersonnelRecord& person) {
    return change({person}, {});
}

PersonnelList::Changed PersonnelList::remove(const PersonnelRecord& person) {
    return change({}, {person});
}

PersonnelList::Changed PersonnelList::change(const PersonnelTable& added,
                                             const PersonnelTable& deleted) {
    const QString name = QLatin1String(kFileName);
    // The lock result lives until the function returns, so the read, merge and write below all
    // happen under it.
    const Result<std::shared_ptr<QLockFile>> lock = lockDataFile(path(), m_locks);
    if (!lock)
        return lock.status();
    PersonnelTable onDisk;
    // Reads the file afresh instead of trusting m_people, so what other stations saved since the
    // last read is kept.
    readPersonnelFile(onDisk, m_dataFolder, name);
    PersonnelTable merged = mergePersonnel(onDisk, {added, deleted});
    // A failed write returns before anything here changes, leaving m_people and m_base as they
    // were.
    if (const Status saved = writePersonnelFile(merged, m_dataFolder, name); !saved)
        return saved;
    // Compares with the file as last seen here; e.g. a person another station added makes onDisk
    // differ, and the caller gets true.
    const bool othersChanged = onDisk != m_base;
    m_people = std::move(merged);
    m_base = m_people;
    show();
    return othersChanged;
}

void PersonnelList::show() {
    m_model.setPeople(m_people);
}

} // namespace volantix
