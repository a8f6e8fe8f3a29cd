#pragma once

#include "common/Status.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace volantix {

// How the connection to the mail server is secured. There is no plain-text mode: a password
// and the mail never cross the network in the clear.
enum class SmtpSecurity {
    ImplicitTls,      // TLS from the first byte (smtps)
    StartTlsRequired, // plain greeting, then STARTTLS before anything else; refused without it
};

// Port 465 speaks TLS from the first byte; every other port (587, 25, ...) must offer STARTTLS.
SmtpSecurity securityForPort(int port);

// The mail account of the agency settings.
struct SmtpAccount {
    QString server; // host name or address
    QString user;
    QString password;
    int port = 587;
    int auth = 0;     // 1: log in with user and password; any other value: no log-in
    QString caBundle; // extra trusted CA certificates (PEM), beside the system's
    // Limit on connecting (TLS and log-in included) and on every later answer of the server.
    int connectTimeoutSeconds = 90;
    std::optional<SmtpSecurity> security; // empty: securityForPort(port)
};

// The account of one call of the mail sender: the six values it is given and the CA bundle.
inline SmtpAccount smtpAccount(const QString& server, const QString& user, const QString& password,
                               int port, int auth, const QString& caBundle) {
    SmtpAccount account;
    account.server = server;
    account.user = user;
    account.password = password;
    account.port = port;
    account.auth = auth;
    account.caBundle = caBundle;
    return account;
}

// One HTML message. Address lists hold addresses ("a@b.c" or "Name <a@b.c>") joined by ",".
struct EmailMessage {
    QString from;
    QString sendTo;
    QString bcc; // receives the message without appearing in it
    QString subject;
    QString htmlBody;
};

// A text as the HTML body the station's mails carry: preformatted, so fixed-width columns stay
// lined up in the recipient's mail program.
inline QString preformattedHtml(const QString& text) {
    return QStringLiteral("<pre>") + text + QStringLiteral("</pre>");
}

// The addresses of a list joined by ",": trimmed, empty pieces dropped.
QStringList splitAddresses(const QString& list);

// Builds the message exactly as it is sent: headers (Date, From, To, Subject, Message-ID,
// MIME) and the HTML body in UTF-8, quoted-printable, CR LF line ends. Never a Bcc header.
// Fails, leaving *out alone, when a header value holds a line break (it would add a header)
// or an address is not plain ASCII.
Status composeMessage(const EmailMessage& message, const QDateTime& date, const QString& messageId,
                      QByteArray* out);

// Sends one message over its own connection and returns when the server accepted it or the
// attempt failed; Status::error says why, never with the password. Certificates and host names
// are always verified (system store plus account.caBundle), TLS 1.2 at least. Every recipient
// of sendTo and bcc must be accepted, or nothing is sent. `cancel`, set from another thread,
// gives up.
Status sendEmail(const SmtpAccount& account, const EmailMessage& message,
                 const std::atomic<bool>* cancel = nullptr);

} // namespace volantix
