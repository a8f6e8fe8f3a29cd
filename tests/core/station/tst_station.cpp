// The station without a window: importing a day from a stand-in DCS, selecting flights, the
// rush-bag sum, the fleet refill, personnel and mail refusals. Notices are recorded, not shown.
#include "FileSizeLimit.h"
#include "StationFixture.h"
#include "station/Station.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTimeZone>

using namespace volantix;
using test::Setup;

namespace {

const QByteArray kCaravan = "0x00000000,0,Z2,Point of sale,AGT1501,TRM1501\r\n"
                            "0x00000000,0,W1,BEW,5320,\r\n0x00000000,0,W2,MTOW,8750,\r\n"
                            "0x00000000,0,W3,MZFW,8000,\r\n0x00000000,0,W4,MRW,8785,\r\n"
                            "0x00000000,0,W5,MLW,8500,\r\n0x00000000,0,P6,Captain,190,\r\n"
                            "0x00000000,0,F5,Taxi,35,\r\n";
const QByteArray kPersonnel = "Rivera,Ana,Pilot,C208,PIC,,ana@example.org,1,0,True\r\n"
                              "Diaz,Luis,Line,,,PTY,luis@example.org,5,8,True\r\n";

// A station on a prepared program folder, with every notice it gives recorded.
struct Recorded {
    Setup setup;
    std::unique_ptr<Station> station;
    QStringList notices;

    StartReport start(DataFileLockTimes locks = {}) {
        station = std::make_unique<Station>(Station::Options{
            setup.home.path(),
            QStringLiteral("VolantixTest-%1").arg(QCoreApplication::applicationPid()), locks});
        QObject::connect(station.get(), &Station::notice,
                         [this](const Notice& n) { notices.append(n.text); });
        return station->load();
    }
    // The day of station PTY: three flights out of time order, one with no aircraft file.
    void prepareDay() {
        setup.agency();
        setup.dataFile(QStringLiteral("ACinfo.cdb"), test::kFleetOfTwo);
        setup.dataFile(QStringLiteral("EFB_AC_HP-1501.cdb"), kCaravan);
        setup.dataFile(QStringLiteral("Personnel.csv"), kPersonnel);
        const QString today = test::today();
        setup.fixture(QStringLiteral("flights/%1_PTY.json").arg(today),
                      test::flightListJson({
                          test::flightJson("305", "PTY", "CHX", "11:00:00", "HP-1610"),
                          test::flightJson("301", "PTY", "DAV", "06:45:00", "HP-1501"),
                          test::flightJson("303", "PTY", "BOC", "11:00:00", "../x"),
                      }));
        setup.fixture(QStringLiteral("manifests/%1_PTY_301.json").arg(today),
                      test::flight301Manifest());
        QVERIFY(setup.startSim());
    }
    QJsonObject lastBody() {
        const QJsonArray requests = setup.sim.requests();
        return QJsonDocument::fromJson(
                   requests.last().toObject()[QLatin1String("body")].toString().toUtf8())
            .object();
    }
};

QStringList sheetTexts(const LoadSheet& sheet) {
    QStringList texts;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i)
        texts.append(sheet.text(i));
    return texts;
}

QStringList flightNumbers(FlightListModel& flights) {
    QStringList numbers;
    for (int r = 0; r < flights.rowCount(); ++r)
        numbers.append(flights.row(r).flightNumber);
    return numbers;
}

} // namespace

class TestStation : public QObject {
    Q_OBJECT
private slots:
    void importSortsByTimeAndFiltersByRegistration_data();
    void importSortsByTimeAndFiltersByRegistration();
    void selectionFillsTheSheetWithOneRecalculation();
    void selectionWithoutAnAircraftFileStopsEarly_data();
    void selectionWithoutAnAircraftFileStopsEarly();
    void importLeavesNoFlightSelected();
    void fleetRefill_data();
    void fleetRefill();
    void personnelChangesAreToldToTheAgent();
    void mailWithoutUsableSettingsTurnsTheLightRed();
    void aRecordKeptWithoutItsPdfIsToldSo();
    void aBagTotalThatCannotBeReadIsNotQuestioned();
};

void TestStation::importSortsByTimeAndFiltersByRegistration_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("registration"); // as sent to the DCS
    QTest::newRow("every aircraft") << ""
                                    << "";
    QTest::newRow("one tail") << "HP-1501"
                              << "HP-1501";
}

void TestStation::importSortsByTimeAndFiltersByRegistration() {
    QFETCH(QString, filter);
    Recorded r;
    r.prepareDay();
    r.start();
    QSignalSpy crew(r.station.get(), &Station::crewChoicesChanged);
    r.station->importFlights(filter, QStringLiteral("PTY"));
    QCOMPARE(r.notices, QStringList());
    QCOMPARE(crew.count(), 1); // the choosers are emptied
    const QJsonObject schedule =
        r.lastBody()[u"FlightList"][u"flightsScheduleInformation"].toObject();
    QTEST(schedule[u"flightRegistration"].toString(), "registration");
    QCOMPARE(schedule[u"departureLocation"].toString(), QStringLiteral("PTY"));
    // By departure time; the two at 11:00 in the answer's order.
    QCOMPARE(flightNumbers(r.station->flights()), (QStringList{"301", "305", "303"}));
    QCOMPARE(r.station->flights().row(0).key, QStringLiteral("Key2"));
}

void TestStation::selectionFillsTheSheetWithOneRecalculation() {
    Recorded r;
    r.prepareDay();
    r.start();
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QSignalSpy sheet(r.station.get(), &Station::sheetChanged);
    QSignalSpy crew(r.station.get(), &Station::crewChoicesChanged);
    QVERIFY(r.station->selectFlight(0));
    QCOMPARE(r.notices, QStringList());
    QCOMPARE(sheet.count(), 1);
    QCOMPARE(crew.count(), 1);
    QCOMPARE(r.station->light(), LightState::Neutral);
    QVERIFY(r.station->flights().isChecked(0));

    const SelectedFlight& flight = r.station->selected();
    QCOMPARE(flight.tail, QStringLiteral("HP-1501"));
    QCOMPARE(flight.aircraftType, QStringLiteral("C208"));
    QCOMPARE(flight.flightNumber, QStringLiteral("301"));
    QCOMPARE(flight.departure, QStringLiteral("PTY"));
    // 5320 + 190 crew + 305 passengers + 198 bags as the DCS totals them; taxi 35.
    QCOMPARE(sheetTexts(r.station->sheet()),
             (QStringList{"5320", "190", "0", "305", "198", "0", "0", "6013", "0", "6013", "35",
                          "5978", "0", "5978", "1987.0", "2772.0", "2772.0", "2522.0"}));
    QCOMPARE(r.station->crewChoices().pic, QStringList{"Rivera, Ana"});
    QCOMPARE(r.station->crewChoices().lineCrew, QStringList{"Diaz, Luis"});
    // Passengers with bags, heaviest first.
    PassengerListModel& passengers = r.station->session().passengers();
    QCOMPARE(passengers.rowCount(), 3);
    QCOMPARE(passengers.row(0).record, QStringLiteral("GO0004"));
    QCOMPARE(passengers.row(2).record, QStringLiteral("PE0002"));
    // The aircraft's point-of-sale codes went with the manifest request.
    QCOMPARE(r.lastBody()[u"FlightManifest"][u"point_of_sale"][u"agentSine"].toString(),
             QStringLiteral("AGT1501"));
    // The document counts every passenger of the manifest, those without bags too.
    const SheetDocument doc = makeSheetDocument(r.station->issue(
        {QStringLiteral("HP-1501"), QStringLiteral("C208"), {}, {}, {}, QStringLiteral("PTY")},
        QDateTime(QDate(2026, 12, 13), QTime(4, 0), QTimeZone::utc())));
    QCOMPARE(doc.agencyName, QStringLiteral("Isthmus Air"));
    QCOMPARE(doc.flightNumber, QStringLiteral("301"));
    QCOMPARE(doc.passengerCount, 4);
    QCOMPARE(doc.bagCount, 6);
    // The flight's number, date and departure are its own, whatever the boxes say since: the
    // departure box typed over, the day moved on.
    r.station->setFlightDay(1);
    const SheetDocumentInput later = r.station->issue(
        {QStringLiteral("HP-1501"), QStringLiteral("C208"), {}, {}, {}, QStringLiteral("DAV")},
        QDateTime::currentDateTimeUtc());
    QCOMPARE(later.departure, QStringLiteral("PTY"));
    QCOMPARE(later.date, QDate::currentDate());
    QCOMPARE(later.flightNumber, QStringLiteral("301"));
    QCOMPARE(makeSheetDocument(later).departure, QStringLiteral("PTY"));
    r.station->setFlightDay(0);

    // Another selection starts from an empty sheet: nothing typed before carries over.
    r.station->setSheetText(LoadSheet::FuelWeight, QStringLiteral("900"));
    r.station->setSheetText(LoadSheet::AddtlWeight, QStringLiteral("12"));
    QCOMPARE(r.station->light(), LightState::Changed);
    sheet.clear();
    QVERIFY(r.station->selectFlight(0));
    QCOMPARE(sheet.count(), 1);
    QCOMPARE(r.station->sheet().text(LoadSheet::FuelWeight), QStringLiteral("0"));
    QCOMPARE(r.station->sheet().text(LoadSheet::ZeroFuelWeight), QStringLiteral("6013"));
}

void TestStation::selectionWithoutAnAircraftFileStopsEarly_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("no file for the tail") << 1 << QStringList();
    QTest::newRow("a tail that is a path")
        << 2
        << QStringList{"The aircraft registration \"../x\" cannot name an aircraft file, so the "
                       "sheet stays empty for this flight."};
}

// The sheet is emptied and recalculated once; the crew choosers keep their lists; no manifest.
void TestStation::selectionWithoutAnAircraftFileStopsEarly() {
    QFETCH(int, row);
    Recorded r;
    r.prepareDay();
    r.start();
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QVERIFY(r.station->selectFlight(0));
    const int requests = int(r.setup.sim.requests().size());
    QSignalSpy sheet(r.station.get(), &Station::sheetChanged);
    QSignalSpy crew(r.station.get(), &Station::crewChoicesChanged);
    QVERIFY(!r.station->selectFlight(row));
    QTEST(r.notices, "notices");
    QCOMPARE(sheet.count(), 1);
    QCOMPARE(crew.count(), 0);
    QCOMPARE(r.station->crewChoices().pic, QStringList{"Rivera, Ana"});
    QCOMPARE(int(r.setup.sim.requests().size()), requests);
    QCOMPARE(r.station->session().passengers().rowCount(), 0);
    QCOMPARE(r.station->issue({}, QDateTime::currentDateTimeUtc()).passengerCount, 0);
    QCOMPARE(r.station->light(), LightState::Changed);
    QCOMPARE(r.station->sheet().text(LoadSheet::BasicEmptyWeight), QStringLiteral("0"));
    // The Caravan's limits stay in force.
    QCOMPARE(r.station->sheet().text(LoadSheet::ZeroFuelMargin), QStringLiteral("8000.0"));
    QVERIFY(r.station->flights().isChecked(row) && !r.station->flights().isChecked(0));
}

void TestStation::fleetRefill_data() {
    QTest::addColumn<int>("aircraft");
    QTest::addColumn<int>("from"); // FleetRefillFrom
    QTest::addColumn<int>("tails");
    QTest::addColumn<QString>("startNotice");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("types");
    const int start = int(FleetRefillFrom::Start), download = int(FleetRefillFrom::Download);
    QTest::newRow("start") << 3 << start << 3 << ""
                           << "" << QStringList{"T0", "T1"};
    QTest::newRow("start beyond the slots")
        << 53 << start << 51
        << "The fleet list holds 53 aircraft; only the first 51 are used, 2 left out."
        << "" << QStringList{"T0", "T1"};
    QTest::newRow("download beyond the slots: a box, the screen's types stay")
        << 53 << download << 51 << ""
        << "The fleet list holds 2 aircraft more than the 51 this program keeps; only the first "
           "51 are used."
        << QStringList{"S"};
    QTest::newRow("download of an empty fleet takes the types away") << 0 << download << 0 << ""
                                                                     << "" << QStringList{};
}

void TestStation::fleetRefill() {
    QFETCH(int, aircraft);
    QFETCH(int, from);
    QFETCH(int, tails);
    QFETCH(QString, startNotice);
    QFETCH(QString, box);
    Recorded r;
    r.setup.agency();
    QByteArray fleet;
    for (int i = 0; i < aircraft; ++i)
        fleet += QStringLiteral("0x00000000,0,%1,N%2,T%3,10\r\n").arg(i).arg(i).arg(i % 2).toUtf8();
    FleetRefill refill;
    QStringList startNotices;
    if (FleetRefillFrom(from) == FleetRefillFrom::Start) {
        r.setup.dataFile(QStringLiteral("ACinfo.cdb"), fleet);
        const StartReport started = r.start();
        refill = started.fleet;
        startNotices = started.notices;
    } else {
        // The fleet the station starts with, then the one on disk at the refill.
        r.setup.dataFile(QStringLiteral("ACinfo.cdb"), "0x00000000,0,01,HP-1,S,20\r\n");
        startNotices = r.start().notices;
        r.setup.dataFile(QStringLiteral("ACinfo.cdb"), fleet);
        refill = r.station->refillFleet(FleetRefillFrom(from));
    }
    QCOMPARE(refill.tails.size(), tails);
    QCOMPARE(int(r.station->fleetList().size()), tails);
    QCOMPARE(refill.leftOut, qMax(0, aircraft - 51));
    if (tails > 0) {
        QCOMPARE(refill.tails.last(), QStringLiteral("N%1").arg(tails - 1));
        QCOMPARE(r.station->fleet().FleetTail[size_t(tails - 1)], refill.tails.last());
    }
    QCOMPARE(startNotices.join(u'|'), startNotice);
    QCOMPARE(r.notices.join(u'|'), box);
    QTEST(r.station->personnelAircraftTypes(), "types");
}

static PersonInput lineAgent(const QString& first, const QString& last) {
    PersonInput input;
    input.first = first;
    input.last = last;
    input.category = 1;
    input.categoryName = QStringLiteral("Line");
    input.station = QStringLiteral("PTY");
    input.phone = QStringLiteral("555");
    input.email = first.toLower() + QStringLiteral("@example.org");
    return input;
}

// The list itself is tst_personnellist's; here what the agent is told of each change.
void TestStation::personnelChangesAreToldToTheAgent() {
    Recorded r;
    r.setup.agency();
    r.setup.dataFile(QStringLiteral("Personnel.csv"), kPersonnel);
    r.start({300, 30000});
    QCOMPARE(r.station->personnel().size(), size_t(2));

    PersonInput input = lineAgent(QStringLiteral("Eva"), QStringLiteral("Ortiz"));
    input.email.clear();
    const Status refused = r.station->addPerson(input);
    QVERIFY(!refused);
    QCOMPARE(refused.title, QStringLiteral("Missing Information"));
    QCOMPARE(r.notices, QStringList{"Make sure an email is entered"});
    QCOMPARE(r.station->personnel().size(), size_t(2));

    // Another station adds someone; this one's next change brings it in and says so.
    QVERIFY(test::writeFile(r.setup.data() + QStringLiteral("/Personnel.csv"),
                            kPersonnel + "Mora,Ines,Line,,,PTY,ines@example.org,555,0,True\r\n"));
    QVERIFY(r.station->addPerson(lineAgent(QStringLiteral("Eva"), QStringLiteral("Ortiz"))));
    QCOMPARE(r.station->personnel().size(), size_t(4));
    QCOMPARE(r.notices.size(), 2);
    QVERIFY2(r.notices.last().startsWith(QStringLiteral("Another station changed Personnel.csv")),
             qPrintable(r.notices.last()));
    QVERIFY(r.station->deletePerson(r.station->personnel().front()));
    QCOMPARE(r.notices.size(), 2); // nothing new from elsewhere

    // A lock held elsewhere: nothing is written, and the agent is told which station holds it.
    QLockFile held(r.setup.data() + QStringLiteral("/Personnel.csv.lock"));
    QVERIFY(held.tryLock(0));
    QVERIFY(!r.station->addPerson(lineAgent(QStringLiteral("Rosa"), QStringLiteral("Paz"))));
    QVERIFY(r.notices.last().startsWith(QStringLiteral("The person was not saved.\n")));
    QVERIFY(!r.station->deletePerson(r.station->personnel().front()));
    QVERIFY2(r.notices.last().startsWith(QStringLiteral("The person was not deleted.\n")) &&
                 r.notices.last().contains(QSysInfo::machineHostName()),
             qPrintable(r.notices.last()));
    QCOMPARE(r.station->personnel().size(), size_t(3));
}

void TestStation::importLeavesNoFlightSelected() {
    Recorded r;
    r.prepareDay();
    r.start();
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QVERIFY(r.station->selectFlight(0));
    r.station->setSheetText(LoadSheet::FuelWeight, QStringLiteral("900"));
    QVERIFY(r.station->hasSelectedFlight());
    QSignalSpy session(r.station.get(), &Station::sessionChanged);
    QSignalSpy crew(r.station.get(), &Station::crewChoicesChanged);
    r.station->importFlights(QString(), QStringLiteral("DAV"));
    QCOMPARE(session.count(), 1);
    QCOMPARE(crew.count(), 1);
    // Nothing of flight 301 is left to be printed or reported as if it were the new list's.
    QVERIFY(!r.station->hasSelectedFlight());
    QCOMPARE(r.station->selected().flightNumber, QString());
    QCOMPARE(r.station->session().passengers().rowCount(), 0);
    QCOMPARE(r.station->crewChoices().pic, QStringList());
    QCOMPARE(r.station->sheet().text(LoadSheet::FuelWeight), QString());
    QCOMPARE(r.station->warnings(), QStringList());
    // What carries over on purpose still does: the Caravan's codes went with the new request.
    QCOMPARE(r.lastBody()[u"FlightList"][u"point_of_sale"][u"agentSine"].toString(),
             QStringLiteral("AGT1501"));
    QCOMPARE(r.station->sheet().MaxZeroFuelWeight, 8000);
}

void TestStation::mailWithoutUsableSettingsTurnsTheLightRed() {
    Recorded r;
    r.start(); // no AgencyInfo.csv
    QSignalSpy light(r.station.get(), &Station::lightChanged);
    QVERIFY(!r.station->sendReport({}));
    QCOMPARE(r.station->light(), LightState::Failed);
    QCOMPARE(r.notices, QStringList{"Nothing was sent. There are no agency settings yet: enter "
                                    "the mail account in Agency Setup."});
    QVERIFY(!r.station->sendGroupEmail({}, QStringLiteral("Subject"), QString()));
    QCOMPARE(r.notices.last(), QStringLiteral("Enter a Subject and Message"));
    QCOMPARE(light.count(), 1); // the missing message changes no light
}

// The record is what matters: one kept without its PDF is kept, and the agent is told so, not
// that it was lost.
void TestStation::aRecordKeptWithoutItsPdfIsToldSo() {
    Recorded r;
    r.setup.agency();
    r.start();
    r.station->setPdfRenderer(
        [](const SheetDocument&) -> Result<QByteArray> { return QByteArray(512 * 1024, 'p'); });
    const SheetDocumentInput issued = r.station->issue({}, QDateTime::currentDateTimeUtc());
    QVERIFY(QDir().mkpath(r.station->archive().folderFor(issued.issued)));
    Status kept;
    {
        const test::FileSizeLimit full(64 * 1024);
        QVERIFY(full.ok());
        kept = r.station->keepIssued(issued, SheetAction::Printed);
    }
    QVERIFY(!kept);
    QCOMPARE(r.notices.size(), 1);
    QVERIFY2(r.notices.first().startsWith(
                 QStringLiteral("The record of this sheet was kept, but not its PDF.")),
             qPrintable(r.notices.first()));
    const std::vector<HistoryEntry> listed = r.station->archive().list(
        {QDate::currentDate().addDays(-1), QDate::currentDate().addDays(1), {}, {}});
    QCOMPARE(listed.size(), size_t(1));
    QCOMPARE(listed.front().action, QStringLiteral("printed"));
}

// A summary whose checked-bag total cannot be read is told as a reading failure; the warnings
// have nothing to compare and must not say the flight checked 0 kg.
void TestStation::aBagTotalThatCannotBeReadIsNotQuestioned() {
    Recorded r;
    r.prepareDay();
    QByteArray manifest = test::flight301Manifest();
    manifest.replace("\"totalBaggageWeight\":198", "\"totalBaggageWeight\":\"heavy\"");
    r.setup.fixture(QStringLiteral("manifests/%1_PTY_301.json").arg(test::today()), manifest);
    r.start();
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QVERIFY(r.station->selectFlight(0));
    QCOMPARE(r.notices.size(), 1); // the reading failure
    QCOMPARE(r.station->session().passengers().rowCount(), 3);
    QCOMPARE(r.station->sheet().text(LoadSheet::BagWeight), QStringLiteral("0"));
    r.station->setSheetText(LoadSheet::FuelWeight, QStringLiteral("500"));
    QCOMPARE(r.station->warnings(),
             QStringList{"GO0004 GOMEZ, LUIS: 145 kg in 3 bags, over 32 kg a bag."});
}

QTEST_GUILESS_MAIN(TestStation)
#include "tst_station.moc"
