#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QThreadPool;
class QWidget;

namespace volantix {

// Runs a blocking piece of work (a network request) on `worker`, a pool of one long-lived thread:
// a new thread for every request would set up libcurl's and OpenSSL's per-thread state and a
// memory arena each time. Work that is done within a moment simply returns; longer work keeps the
// window painted and shows that it is busy, holds back user input to every window so no second
// action can start, and after a moment shows a small box with "Cancel", which sets the flag the
// work watches. Returns when the work has finished.
void runBusy(QWidget* window, QThreadPool& worker, const QString& what,
             const std::function<void(const std::atomic<bool>& cancel)>& work);

// A pool of one thread that lives until the pool is destroyed, for runBusy.
void makeWorker(QThreadPool& pool);

} // namespace volantix
