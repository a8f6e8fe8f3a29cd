// What a load controller would question in a manifest and a sheet: one table, a manifest a row.
#include "loadsheet/Plausibility.h"

#include <QTest>

using namespace volantix;

namespace {

// "record surname given weight bags bagWeight", "-" for a member the DCS left unreadable.
ManifestPassenger passenger(const QString& line) {
    // Splits on single spaces, so every member must be one word and six words are needed. A member
    // of "-" becomes an empty optional; any other goes through toLongLong, which gives 0 for text
    // that is no number.
    const QStringList f = line.split(u' ');
    const auto number = [&](int i) -> std::optional<qint64> {
        return f.at(i) == u"-" ? std::nullopt : std::optional<qint64>(f.at(i).toLongLong());
    };
    return {f.at(0), f.at(1), f.at(2), number(3), number(4), number(5)};
}

} // namespace

class TestPlausibility : public QObject {
    Q_OBJECT
private slots:
    void warnings_data();
    void warnings();
    void poundsHaveTheirOwnLimits();
    void sheetChecks_data();
    void sheetChecks();
};

// Each row expects manifestWarnings' lines followed by paxWeightWarning's, in that order. In the
// clean flight the bags add to 18 + 40 + 0 = 58 and the people to 72 + 88 + 65 = 225, the sums the
// bag total and Pax Weight rows compare against.
void TestPlausibility::warnings_data() {
    QTest::addColumn<int>("seats"); // -1: the aircraft file gives none
    QTest::addColumn<QStringList>("passengers");
    QTest::addColumn<qint64>("bagTotal");   // -1: the summary could not be read
    QTest::addColumn<QString>("paxWeight"); // the sheet's Pax Weight; "=" the manifest's sum
    QTest::addColumn<QStringList>("expected");

    const QStringList clean = {"AB1234 RUIZ MARIA 72 1 18", "AB1234 RUIZ JOSE 88 2 40",
                               "CD5678 CHEN WEI 65 0 0"};
    QTest::newRow("a clean flight") << 3 << clean << qint64(58) << "=" << QStringList{};
    QTest::newRow("more passengers than seats")
        << 2 << clean << qint64(58) << "="
        << QStringList{"3 passengers in the manifest for 2 seats."};
    QTest::newRow("seats not known") << -1 << clean << qint64(58) << "=" << QStringList{};
    // 66 kg in 2 bags is 33 a bag and flagged, while 64 in 2 is exactly 32 and passes: only
    // strictly over 32 is questioned.
    QTest::newRow("bags over 32 kg each on average, and just at 32")
        << -1 << QStringList{"AB1234 RUIZ MARIA 72 2 66", "AB1234 RUIZ JOSE 88 2 64"} << qint64(130)
        << "=" << QStringList{"AB1234 RUIZ, MARIA: 66 kg in 2 bags, over 32 kg a bag."};
    // Half a kilo over is over: 65 kg in two bags is 32.5 a bag.
    QTest::newRow("bags over 32 kg a bag by a fraction")
        << -1 << QStringList{"AB1234 RUIZ MARIA 72 2 65"} << qint64(65) << "="
        << QStringList{"AB1234 RUIZ, MARIA: 65 kg in 2 bags, over 32 kg a bag."};
    // A bag weight with no bag counted gets its own wording instead of a per-bag average.
    QTest::newRow("bags weighed, none counted")
        << -1 << QStringList{"AB1234 RUIZ MARIA 72 0 12"} << qint64(12) << "="
        << QStringList{"AB1234 RUIZ, MARIA: 12 kg of bags, but no bag counted."};
    QTest::newRow("weights of 0, below 0 and over 250; 250 and 1 are fine")
        << -1
        << QStringList{"A1 ONE X 0 0 0", "A2 TWO Y -5 0 0", "A3 THREE Z 251 0 0",
                       "A4 FOUR W 250 0 0", "A5 FIVE V 1 0 0"}
        << qint64(0) << "="
        << QStringList{"A1 ONE, X weighs 0 kg.", "A2 TWO, Y weighs -5 kg.",
                       "A3 THREE, Z weighs 251 kg, over 250."};
    // Duplicates match on record, surname and given name together. A third copy adds no line, and
    // a different given name or record is another passenger.
    QTest::newRow("listed twice, once told even when three times")
        << -1
        << QStringList{"AB1234 RUIZ MARIA 72 0 0", "AB1234 RUIZ MARIA 72 0 0",
                       "AB1234 RUIZ MARIA 72 0 0", "AB1234 RUIZ JOSE 72 0 0",
                       "XY9999 RUIZ MARIA 72 0 0"}
        << qint64(0) << "=" << QStringList{"AB1234 RUIZ, MARIA is listed twice."};
    QTest::newRow("bag total not the passengers' sum")
        << -1 << clean << qint64(70) << "="
        << QStringList{"Checked bags total 70 kg, but the passengers' bags add up to 58 kg."};
    // Any difference is questioned, a kilo as much as a bag.
    QTest::newRow("bag total one kilo off")
        << -1 << clean << qint64(59) << "="
        << QStringList{"Checked bags total 59 kg, but the passengers' bags add up to 58 kg."};
    // -1 leaves totalBagWeight unset, so the sum check does not run.
    QTest::newRow("bag total not read: nothing to compare")
        << -1 << clean << qint64(-1) << "=" << QStringList{};
    // With all three numbers unset there is no weight or bag warning, and the unset weight adds 0
    // to passengerWeight.
    QTest::newRow("unreadable members are not guessed at")
        << -1 << QStringList{"AB1234 RUIZ MARIA - - -"} << qint64(0) << "=" << QStringList{};
    // Pax Weight is compared as a number: 200 against 225 warns, while " 225 " with blanks around
    // passes.
    QTest::newRow("Pax Weight typed over")
        << -1 << clean << qint64(58) << "200"
        << QStringList{"Pax Weight reads 200, but the manifest's passengers weigh 225."};
    QTest::newRow("Pax Weight typed as the same number")
        << -1 << clean << qint64(58) << " 225 " << QStringList{};
    // Seat count comes first (with "1 seat" singular), then each passenger's own faults in list
    // order, then duplicates. The bag total 36 is 18 + 18, so no sum warning.
    QTest::newRow("two faults at once")
        << 1 << QStringList{"AB1234 RUIZ MARIA 0 1 18", "AB1234 RUIZ MARIA 0 1 18"} << qint64(36)
        << "="
        << QStringList{"2 passengers in the manifest for 1 seat.",
                       "AB1234 RUIZ, MARIA weighs 0 kg.", "AB1234 RUIZ, MARIA weighs 0 kg.",
                       "AB1234 RUIZ, MARIA is listed twice."};
}

void TestPlausibility::warnings() {
    QFETCH(int, seats);
    QFETCH(QStringList, passengers);
    QFETCH(qint64, bagTotal);
    QFETCH(QString, paxWeight);
    QFETCH(QStringList, expected);
    ManifestFacts facts;
    facts.read = true;
    // A row's -1 leaves seats, and below totalBagWeight, unset.
    if (seats >= 0)
        facts.seats = seats;
    for (const QString& line : passengers) {
        facts.passengers.push_back(passenger(line));
        // An unreadable weight adds 0 to the sum.
        facts.passengerWeight += facts.passengers.back().weight.value_or(0);
    }
    if (bagTotal >= 0)
        facts.totalBagWeight = bagTotal;
    QStringList all = manifestWarnings(facts);
    // "=" stands for the manifest's own sum typed back, which must raise no Pax Weight warning.
    const QString typed = paxWeight == u"=" ? QString::number(facts.passengerWeight) : paxWeight;
    if (const QString pax = paxWeightWarning(facts, typed); !pax.isEmpty())
        all << pax;
    QCOMPARE(all, expected);

    // Before any manifest was read there is nothing to question.
    facts.read = false;
    QCOMPARE(manifestWarnings(facts), QStringList());
    QCOMPARE(paxWeightWarning(facts, QStringLiteral("999")), QString());
}

// The LB unit has its own limits. 141 lb in 2 bags is 70.5 a bag, over 70, while 140 in 2 is
// exactly 70. 560 lb is over 550, and 540 is not. For one passenger the bag line comes before the
// weight line. 281 is 141 + 140, so no sum warning.
void TestPlausibility::poundsHaveTheirOwnLimits() {
    ManifestFacts facts;
    facts.read = true;
    facts.unit = weightUnit(QStringLiteral("LB"));
    facts.passengers = {passenger("AB1234 RUIZ MARIA 560 2 141"),
                        passenger("AB1234 RUIZ JOSE 540 2 140")};
    facts.totalBagWeight = 281;
    QCOMPARE(manifestWarnings(facts),
             (QStringList{"AB1234 RUIZ, MARIA: 141 lb in 2 bags, over 70 lb a bag.",
                          "AB1234 RUIZ, MARIA weighs 560 lb, over 550."}));
    // A unit name weightUnit does not know falls back to kg.
    QCOMPARE(weightUnit(QStringLiteral("stone")).name, QStringLiteral("kg"));
}

// Fields are set by number on a sheet of zeros with empty weight 1000 and a take-off limit of
// 2000. The messages show 4 is Bag Weight, 5 Addtl Weight and 8 Fuel Weight; 10 and 12 hold the
// taxi and trip figures.
void TestPlausibility::sheetChecks_data() {
    QTest::addColumn<QStringList>("texts"); // "field=text", set on a sheet of zeros
    QTest::addColumn<QList<int>>("zones");  // passengers a zone; empty: no balance data
    QTest::addColumn<QList<double>>("holds");
    QTest::addColumn<int>("manifest"); // the manifest's passengers; -1: none read
    QTest::addColumn<bool>("seatingEntered");
    QTest::addColumn<QString>("commander"); // "-": not asked
    QTest::addColumn<QStringList>("expected");
    // Fuel 200 covers taxi 20 and trip 100 in every row but those about fuel.
    const QStringList fuelled{"8=200", "10=20", "12=100", "3=300"};
    QTest::newRow("nothing to question")
        << fuelled << QList<int>{2, 1} << QList<double>{0, 0} << 3 << false << "-" << QStringList{};
    // Warnings follow field order, Bag Weight before Addtl Weight, not the order of the texts.
    // Each names what its text counts as by its leading number.
    QTest::newRow("a typed box that is no number")
        << fuelled + QStringList{"5=abc", "4=1,200"} << QList<int>{} << QList<double>{} << -1
        << false << "-"
        << QStringList{"Bag Weight reads '1,200', which counts as 1.",
                       "Addtl Weight reads 'abc', which counts as 0."};
    // 100 is below 20 + 100 = 120.
    QTest::newRow("less fuel than taxi and trip need")
        << QStringList{"8=100", "10=20", "12=100"} << QList<int>{} << QList<double>{} << -1 << false
        << "-"
        << QStringList{"Fuel Weight 100 kg is less than Taxi Burn and Enroute Fuel together, "
                       "120 kg."};
    // 600 is over the 500 capacity in the balance data, which the check sees only when zones are
    // given.
    QTest::newRow("more fuel than the tanks take")
        << QStringList{"8=600", "10=20", "12=100", "3=300"} << QList<int>{2, 1}
        << QList<double>{0, 0} << 3 << false << "-"
        << QStringList{"Fuel Weight 600 kg is over the fuel capacity of 500 kg."};
    QTest::newRow("a row heavier than the take-off limit")
        << fuelled + QStringList{"5=2500"} << QList<int>{} << QList<double>{} << -1 << false << "-"
        << QStringList{"Addtl Weight 2500 kg is more than the take-off limit of 2000 kg."};
    // Bag Weight 160 is split 60 and 100 over the holds, and only Nose, maximum 50, is over. Row 1
    // seats 3 in 2 seats, yet the zones still add to the manifest's 3, so no count line.
    QTest::newRow("a hold over its maximum, a zone over its seats")
        << fuelled + QStringList{"4=160"} << QList<int>{3, 0} << QList<double>{60, 100} << 3
        << false << "-"
        << QStringList{"Nose holds 60 kg, over its maximum of 50 kg.",
                       "Row 1 has 3 passengers for 2 seats."};
    // Zones adding to 2 against a manifest of 3 warn, though no zone is over its seats.
    QTest::newRow("zones that do not hold the manifest's passengers")
        << fuelled << QList<int>{2, 0} << QList<double>{0, 0} << 3 << false << "-"
        << QStringList{"The zones hold 2 passengers; the manifest lists 3."};
    // A commander of only blanks counts as none chosen. "-" in the other rows leaves commander
    // unset, which raises nothing.
    QTest::newRow("issued with no commander")
        << fuelled << QList<int>{2, 1} << QList<double>{0, 0} << 3 << false << " "
        << QStringList{"No commander (PIC) chosen."};
    QTest::newRow("issued with one") << fuelled << QList<int>{2, 1} << QList<double>{0, 0} << 3
                                     << false << "Rivera, Ana" << QStringList{};
}

void TestPlausibility::sheetChecks() {
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, zones);
    QFETCH(QList<double>, holds);
    QFETCH(int, manifest);
    QFETCH(bool, seatingEntered);
    QFETCH(QString, commander);
    LoadSheet sheet;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i)
        sheet.setText(i, QStringLiteral("0"));
    sheet.setText(LoadSheet::BasicEmptyWeight, QStringLiteral("1000"));
    sheet.MaxTakeoffWeight = 2000;
    for (const QString& text : texts)
        sheet.setText(text.section(u'=', 0, 0).toInt(), text.section(u'=', 1));
    sheet.recalculate();
    // Empty at 100 with zones of two seats at 80 and 120, holds of 50 and 100, tanks of 500.
    BalanceData data;
    data.emptyArm = 100;
    data.fuelCapacity = 500;
    data.fuelArm = 100;
    data.zones = {{QStringLiteral("Row 1"), 2, 80}, {QStringLiteral("Row 2"), 2, 120}};
    data.holds = {{QStringLiteral("Nose"), 50, 50}, {QStringLiteral("Tail"), 100, 150}};
    // The forward and aft lines are weight and arm points, here straight at 80 and 120.
    data.forward = {{500, 80}, {3000, 80}};
    data.aft = {{500, 120}, {3000, 120}};
    // Balance is worked out in every row, but the check points at it only when zones were given.
    const BalanceLoad load{std::vector<int>(zones.begin(), zones.end()),
                           std::vector<double>(holds.begin(), holds.end())};
    const BalanceResult result = workOutBalance(data, sheet, load);
    // SheetCheck takes the sheet and balance parts by pointer, so these locals are all declared
    // before it and used within this call.
    SheetCheck check;
    check.sheet = &sheet;
    check.unit = weightUnit(QStringLiteral("kg"));
    if (!zones.isEmpty()) {
        check.balance = &data;
        check.load = &load;
        check.result = &result;
    }
    if (manifest >= 0)
        check.manifestPassengers = manifest;
    check.seatingEntered = seatingEntered;
    if (commander != u"-")
        check.commander = commander;
    QTEST(sheetWarnings(check), "expected");
}

QTEST_GUILESS_MAIN(TestPlausibility)
#include "tst_plausibility.moc"
