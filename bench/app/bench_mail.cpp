// The group e-mail to 200 people through the window, to aiosmtpd with STARTTLS on loopback,
// against the curl command-line tool sending the same 200 messages, one process each.

#include "AppFixture.h"
#include "SmtpServer.h"
#include "Summary.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>

#include <cstdio>

using namespace volantix;

namespace {

// There is one person per message, and the same count sizes the personnel file, the wait and the
// curl loop.
constexpr int kPeople = 200;

// Each of the 200 rows gets its own address ops<i>@example.org and the Operations group that the
// checkbox below selects, so every row receives one message.
QByteArray personnel() {
    QByteArray text;
    for (int i = 0; i < kPeople; ++i)
        text += QStringLiteral("Person%1,Ops,Operations,,,PTY,ops%1@example.org,%1,0,True\r\n")
                    .arg(i)
                    .toUtf8();
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    bench::Summary summary(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    SmtpServer smtp;
    // The agency's account sends without logging in (its last settings field is 0).
    if (!smtp.start(SmtpServer::Mode::StartTls)) {
        std::fprintf(stderr, "bench_mail: %s\n", qPrintable(smtp.errorString()));
        return 1;
    }
    test::Setup setup;
    // The agency settings point outgoing mail at the local server's port.
    setup.agency(QString::number(smtp.port()));
    setup.dataFile(QStringLiteral("Personnel.csv"), personnel());
    // The SMTP server's CA file is passed so the program can verify the certificate presented
    // after STARTTLS.
    setup.ini(QStringLiteral("https://127.0.0.1:9"), smtp.caFile());
    test::App window(setup.home.path());

    QTest::mouseClick(window.find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    QTest::mouseClick(window.find<QPushButton>("Command4[3]"), Qt::LeftButton);
    window.find<QCheckBox>("Check3[3]")->click(); // operations
    window.find<QLineEdit>("Text3[0]")->setText(QStringLiteral("Ramp closed"));
    window.find<QPlainTextEdit>("Text3[1]")
        ->setPlainText(QStringLiteral("Use stand 4 until further notice."));
    QElapsedTimer timer;
    timer.start();
    // The timer stops when the click's handler returns, so the figure covers the window's whole
    // send loop.
    QTest::mouseClick(window.find<QPushButton>("Command12[1]"), Qt::LeftButton);
    const double oursSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    // The server files a message just after accepting it.
    QList<ReceivedMail> sent = smtp.messages();
    // The loop polls for up to 100 × 100 ms = 10 s, in case the server has not yet filed the last
    // accepted messages.
    for (int wait = 0; wait < 100 && sent.size() < kPeople; ++wait) {
        QTest::qWait(100);
        sent = smtp.messages();
    }
    // Anything other than exactly 200 stops the run, and the printout gives the personnel count
    // and the message boxes for diagnosis.
    if (sent.size() != kPeople) {
        std::fprintf(stderr,
                     "bench_mail: %lld of %d messages arrived (%lld people read); boxes: %s\n",
                     static_cast<long long>(sent.size()), kPeople,
                     static_cast<long long>(window.window->station().personnel().size()),
                     qPrintable(window.messages().join(u'|')));
        return 1;
    }

    // The same messages, byte for byte, each by its own curl process.
    QTemporaryDir scratch;
    QStringList files;
    for (int i = 0; i < kPeople; ++i) {
        const QString path = scratch.filePath(QStringLiteral("%1.eml").arg(i));
        // Each message is saved as the exact bytes the server received, so curl uploads identical
        // content.
        if (!test::writeFile(path, sent[i].raw))
            return 1;
        files.append(path);
    }
    const QString url = QStringLiteral("smtp://127.0.0.1:%1").arg(smtp.port());
    timer.restart();
    for (int i = 0; i < kPeople; ++i) {
        // Every message starts a new curl process, so process start-up and a fresh TLS handshake
        // are part of the curl figure. The first recipient is used, or an empty string if there is
        // none.
        QProcess curl;
        curl.start(QStringLiteral("curl"),
                   {QStringLiteral("--silent"), QStringLiteral("--show-error"),
                    QStringLiteral("--url"), url, QStringLiteral("--ssl-reqd"),
                    QStringLiteral("--tlsv1.2"), QStringLiteral("--cacert"), smtp.caFile(),
                    QStringLiteral("--mail-from"), sent[i].mailFrom, QStringLiteral("--mail-rcpt"),
                    sent[i].rcptTos.value(0), QStringLiteral("--upload-file"), files[i]});
        // Each process gets up to 30 s, and a timeout or non-zero exit aborts with curl's error
        // output.
        if (!curl.waitForFinished(30000) || curl.exitCode() != 0) {
            std::fprintf(stderr, "bench_mail: curl failed: %s\n",
                         curl.readAllStandardError().constData());
            return 1;
        }
    }
    const double curlSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    bench::SummaryRow row;
    row.figure = "group e-mail to 200, STARTTLS (messages/s)";
    // Both sides are reported as messages per second, for example 200 messages in 4 s give 50/s.
    // No target is set, so the ratio is reported only.
    row.ours = kPeople / oursSeconds;
    row.peer = kPeople / curlSeconds;
    row.peerName = "curl tool, one process each";
    row.ratio = row.ours / row.peer;
    summary.add(row);
    std::printf("group e-mail: %.2f s ours, %.2f s curl\n", oursSeconds, curlSeconds);
    return 0;
}
