// Where the program keeps its own files when started with and without --home.
#include "TestFiles.h"
#include "setup/ProgramFolder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void chosenFolder_data();
    void chosenFolder();
};

void TestProgramFolder::chosenFolder_data() {
    QTest::addColumn<QString>("home");       // --home, under the test's folder; empty: not given
    QTest::addColumn<QString>("settingsIn"); // the executable's folder holds this file
    QTest::addColumn<QString>("chosen");     // "home", "exe", "user" or "none"
    QTest::newRow("--home wins over a portable copy") << "elsewhere"
                                                      << "AgencyInfo.csv"
                                                      << "home";
    QTest::newRow("portable copy") << ""
                                   << "AgencyInfo.csv"
                                   << "exe";
    QTest::newRow("portable copy, name in other letters") << ""
                                                          << "agencyinfo.CSV"
                                                          << "exe";
    QTest::newRow("installed: the user's folder, made") << ""
                                                        << ""
                                                        << "user";
    QTest::newRow("another file does not make a copy portable") << ""
                                                                << "AgencyInfo.bak"
                                                                << "user";
    QTest::newRow("the user's folder cannot be made") << ""
                                                      << ""
                                                      << "none";
}

void TestProgramFolder::chosenFolder() {
    QFETCH(QString, home);
    QFETCH(QString, settingsIn);
    QFETCH(QString, chosen);
    QTemporaryDir root;
    const QString exe = root.filePath(QStringLiteral("opt/volantix/bin"));
    QVERIFY(QDir().mkpath(exe));
    if (!settingsIn.isEmpty())
        QVERIFY(test::writeFile(exe + u'/' + settingsIn, "Agency\r\n"));
    QString user = root.filePath(QStringLiteral("home/agent/.local/share/Volantix"));
    if (chosen == u"none") {
        QVERIFY(test::writeFile(root.filePath(QStringLiteral("home/agent/.local")), "a file"));
    }
    const QString given = home.isEmpty() ? QString() : root.filePath(home);
    const Result<QString> folder = chooseProgramFolder(given, exe, user);
    if (chosen == u"none") {
        QVERIFY(!folder);
        QVERIFY2(folder.error().contains(QDir::toNativeSeparators(user)),
                 qPrintable(folder.error()));
        return;
    }
    QVERIFY2(folder, qPrintable(folder.error()));
    const QString expected = chosen == u"home" ? given : chosen == u"exe" ? exe : user;
    QCOMPARE(*folder, expected);
    QCOMPARE(QFileInfo(*folder).isDir() || chosen == u"home", true);
    // Only the user's folder is made; a portable copy's and --home's are taken as they are.
    QCOMPARE(QFileInfo::exists(user), chosen == u"user");

    // The DCS's kept answers stay with a portable copy and out of an installed program's
    // settings, in the user's cache folder.
    const QString userCache = root.filePath(QStringLiteral("home/agent/.cache/Volantix"));
    QCOMPARE(chooseCacheFolder(*folder, user, userCache),
             chosen == u"user" ? userCache : *folder + QStringLiteral("/Cache"));
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
