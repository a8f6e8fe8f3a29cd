#pragma once

#include <QString>

namespace volantix {

// Outcome of an operation that can fail in a way the user must be told about.
// Logic returns it; only windows turn `error` into a message.
struct Status {
    bool ok = true;
    QString error;

    static Status success() { return {}; }
    static Status failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

} // namespace volantix
