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

// The data folder a stored setting names: a relative one (the demo's ".") is taken from the
// program folder, so a portable copy keeps working wherever it is put.
QString resolveDataFolder(const QString& programFolder, const QString& stored);

} // namespace volantix
