#pragma once

#include <QString>

#include <atomic>
#include <functional>

namespace volantix {

// Blocking work (a request, a mail) is handed to a runner: the windows' runner keeps the window
// painted and busy and offers Cancel, which sets the flag the work watches; without one the work
// runs on the caller's thread, as the core's tests want.
using BlockingWork = std::function<void(const std::atomic<bool>& cancel)>;
using Runner = std::function<void(const QString& what, const BlockingWork& work)>;

inline void runHere(const QString&, const BlockingWork& work) {
    const std::atomic<bool> never{false};
    work(never);
}

} // namespace volantix
