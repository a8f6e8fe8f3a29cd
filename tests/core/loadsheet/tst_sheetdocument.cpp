/*
 * Checks the SheetDocument built from a LoadSheet for the printed page: weight rows with their
 * texts, limits and worded marks, and passenger, bag and offloaded counts. It also covers the
 * issue stamps and file name, the fuel and underload figures, and the balance section. Tests start
 * from the fixture sheet, change one box, limit or balance input, and build the document again.
 * proposedPdfName and usesLetterPaper are checked on their own.
 */
#include "SheetFixture.h"
#include "loadsheet/SheetDocument.h"

#include <QTest>

using namespace volantix;
using test::fixtureSheet;

namespace {

// Returns the first row with the caption. A caption not on the page stops the whole run through
// qFatal, not just the one test.
const SheetDocument::WeightRow& rowOf(const SheetDocument& doc, const QString& caption) {
    for (const SheetDocument::WeightRow& row : doc.rows)
        if (row.caption == caption)
            return row;
    qFatal("no row %s", qPrintable(caption));
}

} // namespace

class TestSheetDocument : public QObject {
    Q_OBJECT
private slots:
    void balanceComesWithItsLimitsAndWords();
    void eachTotalCarriesItsLimitAndAMarkInWords_data();
    void eachTotalCarriesItsLimitAndAMarkInWords();
    void textThatIsNoNumberIsKeptAndFlagged_data();
    void textThatIsNoNumberIsKeptAndFlagged();
    void countsPassengersBagsAndTheOffloaded();
    void namesTheFlightAndTheMomentOfIssue();
    void fuelAndUnderloadComeFromTheSheet();
    void proposedFileNameIsSafe_data();
    void proposedFileNameIsSafe();
    void paperFollowsTheLocale_data();
    void paperFollowsTheLocale();
};

// Each row is a total in the fixture. Its margin is limit and value apart without sign: 6100
// against 6018 is 82 over, and 8233 - 7300 = 933 under. An equal value reads "under by 0", and an
// unknown limit gives "not known", "-" and "not checked".
void TestSheetDocument::eachTotalCarriesItsLimitAndAMarkInWords_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("over");
    QTest::newRow("over") << "ZeroFuel Weight"
                          << "6100"
                          << "6018"
                          << "82.0"
                          << "OVER by 82" << true;
    QTest::newRow("under") << "Ramp Weight"
                           << "7300"
                           << "8233"
                           << "933.0"
                           << "under by 933" << false;
    QTest::newRow("at the limit") << "Takeoff Weight"
                                  << "7250"
                                  << "7250"
                                  << "0.0"
                                  << "under by 0" << false;
    QTest::newRow("limit not known") << "Landing Weight"
                                     << "6650"
                                     << "not known"
                                     << "-"
                                     << "not checked" << false;
}

void TestSheetDocument::eachTotalCarriesItsLimitAndAMarkInWords() {
    QFETCH(QString, caption);
    QFETCH(QString, value);
    QFETCH(QString, limit);
    QFETCH(QString, margin);
    QFETCH(QString, mark);
    QFETCH(bool, over);
    const SheetDocument doc = test::documentOf(fixtureSheet());
    QCOMPARE(doc.rows.size(), size_t(14));
    const SheetDocument::WeightRow& row = rowOf(doc, caption);
    QVERIFY(row.total);
    QCOMPARE(row.value, value);
    QCOMPARE(row.limit, limit);
    QCOMPARE(row.margin, margin);
    QCOMPARE(row.mark, mark);
    QCOMPARE(row.over, over);
    // checked is true exactly when a limit is known.
    QCOMPARE(row.checked, limit != QStringLiteral("not known"));
    // Rows that are no total carry none of it.
    const SheetDocument::WeightRow& pax = rowOf(doc, QStringLiteral("Pax Weight"));
    QVERIFY(!pax.total);
    QVERIFY(pax.limit.isEmpty() && pax.mark.isEmpty());
}

// A text is flagged when it is no plain number, yet a blank inside is accepted here. counted holds
// the leading number it was added as, and stays empty when nothing needs explaining.
void TestSheetDocument::textThatIsNoNumberIsKeptAndFlagged_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<QString>("counted");
    QTest::newRow("a unit after the number") << "1200 lbs" << true << "1200";
    QTest::newRow("a comma") << "1,200" << true << "1";
    QTest::newRow("words") << "about a ton" << true << "0";
    QTest::newRow("a plain number") << "1200" << false << "";
    QTest::newRow("blanks around") << " 1200.5 " << false << "";
    QTest::newRow("a blank inside") << "12 500" << false << "";
}

void TestSheetDocument::textThatIsNoNumberIsKeptAndFlagged() {
    QFETCH(QString, typed);
    QFETCH(bool, flagged);
    QFETCH(QString, counted);
    LoadSheet sheet = fixtureSheet();
    sheet.setText(LoadSheet::AddtlWeight, typed);
    const SheetDocument doc = test::documentOf(sheet);
    const SheetDocument::WeightRow& row = rowOf(doc, QStringLiteral("Addtl Weight"));
    QCOMPARE(row.value, typed);
    QCOMPARE(row.notANumber, flagged);
    QCOMPARE(row.counted, counted);
    // anyNotANumber follows this one row, so every other fixture box reads as a number.
    QCOMPARE(doc.anyNotANumber, flagged);
}

// Counts and weights come from the fixture's manifest. Each offloaded entry keeps its record,
// name, bag count and weight as text.
void TestSheetDocument::countsPassengersBagsAndTheOffloaded() {
    const SheetDocument doc = test::documentOf(fixtureSheet());
    QCOMPARE(doc.passengerCount, 3);
    QCOMPARE(doc.passengerWeight, QStringLiteral("1700"));
    QCOMPARE(doc.bagCount, 6);
    QCOMPARE(doc.bagWeight, QStringLiteral("400"));
    QCOMPARE(doc.offloaded.size(), size_t(2));
    QCOMPARE(doc.offloaded[0].record, QStringLiteral("ABC123"));
    QCOMPARE(doc.offloaded[0].name, QStringLiteral("Berg, T"));
    QCOMPARE(doc.offloaded[0].bags, QStringLiteral("2"));
    QCOMPARE(doc.offloaded[0].weight, QStringLiteral("40"));
    QCOMPARE(doc.offloaded[1].record, QStringLiteral("GHI789"));
    QCOMPARE(doc.offloadedWeight, QStringLiteral("95"));
}

// These are fixed texts for the fixture, so any change in the format of the stamp, document
// number, file name or footer shows here.
void TestSheetDocument::namesTheFlightAndTheMomentOfIssue() {
    const SheetDocument doc = test::documentOf(fixtureSheet());
    QCOMPARE(doc.issuedUtc, QStringLiteral("2026-12-13 03:41 UTC"));
    QCOMPARE(doc.documentNumber, QStringLiteral("VX-20261213-034107-VX-101"));
    QCOMPARE(doc.date, QStringLiteral("13 Dec 2026"));
    QCOMPARE(doc.fileName, QStringLiteral("2026-12-13_VX-101_N123VX.pdf"));
    QCOMPARE(doc.footer, QStringLiteral("Volantix 1.2.3"));
}

// The allowed take-off weight is 82 under the fixture's take-off weight of 7250. The caption turns
// to Overload while the underload text stays unsigned.
void TestSheetDocument::fuelAndUnderloadComeFromTheSheet() {
    LoadSheet sheet = fixtureSheet();
    const SheetDocument over = test::documentOf(sheet);
    QCOMPARE(over.takeoffFuel, QStringLiteral("1150"));
    QCOMPARE(over.tripFuel, QStringLiteral("600"));
    // Zero-fuel 6018 + 1150 = 7168 governs: 82 over.
    QCOMPARE(over.allowedTakeoffWeight, QStringLiteral("7168"));
    QCOMPARE(over.underloadCaption, QStringLiteral("Overload"));
    QVERIFY(over.overload);
    QCOMPARE(over.underload, QStringLiteral("82.0"));
    QCOMPARE(over.limitedBy, QStringLiteral("limited by ZeroFuel Weight"));

    // The fixture's landing limit is already not known, so clearing these three leaves none known:
    // no allowed weight, no underload, no limitedBy and no overload flag.
    sheet.MaxZeroFuelWeight = sheet.MaxRampWeight = sheet.MaxTakeoffWeight = 0;
    const SheetDocument unknown = test::documentOf(sheet);
    QVERIFY(unknown.allowedTakeoffWeight.isEmpty());
    QVERIFY(unknown.underload.isEmpty());
    QVERIFY(unknown.limitedBy.isEmpty());
    QVERIFY(!unknown.overload);
}

// The name is date, flight and registration joined by '_'. Blanks around a part are trimmed.
// Blanks, dots, slashes, backslashes and colons inside it become '-', so the name holds no path
// separator. An empty or blank part becomes a lone '-'.
void TestSheetDocument::proposedFileNameIsSafe_data() {
    QTest::addColumn<QString>("flight");
    QTest::addColumn<QString>("registration");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "VX101"
                           << "N123VX"
                           << "2026-12-13_VX101_N123VX.pdf";
    QTest::newRow("blank inside") << "VX 101"
                                  << " N123VX "
                                  << "2026-12-13_VX-101_N123VX.pdf";
    QTest::newRow("a path") << "../../etc/x"
                            << "a\\b:c"
                            << "2026-12-13_------etc-x_a-b-c.pdf";
    QTest::newRow("nothing") << ""
                             << "  "
                             << "2026-12-13_-_-.pdf";
}

void TestSheetDocument::proposedFileNameIsSafe() {
    QFETCH(QString, flight);
    QFETCH(QString, registration);
    QFETCH(QString, name);
    QCOMPARE(proposedPdfName(QDate(2026, 12, 13), flight, registration), name);
}

// Among these locales only en_US asks for Letter.
void TestSheetDocument::paperFollowsTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("letter");
    QTest::newRow("United States") << "en_US" << true;
    QTest::newRow("United Kingdom") << "en_GB" << false;
    QTest::newRow("Germany") << "de_DE" << false;
    QTest::newRow("Canada, French") << "fr_CA" << false;
}

void TestSheetDocument::paperFollowsTheLocale() {
    QFETCH(QString, locale);
    QFETCH(bool, letter);
    QCOMPARE(usesLetterPaper(QLocale(locale)), letter);
}

// Each phase row carries weight, CG, forward and aft limits, a MAC figure and a mark. The zones
// split the passengers' 1700 evenly, 1700 / 3 = 566.7 each, so two in Rows 1-2 weigh 1133.3. The
// holds' 300 + 100 match the 400 of bags.
void TestSheetDocument::balanceComesWithItsLimitsAndWords() {
    const SheetDocument doc = makeSheetDocument(test::fixtureBalancedInput(fixtureSheet()));
    QVERIFY(doc.balanceShown);
    QCOMPARE(doc.unit, QStringLiteral("kg"));
    QCOMPARE(doc.armUnit, QStringLiteral("in"));
    QCOMPARE(doc.balanceSummary, QStringLiteral("Balance within limits"));
    QStringList phases;
    for (const SheetDocument::BalancePhase& p : doc.balancePhases)
        phases << QStringList{p.name, p.weight, p.cg, p.forwardLimit, p.aftLimit, p.mac, p.mark}
                      .join(u' ');
    QCOMPARE(phases, (QStringList{"ZeroFuel 6100 97.0 92.2 107.8 17.5 within",
                                  "Takeoff 7250 99.1 94.5 105.5 22.6 within",
                                  "Landing 6650 98.1 93.3 106.7 20.2 within"}));
    QCOMPARE(doc.zones.size(), size_t(2));
    QCOMPARE((QStringList{doc.zones[0].name, doc.zones[0].count, doc.zones[0].weight}),
             (QStringList{"Rows 1-2", "2", "1133.3"}));
    QCOMPARE(doc.zones[1].weight, QStringLiteral("566.7"));
    QCOMPARE((QStringList{doc.holds[0].weight, doc.holds[1].weight}), (QStringList{"300", "100"}));
    QCOMPARE(doc.seating, QStringLiteral("Balance holds for any seating of 3 passengers."));
    // One chart point per phase; the take-off point is labelled TOW at 7250 and lies inside.
    QCOMPARE(doc.chart.points.size(), size_t(3));
    QCOMPARE(doc.chart.points[1].label, QStringLiteral("TOW"));
    QCOMPARE(doc.chart.points[1].weight, 7250.0);
    QVERIFY(doc.chart.points[1].inside);

    // Bags not all in the holds: no figures, and the page says what is left over.
    SheetDocumentInput unloaded = test::fixtureBalancedInput(fixtureSheet());
    // The holds now take 350 of the 400 of bags, leaving 50. The page names that in the summary
    // and an extra hold row, and drops phases, seating and chart points.
    unloaded.balanceLoad.holds = {300, 50};
    const SheetDocument waiting = makeSheetDocument(unloaded);
    QCOMPARE(waiting.balanceSummary, QStringLiteral("Not loaded: 50"));
    QVERIFY(waiting.balancePhases.empty());
    QCOMPARE(waiting.holds.back().name, QStringLiteral("Not loaded"));
    QCOMPARE(waiting.holds.back().weight, QStringLiteral("50"));
    QCOMPARE(waiting.seating, QString());
    QVERIFY(waiting.chart.points.empty());

    // With the Fwd line 2.5 further aft the flight is inside as seated, but not with the three
    // in front (93.3 against 94.7 at zero fuel): the page makes no promise about any seating.
    SheetDocumentInput narrow = test::fixtureBalancedInput(fixtureSheet());
    narrow.balanceData->forward = {{5000, 92.5}, {8000, 98.5}};
    const SheetDocument seated = makeSheetDocument(narrow);
    QCOMPARE(seated.balanceSummary, QStringLiteral("Balance within limits"));
    QCOMPARE(seated.seating, QString());

    // No balance data: the page as it was.
    const SheetDocument plain = makeSheetDocument(test::fixtureInput(fixtureSheet()));
    QVERIFY(!plain.balanceShown);
}

QTEST_GUILESS_MAIN(TestSheetDocument)
#include "tst_sheetdocument.moc"
