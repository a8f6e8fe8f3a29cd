// Talks to a running volantix-sim over HTTPS with libcurl, verifying against its CA, the way the
// program's own client does.

#include "SimServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <optional>
#include <thread>

namespace {

// The result of one send. Every field is filled even on failure: status stays 0 when no HTTP
// answer arrived, and the body holds whatever bytes came before a stop.
struct Reply {
    CURLcode code = CURLE_OK;
    long status = 0;
    QByteArray body;
    curl_off_t announcedLength = -1; // Content-Length, -1 when none
    long verifyResult = 0;           // the TLS peer verification result
    // The text curl left in its error buffer, empty when the transfer succeeded.
    QByteArray error;
};

// Per-request options whose defaults make an ordinary request: a JSON POST with the sim's token
// and a ten-second limit on the whole transfer.
struct Call {
    QByteArray method = "POST";
    QByteArray contentType = "application/json"; // empty: send no Content-Type
    // std::nullopt sends no token header at all. A present value, even a wrong one, is sent as
    // given.
    std::optional<QByteArray> token = QByteArray(SimServer::kToken);
    long timeoutMs = 10000;
    qint64 maxBytes = -1;   // abort once more than this arrived
    bool verifyHost = true; // the peer's chain is verified either way
};

// Context for collect: where to append and the byte limit. It lives on send's stack for the
// duration of curl_easy_perform.
struct Sink {
    QByteArray* body;
    qint64 maxBytes;
};

// curl's write callback. The chunk is appended before the limit is checked, so an aborted body is
// larger than maxBytes, which faults relies on. Returning anything but size * count makes curl
// stop with CURLE_WRITE_ERROR. For example, with a limit of 1 MiB, the chunk that takes the body
// past 1048576 bytes is kept, then the transfer ends.
size_t collect(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<Sink*>(target);
    sink->body->append(data, static_cast<qsizetype>(size * count));
    if (sink->maxBytes >= 0 && sink->body->size() > sink->maxBytes) {
        return 0; // too big: make curl give up
    }
    return size * count;
}

// Makes one blocking HTTPS request with a fresh easy handle. Only https and TLS 1.2 or later are
// allowed, and the peer chain is always checked against caFile. The host name check depends on the
// call. After the transfer, status, announced length and TLS verify result are read back, then the
// header list and the handle are freed. If the handle cannot be created, the reply carries
// CURLE_FAILED_INIT and status 0.
Reply send(const QString& baseUrl, const QString& caFile, const QString& path,
           const QByteArray& body, const Call& call = {}) {
    Reply reply;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        reply.code = CURLE_FAILED_INIT;
        return reply;
    }
    curl_slist* headers = nullptr;
    // An empty value after the colon makes curl leave its own header out.
    headers = curl_slist_append(headers, "Content-Type: " + call.contentType);
    if (call.token) {
        headers = curl_slist_append(headers, "KIU-API-Token: " + *call.token);
    }
    const QByteArray url = (baseUrl + path).toUtf8();
    const QByteArray ca = caFile.toLocal8Bit();
    // Starts empty, so reply.error is empty unless curl wrote a message.
    char errorText[CURL_ERROR_SIZE] = "";
    Sink sink{&reply.body, call.maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Any scheme other than https is refused by curl itself.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate name to match the host. 0 turns off only that check, while
    // VERIFYPEER keeps checking the chain, which certificateModes uses to separate the two flaws.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, call.verifyHost ? 2L : 0L);
    // With signals off, curl's time-outs do not use SIGALRM. This matters because
    // hangingRequestEnds calls send from a second thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, call.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // The method word is sent as given, so GET and other methods reach the server unchanged.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, call.method.constData());
    // Only a POST carries a body. The size is set before COPYPOSTFIELDS so that curl copies
    // exactly body.size() bytes instead of measuring a C string.
    if (call.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.constData());
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    // Blocks until the answer ends, the time-out fires, collect refuses more data, or the
    // connection drops.
    reply.code = curl_easy_perform(curl);
    // Read even after a failure. The status stays 0 when no status line arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &reply.announcedLength);
    // The OpenSSL chain result, X509_V_OK when the chain verified.
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &reply.verifyResult);
    reply.error = errorText;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

// Sends to the given server using its own base URL and CA file.
Reply send(SimServer& sim, const QString& path, const QByteArray& body, const Call& call = {}) {
    return send(sim.baseUrl(), sim.caFile(), path, body, call);
}

// Bodies written the way the program writes them: one line, keys in its order.
QByteArray flightListBody(const QString& date, const QString& departure,
                          const QString& registration = {}, const QString& arrival = {}) {
    // Writes the body by hand so the keys keep the program's order. The multi-argument arg fills
    // %1 to %4 in a single pass: departure, arrival, registration, date. An empty departure asks
    // for every station, and an empty registration or arrival applies no filter.
    return QStringLiteral("{\"FlightList\":{\"point_of_sale\":{\"agentSine\":\"HZK07WUAG\","
                          "\"terminalID\":\"HZK07WUT05\"},\"flightsScheduleInformation\":{"
                          "\"departureLocation\":\"%1\",\"arrivalLocation\":\"%2\","
                          "\"flightRegistration\":\"%3\",\"departureDate\":{\"date\":\"%4\","
                          "\"crossAllowedDateInd\":true}}}}")
        .arg(departure, arrival, registration, date)
        .toUtf8();
}

// Unlike the list, the date here is a plain string, not an object. refusals checks that the nested
// form is refused. The carrier defaults to "WU".
QByteArray manifestBody(const QString& date, const QString& departure, const QString& flight,
                        const QString& carrier = QStringLiteral("WU")) {
    return QStringLiteral("{\"FlightManifest\":{\"point_of_sale\":{\"agentSine\":\"HZK07WUAG\","
                          "\"terminalID\":\"HZK07WUT05\"},\"airInformation\":{"
                          "\"originDestinationInformation\":{\"departureLocation\":\"%1\","
                          "\"departureDate\":\"%2\",\"flightInformation\":{\"flightNumber\":"
                          "\"%3\",\"flightCarrier\":\"%4\"}}}}}")
        .arg(departure, date, flight, carrier)
        .toUtf8();
}

// Replaces (or, with no value, removes) the member at the dotted path of a JSON body.
QJsonObject edited(QJsonObject object, QStringList path, const std::optional<QJsonValue>& value) {
    const QString key = path.takeFirst();
    if (path.isEmpty()) {
        if (value) {
            object.insert(key, *value);
        } else {
            object.remove(key);
        }
    } else {
        object.insert(key, edited(object.value(key).toObject(), path, value));
    }
    return object;
}

QByteArray edited(const QByteArray& body, const QString& dotted,
                  const std::optional<QJsonValue>& value) {
    // Re-serialised compactly on one line. QJsonObject keeps keys sorted, so an edited body loses
    // the program's key order, which the server must accept.
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    return QJsonDocument(edited(object, dotted.split(u'.'), value)).toJson(QJsonDocument::Compact);
}

// Any level that is missing or of the wrong type yields an empty array. An error answer therefore
// reads as zero flights instead of failing here.
QJsonArray flightsOf(const Reply& reply) {
    return QJsonDocument::fromJson(reply.body)
        .object()
        .value(QStringLiteral("flightList"))
        .toObject()
        .value(QStringLiteral("flights"))
        .toArray();
}

QJsonObject firstLegOf(const QJsonValue& flightOrManifest) {
    return flightOrManifest.toObject()
        .value(QStringLiteral("flightLegs"))
        .toArray()
        .first()
        .toObject();
}

// Empty when the member is missing or is not a string.
QString text(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString();
}

// -1 when the member is missing or is not a whole number, so an absent weight cannot pass as 0.
int wholeNumber(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toInt(-1);
}

// The first leg of a manifest answer.
QJsonObject manifestLegOf(const QByteArray& body) {
    return firstLegOf(QJsonDocument::fromJson(body).object().value("flightManifestInformation"));
}

// Minutes since the epoch of a leg's departure or arrival ("departure"/"arrival").
qint64 minuteOf(const QJsonObject& leg, const QString& which) {
    // Joins which + "Date" and which + "Time" as ISO text and reads them in UTC, so no
    // daylight-saving shift can reorder legs. Returns -1 when either part does not parse. Example:
    // a leg leaving at "05:30:00" gives that day's midnight in minutes plus 330.
    const QDateTime at(QDate::fromString(leg.value(which + "Date").toString(), Qt::ISODate),
                       QTime::fromString(leg.value(which + "Time").toString(), Qt::ISODate),
                       QTimeZone::utc());
    return at.isValid() ? at.toSecsSinceEpoch() / 60 : -1;
}

// The demo's fleet file: its aircraft files give the seats.
QStringList demoFleet() {
    // The fleet file option, pointing at the demo file in the source tree.
    return {QStringLiteral("--fleet"), QStringLiteral(VOLANTIX_SOURCE_DIR "/demo/ACinfo.cdb")};
}

// The day most tests ask about, and the five stations the sim's flights start from by default.
const QString kDate = QStringLiteral("2026-12-05");
const QStringList kNetwork = {QStringLiteral("PTY"), QStringLiteral("DAV"), QStringLiteral("BOC"),
                              QStringLiteral("CHX"), QStringLiteral("ONX")};

// How faults classifies a reply: a complete HTTP answer, an answer that is not JSON, a body cut
// short, a time-out, or a body stopped at the client's size limit.
enum class Outcome { Answer, NotJson, PartialBody, TimedOut, TooBig };

} // namespace

// Registers the types so that they can be QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(CURLcode)

class TstSim : public QObject {
    Q_OBJECT

private slots:
    // curl's global state is set up once, before any handle is made. The shared server must come
    // up on loopback over https.
    void initTestCase();
    // Runs before every test function and every data row. The reset clears faults and the request
    // log, as faultScope and requestLog show, so each row starts from the same server state.
    void init();
    // The shared server is stopped before curl's global state is torn down.
    void cleanupTestCase();

    void flightList_data();
    void flightList();
    void flightListFiltersByRegistration();
    void manifest_data();
    void manifest();
    void manifestOfUnknownFlight_data();
    void manifestOfUnknownFlight();
    void madeUpDaysRepeat_data();
    void madeUpDaysRepeat();
    void madeUpDayFlies_data();
    void madeUpDayFlies();
    void stationListsAreViewsOfTheDay();
    void rolesOncePerStation_data();
    void rolesOncePerStation();
    void unbalancedFlightCarriesTheDesignedLoad_data();
    void unbalancedFlightCarriesTheDesignedLoad();
    void refusals_data();
    void refusals();
    void faults_data();
    void faults();
    void faultScope();
    void faultFromCommandLine();
    void requestLog();
    void fixtures_data();
    void fixtures();
    void fleetFile();
    void forcedSizes();
    void certificateModes_data();
    void certificateModes();
    void badCommandLine_data();
    void badCommandLine();
    void hangingRequestEnds_data();
    void hangingRequestEnds();

private:
    // The server shared by the tests that need no special options. Tests with options start their
    // own SimServer, which ends with the test.
    SimServer sim_;
};

void TstSim::initTestCase() {
    QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
    QVERIFY2(sim_.start(), qPrintable(sim_.errorString()));
    QVERIFY(sim_.baseUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
}

void TstSim::init() {
    QVERIFY2(sim_.reset(), qPrintable(sim_.errorString()));
}

void TstSim::cleanupTestCase() {
    QVERIFY(sim_.stop());
    curl_global_cleanup();
}

void TstSim::flightList_data() {
    QTest::addColumn<QString>("departure");
    QTest::addColumn<QStringList>("stations"); // where the first legs may start
    QTest::addColumn<int>("minFlights");
    QTest::addColumn<int>("maxFlights");

    // Eight aircraft flying all day share out about 65 flights over five airports.
    QTest::newRow("one station") << "PTY" << QStringList{"PTY"} << 8 << 20;
    // Lower case is accepted, and the flights come back under the upper-case code.
    QTest::newRow("station in lower case") << "dav" << QStringList{"DAV"} << 8 << 20;
    // An unknown station is still a 200 answer, just with no flights.
    QTest::newRow("station outside the network") << "XYZ" << QStringList{"XYZ"} << 0 << 0;
    // An empty departure means every station of the network.
    QTest::newRow("every station") << "" << kNetwork << 40 << 100;
}

// Beyond the count, every flight must have a three-digit number, start from an allowed station,
// land somewhere else and give an HH:MM:SS departure time and a registration.
void TstSim::flightList() {
    QFETCH(QString, departure);
    QFETCH(QStringList, stations);
    QFETCH(int, minFlights);
    QFETCH(int, maxFlights);

    const Reply reply = send(sim_, SimServer::kFlightListPath, flightListBody(kDate, departure));
    QCOMPARE(reply.code, CURLE_OK);
    QCOMPARE(reply.status, 200L);
    const QJsonArray flights = flightsOf(reply);
    QVERIFY2(flights.size() >= minFlights && flights.size() <= maxFlights,
             qPrintable(QString::number(flights.size())));

    static const QRegularExpression number(QStringLiteral("^[0-9]{3}$"));
    static const QRegularExpression clock(QStringLiteral("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$"));
    for (const QJsonValue& flight : flights) {
        QVERIFY(number.match(text(flight.toObject(), "flightNumber")).hasMatch());
        const QJsonObject leg = firstLegOf(flight);
        QVERIFY(stations.contains(text(leg, "departureAirport")));
        QVERIFY(!text(leg, "arrivalAirport").isEmpty());
        QVERIFY(text(leg, "arrivalAirport") != text(leg, "departureAirport"));
        QVERIFY2(clock.match(text(leg, "departureTime")).hasMatch(),
                 qPrintable(text(leg, "departureTime")));
        QVERIFY(!text(leg, "flightRegistration").isEmpty());
    }
}

// Takes the registration of the first PTY flight and counts how many PTY flights share it.
// Filtering by that registration must return exactly that many, all with it.
void TstSim::flightListFiltersByRegistration() {
    const QJsonArray all =
        flightsOf(send(sim_, SimServer::kFlightListPath, flightListBody(kDate, "PTY")));
    QVERIFY(!all.isEmpty());
    const QString tail = text(firstLegOf(all.first()), "flightRegistration");
    qsizetype expected = 0;
    for (const QJsonValue& flight : all) {
        expected += text(firstLegOf(flight), "flightRegistration") == tail ? 1 : 0;
    }

    const QJsonArray filtered =
        flightsOf(send(sim_, SimServer::kFlightListPath, flightListBody(kDate, "PTY", tail)));
    QCOMPARE(filtered.size(), expected);
    for (const QJsonValue& flight : filtered) {
        QCOMPARE(text(firstLegOf(flight), "flightRegistration"), tail);
    }
}

// Rows span a month end and a year start so that generation can be checked off the default day.
void TstSim::manifest_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("station");

    QTest::newRow("PTY in December") << kDate << "PTY";
    QTest::newRow("BOC at the end of February") << "2027-02-28"
                                                << "BOC";
    QTest::newRow("ONX on New Year's day") << "2026-01-01"
                                           << "ONX";
}

// Fetches the manifest of every flight of the station and day. Each must match its list entry and
// hold plausible passengers and bags. Across the day, exactly one flight carries the
// duplicate-plus-zero-weight faults, at least one flight is full, and the two are different
// flights.
void TstSim::manifest() {
    QFETCH(QString, date);
    QFETCH(QString, station);

    const QJsonArray flights =
        flightsOf(send(sim_, SimServer::kFlightListPath, flightListBody(date, station)));
    QVERIFY(!flights.isEmpty());

    static const QRegularExpression locator(QStringLiteral("^[A-Z0-9]{6}$"));
    int passengersSeen = 0;
    int withBags = 0;
    int mostSeats = 0;
    QStringList full;   // flights with every seat taken
    QStringList faulty; // flights with a passenger listed twice and one weighed at 0 kg
    for (const QJsonValue& flight : flights) {
        const QString number = text(flight.toObject(), "flightNumber");
        // Seats come from the list entry, so the manifest is checked against what the list
        // promised.
        const int seats = firstLegOf(flight).value("seatCapacity").toInt();
        mostSeats = std::max(mostSeats, seats);
        const Reply reply =
            send(sim_, SimServer::kManifestPath, manifestBody(date, station, number));
        QCOMPARE(reply.code, CURLE_OK);
        QCOMPARE(reply.status, 200L);
        const QJsonObject leg = firstLegOf(
            QJsonDocument::fromJson(reply.body).object().value("flightManifestInformation"));

        // The same flight as in the list.
        QCOMPARE(text(leg, "departureAirport"), station);
        QCOMPARE(text(leg, "flightRegistration"), text(firstLegOf(flight), "flightRegistration"));

        const QJsonArray passengers = leg.value("passengerInfoList").toArray();
        // Never more passengers than seats, even with one listed twice.
        QVERIFY2(passengers.size() >= 1 && passengers.size() <= seats,
                 qPrintable(QStringLiteral("%1 for %2 seats").arg(passengers.size()).arg(seats)));
        if (passengers.size() == seats)
            full << number;
        int bagWeightSum = 0;
        int weighedNothing = 0;
        QSet<QString> seen;
        bool twice = false;
        for (const QJsonValue& value : passengers) {
            const QJsonObject passenger = value.toObject();
            QVERIFY(!text(passenger, "surname").isEmpty());
            QVERIFY(!text(passenger, "givenName").isEmpty());
            QVERIFY(locator.match(text(passenger, "recordLocator")).hasMatch());
            // Identity is locator plus surname and given name. The same person listed twice
            // produces the same key.
            const QString who = text(passenger, "recordLocator") + text(passenger, "surname") +
                                u'/' + text(passenger, "givenName");
            twice = twice || seen.contains(who);
            seen.insert(who);
            const int weight = passenger.value("passengerWeight").toInt(-1);
            // A weight of 0 is the planted fault. Every other weight must lie between 60 and 110
            // kg.
            if (weight == 0)
                ++weighedNothing;
            else
                QVERIFY2(weight >= 60 && weight <= 110, qPrintable(QString::number(weight)));
            const QJsonObject bags = passenger.value("baggageInformation").toObject();
            QVERIFY(bags.value("totalBaggageWeight").isDouble());
            QVERIFY(bags.value("baggageQuantity").isDouble());
            const int bagWeight = bags.value("totalBaggageWeight").toInt();
            const int quantity = bags.value("baggageQuantity").toInt();
            QVERIFY(quantity >= 0 && quantity <= 2);
            // Between 5 and 23 kg per bag, so no bags means exactly 0 kg. Two bags allow 10 to 46
            // kg.
            QVERIFY2(bagWeight >= 5 * quantity && bagWeight <= 23 * quantity,
                     qPrintable(QStringLiteral("%1 kg in %2 bags").arg(bagWeight).arg(quantity)));
            bagWeightSum += bagWeight;
            withBags += quantity > 0 ? 1 : 0;
        }
        QVERIFY(weighedNothing <= 1);
        // The zero weight and the duplicate always appear on the same flight, never one without
        // the other.
        QCOMPARE(weighedNothing == 1, twice);
        if (twice)
            faulty << number;
        passengersSeen += static_cast<int>(passengers.size());
        // The summary's total must equal the sum of the passengers' own bag weights.
        const QJsonValue total = leg.value("flightSummary")
                                     .toObject()
                                     .value("baggageInformation")
                                     .toObject()
                                     .value("passengerBaggage")
                                     .toObject()
                                     .value("totalBaggageWeight");
        QVERIFY(total.isDouble());
        QCOMPARE(total.toInt(), bagWeightSum);
    }
    // One flight of the day is full, one other carries the two faults.
    QVERIFY2(!full.isEmpty(), "no full flight");
    QCOMPARE(faulty.size(), 1);
    QVERIFY(!full.contains(faulty.first()));
    // About two passengers in three check bags; the rest have none.
    QVERIFY2(withBags * 10 > passengersSeen * 5 && withBags * 10 < passengersSeen * 8,
             qPrintable(QStringLiteral("%1 of %2").arg(withBags).arg(passengersSeen)));
    QVERIFY(mostSeats > 0);
}

// The second row gives no number, so the test uses a number flown that day and only the carrier is
// wrong.
void TstSim::manifestOfUnknownFlight_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("carrier");

    QTest::newRow("number not flown that day") << "0001"
                                               << "WU";
    QTest::newRow("other carrier") << ""
                                   << "XX"; // empty: a number that is flown
}

void TstSim::manifestOfUnknownFlight() {
    QFETCH(QString, number);
    QFETCH(QString, carrier);

    if (number.isEmpty()) {
        const QJsonArray flights =
            flightsOf(send(sim_, SimServer::kFlightListPath, flightListBody(kDate, "PTY")));
        QVERIFY(!flights.isEmpty());
        number = text(flights.first().toObject(), "flightNumber");
    }
    const Reply reply =
        send(sim_, SimServer::kManifestPath, manifestBody(kDate, "PTY", number, carrier));
    QCOMPARE(reply.code, CURLE_OK);
    QCOMPARE(reply.status, 404L);
    // A 404 whose error text names the flight number asked for.
    QVERIFY(text(QJsonDocument::fromJson(reply.body).object(), "error").contains(number));
}

void TstSim::madeUpDaysRepeat_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QStringList>("options"); // of both servers; empty: the shared one

    QTest::newRow("PTY") << kDate << "PTY" << QStringList();
    QTest::newRow("every station") << "2027-07-14"
                                   << "" << QStringList();
    QTest::newRow("the demo's fleet, BOC") << kDate << "BOC" << demoFleet();
}

// A made-up day depends only on the date, the station and the options. Two servers started alike
// answer byte for byte the same, and one server gives the same answer after other requests. The
// next day must differ.
void TstSim::madeUpDaysRepeat() {
    QFETCH(QString, date);
    QFETCH(QString, station);
    QFETCH(QStringList, options);

    SimServer own;
    // A second server with the row's options is started only when options are given. Otherwise the
    // shared server is the first one.
    if (!options.isEmpty())
        QVERIFY2(own.start(options), qPrintable(own.errorString()));
    SimServer& one = options.isEmpty() ? sim_ : own;
    SimServer other;
    // Always a fresh instance, so the comparison is between two separate processes.
    QVERIFY2(other.start(options), qPrintable(other.errorString()));

    const QByteArray body = flightListBody(date, station);
    const Reply first = send(one, SimServer::kFlightListPath, body);
    const Reply second = send(other, SimServer::kFlightListPath, body);
    QCOMPARE(first.status, 200L);
    QCOMPARE(second.body, first.body);

    // The manifest is asked for at the flight's own departure station, which also covers the row
    // that asks for every station.
    const QJsonObject flight = flightsOf(first).first().toObject();
    const QByteArray manifest = manifestBody(date, text(firstLegOf(flight), "departureAirport"),
                                             text(flight, "flightNumber"));
    const Reply firstManifest = send(one, SimServer::kManifestPath, manifest);
    QCOMPARE(firstManifest.status, 200L);
    QCOMPARE(send(other, SimServer::kManifestPath, manifest).body, firstManifest.body);
    // Asked again of the same server, after other days and stations were asked for.
    QCOMPARE(send(one, SimServer::kFlightListPath, flightListBody(date, "")).status, 200L);
    QCOMPARE(send(one, SimServer::kFlightListPath, body).body, first.body);
    QCOMPARE(send(one, SimServer::kManifestPath, manifest).body, firstManifest.body);

    // ...and another day is another day.
    const QByteArray nextDay = flightListBody(
        QDate::fromString(date, Qt::ISODate).addDays(1).toString(Qt::ISODate), station);
    // Only inequality is required: the next day must not repeat this one.
    QVERIFY(send(one, SimServer::kFlightListPath, nextDay).body != first.body);
}

// Tails are listed in sorted order because they are compared against QMap keys.
void TstSim::madeUpDayFlies_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("tails"); // every aircraft of the fleet flies

    const QStringList builtIn = {"HP-1234", "HP-1372", "HP-1540", "HP-1655",
                                 "HP-1718", "HP-1829", "HP-1843", "HP-1990"};
    const QStringList demo = {"HP-1501", "HP-1502", "HP-1610", "HP-1611"};
    QTest::newRow("built-in fleet") << kDate << QStringList() << builtIn;
    QTest::newRow("built-in fleet, New Year's day") << "2026-01-01" << QStringList() << builtIn;
    QTest::newRow("the demo's fleet") << kDate << demoFleet() << demo;
    QTest::newRow("the demo's fleet, end of February") << "2027-02-28" << demoFleet() << demo;
    // --stations narrows the airports, accepts lower case, and still flies the whole built-in
    // fleet.
    QTest::newRow("two airports, named in lower case")
        << kDate << QStringList{"--stations", "pty,dav"} << builtIn;
}

// Over the whole day, flight numbers must be unique, every aircraft of the fleet must fly, first
// legs must leave on that day between 05:30 and 21:00, and each aircraft's legs must form one
// chain of real flights.
void TstSim::madeUpDayFlies() {
    QFETCH(QString, date);
    QFETCH(QStringList, options);
    QFETCH(QStringList, tails);

    SimServer server;
    QVERIFY2(server.start(options), qPrintable(server.errorString()));
    const QJsonArray flights =
        flightsOf(send(server, SimServer::kFlightListPath, flightListBody(date, "")));
    QVERIFY(!flights.isEmpty());

    // A set that grows slower than the list reveals a repeated flight number.
    QSet<QString> numbers;
    QMap<QString, QList<QJsonObject>> legsOf; // by registration
    for (const QJsonValue& flight : flights) {
        numbers.insert(text(flight.toObject(), "flightNumber"));
        const QJsonObject first = firstLegOf(flight);
        // The day's flights leave on that day, 05:30 to 21:00.
        QCOMPARE(text(first, "departureDate"), date);
        // Plain string comparison is enough because the times are zero-padded HH:MM:SS.
        QVERIFY2(text(first, "departureTime") >= QLatin1String("05:30:00") &&
                     text(first, "departureTime") <= QLatin1String("21:00:00"),
                 qPrintable(text(first, "departureTime")));
        // Every leg is grouped, not only the first, so multi-leg flights join their aircraft's
        // chain.
        for (const QJsonValue& leg : flight.toObject().value("flightLegs").toArray())
            legsOf[text(leg.toObject(), "flightRegistration")] << leg.toObject();
    }
    QCOMPARE(numbers.size(), flights.size());
    QCOMPARE(QStringList(legsOf.keys()), tails);

    // Each aircraft leaves from where it last landed, after time on the ground.
    for (auto [tail, legs] : legsOf.asKeyValueRange()) {
        std::sort(legs.begin(), legs.end(), [](const QJsonObject& a, const QJsonObject& b) {
            return minuteOf(a, "departure") < minuteOf(b, "departure");
        });
        for (qsizetype i = 0; i < legs.size(); ++i) {
            const QString where =
                QStringLiteral("%1 leg %2: %3-%4 %5")
                    .arg(tail)
                    .arg(i)
                    .arg(text(legs[i], "departureAirport"), text(legs[i], "arrivalAirport"),
                         text(legs[i], "departureTime"));
            // Each leg must land after it leaves.
            QVERIFY2(minuteOf(legs[i], "arrival") > minuteOf(legs[i], "departure"),
                     qPrintable(where));
            if (i == 0)
                continue;
            QVERIFY2(text(legs[i], "departureAirport") == text(legs[i - 1], "arrivalAirport"),
                     qPrintable(where));
            // At least 15 minutes on the ground. A landing at 08:10 allows a departure at 08:25 at
            // the earliest.
            QVERIFY2(minuteOf(legs[i], "departure") >= minuteOf(legs[i - 1], "arrival") + 15,
                     qPrintable(where));
        }
    }
}

// With the demo fleet, each station's list is a filter of the whole day. Every flight a station
// lists leaves from it and appears in the day's list, and the station lists together hold as many
// flights as the day does. A manifest asked for without a station is also the same as one asked
// for at the flight's station.
void TstSim::stationListsAreViewsOfTheDay() {
    SimServer server;
    QVERIFY2(server.start(demoFleet()), qPrintable(server.errorString()));
    const QJsonArray day =
        flightsOf(send(server, SimServer::kFlightListPath, flightListBody(kDate, "")));
    QVERIFY(!day.isEmpty());

    // Each station's list holds exactly the day's flights that leave it, as the day lists them.
    QJsonArray together;
    for (const QString& station : kNetwork) {
        const QJsonArray leaving =
            flightsOf(send(server, SimServer::kFlightListPath, flightListBody(kDate, station)));
        // The demo day gives every station at least six departures.
        QVERIFY2(leaving.size() >= 6, qPrintable(station));
        for (const QJsonValue& flight : leaving) {
            QCOMPARE(text(firstLegOf(flight), "departureAirport"), station);
            QVERIFY(day.contains(flight));
            together.append(flight);
        }
    }
    QCOMPARE(together.size(), day.size());

    // A manifest asked for without a station is that of the flight the station lists.
    const QJsonObject flight = day.last().toObject();
    const QString number = text(flight, "flightNumber");
    const Reply fromStation =
        send(server, SimServer::kManifestPath,
             manifestBody(kDate, text(firstLegOf(flight), "departureAirport"), number));
    QCOMPARE(fromStation.status, 200L);
    QCOMPARE(send(server, SimServer::kManifestPath, manifestBody(kDate, "", number)).body,
             fromStation.body);
}

void TstSim::rolesOncePerStation_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QStringList>("options");

    QTest::newRow("demo, PTY") << kDate << "PTY" << demoFleet();
    QTest::newRow("demo, CHX in March") << "2027-03-14"
                                        << "CHX" << demoFleet();
    QTest::newRow("demo, ONX on New Year's day") << "2026-01-01"
                                                 << "ONX" << demoFleet();
    QTest::newRow("built-in fleet, DAV") << kDate << "DAV" << QStringList();
}

// Each station's day must have exactly one full flight, one flight with a duplicate passenger and
// a zero weight, and one flight whose passenger weights are exactly 61 then 65. These must be
// three different flights.
void TstSim::rolesOncePerStation() {
    QFETCH(QString, date);
    QFETCH(QString, station);
    QFETCH(QStringList, options);

    SimServer server;
    QVERIFY2(server.start(options), qPrintable(server.errorString()));
    const QJsonArray flights =
        flightsOf(send(server, SimServer::kFlightListPath, flightListBody(date, station)));
    QVERIFY(flights.size() >= 3);

    QStringList full, faulty, heavyBags;
    for (const QJsonValue& flight : flights) {
        const QString flightNumber = text(flight.toObject(), "flightNumber");
        const Reply reply =
            send(server, SimServer::kManifestPath, manifestBody(date, station, flightNumber));
        QCOMPARE(reply.status, 200L);
        const QJsonArray passengers =
            manifestLegOf(reply.body).value("passengerInfoList").toArray();
        QSet<QString> seen;
        bool twice = false;
        QList<int> weights;
        for (const QJsonValue& passenger : passengers) {
            const QString who = text(passenger.toObject(), "recordLocator") +
                                text(passenger.toObject(), "surname") + u'/' +
                                text(passenger.toObject(), "givenName");
            twice = twice || seen.contains(who);
            seen.insert(who);
            weights << wholeNumber(passenger.toObject(), "passengerWeight");
        }
        // Full means as many passengers as the listed seat capacity.
        if (passengers.size() == wholeNumber(firstLegOf(flight), "seatCapacity"))
            full << flightNumber;
        if (twice && weights.contains(0))
            faulty << flightNumber;
        // The list comparison is order-sensitive, so the lighter passenger must come first.
        if (weights == QList<int>{61, 65})
            heavyBags << flightNumber;
    }
    QCOMPARE(full.size(), 1);
    QCOMPARE(faulty.size(), 1);
    QCOMPARE(heavyBags.size(), 1);
    const QStringList roles = full + faulty + heavyBags;
    // Three roles but a set of three means no flight plays two of them.
    QCOMPARE(QSet<QString>(roles.begin(), roles.end()).size(), 3);
}

void TstSim::unbalancedFlightCarriesTheDesignedLoad_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("station");

    QTest::newRow("PTY") << kDate << "PTY";
    QTest::newRow("DAV the next day") << "2026-12-06"
                                      << "DAV";
    QTest::newRow("BOC at the end of February") << "2027-02-28"
                                                << "BOC";
}

// With the demo fleet, exactly one flight per station and day has only two passengers, and it
// carries the designed load. It is flown by a Caravan with two passengers of 61 and 65 kg, each
// with two bags of 45 kg together, giving 90 kg in 4 bags on one booking.
void TstSim::unbalancedFlightCarriesTheDesignedLoad() {
    QFETCH(QString, date);
    QFETCH(QString, station);

    SimServer server;
    QVERIFY2(server.start(demoFleet()), qPrintable(server.errorString()));
    const QJsonArray flights =
        flightsOf(send(server, SimServer::kFlightListPath, flightListBody(date, station)));
    int found = 0;
    for (const QJsonValue& flight : flights) {
        const Reply reply =
            send(server, SimServer::kManifestPath,
                 manifestBody(date, station, text(flight.toObject(), "flightNumber")));
        const QJsonObject leg = manifestLegOf(reply.body);
        const QJsonArray passengers = leg.value("passengerInfoList").toArray();
        if (passengers.size() != 2)
            continue; // an ordinary Caravan or Islander flight has three or more
        ++found;
        // A Caravan, whose first hold in the loading order is the forward pod: 90 kg of bags
        // there on two light passengers put it ahead of the forward limit.
        QCOMPARE(text(leg, "aircraftType"), QStringLiteral("C208"));
        // One of the demo fleet's two Caravans.
        QVERIFY(QStringList({"HP-1501", "HP-1502"}).contains(text(leg, "flightRegistration")));
        const QJsonObject summary = leg.value("flightSummary").toObject();
        QCOMPARE(summary.value("passengerCount").toObject().value("total").toInt(), 2);
        const QJsonObject bags =
            summary.value("baggageInformation").toObject().value("passengerBaggage").toObject();
        QCOMPARE(wholeNumber(bags, "totalBaggageWeight"), 90);
        QCOMPARE(wholeNumber(bags, "totalBaggageQuantity"), 4);
        const QJsonObject first = passengers[0].toObject();
        const QJsonObject second = passengers[1].toObject();
        QCOMPARE(wholeNumber(first, "passengerWeight"), 61);
        QCOMPARE(wholeNumber(second, "passengerWeight"), 65);
        for (const QJsonObject& passenger : {first, second}) {
            const QJsonObject own = passenger.value("baggageInformation").toObject();
            QCOMPARE(wholeNumber(own, "baggageQuantity"), 2);
            QCOMPARE(wholeNumber(own, "totalBaggageWeight"), 45);
            QCOMPARE(own.value("bagTags").toArray().size(), 2);
        }
        // One booking, as a couple travelling together.
        QCOMPARE(text(first, "recordLocator"), text(second, "recordLocator"));
    }
    QCOMPARE(found, 1);
}

// The order of refusal is method, Content-Type, token, JSON parse, then member checks. For member
// errors, the error text names the full dotted path of the offending member.
void TstSim::refusals_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("token"); // "-": none sent
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<long>("status");
    QTest::addColumn<QString>("error"); // expected in the "error" member

    const QString list = SimServer::kFlightListPath;
    const QString manifest = SimServer::kManifestPath;
    const QByteArray json = "application/json";
    const QByteArray token = SimServer::kToken;
    const QByteArray listBody = flightListBody(kDate, "PTY");
    const QByteArray manifestOk = manifestBody(kDate, "PTY", "123");
    const QString od = "FlightManifest.airInformation.originDestinationInformation.";

    QTest::newRow("GET") << list << QByteArray("GET") << json << token << QByteArray() << 405L
                         << "not allowed";
    QTest::newRow("text/plain") << list << QByteArray("POST") << QByteArray("text/plain") << token
                                << listBody << 415L << "application/json";
    QTest::newRow("no Content-Type") << manifest << QByteArray("POST") << QByteArray() << token
                                     << manifestOk << 415L << "application/json";
    QTest::newRow("wrong token") << list << QByteArray("POST") << json
                                 << QByteArray("00000000000000000000000000000000") << listBody
                                 << 401L << "bad token";
    // The token comparison is case-sensitive.
    QTest::newRow("token in lower case")
        << list << QByteArray("POST") << json << token.toLower() << listBody << 401L << "bad token";
    QTest::newRow("no token") << manifest << QByteArray("POST") << json << QByteArray("-")
                              << manifestOk << 401L << "bad token";
    // Both the type and the token are wrong, and 415 wins, so Content-Type is checked first.
    QTest::newRow("Content-Type checked before token")
        << list << QByteArray("POST") << QByteArray("text/plain") << QByteArray("-") << listBody
        << 415L << "application/json";
    // A missing token and a broken body give 401, so the body is not parsed before the token
    // passes.
    QTest::newRow("token checked before body")
        << list << QByteArray("POST") << json << QByteArray("-") << QByteArray("{") << 401L
        << "bad token";
    QTest::newRow("body not JSON") << list << QByteArray("POST") << json << token
                                   << QByteArray("{\"FlightList\":") << 400L << "not valid JSON";
    QTest::newRow("no agentSine") << list << QByteArray("POST") << json << token
                                  << edited(listBody, "FlightList.point_of_sale.agentSine",
                                            std::nullopt)
                                  << 400L << "FlightList.point_of_sale.agentSine";
    QTest::newRow("terminalID a number")
        << list << QByteArray("POST") << json << token
        << edited(listBody, "FlightList.point_of_sale.terminalID", QJsonValue(5)) << 400L
        << "FlightList.point_of_sale.terminalID";
    QTest::newRow("no flightRegistration")
        << list << QByteArray("POST") << json << token
        << edited(listBody, "FlightList.flightsScheduleInformation.flightRegistration",
                  std::nullopt)
        << 400L << "FlightList.flightsScheduleInformation.flightRegistration";
    // In the list body, departureDate must be an object holding the date.
    QTest::newRow("departureDate a string")
        << list << QByteArray("POST") << json << token
        << edited(listBody, "FlightList.flightsScheduleInformation.departureDate",
                  QJsonValue(kDate))
        << 400L << "FlightList.flightsScheduleInformation.departureDate";
    // The date text must name a real calendar day, not just match the date pattern.
    QTest::newRow("date not a day")
        << list << QByteArray("POST") << json << token
        << edited(listBody, "FlightList.flightsScheduleInformation.departureDate.date",
                  QJsonValue("2026-02-30"))
        << 400L << "FlightList.flightsScheduleInformation.departureDate.date";
    // Must be a JSON boolean. The string "true" is refused.
    QTest::newRow("crossAllowedDateInd as text")
        << list << QByteArray("POST") << json << token
        << edited(listBody,
                  "FlightList.flightsScheduleInformation.departureDate.crossAllowedDateInd",
                  QJsonValue("true"))
        << 400L << "crossAllowedDateInd";
    // The manifest's departureDate must be a plain string, so the list's nested form is refused.
    QTest::newRow("manifest departureDate nested like the list's")
        << manifest << QByteArray("POST") << json << token
        << edited(manifestOk, od + "departureDate", QJsonObject{{"date", kDate}}) << 400L
        << od + "departureDate";
    QTest::newRow("manifest flightNumber a number")
        << manifest << QByteArray("POST") << json << token
        << edited(manifestOk, od + "flightInformation.flightNumber", QJsonValue(123)) << 400L
        << od + "flightInformation.flightNumber";
    QTest::newRow("manifest without flightCarrier")
        << manifest << QByteArray("POST") << json << token
        << edited(manifestOk, od + "flightInformation.flightCarrier", std::nullopt) << 400L
        << od + "flightInformation.flightCarrier";
    // The top-level member decides the request kind, so a manifest body at the list path lacks
    // FlightList.
    QTest::newRow("manifest body sent to the list")
        << list << QByteArray("POST") << json << token << manifestOk << 400L
        << "missing member FlightList";
}

void TstSim::refusals() {
    QFETCH(QString, path);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, body);
    QFETCH(long, status);
    QFETCH(QString, error);

    Call call;
    call.method = method;
    call.contentType = contentType;
    // "-" in the table means no token header is sent at all.
    call.token = token == "-" ? std::nullopt : std::optional<QByteArray>(token);
    const Reply reply = send(sim_, path, body, call);
    QCOMPARE(reply.code, CURLE_OK);
    QCOMPARE(reply.status, status);
    const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    // A token refusal is exactly one "error" member. Other refusals are only checked for the
    // expected text.
    if (error == QLatin1String("bad token")) {
        QCOMPARE(answer, (QJsonObject{{"error", "bad token"}}));
    } else {
        QVERIFY2(text(answer, "error").contains(error), reply.body.constData());
    }
}

// Each row sets one fault on the list path and says how curl should end. The argument is a status
// code (optionally followed by a colon and a body), a literal body, a delay in milliseconds, or a
// size with a K or M suffix.
void TstSim::faults_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<long>("timeoutMs");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<long>("status");     // for Answer and NotJson
    QTest::addColumn<QByteArray>("body"); // for Answer; empty: any JSON object

    QTest::newRow("status") << "status"
                            << "503" << 10000L << qint64(-1) << Outcome::Answer << 503L
                            << QByteArray();
    QTest::newRow("status with a body")
        << "status"
        << R"(500:{"error":"DCS down"})" << 10000L << qint64(-1) << Outcome::Answer << 500L
        << QByteArray(R"({"error":"DCS down"})");
    QTest::newRow("body") << "body"
                          << R"({"flightList":{"flights":[]}})" << 10000L << qint64(-1)
                          << Outcome::Answer << 200L
                          << QByteArray(R"({"flightList":{"flights":[]}})");
    QTest::newRow("notjson") << "notjson"
                             << "" << 10000L << qint64(-1) << Outcome::NotJson << 200L
                             << QByteArray();
    // The body comes shorter than its Content-Length, which curl reports as CURLE_PARTIAL_FILE.
    QTest::newRow("truncate") << "truncate"
                              << "" << 10000L << qint64(-1) << Outcome::PartialBody << 0L
                              << QByteArray();
    QTest::newRow("delay within the time-out")
        << "delay"
        << "200" << 10000L << qint64(-1) << Outcome::Answer << 200L << QByteArray();
    // A 5000 ms delay against a 1000 ms client limit.
    QTest::newRow("delay beyond the time-out")
        << "delay"
        << "5000" << 1000L << qint64(-1) << Outcome::TimedOut << 0L << QByteArray();
    QTest::newRow("huge within the limit")
        << "huge"
        << "100K" << 10000L << qint64(-1) << Outcome::Answer << 200L << QByteArray();
    // A 64M body is aborted by collect once more than 1 MiB has arrived.
    QTest::newRow("huge beyond the limit")
        << "huge"
        << "64M" << 10000L << qint64(1 << 20) << Outcome::TooBig << 0L << QByteArray();
    QTest::newRow("hang") << "hang"
                          << "" << 1000L << qint64(-1) << Outcome::TimedOut << 0L << QByteArray();
}

// The fault is set on the shared server, and init's reset clears it before the next row.
void TstSim::faults() {
    QFETCH(QString, mode);
    QFETCH(QString, arg);
    QFETCH(long, timeoutMs);
    QFETCH(qint64, maxBytes);
    QFETCH(Outcome, outcome);
    QFETCH(long, status);
    QFETCH(QByteArray, body);

    QVERIFY2(sim_.setFault(SimServer::kFlightListPath, mode, arg), qPrintable(sim_.errorString()));
    Call call;
    call.timeoutMs = timeoutMs;
    call.maxBytes = maxBytes;
    const Reply reply = send(sim_, SimServer::kFlightListPath, flightListBody(kDate, "PTY"), call);

    switch (outcome) {
    case Outcome::Answer:
        QCOMPARE(reply.code, CURLE_OK);
        QCOMPARE(reply.status, status);
        if (!body.isEmpty()) {
            QCOMPARE(reply.body, body);
        } else {
            // Without an expected body, any JSON object will do. A failure prints the first 200
            // bytes.
            QVERIFY2(QJsonDocument::fromJson(reply.body).isObject(), reply.body.left(200));
        }
        if (mode == QLatin1String("huge")) {
            // "100K" is 100 × 1024 bytes.
            QCOMPARE(reply.body.size(), qsizetype(100 * 1024));
        }
        break;
    case Outcome::NotJson:
        QCOMPARE(reply.code, CURLE_OK);
        QCOMPARE(reply.status, status);
        QVERIFY(!reply.body.isEmpty());
        QVERIFY(QJsonDocument::fromJson(reply.body).isNull());
        break;
    case Outcome::PartialBody:
        QCOMPARE(reply.code, CURLE_PARTIAL_FILE);
        QVERIFY(!reply.body.isEmpty());
        // Fewer bytes arrived than the answer announced.
        QVERIFY(reply.body.size() < reply.announcedLength);
        break;
    case Outcome::TimedOut:
        QCOMPARE(reply.code, CURLE_OPERATION_TIMEDOUT);
        // The delay or hang comes before any body byte.
        QVERIFY(reply.body.isEmpty());
        break;
    case Outcome::TooBig:
        QCOMPARE(reply.code, CURLE_WRITE_ERROR);
        // Larger than the limit, because collect appends a chunk before refusing it.
        QVERIFY(reply.body.size() > maxBytes);
        break;
    }
}

// A fault given a count applies to that many requests on its own path and then lapses. "*" applies
// to every path until a reset. A refused setFault leaves nothing behind.
void TstSim::faultScope() {
    const QByteArray list = flightListBody(kDate, "PTY");
    QVERIFY(sim_.setFault(SimServer::kFlightListPath, "status", "502", 2));

    // Only its own path, and only as many times as asked.
    QCOMPARE(send(sim_, SimServer::kManifestPath, manifestBody(kDate, "PTY", "0001")).status, 404L);
    QCOMPARE(send(sim_, SimServer::kFlightListPath, list).status, 502L);
    QCOMPARE(send(sim_, SimServer::kFlightListPath, list).status, 502L);
    // Two uses are spent, so the third request is answered normally.
    QCOMPARE(send(sim_, SimServer::kFlightListPath, list).status, 200L);

    // "*" covers every path; reset removes it.
    QVERIFY(sim_.setFault("*", "status", "503"));
    QCOMPARE(send(sim_, SimServer::kManifestPath, manifestBody(kDate, "PTY", "0001")).status, 503L);
    QVERIFY(sim_.reset());
    QCOMPARE(send(sim_, SimServer::kFlightListPath, list).status, 200L);

    // Unknown modes and bad arguments are refused, not half-applied.
    QVERIFY(!sim_.setFault(SimServer::kFlightListPath, "explode"));
    QVERIFY(!sim_.setFault(SimServer::kFlightListPath, "status", "abc"));
    QVERIFY(!sim_.setFault(SimServer::kFlightListPath, "delay", ""));
    // Still 200 after the three refusals, so none of them applied anything.
    QCOMPARE(send(sim_, SimServer::kFlightListPath, list).status, 200L);
}

// The command-line form is path=mode:argument and may be repeated. The manifest path gets 502 with
// a JSON error member. The hang set on another path does not touch the list path.
void TstSim::faultFromCommandLine() {
    SimServer faulty;
    QVERIFY2(faulty.start({"--fault", QStringLiteral("%1=status:502").arg(SimServer::kManifestPath),
                           "--fault", "/elsewhere=hang"}),
             qPrintable(faulty.errorString()));
    const Reply reply = send(faulty, SimServer::kManifestPath, manifestBody(kDate, "PTY", "1"));
    QCOMPARE(reply.status, 502L);
    QVERIFY(QJsonDocument::fromJson(reply.body).object().contains("error"));
    QCOMPARE(send(faulty, SimServer::kFlightListPath, flightListBody(kDate, "PTY")).status, 200L);
}

// Each log entry records method, path, raw body and headers by name. The log keeps the newest 100
// entries and a reset empties it.
void TstSim::requestLog() {
    const QByteArray body = flightListBody(kDate, "PTY", "HP-1234");
    QCOMPARE(send(sim_, SimServer::kFlightListPath, body).status, 200L);

    QJsonArray log = sim_.requests();
    QCOMPARE(log.size(), 1);
    const QJsonObject entry = log.first().toObject();
    QCOMPARE(text(entry, "method"), QStringLiteral("POST"));
    QCOMPARE(text(entry, "path"), QString::fromLatin1(SimServer::kFlightListPath));
    QCOMPARE(text(entry, "body").toUtf8(), body);
    const QJsonObject headers = entry.value("headers").toObject();
    QCOMPARE(text(headers, "KIU-API-Token"), QString::fromLatin1(SimServer::kToken));
    QCOMPARE(text(headers, "Content-Type"), QStringLiteral("application/json"));

    // Only the last 100 are kept, oldest first.
    for (int i = 0; i < 104; ++i) {
        send(sim_, QStringLiteral("/probe/%1").arg(i), "{}");
    }
    log = sim_.requests();
    QCOMPARE(log.size(), 100);
    QCOMPARE(text(log.first().toObject(), "path"), QStringLiteral("/probe/4"));
    QCOMPARE(text(log.last().toObject(), "path"), QStringLiteral("/probe/103"));

    QVERIFY(sim_.reset());
    QVERIFY(sim_.requests().isEmpty());
}

// File names select what is served verbatim: a list for a date and station, a list for a date at
// any station, a manifest for a date, station and flight, and a manifest for a date and flight
// from any station. Anything without a matching file is made up.
void TstSim::fixtures_data() {
    QTest::addColumn<bool>("manifest");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("flight");
    QTest::addColumn<QByteArray>("expected"); // empty: a made-up answer, no file

    QTest::newRow("list for date and station") << false << kDate << "PTY"
                                               << "" << QByteArray("A");
    // A lower-case station still finds the upper-case file name.
    QTest::newRow("list, station in lower case") << false << kDate << "pty"
                                                 << "" << QByteArray("A");
    QTest::newRow("list, other station that date") << false << kDate << "DAV"
                                                   << "" << QByteArray();
    // Content is sent as stored, even when it is not JSON.
    QTest::newRow("list for any station") << false << "2026-12-06"
                                          << "DAV"
                                          << "" << QByteArray("not json at all\n");
    QTest::newRow("list for every station") << false << "2026-12-06"
                                            << ""
                                            << "" << QByteArray("not json at all\n");
    QTest::newRow("manifest for station and flight") << true << kDate << "PTY"
                                                     << "777" << QByteArray("B");
    QTest::newRow("manifest for the flight from any station") << true << kDate << "BOC"
                                                              << "778" << QByteArray("C");
    QTest::newRow("manifest, other flight") << true << kDate << "PTY"
                                            << "779" << QByteArray();
    // A flight number with parent-folder steps must not reach a file outside the manifests folder.
    QTest::newRow("manifest, name that would leave the folder")
        << true << kDate << "PTY"
        << "../../flights/2026-12-05_PTY" << QByteArray();
}

void TstSim::fixtures() {
    QFETCH(bool, manifest);
    QFETCH(QString, date);
    QFETCH(QString, station);
    QFETCH(QString, flight);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<QPair<QString, QByteArray>> files = {
        {"flights/2026-12-05_PTY.json", "A"},
        {"flights/2026-12-06.json", "not json at all\n"},
        {"manifests/2026-12-05_PTY_777.json", "B"},
        {"manifests/2026-12-05_778.json", "C"}};
    // The subfolder is created first, and the write must store every byte.
    for (const auto& [name, content] : files) {
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(name).path()));
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    SimServer served;
    QVERIFY2(served.start({"--fixtures", dir.path()}), qPrintable(served.errorString()));

    const Reply reply =
        manifest ? send(served, SimServer::kManifestPath, manifestBody(date, station, flight))
                 : send(served, SimServer::kFlightListPath, flightListBody(date, station));
    QCOMPARE(reply.code, CURLE_OK);
    if (!expected.isEmpty()) {
        QCOMPARE(reply.status, 200L);
        QCOMPARE(reply.body, expected);
    } else {
        // Made up: a JSON answer (a manifest of a flight not flown is a 404), never a file.
        QVERIFY(QJsonDocument::fromJson(reply.body).isObject());
        for (const auto& file : files) {
            QVERIFY(reply.body != file.second);
        }
    }
}

// The server reads a hand-written fleet file with a header row, a blank line, quoted fields and
// marker spellings that vary. The final check shows which aircraft fly: only HP-9001 and HP-9002.
void TstSim::fleetFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile fleet(dir.filePath("ACinfo.cdb"));
    QVERIFY(fleet.open(QIODevice::WriteOnly));
    fleet.write("Marker,Slot,Code,Tail,Type,Flap\r\n"
                "0x00000000,0,01,HP-9001,ATR72,15\r\n"
                " 0x00000000,0,02,HP-9003,E190,10\r\n"
                "0X00000000,0,03,HP-9004,E190,10\r\n"
                "\r\n"
                "0x00000000,1,04,\"HP-9002\",\"DH8D\",10\r\n");
    fleet.close();
    // One aircraft's file gives its seats; the other's type does.
    QFile seats(dir.filePath("EFB_AC_HP-9001.cdb"));
    QVERIFY(seats.open(QIODevice::WriteOnly));
    // A row coded S1 gives HP-9001 five passenger seats.
    seats.write("Marker,Unused,Code,Name,Value1,Value2\r\n0x00000000,0,W1,BEW,5000,\r\n"
                "0x00000000,0,S1,Passenger seats,5,\r\n");
    seats.close();
    SimServer withFleet;
    QVERIFY2(withFleet.start({"--fleet", fleet.fileName()}), qPrintable(withFleet.errorString()));

    const QJsonArray flights =
        flightsOf(send(withFleet, SimServer::kFlightListPath, flightListBody(kDate, "")));
    QVERIFY(!flights.isEmpty());
    QSet<QString> tails;
    for (const QJsonValue& flight : flights) {
        const QString tail = text(firstLegOf(flight), "flightRegistration");
        tails.insert(tail);
        // HP-9001 takes its 5 seats from its own file, and the other tail takes 78 from its type.
        QCOMPARE(firstLegOf(flight).value("seatCapacity").toInt(), tail == u"HP-9001" ? 5 : 78);
    }
    QCOMPARE(tails, (QSet<QString>{"HP-9001", "HP-9002"}));
}

// Size overrides must be met exactly: 2000 flights from one station with distinct numbers, and 400
// passengers on the last one.
void TstSim::forcedSizes() {
    SimServer big;
    QVERIFY2(big.start({"--flights-per-day", "2000", "--passengers", "400"}),
             qPrintable(big.errorString()));

    const QJsonArray flights =
        flightsOf(send(big, SimServer::kFlightListPath, flightListBody(kDate, "CHX")));
    QCOMPARE(flights.size(), 2000);
    QSet<QString> numbers;
    for (const QJsonValue& flight : flights) {
        numbers.insert(text(flight.toObject(), "flightNumber"));
    }
    QCOMPARE(numbers.size(), 2000);

    const Reply reply =
        send(big, SimServer::kManifestPath,
             manifestBody(kDate, "CHX", text(flights.last().toObject(), "flightNumber")));
    QCOMPARE(reply.status, 200L);
    const QJsonObject leg =
        firstLegOf(QJsonDocument::fromJson(reply.body).object().value("flightManifestInformation"));
    QCOMPARE(leg.value("passengerInfoList").toArray().size(), 400);
}

void TstSim::certificateModes_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<CURLcode>("codeWithoutHostCheck");
    QTest::addColumn<long>("verifyResult"); // of the chain, with the host name check off

    // Each is refused for its stated flaw only: the chain to the CA is sound in both.
    QTest::newRow("expired") << "expired" << CURLE_PEER_FAILED_VERIFICATION
                             << long(X509_V_ERR_CERT_HAS_EXPIRED);
    QTest::newRow("wrong host") << "wrong-host" << CURLE_OK << long(X509_V_OK);
}

// With full checking, both certificates are refused during the handshake, so no status arrives.
// With only the chain checked, the expired certificate still fails with the expired code, while
// the wrong-host one passes with X509_V_OK. This shows each is refused for its own flaw.
void TstSim::certificateModes() {
    QFETCH(QString, mode);
    QFETCH(CURLcode, codeWithoutHostCheck);
    QFETCH(long, verifyResult);

    SimServer flawed;
    QVERIFY2(flawed.start({"--cert-mode", mode}), qPrintable(flawed.errorString()));
    const QByteArray body = flightListBody(kDate, "PTY");
    const Reply refused = send(flawed, SimServer::kFlightListPath, body);
    QCOMPARE(refused.code, CURLE_PEER_FAILED_VERIFICATION);
    QCOMPARE(refused.status, 0L);

    Call call;
    call.verifyHost = false;
    const Reply chainOnly = send(flawed, SimServer::kFlightListPath, body, call);
    QCOMPARE(chainOnly.code, codeWithoutHostCheck);
    QCOMPARE(chainOnly.verifyResult, verifyResult);
}

void TstSim::badCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unknown option") << QStringList{"--colour"};
    QTest::newRow("unknown fault mode") << QStringList{"--fault", "/x=explode"};
    QTest::newRow("host off the machine") << QStringList{"--host", "192.0.2.1"};
    QTest::newRow("missing fleet file") << QStringList{"--fleet", "/nonexistent/ACinfo.cdb"};
}

// A bad option must fail start itself, and the error must say the failure came before the server
// listened.
void TstSim::badCommandLine() {
    QFETCH(QStringList, arguments);

    SimServer refused;
    QVERIFY(!refused.start(arguments));
    QVERIFY(refused.errorString().contains("before listening"));
}

void TstSim::hangingRequestEnds_data() {
    QTest::addColumn<bool>("byStopping");

    QTest::newRow("server stopped") << true;
    QTest::newRow("faults reset") << false;
}

// A client thread with a 30-second limit waits on a server that hangs every path. Stopping the
// server or resetting its faults must end the wait early with a dropped connection. After a reset,
// the same server answers normally again, so the reset also cleared the "*" fault.
void TstSim::hangingRequestEnds() {
    QFETCH(bool, byStopping);

    SimServer hanging;
    QVERIFY2(hanging.start({"--fault", "*=hang"}), qPrintable(hanging.errorString()));

    Reply reply;
    Call call;
    call.timeoutMs = 30000;
    // The thread writes reply and reads call and hanging by reference, so all three must outlive
    // the join.
    std::thread client([&] {
        reply = send(hanging.baseUrl(), hanging.caFile(), SimServer::kFlightListPath,
                     flightListBody(kDate, "PTY"), call);
    });
    // Polls, processing events, until the server has logged the request, so the request is known
    // to be hanging before it is ended.
    QTRY_COMPARE_WITH_TIMEOUT(hanging.requests().size(), 1, 5000);

    // SIGTERM ends the server cleanly (no kill needed); a reset lets go of the request. Either
    // way the waiting client sees its connection dropped instead of waiting for its time-out.
    const bool ended = byStopping ? hanging.stop() : hanging.reset();
    // Joined before any check, because a failing QVERIFY returns from the function and destroying
    // a joinable std::thread calls std::terminate.
    client.join();
    QVERIFY2(ended, qPrintable(hanging.errorString()));
    QVERIFY(reply.code != CURLE_OK);
    // Any error but a time-out means the server ended the request, not curl's own limit.
    QVERIFY(reply.code != CURLE_OPERATION_TIMEDOUT);
    if (!byStopping) {
        QCOMPARE(send(hanging, SimServer::kFlightListPath, flightListBody(kDate, "PTY")).status,
                 200L);
    }
}

// Runs the tests under a QCoreApplication, with no display needed.
QTEST_GUILESS_MAIN(TstSim)
#include "tst_sim.moc"
