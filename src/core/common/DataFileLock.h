#pragma once

#include "common/Status.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace volantix {

// How long a save waits for another station's lock, and when a lock counts as left behind by a
// station that crashed or lost the share.
struct DataFileLockTimes {
    int waitMs = 5000;
    int staleMs = 30000;
};

// A lock on one file of the data folder that several stations share ("<file>.lock" beside it,
// QLockFile), held while the file is re-read and written so that no station's change is lost to
// another's. Released when the pointer goes. Fails after the wait, naming the file and the
// station (host name) that holds it; a lock older than staleMs is taken over.
Result<std::shared_ptr<QLockFile>> lockDataFile(const QString& path, DataFileLockTimes times = {});

} // namespace volantix
