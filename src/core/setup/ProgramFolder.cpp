/*
 * Decides where the program keeps its own files, its offline cache and its data, from the --home
 * option, the executable's folder and the per-user folders.
 */
#include "setup/ProgramFolder.h"

#include "common/TextFiles.h"
#include "setup/AgencySettings.h"

#include <QCoreApplication>
#include <QDir>

namespace volantix {

Result<QString> chooseProgramFolder(const QString& home, const QString& executableFolder,
                                    const QString& userFolder) {
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    // Only the agency file marks a portable copy. An executable folder without it falls through to
    // the per-user folder.
    if (findFileNoCase(executableFolder, QLatin1String(kAgencyFile)))
        return QDir(executableFolder).absolutePath();
    if (userFolder.isEmpty() || !QDir().mkpath(userFolder))
        return Status::failure(
            QCoreApplication::translate("ProgramFolder",
                                        "The folder for Volantix's settings, %1, cannot be "
                                        "made.")
                .arg(QDir::toNativeSeparators(userFolder)));
    return QDir(userFolder).absolutePath();
}

QString chooseCacheFolder(const QString& programFolder, const QString& userFolder,
                          const QString& userCacheFolder) {
    // If either per-user folder is empty, the result is always programFolder/Cache.
    const bool installed = !userFolder.isEmpty() && !userCacheFolder.isEmpty() &&
                           QDir(programFolder) == QDir(userFolder);
    return installed ? userCacheFolder : QDir(programFolder).filePath(QStringLiteral("Cache"));
}

QString resolveDataFolder(const QString& programFolder, const QString& stored) {
    // An empty or "." setting counts as relative and resolves to the program folder itself. An
    // absolute setting is returned exactly as stored.
    return QDir::isRelativePath(stored) ? QDir::cleanPath(QDir(programFolder).filePath(stored))
                                        : stored;
}

} // namespace volantix
