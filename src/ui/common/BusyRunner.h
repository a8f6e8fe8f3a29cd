#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace volantix {

// Runs a blocking piece of work (a network request) on one long-lived worker thread. Work that is
// done within a moment simply returns; longer work keeps the window painted and shows that it is
// busy, holds back user input to every window so no second action can start, and after a moment
// shows a small box with "Cancel", which sets the flag the work watches. Returns when the work
// has finished.
void runBusy(QWidget* window, const QString& what,
             const std::function<void(const std::atomic<bool>& cancel)>& work);

} // namespace volantix
