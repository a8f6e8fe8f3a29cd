/*
 * Checks the load sheet's arithmetic through its public boxes. Each test fills the text fields,
 * sets the Max limit members, calls recalculate and reads back the derived texts, over flags and
 * underload figures. The totals chain from zero fuel to ramp (plus fuel), take-off (minus taxi
 * burn) and landing (minus enroute fuel). Each margin is the distance to its limit, written
 * without a sign. A limit of 0 still counts as a limit for the margins, but as not known for the
 * underload.
 */
#include "loadsheet/LoadSheet.h"

#include <QTest>

using namespace volantix;

namespace {

// A sheet with the given inputs; every other box holds "0".
LoadSheet sheetWith(std::initializer_list<std::pair<int, QString>> inputs) {
    // Every box gets a number before the inputs are applied, so only the listed inputs differ from
    // zero; a field listed twice keeps its later text.
    LoadSheet sheet;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i)
        sheet.setText(i, QStringLiteral("0"));
    for (const auto& [field, text] : inputs)
        sheet.setText(field, text);
    return sheet;
}

} // namespace

// QtTest runs each private slot as a test, and a slot with a _data twin once per row that twin
// adds, read back with QFETCH or QTEST. The moc include at the end is needed because this Q_OBJECT
// class is declared in the .cpp.
class TestLoadSheet : public QObject {
    Q_OBJECT
private slots:
    void computesTotalsDownTheSheet();
    void eachMarginOverUnderOrEqual_data();
    void eachMarginOverUnderOrEqual();
    void rewritesCrewAndGalleyAsWholeNumbers_data();
    void rewritesCrewAndGalleyAsWholeNumbers();
    void crewOrGalleyBeyondTheirWidthKeepsWorking();
    void rushBagsLowerEveryTotal();
    void keepsTheTextBeingTyped();
    void zeroLimitsAndZeroRowsAreAllGreen();
    void underloadAndWhatLimitsIt_data();
    void underloadAndWhatLimitsIt();
};

void TestLoadSheet::computesTotalsDownTheSheet() {
    // Traced: 5100 + 340 + 25 + 1530 + 412 + 20.5 - 45 = 7382.5 zero fuel. The fuel box reads as
    // 1, so ramp is 7383.5, take-off 7348.5 after taxi 35, and landing 6748.5 after enroute 600. A
    // margin is limit minus total, e.g. 8000 - 7382.5 = 617.5.
    LoadSheet sheet = sheetWith({{LoadSheet::BasicEmptyWeight, "5100"},
                                 {LoadSheet::CrewWeightField, "340"},
                                 {LoadSheet::GalleyCloset, "25"},
                                 {LoadSheet::PaxWeight, "1530"},
                                 {LoadSheet::BagWeight, "412"},
                                 {LoadSheet::AddtlWeight, "20.5"},
                                 {LoadSheet::RushBags, "-45"},
                                 {LoadSheet::FuelWeight, "1,200"}, // the comma ends the number
                                 {LoadSheet::TaxiBurn, "35"},
                                 {LoadSheet::EnrouteFuel, "600"}});
    sheet.MaxZeroFuelWeight = 8000;
    sheet.MaxRampWeight = 8100;
    sheet.MaxTakeoffWeight = 8000;
    sheet.MaxLandingWeight = 7000;
    sheet.recalculate();
    QCOMPARE(sheet.text(LoadSheet::ZeroFuelWeight), QStringLiteral("7382.5"));
    QCOMPARE(sheet.text(LoadSheet::RampWeight), QStringLiteral("7383.5"));
    QCOMPARE(sheet.text(LoadSheet::TakeoffWeight), QStringLiteral("7348.5"));
    QCOMPARE(sheet.text(LoadSheet::LandingWeight), QStringLiteral("6748.5"));
    QCOMPARE(sheet.text(LoadSheet::ZeroFuelMargin), QStringLiteral("617.5"));
    QCOMPARE(sheet.text(LoadSheet::RampMargin), QStringLiteral("716.5"));
    QCOMPARE(sheet.text(LoadSheet::TakeoffMargin), QStringLiteral("651.5"));
    QCOMPARE(sheet.text(LoadSheet::LandingMargin), QStringLiteral("251.5"));
}

// Each margin gets three rows. The limit sits 250 below its total (over), 250 above (not over, yet
// the same unsigned text), or equal (not over, 0.0), so meeting a limit exactly is no overload.
void TestLoadSheet::eachMarginOverUnderOrEqual_data() {
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("over");
    QTest::addColumn<QString>("text");
    // Zero-fuel 6000, ramp 7000, takeoff 6950, landing 6450.
    const std::array<int, 4> totals = {6000, 7000, 6950, 6450};
    const std::array<const char*, 4> names = {"zero-fuel", "ramp", "takeoff", "landing"};
    for (int m = 0; m < 4; ++m) {
        const int total = totals[size_t(m)];
        QTest::addRow("%s over", names[size_t(m)]) << m << total - 250 << true << "250.0";
        QTest::addRow("%s under", names[size_t(m)]) << m << total + 250 << false << "250.0";
        QTest::addRow("%s equal", names[size_t(m)]) << m << total << false << "0.0";
    }
}

void TestLoadSheet::eachMarginOverUnderOrEqual() {
    QFETCH(int, margin);
    QFETCH(int, limit);
    LoadSheet sheet = sheetWith({{LoadSheet::BasicEmptyWeight, "6000"},
                                 {LoadSheet::FuelWeight, "1000"},
                                 {LoadSheet::TaxiBurn, "50"},
                                 {LoadSheet::EnrouteFuel, "500"}});
    // The other limits are far away, so only this margin can turn.
    sheet.MaxZeroFuelWeight = sheet.MaxRampWeight = sheet.MaxTakeoffWeight =
        sheet.MaxLandingWeight = 100000;
    // Same order as the rows' margin index, so one row moves just the limit under test.
    std::array<qint32*, 4> limits = {&sheet.MaxZeroFuelWeight, &sheet.MaxRampWeight,
                                     &sheet.MaxTakeoffWeight, &sheet.MaxLandingWeight};
    *limits[size_t(margin)] = limit;
    sheet.recalculate();
    // Only the margin under test may turn, and only in its over row; the others stay false against
    // the 100000 limits.
    for (int m = 0; m < 4; ++m) {
        QFETCH(bool, over);
        QCOMPARE(sheet.isOver(m), m == margin && over);
    }
    QTEST(sheet.text(LoadSheet::kMarginFields[size_t(margin)]), "text");
}

// recalculate rewrites crew and galley as whole numbers. It rounds halves to even, reads only a
// leading number and writes 0 when none leads. With every other box 0, zero fuel is just crew plus
// galley, e.g. 180 + 182 = 362.
void TestLoadSheet::rewritesCrewAndGalleyAsWholeNumbers_data() {
    QTest::addColumn<QString>("crew");
    QTest::addColumn<QString>("galley");
    QTest::addColumn<QString>("crewAfter");
    QTest::addColumn<QString>("galleyAfter");
    QTest::addColumn<QString>("zeroFuel");
    QTest::newRow("halves to even") << "180.5"
                                    << "181.5"
                                    << "180"
                                    << "182"
                                    << "362";
    QTest::newRow("rounded up") << "180.6"
                                << "0"
                                << "181"
                                << "0"
                                << "181";
    QTest::newRow("no number becomes 0") << "crew"
                                         << "n/a"
                                         << "0"
                                         << "0"
                                         << "0";
    QTest::newRow("unit after the number") << "340 lbs"
                                           << "25kg"
                                           << "340"
                                           << "25"
                                           << "365";
}

void TestLoadSheet::rewritesCrewAndGalleyAsWholeNumbers() {
    QFETCH(QString, crew);
    QFETCH(QString, galley);
    LoadSheet sheet =
        sheetWith({{LoadSheet::CrewWeightField, crew}, {LoadSheet::GalleyCloset, galley}});
    sheet.recalculate();
    QTEST(sheet.text(LoadSheet::CrewWeightField), "crewAfter");
    QTEST(sheet.text(LoadSheet::GalleyCloset), "galleyAfter");
    QTEST(sheet.text(LoadSheet::ZeroFuelWeight), "zeroFuel");
    // CrewWeight holds the same whole number that was written back into the box.
    QCOMPARE(QString::number(sheet.CrewWeight), sheet.text(LoadSheet::CrewWeightField));
}

void TestLoadSheet::crewOrGalleyBeyondTheirWidthKeepsWorking() {
    LoadSheet sheet =
        sheetWith({{LoadSheet::CrewWeightField, "40000"}, {LoadSheet::GalleyCloset, "3000000000"}});
    // A known earlier value, so the test can show an out-of-range crew text leaves CrewWeight as
    // it was.
    sheet.CrewWeight = 200;
    sheet.recalculate();
    // The typed texts stay and say what is wrong; the totals still count them as typed.
    QCOMPARE(sheet.text(LoadSheet::CrewWeightField), QStringLiteral("40000"));
    QCOMPARE(sheet.text(LoadSheet::GalleyCloset), QStringLiteral("3000000000"));
    QVERIFY(!sheet.problem(LoadSheet::CrewWeightField).isEmpty());
    QVERIFY(!sheet.problem(LoadSheet::GalleyCloset).isEmpty());
    QCOMPARE(sheet.CrewWeight, qint16(200));
    // 40000 + 3000000000 = 3000040000, a total wider than 32 bits, written in full.
    QCOMPARE(sheet.text(LoadSheet::ZeroFuelWeight), QStringLiteral("3000040000"));

    // The edges themselves, qint16's minimum for crew and 2147483647 for the galley, are accepted,
    // and CrewWeight takes -32768.
    sheet.setText(LoadSheet::CrewWeightField, QStringLiteral("-32768"));
    sheet.setText(LoadSheet::GalleyCloset, QStringLiteral("2147483647"));
    sheet.recalculate();
    QVERIFY(sheet.problem(LoadSheet::CrewWeightField).isEmpty());
    QVERIFY(sheet.problem(LoadSheet::GalleyCloset).isEmpty());
    QCOMPARE(sheet.CrewWeight, qint16(-32768));
}

// after is copied before either sheet is recalculated, so the two differ only by the -45 of rush
// bags. That -45 is added into zero fuel and carried into every total below it.
void TestLoadSheet::rushBagsLowerEveryTotal() {
    LoadSheet before = sheetWith({{LoadSheet::BasicEmptyWeight, "5000"},
                                  {LoadSheet::FuelWeight, "800"},
                                  {LoadSheet::TaxiBurn, "30"},
                                  {LoadSheet::EnrouteFuel, "400"}});
    LoadSheet after = before;
    after.setText(LoadSheet::RushBags, QStringLiteral("-45"));
    before.recalculate();
    after.recalculate();
    for (const int total : {LoadSheet::ZeroFuelWeight, LoadSheet::RampWeight,
                            LoadSheet::TakeoffWeight, LoadSheet::LandingWeight}) {
        QCOMPARE(after.text(total).toDouble(), before.text(total).toDouble() - 45);
    }
}

// recalculate with a field index treats that box as being typed into. Its unfinished text "180."
// stays as it is, while the totals already count it.
void TestLoadSheet::keepsTheTextBeingTyped() {
    LoadSheet sheet = sheetWith({{LoadSheet::CrewWeightField, "180."}});
    sheet.recalculate(LoadSheet::CrewWeightField);
    QCOMPARE(sheet.text(LoadSheet::CrewWeightField), QStringLiteral("180."));
    QCOMPARE(sheet.text(LoadSheet::ZeroFuelWeight), QStringLiteral("180"));

    sheet.setText(LoadSheet::CrewWeightField, QStringLiteral("180.5"));
    sheet.recalculate(LoadSheet::CrewWeightField);
    // Counted as it will be written back, so the totals do not move when typing ends.
    QCOMPARE(sheet.text(LoadSheet::ZeroFuelWeight), QStringLiteral("180"));
    sheet.recalculate();
    QCOMPARE(sheet.text(LoadSheet::CrewWeightField), QStringLiteral("180"));
}

// With all boxes and limits 0, the margins read 0.0 and nothing is over. An empty weight of 5
// makes every total 5, and each 0 limit then acts as a real limit: every margin reads 5.0 and is
// over.
void TestLoadSheet::zeroLimitsAndZeroRowsAreAllGreen() {
    LoadSheet sheet = sheetWith({});
    sheet.recalculate();
    for (int m = 0; m < LoadSheet::kMarginCount; ++m) {
        QVERIFY(!sheet.isOver(m));
        QCOMPARE(sheet.text(LoadSheet::kMarginFields[size_t(m)]), QStringLiteral("0.0"));
    }
    sheet.setText(LoadSheet::BasicEmptyWeight, QStringLiteral("5"));
    sheet.recalculate();
    for (int m = 0; m < LoadSheet::kMarginCount; ++m) {
        QVERIFY(sheet.isOver(m));
        QCOMPARE(sheet.text(LoadSheet::kMarginFields[size_t(m)]), QStringLiteral("5.0"));
    }
}

// The allowed take-off weight is the least known candidate, and the underload is that minus 5950,
// its text unsigned. For example, zero fuel 5200 + 950 = 6150 gives 200, landing 5500 + 600 = 6100
// gives 150, and ramp 6020 - 50 = 5970 gives 20. A tie names the earlier of zero fuel, take-off,
// landing and ramp. A take-off limit of 5900 lies 50 below 5950, so the caption turns to Overload.
void TestLoadSheet::underloadAndWhatLimitsIt_data() {
    QTest::addColumn<QList<int>>("limits"); // zero fuel, take-off, landing, ramp; 0: not known
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("limitedBy");
    // Empty 5000, fuel 1000, taxi 50, trip 600: take-off weight 5950, take-off fuel 950. The
    // candidates are zero fuel + 950, take-off, landing + 600 and ramp - 50.
    QTest::newRow("zero fuel governs") << QList<int>{5200, 9000, 9000, 9000} << "200.0"
                                       << "Underload"
                                       << "limited by ZeroFuel Weight";
    QTest::newRow("take-off governs") << QList<int>{9000, 6000, 9000, 9000} << "50.0"
                                      << "Underload"
                                      << "limited by Takeoff Weight";
    QTest::newRow("landing governs") << QList<int>{9000, 9000, 5500, 9000} << "150.0"
                                     << "Underload"
                                     << "limited by Landing Weight";
    QTest::newRow("ramp governs") << QList<int>{9000, 9000, 9000, 6020} << "20.0"
                                  << "Underload"
                                  << "limited by Ramp Weight";
    QTest::newRow("tie: zero fuel before take-off") << QList<int>{5050, 6000, 9000, 9000} << "50.0"
                                                    << "Underload"
                                                    << "limited by ZeroFuel Weight";
    QTest::newRow("tie: take-off before landing") << QList<int>{9000, 6000, 5400, 9000} << "50.0"
                                                  << "Underload"
                                                  << "limited by Takeoff Weight";
    QTest::newRow("tie: landing before ramp") << QList<int>{9000, 9000, 5400, 6050} << "50.0"
                                              << "Underload"
                                              << "limited by Landing Weight";
    QTest::newRow("exactly at the limit") << QList<int>{0, 0, 0, 6000} << "0.0"
                                          << "Underload"
                                          << "limited by Ramp Weight";
    // Only take-off 7000 is known, so 7000 - 5950 = 1050.
    QTest::newRow("a limit of 0 is not known, not the least")
        << QList<int>{0, 7000, 0, 0} << "1050.0"
        << "Underload"
        << "limited by Takeoff Weight";
    QTest::newRow("overload") << QList<int>{9000, 5900, 9000, 9000} << "50.0"
                              << "Overload"
                              << "limited by Takeoff Weight";
    // With no limit known there is no underload value at all: empty text, no limitedBy text, and
    // the caption left at Underload.
    QTest::newRow("no limit known: no underload") << QList<int>{0, 0, 0, 0} << ""
                                                  << "Underload"
                                                  << "";
}

void TestLoadSheet::underloadAndWhatLimitsIt() {
    QFETCH(QList<int>, limits);
    QFETCH(QString, text);
    LoadSheet sheet = sheetWith({{LoadSheet::BasicEmptyWeight, "5000"},
                                 {LoadSheet::FuelWeight, "1000"},
                                 {LoadSheet::TaxiBurn, "50"},
                                 {LoadSheet::EnrouteFuel, "600"}});
    sheet.MaxZeroFuelWeight = limits[0];
    sheet.MaxTakeoffWeight = limits[1];
    sheet.MaxLandingWeight = limits[2];
    sheet.MaxRampWeight = limits[3];
    sheet.recalculate();
    // Take-off weight is 5000 + 1000 - 50 in every row. Take-off fuel is fuel less taxi burn, and
    // trip fuel is the enroute box.
    QCOMPARE(sheet.text(LoadSheet::TakeoffWeight), QStringLiteral("5950"));
    QCOMPARE(sheet.takeoffFuel(), 950.0);
    QCOMPARE(sheet.tripFuel(), 600.0);
    QCOMPARE(sheet.underloadText(), text);
    QTEST(sheet.underloadCaption(), "caption");
    QTEST(LoadSheet::limitedByText(sheet.limitedBy()), "limitedBy");
    QCOMPARE(sheet.underload().has_value(), !text.isEmpty());
    // Every later pass computes it anew: a fuel change moves it by as much.
    if (sheet.underload()) {
        // Adding 10 raises take-off weight by 10, so the underload falls by 10. In the overload
        // row this shows underload() is signed: -50 becomes -60, though its text reads 50.0.
        const double before = *sheet.underload();
        sheet.setText(LoadSheet::AddtlWeight, QStringLiteral("10"));
        sheet.recalculate();
        QCOMPARE(*sheet.underload(), before - 10);
    }
}

QTEST_GUILESS_MAIN(TestLoadSheet)
#include "tst_loadsheet.moc"
