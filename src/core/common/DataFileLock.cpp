/*
 * Takes the lock file beside a shared data file, waiting up to waitMs for it. Each way this can
 * fail becomes a message that names the file and says nothing was written.
 */
#include "common/DataFileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace volantix {

Result<std::shared_ptr<QLockFile>> lockDataFile(const QString& path, DataFileLockTimes times) {
    auto lock = std::make_shared<QLockFile>(path + QStringLiteral(".lock"));
    // Set before tryLock so that a lock older than staleMs is taken over during the wait instead
    // of being waited out.
    lock->setStaleLockTime(times.staleMs);
    if (lock->tryLock(times.waitMs))
        return lock;
    const QString file = QDir::toNativeSeparators(path);
    // LockFailedError means another process holds a live lock; the holder's host name is read from
    // the lock file, or "(unknown)" is shown when the file names none.
    if (lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString program;
        lock->getLockInfo(&pid, &host, &program);
        return Status::failure(
            QCoreApplication::translate(
                "DataFileLock",
                "%1 is being saved by the station %2; nothing was written. Try again "
                "in a moment.")
                .arg(file, host.isEmpty() ? QCoreApplication::translate("DataFileLock", "(unknown)")
                                          : host));
    }
    return Status::failure(
        QCoreApplication::translate("DataFileLock",
                                    "%1 could not be locked for saving (%2); nothing was "
                                    "written.")
            .arg(
                file,
                lock->error() == QLockFile::PermissionError
                    ? QCoreApplication::translate("DataFileLock", "no permission to write the lock")
                    : QCoreApplication::translate("DataFileLock", "the lock could not be made")));
}

} // namespace volantix
