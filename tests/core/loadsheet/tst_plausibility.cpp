// What a load controller would question in a manifest and a sheet: one table, a manifest a row.
#include "loadsheet/Plausibility.h"

#include <QTest>

using namespace volantix;

namespace {

// "record surname given weight bags bagWeight", "-" for a member the DCS left unreadable.
ManifestPassenger passenger(const QString& line) {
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
};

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
    QTest::newRow("bags over 32 kg each on average, and just at 32")
        << -1 << QStringList{"AB1234 RUIZ MARIA 72 2 66", "AB1234 RUIZ JOSE 88 2 64"} << qint64(130)
        << "=" << QStringList{"AB1234 RUIZ, MARIA: 66 kg in 2 bags, over 32 kg a bag."};
    // Half a kilo over is over: 65 kg in two bags is 32.5 a bag.
    QTest::newRow("bags over 32 kg a bag by a fraction")
        << -1 << QStringList{"AB1234 RUIZ MARIA 72 2 65"} << qint64(65) << "="
        << QStringList{"AB1234 RUIZ, MARIA: 65 kg in 2 bags, over 32 kg a bag."};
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
    QTest::newRow("bag total not read: nothing to compare")
        << -1 << clean << qint64(-1) << "=" << QStringList{};
    QTest::newRow("unreadable members are not guessed at")
        << -1 << QStringList{"AB1234 RUIZ MARIA - - -"} << qint64(0) << "=" << QStringList{};
    QTest::newRow("Pax Weight typed over")
        << -1 << clean << qint64(58) << "200"
        << QStringList{"Pax Weight reads 200, but the manifest's passengers weigh 225."};
    QTest::newRow("Pax Weight typed as the same number")
        << -1 << clean << qint64(58) << " 225 " << QStringList{};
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
    if (seats >= 0)
        facts.seats = seats;
    for (const QString& line : passengers) {
        facts.passengers.push_back(passenger(line));
        facts.passengerWeight += facts.passengers.back().weight.value_or(0);
    }
    if (bagTotal >= 0)
        facts.totalBagWeight = bagTotal;
    QStringList all = manifestWarnings(facts);
    const QString typed = paxWeight == u"=" ? QString::number(facts.passengerWeight) : paxWeight;
    if (const QString pax = paxWeightWarning(facts, typed); !pax.isEmpty())
        all << pax;
    QCOMPARE(all, expected);

    // Before any manifest was read there is nothing to question.
    facts.read = false;
    QCOMPARE(manifestWarnings(facts), QStringList());
    QCOMPARE(paxWeightWarning(facts, QStringLiteral("999")), QString());
}

QTEST_GUILESS_MAIN(TestPlausibility)
#include "tst_plausibility.moc"
