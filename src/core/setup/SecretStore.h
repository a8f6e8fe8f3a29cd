#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace volantix {

// Passwords and tokens kept in the system's credential store (Windows Credential Manager, macOS
// Keychain, the Secret Service on Linux) through QtKeychain, so none of them sits in a file.
//
// Every call is synchronous: it runs one keychain job and waits for it in a local event loop that
// ignores user input, for at most timeout(), so a hanging D-Bus cannot freeze the program. A
// QCoreApplication must exist, and calls come from the thread it runs in.
//
// When the store cannot be reached (no session bus, no Secret Service, no answer in time), the
// service is marked unreachable for the rest of the run and its secrets are kept in this process's
// memory only: read() returns what write() stored during this run, and available() is false so the
// setup window can tell the user that nothing will be remembered. That state is shared by every
// SecretStore of the same service name; nothing is ever written to a file instead.
//
// No secret ever goes to a log, to lastError() or to a file through this class.
class SecretStore {
public:
    // The keys the program keeps its secrets under.
    static constexpr const char* kSmtpPassword = "smtp/password";
    static constexpr const char* kDcsToken = "dcs/token";
    static constexpr const char* kAircraftDbPassword = "aircraftDb/password";

    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

    explicit SecretStore(QString service = QStringLiteral("Volantix"));

    // The secret under key; nothing when there is no such entry, or when reading failed (then
    // lastError() says why).
    std::optional<QString> read(const QString& key);
    // Stores value under key, replacing an earlier one. True when read() returns it from now on:
    // for good when available(), for this run only when not. False, with lastError(), when the
    // store refused it.
    bool write(const QString& key, const QString& value);
    // Removes the entry under key. True when it is gone afterwards, also when there was none.
    bool remove(const QString& key);

    // False once the credential store could not be reached in this run; true before the first
    // call has tried it.
    bool available() const;
    // Why the last call failed or fell back to memory; empty after a call that went well.
    QString lastError() const;

    QString service() const { return m_service; }
    std::chrono::milliseconds timeout() const { return m_timeout; }
    // How long one call waits for the store before treating it as unreachable.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    QString m_service;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
    QString m_lastError;
};

} // namespace volantix
