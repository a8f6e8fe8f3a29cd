#pragma once

#include "common/Status.h"

#include <QString>

namespace volantix {

// Where the program keeps its own files (AgencyInfo.csv, Volantix.ini, Logo.jpg): the folder
// given with --home (made absolute); else the executable's folder when it holds AgencyInfo.csv
// in any letter case (a portable copy); else the per-user data folder, made when missing (an
// installed program, whose own folder is read-only). Fails only when that folder cannot be made.
Result<QString> chooseProgramFolder(const QString& home, const QString& executableFolder,
                                    const QString& userFolder);

// Where the station keeps what it may lose (the DCS's answers for working offline): the user's
// cache folder for an installed program (its program folder is `userFolder`), else the program
// folder's Cache/, so a portable copy keeps everything of its own beside it.
QString chooseCacheFolder(const QString& programFolder, const QString& userFolder,
                          const QString& userCacheFolder);

// The data folder a stored setting names: a relative one (the demo's ".") is taken from the
// program folder, so a portable copy keeps working wherever it is put.
QString resolveDataFolder(const QString& programFolder, const QString& stored);

} // namespace volantix
