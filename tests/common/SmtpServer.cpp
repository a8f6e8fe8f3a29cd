/*
 * Starts a Python SMTP test server as a child process, learns its port from the first matching
 * line the server prints, and reads back the messages it files into an outbox. The object owns a
 * temporary folder that holds both the CA certificate and the outbox, so both last only as long as
 * the object. Call start before port() or messages(). stop ends the process with SIGTERM and then
 * a kill, and the destructor calls it. messages pairs each .json record with the .eml of the same
 * name.
 */
#include "SmtpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Bounds both waitForStarted and the wait for the listening line, so start can take up to about
// twice this in all.
constexpr int kStartTimeoutMs = 20000; // makes its certificates first
constexpr int kStopTimeoutMs = 5000;
constexpr const char* kPython = "/usr/bin/python3"; // Debian's, with python3-aiosmtpd

// A value that is not an array gives an empty list, and items that are not strings become empty
// strings.
QStringList toStringList(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list.append(item.toString());
    return list;
}

} // namespace

// Returns every match in header order, duplicates included, and an empty list when no header has
// that name.
QStringList ReceivedMail::headerValues(const QString& name) const {
    QStringList values;
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

SmtpServer::SmtpServer() {
    // Its messages belong in the test log; nothing reads them here, so the pipe cannot fill up.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SmtpServer::~SmtpServer() {
    stop();
}

QString SmtpServer::caFile() const {
    return dir_.filePath(QStringLiteral("ca.pem"));
}

QString SmtpServer::outbox() const {
    return dir_.filePath(QStringLiteral("outbox"));
}

// port_ is set only once the listening line was seen, so a process that is up but has not reported
// yet does not count as running.
bool SmtpServer::isRunning() const {
    return process_.state() == QProcess::Running && port_ != 0;
}

// Clears the error and the port first, so a failed start never leaves the port of an earlier run
// behind.
bool SmtpServer::start(Mode mode, const QStringList& extraArguments) {
    error_.clear();
    port_ = 0;
    if (process_.state() != QProcess::NotRunning) {
        error_ = QStringLiteral("the mail server is already running");
        return false;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("cannot make a temporary folder: ") + dir_.errorString();
        return false;
    }
    const char* modeName = mode == Mode::StartTls ? "starttls"
                           : mode == Mode::Tls    ? "tls"
                                                  : "plain";
    QStringList arguments{QStringLiteral(VOLANTIX_SMTP_SERVER_SCRIPT),
                          QStringLiteral("--port"),
                          QStringLiteral("0"),
                          QStringLiteral("--mode"),
                          QLatin1String(modeName),
                          QStringLiteral("--outbox"),
                          outbox()};
    // The CA file is asked for only in the TLS modes and only when the caller brings no
    // certificate of its own; otherwise caFile() names a file this server never wrote.
    if (mode != Mode::Plain && !extraArguments.contains(QStringLiteral("--cert")))
        arguments << QStringLiteral("--ca-out") << caFile();
    arguments << extraArguments;

    // The standard input stays an open pipe: its end tells the server that the test is gone.
    process_.start(QLatin1String(kPython), arguments);
    if (!process_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("cannot start %1: %2")
                     .arg(QLatin1String(kPython), process_.errorString());
        return false;
    }

    static const QRegularExpression listening(
        QStringLiteral("^smtp listening on 127\\.0\\.0\\.1:(\\d+)\\s*$"));
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        // Drains every complete line before waiting again, because one ready-read can deliver
        // several lines at once.
        while (process_.canReadLine()) {
            const auto match = listening.match(QString::fromUtf8(process_.readLine()));
            if (match.hasMatch()) {
                port_ = match.captured(1).toInt();
                return true;
            }
        }
        // A server that died will print nothing more, so the loop stops here and the exit code is
        // reported below instead of waiting out the deadline.
        if (process_.state() == QProcess::NotRunning)
            break;
        // At least 1 ms, so a remaining time of 0 never becomes a wait that returns at once in a
        // busy loop.
        process_.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    }
    // Tells a crash apart from a hang: the crash reports its exit code, and the hung process is
    // killed so it cannot outlive the failed start.
    if (process_.state() == QProcess::NotRunning) {
        error_ = QStringLiteral("smtp_server.py ended with code %1 before listening (its "
                                "messages are above)")
                     .arg(process_.exitCode());
    } else {
        error_ = QStringLiteral("smtp_server.py did not report listening within %1 ms")
                     .arg(kStartTimeoutMs);
        process_.kill();
        process_.waitForFinished(kStopTimeoutMs);
    }
    return false;
}

bool SmtpServer::stop() {
    // An already-stopped process reports how its earlier run ended, so calling stop twice gives
    // the same answer.
    if (process_.state() == QProcess::NotRunning)
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    // Cleared before terminate so isRunning() is false from now on, whatever the process does
    // next.
    port_ = 0;
    process_.terminate();
    if (process_.waitForFinished(kStopTimeoutMs))
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    // Reached only when SIGTERM was ignored for 5 s; a killed server never counts as a clean stop.
    error_ = QStringLiteral("smtp_server.py did not stop on SIGTERM; killed");
    process_.kill();
    process_.waitForFinished(kStopTimeoutMs);
    return false;
}

// Sorted by file name, which sets the order of the result. The first record that cannot be read or
// parsed discards everything already collected.
QList<ReceivedMail> SmtpServer::messages() {
    QList<ReceivedMail> mails;
    const QDir folder(outbox());
    // The .json is written last, so each one names a complete message.
    const QStringList records =
        folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : records) {
        QFile record(folder.filePath(name));
        QFile raw(folder.filePath(
            QString(name).replace(QStringLiteral(".json"), QStringLiteral(".eml"))));
        // Both files must open; a .json whose .eml is gone counts as unreadable.
        if (!record.open(QIODevice::ReadOnly) || !raw.open(QIODevice::ReadOnly)) {
            error_ = QStringLiteral("cannot read %1 or its .eml").arg(record.fileName());
            return {};
        }
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(record.readAll(), &parseError);
        if (!document.isObject()) {
            error_ = record.fileName() + QStringLiteral(": ") + parseError.errorString();
            return {};
        }
        const QJsonObject o = document.object();
        ReceivedMail mail;
        mail.raw = raw.readAll();
        mail.mailFrom = o.value(QStringLiteral("mail_from")).toString();
        mail.rcptTos = toStringList(o.value(QStringLiteral("rcpt_tos")));
        mail.authenticated = o.value(QStringLiteral("auth")).toBool();
        mail.authUser = o.value(QStringLiteral("auth_user")).toString();
        mail.tls = o.value(QStringLiteral("tls")).toBool();
        // Each header is a two-element array of name and value; a missing element gives an empty
        // string.
        for (const QJsonValue& header : o.value(QStringLiteral("headers")).toArray()) {
            const QJsonArray pair = header.toArray();
            mail.headers.append({pair.at(0).toString(), pair.at(1).toString()});
        }
        mail.subject = o.value(QStringLiteral("subject")).toString();
        mail.contentType = o.value(QStringLiteral("content_type")).toString();
        mail.body = o.value(QStringLiteral("body")).toString();
        mail.defects = toStringList(o.value(QStringLiteral("defects")));
        mails.append(mail);
    }
    return mails;
}
