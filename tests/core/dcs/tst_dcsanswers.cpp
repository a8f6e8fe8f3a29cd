/*
 * Checks readFlightList and readManifest, which turn DCS JSON answers into rows keyed "Key1",
 * "Key2", and so on, plus failure descriptions. The helpers flatten each row into a '|'-joined
 * string, so a whole reading compares as one QStringList. manifest() and passenger() build answers
 * by pasting raw JSON fragments. Failures are matched by substring, not by whole text, and a
 * reading can hold rows and failures at the same time.
 */
#include "dcs/DcsAnswers.h"

#include <QTest>

using namespace volantix;

namespace {

// Joins key, departure, arrival, flight number, time and aircraft. For example:
// "Key1|PTY|DAV|123|07:45|HP-1501".
QStringList flightRows(const FlightListReading& reading) {
    QStringList rows;
    for (const FlightRow& r : reading.rows)
        rows.append(
            QStringList{r.key, r.departure, r.arrival, r.flightNumber, r.time, r.aircraft}.join(
                u'|'));
    return rows;
}

// The weight column goes through padWeight, so expected strings carry the padded text, such as "
// 23".
QStringList passengerRows(const ManifestReading& reading) {
    QStringList rows;
    for (const PassengerRow& r : reading.rows)
        rows.append(QStringList{r.key, r.record, r.lastName, r.first, QString::number(r.bags),
                                padWeight(r.weight)}
                        .join(u'|'));
    return rows;
}

// Both arguments are pasted in as raw JSON. passengers is a comma-joined list of passenger
// objects, and an empty string gives an empty passengerInfoList. The default total of 175 is the
// expected totalBagWeight for rows that pass none.
QString manifest(const QString& passengers, const QString& total = QStringLiteral("175")) {
    return QStringLiteral("{\"flightManifestInformation\":{\"flightLegs\":[{\"flightSummary\":"
                          "{\"baggageInformation\":{\"passengerBaggage\":{\"totalBaggageWeight\":"
                          "%1}}},\"passengerInfoList\":[%2]}]}}")
        .arg(total, passengers);
}

// Every argument is raw JSON: a string must bring its own quotes, "null" gives a JSON null, and
// "\"90\"" gives a number written as a string.
QString passenger(const QString& surname, const QString& given, const QString& record,
                  const QString& weight, const QString& bagWeight, const QString& bags) {
    return QStringLiteral("{\"surname\":%1,\"givenName\":%2,\"recordLocator\":%3,"
                          "\"passengerWeight\":%4,\"baggageInformation\":{\"totalBaggageWeight\":"
                          "%5,\"baggageQuantity\":%6}}")
        .arg(surname, given, record, weight, bagWeight, bags);
}

} // namespace

class TestDcsAnswers : public QObject {
    Q_OBJECT
private slots:
    void readsFlightList_data();
    void readsFlightList();
    void readsManifest_data();
    void readsManifest();
    void keepsEveryPassengerForTheChecks_data();
    void keepsEveryPassengerForTheChecks();
    void padsWeights_data();
    void padsWeights();
};

void TestDcsAnswers::readsFlightList_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("failure"); // a part of the failure's description, or empty

    // Keys follow answer order. The time is cut to five characters, so "07:45:00" becomes "07:45",
    // while "7:05" is already short enough to stay.
    QTest::newRow("flights in answer order, time cut to five characters")
        << "{\"flightList\":{\"flights\":[{\"flightNumber\":\"123\",\"flightLegs\":[{"
           "\"departureAirport\":\"PTY\",\"arrivalAirport\":\"DAV\",\"departureTime\":"
           "\"07:45:00\",\"flightRegistration\":\"HP-1501\"}]},{\"flightNumber\":\"125\","
           "\"flightLegs\":[{\"departureAirport\":\"PTY\",\"arrivalAirport\":\"BOC\","
           "\"departureTime\":\"7:05\",\"flightRegistration\":\"HP-1610\"}]}]}}"
        << QStringList{"Key1|PTY|DAV|123|07:45|HP-1501", "Key2|PTY|BOC|125|7:05|HP-1610"} << "";
    // Only the first leg of a flight is read; the DAV to BOC second leg gives no row.
    QTest::newRow("first leg only")
        << "{\"flightList\":{\"flights\":[{\"flightNumber\":\"7\",\"flightLegs\":["
           "{\"departureAirport\":\"PTY\",\"arrivalAirport\":\"DAV\",\"departureTime\":\"08:00\","
           "\"flightRegistration\":\"A\"},{\"departureAirport\":\"DAV\",\"arrivalAirport\":"
           "\"BOC\",\"departureTime\":\"09:30\",\"flightRegistration\":\"B\"}]}]}}"
        << QStringList{"Key1|PTY|DAV|7|08:00|A"} << "";
    // Non-text values become text: true reads as "True" and 1200 as "1200". The missing arrival
    // and registration come out empty rather than failing.
    QTest::newRow("numbers and booleans as plain text, missing members empty")
        << "{\"flightList\":{\"flights\":[{\"flightNumber\":123,\"flightLegs\":[{"
           "\"departureAirport\":true,\"departureTime\":1200}]}]}}"
        << QStringList{"Key1|True||123|1200|"} << "";
    // Keys go on counting past nine; airports, times and aircraft that come again and again
    // stay each row's own.
    QString twelve;
    QStringList twelveRows;
    // Arrival alternates with odd and even n, the time changes on every third flight and the tail
    // on every fourth. The expected rows cut the time with left(5), the same way the reader does.
    for (int n = 1; n <= 12; ++n) {
        const QString arrival = n % 2 == 1 ? QStringLiteral("DAV") : QStringLiteral("BOC");
        const QString time = n % 3 == 0 ? QStringLiteral("07:05") : QStringLiteral("07:45:00");
        const QString tail = n % 4 == 0 ? QStringLiteral("HP-1610") : QStringLiteral("HP-1501");
        twelve += QStringLiteral("%1{\"flightNumber\":\"%2\",\"flightLegs\":[{"
                                 "\"departureAirport\":\"PTY\",\"arrivalAirport\":\"%3\","
                                 "\"departureTime\":\"%4\",\"flightRegistration\":\"%5\"}]}")
                      .arg(n == 1 ? QString() : QStringLiteral(","))
                      .arg(100 + n)
                      .arg(arrival, time, tail);
        twelveRows << QStringLiteral("Key%1|PTY|%2|%3|%4|%5")
                          .arg(n)
                          .arg(arrival)
                          .arg(100 + n)
                          .arg(time.left(5), tail);
    }
    QTest::newRow("twelve flights, texts repeated")
        << QStringLiteral("{\"flightList\":{\"flights\":[%1]}}").arg(twelve) << twelveRows << "";
    // An empty array is not a failure; it simply gives no rows.
    QTest::newRow("empty flights array")
        << "{\"flightList\":{\"flights\":[]}}" << QStringList{} << "";
    QTest::newRow("no flightList")
        << "{\"error\":\"bad token\"}" << QStringList{} << "\"flightList\" is missing";
    QTest::newRow("flights not an array")
        << "{\"flightList\":{\"flights\":{}}}" << QStringList{} << "array";
    // The first flight's empty leg object still makes a row with only its number, "Key1|||1||".
    // The second flight's empty flightLegs then sets the failure without removing that row.
    QTest::newRow("rows before a failure stay")
        << "{\"flightList\":{\"flights\":[{\"flightNumber\":\"1\",\"flightLegs\":[{}]},"
           "{\"flightNumber\":\"2\",\"flightLegs\":[]}]}}"
        << QStringList{"Key1|||1||"} << "\"flightLegs\" is empty";
    // A null flight number is a failure, not an empty text, and no row is made.
    QTest::newRow("null where text is wanted")
        << "{\"flightList\":{\"flights\":[{\"flightNumber\":null,\"flightLegs\":[{}]}]}}"
        << QStringList{} << "null";
    // The last two rows expect the JSON parser's own messages, matched by their opening words.
    QTest::newRow("not JSON") << "<html>Bad gateway</html>" << QStringList{}
                              << "Expecting '{' or '['";
    QTest::newRow("cut off") << "{\"flightList\":{\"flights\":[{\"flightNumber\":\"1"
                             << QStringList{} << "Error parsing JSON:";
}

void TestDcsAnswers::readsFlightList() {
    QFETCH(QString, answer);
    QFETCH(QString, failure);
    const FlightListReading reading = readFlightList(answer);
    QTEST(flightRows(reading), "rows");
    // An empty failure column demands that no failure is set; a non-empty one demands a failure
    // containing it. QVERIFY2 prints the actual text when it does not match.
    QCOMPARE(reading.failure.has_value(), !failure.isEmpty());
    if (reading.failure)
        QVERIFY2(reading.failure->contains(failure), qPrintable(*reading.failure));
}

void TestDcsAnswers::readsManifest_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qint64>("bagWeight");
    QTest::addColumn<qint64>("paxWeight");
    QTest::addColumn<QStringList>("failures"); // parts of each failure's description

    // LEE, with zero bags, gets no row but his 60 still counts in the passenger weight. Keys count
    // only the kept rows, so GOMEZ is Key2. The given name shrinks to its first letter. A weight
    // of 85.5 counts as 86, and "90" written as a string counts as 90.
    QTest::newRow("rows with bags only, weights padded, sums")
        << manifest(passenger("\"PEREZ\"", "\"MARIA JOSE\"", "\"AB12CD\"", "70", "23", "1") + "," +
                    passenger("\"LEE\"", "\"ANN\"", "\"ZZ99ZZ\"", "60", "0", "0") + "," +
                    passenger("\"GOMEZ\"", "\"LUIS\"", "\"QQ11QQ\"", "85.5", "145", "3") + "," +
                    passenger("\"WU\"", "\"BO\"", "\"RR22RR\"", "\"90\"", "7", "1"))
        << QStringList{"Key1|AB12CD|PEREZ|M|1| 23", "Key2|QQ11QQ|GOMEZ|L|3|145",
                       "Key3|RR22RR|WU|B|1|  7"}
        << qint64(175) << qint64(70 + 60 + 86 + 90) << QStringList{};
    QTest::newRow("no passengers")
        << manifest(QString(), "0") << QStringList{} << qint64(0) << qint64(0) << QStringList{};
    // The total comes from the flight summary as written, 999, although the only bag weighs 10.
    QTest::newRow("total written as it comes")
        << manifest(passenger("\"A\"", "\"B\"", "\"R\"", "80", "10", "1"), "999")
        << QStringList{"Key1|R|A|B|1| 10"} << qint64(999) << qint64(80) << QStringList{};
    // The passenger without baggage data gets no row and a failure naming its 1-based position, 2.
    // Its weight, 75, is still summed, and the next kept passenger becomes Key2.
    QTest::newRow("passenger without baggageInformation is left out, weight counted")
        << manifest(passenger("\"A\"", "\"B\"", "\"R1\"", "80", "10", "1") + "," +
                    "{\"surname\":\"NOBAG\",\"givenName\":\"X\",\"passengerWeight\":75}" + "," +
                    passenger("\"C\"", "\"D\"", "\"R3\"", "82", "12", "1"))
        << QStringList{"Key1|R1|A|B|1| 10", "Key2|R3|C|D|1| 12"} << qint64(175)
        << qint64(80 + 75 + 82) << QStringList{"passenger 2 left out"};
    // Only the passenger with the null surname drops out; its weight of 70 still counts, so 80 +
    // 70 = 150.
    QTest::newRow("null surname: that passenger only is left out")
        << manifest(passenger("\"A\"", "\"B\"", "\"R1\"", "80", "10", "1") + "," +
                    passenger("null", "\"E\"", "\"R2\"", "70", "20", "2"))
        << QStringList{"Key1|R1|A|B|1| 10"} << qint64(175) << qint64(150)
        << QStringList{"passenger 2 left out"};
    // Without flightSummary the total stays 0 and a failure is recorded, but the passenger list is
    // still read.
    QTest::newRow("missing summary: total fails, passengers still read")
        << "{\"flightManifestInformation\":{\"flightLegs\":[{\"passengerInfoList\":[" +
               passenger("\"A\"", "\"B\"", "\"R1\"", "80", "10", "1") + "]}]}}"
        << QStringList{"Key1|R1|A|B|1| 10"} << qint64(0) << qint64(80)
        << QStringList{"\"flightSummary\" is missing"};
    QTest::newRow("empty flightLegs")
        << "{\"flightManifestInformation\":{\"flightLegs\":[]}}" << QStringList{} << qint64(0)
        << qint64(0) << QStringList{"\"flightLegs\" is empty"};
    QTest::newRow("not JSON: one failure") << "Service Unavailable" << QStringList{} << qint64(0)
                                           << qint64(0) << QStringList{"Expecting '{' or '['"};
    // A weight of 1e12 is left out of the sum, which stays 0, and reported as a failure, while the
    // passenger's row is kept.
    QTest::newRow("weight beyond 32 bits")
        << manifest(passenger("\"A\"", "\"B\"", "\"R1\"", "1e12", "10", "1"))
        << QStringList{"Key1|R1|A|B|1| 10"} << qint64(175) << qint64(0)
        << QStringList{"passenger 1 weight not counted"};
}

void TestDcsAnswers::readsManifest() {
    QFETCH(QString, answer);
    QFETCH(QStringList, failures);
    const ManifestReading reading = readManifest(answer);
    QTEST(passengerRows(reading), "rows");
    QTEST(reading.totalBagWeight, "bagWeight");
    QTEST(reading.passengerWeight, "paxWeight");
    // Failures are compared position by position, so both their count and their order must match.
    QCOMPARE(reading.failures.size(), failures.size());
    for (qsizetype i = 0; i < failures.size(); ++i)
        QVERIFY2(reading.failures[i].contains(failures[i]), qPrintable(reading.failures[i]));
}

void TestDcsAnswers::keepsEveryPassengerForTheChecks_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("passengers"); // record|surname|given|weight|bags|bag weight
    // Unlike the rows, the passengers list keeps LEE with zero bags and keeps the full given name.
    QTest::newRow("with and without bags")
        << manifest(passenger("\"PEREZ\"", "\"MARIA JOSE\"", "\"AB12CD\"", "70", "23", "1") + "," +
                    passenger("\"LEE\"", "\"ANN\"", "\"ZZ99ZZ\"", "60", "0", "0"))
        << QStringList{"AB12CD|PEREZ|MARIA JOSE|70|1|23", "ZZ99ZZ|LEE|ANN|60|0|0"};
    // With baggageInformation missing, bags and bag weight are absent, shown as "-", while the
    // record, names and weight are still kept.
    QTest::newRow("a broken bag record: what can be read is kept")
        << manifest("{\"surname\":\"NOBAG\",\"givenName\":\"X\",\"recordLocator\":\"R2\","
                    "\"passengerWeight\":75}")
        << QStringList{"R2|NOBAG|X|75|-|-"};
    // The weight that does not fit in 32 bits is left absent rather than cut down.
    QTest::newRow("a weight beyond 32 bits is not guessed")
        << manifest(passenger("\"A\"", "\"B\"", "\"R1\"", "1e12", "10", "1"))
        << QStringList{"R1|A|B|-|1|10"};
}

void TestDcsAnswers::keepsEveryPassengerForTheChecks() {
    QFETCH(QString, answer);
    const ManifestReading reading = readManifest(answer);
    QStringList seen;
    // Absent values print as "-", so "not read" stays distinct from a real 0.
    const auto number = [](const std::optional<qint64>& n) {
        return n ? QString::number(*n) : QStringLiteral("-");
    };
    for (const ManifestPassenger& p : reading.passengers)
        seen << QStringList{p.record,         p.surname,      p.givenName,
                            number(p.weight), number(p.bags), number(p.bagWeight)}
                    .join(u'|');
    QTEST(seen, "passengers");
}

// padWeight right-aligns to three characters. Past three digits it keeps the last three, so 1450
// gives "450".
void TestDcsAnswers::padsWeights_data() {
    QTest::addColumn<qint64>("weight");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit") << qint64(5) << "  5";
    QTest::newRow("two digits") << qint64(45) << " 45";
    QTest::newRow("three digits") << qint64(145) << "145";
    QTest::newRow("four digits keep the last three") << qint64(1450) << "450";
}

void TestDcsAnswers::padsWeights() {
    QFETCH(qint64, weight);
    QTEST(padWeight(weight), "text");
}

QTEST_GUILESS_MAIN(TestDcsAnswers)
#include "tst_dcsanswers.moc"
