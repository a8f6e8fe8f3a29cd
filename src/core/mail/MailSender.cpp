#include "mail/MailSender.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QUrl>
#include <QUuid>

#include "common/CurlHandle.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace volantix {

namespace {

constexpr int kImplicitTlsPort = 465;
constexpr int kDefaultTimeoutSeconds = 90;
constexpr int kMaxLineLength = 76;       // quoted-printable lines, soft break included
constexpr int kMaxHeaderLength = 78;     // header lines are folded past this where possible
constexpr int kMaxEncodedWordBytes = 42; // 56 base64 characters: "Subject: " + word < 78

using EasyHandle = CurlEasy;
using StringList = CurlList;

// --- Addresses and headers -------------------------------------------------------------------

struct Address {
    QString display; // may be empty
    QString mailbox; // local@domain, what the envelope carries
};

// A CR or LF in a header value would start a header of the sender's choosing.
bool hasLineBreak(const QString& value) {
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

bool isPrintableAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// "a@b.c" or "Name <a@b.c>"; nullopt when it is neither.
std::optional<Address> parseAddress(const QString& text) {
    Address address;
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    if (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), open);
        if (close < 0 || !text.mid(close + 1).trimmed().isEmpty())
            return std::nullopt;
        address.mailbox = text.mid(open + 1, close - open - 1).trimmed();
        address.display = text.left(open).trimmed();
        if (address.display.size() >= 2 && address.display.startsWith(QLatin1Char('"')) &&
            address.display.endsWith(QLatin1Char('"')))
            address.display = address.display.mid(1, address.display.size() - 2);
    } else {
        address.mailbox = text.trimmed();
    }
    // local@domain, without the quoting and comments that no one types into a settings box.
    static const QRegularExpression mailbox(
        QStringLiteral("^[^\\s@<>(),;:\"\\[\\]\\\\]+@[^\\s@<>(),;:\"\\[\\]\\\\]+$"));
    if (!isPrintableAscii(address.mailbox) || !mailbox.match(address.mailbox).hasMatch())
        return std::nullopt;
    return address;
}

// RFC 2047 encoded words (UTF-8, base64), one per line, never splitting a character. A reader
// drops the folding white space between encoded words.
QByteArray encodedWords(const QString& text) {
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QByteArray character = text.mid(i, length).toUtf8();
        if (chunk.size() + character.size() > kMaxEncodedWordBytes)
            flush();
        chunk += character;
        i += length - 1;
    }
    flush();
    return out;
}

// A header's unstructured text: as it is when it is short plain ASCII that cannot be mistaken
// for an encoded word, otherwise as encoded words.
QByteArray headerText(const QString& text) {
    if (isPrintableAscii(text) && !text.contains(QLatin1String("=?")) && text.size() <= 900)
        return text.toLatin1();
    return encodedWords(text);
}

QByteArray formatAddress(const Address& address) {
    const QByteArray mailbox = address.mailbox.toLatin1();
    if (address.display.isEmpty())
        return mailbox;
    if (isPrintableAscii(address.display) && !address.display.contains(QLatin1String("=?"))) {
        QByteArray quoted = address.display.toLatin1();
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return '"' + quoted + "\" <" + mailbox + '>';
    }
    return encodedWords(address.display) + " <" + mailbox + '>';
}

// "Name: a, b, c" folded after a comma when a line would grow past 78.
QByteArray addressHeader(const char* name, const QList<Address>& addresses) {
    QByteArray out = name;
    out += ':';
    int lineUsed = int(out.size());
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const QByteArray item =
            formatAddress(addresses.at(i)) + (i + 1 < addresses.size() ? "," : "");
        if (i > 0 && lineUsed + 1 + item.size() > kMaxHeaderLength) {
            out += "\r\n";
            lineUsed = 0;
        }
        out += ' ' + item;
        lineUsed += 1 + int(item.size());
    }
    return out + "\r\n";
}

// "Tue, 08 Aug 2023 14:05:09 +0200", in English whatever the user's language.
QByteArray rfc5322Date(const QDateTime& date) {
    const QLocale c = QLocale::c();
    const int offsetMinutes = date.offsetFromUtc() / 60;
    const int absMinutes = qAbs(offsetMinutes);
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(absMinutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(absMinutes % 60, 2, 10, QLatin1Char('0'));
    return (c.toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

// Quoted-printable (RFC 2045) of UTF-8 text. Line breaks (LF or CR LF) stay line breaks; a
// lone CR is encoded. Trailing blanks and a leading dot are encoded so that no relay can eat
// them. The body ends in a soft break when the text does not end in a line break, so the
// decoded text is exactly the given one.
QByteArray quotedPrintable(const QByteArray& text) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size() * 3 / 2 + 8);
    int column = 0;
    auto put = [&](const QByteArray& token) {
        if (column + token.size() > kMaxLineLength - 1) {
            out += "=\r\n";
            column = 0;
        }
        out += token;
        column += int(token.size());
    };
    auto escaped = [&](unsigned char c) {
        const char code[] = {'=', hex[c >> 4], hex[c & 0xf]};
        return QByteArray(code, 3);
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text.at(i));
        if (c == '\n' || (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')) {
            if (c == '\r')
                ++i;
            out += "\r\n";
            column = 0;
            continue;
        }
        const bool lineEnds = i + 1 == n || text.at(i + 1) == '\n' ||
                              (text.at(i + 1) == '\r' && i + 2 < n && text.at(i + 2) == '\n');
        const bool blank = c == ' ' || c == '\t';
        const bool literal = (c >= 33 && c <= 126 && c != '=') || (blank && !lineEnds);
        const bool startsLine = column == 0 || column + 1 > kMaxLineLength - 1;
        if (!literal || (c == '.' && startsLine))
            put(escaped(c));
        else
            put(QByteArray(1, char(c)));
    }
    if (!out.isEmpty() && !out.endsWith("\r\n"))
        out += "=\r\n";
    return out;
}

// --- Transfer -----------------------------------------------------------------------------

struct Upload {
    const QByteArray* data;
    qsizetype offset = 0;
    const std::atomic<bool>* cancel;
};

size_t onRead(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = size_t(upload->data->size() - upload->offset);
    const size_t bytes = qMin(room, left);
    std::memcpy(buffer, upload->data->constData() + upload->offset, bytes);
    upload->offset += qsizetype(bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* upload = static_cast<Upload*>(user);
    return upload->cancel && upload->cancel->load() ? 1 : 0;
}

// Letters, digits, '-' and '.' only: safe in a URL path and a Message-ID.
bool isPlainHostName(const QString& name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
              u == '-' || u == '.'))
            return false;
    }
    return true;
}

// Overwrites a copy of a secret before its memory is given back.
struct SecretBytes {
    QByteArray bytes;
    ~SecretBytes() { bytes.fill('\0'); }
};

} // namespace

SmtpSecurity securityForPort(int port) {
    return port == kImplicitTlsPort ? SmtpSecurity::ImplicitTls : SmtpSecurity::StartTlsRequired;
}

QStringList splitAddresses(const QString& list) {
    QStringList addresses;
    for (const QString& piece : list.split(QLatin1Char(','))) {
        const QString address = piece.trimmed();
        if (!address.isEmpty())
            addresses.append(address);
    }
    return addresses;
}

Status composeMessage(const EmailMessage& message, const QDateTime& date, const QString& messageId,
                      QByteArray* out) {
    const std::pair<const char*, const QString*> headerValues[] = {
        {QT_TRANSLATE_NOOP("MailSender", "sender address"), &message.from},
        {QT_TRANSLATE_NOOP("MailSender", "recipient list"), &message.sendTo},
        {QT_TRANSLATE_NOOP("MailSender", "blind-copy list"), &message.bcc},
        {QT_TRANSLATE_NOOP("MailSender", "subject"), &message.subject},
    };
    for (const auto& [what, value] : headerValues) {
        if (hasLineBreak(*value))
            return Status::failure(
                QCoreApplication::translate("MailSender",
                                            "The %1 holds a line break; the message was not sent.")
                    .arg(QCoreApplication::translate("MailSender", what)));
    }
    if (!isPrintableAscii(messageId))
        return Status::failure(
            QCoreApplication::translate("MailSender", "The message identifier is not plain text."));

    if (message.from.trimmed().isEmpty())
        return Status::failure(
            QCoreApplication::translate("MailSender", "No sender address is set."));
    const std::optional<Address> from = parseAddress(message.from);
    if (!from)
        return Status::failure(
            QCoreApplication::translate("MailSender",
                                        "The sender address \"%1\" is not a plain e-mail address.")
                .arg(message.from));
    QList<Address> to;
    for (const QString& text : splitAddresses(message.sendTo)) {
        const std::optional<Address> address = parseAddress(text);
        if (!address)
            return Status::failure(
                QCoreApplication::translate("MailSender",
                                            "The recipient \"%1\" is not a plain e-mail address.")
                    .arg(text));
        to.append(*address);
    }
    for (const QString& text : splitAddresses(message.bcc)) {
        if (!parseAddress(text))
            return Status::failure(
                QCoreApplication::translate(
                    "MailSender", "The blind-copy recipient \"%1\" is not a plain e-mail address.")
                    .arg(text));
    }

    QByteArray mime;
    mime += "Date: " + rfc5322Date(date) + "\r\n";
    mime += addressHeader("From", {*from});
    // Without visible recipients the header says so, instead of a relay inventing one.
    mime += to.isEmpty() ? QByteArray("To: undisclosed-recipients:;\r\n") : addressHeader("To", to);
    const QByteArray subject = headerText(message.subject);
    mime += subject.isEmpty() ? QByteArray("Subject:\r\n") : "Subject: " + subject + "\r\n";
    mime += "Message-ID: " + messageId.toLatin1() + "\r\n";
    mime += "MIME-Version: 1.0\r\n";
    mime += "Content-Type: text/html; charset=UTF-8\r\n";
    mime += "Content-Transfer-Encoding: quoted-printable\r\n";
    mime += "\r\n";
    mime += quotedPrintable(message.htmlBody.toUtf8());
    *out = mime;
    return Status::success();
}

Status sendEmail(const SmtpAccount& account, const EmailMessage& message,
                 const std::atomic<bool>* cancel) {
    // Everything that can be refused is refused before a connection is opened.
    const std::optional<Address> from = parseAddress(message.from);
    const QString fromDomain = from ? from->mailbox.section(QLatin1Char('@'), 1) : QString();
    const QString messageId = QStringLiteral("<%1@%2>").arg(
        QUuid::createUuid().toString(QUuid::WithoutBraces),
        isPlainHostName(fromDomain) ? fromDomain : QStringLiteral("volantix.invalid"));
    QByteArray mime;
    if (Status composed = composeMessage(message, QDateTime::currentDateTime(), messageId, &mime);
        !composed)
        return composed;

    // The envelope: To and Bcc, each mailbox once (composeMessage has checked them all).
    QStringList recipients;
    QSet<QString> seen;
    for (const QString& text : splitAddresses(message.sendTo) + splitAddresses(message.bcc)) {
        const QString mailbox = parseAddress(text)->mailbox;
        if (!seen.contains(mailbox.toLower())) {
            seen.insert(mailbox.toLower());
            recipients.append(mailbox);
        }
    }
    if (recipients.isEmpty())
        return Status::failure(
            QCoreApplication::translate("MailSender", "The message has no recipient."));

    const QString server = account.server.trimmed();
    if (server.isEmpty())
        return Status::failure(QCoreApplication::translate("MailSender", "No mail server is set."));
    if (account.port < 1 || account.port > 65535)
        return Status::failure(QCoreApplication::translate(
                                   "MailSender", "The mail server port %1 is not a port number.")
                                   .arg(account.port));
    const SmtpSecurity security = account.security.value_or(securityForPort(account.port));
    QUrl url;
    url.setScheme(security == SmtpSecurity::ImplicitTls ? QStringLiteral("smtps")
                                                        : QStringLiteral("smtp"));
    url.setHost(server, QUrl::StrictMode);
    url.setPort(account.port);
    // The path is the name libcurl greets the server with (EHLO).
    const QString machine = QSysInfo::machineHostName();
    url.setPath(QLatin1Char('/') +
                (isPlainHostName(machine) ? machine : QStringLiteral("localhost")));
    if (!url.isValid() || url.host().isEmpty())
        return Status::failure(
            QCoreApplication::translate("MailSender", "\"%1\" is not a mail server name.")
                .arg(account.server));
    const QByteArray urlBytes = url.toEncoded();
    const QByteArray mailFrom = '<' + from->mailbox.toLatin1() + '>';
    const QByteArray caBundle = account.caBundle.toLocal8Bit();
    const SecretBytes user{account.user.toUtf8()};
    const SecretBytes password{account.password.toUtf8()};
    const long timeout = account.connectTimeoutSeconds > 0 ? long(account.connectTimeoutSeconds)
                                                           : long(kDefaultTimeoutSeconds);

    QString unavailable;
    const Curl* lib = curlLibrary(&unavailable);
    if (!lib)
        return Status::failure(unavailable);
    EasyHandle curl(lib->easy_init());
    if (!curl)
        return Status::failure(
            QCoreApplication::translate("MailSender", "The network library could not start."));
    CURL* h = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    StringList rcptList;
    for (const QString& recipient : recipients) {
        // Appending returns the head of the list, which is the first element once there is one.
        curl_slist* head =
            lib->slist_append(rcptList.get(), ('<' + recipient.toLatin1() + '>').constData());
        if (!head)
            return Status::failure(QCoreApplication::translate("MailSender", "Out of memory."));
        if (!rcptList)
            rcptList.reset(head);
    }
    Upload upload{&mime, 0, cancel};
    // Every option goes through one check, so no CURLcode is left unread.
    CURLcode code = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK)
            code = lib->easy_setopt(h, option, value);
    };
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_URL, urlBytes.constData());
    set(CURLOPT_PROTOCOLS_STR, security == SmtpSecurity::ImplicitTls ? "smtps" : "smtp");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_FORBID_REUSE, 1L);
    // Never CURLUSESSL_TRY: a server without STARTTLS must not get the mail in the clear.
    set(CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (code == CURLE_OK)
        code = setTlsPolicy(*lib, h, caBundle);
    // Connecting covers the greeting, STARTTLS and the log-in; each later answer has the same
    // limit, an upload that stops moving too, and the whole call is capped.
    set(CURLOPT_CONNECTTIMEOUT, timeout);
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, timeout);
    set(CURLOPT_TIMEOUT, 4 * timeout);
    if (account.auth == 1) {
        // Only set here: libcurl logs in whenever it has a user name and the server offers it.
        set(CURLOPT_USERNAME, user.bytes.constData());
        set(CURLOPT_PASSWORD, password.bytes.constData());
    }
    set(CURLOPT_MAIL_FROM, mailFrom.constData());
    set(CURLOPT_MAIL_RCPT, rcptList.get());
    set(CURLOPT_MAIL_RCPT_ALLLOWFAILS, 0L); // one refused recipient fails the whole message
    set(CURLOPT_UPLOAD, 1L);
    set(CURLOPT_INFILESIZE_LARGE, curl_off_t(mime.size()));
    set(CURLOPT_READFUNCTION, onRead);
    set(CURLOPT_READDATA, &upload);
    set(CURLOPT_XFERINFOFUNCTION, onProgress);
    set(CURLOPT_XFERINFODATA, &upload);
    set(CURLOPT_NOPROGRESS, 0L);
    if (code != CURLE_OK)
        return Status::failure(
            QCoreApplication::translate("MailSender", "The mail could not be set up: %1")
                .arg(QString::fromUtf8(lib->easy_strerror(code))));

    code = lib->easy_perform(h);
    if (code == CURLE_OK)
        return Status::success();
    if (code == CURLE_ABORTED_BY_CALLBACK && cancel && cancel->load())
        return Status::failure(
            QCoreApplication::translate("MailSender", "Cancelled; the message was not sent."));

    QString why = QString::fromUtf8(lib->easy_strerror(code));
    const QString detail = QString::fromLocal8Bit(errorBuffer).trimmed();
    if (!detail.isEmpty() && detail != why)
        why += QStringLiteral(" (") + detail + QLatin1Char(')');
    QString text =
        QCoreApplication::translate("MailSender", "The message was not sent to %1:%2: %3")
            .arg(server)
            .arg(account.port)
            .arg(why);
    if (!account.password.isEmpty())
        text.replace(account.password, QStringLiteral("***"));
    return Status::failure(text);
}

} // namespace volantix
