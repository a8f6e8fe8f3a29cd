#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

// One message as the test mail server received and filed it.
struct ReceivedMail {
    QByteArray raw;      // the message bytes as received
    QString mailFrom;    // envelope sender (MAIL FROM)
    QStringList rcptTos; // envelope recipients (RCPT TO), in order
    bool authenticated = false;
    QString authUser; // the user who logged in, empty without AUTH
    bool tls = false; // the message came over an encrypted connection
    // What Python's standard mail parser makes of it, an independent reader:
    QList<std::pair<QString, QString>> headers; // every header, decoded, in order
    QString subject;                            // decoded
    QString contentType;                        // e.g. "text/html"
    QString body;                               // transfer encoding and charset undone
    QStringList defects;                        // the parser's complaints, none for a good message

    QStringList headerValues(const QString& name) const; // case-insensitive name
};

// Runs tests/common/smtp_server.py (aiosmtpd) on a free loopback port for a test.
//
// start() launches it with --port 0, a throw-away certificate whose CA is written to caFile(),
// and an outbox in a temporary folder, and waits at most 20 s for it to listen; it returns false
// and sets errorString() when it did not come up. The destructor stops the server. The server
// also exits by itself when the test process dies (it watches its standard input).
class SmtpServer {
public:
    enum class Mode {
        StartTls, // STARTTLS required before anything else
        Tls,      // TLS from the first byte
        Plain,    // no encryption offered at all
    };

    SmtpServer();
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    // Extra options of smtp_server.py, e.g. {"--user", "u", "--password", "p"},
    // {"--fault", "stall"} or {"--cert-names", "DNS:other.test"}.
    bool start(Mode mode, const QStringList& extraArguments = {});
    // SIGTERM, then kill after 5 s. True when the server exited by itself with code 0.
    bool stop();
    bool isRunning() const;

    QString errorString() const { return error_; }
    int port() const { return port_; }
    QString caFile() const; // PEM of the CA that signed the server's certificate
    QString outbox() const; // where the server files what it receives

    // Every message received so far, oldest first. Empty (and errorString() set) when a filed
    // message could not be read.
    QList<ReceivedMail> messages();

private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    QString error_;
};
