// Volantix.ini: what is read, what its keys default to, what a save writes and never writes.
#include "TestFiles.h"
#include "setup/ConnectionSettings.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

// Checks ConnectionSettings::read and write against a temporary folder that stands in for the
// program's home, where the file is named Volantix.ini.
class TestConnectionSettings : public QObject {
    Q_OBJECT
private slots:
    void preparedByDefaultsToTheSignedInUser_data();
    void preparedByDefaultsToTheSignedInUser();
    void preparedByFallsBackToTheAccount();
    void saveThenReadKeepsEveryKeyButTheSecrets();
};

// Each row gives the file's bytes and the expected preparedBy. An empty ini means no file is
// written at all. A key that is present but empty is kept as an empty string and does not fall
// back to the user.
void TestConnectionSettings::preparedByDefaultsToTheSignedInUser_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("preparedBy");
    QTest::newRow("no file: the signed-in user") << QByteArray() << "agent7";
    QTest::newRow("a key of its own")
        << QByteArray("[sheet]\npreparedBy=Ana Rivera\n") << "Ana Rivera";
    QTest::newRow("an empty key stays empty") << QByteArray("[sheet]\npreparedBy=\n") << "";
}

void TestConnectionSettings::preparedByDefaultsToTheSignedInUser() {
    QFETCH(QByteArray, ini);
    // USER is forced to agent7 so that the first row does not depend on who runs the test. It is
    // put back before QTEST, because a failed comparison returns at once.
    const QByteArray saved = qgetenv("USER");
    qputenv("USER", "agent7");
    QTemporaryDir home;
    // Only rows with content write a file, so the first row reads a folder with no settings file.
    if (!ini.isEmpty())
        QVERIFY(test::writeFile(home.filePath(QStringLiteral("Volantix.ini")), ini));
    const ConnectionSettings s = ConnectionSettings::read(home.path());
    qputenv("USER", saved);
    QTEST(s.preparedBy, "preparedBy");
}

// Without USER, USERNAME and LOGNAME the account's own name is used, as `id -un` reports it.
void TestConnectionSettings::preparedByFallsBackToTheAccount() {
#ifdef Q_OS_UNIX
    // The expected name comes from id -un. It must not be empty, or the final comparison could
    // pass on two empty strings.
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    QVERIFY(id.waitForFinished());
    const QString account = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    QVERIFY(!account.isEmpty());
    const std::array<const char*, 3> names = {"USER", "USERNAME", "LOGNAME"};
    std::array<QByteArray, 3> saved;
    // All three variables are saved and cleared, so that read can take none of them and must ask
    // the account itself.
    for (size_t i = 0; i < names.size(); ++i) {
        saved[i] = qgetenv(names[i]);
        qunsetenv(names[i]);
    }
    QTemporaryDir home;
    const ConnectionSettings s = ConnectionSettings::read(home.path());
    // The variables are restored before QCOMPARE, which would return early on a mismatch. Only
    // values that were not empty are put back.
    for (size_t i = 0; i < names.size(); ++i)
        if (!saved[i].isEmpty())
            qputenv(names[i], saved[i]);
    QCOMPARE(s.preparedBy, account);
#else
    QSKIP("the account is read from the password database on Unix only");
#endif
}

// Both secrets contain "never-in-a-file", so one search of the saved file covers the token and the
// password. Neither secret is compared after the read.
void TestConnectionSettings::saveThenReadKeepsEveryKeyButTheSecrets() {
    QTemporaryDir home;
    ConnectionSettings s;
    s.dcsBaseUrl = QStringLiteral("https://dcs.example");
    s.dcsToken = QStringLiteral("TOKEN-never-in-a-file");
    s.caBundle = home.filePath(QStringLiteral("ca.pem"));
    s.updateSiteHost = QStringLiteral("site.example:8443");
    s.aircraftDbBaseUrl = QStringLiteral("https://db.example/Skyfolio/Users/");
    s.aircraftDbUser = QStringLiteral("skyblue");
    s.aircraftDbPassword = QStringLiteral("pw-never-in-a-file");
    // A comma and non-ASCII letters must survive the write and the read unchanged.
    s.preparedBy = QStringLiteral("Muñoz, Inés");
    QVERIFY(s.write(home.path()));
    const ConnectionSettings back = ConnectionSettings::read(home.path());
    QCOMPARE(back.dcsBaseUrl, s.dcsBaseUrl);
    QCOMPARE(back.caBundle, s.caBundle);
    QCOMPARE(back.updateSiteHost, s.updateSiteHost);
    QCOMPARE(back.aircraftDbBaseUrl, s.aircraftDbBaseUrl);
    QCOMPARE(back.aircraftDbUser, s.aircraftDbUser);
    QCOMPARE(back.preparedBy, s.preparedBy);
    const QByteArray file = test::readFile(home.filePath(QStringLiteral("Volantix.ini")));
    QVERIFY(!file.contains("never-in-a-file"));
}

QTEST_GUILESS_MAIN(TestConnectionSettings)
#include "tst_connectionsettings.moc"
