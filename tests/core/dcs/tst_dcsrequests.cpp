/*
 * Pins the JSON bodies sent to the DCS and the texts shown for its failures. The flight-list and
 * manifest bodies are compared byte for byte with fixture files. They are then built from hostile
 * inputs and parsed back with QJsonDocument, to prove each value stays a single string member and
 * the shape never changes. The message helpers are compared with exact texts, including CR LF line
 * ends and truncation of long responses.
 */
#include "dcs/DcsRequests.h"

#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTest>

using namespace volantix;

namespace {

// Reads a fixture from the folder the build defines. A missing file yields a marker text that can
// never equal a body, so the comparison fails rather than the test crashing.
QByteArray golden(const char* name) {
    QFile file(QStringLiteral(VOLANTIX_TEST_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing golden file>");
}

// Agent sine and terminal ID of the point of sale used in both fixture bodies.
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

void TestDcsRequests::flightListBodyMatchesGoldenFile() {
    // Empty arrival and registration with the departure and date: the body must match the fixture
    // exactly, down to member order and spacing.
    QCOMPARE(
        flightListBody(kStartPos, QStringLiteral("PTY"), QString(), QString(), QDate(2026, 12, 5)),
        golden("flight_list_request.json"));
}

void TestDcsRequests::manifestBodyMatchesGoldenFile() {
    QCOMPARE(
        manifestBody(kStartPos, QStringLiteral("PTY"), QDate(2026, 12, 5), QStringLiteral("123")),
        golden("manifest_request.json"));
}

void TestDcsRequests::hostileValuesCannotChangeTheBody_data() {
    QTest::addColumn<QString>("value");
    // Each row tries to end a string early, inject members, break escaping, or feed characters
    // that a format string or a hand-written JSON writer could mishandle.
    QTest::newRow("double quote") << "PTY\",\"arrivalLocation\":\"XXX";
    QTest::newRow("lone quote") << "PT\"Y";
    QTest::newRow("backslash") << "PTY\\";
    QTest::newRow("escaped quote") << "\\\"";
    QTest::newRow("single quote") << "O'Hare";
    QTest::newRow("line breaks and tab") << "PTY\r\n}\t4";
    QTest::newRow("control characters") << QStringLiteral("PTY") + QChar(0x01) + QChar(0x1F);
    QTest::newRow("NUL") << QStringLiteral("12") + QChar(0) + QStringLiteral("3");
    // Placeholders must come through as literal text, not be filled in from other arguments.
    QTest::newRow("placeholders") << "%1%2%3";
    QTest::newRow("braces and brackets") << "}}}]}{";
    QTest::newRow("non-ASCII") << "Panamá ✈";
}

// The request bodies stay valid JSON of the same shape, carrying each value unchanged.
void TestDcsRequests::hostileValuesCannotChangeTheBody() {
    QFETCH(QString, value);
    // The hostile value also becomes the agent sine, so the point-of-sale part of the body is
    // covered too.
    const PointOfSale pos{value, kStartPos.terminalID};
    const QDate date(2026, 12, 5);

    QJsonParseError error;
    const QJsonDocument list =
        QJsonDocument::fromJson(flightListBody(pos, value, value, value, date), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    // A member injected beside FlightList would raise this count above one.
    QCOMPARE(list.object().size(), 1);
    const QJsonObject listRoot = list.object()[QLatin1String("FlightList")].toObject();
    QCOMPARE(listRoot[QLatin1String("point_of_sale")][QLatin1String("agentSine")].toString(),
             value);
    const QJsonObject schedule = listRoot[QLatin1String("flightsScheduleInformation")].toObject();
    // Departure, arrival, registration and date. A value that broke out of its string would add or
    // change members.
    QCOMPARE(schedule.keys().size(), 4);
    QCOMPARE(schedule[QLatin1String("departureLocation")].toString(), value);
    QCOMPARE(schedule[QLatin1String("arrivalLocation")].toString(), value);
    QCOMPARE(schedule[QLatin1String("flightRegistration")].toString(), value);
    QCOMPARE(schedule[QLatin1String("departureDate")][QLatin1String("date")].toString(),
             QStringLiteral("2026-12-05"));

    // An empty arrival stays an empty member beside the others.
    const QJsonObject noArrival =
        QJsonDocument::fromJson(flightListBody(kStartPos, value, QString(), value, date), &error)
            .object()[QLatin1String("FlightList")][QLatin1String("flightsScheduleInformation")]
            .toObject();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(noArrival.keys().size(), 4);
    // The empty arrival must be a real empty string, not null or a missing member.
    QCOMPARE(noArrival[QLatin1String("arrivalLocation")], QJsonValue(QString()));
    QCOMPARE(noArrival[QLatin1String("departureLocation")].toString(), value);

    const QJsonDocument manifest =
        QJsonDocument::fromJson(manifestBody(pos, value, date, value), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject info =
        manifest
            .object()[QLatin1String("FlightManifest")][QLatin1String("airInformation")]
                     [QLatin1String("originDestinationInformation")]
            .toObject();
    // Departure, date and flight information; the date is written as plain text here, not as an
    // object as in the flight list.
    QCOMPARE(info.keys().size(), 3);
    QCOMPARE(info[QLatin1String("departureLocation")].toString(), value);
    QCOMPARE(info[QLatin1String("departureDate")].toString(), QStringLiteral("2026-12-05"));
    QCOMPARE(info[QLatin1String("flightInformation")][QLatin1String("flightNumber")].toString(),
             value);
    // The carrier is fixed, whatever values come in.
    QCOMPARE(info[QLatin1String("flightInformation")][QLatin1String("flightCarrier")].toString(),
             QStringLiteral("WU"));
}

void TestDcsRequests::messagesAreExact() {
    // Status text: the code and the response body on CR LF lines, followed by a tip.
    QCOMPARE(dcsmessages::status(401, QStringLiteral("{\"error\":\"bad token\"}")),
             QStringLiteral("Error: Status 401\r\nResponse: {\"error\":\"bad token\"}\r\n"
                            "Tip: Check JSON payload or token."));
    // Transport text: the error number and its description, then a tip on its own CR LF line.
    QCOMPARE(dcsmessages::transport(7, QStringLiteral("Failed to connect")),
             QStringLiteral("Run-time error 7: Failed to connect\r\n"
                            "Tip: Run 'ipconfig /flushdns' in CMD."));
    const QString long600 = QString(600, u'x');
    // The reason is printed as given, with its literal %1. Of the 600-character response only the
    // first 500 are shown.
    QCOMPARE(dcsmessages::reading(QStringLiteral("why %1"), long600),
             QStringLiteral("JSON Parse Error: why %1\r\n\r\nFirst 500 chars of response:\r\n") +
                 QString(500, u'x'));
}

QTEST_GUILESS_MAIN(TestDcsRequests)
#include "tst_dcsrequests.moc"
