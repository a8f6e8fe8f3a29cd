// "Import" and the manifest request through the main window, against volantix-sim over HTTPS.
#include "AppFixture.h"
#include "dcs/FlightDate.h"
#include "loadsheet/LoadSheet.h"
#include "ui/loadsheet/LoadSheetView.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace volantix;

using test::App;
using test::Setup;

namespace {

// Today's date as used in the sim's fixture file names and in the request's departure date.
const QString kToday = test::today();

// Wraps test::flightJson so callers can pass plain string literals.
QByteArray flight(const char* number, const char* from, const char* to, const char* time,
                  const char* tail) {
    return test::flightJson(QLatin1String(number), QLatin1String(from), QLatin1String(to),
                            QLatin1String(time), QLatin1String(tail));
}

// Wraps test::passengerJson; weight and bag values are passed through as given.
QByteArray passenger(const char* surname, const char* given, const char* record, int weight,
                     int bagWeight, int bags) {
    return test::passengerJson(QLatin1String(surname), QLatin1String(given), QLatin1String(record),
                               weight, bagWeight, bags);
}

} // namespace

class TestDcsImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void importFillsRowsSortedByTime();
    void emptyFlightsShowNothing();
    void answerWithoutFlightListShowsReadingFailure();
    void wrongTokenShowsStatusThenReadingFailure();
    void transportFailures_data();
    void transportFailures();
    void cancelEndsAWaitQuietly();
    void notConfiguredSaysSo();
    void hostileDepartureTravelsAsText();
    void manifestFillsPassengersAndWeights();
    void dayChooserMovesTheDate();
};

// Without this, the date text compared in dayChooserMovesTheDate would depend on the machine's
// locale.
void TestDcsImport::initTestCase() {
    // The date box names month and day in the locale's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestDcsImport::importFillsRowsSortedByTime() {
    Setup setup;
    // Flights are given out of time order: 305 at 14:10, then 301 at 06:45, then 303 at 09:05.
    setup.fixture(QStringLiteral("flights/%1_PTY.json").arg(kToday),
                  "{\"flightList\":{\"flights\":[" +
                      flight("305", "PTY", "DAV", "14:10:00", "HP-1502") + "," +
                      flight("301", "PTY", "BOC", "06:45:00", "HP-1501") + "," +
                      flight("303", "PTY", "CHX", "09:05:00", "HP-1610") + "]}}");
    QVERIFY(setup.startSim());
    App app(setup.home.path());
    // The group stays disabled until an import has filled the flight list.
    QVERIFY(!app.find<QGroupBox>("Frame6")->isEnabled());
    app.importStation(QStringLiteral("PTY"));

    QCOMPARE(app.messages(), QStringList());
    // Rows come out by departure time, while each Key number keeps the flight's position in the
    // answer: 305 came first and is Key1 but is listed last.
    QCOMPARE(app.rows("ListView1"),
             (QStringList{"Key2|PTY|BOC|301|06:45|HP-1501", "Key3|PTY|CHX|303|09:05|HP-1610",
                          "Key1|PTY|DAV|305|14:10|HP-1502"}));
    QVERIFY(app.find<QGroupBox>("Frame6")->isEnabled());
    // The first row flashed selected; the mark goes once the window has shown it.
    QTRY_VERIFY(app.find<QTreeView>("ListView1")->selectionModel()->selectedRows().isEmpty());

    // The sim keeps every request it received; exactly one flight list request was made.
    const QJsonArray requests = setup.sim.requests();
    QCOMPARE(requests.size(), 1);
    const QJsonObject sent = requests.at(0).toObject();
    QCOMPARE(sent[QLatin1String("path")].toString(), QLatin1String(SimServer::kFlightListPath));
    // Arrival and registration are sent as empty strings, and the date is today because the day
    // chooser has not moved.
    QCOMPARE(sent[QLatin1String("body")].toString(),
             QStringLiteral("{\"FlightList\":{\"point_of_sale\":{\"agentSine\":\"HZK07WUAG\","
                            "\"terminalID\":\"HZK07WUT05\"},\"flightsScheduleInformation\":{"
                            "\"departureLocation\":\"PTY\",\"arrivalLocation\":\"\","
                            "\"flightRegistration\":\"\",\"departureDate\":{\"date\":\"%1\","
                            "\"crossAllowedDateInd\":true}}}}")
                 .arg(kToday));
}

void TestDcsImport::emptyFlightsShowNothing() {
    Setup setup;
    setup.fixture(QStringLiteral("flights/%1_PTY.json").arg(kToday),
                  "{\"flightList\":{\"flights\":[]}}");
    QVERIFY(setup.startSim());
    App app(setup.home.path());
    app.importStation(QStringLiteral("PTY"));
    QCOMPARE(app.messages(), QStringList());
    QCOMPARE(app.rows("ListView1"), QStringList());
}

void TestDcsImport::answerWithoutFlightListShowsReadingFailure() {
    Setup setup;
    setup.fixture(QStringLiteral("flights/%1_PTY.json").arg(kToday), "{\"status\":\"ok\"}");
    QVERIFY(setup.startSim());
    App app(setup.home.path());
    app.importStation(QStringLiteral("PTY"));
    // A reply with no flight list gives exactly one error prompt, with no warning before it.
    QCOMPARE(app.prompt->shown.size(), 1);
    QCOMPARE(app.prompt->shown[0].icon, Prompt::Icon::Error);
    QCOMPARE(app.prompt->shown[0].title, QStringLiteral("Volantix"));
    QVERIFY(app.messages()[0].startsWith(QStringLiteral("JSON Parse Error: ")));
    // The raw reply is quoted at the end of the message after a blank line, here in full since it
    // is shorter than the 500 characters the label mentions.
    QVERIFY(app.messages()[0].endsWith(
        QStringLiteral("\r\n\r\nFirst 500 chars of response:\r\n{\"status\":\"ok\"}")));
}

void TestDcsImport::wrongTokenShowsStatusThenReadingFailure() {
    Setup setup;
    QVERIFY(setup.startSim());
    setup.ini(setup.sim.baseUrl(), setup.sim.caFile(),
              {{QStringLiteral("dcs/token"), QStringLiteral("00000000000000000000000000000000")}});
    App app(setup.home.path());
    app.importStation(QStringLiteral("PTY"));
    // A rejected token gives two prompts: a warning with the status and reply body, then the parse
    // failure of that same body.
    QCOMPARE(app.prompt->shown.size(), 2);
    QCOMPARE(app.prompt->shown[0].icon, Prompt::Icon::Warning);
    QCOMPARE(app.messages()[0], QStringLiteral("Error: Status 401\r\nResponse: "
                                               "{\"error\":\"bad token\"}\r\n"
                                               "Tip: Check JSON payload or token."));
    QCOMPARE(app.prompt->shown[1].icon, Prompt::Icon::Error);
    QVERIFY(app.messages()[1].startsWith(QStringLiteral("JSON Parse Error: ")));
}

void TestDcsImport::transportFailures_data() {
    QTest::addColumn<QString>("kind");
    // The number each failure is expected to report at the start of its message.
    QTest::addColumn<int>("curlCode");
    QTest::newRow("closed port") << "closed" << 7;
    QTest::newRow("no answer within the time-out") << "hang" << 28;
    QTest::newRow("certificate not trusted") << "untrusted" << 60;
    QTest::newRow("certificate expired") << "expired" << 60;
    QTest::newRow("certificate for another host") << "wrong-host" << 60;
    QTest::newRow("body cut off half-way") << "truncate" << 18;
    QTest::newRow("body beyond the cap") << "huge" << 23;
}

void TestDcsImport::transportFailures() {
    QFETCH(QString, kind);
    QFETCH(int, curlCode);
    Setup setup;
    // Short time-outs keep the hang case brief, and the body cap is set to 100000 bytes for the
    // huge case.
    const QList<std::pair<QString, QVariant>> quick = {
        {QStringLiteral("dcs/resolveTimeoutMs"), 1000},
        {QStringLiteral("dcs/connectTimeoutMs"), 1000},
        {QStringLiteral("dcs/sendTimeoutMs"), 1000},
        {QStringLiteral("dcs/receiveTimeoutMs"), 1000},
        {QStringLiteral("http/maxBodyBytes"), 100000}};
    if (kind == u"closed") {
        // Binding to a free port and closing it again yields a port where nothing is listening.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        setup.ini(QStringLiteral("https://127.0.0.1:%1").arg(port), QString(), quick);
    } else {
        // Only expired and wrong-host need the sim started with a different certificate mode.
        const QStringList extra = kind == u"expired" || kind == u"wrong-host"
                                      ? QStringList{QStringLiteral("--cert-mode"), kind}
                                      : QStringList{};
        QVERIFY(setup.startSim(extra));
        // For untrusted, no CA file is given, so the sim's certificate has nothing to be checked
        // against.
        setup.ini(setup.sim.baseUrl(), kind == u"untrusted" ? QString() : setup.sim.caFile(),
                  quick);
        if (kind == u"hang" || kind == u"truncate")
            QVERIFY(setup.sim.setFault(QLatin1String(SimServer::kFlightListPath), kind));
        if (kind == u"huge")
            QVERIFY(setup.sim.setFault(QLatin1String(SimServer::kFlightListPath), kind,
                                       QStringLiteral("1000000")));
    }
    App app(setup.home.path());
    app.importStation(QStringLiteral("PTY"));
    QCOMPARE(app.prompt->shown.size(), 1);
    QCOMPARE(app.prompt->shown[0].icon, Prompt::Icon::Error);
    const QString text = app.messages()[0];
    QVERIFY2(text.startsWith(QStringLiteral("Run-time error %1: ").arg(curlCode)),
             qPrintable(text));
    // Every transport failure ends with the same DNS tip, whatever its cause.
    QVERIFY(text.endsWith(QStringLiteral("\r\nTip: Run 'ipconfig /flushdns' in CMD.")));
    // A failed import leaves the flight list empty.
    QCOMPARE(app.rows("ListView1"), QStringList());
}

void TestDcsImport::cancelEndsAWaitQuietly() {
    Setup setup;
    QVERIFY(setup.startSim());
    // The flight list request hangs, so the import is still waiting when the timer fires.
    QVERIFY(setup.sim.setFault(QLatin1String(SimServer::kFlightListPath), QStringLiteral("hang")));
    App app(setup.home.path());
    bool sawBusyBox = false;
    // After 1.5 s the timer checks that the busy box with its Cancel button is showing and clicks
    // Cancel from inside the wait.
    QTimer::singleShot(1500, app.window.get(), [&] {
        auto* cancel = app.window->findChild<QPushButton*>(QStringLiteral("BusyCancel"));
        sawBusyBox = cancel && cancel->isVisible();
        if (cancel)
            QTest::mouseClick(cancel, Qt::LeftButton);
    });
    app.importStation(QStringLiteral("PTY"));
    // Read only after importStation returns, which shows the timer ran while the import was
    // waiting.
    QVERIFY(sawBusyBox);
    // Cancelling gives no message and adds no rows.
    QCOMPARE(app.messages(), QStringList());
    QCOMPARE(app.rows("ListView1"), QStringList());
}

void TestDcsImport::notConfiguredSaysSo() {
    Setup setup;
    // No sim is started and no settings are written, so the import fails before any request is
    // sent.
    App app(setup.home.path());
    app.importStation(QStringLiteral("PTY"));
    QCOMPARE(app.prompt->shown.size(), 1);
    QCOMPARE(app.prompt->shown[0].icon, Prompt::Icon::Error);
    QCOMPARE(app.messages()[0], QStringLiteral("Set apiUrl and token first!"));
}

void TestDcsImport::hostileDepartureTravelsAsText() {
    Setup setup;
    QVERIFY(setup.startSim());
    App app(setup.home.path());
    // The station text holds a quote and a backslash that would break out of the departure field
    // if it were pasted raw into the JSON body.
    const QString hostile = QStringLiteral("PTY\",\"flightRegistration\":\"X\\");
    app.importStation(hostile);
    const QJsonArray requests = setup.sim.requests();
    QCOMPARE(requests.size(), 1);
    const QJsonObject sent = requests.at(0).toObject();
    // The body that arrived at the sim is parsed again to find where the text ended up.
    const QJsonObject body =
        QJsonDocument::fromJson(sent[QLatin1String("body")].toString().toUtf8()).object();
    const QJsonObject schedule = body[QLatin1String("FlightList")]
                                     .toObject()[QLatin1String("flightsScheduleInformation")]
                                     .toObject();
    // The whole text, quote and backslash included, comes back as the departure value, and the
    // registration field stays empty.
    QCOMPARE(schedule[QLatin1String("departureLocation")].toString(), hostile);
    QCOMPARE(schedule[QLatin1String("flightRegistration")].toString(), QString());
}

void TestDcsImport::manifestFillsPassengersAndWeights() {
    Setup setup;
    // The manifest names the per-flight file for flight 301; its summary gives 175 as the total
    // baggage weight.
    setup.fixture(QStringLiteral("manifests/%1_PTY_301.json").arg(kToday),
                  "{\"flightManifestInformation\":{\"flightLegs\":[{\"flightSummary\":{"
                  "\"baggageInformation\":{\"passengerBaggage\":{\"totalBaggageWeight\":175}}},"
                  "\"passengerInfoList\":[" +
                      passenger("PEREZ", "MARIA JOSE", "AB12CD", 70, 23, 1) + "," +
                      passenger("LEE", "ANN", "ZZ99ZZ", 60, 0, 0) + "," +
                      passenger("GOMEZ", "LUIS", "QQ11QQ", 85, 145, 3) + "," +
                      passenger("WU", "BO", "RR22RR", 90, 7, 1) + "]}]}}");
    setup.fixture(QStringLiteral("flights/%1_PTY.json").arg(kToday),
                  test::flightListJson({flight("301", "PTY", "BOC", "06:45:00", "HP-1501")}));
    setup.agency();
    // The aircraft data file for the tail that flight 301 flies, HP-1501.
    setup.dataFile(QStringLiteral("EFB_AC_HP-1501.cdb"), "0x00000000,0,W1,BEW,5000,\r\n");
    QVERIFY(setup.startSim());
    App app(setup.home.path());
    LoadSheetView& sheet = app.window->loadSheet();
    app.importStation(QStringLiteral("PTY"));
    // Clicking the only flight row is what requests and loads its manifest.
    App::clickRow(app.find<QTreeView>("ListView1"), 0);
    QCOMPARE(app.messages(), QStringList());
    // Only passengers with bags are listed, heaviest bags first; Key numbers keep their manifest
    // order without LEE, the given name shows as its initial, and weights are right-aligned to
    // three places (" 23", "  7").
    QCOMPARE(app.rows("ListView2"),
             (QStringList{"Key2|QQ11QQ|GOMEZ|L|3|145", "Key1|AB12CD|PEREZ|M|1| 23",
                          "Key3|RR22RR|WU|B|1|  7"}));
    // 175 is both the manifest's total and the sum of the bag weights 23+0+145+7.
    QCOMPARE(sheet.fieldText(LoadSheet::BagWeight), QStringLiteral("175"));
    // Passenger weights 70+60+85+90 give 305.
    QCOMPARE(sheet.fieldText(LoadSheet::PaxWeight), QStringLiteral("305"));
    // 5480 is 305 plus 175 plus 5000 from the aircraft file.
    QCOMPARE(sheet.fieldText(LoadSheet::ZeroFuelWeight), QStringLiteral("5480"));
}

void TestDcsImport::dayChooserMovesTheDate() {
    Setup setup;
    App app(setup.home.path());
    auto* days = app.find<QScrollBar>("VScroll1");
    // The chooser reaches one year back and one year ahead of today.
    QCOMPARE(days->minimum(), -365);
    QCOMPARE(days->maximum(), 365);
    // Moving to 3 shifts the flight date three days ahead and rewrites the date box as English
    // text, the locale set in initTestCase.
    days->setValue(3);
    QCOMPARE(app.window->station().flightDate(), QDate::currentDate().addDays(3));
    QCOMPARE(app.find<QLineEdit>("Text6[0]")->text(),
             test::englishFlightDate(QDate::currentDate().addDays(3)));
    // Returning to 0 brings the flight date back to today.
    days->setValue(0);
    QCOMPARE(app.window->station().flightDate(), QDate::currentDate());
}

QTEST_MAIN(TestDcsImport)
#include "tst_dcsimport.moc"
