// The station without a window: importing a day from a stand-in DCS, selecting flights, the
// rush-bag sum, the fleet refill, personnel and mail refusals. Notices are recorded, not shown.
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

const QByteArray kFleet = "0x00000000,0,01,HP-1501,C208,20\r\n"
                          "0x00000000,0,02,HP-1610,BN2,25\r\n";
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

    void start(DataFileLockTimes locks = {}) {
        station = std::make_unique<Station>(Station::Options{
            setup.home.path(),
            QStringLiteral("VolantixTest-%1").arg(QCoreApplication::applicationPid()), locks});
        QObject::connect(station.get(), &Station::notice,
                         [this](const Notice& n) { notices.append(n.text); });
        station->load();
    }
    // The day of station PTY: three flights out of time order, one with no aircraft file.
    void prepareDay() {
        setup.agency();
        setup.dataFile(QStringLiteral("ACinfo.cdb"), kFleet);
        setup.dataFile(QStringLiteral("EFB_AC_HP-1501.cdb"), kCaravan);
        setup.dataFile(QStringLiteral("Personnel.csv"), kPersonnel);
        const QString today = test::today();
        setup.fixture(QStringLiteral("flights/%1_PTY.json").arg(today),
                      test::flightListJson({
                          test::flightJson("305", "PTY", "CHX", "11:00:00", "HP-1610"),
                          test::flightJson("301", "PTY", "DAV", "06:45:00", "HP-1501"),
                          test::flightJson("303", "PTY", "BOC", "11:00:00", "../x"),
                      }));
        setup.fixture(
            QStringLiteral("manifests/%1_PTY_301.json").arg(today),
            test::manifestJson(198, {test::passengerJson("OLSEN", "KARI", "OL0001", 70, 30, 2),
                                     test::passengerJson("PEREZ", "MARIA", "PE0002", 60, 23, 1),
                                     test::passengerJson("LEE", "ANN", "LE0003", 85, 0, 0),
                                     test::passengerJson("GOMEZ", "LUIS", "GO0004", 90, 145, 3)}));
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

PassengerRow bag(qint64 weight) {
    return {QStringLiteral("Key"),
            QStringLiteral("REC"),
            QStringLiteral("NAME"),
            QStringLiteral("N"),
            1,
            weight};
}

} // namespace

class TestStation : public QObject {
    Q_OBJECT
private slots:
    void importSortsByTimeAndFiltersByTheAircraftBox_data();
    void importSortsByTimeAndFiltersByTheAircraftBox();
    void selectionFillsTheSheetWithOneRecalculation();
    void selectionWithoutAnAircraftFileStopsEarly_data();
    void selectionWithoutAnAircraftFileStopsEarly();
    void rushBagsSumTheMarkedWeights_data();
    void rushBagsSumTheMarkedWeights();
    void fleetRefill_data();
    void fleetRefill();
    void personRefusedOrNotWrittenLeavesTheTable();
    void mailWithoutUsableSettingsTurnsTheLightRed();
    void stationsSavingPersonnelKeepEachOthersChanges();
    void personnelLockLeftByACrashedStationIsTaken();
    void personnelLockHeldElsewhereWritesNothing();
    void twoStationsAddingAtOnceLoseNobody();
};

void TestStation::importSortsByTimeAndFiltersByTheAircraftBox_data() {
    QTest::addColumn<QString>("aircraftBox");
    QTest::addColumn<QString>("registration"); // as sent to the DCS
    QTest::newRow("every aircraft") << ""
                                    << "";
    QTest::newRow("one tail") << "HP-1501"
                              << "HP-1501";
    QTest::newRow("no fleet") << "No Aircraft"
                              << "";
    QTest::newRow("no fleet file") << "Not found"
                                   << "";
}

void TestStation::importSortsByTimeAndFiltersByTheAircraftBox() {
    QFETCH(QString, aircraftBox);
    Recorded r;
    r.prepareDay();
    r.start();
    QSignalSpy crew(r.station.get(), &Station::crewChoicesChanged);
    r.station->importFlights(aircraftBox, QStringLiteral("PTY"));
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
    PassengerListModel& passengers = r.station->passengers();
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
    QCOMPARE(r.station->passengers().rowCount(), 0);
    QCOMPARE(r.station->issue({}, QDateTime::currentDateTimeUtc()).passengerCount, 0);
    QCOMPARE(r.station->light(), LightState::Changed);
    QCOMPARE(r.station->sheet().text(LoadSheet::BasicEmptyWeight), QStringLiteral("0"));
    // The Caravan's limits stay in force.
    QCOMPARE(r.station->sheet().text(LoadSheet::ZeroFuelMargin), QStringLiteral("8000.0"));
    QVERIFY(r.station->flights().isChecked(row) && !r.station->flights().isChecked(0));
}

void TestStation::rushBagsSumTheMarkedWeights_data() {
    QTest::addColumn<QList<qint64>>("weights");
    QTest::addColumn<QList<int>>("toggles"); // rows double-clicked, in order
    QTest::addColumn<QString>("rushBags");
    QTest::addColumn<int>("removed");
    QTest::newRow("two rows") << QList<qint64>{145, 30, 23} << QList<int>{1, 2} << "-53" << 53;
    QTest::newRow("the same row twice restores")
        << QList<qint64>{145, 30} << QList<int>{0, 0} << "0" << 0;
    QTest::newRow("no double-click writes nothing")
        << QList<qint64>{145} << QList<int>{} << "" << 0;
    QTest::newRow("a row that is not there changes nothing")
        << QList<qint64>{145} << QList<int>{5, -1} << "" << 0;
    // The list shows 145; the bags weigh 1145, and that is what comes off.
    QTest::newRow("a weight of four digits counts whole")
        << QList<qint64>{1145, 23} << QList<int>{0} << "-1145" << 1145;
    QTest::newRow("a sum beyond 32 bits stops at the largest")
        << QList<qint64>{2000000000, 2000000000} << QList<int>{0, 1} << "-2147483647" << 2147483647;
}

void TestStation::rushBagsSumTheMarkedWeights() {
    QFETCH(QList<qint64>, weights);
    QFETCH(QList<int>, toggles);
    QFETCH(QString, rushBags);
    Station::Options options;
    options.programFolder = QDir::tempPath();
    Station station(options);
    std::vector<PassengerRow> rows;
    for (const qint64 weight : weights)
        rows.push_back(bag(weight));
    station.passengers().setRows(rows);
    for (const int row : toggles)
        station.toggleRush(row);
    QCOMPARE(station.sheet().text(LoadSheet::RushBags), rushBags);
    QTEST(int(station.RemoveRushBags()), "removed");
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
    // The fleet the station starts with, then the one on disk at the refill.
    r.setup.dataFile(QStringLiteral("ACinfo.cdb"), "0x00000000,0,01,HP-1,S,20\r\n");
    r.start();
    QByteArray fleet;
    for (int i = 0; i < aircraft; ++i)
        fleet += QStringLiteral("0x00000000,0,%1,N%2,T%3,10\r\n").arg(i).arg(i).arg(i % 2).toUtf8();
    r.setup.dataFile(QStringLiteral("ACinfo.cdb"), fleet);
    const FleetRefill refill = r.station->refillFleet(FleetRefillFrom(from));
    QCOMPARE(refill.tails.size(), tails);
    QCOMPARE(int(r.station->rs2().size()), tails);
    QCOMPARE(refill.leftOut, qMax(0, aircraft - 51));
    if (tails > 0) {
        QCOMPARE(refill.tails.last(), QStringLiteral("N%1").arg(tails - 1));
        QCOMPARE(r.station->fleet().FleetTail[size_t(tails - 1)], refill.tails.last());
    }
    QCOMPARE(r.station->startNotices().join(u'|'), startNotice);
    QCOMPARE(r.notices.join(u'|'), box);
    QTEST(r.station->personnelAircraftTypes(), "types");
}

void TestStation::personRefusedOrNotWrittenLeavesTheTable() {
    Recorded r;
    r.setup.agency();
    r.setup.dataFile(QStringLiteral("Personnel.csv"), kPersonnel);
    r.start();
    r.station->ensurePersonnel();
    QCOMPARE(r.station->rs3().size(), size_t(2));

    PersonInput input;
    input.first = QStringLiteral("Eva");
    input.last = QStringLiteral("Ortiz");
    input.category = QStringLiteral("Line");
    input.pilotFrameShown = false;
    input.stationFrameShown = true;
    input.station = QStringLiteral("DAV");
    input.phone = QStringLiteral("555");
    const Status refused = r.station->addPerson(input); // no e-mail
    QVERIFY(!refused);
    QCOMPARE(refused.title, QStringLiteral("Missing Information"));
    QCOMPARE(r.notices, QStringList{"Make sure an email is entered"});
    QCOMPARE(r.station->rs3().size(), size_t(2));

    input.email = QStringLiteral("eva@example.org");
    QVERIFY(r.station->addPerson(input));
    QCOMPARE(r.station->personnelListLines().last(),
             QStringLiteral("Ortiz, Eva\tLine\t\t\tDAV\teva@example.org"));
    QCOMPARE(test::readFile(r.setup.data() + QStringLiteral("/Personnel.csv")),
             kPersonnel + "Ortiz,Eva,Line,,,DAV,eva@example.org,555,0,True\r\n");

    // A folder where the file should be: nothing is kept.
    QVERIFY(!r.station->addPerson(input, QStringLiteral("Blocked.csv/")));
    QCOMPARE(r.station->rs3().size(), size_t(3));
    QVERIFY(r.notices.last().startsWith(QStringLiteral("The person was not saved.\n")));
}

static PersonInput lineAgent(const QString& first, const QString& last) {
    PersonInput input;
    input.first = first;
    input.last = last;
    input.category = QStringLiteral("Line");
    input.pilotFrameShown = false;
    input.stationFrameShown = true;
    input.station = QStringLiteral("PTY");
    input.phone = QStringLiteral("555");
    input.email = first.toLower() + QStringLiteral("@example.org");
    return input;
}

void TestStation::stationsSavingPersonnelKeepEachOthersChanges() {
    // Two stations on one data folder, each with the file as it was at its start.
    Recorded a;
    a.setup.agency();
    a.setup.dataFile(QStringLiteral("Personnel.csv"), kPersonnel);
    a.start();
    Recorded b;
    b.setup.settingsLine(test::readFile(a.setup.home.filePath(QStringLiteral("AgencyInfo.csv"))));
    b.start();
    a.station->ensurePersonnel();
    b.station->ensurePersonnel();

    a.station->deletePerson(0); // Rivera, not saved yet
    QVERIFY(b.station->addPerson(lineAgent(QStringLiteral("Eva"), QStringLiteral("Ortiz"))));
    QCOMPARE(b.notices, QStringList()); // nobody else had saved
    QVERIFY(a.station->addPerson(lineAgent(QStringLiteral("Ines"), QStringLiteral("Mora"))));

    const QByteArray merged = "Diaz,Luis,Line,,,PTY,luis@example.org,5,8,True\r\n"
                              "Ortiz,Eva,Line,,,PTY,eva@example.org,555,0,True\r\n"
                              "Mora,Ines,Line,,,PTY,ines@example.org,555,0,True\r\n";
    QCOMPARE(test::readFile(a.setup.data() + QStringLiteral("/Personnel.csv")), merged);
    QCOMPARE(a.station->personnelListLines(),
             (QStringList{"Diaz, Luis\tLine\t\t\tPTY\tluis@example.org",
                          "Ortiz, Eva\tLine\t\t\tPTY\teva@example.org",
                          "Mora, Ines\tLine\t\t\tPTY\tines@example.org"}));
    QCOMPARE(a.notices.size(), 1);
    QVERIFY2(a.notices.first().contains(QStringLiteral("Another station changed Personnel.csv")),
             qPrintable(a.notices.first()));
    // A deletion another station made already takes nobody else out.
    b.station->deletePerson(0); // Rivera, gone from the file since
    QVERIFY(b.station->addPerson(lineAgent(QStringLiteral("Rosa"), QStringLiteral("Paz"))));
    QCOMPARE(test::readFile(a.setup.data() + QStringLiteral("/Personnel.csv")),
             merged + "Paz,Rosa,Line,,,PTY,rosa@example.org,555,0,True\r\n");
    QVERIFY(!QFileInfo::exists(a.setup.data() + QStringLiteral("/Personnel.csv.lock")));
}

void TestStation::personnelLockLeftByACrashedStationIsTaken() {
    Recorded r;
    r.setup.agency();
    r.setup.dataFile(QStringLiteral("Personnel.csv"), kPersonnel);
    // A station on another computer died while saving, ten minutes ago.
    const QString lockPath = r.setup.data() + QStringLiteral("/Personnel.csv.lock");
    r.setup.dataFile(QStringLiteral("Personnel.csv.lock"), "4242\nvolantix\nstation-7\n");
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                             QFileDevice::FileModificationTime));
    lock.close();
    r.start();
    r.station->ensurePersonnel();
    QVERIFY(r.station->addPerson(lineAgent(QStringLiteral("Eva"), QStringLiteral("Ortiz"))));
    QCOMPARE(test::readFile(r.setup.data() + QStringLiteral("/Personnel.csv")),
             kPersonnel + "Ortiz,Eva,Line,,,PTY,eva@example.org,555,0,True\r\n");
    QVERIFY(!QFileInfo::exists(lockPath));
}

void TestStation::personnelLockHeldElsewhereWritesNothing() {
    Recorded r;
    r.setup.agency();
    r.setup.dataFile(QStringLiteral("Personnel.csv"), kPersonnel);
    r.start({300, 30000});
    r.station->ensurePersonnel();
    QLockFile held(r.setup.data() + QStringLiteral("/Personnel.csv.lock"));
    QVERIFY(held.tryLock(0));
    const Status saved =
        r.station->addPerson(lineAgent(QStringLiteral("Eva"), QStringLiteral("Ortiz")));
    QVERIFY(!saved);
    QCOMPARE(r.notices.size(), 1);
    const QString told = r.notices.first();
    QVERIFY2(told.contains(QStringLiteral("Personnel.csv")) &&
                 told.contains(QSysInfo::machineHostName()) &&
                 told.contains(QStringLiteral("nothing was written")),
             qPrintable(told));
    QCOMPARE(test::readFile(r.setup.data() + QStringLiteral("/Personnel.csv")), kPersonnel);
    QCOMPARE(r.station->rs3().size(), size_t(2));
}

void TestStation::twoStationsAddingAtOnceLoseNobody() {
    constexpr int kRounds = 3;
    constexpr int kEach = 50;
    for (int round = 0; round < kRounds; ++round) {
        Setup setup;
        setup.agency();
        setup.dataFile(QStringLiteral("Personnel.csv"), kPersonnel);
        std::array<QProcess, 2> stations;
        const std::array<QString, 2> names = {QStringLiteral("North"), QStringLiteral("South")};
        for (size_t s = 0; s < 2; ++s)
            stations.at(s).start(QStringLiteral(VOLANTIX_PERSONNEL_WRITER),
                                 {setup.home.path(), names.at(s), QString::number(kEach)});
        for (QProcess& station : stations) {
            QVERIFY(station.waitForFinished(120000));
            QVERIFY2(station.exitStatus() == QProcess::NormalExit && station.exitCode() == 0,
                     station.readAllStandardError().constData());
        }
        PersonnelTable people;
        LoadPersonnelFromCSV(people, setup.data(), QStringLiteral("Personnel.csv"));
        QStringList kept;
        for (const PersonnelRecord& p : people)
            kept << p.Last + ' ' + p.First;
        QStringList expected{"Rivera Ana", "Diaz Luis"};
        for (const QString& name : names)
            for (int i = 1; i <= kEach; ++i)
                expected << QStringLiteral("%1 P%2").arg(name).arg(i);
        kept.sort();
        expected.sort();
        QCOMPARE(kept, expected);
        // Each station's people in the order it saved them.
        for (const QString& name : names) {
            QStringList own;
            for (const PersonnelRecord& p : people)
                if (p.Last == name)
                    own << p.First;
            QCOMPARE(own.first(), QStringLiteral("P1"));
            QCOMPARE(own.last(), QStringLiteral("P%1").arg(kEach));
        }
    }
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

QTEST_GUILESS_MAIN(TestStation)
#include "tst_station.moc"
