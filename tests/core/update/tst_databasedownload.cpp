// "Download DB" before anything is fetched: what may be fetched, from where, to where.
#include "update/DatabaseDownload.h"

#include <QTest>

using namespace volantix;

class TestDatabaseDownload : public QObject {
    Q_OBJECT
private slots:
    void plan_data();
    void plan();
    void aircraftFilesInFleetOrder();
};

// Each row gives the users folder address, the name as typed, and either the expected fleet file
// URL or, when that column is empty, the refusal message.
void TestDatabaseDownload::plan_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("fleetUrl"); // empty: refused
    QTest::addColumn<QString>("message");
    const QString base = QStringLiteral("https://db.example/Skyfolio/Users/");
    // The name is trimmed and lowered: "  SkyBlue " becomes the path segment "skyblue".
    QTest::newRow("trimmed and in lower case")
        << base << "  SkyBlue " << base + "skyblue/ACinfo.cdb"
        << "";
    // The https check ignores letter case, and the scheme is kept as typed in the built URL.
    QTest::newRow("capitals in the scheme")
        << "HTTPS://db.example/Skyfolio/Users/"
        << "skyblue"
        << "HTTPS://db.example/Skyfolio/Users/skyblue/ACinfo.cdb"
        << "";
    QTest::newRow("no address") << ""
                                << "skyblue"
                                << ""
                                << "Enter the aircraft database address in Agency Setup first.";
    QTest::newRow("plain http")
        << "http://db.example/Skyfolio/Users/"
        << "skyblue"
        << ""
        << "The aircraft database address must begin with https://, so that the password does "
           "not travel in the clear.";
    // The message quotes the trimmed name, so " .. " appears as "..".
    QTest::newRow("a name that climbs")
        << base << " .. "
        << ""
        << "The database name \"..\" cannot name a folder of the aircraft database.";
    QTest::newRow("a separator")
        << base << "sky/blue"
        << ""
        << "The database name \"sky/blue\" cannot name a folder of the aircraft database.";
    // A name made only of blanks trims to empty and is refused with empty quotes.
    QTest::newRow("empty name") << base << "   "
                                << ""
                                << "The database name \"\" cannot name a folder of the aircraft "
                                   "database.";
}

void TestDatabaseDownload::plan() {
    QFETCH(QString, base);
    QFETCH(QString, database);
    QFETCH(QString, fleetUrl);
    QFETCH(QString, message);
    const Result<DatabaseDownloadPlan> plan =
        planDatabaseDownload(base, database, QStringLiteral("/srv/data"));
    // A plan exists exactly when the row gives a URL. A successful plan carries an empty error,
    // which matches the empty message column.
    QCOMPARE(plan.ok(), fleetUrl.isEmpty() ? false : true);
    QCOMPARE(plan.error(), message);
    if (!plan)
        return;
    QCOMPARE(plan->fileUrl(QStringLiteral("ACinfo.cdb")), fleetUrl);
    // Each file is saved in the given folder under its own name.
    QCOMPARE(plan->savePath(QStringLiteral("ACinfo.cdb")), QStringLiteral("/srv/data/ACinfo.cdb"));
}

// A tail that is no plain file name is refused where it stands; the others keep their order.
void TestDatabaseDownload::aircraftFilesInFleetOrder() {
    // The second field of each row is the registration that names the aircraft file, as the
    // refusal message for row "02" shows.
    const FleetTable fleet = {{"01", "LV-ABC", "C208", "20"},
                              {"02", "x/../../ev", "C208", "20"},
                              {"03", "LV-XYZ", "BN2", "25"},
                              {"04", "", "BN2", "25"}};
    const std::vector<AircraftFileToFetch> files = aircraftFilesOf(fleet);
    // There is one result per fleet row, refused rows included, so result indexes line up with the
    // table rows.
    QCOMPARE(files.size(), size_t(4));
    QCOMPARE(files[0].file, QStringLiteral("EFB_AC_LV-ABC.cdb"));
    QVERIFY(files[0].refusal.isEmpty());
    QVERIFY(files[1].file.isEmpty());
    QCOMPARE(files[1].refusal, QStringLiteral("The registration \"x/../../ev\" cannot name an "
                                              "aircraft file; it was skipped."));
    QCOMPARE(files[2].file, QStringLiteral("EFB_AC_LV-XYZ.cdb"));
    // An empty registration is refused too; only the presence of a message is checked here.
    QVERIFY(files[3].file.isEmpty());
    QVERIFY(!files[3].refusal.isEmpty());
}

QTEST_GUILESS_MAIN(TestDatabaseDownload)
#include "tst_databasedownload.moc"
