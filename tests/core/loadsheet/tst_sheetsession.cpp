// The flight on the sheet: what a new one starts from, what it takes over from the last one on
// purpose, and the agent's changes to it.
#include "loadsheet/SheetSession.h"

#include <QSignalSpy>
#include <QTest>

using namespace volantix;

namespace {

// Only the weight varies: every other field is the same fixed text and count, so rows built here
// differ only in the figure the rush-bag sums add up.
PassengerRow bag(qint64 weight) {
    return {QStringLiteral("Key"),
            QStringLiteral("REC"),
            QStringLiteral("NAME"),
            QStringLiteral("N"),
            1,
            weight};
}

// Every session here uses this one flight, so a following session can differ from the last one
// only through what carriedOver hands on.
SelectedFlight flight301() {
    return {QStringLiteral("HP-1501"), QStringLiteral("C208"), QStringLiteral("301"),
            QStringLiteral("PTY"), QDate(2026, 12, 13)};
}

// Each row's four C strings become the table's four text columns in the same order; an empty
// string stays an empty column, as in rows that give no fourth value.
AircraftConfigTable file(std::initializer_list<std::array<const char*, 4>> rows) {
    AircraftConfigTable table;
    for (const auto& r : rows)
        table.push_back(
            {QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])});
    return table;
}

// The totals agree with the rows: bags 23 + 30 = 53 and passengers 70 + 60 = 130 over a count of
// 2, with totalBagWeightRead set alongside the 53.
ManifestReading manifest() {
    ManifestReading reading;
    reading.totalBagWeight = 53;
    reading.totalBagWeightRead = true;
    reading.passengerWeight = 130;
    reading.passengerCount = 2;
    reading.rows = {bag(23), bag(30)};
    reading.passengers = {
        {QStringLiteral("OL0001"), QStringLiteral("OLSEN"), QStringLiteral("KARI"), 70, 1, 23},
        {QStringLiteral("OL0001"), QStringLiteral("OLSEN"), QStringLiteral("KARI"), 60, 1, 30}};
    return reading;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry an aircraft table as a test-data column.
Q_DECLARE_METATYPE(volantix::AircraftConfigTable)

class TestSheetSession : public QObject {
    Q_OBJECT
private slots:
    void carriesOverTheCodesAndLimitsOnly_data();
    void carriesOverTheCodesAndLimitsOnly();
    void nothingElseOfTheLastFlightStays();
    void rushBagsSumTheMarkedWeights_data();
    void rushBagsSumTheMarkedWeights();
    void holdsFollowTheDeadloadUntilLoadedByHand();
};

// The first row's single W1 line touches neither the codes nor the limits. In the third row W3 and
// W5 both give 2858, which lands in the first and fourth slots (zero-fuel and landing), while ramp
// and take-off keep 8785 and 8750.
void TestSheetSession::carriesOverTheCodesAndLimitsOnly_data() {
    QTest::addColumn<AircraftConfigTable>("aircraftFile");
    QTest::addColumn<QString>("agentSine");
    QTest::addColumn<QList<qint32>>("limits"); // zero-fuel, ramp, take-off, landing
    // These are the same four limits the test body carries over, so a row that changes nothing
    // expects them back as they were.
    const QList<qint32> before{8000, 8785, 8750, 8500};
    QTest::newRow("a file without Z2 or limits keeps both")
        << file({{"W1", "BEW", "4015", ""}}) << "AGT1501" << before;
    QTest::newRow("Z2 replaces the codes")
        << file({{"Z2", "Point of sale", "AGT1610", "TRM1610"}}) << "AGT1610" << before;
    QTest::newRow("W3 and W5 replace their limits alone")
        << file({{"W3", "MZFW", "2858", ""}, {"W5", "MLW", "2858", ""}}) << "AGT1501"
        << QList<qint32>{2858, 8785, 8750, 2858};
}

void TestSheetSession::carriesOverTheCodesAndLimitsOnly() {
    QFETCH(AircraftConfigTable, aircraftFile);
    QFETCH(QList<qint32>, limits);
    const CarriedOver carried{{QStringLiteral("AGT1501"), QStringLiteral("TRM1501")},
                              {8000, 8785, 8750, 8500}};
    SheetSession session(flight301(), carried);
    QCOMPARE(session.carriedOver(), carried);
    // The carried limits reach the sheet at construction, before any aircraft file is applied:
    // 8750, the third carried limit, is already the take-off maximum.
    QCOMPARE(session.sheet().MaxTakeoffWeight, 8750);
    session.applyAircraftFile(aircraftFile);
    // The file is applied and the selection finished before carriedOver is read again, so the
    // comparison sees only what a Z2, W3 or W5 row replaced.
    session.finishSelection(LightState::Neutral);
    const CarriedOver next = session.carriedOver();
    QTEST(next.pointOfSale.agentSine, "agentSine");
    // The limits are copied into a QList so they compare element by element with the data column,
    // in the same zero-fuel, ramp, take-off, landing order.
    QCOMPARE(QList<qint32>(next.limits.begin(), next.limits.end()), limits);
    // The next flight's sheet starts from them.
    const SheetSession following(flight301(), next);
    QCOMPARE(following.carriedOver(), next);
}

void TestSheetSession::nothingElseOfTheLastFlightStays() {
    // The last flight is filled in every way the agent can fill it: an aircraft file with one
    // seat, crew, a two-passenger manifest, typed fuel and a rush bag. Each of these is then
    // checked as gone on the next flight.
    SheetSession last(flight301(), {});
    last.applyAircraftFile(file({{"W1", "BEW", "5320", ""}, {"S1", "Seats", "1", ""}}));
    last.setCrewChoices({{QStringLiteral("Rivera, Ana")}, {}, {}});
    last.applyManifest(manifest());
    last.finishSelection(LightState::Neutral);
    last.setSheetText(LoadSheet::FuelWeight, QStringLiteral("900"));
    // Index 0 of the passenger list is the row weighing 30 here, so the rush total reads -30
    // rather than -23.
    last.toggleRush(0);
    QVERIFY(!last.warnings().isEmpty()); // two passengers for one seat
    QCOMPARE(last.sheet().text(LoadSheet::RushBags), QStringLiteral("-30"));

    const SheetSession next(flight301(), last.carriedOver());
    // A sheet that has a flight starts every field at "0"; the flightless sheet below leaves the
    // fields as empty text instead.
    for (int field = 0; field < LoadSheet::kFieldCount; ++field)
        QCOMPARE(next.sheet().text(field), QStringLiteral("0"));
    QCOMPARE(next.passengers().rowCount(), 0);
    QCOMPARE(next.crewChoices().pic, QStringList());
    QCOMPARE(next.warnings(), QStringList());
    QCOMPARE(next.passengerCount(), 0);
    QVERIFY(next.aircraftFile().empty());
    QCOMPARE(next.light(), LightState::Neutral);
    // No flight at all: nothing to print, the boxes empty as at start.
    const SheetSession none(last.carriedOver());
    QVERIFY(!none.hasFlight());
    QCOMPARE(none.flight().flightNumber, QString());
    QCOMPARE(none.sheet().text(LoadSheet::BasicEmptyWeight), QString());
}

// Each toggle flips one row into or out of the sum, which is written negated. Rows 1 and 2 give
// -(30 + 23) = -53. Toggling row 0 twice adds and then removes 145, leaving "0" rather than the
// untouched empty text. Indexes 5 and -1 lie outside the list and leave the field empty. Two
// weights of 2000000000 would make 4000000000, past the largest 32-bit value, so the sum stops at
// 2147483647.
void TestSheetSession::rushBagsSumTheMarkedWeights_data() {
    QTest::addColumn<QList<qint64>>("weights");
    QTest::addColumn<QList<int>>("toggles"); // rows double-clicked, in order
    QTest::addColumn<QString>("rushBags");
    QTest::newRow("two rows") << QList<qint64>{145, 30, 23} << QList<int>{1, 2} << "-53";
    QTest::newRow("the same row twice restores")
        << QList<qint64>{145, 30} << QList<int>{0, 0} << "0";
    QTest::newRow("no double-click writes nothing") << QList<qint64>{145} << QList<int>{} << "";
    QTest::newRow("a row that is not there changes nothing")
        << QList<qint64>{145} << QList<int>{5, -1} << "";
    // The list shows 145; the bags weigh 1145, and that is what comes off.
    QTest::newRow("a weight of four digits counts whole")
        << QList<qint64>{1145, 23} << QList<int>{0} << "-1145";
    QTest::newRow("a sum beyond 32 bits stops at the largest")
        << QList<qint64>{2000000000, 2000000000} << QList<int>{0, 1} << "-2147483647";
}

void TestSheetSession::rushBagsSumTheMarkedWeights() {
    QFETCH(QList<qint64>, weights);
    QFETCH(QList<int>, toggles);
    // A session with no flight still takes rows and rush toggles; the rows are set on the
    // passenger model directly instead of coming from a manifest.
    SheetSession session;
    std::vector<PassengerRow> rows;
    for (const qint64 weight : weights)
        rows.push_back(bag(weight));
    session.passengers().setRows(rows);
    QSignalSpy light(&session, &SheetSession::lightChanged);
    for (const int row : toggles)
        session.toggleRush(row);
    QTEST(session.sheet().text(LoadSheet::RushBags), "rushBags");
    // Rows where nothing changed may send no lightChanged, so the light is checked only when the
    // spy saw the signal, and then it must read Changed.
    if (!light.isEmpty())
        QCOMPARE(session.light(), LightState::Changed);
}

// Holds of 40 at 50 and 100 at 150: the 53 of bags fill the first and put 13 in the second.
void TestSheetSession::holdsFollowTheDeadloadUntilLoadedByHand() {
    SheetSession session(flight301(), {});
    session.applyAircraftFile(file({{"W1", "BEW", "5000", "100"},
                                    {"P6", "Captain", "200", "100"},
                                    {"F6", "Tanks", "1000", "100"},
                                    {"R1", "Rows", "4", "100"},
                                    {"H1", "Pod A", "40", "50"},
                                    {"H2", "Pod B", "100", "150"},
                                    {"E1", "Fwd", "4000", "90"},
                                    {"E2", "Fwd", "8000", "90"},
                                    {"E3", "Aft", "4000", "110"},
                                    {"E4", "Aft", "8000", "110"}}));
    session.applyManifest(manifest());
    session.finishSelection(LightState::Neutral);
    // balanceData is checked before any hold figure is read; the file here carries more rows than
    // in the other tests, and the manifest supplies the 53 of bags.
    QVERIFY(session.balanceData());
    QCOMPARE(session.balanceLoad().holds, (std::vector<double>{40, 13}));
    // The 30 taken off come out of the holds; so does a bag weight typed over.
    session.toggleRush(0);
    // With row 0's 30 taken off, 53 - 30 = 23 fits in the first hold and the second is left empty.
    QCOMPARE(session.balanceLoad().holds, (std::vector<double>{23, 0}));
    QVERIFY(session.balance().workedOut());
    // Typing 123 over the bag weight while the 30 is still off leaves 123 - 30 = 93, split as 40
    // into the first hold and 53 into the second.
    session.setSheetText(LoadSheet::BagWeight, QStringLiteral("123"));
    QCOMPARE(session.balanceLoad().holds, (std::vector<double>{40, 53}));
    // Once the agent loads a hold, the holds are theirs: what is left over shows as not loaded.
    session.setHoldWeight(0, 30);
    // The first hold was just set by hand to 30, and toggling row 0 again brings its 30 back,
    // making the deadload 123. The holds stay at 30 and 53, and the 40 left over means the balance
    // is not worked out.
    session.toggleRush(0);
    QCOMPARE(session.balanceLoad().holds, (std::vector<double>{30, 53}));
    QVERIFY(!session.balance().workedOut());
}

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSheetSession)
#include "tst_sheetsession.moc"
