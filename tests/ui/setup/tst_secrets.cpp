// A whole session with known secrets: the setup window saves an SMTP password, a DCS token and
// the aircraft database password; the flights are imported with the token, the report goes out
// through a mail server that requires that password, the aircraft database is downloaded with
// its user and password. Afterwards no file of the session's folders and nothing the process or
// its servers printed holds a secret, neither plain nor in a Base64 form that would give it away.

#include "AppFixture.h"
#include "SmtpServer.h"
#include "setup/SecretStore.h"
#include "ui/setup/AgencyWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QJsonObject>
#include <QMutex>
#include <QRandomGenerator>

#include <cstdio>
#include <unistd.h>

using namespace volantix;
using test::App;
using test::Setup;

namespace {

const QByteArray kFleet = "0x00000000,0,01,HP-1501,C208,20\r\n";
const QByteArray kCaravan = test::kSmallCaravanFile;
const QByteArray kPersonnel = test::kCrewOfPty;

QString randomPart() {
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

// Every message the process logs while the session runs.
QMutex logLock;
QByteArray logged;
QtMessageHandler previousHandler = nullptr;
void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        QMutexLocker locker(&logLock);
        logged += text.toUtf8() + '\n';
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

// Standard output and error of this process, and of every child started meanwhile (the servers
// forward their error channel), go to a file until the capture ends.
class OutputCapture {
public:
    explicit OutputCapture(const QString& path) : m_file(path) {
        std::fflush(stdout);
        std::fflush(stderr);
        m_ok = m_file.open(QIODevice::WriteOnly);
        m_savedOut = ::dup(1);
        m_savedErr = ::dup(2);
        m_ok = m_ok && ::dup2(m_file.handle(), 1) >= 0 && ::dup2(m_file.handle(), 2) >= 0;
    }
    // Left early (a failed check): what was captured, the check's own message included, is
    // shown after all.
    ~OutputCapture() {
        if (m_savedOut < 0)
            return;
        end();
        std::fputs(test::readFile(m_file.fileName()).constData(), stderr);
    }
    bool ok() const { return m_ok; }
    void end() {
        if (m_savedOut < 0)
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_savedOut, 1);
        ::dup2(m_savedErr, 2);
        ::close(m_savedOut);
        ::close(m_savedErr);
        m_savedOut = m_savedErr = -1;
        m_file.close();
    }

private:
    QFile m_file;
    bool m_ok = false;
    int m_savedOut = -1;
    int m_savedErr = -1;
};

struct Secret {
    QString what;
    QByteArray bytes;
};

// The forms in which a secret would leak: the text itself (UTF-8 and UTF-16, as a file or a
// memory dump could hold it) and the Base64 an authentication on the wire carries.
QList<Secret> leakForms(const QString& smtpUser, const QString& smtpPassword,
                        const QString& dcsToken, const QString& dbUser, const QString& dbPassword) {
    QList<Secret> forms;
    for (const auto& [what, text] :
         {std::pair{"SMTP password", smtpPassword}, std::pair{"DCS token", dcsToken},
          std::pair{"database password", dbPassword}}) {
        forms.append({QStringLiteral("%1 as text").arg(QLatin1String(what)), text.toUtf8()});
        forms.append({QStringLiteral("%1 as UTF-16").arg(QLatin1String(what)),
                      QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                 text.size() * qsizetype(sizeof(char16_t)))});
        forms.append(
            {QStringLiteral("%1 in Base64").arg(QLatin1String(what)), text.toUtf8().toBase64()});
    }
    forms.append({QStringLiteral("HTTP Basic credentials"),
                  (dbUser + u':' + dbPassword).toUtf8().toBase64()});
    forms.append({QStringLiteral("SMTP AUTH PLAIN"),
                  ('\0' + smtpUser.toUtf8() + '\0' + smtpPassword.toUtf8()).toBase64()});
    return forms;
}

// Every regular file below `folder`, hidden ones included.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

} // namespace

class TestSecrets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sessionLeavesNoSecretBehind();
};

void TestSecrets::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestSecrets::sessionLeavesNoSecretBehind() {
    const QString smtpUser = QStringLiteral("ops");
    const QString smtpPassword = QStringLiteral("smtp-pw-") + randomPart();
    const QString dcsToken = QStringLiteral("dcs-token-") + randomPart();
    const QString dbUser = QStringLiteral("skyuser");
    const QString dbPassword = QStringLiteral("db-pw-") + randomPart();

    QTemporaryDir captureDir;
    QTemporaryDir dbRoot;
    QTemporaryDir downloads;
    QVERIFY(captureDir.isValid() && dbRoot.isValid() && downloads.isValid());
    QStringList folders; // searched at the end
    {
        previousHandler = qInstallMessageHandler(captureMessage);
        OutputCapture output(captureDir.filePath(QStringLiteral("output.txt")));
        QVERIFY(output.ok());

        Setup setup;
        SmtpServer smtp;
        QVERIFY2(
            smtp.start(SmtpServer::Mode::StartTls, {QStringLiteral("--user"), smtpUser,
                                                    QStringLiteral("--password"), smtpPassword}),
            qPrintable(smtp.errorString()));
        QVERIFY(test::writeFile(dbRoot.filePath(QStringLiteral("skyblue/ACinfo.cdb")), kFleet));
        QVERIFY(test::writeFile(dbRoot.filePath(QStringLiteral("skyblue/EFB_AC_HP-1501.cdb")),
                                kCaravan));
        const QString today = test::today();
        setup.fixture(
            QStringLiteral("flights/%1_PTY.json").arg(today),
            test::flightListJson({test::flightJson("301", "PTY", "DAV", "06:45:00", "HP-1501")}));
        setup.fixture(
            QStringLiteral("manifests/%1_PTY_301.json").arg(today),
            test::manifestJson(30, {test::passengerJson("OLSEN", "KARI", "OL0001", 70, 30, 1)}));
        QVERIFY(setup.startSim({QStringLiteral("--token"), dcsToken, QStringLiteral("--db-root"),
                                dbRoot.path(), QStringLiteral("--db-user"), dbUser,
                                QStringLiteral("--db-password"), dbPassword}));
        const QString bundle = setup.home.filePath(QStringLiteral("test-ca.pem"));
        QVERIFY(test::writeFile(bundle, test::readFile(setup.sim.caFile()) +
                                            test::readFile(smtp.caFile())));
        setup.ini(setup.sim.baseUrl(), bundle);
        setup.settingsLine("Isthmus Air,127.0.0.1," + smtpUser.toUtf8() +
                           ",,dispatch@example.org," + QByteArray::number(smtp.port()) +
                           ",Hangar 4,,skyblue,,,station@example.org," + setup.data().toUtf8() +
                           ",Pilot,Line,Operations,Archive,1\r\n");
        setup.dataFile(QStringLiteral("ACinfo.cdb"), kFleet);
        setup.dataFile(QStringLiteral("EFB_AC_HP-1501.cdb"), kCaravan);
        setup.dataFile(QStringLiteral("Personnel.csv"), kPersonnel);

        auto prompt = std::make_shared<test::RecordingPrompt>();
        StartOptions options;
        options.programFolder = setup.home.path();
        options.prompt = prompt;
        options.checkVersion = false;
        options.downloadFolder = downloads.path();
        options.secretService = App::isolatedSecretService();
        App app(std::move(options));

        // SAVE in the setup window with every secret typed in.
        QTest::mouseClick(app.find<QPushButton>("btnSetup"), Qt::LeftButton);
        AgencyWindow& agency = app.window->agencyWindow();
        const auto box = [&](const char* name) {
            return agency.findChild<QLineEdit*>(QLatin1String(name));
        };
        box("Text1[4]")->setText(smtpPassword);
        box("dcsToken")->setText(dcsToken);
        box("aircraftDbBaseUrl")->setText(setup.sim.baseUrl() + QStringLiteral("/Skyfolio/Users/"));
        box("aircraftDbUser")->setText(dbUser);
        box("aircraftDbPassword")->setText(dbPassword);
        QVERIFY(agency.findChild<QCheckBox*>(QStringLiteral("Check2"))->isChecked());
        agency.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(!agency.isVisible());
        QCOMPARE(app.messages(), QStringList());

        // The flights come with the token, the report goes out with the password.
        app.importStation(QStringLiteral("PTY"));
        QCOMPARE(app.messages(), QStringList());
        App::clickRow(app.find<QTreeView>("ListView1"), 0);
        const std::array<const char*, 3> crew = {"Rivera, Ana", "Soto, Ben", "Diaz, Luis"};
        for (int i = 0; i < 3; ++i) {
            auto* chooser = app.find<QComboBox>(QStringLiteral("Combo2[%1]").arg(i));
            chooser->setCurrentIndex(chooser->findText(QLatin1String(crew[size_t(i)])));
        }
        QTest::mouseClick(app.find<QPushButton>("btnEmail"), Qt::LeftButton);
        QCOMPARE(app.messages(), QStringList());
        const QList<ReceivedMail> mails = smtp.messages();
        QCOMPARE(mails.size(), 1);
        QVERIFY(mails.first().authenticated);
        QCOMPARE(mails.first().authUser, smtpUser);

        // The aircraft database with its user and password.
        setup.sim.reset();
        QTest::mouseClick(app.find<QPushButton>("btnSetup"), Qt::LeftButton);
        agency.findChild<QPushButton*>(QStringLiteral("btnDowmload"))->click();
        QCOMPARE(app.messages(), QStringList());
        const QJsonArray requests = setup.sim.requests();
        QVERIFY(!requests.isEmpty());
        const QString basic = QStringLiteral("Basic ") +
                              QString::fromLatin1((dbUser + u':' + dbPassword).toUtf8().toBase64());
        for (const QJsonValue& r : requests)
            QVERIFY(r.toObject()[QLatin1String("headers")]
                        .toObject()[QLatin1String("Authorization")]
                        .toString() == basic); // expected on the wire, and nowhere else
        agency.close();

        // The folders as the session leaves them, servers' own folders included.
        // The data folder lies inside the program folder.
        folders = {setup.home.path(),
                   setup.fixtures.path(),
                   dbRoot.path(),
                   downloads.path(),
                   smtp.outbox(),
                   QFileInfo(smtp.caFile()).path(),
                   QFileInfo(setup.sim.caFile()).path()};
        QStringList found;
        const QList<Secret> forms = leakForms(smtpUser, smtpPassword, dcsToken, dbUser, dbPassword);
        int searched = 0;
        for (const QString& folder : folders) {
            for (const QString& path : filesUnder(folder)) {
                const QByteArray bytes = test::readFile(path);
                ++searched;
                for (const Secret& form : forms) {
                    if (bytes.contains(form.bytes))
                        found.append(form.what + QStringLiteral(" in ") + path);
                }
            }
        }
        QVERIFY(searched > 5); // the settings, the data files, the mail, the downloads
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));

        for (const char* key :
             {SecretStore::kSmtpPassword, SecretStore::kDcsToken, SecretStore::kAircraftDbPassword})
            app.window->station().secrets().remove(QLatin1String(key));
        // The servers stop while output is still captured: what they print on leaving counts.
        app.window.reset();
        setup.sim.stop();
        smtp.stop();
        output.end();
    }
    qInstallMessageHandler(previousHandler);

    QByteArray printed = test::readFile(captureDir.filePath(QStringLiteral("output.txt")));
    {
        QMutexLocker locker(&logLock);
        printed += logged;
    }
    QStringList leaks;
    for (const Secret& form : leakForms(smtpUser, smtpPassword, dcsToken, dbUser, dbPassword)) {
        if (printed.contains(form.bytes))
            leaks.append(form.what);
    }
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(u", ")));
}

QTEST_MAIN(TestSecrets)
#include "tst_secrets.moc"
