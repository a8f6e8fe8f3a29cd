#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace volantix {

// Runs a blocking piece of work (a network request) on a worker thread while the window stays
// painted and shows that it is busy. User input to every window is held back until the work is
// done, so no second action can start; after a moment a small box offers "Cancel", which sets
// the flag the work watches. Returns when the work has finished.
void runBusy(QWidget* window, const QString& what,
             const std::function<void(const std::atomic<bool>& cancel)>& work);

} // namespace volantix
