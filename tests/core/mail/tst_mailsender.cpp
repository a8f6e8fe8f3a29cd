// The mail client against a real SMTP server (aiosmtpd) on 127.0.0.1: encryption, log-in,
// envelope, headers, body, refusals and broken servers; and the carrier gateway table.
#include "SmtpServer.h"

#include "mail/CarrierGateways.h"
#include "mail/MailSender.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <atomic>
#include <memory>
#include <thread>

using namespace volantix;

namespace {

// These credentials are given to the server as its only account when a log-in is wanted, and to
// the client in every log-in row. The wrong-password rows put a prefix in front, so the client
// sends a different password.
const QString kUser = QStringLiteral("station.agent");
const QString kPassword = QStringLiteral("Qk7-rD93!wz");

// Only "tls" and "plain" are told apart; every other name, "starttls" included, means STARTTLS.
SmtpServer::Mode modeNamed(const QString& name) {
    if (name == QLatin1String("tls"))
        return SmtpServer::Mode::Tls;
    if (name == QLatin1String("plain"))
        return SmtpServer::Mode::Plain;
    return SmtpServer::Mode::StartTls;
}

// The account the program would use for this server: its CA trusted, the security the server
// speaks (the port is a random one, so it cannot tell).
SmtpAccount accountFor(const SmtpServer& server, SmtpServer::Mode mode) {
    SmtpAccount account;
    account.server = QStringLiteral("127.0.0.1");
    account.port = server.port();
    account.caBundle = server.caFile();
    // Only Tls asks for implicit TLS. StartTls and Plain both become StartTlsRequired, which is
    // why the plain-server row expects a refusal and not a plain-text send.
    account.security =
        mode == SmtpServer::Mode::Tls ? SmtpSecurity::ImplicitTls : SmtpSecurity::StartTlsRequired;
    // The tests that wait on a silent or cancelled server set their own time-out over this one.
    account.connectTimeoutSeconds = 30;
    return account;
}

// What passes any relay unchanged: 7-bit bytes, lines of at most 78 characters before the
// CR LF, and no blank at a line end (relays and decoders may strip it).
bool passesRelaysUnchanged(const QByteArray& raw) {
    // Splitting on LF and chopping one CR checks each line without its line end. The loop takes
    // each line by value, so the chop leaves raw as it was. A trailing CR LF leaves an empty last
    // piece, which passes.
    for (QByteArray line : raw.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The limit applies to the text alone, with the CR already chopped, so a line of 79
        // characters fails.
        if (line.size() > 78) {
            qWarning("line too long: %s", line.constData());
            return false;
        }
        if (line.endsWith(' ') || line.endsWith('\t')) {
            qWarning("blank at the end of: %s", line.constData());
            return false;
        }
        for (const char c : line) {
            // A byte of 0x80 or above means unencoded 8-bit text reached the wire, so any
            // non-ASCII content must have been encoded first.
            if (uchar(c) >= 0x80) {
                qWarning("8-bit byte in: %s", line.constData());
                return false;
            }
        }
    }
    return true;
}

// The plain base message: each test changes only the fields it is about, so a failure points at
// that field.
EmailMessage reportMessage() {
    EmailMessage message;
    message.from = QStringLiteral("ops@station.test");
    message.sendTo = QStringLiteral("captain@crew.test");
    message.subject = QStringLiteral("Bag report VX101");
    message.htmlBody = QStringLiteral("<pre>VX101  12 bags</pre>");
    return message;
}

} // namespace

class TestMailSender : public QObject {
    Q_OBJECT

private:
    // Starts a server; nullptr, with the reason in the log, when it did not come up.
    std::unique_ptr<SmtpServer> startServer(const QString& mode, const QStringList& extra = {}) {
        // The server is created before start so its errorString can be logged on failure; callers
        // stop at QVERIFY(server) when nullptr comes back.
        auto server = std::make_unique<SmtpServer>();
        if (!server->start(modeNamed(mode), extra)) {
            qWarning("%s", qPrintable(server->errorString()));
            return nullptr;
        }
        return server;
    }

private slots:
    // Of the four ports only 465 gets TLS from the first byte; 25, 587 and 2525 all get STARTTLS.
    void securityForPort_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("implicitTls");
        QTest::newRow("587 submission: STARTTLS") << 587 << false;
        QTest::newRow("465 smtps: TLS from the first byte") << 465 << true;
        QTest::newRow("25 relay: STARTTLS") << 25 << false;
        QTest::newRow("2525 other: STARTTLS") << 2525 << false;
    }
    void securityForPort() {
        QFETCH(int, port);
        QFETCH(bool, implicitTls);
        QCOMPARE(volantix::securityForPort(port) == SmtpSecurity::ImplicitTls, implicitTls);
    }

    // The security the account leaves to the port is the one a server on that port must speak:
    // a STARTTLS server on a port other than 465 is reached without saying how.
    void securityFollowsThePort() {
        auto server = startServer(QStringLiteral("starttls"));
        QVERIFY(server);
        SmtpAccount account = accountFor(*server, SmtpServer::Mode::StartTls);
        // With security reset to no value the port decides, and the server's port is not 465, so
        // the client has to use STARTTLS; tls on the received mail shows that it did.
        account.security.reset();
        const Status status = sendEmail(account, reportMessage());
        QVERIFY2(status.ok, qPrintable(status.error));
        const QList<ReceivedMail> mails = server->messages();
        QCOMPARE(mails.size(), 1);
        QVERIFY(mails.first().tls);
    }

    // Each row pairs a server mode and its options with the client's security, its CA trust and
    // the expected outcome; every failing row also expects the server to have stored nothing.
    void encryption_data() {
        QTest::addColumn<QString>("serverMode");
        QTest::addColumn<QStringList>("serverOptions");
        QTest::addColumn<QString>("clientSecurity"); // "starttls" or "tls"
        QTest::addColumn<bool>("trustCa");
        QTest::addColumn<bool>("sent");
        const QStringList none;
        QTest::newRow("STARTTLS") << "starttls" << none << "starttls" << true << true;
        QTest::newRow("TLS from the first byte") << "tls" << none << "tls" << true << true;
        QTest::newRow("STARTTLS, certificate not trusted")
            << "starttls" << none << "starttls" << false << false;
        QTest::newRow("TLS, certificate not trusted") << "tls" << none << "tls" << false << false;
        const QStringList otherHost{"--cert-names", "DNS:mail.other.test"};
        QTest::newRow("STARTTLS, certificate for another host")
            << "starttls" << otherHost << "starttls" << true << false;
        QTest::newRow("TLS, certificate for another host")
            << "tls" << otherHost << "tls" << true << false;
        // A plain server offers no STARTTLS, and a client that requires it must stop rather than
        // send in the clear. In the next row the client starts TLS against a server that greets in
        // plain text, so the handshake fails.
        QTest::newRow("server without STARTTLS: no fall-back to plain text")
            << "plain" << none << "starttls" << true << false;
        QTest::newRow("plain-text greeting where TLS was expected")
            << "starttls" << none << "tls" << true << false;
    }
    void encryption() {
        QFETCH(QString, serverMode);
        QFETCH(QStringList, serverOptions);
        QFETCH(QString, clientSecurity);
        QFETCH(bool, trustCa);
        QFETCH(bool, sent);
        auto server = startServer(serverMode, serverOptions);
        QVERIFY(server);
        SmtpAccount account = accountFor(*server, modeNamed(clientSecurity));
        if (!trustCa)
            account.caBundle.clear(); // the system's store does not know the test CA
        const Status status = sendEmail(account, reportMessage());
        QCOMPARE(status.ok, sent);
        // An error text is present exactly when sending failed, so neither a silent failure nor a
        // success that carries an error passes.
        QCOMPARE(status.error.isEmpty(), sent);
        const QList<ReceivedMail> mails = server->messages();
        QCOMPARE(mails.size(), sent ? 1 : 0);
        if (sent)
            QVERIFY(mails.first().tls);
    }

    // auth 1 logs in with the account's user and password, and 0 sends without logging in even
    // when both are set. loggedInAs is the user the server saw, empty when there was no log-in.
    void login_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("serverWantsLogin");
        QTest::addColumn<int>("auth");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("loggedInAs");
        QTest::newRow("STARTTLS, Auth 1, right password")
            << "starttls" << true << 1 << kPassword << true << kUser;
        QTest::newRow("TLS, Auth 1, right password")
            << "tls" << true << 1 << kPassword << true << kUser;
        QTest::newRow("STARTTLS, Auth 1, wrong password refused")
            << "starttls" << true << 1 << "wrong-" + kPassword << false << "";
        QTest::newRow("TLS, Auth 1, wrong password refused")
            << "tls" << true << 1 << "wrong-" + kPassword << false << "";
        QTest::newRow("Auth 0 with user and password: no log-in")
            << "starttls" << false << 0 << kPassword << true << "";
        QTest::newRow("Auth 0 where the server wants a log-in: refused")
            << "starttls" << true << 0 << kPassword << false << "";
    }
    void login() {
        QFETCH(QString, mode);
        QFETCH(bool, serverWantsLogin);
        QFETCH(int, auth);
        QFETCH(QString, password);
        QFETCH(bool, sent);
        QFETCH(QString, loggedInAs);
        QStringList extra;
        // Without these options the server takes mail with no log-in; with them it accepts only
        // kUser with kPassword.
        if (serverWantsLogin)
            extra << QStringLiteral("--user") << kUser << QStringLiteral("--password") << kPassword;
        auto server = startServer(mode, extra);
        QVERIFY(server);
        SmtpAccount account = accountFor(*server, modeNamed(mode));
        account.auth = auth;
        account.user = kUser;
        account.password = password;
        const Status status = sendEmail(account, reportMessage());
        QCOMPARE(status.ok, sent);
        // Checked on every row, success or refusal: the error text must never repeat the password
        // the client was given.
        QVERIFY2(!status.error.contains(password), qPrintable(status.error));
        const QList<ReceivedMail> mails = server->messages();
        QCOMPARE(mails.size(), sent ? 1 : 0);
        if (sent) {
            // authenticated and authUser must agree with the row: both set after a log-in, false
            // and empty when the send went through without one.
            QCOMPARE(mails.first().authenticated, !loggedInAs.isEmpty());
            QCOMPARE(mails.first().authUser, loggedInAs);
        }
    }

    void serverDown() {
        int port = 0;
        QString caFile;
        {
            // The server is started only to get a port and is stopped inside its own scope, so the
            // port was in use a moment ago and now has no listener.
            SmtpServer gone;
            QVERIFY2(gone.start(SmtpServer::Mode::StartTls), qPrintable(gone.errorString()));
            port = gone.port();
            QVERIFY(gone.stop());
        } // nothing listens on that port any more
        // This is a bare account with no CA, no security set and a 10-second time-out; only the
        // refused connection is under test, and its error must name the port that was tried.
        SmtpAccount account;
        account.server = QStringLiteral("127.0.0.1");
        account.port = port;
        account.connectTimeoutSeconds = 10;
        const Status status = sendEmail(account, reportMessage());
        QVERIFY(!status.ok);
        QVERIFY(status.error.contains(QString::number(port)));
    }

    // The envelope columns hold MAIL FROM and RCPT TO as the server saw them, and the header
    // columns hold From and To as decoded. In the envelope, To addresses come before Bcc and
    // blanks and empty pieces are dropped. An address in both lists goes only once, matched
    // without letter case and kept as first written. Display names stay in the headers but not in
    // the envelope, and a To with no addresses becomes "undisclosed-recipients:;".
    void envelopeAndHeaders_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("sendTo");
        QTest::addColumn<QString>("bcc");
        QTest::addColumn<QString>("envelopeFrom");
        QTest::addColumn<QStringList>("envelopeTo");
        QTest::addColumn<QString>("fromHeader");
        QTest::addColumn<QString>("toHeader");
        const QString ops = QStringLiteral("ops@station.test");
        QTest::newRow("one recipient")
            << ops << "captain@crew.test"
            << "" << ops << QStringList{"captain@crew.test"} << ops << "captain@crew.test";
        QTest::newRow("crew in To, operations and archive in Bcc")
            << ops << "captain@crew.test,fo@crew.test"
            << "ops@hq.test,archive@hq.test" << ops
            << QStringList{"captain@crew.test", "fo@crew.test", "ops@hq.test", "archive@hq.test"}
            << ops << "captain@crew.test, fo@crew.test";
        QTest::newRow("blind copies only") << ops << ""
                                           << "ops@hq.test" << ops << QStringList{"ops@hq.test"}
                                           << ops << "undisclosed-recipients:;";
        QTest::newRow("blanks and empty pieces dropped")
            << ops << " captain@crew.test ,, "
            << " , ops@hq.test," << ops << QStringList{"captain@crew.test", "ops@hq.test"} << ops
            << "captain@crew.test";
        QTest::newRow("a person in To and Bcc gets one copy")
            << ops << "captain@crew.test"
            << "Captain@crew.test,ops@hq.test" << ops
            << QStringList{"captain@crew.test", "ops@hq.test"} << ops << "captain@crew.test";
        QTest::newRow("display names, one not ASCII")
            << QStringLiteral("Agentin Müller <ops@station.test>") << "Jane Doe <captain@crew.test>"
            << "" << ops << QStringList{"captain@crew.test"}
            << QStringLiteral("Agentin Müller <ops@station.test>")
            << "Jane Doe <captain@crew.test>";
        // Twelve addresses of 22 or 23 characters joined by ", " make a 288-character To header,
        // so it must be folded on the wire and still read back as one list.
        QStringList many;
        for (int i = 0; i < 12; ++i)
            many.append(QStringLiteral("crew.member%1@crew.test").arg(i));
        QTest::newRow("a To line too long for one line")
            << ops << many.join(QLatin1Char(',')) << "" << ops << many << ops
            << many.join(QStringLiteral(", "));
    }
    void envelopeAndHeaders() {
        QFETCH(QString, from);
        QFETCH(QString, sendTo);
        QFETCH(QString, bcc);
        QFETCH(QString, envelopeFrom);
        QFETCH(QStringList, envelopeTo);
        QFETCH(QString, fromHeader);
        QFETCH(QString, toHeader);
        auto server = startServer(QStringLiteral("starttls"));
        QVERIFY(server);
        EmailMessage message = reportMessage();
        message.from = from;
        message.sendTo = sendTo;
        message.bcc = bcc;
        // Each bound is widened by a second because the Date header carries whole seconds only.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const Status status = sendEmail(accountFor(*server, SmtpServer::Mode::StartTls), message);
        const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
        QVERIFY2(status.ok, qPrintable(status.error));
        const QList<ReceivedMail> mails = server->messages();
        QCOMPARE(mails.size(), 1);
        const ReceivedMail& mail = mails.first();
        QCOMPARE(mail.mailFrom, envelopeFrom);
        QCOMPARE(mail.rcptTos, envelopeTo);
        QCOMPARE(mail.defects, QStringList());
        QVERIFY(passesRelaysUnchanged(mail.raw));

        QCOMPARE(mail.headerValues(QStringLiteral("From")), QStringList{fromHeader});
        QCOMPARE(mail.headerValues(QStringLiteral("To")), QStringList{toHeader});
        // No Bcc header is written at all.
        QCOMPARE(mail.headerValues(QStringLiteral("Bcc")), QStringList());
        // Each blind copy that is not also in To must be absent from the raw bytes, headers and
        // body alike; one that is also in To appears in the To header as it should.
        for (const QString& hidden : splitAddresses(bcc)) {
            if (!splitAddresses(sendTo).contains(hidden, Qt::CaseInsensitive))
                QVERIFY2(!mail.raw.contains(hidden.toUtf8()), qPrintable(hidden));
        }
        // The Date is the moment of sending, whatever the local time zone.
        const QStringList dates = mail.headerValues(QStringLiteral("Date"));
        QCOMPARE(dates.size(), 1);
        // The Date is parsed in RFC 2822 form, so a localized or otherwise malformed date fails
        // here, and a wrong zone would fall outside the two-second window.
        const QDateTime date = QDateTime::fromString(dates.first(), Qt::RFC2822Date);
        QVERIFY2(date.isValid(), qPrintable(dates.first()));
        QVERIFY2(date >= before && date <= after, qPrintable(dates.first()));
        const QStringList ids = mail.headerValues(QStringLiteral("Message-ID"));
        QCOMPARE(ids.size(), 1);
        // The part after @ is the sender's domain, which is the same in every row, display-name
        // row included.
        QVERIFY2(QRegularExpression(QStringLiteral("^<[^<>@\\s]+@station\\.test>$"))
                     .match(ids.first())
                     .hasMatch(),
                 qPrintable(ids.first()));
        QCOMPARE(mail.headerValues(QStringLiteral("MIME-Version")), QStringList{"1.0"});
        // Every message goes out as one HTML part with MIME version 1.0.
        QCOMPARE(mail.contentType, QStringLiteral("text/html"));
    }

    void dateHeader_data() {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("header");
        // The offsets come out numeric: -5 hours gives -0500, 5 hours 30 minutes (19800 seconds)
        // gives +0530, and UTC gives +0000. The day and month names stay English.
        QTest::newRow("UTC") << QDateTime(QDate(2026, 12, 5), QTime(23, 59, 1), Qt::UTC)
                             << "Date: Sat, 05 Dec 2026 23:59:01 +0000";
        QTest::newRow("west of Greenwich")
            << QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9), QTimeZone(-5 * 3600))
            << "Date: Thu, 05 Mar 2026 07:08:09 -0500";
        QTest::newRow("half-hour zone")
            << QDateTime(QDate(2027, 1, 1), QTime(0, 0), QTimeZone(5 * 3600 + 1800))
            << "Date: Fri, 01 Jan 2027 00:00:00 +0530";
    }
    // English names and a numeric zone, as mail readers expect, whatever the user's language.
    void dateHeader() {
        QFETCH(QDateTime, date);
        QFETCH(QString, header);
        // The default locale is saved and switched to German around composeMessage, so a date
        // written with the default locale would show German names.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QByteArray mime;
        const Status status =
            composeMessage(reportMessage(), date, QStringLiteral("<1@x.test>"), &mime);
        // The locale is restored before any check, since a failing QVERIFY returns at once and
        // would otherwise leave German as the default for the later tests.
        QLocale::setDefault(saved);
        QVERIFY2(status.ok, qPrintable(status.error));
        // The Date must be the very first header line and end in CR LF.
        QVERIFY2(mime.startsWith(header.toLatin1() + "\r\n"), mime.left(60).constData());
    }

    // Each message gets an identifier of its own.
    void messageIdsDiffer() {
        // Two sends from the same account to the same server must carry two different Message-ID
        // values.
        auto server = startServer(QStringLiteral("starttls"));
        QVERIFY(server);
        const SmtpAccount account = accountFor(*server, SmtpServer::Mode::StartTls);
        QVERIFY(sendEmail(account, reportMessage()).ok);
        QVERIFY(sendEmail(account, reportMessage()).ok);
        const QList<ReceivedMail> mails = server->messages();
        QCOMPARE(mails.size(), 2);
        QVERIFY(mails.at(0).headerValues(QStringLiteral("Message-ID")) !=
                mails.at(1).headerValues(QStringLiteral("Message-ID")));
    }

    void subjectAndBody_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("decoded"); // as a mail reader shows it: lines end in CR LF
        // A bare LF in the body arrives as CR LF, while the lone CR in the Windows row stays as it
        // is.
        QTest::newRow("plain ASCII") << "Bag report VX101"
                                     << "<pre>VX101\n  12 bags</pre>"
                                     << "<pre>VX101\r\n  12 bags</pre>";
        QTest::newRow("markup stays markup") << "Report"
                                             << "<pre><b>BOLD</b> &amp; more</pre>"
                                             << "<pre><b>BOLD</b> &amp; more</pre>";
        QTest::newRow("non-ASCII subject and body")
            << QStringLiteral("Gepäck für Flug 7 – Zürich ✈")
            << QStringLiteral("<pre>Müller, Ødegård, Łukasz, 東京 😀</pre>")
            << QStringLiteral("<pre>Müller, Ødegård, Łukasz, 東京 😀</pre>");
        // The subject is 11 characters times 20, trimmed to 219, and the body line is 11 times 40
        // = 440 characters with an '=' in every eleventh place. Both must be wrapped or encoded to
        // pass the 78-character check and still read back whole.
        const QString longSubject = QStringLiteral("Übergepäck ").repeated(20).trimmed();
        const QString longLine = QStringLiteral("0123456789=").repeated(40);
        QTest::newRow("long subject and a long body line") << longSubject << longLine << longLine;
        // A line of one dot, a line of two and a line starting with a dot all arrive as written.
        QTest::newRow("dots at line starts") << "Dots"
                                             << ".\n..\n.hidden"
                                             << ".\r\n..\r\n.hidden";
        // Blanks at line ends reach the reader even though passesRelaysUnchanged forbids them on
        // the wire, so the body must travel in an encoded form.
        QTest::newRow("blanks at line ends") << "Blanks"
                                             << "a  \nb\t\n  "
                                             << "a  \r\nb\t\r\n  ";
        // Text shaped like an encoded word stays literal in both subject and body; the reader must
        // not decode it.
        QTest::newRow("text that looks like an encoded word") << "=?UTF-8?B?SGk=?= stays"
                                                              << "=?UTF-8?B?SGk=?="
                                                              << "=?UTF-8?B?SGk=?=";
        QTest::newRow("Windows line ends and a lone CR") << "Lines"
                                                         << "one\r\ntwo\rthree"
                                                         << "one\r\ntwo\rthree";
        QTest::newRow("empty subject and body") << ""
                                                << ""
                                                << "";
    }
    void subjectAndBody() {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, decoded);
        auto server = startServer(QStringLiteral("starttls"));
        QVERIFY(server);
        EmailMessage message = reportMessage();
        message.subject = subject;
        message.htmlBody = body;
        const Status status = sendEmail(accountFor(*server, SmtpServer::Mode::StartTls), message);
        QVERIFY2(status.ok, qPrintable(status.error));
        const QList<ReceivedMail> mails = server->messages();
        QCOMPARE(mails.size(), 1);
        const ReceivedMail& mail = mails.first();
        // The decoded subject and body must equal the row's text, and the raw message must still
        // pass the relay check.
        QCOMPARE(mail.defects, QStringList());
        QCOMPARE(mail.subject, subject);
        QCOMPARE(mail.body, decoded);
        QVERIFY(passesRelaysUnchanged(mail.raw));
    }

    void refusedBeforeSending_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("byCompose"); // composeMessage refuses it, not only sendEmail
        QTest::addColumn<QString>("error");
        // A header value with a line break would add headers of its own.
        const QString subjectBreak =
            QStringLiteral("The subject holds a line break; the message was not sent.");
        // CR LF, LF alone, CR alone and a trailing CR LF in the subject all get the same error.
        QTest::newRow("CR LF in the subject")
            << "subject"
            << "Report\r\nBcc: spy@evil.test" << true << subjectBreak;
        QTest::newRow("LF in the subject") << "subject"
                                           << "Report\nX-Spam: yes" << true << subjectBreak;
        QTest::newRow("CR in the subject") << "subject"
                                           << "Report\rX-Spam: yes" << true << subjectBreak;
        QTest::newRow("CR LF at the end of the subject") << "subject"
                                                         << "Report\r\n"
                                                         << true << subjectBreak;
        QTest::newRow("CR LF in the sender")
            << "from"
            << "ops@station.test\r\nBcc: spy@evil.test" << true
            << "The sender address holds a line break; the message was not sent.";
        QTest::newRow("CR LF in a recipient")
            << "sendTo"
            << "captain@crew.test\r\nBcc: spy@evil.test" << true
            << "The recipient list holds a line break; the message was not sent.";
        QTest::newRow("CR LF in a blind copy")
            << "bcc"
            << "ops@hq.test\r\nSubject: other" << true
            << "The blind-copy list holds a line break; the message was not sent.";
        // Addresses that are missing or no addresses.
        QTest::newRow("no recipient at all") << "sendTo"
                                             << "" << false << "The message has no recipient.";
        // Neither missing-recipient row is refused by composeMessage; only sendEmail turns them
        // away, after blanks and commas have been split off.
        QTest::newRow("only separators") << "sendTo"
                                         << " , ," << false << "The message has no recipient.";
        // A missing or malformed sender is refused by composeMessage as well, and the error quotes
        // the bad value.
        QTest::newRow("no sender") << "from"
                                   << "" << true << "No sender address is set.";
        QTest::newRow("sender that is no address")
            << "from"
            << "ops@station.test>" << true
            << "The sender address \"ops@station.test>\" is not a plain e-mail address.";
    }
    // Refused whole, before any connection: the refusal's own words come back.
    void refusedBeforeSending() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, byCompose);
        QFETCH(QString, error);
        EmailMessage message = reportMessage();
        const QDateTime now = QDateTime::currentDateTime();
        QByteArray mime = "untouched";
        // The unchanged message must compose, so any refusal below comes from the one field the
        // row sets.
        QVERIFY(composeMessage(message, now, QStringLiteral("<1@x.test>"), &mime).ok);

        if (field == QLatin1String("subject"))
            message.subject = value;
        else if (field == QLatin1String("from"))
            message.from = value;
        else if (field == QLatin1String("sendTo"))
            message.sendTo = value;
        else
            message.bcc = value;
        // mime is reset so a refusal can be shown to leave the output untouched rather than half
        // written.
        mime = "untouched";
        const Status composed = composeMessage(message, now, QStringLiteral("<1@x.test>"), &mime);
        // composed.ok is the reverse of byCompose, and the exact error is compared only where
        // composeMessage itself refuses.
        QCOMPARE(composed.ok, !byCompose);
        if (byCompose) {
            QCOMPARE(composed.error, error);
            QCOMPARE(mime, QByteArray("untouched"));
        }

        // A live server that would take the message: it must not get as much as a connection's
        // worth of it.
        auto server = startServer(QStringLiteral("starttls"));
        QVERIFY(server);
        const Status status = sendEmail(accountFor(*server, SmtpServer::Mode::StartTls), message);
        QVERIFY(!status.ok);
        // sendEmail returns the refusal word for word, whether it came from composing or from the
        // recipient check, and the server stores nothing.
        QCOMPARE(status.error, error);
        QCOMPARE(server->messages().size(), 0);
    }

    // Each fault goes to the server as its --fault option: the connection dropped in the middle of
    // DATA, the recipient rejected, or no answer at all, before the greeting or the TLS handshake.
    void brokenServer_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("fault");
        QTest::newRow("connection dropped during DATA, STARTTLS") << "starttls"
                                                                  << "drop-in-data";
        QTest::newRow("connection dropped during DATA, TLS") << "tls"
                                                             << "drop-in-data";
        QTest::newRow("recipient rejected") << "starttls"
                                            << "reject-recipient";
        QTest::newRow("no greeting") << "starttls"
                                     << "stall";
        QTest::newRow("no TLS handshake") << "tls"
                                          << "stall";
    }
    void brokenServer() {
        QFETCH(QString, mode);
        QFETCH(QString, fault);
        auto server = startServer(mode, {QStringLiteral("--fault"), fault});
        QVERIFY(server);
        SmtpAccount account = accountFor(*server, modeNamed(mode));
        account.connectTimeoutSeconds = 2; // the stalled server never answers
        const Status status = sendEmail(account, reportMessage());
        // A fault at any stage must end in a failed status with a reason, and a message cut off
        // during DATA must not be stored.
        QVERIFY(!status.ok);
        QVERIFY(!status.error.isEmpty());
        QCOMPARE(server->messages().size(), 0);
    }

    // Giving up from another thread ends a call that would otherwise wait out its time-out.
    void cancel() {
        auto server = startServer(QStringLiteral("tls"),
                                  {QStringLiteral("--fault"), QStringLiteral("stall")});
        QVERIFY(server);
        SmtpAccount account = accountFor(*server, SmtpServer::Mode::Tls);
        // 600 seconds is far longer than the test runs, so only the flag can end the call in time;
        // the other thread sets it after 300 ms against a TLS server that never answers.
        account.connectTimeoutSeconds = 600;
        // The flag is atomic because the other thread writes it while sendEmail, on this thread,
        // reads it through the pointer.
        std::atomic<bool> cancelled{false};
        std::thread canceller([&cancelled] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cancelled = true;
        });
        const Status status = sendEmail(account, reportMessage(), &cancelled);
        // The thread is joined before the checks, so it has ended before cancelled goes out of
        // scope.
        canceller.join();
        QVERIFY(!status.ok);
        QVERIFY2(status.error.contains(QLatin1String("Cancelled")), qPrintable(status.error));
    }

    void carrierGateways_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        // One row per carrier code from 0 to kCarrierCount - 1, each named by its caption.
        for (int code = 0; code < kCarrierCount; ++code)
            QTest::newRow(kCarrierCaptions[size_t(code)])
                << code << QString::fromLatin1(kCarrierCaptions[size_t(code)]);
    }
    void carrierGateways() {
        QFETCH(int, code);
        const auto& gateways = CarrierGateways();
        const QString gateway = gateways.at(size_t(code));
        // Codes 7, 10 and 12 share one gateway, the one of code 12, which must equal the fixed
        // value compared below.
        const QSet<int> verizonShared{7, 10, 12};
        // Code 0 has no gateway. Every other code must be "@" followed by a lower-case domain
        // whose last label has at least two letters.
        if (code == 0) {
            QVERIFY(gateway.isEmpty());
        } else {
            static const QRegularExpression domain(
                QStringLiteral("^@[a-z0-9-]+(\\.[a-z0-9-]+)*\\.[a-z]{2,}$"));
            QVERIFY2(domain.match(gateway).hasMatch(), qPrintable(gateway));
        }
        if (verizonShared.contains(code)) {
            QCOMPARE(gateway, gateways.at(12));
            QCOMPARE(gateway, QStringLiteral("@vtext.com"));
        } else {
            // Each code outside the shared three must differ from every other code from 1 up, the
            // shared ones included, so no gateway repeats.
            for (int other = 1; other < kCarrierCount; ++other) {
                if (other != code)
                    QVERIFY2(gateways.at(size_t(other)) != gateway, qPrintable(gateway));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestMailSender)
#include "tst_mailsender.moc"
