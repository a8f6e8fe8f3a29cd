// The version check's request and its decision, without a window.
#include "update/VersionCheck.h"

#include <QTest>

using namespace volantix;

// Exercises the version check's three pure steps: building the request, accepting or rejecting the
// answer, and deciding whether to ask. It needs no network and no window.
class TestVersionCheck : public QObject {
    Q_OBJECT
private slots:
    void pageIsAskedForPastEveryCache();
    void onlyAUsableAnswerIsRead_data();
    void onlyAUsableAnswerIsRead();
    void differentTextAsks_data();
    void differentTextAsks();
};

// The URL is the host, port kept, with a fixed page path under https. The CA path is passed
// through unchanged.
void TestVersionCheck::pageIsAskedForPastEveryCache() {
    const HttpRequest request =
        versionPageRequest(QStringLiteral("site.example:8443"), QStringLiteral("/etc/ca.pem"));
    QCOMPARE(request.url, QStringLiteral("https://site.example:8443/files/VXVer.htm"));
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.headers, (QList<std::pair<QByteArray, QByteArray>>{
                                  {"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}}));
    // Five seconds for each step, so a dead site cannot hold the start for long.
    QCOMPARE(request.timeouts.connectMs, 5000);
    QCOMPARE(request.timeouts.receiveMs, 5000);
    QCOMPARE(request.caBundle, QStringLiteral("/etc/ca.pem"));
}

// The failure kind is stored as an int column and cast back to HttpResponse::Failure in the test,
// so no metatype is needed.
void TestVersionCheck::onlyAUsableAnswerIsRead_data() {
    QTest::addColumn<int>("failure"); // HttpResponse::Failure
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("read");
    using F = HttpResponse::Failure;
    QTest::newRow("200 with a page") << int(F::None) << 200 << QByteArray("<b>1.2</b>") << true;
    // Any 2xx status with a body is read, not only 200.
    QTest::newRow("204 is 2xx too") << int(F::None) << 204 << QByteArray("1.2") << true;
    // A 200 with nothing in it is still refused.
    QTest::newRow("empty page") << int(F::None) << 200 << QByteArray() << false;
    QTest::newRow("404") << int(F::None) << 404 << QByteArray("not here") << false;
    QTest::newRow("301") << int(F::None) << 301 << QByteArray("moved") << false;
    // A transport failure carries status 0 and no body.
    QTest::newRow("no answer") << int(F::Transport) << 0 << QByteArray() << false;
}

// When the answer is read, the markup equals the body decoded as UTF-8 with nothing stripped. For
// example, "<b>1.2</b>" comes back with its tags.
void TestVersionCheck::onlyAUsableAnswerIsRead() {
    QFETCH(int, failure);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    HttpResponse response;
    response.failure = HttpResponse::Failure(failure);
    response.status = status;
    response.body = body;
    const std::optional<QString> markup = versionPageMarkup(response);
    QTEST(markup.has_value(), "read");
    if (markup)
        QCOMPARE(*markup, QString::fromUtf8(body));
}

// The decision is plain text inequality against the running version "1.0", not a version ordering.
// So "0.9", "1.01", " 1.0 " (no trimming) and "" all ask.
void TestVersionCheck::differentTextAsks_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("ask");
    QTest::newRow("same version") << "1.0" << false;
    QTest::newRow("newer") << "1.2" << true;
    QTest::newRow("older still asks") << "0.9" << true;
    QTest::newRow("1.01 differs from 1.0") << "1.01" << true;
    QTest::newRow("blanks around differ") << " 1.0 " << true;
    QTest::newRow("an empty page text differs") << "" << true;
}

// For an asking decision, the title, the question with the host spliced in and the installer URL
// are all fixed except for the host.
void TestVersionCheck::differentTextAsks() {
    QFETCH(QString, shown);
    QFETCH(bool, ask);
    const VersionDecision decision =
        decideVersion(shown, QStringLiteral("1.0"), QStringLiteral("site.example"));
    QCOMPARE(decision.ask, ask);
    // A decision that does not ask has its other fields left unchecked.
    if (!ask)
        return;
    QCOMPARE(decision.title, QStringLiteral("A new version of Volantix is available"));
    QCOMPARE(decision.question,
             QStringLiteral("Would you like to install? (if YES, and a new window does not popup, "
                            "exit the app and go to the site.example website and select "
                            "DOWNLOADS)"));
    QCOMPARE(decision.installerUrl, QStringLiteral("https://site.example/files/VX_Installer.exe"));
}

// Runs under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
