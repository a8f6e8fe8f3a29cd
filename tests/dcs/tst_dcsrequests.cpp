/*
 * Checks the bodies the program sends to the DCS and its error texts. flightListBody and
 * manifestBody, fed a fixed point of sale, must match golden JSON files byte for byte. A set of
 * awkward values is then pushed through both builders and the result parsed back, to show each
 * value lands whole inside its own JSON string and adds or displaces no member. Last, the three
 * dcsmessages formatters are compared as exact strings, CRLF breaks included.
 */
#include "dcs/DcsRequests.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace volantix;

namespace {

// Reads a fixture from the test fixtures folder. If the file cannot be opened, it returns a marker
// text instead of an empty array, so the byte comparison fails visibly.
QByteArray golden(const char* name) {
    QFile file(QStringLiteral(VOLANTIX_TEST_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing golden file>");
}

// The agent sine and terminal ID used by both golden bodies and by the value tests. Changing them
// means regenerating the golden files.
const PointOfSale kStartPos{QStringLiteral("HZK07WUAG"), QStringLiteral("HZK07WUT05")};

} // namespace

class TestDcsRequests : public QObject {
    Q_OBJECT
private slots:
    void flightListBodyMatchesGoldenFile();
    void manifestBodyMatchesGoldenFile();
    void hostileValuesCannotChangeTheBody_data();
    void hostileValuesCannotChangeTheBody();
    void messagesAreExact();
};

// Registration and arrival are empty here, so the golden file records how empty filters are
// written.
void TestDcsRequests::flightListBodyMatchesGoldenFile() {
    QCOMPARE(
        flightListBody(kStartPos, QStringLiteral("PTY"), QString(), QString(), QDate(2026, 12, 5)),
        golden("flight_list_request.json"));
}

// The flight number is passed as text, and the carrier is not an argument.
void TestDcsRequests::manifestBodyMatchesGoldenFile() {
    QCOMPARE(
        manifestBody(kStartPos, QStringLiteral("PTY"), QDate(2026, 12, 5), QStringLiteral("123")),
        golden("manifest_request.json"));
}

// Each value tries to end a JSON string early or bend the syntax. The first would, if pasted in
// raw, add an arrivalLocation member of its own.
void TestDcsRequests::hostileValuesCannotChangeTheBody_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("double quote") << "PTY\",\"arrivalLocation\":\"XXX";
    QTest::newRow("backslash") << "PTY\\";
    QTest::newRow("line break") << "PTY\r\n}";
    QTest::newRow("control character") << QStringLiteral("PTY") + QChar(0x01);
    QTest::newRow("braces") << "}}}";
    QTest::newRow("non-ASCII") << "Panamá";
}

// The value goes in as both departure and registration and must come back unchanged from a real
// JSON parse. The schedule must still have four keys, and arrival must stay empty, so no injected
// member took effect.
void TestDcsRequests::hostileValuesCannotChangeTheBody() {
    QFETCH(QString, value);
    const QByteArray list = flightListBody(kStartPos, value, QString(), value, QDate(2026, 1, 2));
    QJsonParseError error;
    // If parsing fails, the chained lookups yield empty objects instead of throwing, which is why
    // the parse error is checked right after.
    const QJsonObject schedule = QJsonDocument::fromJson(list, &error)
                                     .object()[QLatin1String("FlightList")]
                                     .toObject()[QLatin1String("flightsScheduleInformation")]
                                     .toObject();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(schedule.keys().size(), 4);
    QCOMPARE(schedule[QLatin1String("departureLocation")].toString(), value);
    QCOMPARE(schedule[QLatin1String("flightRegistration")].toString(), value);
    QCOMPARE(schedule[QLatin1String("arrivalLocation")].toString(), QString());

    // In the manifest, the value fills departure and flight number, while the carrier stays "WU"
    // whatever the caller passes.
    const QByteArray manifest = manifestBody(kStartPos, value, QDate(2026, 1, 2), value);
    const QJsonObject info = QJsonDocument::fromJson(manifest, &error)
                                 .object()[QLatin1String("FlightManifest")]
                                 .toObject()[QLatin1String("airInformation")]
                                 .toObject()[QLatin1String("originDestinationInformation")]
                                 .toObject();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(info[QLatin1String("departureLocation")].toString(), value);
    QCOMPARE(info[QLatin1String("flightInformation")]
                 .toObject()[QLatin1String("flightNumber")]
                 .toString(),
             value);
    QCOMPARE(info[QLatin1String("flightInformation")]
                 .toObject()[QLatin1String("flightCarrier")]
                 .toString(),
             QStringLiteral("WU"));
}

// The formatters join parts with CRLF and end with a fixed tip.
void TestDcsRequests::messagesAreExact() {
    QCOMPARE(dcsmessages::status(401, QStringLiteral("{\"error\":\"bad token\"}")),
             QStringLiteral("Error: Status 401\r\nResponse: {\"error\":\"bad token\"}\r\n"
                            "Tip: Check JSON payload or token."));
    QCOMPARE(dcsmessages::transport(7, QStringLiteral("Failed to connect")),
             QStringLiteral("Run-time error 7: Failed to connect\r\n"
                            "Tip: Run 'ipconfig /flushdns' in CMD."));
    // A 600-character response is cut to its first 500 characters. The "%1" in the reason stays
    // literal, so the reason is not substituted a second time.
    const QString long600 = QString(600, u'x');
    QCOMPARE(dcsmessages::reading(QStringLiteral("why %1"), long600),
             QStringLiteral("JSON Parse Error: why %1\r\n\r\nFirst 500 chars of response:\r\n") +
                 QString(500, u'x'));
}

QTEST_GUILESS_MAIN(TestDcsRequests)
#include "tst_dcsrequests.moc"
