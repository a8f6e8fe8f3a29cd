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
    QStringList lines;     // what went to the notice line alone
    QStringList questions; // every question asked, each answered with `answer`
    QStringList events;    // the notices' texts and the questions ("? ...") in their order
    bool answer = false;
    QDateTime now; // the station's clock; the real one while invalid

    StartReport start(DataFileLockTimes locks = {}) {
        Station::Options options;
        options.programFolder = setup.home.path();
        options.secretService =
            QStringLiteral("VolantixTest-%1").arg(QCoreApplication::applicationPid());
        options.locks = locks;
        options.now = [this] { return now.isValid() ? now : QDateTime::currentDateTimeUtc(); };
        station = std::make_unique<Station>(std::move(options));
        QObject::connect(station.get(), &Station::notice, [this](const Notice& n) {
            (n.kind == Notice::Kind::Line ? lines : notices).append(n.text);
            events.append(n.text);
        });
        station->setQuestion([this](const QString& question) {
            questions.append(question);
            events.append(QStringLiteral("? ") + question);
            return answer;
        });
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
    void keptFlightsAreOfferedWhenTheDcsFails_data();
    void keptFlightsAreOfferedWhenTheDcsFails();
    void oneAircraftsFlightsComeFromTheWholeDayKept();
    void aKeptManifestIsOfferedAndNamedOnThePage();
    void keptAnswersThatMayNotBeOfferedAreNot();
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

void TestStation::keptFlightsAreOfferedWhenTheDcsFails_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QStringList>("answeredNo"); // the flights listed when the offer is refused
    QTest::newRow("a status other than 200") << "status"
                                             << "503" << QStringList();
    // A list that comes with an error status is shown, but never kept as a good answer.
    QTest::newRow("a status other than 200 with a list")
        << "status"
        << QString::fromUtf8("500:" + test::flightListJson({test::flightJson(
                                          "999", "PTY", "ONX", "09:00:00", "HP-1610")}))
        << QStringList{"999"};
    QTest::newRow("an answer the reader refuses") << "notjson"
                                                  << "" << QStringList();
    QTest::newRow("the line drops") << "truncate"
                                    << "" << QStringList();
}

void TestStation::keptFlightsAreOfferedWhenTheDcsFails() {
    QFETCH(QString, mode);
    QFETCH(QString, arg);
    QFETCH(QStringList, answeredNo);
    Recorded r;
    r.prepareDay();
    r.start();
    const QDateTime fetched(QDate::currentDate(), QTime(6, 12)); // the agent's clock
    const QString path = QString::fromLatin1(kFlightListPath);
    // With nothing kept, the failure is told and nothing offered.
    QVERIFY(r.setup.sim.setFault(path, mode, arg));
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    const QStringList told = r.notices;
    QVERIFY(!told.isEmpty());
    QCOMPARE(r.questions, QStringList());

    QVERIFY(r.setup.sim.reset());
    r.now = fetched.toUTC();
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QCOMPARE(r.station->offlineText(), QString());

    QVERIFY(r.setup.sim.setFault(path, mode, arg));
    r.now = fetched.addSecs(134 * 60).toUTC();
    r.answer = true;
    r.notices.clear();
    r.events.clear();
    QSignalSpy offline(r.station.get(), &Station::offlineChanged);
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    // The failure's own message first, unchanged, then the offer.
    QCOMPARE(r.notices, told);
    QCOMPARE(r.events, told + QStringList{"? The DCS could not be reached. Show the flights as "
                                          "fetched at 06:12 (2 h 14 min ago)?"});
    QCOMPARE(flightNumbers(r.station->flights()), (QStringList{"301", "305", "303"}));
    QCOMPARE(r.station->offlineText(), QStringLiteral("Offline: flights as fetched at 06:12"));
    QVERIFY(offline.count() > 0);
    // A flight of the kept list is selected as any other; its manifest still comes from the DCS.
    QVERIFY(r.station->selectFlight(0));
    QCOMPARE(r.station->session().passengers().rowCount(), 3);
    QCOMPARE(r.station->offlineText(), QStringLiteral("Offline: flights as fetched at 06:12"));

    // The next list the DCS gives is the one shown, and no longer marked.
    QVERIFY(r.setup.sim.reset());
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QCOMPARE(r.questions.size(), 1);
    QCOMPARE(r.station->offlineText(), QString());
    QCOMPARE(flightNumbers(r.station->flights()), (QStringList{"301", "305", "303"}));

    // Answered no, the list keeps only what the failed answer gave.
    QVERIFY(r.setup.sim.setFault(path, mode, arg));
    r.answer = false;
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QCOMPARE(r.questions.size(), 2);
    QCOMPARE(flightNumbers(r.station->flights()), answeredNo);
    QCOMPARE(r.station->offlineText(), QString());
}

// An import for one aircraft that fails finds that aircraft's flights in the day's list kept
// earlier.
void TestStation::oneAircraftsFlightsComeFromTheWholeDayKept() {
    Recorded r;
    r.prepareDay();
    r.start();
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QVERIFY(r.setup.sim.setFault(QString::fromLatin1(kFlightListPath), QStringLiteral("status"),
                                 QStringLiteral("502")));
    r.answer = true;
    r.station->importFlights(QStringLiteral("hp-1501"), QStringLiteral("pty"));
    QCOMPARE(r.questions.size(), 1);
    QCOMPARE(flightNumbers(r.station->flights()), QStringList{"301"});
    QVERIFY(r.station->offlineText().startsWith(QStringLiteral("Offline: flights as fetched at")));
}

void TestStation::aKeptManifestIsOfferedAndNamedOnThePage() {
    Recorded r;
    r.prepareDay();
    r.start();
    const QDateTime fetched(QDate::currentDate(), QTime(6, 40));
    r.now = fetched.toUTC();
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QVERIFY(r.station->selectFlight(0));
    QCOMPARE(r.questions, QStringList());

    QVERIFY(r.setup.sim.setFault(QString::fromLatin1(kManifestPath), QStringLiteral("status"),
                                 QStringLiteral("500")));
    r.now = fetched.addSecs(35 * 60).toUTC();
    const QString offer = QStringLiteral("? Use the manifest as fetched at 06:40 (35 min ago)?");
    // No: the flight is on the sheet without its manifest.
    r.events.clear();
    QVERIFY(r.station->selectFlight(0));
    // The status and the reading failure, as ever, then the offer.
    QCOMPARE(r.events.size(), 3);
    QCOMPARE(r.events.last(), offer);
    QCOMPARE(r.station->session().passengers().rowCount(), 0);
    QCOMPARE(r.station->offlineText(), QString());

    // Yes: the kept manifest fills the sheet as a fresh one would, and says how old it is.
    r.answer = true;
    QSignalSpy offline(r.station.get(), &Station::offlineChanged);
    QVERIFY(r.station->selectFlight(0));
    QCOMPARE(r.questions.size(), 2);
    QCOMPARE(r.station->session().passengers().rowCount(), 3);
    QCOMPARE(r.station->sheet().text(LoadSheet::PaxWeight), QStringLiteral("305"));
    QCOMPARE(r.station->sheet().text(LoadSheet::ZeroFuelWeight), QStringLiteral("6013"));
    QCOMPARE(r.station->light(), LightState::Neutral);
    QCOMPARE(r.station->offlineText(), QStringLiteral("Offline: manifest as fetched at 06:40"));
    QVERIFY(offline.count() > 0);

    // The page and the record say so, in UTC as the page gives every time.
    r.setup.agency();
    const SheetDocumentInput issued = r.station->issue({}, r.now);
    QCOMPARE(issued.manifestKeptAt, std::optional(fetched.toUTC()));
    const QString line = QStringLiteral("Manifest as fetched at %1 UTC, DCS not reached")
                             .arg(fetched.toUTC().toString(QStringLiteral("HH:mm")));
    QCOMPARE(makeSheetDocument(issued).offline, line);
    QVERIFY(r.station->keepIssued(issued, SheetAction::Printed));
    const std::vector<HistoryEntry> listed = r.station->archive().list(
        {QDate::currentDate().addDays(-1), QDate::currentDate().addDays(1), {}, {}});
    QCOMPARE(listed.size(), size_t(1));
    QFile file(listed.front().path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const RecordReading read = readRecordBytes(file.readAll());
    QCOMPARE(read.check, RecordCheck::Intact);
    QCOMPARE(read.record.sheet.manifestKeptAt, std::optional(fetched.toUTC()));
    QCOMPARE(documentOf(read.record).offline, line);

    // The next manifest the DCS gives clears the mark; so does the next flight.
    QVERIFY(r.setup.sim.reset());
    QVERIFY(r.station->selectFlight(0));
    QCOMPARE(r.station->offlineText(), QString());
    QCOMPARE(r.station->session().manifestKeptAt(), std::nullopt);
    QCOMPARE(makeSheetDocument(r.station->issue({}, r.now)).offline, QString());
}

void TestStation::keptAnswersThatMayNotBeOfferedAreNot() {
    Recorded r;
    r.prepareDay();
    r.start();
    r.answer = true;
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    r.station->finishKeeping(); // written on a thread of its own
    const QString kept = r.station->dcsCache().pathOf(
        {r.setup.sim.baseUrl(), QDate::currentDate(), QStringLiteral("PTY"), {}, {}});
    QVERIFY(QFile::exists(kept));
    QCOMPARE(QFileInfo(kept).absolutePath(), r.setup.home.filePath(QStringLiteral("Cache")));

    // Cut off on the disk: not offered, one line, and gone.
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() / 2));
    file.close();
    QVERIFY(r.setup.sim.setFault(QString::fromLatin1(kFlightListPath), QStringLiteral("status"),
                                 QStringLiteral("503")));
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QCOMPARE(r.questions, QStringList());
    QCOMPARE(r.notices.size(), 2); // the status and the reading failure, as ever
    QCOMPARE(r.lines.size(), 1);
    QVERIFY2(r.lines.first().contains(QStringLiteral("could not be read")),
             qPrintable(r.lines.first()));
    QVERIFY(!QFile::exists(kept));

    // Another DCS's answers are never offered.
    QVERIFY(r.setup.sim.reset());
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    r.station->finishKeeping();
    QVERIFY(QFile::exists(kept));
    r.setup.ini(QStringLiteral("https://127.0.0.1:1"), r.setup.sim.caFile());
    r.start();
    r.notices.clear();
    r.station->importFlights(QString(), QStringLiteral("PTY"));
    QCOMPARE(r.notices.size(), 1); // the refused connection
    QCOMPARE(r.questions, QStringList());

    // Answers last written more than a week ago are gone after a start.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-8),
                             QFileDevice::FileModificationTime));
    file.close();
    r.start();
    QVERIFY(!QFile::exists(kept));
}

QTEST_GUILESS_MAIN(TestStation)
#include "tst_station.moc"
