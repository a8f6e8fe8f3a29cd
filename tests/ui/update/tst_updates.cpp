// The version check at start and "Download DB", against volantix-sim over HTTPS.
#include "AppFixture.h"
#include "PlainHttpServer.h"
#include "ui/setup/AgencyWindow.h"
#include "update/Download.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QTcpServer>
#include <QTextDocument>

using namespace volantix;
using test::App;
using test::Setup;

namespace {

// Bundles the sim, its database root and a download folder; call start before app, because app
// reads the ini that start writes and the sim must be serving when the App is built.
struct Site {
    Setup setup;
    QTemporaryDir db;
    QTemporaryDir downloads;

    // `extra` is appended after --db-root, so a test can add sim options such as --version-text or
    // --fault.
    bool start(const QStringList& extra = {}) {
        setup.agency();
        if (!setup.startSim(QStringList{QStringLiteral("--db-root"), db.path()} + extra))
            return false;
        const QString host = QUrl(setup.sim.baseUrl()).authority();
        setup.ini(setup.sim.baseUrl(), setup.sim.caFile(),
                  {{QStringLiteral("update/siteHost"), host},
                   {QStringLiteral("aircraftDb/baseUrl"),
                    setup.sim.baseUrl() + QStringLiteral("/Skyfolio/Users/")}});
        return true;
    }
    // Files go under the db root's skyblue folder, which the sim serves as
    // /Skyfolio/Users/skyblue/<name>; a failed write ends only this helper, because QVERIFY
    // returns from the function it is in, not from the test.
    void dbFile(const QString& name, const QByteArray& bytes) {
        QVERIFY(test::writeFile(db.filePath(QStringLiteral("skyblue/") + name), bytes));
    }
    // An empty downloadFolder falls back to the Site's own temporary folder, so no test writes
    // outside its temporary dirs.
    std::unique_ptr<App> app(bool checkVersion, std::deque<Prompt::Answer> answers = {},
                             const QString& downloadFolder = {}) {
        // The recording prompt answers each question from the front of `answers` and keeps every
        // prompt it shows in `shown`.
        auto prompt = std::make_shared<test::RecordingPrompt>();
        prompt->answers = std::move(answers);
        StartOptions options;
        options.programFolder = setup.home.path();
        options.prompt = prompt;
        options.checkVersion = checkVersion;
        options.downloadFolder = downloadFolder.isEmpty() ? downloads.path() : downloadFolder;
        options.secretService = App::isolatedSecretService();
        auto started = std::make_unique<App>(std::move(options));
        return started;
    }
    // Paths come back in the order the sim received them, so tests can check the order of the
    // downloads as well as which files were fetched.
    QStringList requestedPaths() {
        QStringList paths;
        for (const QJsonValue& r : setup.sim.requests())
            paths.append(r.toObject()[QLatin1String("path")].toString());
        return paths;
    }
};

// Gives every entry, including the blank first entry the aircraft combo keeps.
QStringList items(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// Opens the setup window, types the database name and presses "Download DB".
AgencyWindow& downloadDatabase(App& app, const QString& database) {
    QTest::mouseClick(app.find<QPushButton>("btnSetup"), Qt::LeftButton);
    AgencyWindow& agency = app.window->agencyWindow();
    agency.findChild<QLineEdit*>(QStringLiteral("Text2[2]"))->setText(database);
    agency.findChild<QPushButton*>(QStringLiteral("btnDowmload"))->click();
    return agency;
}

// Two fleet rows in the column order the empty-fleet test's header names (Marker, Unused, Code,
// Tail, Type, Flap): LV-ABC as a C208 and LV-XYZ as a BN2.
const QByteArray kTwoTails = "0x00000000,0,01,LV-ABC,C208,20\r\n0x00000000,0,02,LV-XYZ,BN2,25\r\n";

} // namespace

class TestUpdates : public QObject {
    Q_OBJECT
private slots:
    void versionCheck_data();
    void versionCheck();
    void versionPageShowsTheText_data();
    void versionPageShowsTheText();
    void versionCheckWithoutServerIsQuiet();
    void downloadFetchesFleetThenEachAircraft();
    void lastFileFailingTurnsTheLightRed();
    void emptyFleetShowsNoAircraft();
    void tailThatIsAPathIsRefused();
    void plainHttpAddressIsRefused();
    void databaseNameThatClimbsIsRefused();
};

void TestUpdates::versionCheck_data() {
    QTest::addColumn<QString>("published");
    QTest::addColumn<int>("answer"); // Prompt::Answer for the question
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("installer");
    QTest::addColumn<QString>("folder"); // the download folder, under the test's own
    QTest::newRow("same version") << "1.0" << int(Prompt::Answer::No) << false << false << "";
    QTest::newRow("newer, answered No") << "1.2" << int(Prompt::Answer::No) << true << false << "";
    QTest::newRow("newer, answered Yes") << "1.2" << int(Prompt::Answer::Yes) << true << true << "";
    // The folder does not exist before the app runs, yet the installer is expected there, so the
    // download must create the folder.
    QTest::newRow("newer, Yes, no download folder yet")
        << "1.2" << int(Prompt::Answer::Yes) << true << true << "home/Downloads";
}

void TestUpdates::versionCheck() {
    QFETCH(QString, published);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, installer);
    QFETCH(QString, folder);
    // Each row runs against a fresh Site, so the sim's request log and both temporary folders
    // start empty; the sim publishes `published` as its version text.
    Site site;
    // If start returns false the sim did not come up, and QVERIFY ends the test here instead of
    // running the app against nothing.
    QVERIFY(site.start({QStringLiteral("--version-text"), published}));
    const QString downloads =
        folder.isEmpty() ? site.downloads.path() : site.downloads.filePath(folder);
    // The App runs the version check while it is built, so `shown` is already filled on the next
    // line; the single queued answer is consumed by the first question.
    const std::unique_ptr<App> app = site.app(true, {Prompt::Answer(answer)}, downloads);
    const auto& shown = app->prompt->shown;
    QCOMPARE(!shown.isEmpty(), asked);
    if (asked) {
        QCOMPARE(shown[0].icon, Prompt::Icon::Question);
        QCOMPARE(shown[0].buttons, Prompt::Buttons::YesNo);
        QCOMPARE(shown[0].title, QStringLiteral("A new version of Volantix is available"));
        const QString host = QUrl(site.setup.sim.baseUrl()).authority();
        // The host in the text is the update/siteHost value that Site::start writes, the sim's
        // host:port authority, so this checks that the message is built from the setting.
        QCOMPARE(shown[0].text,
                 QStringLiteral("Would you like to install? (if YES, and a new window does not "
                                "popup, exit the app and go to the ") +
                     host + QStringLiteral(" website and select DOWNLOADS)"));
    }
    const QString saved = QDir(downloads).filePath(QStringLiteral("VX_Installer.exe"));
    QCOMPARE(QFileInfo::exists(saved), installer);
    QCOMPARE(site.requestedPaths().contains(QStringLiteral("/files/VX_Installer.exe")), installer);
    if (installer) {
        // "MZ" is the Windows executable header, so the sim served the installer and not an error
        // page.
        QVERIFY(test::readFile(saved).startsWith("MZ"));
        // The second prompt tells where the installer was saved; it is shown only after a Yes and
        // a successful save.
        QCOMPARE(shown.size(), 2);
        // The path is compared in native form because that is how the prompt shows it on Windows.
        QVERIFY(shown[1].text.contains(QDir::toNativeSeparators(saved)));
    }
    // The page was asked for past every cache.
    const QJsonObject page = site.setup.sim.requests().first().toObject();
    QCOMPARE(page[QLatin1String("path")].toString(), QStringLiteral("/files/VXVer.htm"));
    QCOMPARE(page[QLatin1String("headers")].toObject()[QLatin1String("Cache-Control")].toString(),
             QStringLiteral("no-cache"));
}

// The page as a browser shows it: what the version check compares with the running version.
void TestUpdates::versionPageShowsTheText_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");

    QTest::newRow("default") << QStringList() << "1.0";
    QTest::newRow("1.01") << QStringList{"--version-text", "1.01"} << "1.01";
    QTest::newRow("spaces around") << QStringList{"--version-text", " 1.1 "} << " 1.1 ";
    QTest::newRow("markup characters")
        << QStringList{"--version-text", "1.2 <b>&amp;"} << "1.2 <b>&amp;";
}

// Fetches the page with the download code the app uses and reads it as a browser would, so the
// rows pin what the version check compares.
void TestUpdates::versionPageShowsTheText() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);

    SimServer site;
    QVERIFY2(site.start(arguments), qPrintable(site.errorString()));
    DownloadOptions options;
    options.caBundle = site.caFile();
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("VXVer.htm"));
    const DownloadResult result = downloadFile(site.baseUrl() + QStringLiteral("/files/VXVer.htm"),
                                               file, QString(), QString(), options);
    QVERIFY2(result.ok, qPrintable(result.message));
    // The sim answers with no-store, while the app's request carries no-cache (checked in
    // versionCheck).
    QVERIFY(result.headerLines.contains(QStringLiteral("Cache-Control: no-store")));

    QTextDocument page;
    page.setHtml(QString::fromUtf8(test::readFile(file)));
    // The markup row comes back as literal text, so the sim escapes the value before writing the
    // page; leading and trailing spaces also survive.
    QCOMPARE(page.toPlainText(), text);
}

void TestUpdates::versionCheckWithoutServerIsQuiet() {
    Site site;
    site.setup.agency();
    // Listening and then closing frees a port that nothing listens on, so the version check's
    // connection is refused at once rather than timing out.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    site.setup.ini(QString(), QString(),
                   {{QStringLiteral("update/siteHost"), QStringLiteral("127.0.0.1:%1").arg(port)}});
    const std::unique_ptr<App> app = site.app(true);
    // A failed check must neither block the start nor show a message.
    QVERIFY(app->window->isVisible());
    QCOMPARE(app->messages(), QStringList());
}

void TestUpdates::downloadFetchesFleetThenEachAircraft() {
    Site site;
    site.dbFile(QStringLiteral("ACinfo.cdb"), kTwoTails);
    site.dbFile(QStringLiteral("EFB_AC_LV-ABC.cdb"), "0x00000000,0,W1,BEW,5000,\r\n");
    site.dbFile(QStringLiteral("EFB_AC_LV-XYZ.cdb"), "0x00000000,0,W1,BEW,4000,\r\n");
    QVERIFY(site.start());
    // The data folder must exist before downloading, because the downloaded aircraft files are
    // saved there.
    QVERIFY(QDir().mkpath(site.setup.data()));
    const std::unique_ptr<App> app = site.app(false);
    QTest::mouseClick(app->find<QPushButton>("btnSetup"), Qt::LeftButton);
    AgencyWindow& agency = app->window->agencyWindow();
    agency.findChild<QLineEdit*>(QStringLiteral("Text2[2]"))
        ->setText(QStringLiteral("  SkyBlue  "));
    auto* download = agency.findChild<QPushButton*>(QStringLiteral("btnDowmload"));
    download->click();

    QCOMPARE(app->messages(), QStringList());
    // The fleet list is fetched first, then one EFB_AC_<tail>.cdb per tail, in the list's order.
    QCOMPARE(site.requestedPaths(), (QStringList{"/Skyfolio/Users/skyblue/ACinfo.cdb",
                                                 "/Skyfolio/Users/skyblue/EFB_AC_LV-ABC.cdb",
                                                 "/Skyfolio/Users/skyblue/EFB_AC_LV-XYZ.cdb"}));
    // Each request, the fleet list included, carries the same Basic credentials.
    for (const QJsonValue& r : site.setup.sim.requests())
        QCOMPARE(r.toObject()[QLatin1String("headers")]
                     .toObject()[QLatin1String("Authorization")]
                     .toString(),
                 QStringLiteral("Basic cGV2bzpwZXZv")); // pevo:pevo
    QCOMPARE(test::readFile(site.setup.data() + QStringLiteral("/EFB_AC_LV-XYZ.cdb")),
             QByteArray("0x00000000,0,W1,BEW,4000,\r\n"));
    auto* aircraft = app->find<QComboBox>("Combo1");
    QCOMPARE(items(aircraft), (QStringList{"", "LV-ABC", "LV-XYZ"}));
    QCOMPARE(agency.findChild<QFrame*>(QStringLiteral("Picture1"))->property("state").toInt(),
             int(AgencyWindow::Light::Success));

    // Reloading the fleet must replace the combo entries, not append to them.
    download->click(); // a second download does not list every aircraft twice
    QCOMPARE(items(aircraft), (QStringList{"", "LV-ABC", "LV-XYZ"}));
    // The fleet data read back after the second download still holds the second aircraft's type.
    QCOMPARE(app->window->station().fleet().FleetType[1], QStringLiteral("BN2"));
}

void TestUpdates::lastFileFailingTurnsTheLightRed() {
    Site site;
    site.dbFile(QStringLiteral("ACinfo.cdb"), kTwoTails);
    site.dbFile(QStringLiteral("EFB_AC_LV-ABC.cdb"), "0x00000000,0,W1,BEW,5000,\r\n");
    QVERIFY(site.start());
    QVERIFY(QDir().mkpath(site.setup.data()));
    // The sim has no LV-XYZ file, so that request gets a 404; the existing local copy must then be
    // kept.
    site.setup.dataFile(QStringLiteral("EFB_AC_LV-XYZ.cdb"), "old copy\r\n");
    const std::unique_ptr<App> app = site.app(false);
    AgencyWindow& agency = downloadDatabase(*app, QStringLiteral("skyblue"));
    QCOMPARE(app->messages().size(), 1);
    // The one message starts with the server's status line; LV-ABC is still fetched before the
    // failure.
    QVERIFY(app->messages()[0].startsWith(QStringLiteral("HTTP 404 - Not Found\r\n")));
    QCOMPARE(agency.findChild<QFrame*>(QStringLiteral("Picture1"))->property("state").toInt(),
             int(AgencyWindow::Light::Failure));
    QCOMPARE(test::readFile(site.setup.data() + QStringLiteral("/EFB_AC_LV-XYZ.cdb")),
             QByteArray("old copy\r\n"));
}

void TestUpdates::emptyFleetShowsNoAircraft() {
    Site site;
    // A header row alone yields no aircraft, and then no aircraft file is requested.
    site.dbFile(QStringLiteral("ACinfo.cdb"), "Marker,Unused,Code,Tail,Type,Flap\r\n");
    QVERIFY(site.start());
    QVERIFY(QDir().mkpath(site.setup.data()));
    const std::unique_ptr<App> app = site.app(false);
    downloadDatabase(*app, QStringLiteral("skyblue"));
    QCOMPARE(app->find<QComboBox>("Combo1")->lineEdit()->placeholderText(),
             QStringLiteral("No Aircraft"));
    QCOMPARE(app->find<QComboBox>("Combo1")->currentText(), QString());
    // The combo is left with no entries at all, not even the blank one, and shows only the
    // placeholder.
    QCOMPARE(app->find<QComboBox>("Combo1")->count(), 0);
    QCOMPARE(site.requestedPaths(), QStringList{"/Skyfolio/Users/skyblue/ACinfo.cdb"});
}

void TestUpdates::tailThatIsAPathIsRefused() {
    // Unrefused, this tail would be asked for and saved as data/EFB_AC_x/../../ev.cdb, which is
    // the program folder's ev.cdb once data/EFB_AC_x exists; the server is set to serve it.
    const QString tail = QStringLiteral("x/../../ev"); // the longest tail the fleet list keeps
    Site site;
    site.dbFile(QStringLiteral("ACinfo.cdb"), "0x00000000,0,01," + tail.toUtf8() +
                                                  ",C208,20\r\n0x00000000,0,02,LV-XYZ,BN2,25\r\n");
    site.dbFile(QStringLiteral("EFB_AC_LV-XYZ.cdb"), "0x00000000,0,W1,BEW,4000,\r\n");
    // The fault rule makes the sim answer that exact path with the body "planted", so a request
    // for it would succeed.
    QVERIFY(
        site.start({QStringLiteral("--fault"), QStringLiteral("/Skyfolio/Users/skyblue/EFB_AC_") +
                                                   tail + QStringLiteral(".cdb=body:planted")}));
    // Without this folder the climbing path could not resolve, and the test would pass whether or
    // not the tail was refused.
    QVERIFY(QDir().mkpath(site.setup.data() + QStringLiteral("/EFB_AC_x")));
    const std::unique_ptr<App> app = site.app(false);
    downloadDatabase(*app, QStringLiteral("skyblue"));
    QCOMPARE(app->messages().size(), 1);
    // The message quotes the refused tail, and the other aircraft is still downloaded.
    QVERIFY(app->messages()[0].contains(u'"' + tail + u'"'));
    QCOMPARE(site.requestedPaths(), (QStringList{"/Skyfolio/Users/skyblue/ACinfo.cdb",
                                                 "/Skyfolio/Users/skyblue/EFB_AC_LV-XYZ.cdb"}));
    QVERIFY(!QFileInfo::exists(site.setup.home.filePath(QStringLiteral("ev.cdb"))));
}

void TestUpdates::plainHttpAddressIsRefused() {
    // A server that would answer: only the refusal keeps the password off the plain line.
    test::PlainHttpServer plain(kTwoTails);
    QVERIFY(plain.port() > 0);
    Site site;
    QVERIFY(site.start());
    // Rewrites the ini so the aircraft database points at plain http while the sim stays on https.
    site.setup.ini(site.setup.sim.baseUrl(), site.setup.sim.caFile(),
                   {{QStringLiteral("aircraftDb/baseUrl"),
                     QStringLiteral("http://127.0.0.1:%1/Skyfolio/Users/").arg(plain.port())}});
    QVERIFY(QDir().mkpath(site.setup.data()));
    const std::unique_ptr<App> app = site.app(false);
    downloadDatabase(*app, QStringLiteral("skyblue"));
    QCOMPARE(app->messages().size(), 1);
    QVERIFY(app->messages()[0].contains(QStringLiteral("https://")));
    // No request line reached the plain server, so the scheme is rejected before any connection is
    // made.
    QCOMPARE(plain.requestLines(), QList<QByteArray>());
    // Nothing is written to the data folder either.
    QVERIFY(!QFileInfo::exists(site.setup.data() + QStringLiteral("/ACinfo.cdb")));
}

void TestUpdates::databaseNameThatClimbsIsRefused() {
    Site site;
    QVERIFY(site.start());
    const std::unique_ptr<App> app = site.app(false);
    // The name is trimmed to ".." and refused before any request, and the message quotes the
    // trimmed name.
    downloadDatabase(*app, QStringLiteral(" .. "));
    QCOMPARE(app->messages().size(), 1);
    QVERIFY(app->messages()[0].contains(QStringLiteral("\"..\"")));
    QCOMPARE(site.requestedPaths(), QStringList());
}

QTEST_MAIN(TestUpdates)
#include "tst_updates.moc"
