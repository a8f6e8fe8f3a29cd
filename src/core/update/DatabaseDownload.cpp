/*
 * Turns the agency's database address, database name and data folder into a checked download plan,
 * and a fleet table into the aircraft files to fetch. planDatabaseDownload refuses before anything
 * is fetched; the plan it returns then gives each file name its address and its save path in the
 * folder.
 */
#include "update/DatabaseDownload.h"

#include "common/TextFiles.h"
#include "update/Download.h"

#include <QCoreApplication>
#include <QDir>

namespace volantix {

QString DatabaseDownloadPlan::fileUrl(const QString& fileName) const {
    return aircraftDbFileUrl(baseUrl, database, fileName);
}

QString DatabaseDownloadPlan::savePath(const QString& fileName) const {
    return QDir(folder).filePath(fileName);
}

Result<DatabaseDownloadPlan>
planDatabaseDownload(const QString& baseUrl, const QString& databaseName, const QString& folder) {
    if (baseUrl.isEmpty())
        return Status::failure(QCoreApplication::translate(
            "DatabaseDownload", "Enter the aircraft database address in Agency Setup first."));
    if (!baseUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return Status::failure(QCoreApplication::translate(
            "DatabaseDownload",
            "The aircraft database address must begin with https://, so that the "
            "password does not travel in the clear."));
    // The name is normalised before the check, so " Fleet " becomes "fleet".
    const QString database = databaseName.trimmed().toLower();
    if (!isPlainFileName(database))
        return Status::failure(QCoreApplication::translate(
                                   "DatabaseDownload",
                                   "The database name \"%1\" cannot name a folder of the aircraft "
                                   "database.")
                                   .arg(database));
    // The unnormalised baseUrl is kept as entered.
    return DatabaseDownloadPlan{baseUrl, database, folder};
}

std::vector<AircraftFileToFetch> aircraftFilesOf(const FleetTable& fleet) {
    std::vector<AircraftFileToFetch> files;
    for (const FleetEntry& entry : fleet) {
        const QString& tail = entry.ACtail;
        // A tail "N123AB" gives "EFB_AC_N123AB.cdb"; a refused tail keeps its place in fleet order
        // with an empty file, so callers must test file before fetching.
        if (isPlainFileName(tail))
            files.push_back({QStringLiteral("EFB_AC_") + tail + QStringLiteral(".cdb"), {}});
        else
            files.push_back(
                {{},
                 QCoreApplication::translate("DatabaseDownload",
                                             "The registration \"%1\" cannot name an aircraft "
                                             "file; it was skipped.")
                     .arg(tail)});
    }
    return files;
}

} // namespace volantix
