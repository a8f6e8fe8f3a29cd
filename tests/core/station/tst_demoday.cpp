// The demo's made-up days through the station, as `make run` shows them: passengers never over
// the seats, most sheets under their limits and in balance, one flight of each day over its
// limits, one whose manifest the warnings question, and one out of balance as loaded that moving
// bags between holds brings inside.
#include "SimServer.h"
#include "TestFiles.h"
#include "loadsheet/LoadSheet.h"
#include "station/Station.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

class TestDemoDay : public QObject {
    Q_OBJECT
private slots:
    void demoDaysLookReal_data();
    void demoDaysLookReal();
};

void TestDemoDay::demoDaysLookReal_data() {
    QTest::addColumn<int>("daysFromToday");
    QTest::addColumn<QString>("station");
    QTest::newRow("today, PTY") << 0 << "PTY";
    QTest::newRow("tomorrow, PTY") << 1 << "PTY";
    QTest::newRow("in two days, DAV") << 2 << "DAV";
    QTest::newRow("in a week, ONX") << 7 << "ONX";
}

void TestDemoDay::demoDaysLookReal() {
    QFETCH(int, daysFromToday);
    QFETCH(QString, station);
    // The demo's program folder as it is in the tree, in a folder of the test's own.
    QTemporaryDir home;
    const QDir demo(QStringLiteral(VOLANTIX_SOURCE_DIR "/demo"));
    for (const QString& name :
         demo.entryList({QStringLiteral("*.cdb"), QStringLiteral("*.csv")}, QDir::Files))
        QVERIFY(test::writeFile(home.filePath(name), test::readFile(demo.filePath(name))));
    SimServer sim;
    QVERIFY2(sim.start({QStringLiteral("--fleet"), home.filePath(QStringLiteral("ACinfo.cdb"))}),
             qPrintable(sim.errorString()));
    {
        QSettings ini(home.filePath(QStringLiteral("Volantix.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("dcs/baseUrl"), sim.baseUrl());
        ini.setValue(QStringLiteral("tls/caBundle"), sim.caFile());
    }
    Station::Options options;
    options.programFolder = home.path();
    options.secretService = QStringLiteral("VolantixTestDemo");
    Station s(options);
    QStringList notices;
    connect(&s, &Station::notice, this, [&](const Notice& n) { notices << n.text; });
    s.load();
    s.setFlightDay(daysFromToday);
    s.importFlights(QString(), station);
    QVERIFY2(s.flights().rowCount() >= 6, qPrintable(notices.join(u'|')));

    int over = 0;
    int questioned = 0;
    int unbalanced = 0;
    for (int row = 0; row < s.flights().rowCount(); ++row) {
        QVERIFY(s.selectFlight(row));
        // The fuel the agent types for a leg of an hour.
        s.setSheetText(LoadSheet::FuelWeight, QStringLiteral("250"));
        s.setSheetText(LoadSheet::EnrouteFuel, QStringLiteral("150"));
        const LoadSheet& sheet = s.sheet();
        QStringList warnings = s.warnings();
        // Where passengers sit matters on the flight loaded out of balance, and there only.
        const qsizetype seating = warnings.removeAll(
            QStringLiteral("Seating matters: enter the passengers of each zone."));
        const QString flight = s.selected().flightNumber + u' ' + s.selected().tail;
        // No warning says there are more passengers than seats.
        QVERIFY2(warnings.filter(QStringLiteral("passengers in the manifest for")).isEmpty(),
                 qPrintable(flight + u' ' + warnings.join(u'|')));
        bool anyOver = false;
        for (int m = 0; m < LoadSheet::kMarginCount; ++m)
            anyOver = anyOver || sheet.isOver(m);
        over += anyOver ? 1 : 0;
        if (!warnings.isEmpty()) {
            ++questioned;
            QVERIFY2(warnings.size() == 2, qPrintable(flight + u' ' + warnings.join(u'|')));
            QVERIFY2(warnings.filter(QStringLiteral("is listed twice.")).size() == 1 &&
                         warnings.filter(QStringLiteral("weighs 0 kg.")).size() == 1,
                     qPrintable(flight + u' ' + warnings.join(u'|')));
        }
        // Every demo aircraft balances; a flight over its weight limits is that flight's
        // trouble, not its balance's.
        const BalanceResult& balance = s.session().balance();
        QVERIFY2(balance.workedOut(), qPrintable(flight + u' ' + balanceSummary(balance)));
        const bool outOfBalance = !anyOver && !balance.within();
        QCOMPARE(seating, outOfBalance ? 1 : 0);
        if (!outOfBalance)
            continue;
        ++unbalanced;
        // Half the bags of the first hold in the loading order moved to the next one.
        const double moved = s.session().balanceLoad().holds.at(0) / 2;
        s.session().setHoldWeight(0, s.session().balanceLoad().holds.at(0) - moved);
        s.session().setHoldWeight(1, s.session().balanceLoad().holds.at(1) + moved);
        QVERIFY2(s.session().balance().within(),
                 qPrintable(flight + u' ' + balanceSummary(s.session().balance())));
    }
    QVERIFY2(notices.isEmpty(), qPrintable(notices.join(u'|')));
    QVERIFY2(over >= 1, "no flight over its limits");
    QVERIFY2(
        over * 3 <= s.flights().rowCount(),
        qPrintable(QStringLiteral("%1 of %2 flights over").arg(over).arg(s.flights().rowCount())));
    QCOMPARE(questioned, 1);
    QCOMPARE(unbalanced, 1);
}

QTEST_GUILESS_MAIN(TestDemoDay)
#include "tst_demoday.moc"
