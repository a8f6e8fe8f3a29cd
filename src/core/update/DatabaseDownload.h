#pragma once

#include "common/Status.h"
#include "loadsheet/AircraftFiles.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace volantix {

// "Download DB": the fleet list, then the file of every aircraft in it, from the maker's
// aircraft database into the data folder.
struct DatabaseDownloadPlan {
    QString baseUrl;  // ends in /Skyfolio/Users/
    QString database; // trimmed and in lower case: one folder of the database
    QString folder;   // where the files are saved

    QString fileUrl(const QString& fileName) const;
    QString savePath(const QString& fileName) const;
};

inline constexpr const char* kFleetListFile = "ACinfo.cdb";

// The plan, or why nothing may be fetched: no address; an address that is not https (the
// password would cross the network in the clear); a database name that cannot be one folder
// ("..", a separator or a control character would let a server climb out of it).
Result<DatabaseDownloadPlan>
planDatabaseDownload(const QString& baseUrl, const QString& databaseName, const QString& folder);

// The aircraft file of each aircraft of a fleet, in fleet order; a tail that cannot name a file
// is refused with a message instead.
struct AircraftFileToFetch {
    QString file;    // EFB_AC_<tail>.cdb, empty when refused
    QString refusal; // why the tail was skipped
};
std::vector<AircraftFileToFetch> aircraftFilesOf(const FleetTable& fleet);

} // namespace volantix
