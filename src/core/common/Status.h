#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace volantix {

// Outcome of an operation that can fail in a way the user must be told about.
// The core returns it; only windows turn `error` into a message.
struct Status {
    bool ok = true;
    QString error;
    QString title; // the message box's own title, when the program's name will not do

    static Status success() { return {}; }
    static Status failure(QString why, QString title = {}) {
        return {false, std::move(why), std::move(title)};
    }
    explicit operator bool() const { return ok; }
};

// A value, or the Status that says why there is none: the one failure shape of the core for
// operations that give something back.
template <typename T> class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Status failure) : m_status(std::move(failure)) { m_status.ok = false; }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return m_status; }
    const QString& error() const { return m_status.error; }

    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return &*m_value; }

private:
    std::optional<T> m_value;
    Status m_status;
};

} // namespace volantix
