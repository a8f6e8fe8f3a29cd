#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace sim {

// Raised once at shutdown. Handlers that sleep (delay, hang) wait on it instead of sleeping, so
// the worker threads can be joined promptly.
class StopSignal {
public:
    void raise() {
        {
            std::lock_guard lock(mutex_);
            raised_ = true;
        }
        cond_.notify_all();
    }

    bool raised() const {
        std::lock_guard lock(mutex_);
        return raised_;
    }

    // Returns true when the signal was raised before the time ran out.
    template <class Rep, class Period> bool waitFor(std::chrono::duration<Rep, Period> time) {
        std::unique_lock lock(mutex_);
        return cond_.wait_for(lock, time, [this] { return raised_; });
    }

    void wait() {
        std::unique_lock lock(mutex_);
        cond_.wait(lock, [this] { return raised_; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cond_;
    bool raised_ = false;
};

} // namespace sim
