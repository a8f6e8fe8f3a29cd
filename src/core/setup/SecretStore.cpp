#include "setup/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

#include <map>
#include <utility>

namespace volantix {

namespace {

// What the process knows about one service: whether its store was found unreachable, and the
// secrets kept in memory since then.
struct ServiceState {
    bool unreachable = false;
    QString reason;
    QHash<QString, QString> memory;
};

QMutex& stateMutex() {
    static QMutex mutex;
    return mutex;
}

// Callers hold stateMutex().
std::map<QString, ServiceState>& states() {
    static std::map<QString, ServiceState> all;
    return all;
}

// The reason, when the service has been found unreachable; nothing while the store is in use.
std::optional<QString> unreachableReason(const QString& service) {
    QMutexLocker lock(&stateMutex());
    const auto it = states().find(service);
    if (it == states().end() || !it->second.unreachable)
        return std::nullopt;
    return it->second.reason;
}

QString markUnreachable(const QString& service, const QString& cause) {
    QMutexLocker lock(&stateMutex());
    ServiceState& state = states()[service];
    if (!state.unreachable) {
        state.unreachable = true;
        state.reason = QCoreApplication::translate(
                           "SecretStore", "The credential store cannot be reached (%1). Passwords "
                                          "and tokens are kept only until the program closes.")
                           .arg(cause);
    }
    return state.reason;
}

std::optional<QString> memoryRead(const QString& service, const QString& key) {
    QMutexLocker lock(&stateMutex());
    const QHash<QString, QString>& memory = states()[service].memory;
    const auto it = memory.constFind(key);
    if (it == memory.constEnd())
        return std::nullopt;
    return *it;
}

void memoryWrite(const QString& service, const QString& key, const QString& value) {
    QMutexLocker lock(&stateMutex());
    states()[service].memory.insert(key, value);
}

void memoryRemove(const QString& service, const QString& key) {
    QMutexLocker lock(&stateMutex());
    states()[service].memory.remove(key);
}

// A message from the keychain back end is shown to the user; make sure it cannot carry the
// secret that was being stored, whatever the back end put into it.
QString withoutSecret(QString text, const QString& secret) {
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("***"));
    return text;
}

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text; // what a read job found
};

// Starts job and waits for it, at most timeout. The job deletes itself when it finishes, also
// when that is after the time-out, because QtKeychain's callbacks still point at it until then.
JobOutcome runJob(QKeychain::Job* job, std::chrono::milliseconds timeout) {
    JobOutcome outcome;
    QEventLoop loop;
    // The connection dies with `loop`, so a job that finishes after the time-out touches nothing.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorString = done->errorString();
        if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome.text = reader->textData();
        loop.quit();
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a plain-text file in place of the store
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome;
}

// Errors that say the store itself is missing or broken, as opposed to one entry being refused.
bool meansUnreachable(const JobOutcome& outcome) {
    if (!outcome.finished)
        return true;
    switch (outcome.error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError: // D-Bus failures ("Cannot autolaunch D-Bus ...") arrive as this
        return true;
    default:
        return false;
    }
}

QString causeOf(const JobOutcome& outcome, std::chrono::milliseconds timeout) {
    if (!outcome.finished)
        return QCoreApplication::translate("SecretStore", "no answer within %1 ms")
            .arg(timeout.count());
    return outcome.errorString.isEmpty()
               ? QCoreApplication::translate("SecretStore", "error %1").arg(int(outcome.error))
               : outcome.errorString;
}

} // namespace

SecretStore::SecretStore(QString service) : m_service(std::move(service)) {}

bool SecretStore::available() const {
    return !unreachableReason(m_service).has_value();
}

QString SecretStore::lastError() const {
    return m_lastError;
}

std::optional<QString> SecretStore::read(const QString& key) {
    if (const auto reason = unreachableReason(m_service)) {
        m_lastError = *reason;
        return memoryRead(m_service, key);
    }
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    const JobOutcome outcome = runJob(job, m_timeout);
    if (outcome.finished && outcome.error == QKeychain::NoError) {
        m_lastError.clear();
        return outcome.text;
    }
    if (outcome.finished && outcome.error == QKeychain::EntryNotFound) {
        m_lastError.clear();
        return std::nullopt;
    }
    if (meansUnreachable(outcome)) {
        m_lastError = markUnreachable(m_service, causeOf(outcome, m_timeout));
        return memoryRead(m_service, key);
    }
    m_lastError = QCoreApplication::translate("SecretStore",
                                              "Reading %1 from the credential store failed: %2")
                      .arg(key, causeOf(outcome, m_timeout));
    return std::nullopt;
}

bool SecretStore::write(const QString& key, const QString& value) {
    if (const auto reason = unreachableReason(m_service)) {
        m_lastError = *reason;
        memoryWrite(m_service, key, value);
        return true;
    }
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    const JobOutcome outcome = runJob(job, m_timeout);
    if (outcome.finished && outcome.error == QKeychain::NoError) {
        m_lastError.clear();
        return true;
    }
    const QString cause = withoutSecret(causeOf(outcome, m_timeout), value);
    if (meansUnreachable(outcome)) {
        m_lastError = markUnreachable(m_service, cause);
        memoryWrite(m_service, key, value);
        return true;
    }
    m_lastError =
        QCoreApplication::translate("SecretStore", "Storing %1 in the credential store failed: %2")
            .arg(key, cause);
    return false;
}

bool SecretStore::remove(const QString& key) {
    if (const auto reason = unreachableReason(m_service)) {
        m_lastError = *reason;
        memoryRemove(m_service, key);
        return true;
    }
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    const JobOutcome outcome = runJob(job, m_timeout);
    if (outcome.finished &&
        (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound)) {
        m_lastError.clear();
        return true;
    }
    if (meansUnreachable(outcome)) {
        m_lastError = markUnreachable(m_service, causeOf(outcome, m_timeout));
        memoryRemove(m_service, key);
        return true;
    }
    m_lastError = QCoreApplication::translate("SecretStore",
                                              "Removing %1 from the credential store failed: %2")
                      .arg(key, causeOf(outcome, m_timeout));
    return false;
}

} // namespace volantix
