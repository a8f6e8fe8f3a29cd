// The balance of a sheet: the aircraft file's balance rows, the moments and centres of gravity at
// zero fuel, take-off and landing, the envelope's verdicts, and where passengers and bags go.
// Every expected figure is worked out by hand in the comment beside it.
#include "loadsheet/AircraftSheet.h"
#include "loadsheet/Balance.h"

#include <QTest>

using namespace volantix;

namespace {

AircraftConfigTable rows(const QStringList& lines) {
    AircraftConfigTable table;
    for (const QString& line : lines) {
        const QStringList f = line.split(u',');
        table.push_back({f.value(0), f.value(1), f.value(2), f.value(3)});
    }
    return table;
}

// A small aircraft: empty 1000 at 100; crew seats of 80 at 40 and 120 at 60 (mean arm 52); a
// galley item of 20 at 150; tanks of 500 at 110; two rows of two seats at 80 and 120; a nose
// hold of 50 at 20 and a tail hold of 100 at 200; MAC 40 long from 90. Fwd limit 85 at 1000 to
// 95 at 2000, Aft limit 115 at 1000 to 110 at 2000.
const QStringList kSmallAircraft = {
    "W1,BEW,1000,100",  "P6,Captain,80,40", "P7,First officer,120,60", "B4,Galley,20,150",
    "F6,Tanks,500,110", "R1,Row 1,2,80",    "R2,Row 2,2,120",          "H1,Nose,50,20",
    "H2,Tail,100,200",  "C1,in,90,40",      "E1,Fwd,1000,85",          "E2,fwd,2000,95",
    "E3,Aft,1000,115",  "E4,AFT,2000,110",
};

BalanceData smallAircraft() {
    const BalanceReading reading = readBalance(rows(kSmallAircraft));
    if (!reading.data)
        qFatal("the small aircraft: %s", qPrintable(reading.problems.join(u'|')));
    return *reading.data;
}

// The sheet the small aircraft's file gives, with 300 of passengers, 60 of bags, 200 of fuel, 20
// of taxi and 100 of trip fuel.
LoadSheet smallSheet() {
    LoadSheet sheet;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i)
        sheet.setText(i, QStringLiteral("0"));
    applyAircraftFile(rows(kSmallAircraft), sheet);
    sheet.setText(LoadSheet::PaxWeight, QStringLiteral("300"));
    sheet.setText(LoadSheet::BagWeight, QStringLiteral("60"));
    sheet.setText(LoadSheet::FuelWeight, QStringLiteral("200"));
    sheet.setText(LoadSheet::TaxiBurn, QStringLiteral("20"));
    sheet.setText(LoadSheet::EnrouteFuel, QStringLiteral("100"));
    sheet.recalculate();
    return sheet;
}

// An aircraft of its empty weight alone, 1000 at 100, against the lines given.
BalanceData emptyAt100(const QStringList& envelope) {
    const BalanceReading reading =
        readBalance(rows(QStringList{"W1,BEW,1000,100", "F6,Tanks,500,100"} + envelope));
    if (!reading.data)
        qFatal("the empty aircraft: %s", qPrintable(reading.problems.join(u'|')));
    return *reading.data;
}

LoadSheet emptySheet() {
    LoadSheet sheet;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i)
        sheet.setText(i, QStringLiteral("0"));
    sheet.setText(LoadSheet::BasicEmptyWeight, QStringLiteral("1000"));
    sheet.recalculate();
    return sheet;
}

} // namespace

Q_DECLARE_METATYPE(volantix::Verdict)

class TestBalance : public QObject {
    Q_OBJECT
private slots:
    void momentsAndCentresOfGravity();
    void limitLinesAreStraightBetweenTheirPoints_data();
    void limitLinesAreStraightBetweenTheirPoints();
    void verdictsAgainstTheEnvelope_data();
    void verdictsAgainstTheEnvelope();
    void typedCrewAndGalleyStandAtTheirMeanArms();
    void passengersAndBagsFillInOrder_data();
    void passengersAndBagsFillInOrder();
    void balanceWaitsUntilEveryKiloHasAPlace_data();
    void balanceWaitsUntilEveryKiloHasAPlace();
    void seatingAtEitherEnd();
    void wrongBalanceRowsAreNamed_data();
    void wrongBalanceRowsAreNamed();
    void aFileWithoutBalanceRowsIsTheSheetOfToday();
};

void TestBalance::momentsAndCentresOfGravity() {
    const BalanceData data = smallAircraft();
    QCOMPARE(data.crewArm.value(), 52.0); // (80 x 40 + 120 x 60) / 200
    QCOMPARE(data.galleyArm.value(), 150.0);
    const LoadSheet sheet = smallSheet();
    // Three passengers front to back: two in row 1, one in row 2; 60 of bags: 50 in the nose,
    // 10 in the tail.
    const BalanceLoad load{{2, 1}, {50, 10}};
    const BalanceResult result = workOutBalance(data, sheet, load);
    QCOMPARE(result.state, BalanceResult::State::WorkedOut);
    // Zero fuel: 1000 + 200 + 20 + 200 + 100 + 50 + 10 = 1580, the sheet's own total. Moments
    // 100000 + 200 x 52 + 20 x 150 + 200 x 80 + 100 x 120 + 50 x 20 + 10 x 200 = 144400.
    const PhaseBalance& zeroFuel = result.at(Phase::ZeroFuel);
    QCOMPARE(zeroFuel.weight, 1580.0);
    QCOMPARE(sheet.text(LoadSheet::ZeroFuelWeight), QStringLiteral("1580"));
    QCOMPARE(zeroFuel.cg, 144400.0 / 1580);
    // Limits at 1580: 85 + 10 x 0.58 and 115 - 5 x 0.58.
    QCOMPARE(zeroFuel.forwardLimit.value(), 90.8);
    QCOMPARE(zeroFuel.aftLimit.value(), 112.1);
    QCOMPARE(zeroFuel.verdict, Verdict::Within);
    QCOMPARE(zeroFuel.mac.value(), (144400.0 / 1580 - 90) / 40 * 100);
    // Take-off: 180 of fuel (200 less 20 of taxi) at 110: 1760, 144400 + 19800 = 164200.
    const PhaseBalance& takeoff = result.at(Phase::Takeoff);
    QCOMPARE(takeoff.weight, 1760.0);
    QCOMPARE(takeoff.cg, 164200.0 / 1760);
    QCOMPARE(takeoff.forwardLimit.value(), 92.6);
    // Landing: 100 of trip fuel burnt: 1660, 164200 - 11000 = 153200.
    const PhaseBalance& landing = result.at(Phase::Landing);
    QCOMPARE(landing.weight, 1660.0);
    QCOMPARE(landing.cg, 153200.0 / 1660);
    QVERIFY(result.within());
    QCOMPARE(balanceSummary(result), QStringLiteral("Balance within limits"));
    QCOMPARE(balanceFigure(zeroFuel.cg), QStringLiteral("91.4"));
    QCOMPARE(balanceFigure(*zeroFuel.mac), QStringLiteral("3.5"));
    QCOMPARE(balanceFigure(-0.04), QStringLiteral("0.0"));
}

void TestBalance::limitLinesAreStraightBetweenTheirPoints_data() {
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("limit"); // -1: outside the line's weights
    // Points (written out of order) 1000 at 85, 1500 at 85, 2000 at 95.
    QTest::newRow("first point") << 1000.0 << 85.0;
    QTest::newRow("along a flat piece") << 1250.0 << 85.0;
    QTest::newRow("on the middle point") << 1500.0 << 85.0;
    QTest::newRow("a quarter up the slope") << 1625.0 << 87.5;
    QTest::newRow("last point") << 2000.0 << 95.0;
    QTest::newRow("below the line") << 999.0 << -1.0;
    QTest::newRow("above the line") << 2000.5 << -1.0;
}

void TestBalance::limitLinesAreStraightBetweenTheirPoints() {
    QFETCH(double, weight);
    QFETCH(double, limit);
    const BalanceData data = emptyAt100({"E3,Fwd,2000,95", "E1,Fwd,1000,85", "E2,Fwd,1500,85",
                                         "E4,Aft,1000,120", "E5,Aft,2000,120"});
    const std::optional<double> at = limitAt(data.forward, weight);
    QCOMPARE(at.has_value(), limit >= 0);
    if (at)
        QCOMPARE(*at, limit);
}

void TestBalance::verdictsAgainstTheEnvelope_data() {
    QTest::addColumn<QStringList>("envelope");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("summary");
    // The empty aircraft stands at 100 at 1000 at every moment (no fuel).
    QTest::newRow("inside") << QStringList{"E1,Fwd,900,95", "E2,Fwd,1100,95", "E3,Aft,900,105",
                                           "E4,Aft,1100,105"}
                            << Verdict::Within << "Balance within limits";
    QTest::newRow("on the Fwd line is inside")
        << QStringList{"E1,Fwd,900,100", "E2,Fwd,1100,100", "E3,Aft,900,105", "E4,Aft,1100,105"}
        << Verdict::Within << "Balance within limits";
    QTest::newRow("on the Aft line is inside")
        << QStringList{"E1,Fwd,900,95", "E2,Fwd,1100,95", "E3,Aft,900,100", "E4,Aft,1100,100"}
        << Verdict::Within << "Balance within limits";
    QTest::newRow("forward") << QStringList{"E1,Fwd,900,100.5", "E2,Fwd,1100,100.5",
                                            "E3,Aft,900,105", "E4,Aft,1100,105"}
                             << Verdict::Forward << "Out of balance: ZeroFuel CG forward of limit";
    QTest::newRow("aft") << QStringList{"E1,Fwd,900,95", "E2,Fwd,1100,95", "E3,Aft,900,99.5",
                                        "E4,Aft,1100,99.5"}
                         << Verdict::Aft << "Out of balance: ZeroFuel CG aft of limit";
    // The Aft line ends below the weight: no limit there, so outside.
    QTest::newRow("weight outside the envelope")
        << QStringList{"E1,Fwd,900,95", "E2,Fwd,1100,95", "E3,Aft,900,105", "E4,Aft,999,105"}
        << Verdict::WeightOutside << "Out of balance: ZeroFuel weight outside the envelope";
}

void TestBalance::verdictsAgainstTheEnvelope() {
    QFETCH(QStringList, envelope);
    QFETCH(Verdict, verdict);
    const BalanceResult result = workOutBalance(emptyAt100(envelope), emptySheet(), {});
    for (int p = 0; p < kPhaseCount; ++p) {
        QCOMPARE(result.at(Phase(p)).cg, 100.0);
        QCOMPARE(result.at(Phase(p)).verdict, verdict);
    }
    QTEST(balanceSummary(result), "summary");
    QCOMPARE(result.at(Phase::ZeroFuel).mac.has_value(), false); // no C1
}

void TestBalance::typedCrewAndGalleyStandAtTheirMeanArms() {
    const BalanceData data = smallAircraft();
    LoadSheet sheet = smallSheet();
    // 300 of crew typed over the seats' 200, 40.4 of galley (counted as 40).
    sheet.setText(LoadSheet::CrewWeightField, QStringLiteral("300"));
    sheet.setText(LoadSheet::GalleyCloset, QStringLiteral("40.4"));
    sheet.recalculate();
    const BalanceResult result = workOutBalance(data, sheet, {{2, 1}, {50, 10}});
    // 1580 + 100 + 20 = 1700; 144400 + 100 x 52 + 20 x 150 = 152600.
    QCOMPARE(result.at(Phase::ZeroFuel).weight, 1700.0);
    QCOMPARE(result.at(Phase::ZeroFuel).cg, 152600.0 / 1700);
}

void TestBalance::passengersAndBagsFillInOrder_data() {
    QTest::addColumn<int>("passengers");
    QTest::addColumn<QList<int>>("frontToBack");
    QTest::addColumn<QList<int>>("backToFront");
    QTest::newRow("none") << 0 << QList<int>{0, 0, 0} << QList<int>{0, 0, 0};
    QTest::newRow("first row full, one on") << 3 << QList<int>{2, 1, 0} << QList<int>{0, 0, 3};
    QTest::newRow("every seat") << 9 << QList<int>{2, 3, 4} << QList<int>{2, 3, 4};
    // More than the seats: the rest stay in the last zone filled, for the warnings to see.
    QTest::newRow("beyond the seats") << 11 << QList<int>{2, 3, 6} << QList<int>{4, 3, 4};
}

void TestBalance::passengersAndBagsFillInOrder() {
    QFETCH(int, passengers);
    const std::vector<BalanceZone> zones = {{"A", 2, 1}, {"B", 3, 2}, {"C", 4, 3}};
    const auto list = [](const std::vector<int>& v) { return QList<int>(v.begin(), v.end()); };
    QTEST(list(seatFrontToBack(zones, passengers)), "frontToBack");
    QTEST(list(seatBackToFront(zones, passengers)), "backToFront");

    // The holds in their loading order, each up to its maximum; the rest is not loaded.
    const std::vector<BalanceHold> holds = {{"Pod A", 90, 1}, {"Pod B", 100, 2}};
    QCOMPARE(loadHolds(holds, 60), (std::vector<double>{60, 0}));
    QCOMPARE(loadHolds(holds, 150), (std::vector<double>{90, 60}));
    QCOMPARE(loadHolds(holds, 250), (std::vector<double>{90, 100}));
    QCOMPARE(loadHolds(holds, -30), (std::vector<double>{0, 0}));
}

void TestBalance::balanceWaitsUntilEveryKiloHasAPlace_data() {
    QTest::addColumn<QList<int>>("zones");
    QTest::addColumn<QList<double>>("holds");
    QTest::addColumn<QString>("rushBags");
    QTest::addColumn<QString>("summary");
    QTest::newRow("all in place") << QList<int>{2, 1} << QList<double>{50, 10} << "0"
                                  << "Balance within limits";
    QTest::newRow("10 of the 60 left out") << QList<int>{2, 1} << QList<double>{50, 0} << "0"
                                           << "Not loaded: 10";
    // A rush bag of 25 came off, but not out of a hold.
    QTest::newRow("an offloaded bag still in a hold")
        << QList<int>{2, 1} << QList<double>{50, 10} << "-25"
        << "Not loaded: -25";
    QTest::newRow("the offloaded bag taken out")
        << QList<int>{2, 1} << QList<double>{25, 10} << "-25"
        << "Balance within limits";
    QTest::newRow("passengers in no zone") << QList<int>{0, 0} << QList<double>{50, 10} << "0"
                                           << "Not seated: 300";
}

void TestBalance::balanceWaitsUntilEveryKiloHasAPlace() {
    QFETCH(QList<int>, zones);
    QFETCH(QList<double>, holds);
    QFETCH(QString, rushBags);
    LoadSheet sheet = smallSheet();
    sheet.setText(LoadSheet::RushBags, rushBags);
    sheet.recalculate();
    const BalanceResult result = workOutBalance(smallAircraft(), sheet,
                                                {std::vector<int>(zones.begin(), zones.end()),
                                                 std::vector<double>(holds.begin(), holds.end())});
    QTEST(balanceSummary(result), "summary");
}

void TestBalance::seatingAtEitherEnd() {
    // Three passengers of 100 and no other moment moves: 116400 at 1280 without them.
    // Front to back (two at 80, one at 120): 144400 / 1580 = 91.39 at zero fuel, 164200 / 1760
    // = 93.30 at take-off, 153200 / 1660 = 92.29 at landing. Back to front (one at 80, two at
    // 120): 148400 / 1580 = 93.92, 168200 / 1760 = 95.57, 157200 / 1660 = 94.70.
    const LoadSheet sheet = smallSheet();
    const BalanceResult roomy = workOutBalance(smallAircraft(), sheet, {{2, 1}, {50, 10}});
    QVERIFY(roomy.within());
    QVERIFY(roomy.anySeatingHolds);
    QVERIFY(!roomy.seatingMatters);

    // A Fwd line at 92 throughout: front to back is forward of it at zero fuel.
    QStringList tight = kSmallAircraft;
    tight.replaceInStrings(QStringLiteral("E1,Fwd,1000,85"), QStringLiteral("E1,Fwd,1000,92"));
    tight.replaceInStrings(QStringLiteral("E2,fwd,2000,95"), QStringLiteral("E2,fwd,2000,92"));
    const BalanceData data = *readBalance(rows(tight)).data;
    const BalanceResult backSeated = workOutBalance(data, sheet, {{1, 2}, {50, 10}});
    QVERIFY(backSeated.within());
    QVERIFY(!backSeated.anySeatingHolds);
    QVERIFY(backSeated.seatingMatters);
    const BalanceResult frontSeated = workOutBalance(data, sheet, {{2, 1}, {50, 10}});
    QCOMPARE(frontSeated.at(Phase::ZeroFuel).verdict, Verdict::Forward);
    QCOMPARE(frontSeated.at(Phase::Takeoff).verdict, Verdict::Within);
    QCOMPARE(balanceSummary(frontSeated),
             QStringLiteral("Out of balance: ZeroFuel CG forward of limit"));
}

void TestBalance::wrongBalanceRowsAreNamed_data() {
    QTest::addColumn<QStringList>("changed"); // lines put in place of the small aircraft's
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("an empty arm that is no number")
        << QStringList{"W1,BEW,1000,abc"} << QStringList{"W1 arm \"abc\" is not a number."};
    QTest::newRow("no empty arm") << QStringList{"W1,BEW,1000,"} << QStringList{"W1 has no arm."};
    QTest::newRow("a crew seat without an arm")
        << QStringList{"P7,First officer,120,"} << QStringList{"P7 has no arm."};
    QTest::newRow("a galley item's arm no number")
        << QStringList{"B4,Galley,20,aft"} << QStringList{"B4 arm \"aft\" is not a number."};
    QTest::newRow("seats that are no whole number")
        << QStringList{"R1,Row 1,2.5,80"}
        << QStringList{"R1 seats \"2.5\" is not a number of seats."};
    QTest::newRow("a hold's maximum below 0")
        << QStringList{"H1,Nose,-50,20"} << QStringList{"H1 maximum weight \"-50\" is below 0."};
    QTest::newRow("a point neither Fwd nor Aft")
        << QStringList{"E2,Mid,2000,95"}
        << QStringList{"E2 \"Mid\" is neither Fwd nor Aft.",
                       "Fewer than two Fwd points (E1 to E40)."};
    QTest::newRow("two Fwd points at one weight")
        << QStringList{"E2,Fwd,1000,95"} << QStringList{"E1 and E2: two Fwd points at 1000."};
    QTest::newRow("the Fwd line aft of the Aft line")
        << QStringList{"E2,Fwd,2000,112"}
        << QStringList{"At 2000 the Fwd limit 112 lies aft of the Aft limit 110."};
    QTest::newRow("a MAC of no length")
        << QStringList{"C1,in,90,0"} << QStringList{"C1 MAC length \"0\" is not above 0."};
    QTest::newRow("no fuel row") << QStringList{"F6,-,-,-"}
                                 << QStringList{"F6 (fuel capacity and arm) is missing."};
    QTest::newRow("a fuel capacity that is no number")
        << QStringList{"F6,Tanks,lots,110"}
        << QStringList{"F6 fuel capacity \"lots\" is not a number."};
}

void TestBalance::wrongBalanceRowsAreNamed() {
    QFETCH(QStringList, changed);
    QStringList lines = kSmallAircraft;
    for (const QString& line : changed) {
        const QString code = line.section(u',', 0, 0);
        for (QString& l : lines)
            if (l.section(u',', 0, 0) == code)
                l = code == u"F6" && line == u"F6,-,-,-" ? QStringLiteral("Z9,-,-,-") : line;
    }
    const BalanceReading reading = readBalance(rows(lines));
    QVERIFY(!reading.data); // never a silently wrong CG
    QTEST(reading.problems, "problems");
}

void TestBalance::aFileWithoutBalanceRowsIsTheSheetOfToday() {
    // The rows every file had before balance, without a Value2 anywhere.
    const AircraftConfigTable today = rows({"W1,BEW,1000,", "W2,MTOW,2000,", "P6,Captain,80,",
                                            "B4,Galley,20,", "F5,Taxi,20,", "S1,Seats,4,"});
    const BalanceReading reading = readBalance(today);
    QVERIFY(!reading.data);
    QCOMPARE(reading.problems, QStringList());
    QCOMPARE(balanceSummary(BalanceResult{}), QStringLiteral("No balance data"));
    // The same file with balance rows puts the same figures on the sheet.
    LoadSheet before;
    LoadSheet after;
    applyAircraftFile(today, before);
    applyAircraftFile(rows(kSmallAircraft), after);
    before.recalculate();
    after.recalculate();
    QCOMPARE(after.text(LoadSheet::BasicEmptyWeight), QStringLiteral("1000"));
    QCOMPARE(before.text(LoadSheet::BasicEmptyWeight), QStringLiteral("1000"));
}

QTEST_GUILESS_MAIN(TestBalance)
#include "tst_balance.moc"
