// The weight-and-balance road through the window: import the day, click a flight, the sheet
// fills from the aircraft's file, the crew choosers and the manifest; rush bags come off.
#include "AppFixture.h"
#include "PdfText.h"
#include "loadsheet/LoadSheet.h"
#include "models/BalanceModels.h"
#include "ui/loadsheet/EnvelopeChart.h"
#include "ui/loadsheet/LoadSheetView.h"
#include "ui/loadsheet/StatusLight.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace volantix;
using test::App;
using test::Setup;

namespace {

const QByteArray kFleet = "0x00000000,0,01,HP-1501,C208,20\r\n"
                          "0x00000000,0,02,HP-1610,BN2,25\r\n"
                          "0x00000000,0,03,HP-1700,C208,20\r\n";

const QByteArray kCaravan = "Marker,Unused,Code,Name,Value1,Value2\r\n"
                            "0x00000000,0,Z2,Point of sale,AGT1501,TRM1501\r\n"
                            "0x00000000,0,W1,Basic Empty Weight,5320,\r\n"
                            "0x00000000,0,W2,Max Takeoff Weight,8750,\r\n"
                            "0x00000000,0,W3,Max Zero Fuel Weight,8000 lbs,\r\n"
                            "0x00000000,0,W4,Max Ramp Weight, 8785 ,\r\n"
                            "0x00000000,0,W5,Max Landing Weight,8500,\r\n"
                            "0x00000000,0,P6,Captain,190,\r\n"
                            "0x00000000,0,P7,First officer,185.5,\r\n"
                            "0x00000000,0,P8,Fwd Attendant,150,\r\n"
                            "0x00000000,0,P9,aft attendant,140,\r\n"
                            "0x00000000,0,P10,Observer,170,\r\n"
                            "0x00000000,0,B4,Cargo pod,25,\r\n"
                            "0x00000000,0,B5,Water,12.5,\r\n"
                            "0x00000000,0,F5,Taxi fuel,35,\r\n";

// An Islander file without any limit.
const QByteArray kIslander = "0x00000000,0,W1,Basic Empty Weight,4015,\r\n"
                             "0x00000000,0,P6,Captain,190,\r\n"
                             "0x00000000,0,F5,Taxi fuel,20,\r\n";

const QByteArray kPersonnel = "Rivera,Ana,Pilot,C208,PIC,,ana@example.org,1,0,True\r\n"
                              "Soto,Ben,Pilot,C208,BOTH,,ben@example.org,2,0,True\r\n"
                              "Lima,Cruz,Pilot,C208,SIC,,cruz@example.org,3,0,False\r\n"
                              "Vega,Dora,Pilot,BN2,PIC,,dora@example.org,4,0,True\r\n"
                              "Diaz,Luis,Line,,,PTY,luis@example.org,5,8,True\r\n"
                              "Ortiz,Eva,Line,,,DAV,eva@example.org,6,8,True\r\n"
                              "Ruiz,Fe,Operations,,,PTY,ops@example.org,7,0,True\r\n";

// An aircraft with balance rows: empty 5000 at 100, one crew seat of 200 at 100, tanks at 100; a
// front zone of four seats at 80 and a back one at 120; holds of 100 at 50 and 200 at 150; MAC
// 20 long from 90; limits 99 forward and 105 aft at every weight from 4000 to 8000.
const QByteArray kBalancedAircraft = "0x00000000,0,W1,BEW,5000,100\r\n"
                                     "0x00000000,0,W2,MTOW,8000,\r\n"
                                     "0x00000000,0,W3,MZFW,7000,\r\n"
                                     "0x00000000,0,P6,Captain,200,100\r\n"
                                     "0x00000000,0,F6,Tanks,1000,100\r\n"
                                     "0x00000000,0,R1,Front,4,80\r\n"
                                     "0x00000000,0,R2,Back,4,120\r\n"
                                     "0x00000000,0,H1,Fwd hold,100,50\r\n"
                                     "0x00000000,0,H2,Aft hold,200,150\r\n"
                                     "0x00000000,0,C1,in,90,20\r\n"
                                     "0x00000000,0,E1,Fwd,4000,99\r\n"
                                     "0x00000000,0,E2,Fwd,8000,99\r\n"
                                     "0x00000000,0,E3,Aft,4000,105\r\n"
                                     "0x00000000,0,E4,Aft,8000,105\r\n";

// Rows of the flight list after "Import", in time order.
enum FlightRowIndex { Caravan = 0, Islander = 1, NoFile = 2, BadTail = 3, Other = 4 };

void prepare(Setup& setup) {
    setup.agency();
    setup.dataFile(QStringLiteral("ACinfo.cdb"), kFleet);
    setup.dataFile(QStringLiteral("EFB_AC_HP-1501.cdb"), kCaravan);
    setup.dataFile(QStringLiteral("EFB_AC_HP-1610.cdb"), kIslander);
    setup.dataFile(QStringLiteral("Personnel.csv"), kPersonnel);
    const QString today = test::today();
    setup.fixture(QStringLiteral("flights/%1_PTY.json").arg(today),
                  test::flightListJson({
                      test::flightJson("301", "PTY", "DAV", "06:45:00", "HP-1501"),
                      test::flightJson("303", "PTY", "BOC", "09:05:00", "HP-1610"),
                      test::flightJson("305", "PTY", "CHX", "11:00:00", "HP-9999"),
                      test::flightJson("307", "PTY", "ONX", "13:00:00", "../EFB_AC_HP-1501"),
                      test::flightJson("309", "PTY", "DAV", "15:00:00", "HP-1700"),
                  }));
    const QByteArray manifest = test::flight301Manifest();
    for (const char* flight : {"301", "303", "309"})
        setup.fixture(QStringLiteral("manifests/%1_PTY_%2.json").arg(today, QLatin1String(flight)),
                      manifest);
    QVERIFY(setup.startSim());
}

// The prepared folder, a window on it, and the day imported from station PTY.
struct Road {
    Setup setup;
    std::unique_ptr<App> app;

    explicit Road(const QByteArray& extraAircraftFile = {}) {
        prepare(setup);
        if (!extraAircraftFile.isEmpty())
            setup.dataFile(QStringLiteral("EFB_AC_HP-1700.cdb"), extraAircraftFile);
        app = std::make_unique<App>(setup.home.path());
        app->importStation(QStringLiteral("PTY"));
    }
};

QStringList sheetTexts(const App& app) {
    QStringList texts;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i)
        texts.append(app.sheetBox(i)->text());
    return texts;
}

QStringList items(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

int manifestRequests(Setup& setup) {
    int count = 0;
    for (const QJsonValue& request : setup.sim.requests())
        count += request.toObject()[QLatin1String("path")].toString() ==
                 QLatin1String(SimServer::kManifestPath);
    return count;
}

QTreeView* flightList(const App& app) {
    return app.find<QTreeView>("ListView1");
}
QTreeView* passengerList(const App& app) {
    return app.find<QTreeView>("ListView2");
}

} // namespace

class TestFlightSelection : public QObject {
    Q_OBJECT
private slots:
    void wholeRoadFromImportToSheet();
    void aircraftFiles_data();
    void aircraftFiles();
    void limitsStayWhenTheNextFileLacksThem();
    void sameFlightTwiceGivesTheSameSheet();
    void typedValuesStayWithTheirFlight();
    void nobodyIsChosenAfterARefill();
    void headerBoxesFollowTheAircraftBox();
    void selectedFlightStaysHighlighted();
    void rushBagsComeOffTheSheet();
    void savesAndPrintsTheSheetAsShown();
    void importOfAnotherStationLeavesNothingToIssue();
    void paxWeightTypedOverIsQuestionedOnThePageAndInTheRecord();
    void balanceFollowsTheAgentsZonesAndHolds();
    void theDcsAwayKeptAnswersAndASheetByHand();
    void theKeyboardAloneFinishesAFlight();
    void tabFollowsTheReadingOrder();
    void escapeClosesWhatWasOpened();
    void everyBoxAndListHasAName();
};

void TestFlightSelection::wholeRoadFromImportToSheet() {
    Road road;
    App& app = *road.app;
    QCOMPARE(app.messages(), QStringList());
    QCOMPARE(App::rowCount(flightList(app)), 5);
    // Nothing to question yet: the warnings keep out of sight.
    QVERIFY(app.find<QListWidget>("lstWarnings")->isHidden());

    App::clickRow(flightList(app), Caravan);
    QCOMPARE(app.messages(), QStringList());
    QCOMPARE(app.find<QLineEdit>("Text4[0]")->text(), QStringLiteral("HP-1501"));
    QCOMPARE(app.find<QLineEdit>("Text4[1]")->text(), QStringLiteral("C208"));
    QCOMPARE(app.find<QLineEdit>("Text6[2]")->text(), QStringLiteral("PTY"));
    QCOMPARE(app.find<QComboBox>("Combo1")->currentText(), QStringLiteral("HP-1501"));
    for (int i = 0; i < App::rowCount(flightList(app)); ++i)
        QCOMPARE(App::checkState(flightList(app), i), i == Caravan ? Qt::Checked : Qt::Unchecked);

    // Crew 190 + 186 (185.5, halves to even) + 150 + 170; the lower-case aft attendant is no
    // seat. Galley 25 + 12 (12.5 to even). Pax 70+60+85+90, bags as the DCS totals them.
    QCOMPARE(sheetTexts(app),
             (QStringList{"5320", "696", "37", "305", "198", "0", "0", "6556", "0", "6556", "35",
                          "6521", "0", "6521", "1444.0", "2229.0", "2229.0", "1979.0"}));
    const LoadSheet& sheet = app.window->loadSheet().sheet();
    QCOMPARE(sheet.MaxTakeoffWeight, 8750);
    QCOMPARE(sheet.MaxZeroFuelWeight, 8000);
    QCOMPARE(sheet.MaxRampWeight, 8785);
    QCOMPARE(sheet.MaxLandingWeight, 8500);
    QCOMPARE(sheet.CrewWeight, qint16(696));
    QCOMPARE(sheet.GalleyWeight, 37);
    // 8000 zero-fuel limit less 35 taxi against 6521 take-off weight.
    QCOMPARE(app.find<QLineEdit>("txtUnderload")->text(), QStringLiteral("1444.0"));
    QCOMPARE(app.find<QLabel>("lblUnderload")->text(), QStringLiteral("Underload"));
    QCOMPARE(app.find<QLabel>("lblLimitedBy")->text(),
             QStringLiteral("limited by ZeroFuel Weight"));
    QVERIFY(app.find<QLineEdit>("txtUnderload")->isReadOnly());

    QCOMPARE(items(app.find<QComboBox>("Combo2[0]")), (QStringList{"Rivera, Ana", "Soto, Ben"}));
    QCOMPARE(items(app.find<QComboBox>("Combo2[1]")), (QStringList{"Soto, Ben", "Lima, Cruz"}));
    QCOMPARE(items(app.find<QComboBox>("Combo2[2]")), (QStringList{"Diaz, Luis"}));

    QCOMPARE(app.rows("ListView2"),
             (QStringList{"Key3|GO0004|GOMEZ|L|3|145", "Key1|OL0001|OLSEN|K|2| 30",
                          "Key2|PE0002|PEREZ|M|1| 23"}));
    QCOMPARE(app.window->statusLight().state(), StatusLight::State::Neutral);

    // The aircraft's point-of-sale codes travel with the manifest request.
    const QJsonArray requests = road.setup.sim.requests();
    const QString body = requests.last().toObject()[QLatin1String("body")].toString();
    QVERIFY2(body.contains(QStringLiteral("\"agentSine\":\"AGT1501\",\"terminalID\":\"TRM1501\"")),
             qPrintable(body));
    QVERIFY(body.contains(QStringLiteral("\"flightNumber\":\"301\"")));

    // Fuel over the ramp limit turns that margin and those after it red-orange.
    QLineEdit* fuel = app.sheetBox(LoadSheet::FuelWeight);
    fuel->selectAll();
    QTest::keyClicks(fuel, QStringLiteral("3000"));
    QCOMPARE(app.sheetBox(LoadSheet::RampWeight)->text(), QStringLiteral("9556"));
    QCOMPARE(app.sheetBox(LoadSheet::RampMargin)->text(), QStringLiteral("771.0"));
    QCOMPARE(app.sheetBox(LoadSheet::RampMargin)->palette().color(QPalette::Text),
             QColor(192, 64, 0));
    QCOMPARE(app.sheetBox(LoadSheet::ZeroFuelMargin)->palette().color(QPalette::Text),
             QColor(0, 192, 0));
    // The landing limit plus no trip fuel now governs: 8500 against 9521.
    QCOMPARE(app.find<QLineEdit>("txtUnderload")->text(), QStringLiteral("1021.0"));
    QCOMPARE(app.find<QLabel>("lblUnderload")->text(), QStringLiteral("Overload"));
    QCOMPARE(app.find<QLabel>("lblLimitedBy")->text(), QStringLiteral("limited by Landing Weight"));
    QCOMPARE(app.find<QLineEdit>("txtUnderload")->palette().color(QPalette::Text),
             QColor(192, 64, 0));
    QCOMPARE(app.window->statusLight().state(), StatusLight::State::Changed);

    // Pax Weight typed over is questioned as long as it disagrees with the manifest, beside
    // GOMEZ's 145 kg in three bags.
    auto* warnings = app.find<QListWidget>("lstWarnings");
    const auto shownWarnings = [&] {
        QStringList texts;
        for (int i = 0; i < warnings->count(); ++i)
            texts << warnings->item(i)->text();
        return texts;
    };
    const QString heavyBags =
        QStringLiteral("GO0004 GOMEZ, LUIS: 145 kg in 3 bags, over 32 kg a bag.");
    QCOMPARE(shownWarnings(), QStringList{heavyBags});
    QVERIFY(!warnings->isHidden());
    QLineEdit* pax = app.sheetBox(LoadSheet::PaxWeight);
    pax->selectAll();
    QTest::keyClicks(pax, QStringLiteral("900"));
    QCOMPARE(
        shownWarnings(),
        (QStringList{heavyBags, "Pax Weight reads 900, but the manifest's passengers weigh 305."}));
    QVERIFY(app.window->statusLight().toolTip().endsWith(
        QStringLiteral("2 warnings about this flight's figures")));
    pax->selectAll();
    QTest::keyClicks(pax, QStringLiteral("305"));
    QCOMPARE(shownWarnings(), QStringList{heavyBags});

    // Choosing a crew member also marks the sheet as changed since the last report.
    app.window->statusLight().setState(StatusLight::State::Neutral);
    emit app.find<QComboBox>("Combo2[0]")->activated(1);
    QCOMPARE(app.window->statusLight().state(), StatusLight::State::Changed);

    // A flight whose manifest was never read has nothing to question: the list goes again,
    // and so does the count on the light.
    App::clickRow(flightList(app), NoFile);
    QVERIFY(warnings->isHidden());
    QVERIFY(!app.window->statusLight().toolTip().contains(QStringLiteral("warning")));
}

void TestFlightSelection::aircraftFiles_data() {
    QTest::addColumn<QByteArray>("file"); // EFB_AC_HP-1700.cdb; empty: no file at all
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("sheet"); // Text7[0], [1], [2], [10]
    QTest::addColumn<int>("takeoffLimit");
    QTest::addColumn<QString>("message"); // part of the one message shown, or empty
    QTest::addColumn<bool>("manifest");

    // What each code does is the core's to test; here: what the agent sees of it.
    QTest::newRow("limits that are no numbers are named in one box")
        << QByteArray("0x00000000,0,W1,BEW,5000,\r\n0x00000000,0,W2,MTOW,8750 kg,\r\n"
                      "0x00000000,0,W4,MRW,,\r\n0x00000000,0,W5,MLW,8500 lbs,\r\n")
        << int(Other) << QStringList{"5000", "0", "0", "0"} << 0
        << "EFB_AC_HP-1700.cdb has values that are not numbers:\nW2 \"8750 kg\" is not a number; "
           "the takeoff limit stays at 0.\nW4 \"\" is not a number; the ramp limit stays at "
           "0.\nW5 \"8500 lbs\" is not a number; the landing limit stays at 0."
        << true;
    QTest::newRow("a missing file leaves the sheet at 0 and asks for no manifest")
        << QByteArray() << int(NoFile) << QStringList{"0", "0", "0", "0"} << 0 << "" << false;
    QTest::newRow("a tail that is a path never reaches the file system")
        << QByteArray() << int(BadTail) << QStringList{"0", "0", "0", "0"} << 0
        << "\"../EFB_AC_HP-1501\" cannot name an aircraft file" << false;
}

void TestFlightSelection::aircraftFiles() {
    QFETCH(QByteArray, file);
    QFETCH(int, row);
    QFETCH(QString, message);
    QFETCH(bool, manifest);
    Road road(file);
    App& app = *road.app;
    App::clickRow(flightList(app), row);

    QStringList shown;
    for (const int field : {0, 1, 2, 10})
        shown.append(app.sheetBox(field)->text());
    QTEST(shown, "sheet");
    QTEST(app.window->loadSheet().sheet().MaxTakeoffWeight, "takeoffLimit");
    if (message.isEmpty()) {
        QCOMPARE(app.messages(), QStringList());
    } else {
        QCOMPARE(app.messages().size(), 1);
        QVERIFY2(app.messages()[0].contains(message), qPrintable(app.messages()[0]));
    }
    QCOMPARE(manifestRequests(road.setup), manifest ? 1 : 0);
    QCOMPARE(App::rowCount(passengerList(app)), manifest ? 3 : 0);
    QCOMPARE(app.window->statusLight().state(),
             manifest ? StatusLight::State::Neutral : StatusLight::State::Changed);
}

void TestFlightSelection::limitsStayWhenTheNextFileLacksThem() {
    Road road;
    App& app = *road.app;
    App::clickRow(flightList(app), Caravan);
    App::clickRow(flightList(app), Islander);
    const LoadSheet& sheet = app.window->loadSheet().sheet();
    QCOMPARE(sheet.MaxTakeoffWeight, 8750);
    QCOMPARE(sheet.MaxLandingWeight, 8500);
    QCOMPARE(app.sheetBox(LoadSheet::BasicEmptyWeight)->text(), QStringLiteral("4015"));
    QCOMPARE(app.find<QLineEdit>("Text4[1]")->text(), QStringLiteral("BN2"));
    // The Islander file has no Z2: the Caravan's codes stay in force.
    QCOMPARE(app.window->station().pointOfSale().agentSine, QStringLiteral("AGT1501"));
    QCOMPARE(items(app.find<QComboBox>("Combo2[0]")), QStringList{"Vega, Dora"});
    QCOMPARE(items(app.find<QComboBox>("Combo2[1]")), QStringList{});
}

void TestFlightSelection::sameFlightTwiceGivesTheSameSheet() {
    Road road;
    App& app = *road.app;
    App::clickRow(flightList(app), Caravan);
    const QStringList first = sheetTexts(app);
    App::clickRow(flightList(app), Islander);
    App::clickRow(flightList(app), Caravan);
    QCOMPARE(sheetTexts(app), first);
    QCOMPARE(App::rowCount(passengerList(app)), 3);
}

void TestFlightSelection::typedValuesStayWithTheirFlight() {
    Road road;
    App& app = *road.app;
    App::clickRow(flightList(app), Caravan);
    for (const int field : {LoadSheet::FuelWeight, LoadSheet::AddtlWeight, LoadSheet::RushBags,
                            LoadSheet::EnrouteFuel}) {
        QLineEdit* box = app.sheetBox(field);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("150"));
    }
    QCOMPARE(app.sheetBox(LoadSheet::LandingWeight)->text(), QStringLiteral("6821"));
    App::clickRow(flightList(app), Islander);
    // The Islander alone: 4015 + 190 + 305 passengers + 198 bags, taxi 20; no galley; the
    // Caravan's limits stay in force. Nothing typed for the Caravan is left over.
    QCOMPARE(sheetTexts(app),
             (QStringList{"4015", "190", "0", "305", "198", "0", "0", "4708", "0", "4708", "20",
                          "4688", "0", "4688", "3292.0", "4077.0", "4062.0", "3812.0"}));
}

void TestFlightSelection::nobodyIsChosenAfterARefill() {
    Road road;
    App& app = *road.app;
    const auto chosen = [&app] {
        QStringList texts;
        for (int i = 0; i < 3; ++i) {
            const auto* chooser = app.find<QComboBox>(QStringLiteral("Combo2[%1]").arg(i));
            texts.append(QString::number(chooser->currentIndex()) + u':' + chooser->currentText());
        }
        return texts;
    };
    const QStringList nobody{"-1:", "-1:", "-1:"};
    App::clickRow(flightList(app), Caravan);
    QCOMPARE(chosen(), nobody);
    for (int i = 0; i < 3; ++i)
        app.find<QComboBox>(QStringLiteral("Combo2[%1]").arg(i))->setCurrentIndex(0);
    QCOMPARE(chosen(), (QStringList{"0:Rivera, Ana", "0:Soto, Ben", "0:Diaz, Luis"}));
    // Refilled for the next flight, and for the same flight again: the last choice is gone.
    App::clickRow(flightList(app), Islander);
    QCOMPARE(chosen(), nobody);
    App::clickRow(flightList(app), Caravan);
    QCOMPARE(chosen(), nobody);
}

void TestFlightSelection::headerBoxesFollowTheAircraftBox() {
    Road road;
    App& app = *road.app;
    auto* aircraft = app.find<QComboBox>("Combo1");
    aircraft->setCurrentIndex(2);
    emit aircraft->activated(2);
    QCOMPARE(app.find<QLineEdit>("Text4[0]")->text(), QStringLiteral("HP-1610"));
    QCOMPARE(app.find<QLineEdit>("Text4[1]")->text(), QStringLiteral("BN2"));
    aircraft->setCurrentIndex(0);
    emit aircraft->activated(0);
    QCOMPARE(app.find<QLineEdit>("Text4[0]")->text(), QString());
    QCOMPARE(app.find<QLineEdit>("Text4[1]")->text(), QString());
}

void TestFlightSelection::selectedFlightStaysHighlighted() {
    Road road;
    App& app = *road.app;
    QTreeView* flights = flightList(app);
    App::clickRow(flights, Islander);
    QApplication::setActiveWindow(app.window.get());
    flights->setFocus();
    App::setRowSelected(flights, Islander, false);
    app.find<QLineEdit>("Text6[2]")->setFocus();
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(flights, &focusOut);
    QVERIFY(App::isRowSelected(flights, Islander));
    QCOMPARE(flights->palette().color(QPalette::Inactive, QPalette::Highlight),
             flights->palette().color(QPalette::Active, QPalette::Highlight));
}

void TestFlightSelection::rushBagsComeOffTheSheet() {
    Road road;
    App& app = *road.app;
    App::clickRow(flightList(app), Caravan);
    QTreeView* bags = passengerList(app); // 145, 30, 23
    QLineEdit* rush = app.sheetBox(LoadSheet::RushBags);
    QLineEdit* zeroFuel = app.sheetBox(LoadSheet::ZeroFuelWeight);
    QCOMPARE(zeroFuel->text(), QStringLiteral("6556"));

    App::clickRow(bags, 1, 2, true);
    App::clickRow(bags, 2, 2, true);
    QCOMPARE(rush->text(), QStringLiteral("-53"));
    QCOMPARE(zeroFuel->text(), QStringLiteral("6503"));
    QVERIFY(App::isRowSelected(bags, 1) && App::isRowSelected(bags, 2));
    QVERIFY(!App::isRowSelected(bags, 0));

    App::clickRow(bags, 2, 2, true); // unmarks the 23
    QCOMPARE(rush->text(), QStringLiteral("-30"));

    // A mark set on the check box itself counts at the next double-click.
    App::setCheckState(bags, 0, Qt::Checked);
    QCOMPARE(rush->text(), QStringLiteral("-30"));
    App::clickRow(bags, 2, 2, true);
    QCOMPARE(rush->text(), QStringLiteral("-198"));
    QCOMPARE(zeroFuel->text(), QStringLiteral("6358"));

    for (const int row : {0, 1, 2})
        App::clickRow(bags, row, 2, true);
    QCOMPARE(rush->text(), QStringLiteral("0"));
    QCOMPARE(zeroFuel->text(), QStringLiteral("6556"));
    QCOMPARE(app.messages(), QStringList());
}

// "Save PDF" and "Print Sheet" (and Ctrl+P) make the document of what the sheet shows: the
// flight, the crew chosen, the rush bag taken off, the one who prepared it.
void TestFlightSelection::savesAndPrintsTheSheetAsShown() {
    Setup setup;
    prepare(setup);
    setup.ini(setup.sim.baseUrl(), setup.sim.caFile(),
              {{QStringLiteral("sheet/preparedBy"), QStringLiteral("Eva Agent")}});
    App app(setup.home.path());
    app.importStation(QStringLiteral("PTY"));
    auto* save = app.find<QPushButton>("btnSavePdf");
    auto* print = app.find<QPushButton>("btnPrint");
    QCOMPARE(save->text(), QStringLiteral("Save PDF"));
    QCOMPARE(print->text(), QStringLiteral("Print Sheet"));
    QVERIFY(!save->isEnabled() && !print->isEnabled()); // no flight yet

    App::clickRow(flightList(app), Caravan);
    auto* pic = app.find<QComboBox>("Combo2[0]");
    pic->setCurrentIndex(1);
    emit pic->activated(1);
    App::clickRow(passengerList(app), 1, 2, true); // OLSEN's 2 bags, 30
    QCOMPARE(app.sheetBox(LoadSheet::ZeroFuelWeight)->text(), QStringLiteral("6526"));

    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString path = out.filePath(QStringLiteral("chosen.pdf"));
    app.prompt->saveAnswers = {path};
    QTest::mouseClick(save, Qt::LeftButton);
    const auto& asked = app.prompt->shown.last();
    QCOMPARE(asked.title, QStringLiteral("Save PDF"));
    QCOMPARE(QFileInfo(asked.initial).fileName(),
             QStringLiteral("%1_301_HP-1501.pdf").arg(test::today()));
    const QString text = test::pdfText(path);
    const QList<QStringList> lines = {
        {"Isthmus Air"},
        {"301", QLocale(QLocale::English).toString(QDate::currentDate(), "dd MMM yyyy"), "PTY",
         "HP-1501", "C208"},
        {"Soto, Ben", "Eva Agent"},
        {"ZeroFuel Weight", "6526", "8000", "1474.0", "under by 1474"},
        {"Passengers", "4"},
        {"Bags", "6"},
        {"Underload", "1474.0"},
        {"limited by ZeroFuel Weight"},
        {"OL0001", "OLSEN, K", "2", "30"},
        {"Total offloaded", "30"},
    };
    for (const QStringList& parts : lines) {
        bool found = false;
        for (const QString& line : text.split(QLatin1Char('\n')))
            found = found || test::inOrder(line, parts);
        QVERIFY2(found, qPrintable(parts.join(u'|') + u'\n' + text));
    }
    QCOMPARE(app.messages().filter(QStringLiteral("Could not")), QStringList());

    // Cancelled: nothing written, nothing said.
    const qsizetype boxes = app.prompt->shown.size();
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(app.prompt->shown.size(), boxes + 1);
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"chosen.pdf"});
    // The folder of the last save is offered again.
    QCOMPARE(QFileInfo(app.prompt->shown.last().initial).absolutePath(), out.path());

    // A folder that is not there: the agent is told where and why.
    const QString nowhere = out.filePath(QStringLiteral("gone/sheet.pdf"));
    app.prompt->saveAnswers = {nowhere};
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(app.prompt->shown.last().icon, Prompt::Icon::Error);
    QCOMPARE(app.prompt->shown.last().title, QStringLiteral("Save PDF"));
    QVERIFY(app.prompt->shown.last().text.startsWith(
        QStringLiteral("Could not save %1: ").arg(QDir::toNativeSeparators(nowhere))));

    // Printing, from the button and from Ctrl+P; a cancelled dialog prints nothing.
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    app.prompt->printTo = printed;
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(app.prompt->shown.last().title, QStringLiteral("Print"));
    QVERIFY(!QFileInfo::exists(printed));
    app.prompt->printAccepted = true;
    app.window->show();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    const qsizetype beforeKey = app.prompt->shown.size();
    QTest::keyClick(app.window.get(), Qt::Key_P, Qt::ControlModifier);
    // A button's shortcut clicks it the way a person would see it pressed: a moment later.
    QTRY_COMPARE(app.prompt->shown.size(), beforeKey + 1);
    QCOMPARE(app.prompt->shown.last().title, QStringLiteral("Print"));
    QVERIFY(test::inOrder(test::lineWith(test::pdfText(printed), QStringLiteral("ZeroFuel")),
                          {QStringLiteral("6526"), QStringLiteral("under by 1474")}));

    // What went out is in the archive; what was cancelled or failed is not.
    const QDate today = QDate::currentDate();
    QStringList kept;
    for (const HistoryEntry& entry :
         app.window->station().archive().list({today.addDays(-1), today.addDays(1), {}, {}})) {
        QCOMPARE(entry.check, RecordCheck::Intact);
        const SheetRecord record = SheetArchive::read(entry.path).record;
        kept << entry.action + ' ' + record.savedTo + ' ' + record.sheet.preparedBy + ' ' +
                    record.sheet.sheet.text(LoadSheet::ZeroFuelWeight);
    }
    kept.sort();
    QCOMPARE(kept, (QStringList{"printed  Eva Agent 6526", "saved " + path + " Eva Agent 6526"}));
}

// After Import of another day or station no flight of the new list is selected: nothing of the
// last one may go out as a document or a report until the agent selects one.
void TestFlightSelection::importOfAnotherStationLeavesNothingToIssue() {
    Road road;
    App& app = *road.app;
    const std::array<QPushButton*, 3> issuing = {app.find<QPushButton>("btnPrint"),
                                                 app.find<QPushButton>("btnSavePdf"),
                                                 app.find<QPushButton>("btnEmail")};
    for (QPushButton* button : issuing) {
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        QVERIFY(button->toolTip().contains(QStringLiteral("No flight is selected")));
    }
    App::clickRow(flightList(app), Caravan);
    for (QPushButton* button : issuing) {
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        QVERIFY(!button->toolTip().contains(QStringLiteral("No flight is selected")));
    }
    QCOMPARE(App::rowCount(passengerList(app)), 3);

    app.importStation(QStringLiteral("DAV"));
    for (QPushButton* button : issuing) {
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        QVERIFY(button->toolTip().contains(QStringLiteral("No flight is selected")));
    }
    QCOMPARE(App::rowCount(passengerList(app)), 0);
    QCOMPARE(app.sheetBox(LoadSheet::BagWeight)->text(), QString());
    // Ctrl+P finds no button to press.
    QTest::keyClick(app.window.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(app.prompt->shown.size(), app.messages().size()); // no print dialog was asked for
    const QDir archive(road.setup.data() + QStringLiteral("/Archive"));
    QVERIFY(!archive.exists());
}

// The warnings the page and the record carry are the flight's own, worked out as the sheet
// stands: a Pax Weight typed over included.
void TestFlightSelection::paxWeightTypedOverIsQuestionedOnThePageAndInTheRecord() {
    Road road;
    App& app = *road.app;
    App::clickRow(flightList(app), Caravan);
    app.sheetBox(LoadSheet::PaxWeight)->setText(QStringLiteral("400"));
    const QString typedOver =
        QStringLiteral("Pax Weight reads 400, but the manifest's passengers weigh 305.");
    const QString noFuel =
        QStringLiteral("Fuel Weight 0 kg is less than Taxi Burn and Enroute Fuel together, 35 kg.");
    auto* warnings = app.find<QListWidget>("lstWarnings");
    QCOMPARE(warnings->count(), 3);
    QCOMPARE(warnings->item(1)->text(), typedOver);
    QCOMPARE(warnings->item(2)->text(), noFuel);

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("sheet.pdf"));
    app.prompt->saveAnswers = {path};
    QTest::mouseClick(app.find<QPushButton>("btnSavePdf"), Qt::LeftButton);
    const QString text = test::pdfText(path);
    // Issued with no commander chosen: the page says so too.
    const QString noCommander = QStringLiteral("No commander (PIC) chosen.");
    QVERIFY2(text.contains(QStringLiteral("Warnings: 4 to check")), qPrintable(text));
    for (const QString& warning : {typedOver, noFuel, noCommander})
        QVERIFY2(text.contains(QStringLiteral("! ") + warning), qPrintable(warning + u'\n' + text));
    const std::vector<HistoryEntry> kept = app.window->station().archive().list(
        {QDate::currentDate().addDays(-1), QDate::currentDate().addDays(1), {}, {}});
    QCOMPARE(kept.size(), size_t(1));
    QCOMPARE(SheetArchive::read(kept.front().path).record.sheet.warnings.mid(1),
             (QStringList{typedOver, noFuel, noCommander}));
}

// The balance area beside the sheet: the centres of gravity, the verdict, the zones and holds the
// agent edits, the chart; on a window of 1366 by 768 the verdict is in sight with the sheet.
void TestFlightSelection::balanceFollowsTheAgentsZonesAndHolds() {
    Road road(kBalancedAircraft);
    App& app = *road.app;
    app.window->resize(1366, 768);
    app.window->show();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    auto* verdict = app.find<QLabel>("lblBalance");
    auto* cgZeroFuel = app.find<QLineEdit>("txtCgZfw");
    auto* macZeroFuel = app.find<QLineEdit>("txtMacZfw");
    auto* zones = app.find<QTableView>("tblZones");
    auto* holds = app.find<QTableView>("tblHolds");
    auto* chart = app.find<EnvelopeChartWidget>("chartEnvelope");

    // The Caravan's file has no balance rows: the sheet as it always was.
    App::clickRow(flightList(app), Caravan);
    QCOMPARE(verdict->text(), QStringLiteral("No balance data"));
    QCOMPARE(cgZeroFuel->text(), QString());
    QCOMPARE(zones->model()->rowCount(), 0);

    // Four passengers (305) seated in front, 100 of the 198 of bags in the forward hold, 98 in
    // the aft one: (500000 + 20000 + 305 x 80 + 100 x 50 + 98 x 150) / 5703 = 98.9, forward of 99.
    App::clickRow(flightList(app), Other);
    QCOMPARE(app.sheetBox(LoadSheet::ZeroFuelWeight)->text(), QStringLiteral("5703"));
    QCOMPARE(cgZeroFuel->text(), QStringLiteral("98.9"));
    QCOMPARE(macZeroFuel->text(), QStringLiteral("44.6")); // (98.91 - 90) / 20
    QCOMPARE(app.find<QLineEdit>("txtCgLdw")->text(), QStringLiteral("98.9"));
    QCOMPARE(verdict->text(), QStringLiteral("Out of balance: ZeroFuel CG forward of limit"));
    QCOMPARE(cgZeroFuel->palette().color(QPalette::Text), QColor(192, 64, 0));
    QCOMPARE(zones->model()->index(0, ZoneTableModel::Pax).data().toString(), QStringLiteral("4"));
    QCOMPARE(holds->model()->rowCount(), 3);
    QCOMPARE(holds->model()->index(1, HoldTableModel::Weight).data().toString(),
             QStringLiteral("98"));
    QCOMPARE(holds->model()->index(2, HoldTableModel::Hold).data().toString(),
             QStringLiteral("Not loaded"));
    QCOMPARE(chart->chart().points.size(), size_t(3));
    QVERIFY(!chart->chart().points.front().inside);
    // Where they sit matters here, and nobody has said yet.
    const QString seating = QStringLiteral("Seating matters: enter the passengers of each zone.");
    auto* warnings = app.find<QListWidget>("lstWarnings");
    const auto warned = [&] {
        for (int i = 0; i < warnings->count(); ++i)
            if (warnings->item(i)->text() == seating)
                return true;
        return false;
    };
    QVERIFY(warned());
    // The points outside are drawn in red.
    const auto redOnChart = [&] {
        const QImage drawn = chart->grab().toImage();
        int red = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 60 && c.blue() < 60;
            }
        return red;
    };
    // With the sheet in sight, the verdict is too.
    const QRect shown(verdict->mapTo(app.window.get(), QPoint(0, 0)), verdict->size());
    QVERIFY(verdict->isVisible());
    QVERIFY2(app.window->rect().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(shown.x())
                                                                .arg(shown.y())
                                                                .arg(shown.width())
                                                                .arg(shown.height())));

    // The agent seats them behind, as a person types into the table: 305 at 120.
    auto* tabs = app.find<QTabWidget>("tabsManifest");
    tabs->setCurrentIndex(1);
    QVERIFY(redOnChart() > 10);
    const auto type = [](QTableView* view, int row, int column, const QString& text) {
        const QModelIndex at = view->model()->index(row, column);
        view->setFocus();
        view->setCurrentIndex(at);
        QTest::keyClick(view, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != view && view->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == view; }));
    };
    type(zones, 0, ZoneTableModel::Pax, QStringLiteral("0"));
    type(zones, 1, ZoneTableModel::Pax, QStringLiteral("4"));
    // 576300 / 5703 = 101.05.
    QCOMPARE(cgZeroFuel->text(), QStringLiteral("101.1"));
    QCOMPARE(verdict->text(), QStringLiteral("Balance within limits"));
    QCOMPARE(cgZeroFuel->palette().color(QPalette::Text), QColor(0, 160, 0));
    QCOMPARE(app.window->statusLight().state(), StatusLight::State::Changed);
    QVERIFY(chart->chart().points.front().inside);
    QCOMPARE(redOnChart(), 0);
    QVERIFY(!warned()); // the agent has entered the seating

    // Bags out of the forward hold and not put anywhere: nothing to work out.
    type(holds, 0, HoldTableModel::Weight, QStringLiteral("0"));
    QCOMPARE(verdict->text(), QStringLiteral("Not loaded: 100"));
    QCOMPARE(cgZeroFuel->text(), QString());
    QVERIFY(chart->chart().points.empty());
    // ... and into the aft one: 586300 / 5703 = 102.8.
    type(holds, 1, HoldTableModel::Weight, QStringLiteral("198"));
    QCOMPARE(cgZeroFuel->text(), QStringLiteral("102.8"));
    QCOMPARE(holds->model()->index(2, HoldTableModel::Weight).data().toString(),
             QStringLiteral("0"));
    // The "Not loaded" row is not the agent's to type in.
    QVERIFY(!(holds->model()->flags(holds->model()->index(2, HoldTableModel::Weight)) &
              Qt::ItemIsEditable));
}

// The line drops after a good import: the window offers what was kept, says how old it is above
// the lists and on the page, and a flight with nothing kept is finished by hand.
void TestFlightSelection::theDcsAwayKeptAnswersAndASheetByHand() {
    Road road(kBalancedAircraft);
    App& app = *road.app;
    auto* offline = app.find<QLabel>("lblOffline");
    App::clickRow(flightList(app), Caravan);
    QCOMPARE(app.messages(), QStringList());
    QVERIFY(offline->isHidden());

    for (const char* path : {SimServer::kFlightListPath, SimServer::kManifestPath})
        QVERIFY(road.setup.sim.setFault(QLatin1String(path), QStringLiteral("truncate")));
    const auto lastShown = [&] { return app.prompt->shown.last(); };
    // The selection put the Caravan in the aircraft box; the whole day is asked for.
    auto* aircraft = app.find<QComboBox>("Combo1");
    aircraft->setEditText(QString());
    // The failure's own box, then the offer, asked with Yes and No.
    app.prompt->answers = {Prompt::Answer::Ok, Prompt::Answer::Yes};
    app.importStation(QStringLiteral("PTY"));
    QCOMPARE(app.prompt->shown.size(), 2);
    QVERIFY(app.messages()[0].startsWith(QStringLiteral("Run-time error 18: ")));
    QCOMPARE(lastShown().icon, Prompt::Icon::Question);
    QCOMPARE(lastShown().buttons, Prompt::Buttons::YesNo);
    QVERIFY2(lastShown().text.startsWith(
                 QStringLiteral("The DCS could not be reached. Show the flights as fetched at ")),
             qPrintable(lastShown().text));
    QCOMPARE(App::rowCount(flightList(app)), 5);
    QVERIFY(!offline->isHidden());
    QVERIFY2(offline->text().startsWith(QStringLiteral("Offline: flights as fetched at ")),
             qPrintable(offline->text()));
    QCOMPARE(offline->palette().color(QPalette::WindowText), QColor(192, 64, 0));

    // The Caravan's manifest was kept when it came: offered, and named above the lists and on
    // the page.
    app.prompt->shown.clear();
    app.prompt->answers = {Prompt::Answer::Ok, Prompt::Answer::Yes};
    App::clickRow(flightList(app), Caravan);
    QVERIFY2(lastShown().text.startsWith(QStringLiteral("Use the manifest as fetched at ")),
             qPrintable(lastShown().text));
    QCOMPARE(App::rowCount(passengerList(app)), 3);
    QVERIFY2(offline->text().contains(QStringLiteral(", manifest as fetched at ")),
             qPrintable(offline->text()));
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("sheet.pdf"));
    app.prompt->saveAnswers = {path};
    QTest::mouseClick(app.find<QPushButton>("btnSavePdf"), Qt::LeftButton);
    const QString page = test::pdfText(path);
    QVERIFY2(page.contains(QStringLiteral("DCS not reached")), qPrintable(page));

    // Nothing kept for the other flight: its failure alone, and the agent types the sheet and
    // counts the passengers into the zones. (5000 x 100 + 200 x 100 + 300 x 120 + 100 x 50)
    // / 5600 = 100.2.
    app.prompt->shown.clear();
    App::clickRow(flightList(app), Other);
    QCOMPARE(app.prompt->shown.size(), 1);
    QCOMPARE(App::rowCount(passengerList(app)), 0);
    QCOMPARE(offline->text().count(QStringLiteral("manifest")), 0);
    app.sheetBox(LoadSheet::PaxWeight)->setText(QStringLiteral("300"));
    app.sheetBox(LoadSheet::BagWeight)->setText(QStringLiteral("100"));
    auto* zones = app.find<QTableView>("tblZones");
    auto* holds = app.find<QTableView>("tblHolds");
    QVERIFY(zones->model()->setData(zones->model()->index(1, ZoneTableModel::Pax), 2));
    QVERIFY(holds->model()->setData(holds->model()->index(0, HoldTableModel::Weight), 100));
    QCOMPARE(app.sheetBox(LoadSheet::ZeroFuelWeight)->text(), QStringLiteral("5600"));
    QCOMPARE(app.find<QLineEdit>("txtCgZfw")->text(), QStringLiteral("100.2"));
    QCOMPARE(app.find<QLabel>("lblBalance")->text(), QStringLiteral("Balance within limits"));

    // A kept list damaged on the disk: one line under the window, no box, no offer.
    const QString kept = app.window->station().dcsCache().pathOf(
        {road.setup.sim.baseUrl(), QDate::currentDate(), QStringLiteral("PTY"), {}, {}});
    QVERIFY(test::writeFile(kept, "{\"format\":1,\"fetched\":"));
    app.prompt->shown.clear();
    aircraft->setEditText(QString());
    app.importStation(QStringLiteral("PTY"));
    QCOMPARE(app.prompt->shown.size(), 1);
    QCOMPARE(lastShown().icon, Prompt::Icon::Error);
    QVERIFY2(app.window->notice().contains(QStringLiteral("could not be read")),
             qPrintable(app.window->notice()));
    QVERIFY(!QFile::exists(kept));

    // The DCS back: a fresh list clears the mark.
    QVERIFY(road.setup.sim.reset());
    app.importStation(QStringLiteral("PTY"));
    QVERIFY(offline->isHidden());
    QCOMPARE(offline->text(), QString());
}

namespace {

// A window shown and active, so that keys and shortcuts reach it as they reach an agent's.
void showActive(App& app) {
    app.window->resize(1366, 768);
    app.window->show();
    QApplication::setActiveWindow(app.window.get());
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
}

QWidget* focused() {
    return QApplication::focusWidget();
}

} // namespace

// Import, select, offload, save and look back without the mouse.
void TestFlightSelection::theKeyboardAloneFinishesAFlight() {
    Setup setup;
    prepare(setup);
    App app(setup.home.path());
    showActive(app);
    QTreeView* flights = flightList(app);

    // Enter in "Departing" imports.
    auto* departure = app.find<QLineEdit>("Text6[2]");
    departure->setFocus();
    QTest::keyClicks(departure, QStringLiteral("PTY"));
    QTest::keyClick(departure, Qt::Key_Return);
    QCOMPARE(App::rowCount(flights), 5);

    // The arrows only move through the list: no manifest is fetched, no row is highlighted.
    flights->setFocus();
    QTRY_VERIFY(flights->selectionModel()->selectedRows().isEmpty());
    QTest::keyClick(flights, Qt::Key_Home);
    QTest::keyClick(flights, Qt::Key_Down);
    QTest::keyClick(flights, Qt::Key_Down);
    QCOMPARE(flights->currentIndex().row(), int(NoFile));
    QCOMPARE(manifestRequests(setup), 0);
    QVERIFY(!app.window->station().hasSelectedFlight());
    QVERIFY(flights->selectionModel()->selectedRows().isEmpty());
    // Space and Enter select, as a click does.
    QTest::keyClick(flights, Qt::Key_Up);
    QTest::keyClick(flights, Qt::Key_Space);
    QCOMPARE(manifestRequests(setup), 1);
    QCOMPARE(app.find<QLineEdit>("Text4[0]")->text(), QStringLiteral("HP-1610"));
    QVERIFY(App::isRowSelected(flights, Islander));
    QTest::keyClick(flights, Qt::Key_Up);
    QVERIFY(App::isRowSelected(flights, Islander)); // the flight on the sheet stays marked
    QTest::keyClick(flights, Qt::Key_Return);
    QCOMPARE(manifestRequests(setup), 2);
    QCOMPARE(app.find<QLineEdit>("Text4[0]")->text(), QStringLiteral("HP-1501"));
    QVERIFY(App::isRowSelected(flights, Caravan) && !App::isRowSelected(flights, Islander));

    // Space or Enter on a passenger takes their bags off and puts them back (145, 30, 23).
    QTreeView* bags = passengerList(app);
    QLineEdit* rush = app.sheetBox(LoadSheet::RushBags);
    bags->setFocus();
    QTest::keyClick(bags, Qt::Key_Home);
    QTest::keyClick(bags, Qt::Key_Down);
    QCOMPARE(rush->text(), QStringLiteral("0"));
    QTest::keyClick(bags, Qt::Key_Space);
    QCOMPARE(rush->text(), QStringLiteral("-30"));
    QTest::keyClick(bags, Qt::Key_Down);
    QTest::keyClick(bags, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(rush->text(), QStringLiteral("-53"));
    QVERIFY(App::isRowSelected(bags, 1) && App::isRowSelected(bags, 2));
    QTest::keyClick(bags, Qt::Key_Up); // moving does not undo the marks
    QVERIFY(App::isRowSelected(bags, 1) && App::isRowSelected(bags, 2));
    QTest::keyClick(bags, Qt::Key_Return);
    QCOMPARE(rush->text(), QStringLiteral("-23"));

    // Enter on a focused button presses it.
    auto* import = app.find<QPushButton>("Command1");
    import->setFocus();
    const qsizetype requests = setup.sim.requests().size();
    QTest::keyClick(import, Qt::Key_Return);
    QCOMPARE(setup.sim.requests().size(), requests + 1);
    QVERIFY(!app.window->station().hasSelectedFlight());
    App::clickRow(flights, Caravan);

    // The shortcuts, as the tooltips say them.
    const QList<std::pair<const char*, QString>> shortcuts = {
        {"btnPrint", QStringLiteral("Ctrl+P")},
        {"btnSavePdf", QStringLiteral("Ctrl+S")},
        {"btnEmail", QStringLiteral("Ctrl+E")},
        {"btnHistory", QStringLiteral("Ctrl+H")}};
    for (const auto& [name, keys] : shortcuts) {
        auto* button = app.find<QPushButton>(name);
        QVERIFY2(button->toolTip().endsWith(u'(' + keys + u')'), qPrintable(button->toolTip()));
        QCOMPARE(button->text().contains(u'&'), false);
    }
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("sheet.pdf"));
    app.prompt->saveAnswers = {path};
    // A button's shortcut clicks it as a person would see it pressed: a moment later.
    QTest::keyClick(app.window.get(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(path));
    QTest::keyClick(app.window.get(), Qt::Key_H, Qt::ControlModifier);
    QWidget* history = nullptr;
    QTRY_VERIFY((history = app.window->findChild<QWidget*>(QStringLiteral("History"))) &&
                history->isVisible());
    QCOMPARE(history->findChild<QTreeView*>(QStringLiteral("HistoryList"))->model()->rowCount(), 1);
}

// Tab runs through the window in reading order and passes the worked-out boxes by; each stop
// has a name a screen reader can say.
void TestFlightSelection::tabFollowsTheReadingOrder() {
    Road road;
    App& app = *road.app;
    showActive(app);
    App::clickRow(flightList(app), Caravan);
    app.find<QLineEdit>("Text6[0]")->setFocus();
    QStringList stops;
    for (int i = 0; i < 40 && (stops.isEmpty() || focused()->objectName() != stops.first()); ++i) {
        stops << focused()->objectName();
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    const QStringList expected = {
        "Text6[0]",   "Combo1",   "Text6[2]",   "Command1",  "ListView1",   "qt_tabwidget_tabbar",
        "ListView2",  "Text4[0]", "Text4[1]",   "Combo2[0]", "Combo2[1]",   "Combo2[2]",
        "Text7[0]",   "Text7[1]", "Text7[2]",   "Text7[3]",  "Text7[4]",    "Text7[5]",
        "Text7[6]",   "Text7[8]", "Text7[10]",  "Text7[12]", "lstWarnings", "btnPrint",
        "btnSavePdf", "btnEmail", "btnHistory", "btnSetup",  "btnPersonnel"};
    QCOMPARE(stops, expected);

    const QList<std::pair<const char*, QString>> names = {
        {"Text6[0]", QStringLiteral("Date")},
        {"Combo1", QStringLiteral("Aircraft")},
        {"Text6[2]", QStringLiteral("Departing")},
        {"ListView1", QStringLiteral("Flights")},
        {"ListView2", QStringLiteral("Passengers")},
        {"Combo2[0]", QStringLiteral("PIC")},
        {"Text7[3]", QStringLiteral("Pax Weight")},
        {"Text7[12]", QStringLiteral("Enroute Fuel")},
        {"Text7[7]", QStringLiteral("ZeroFuel Weight")},
        {"Text7[14]", QStringLiteral("ZeroFuel Weight margin")},
        {"txtUnderload", QStringLiteral("Underload")},
        {"tblZones", QStringLiteral("Passengers by zone")}};
    for (const auto& [name, spoken] : names)
        QCOMPARE(app.find<QWidget>(name)->accessibleName(), spoken);
    // The arrow keys in the date box move the day.
    auto* date = app.find<QLineEdit>("Text6[0]");
    QTest::keyClick(date, Qt::Key_Up);
    QCOMPARE(app.window->station().flightDate(), QDate::currentDate().addDays(1));
    QTest::keyClick(date, Qt::Key_Down);
    QTest::keyClick(date, Qt::Key_Down);
    QCOMPARE(app.window->station().flightDate(), QDate::currentDate().addDays(-1));
}

// Escape puts away the history, the setup window and a message box.
void TestFlightSelection::escapeClosesWhatWasOpened() {
    Road road;
    App& app = *road.app;
    showActive(app);
    QTest::mouseClick(app.find<QPushButton>("btnHistory"), Qt::LeftButton);
    auto* history = app.window->findChild<QWidget*>(QStringLiteral("History"));
    // The offscreen platform has no window manager to hand it the keyboard.
    QApplication::setActiveWindow(history);
    QVERIFY(QTest::qWaitForWindowActive(history));
    QTest::keyClick(history, Qt::Key_Escape);
    QVERIFY(!history->isVisible());

    QTest::mouseClick(app.find<QPushButton>("btnSetup"), Qt::LeftButton);
    auto* setupWindow = QApplication::activeModalWidget();
    QVERIFY(setupWindow && setupWindow->isVisible());
    QTest::keyClick(setupWindow, Qt::Key_Escape);
    QVERIFY(!setupWindow->isVisible());

    // The boxes the agent really sees: Escape answers a question with No, a message with OK.
    MessageBoxPrompt boxes;
    const auto pressEscape = [] {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
    };
    pressEscape();
    QCOMPARE(boxes.message(app.window.get(), Prompt::Icon::Question, QStringLiteral("Volantix"),
                           QStringLiteral("Sure?"), Prompt::Buttons::YesNo),
             Prompt::Answer::No);
    pressEscape();
    QCOMPARE(boxes.message(app.window.get(), Prompt::Icon::Information, QStringLiteral("Volantix"),
                           QStringLiteral("Done."), Prompt::Buttons::Ok),
             Prompt::Answer::Ok);
}

// A screen reader can say every box and list an agent reaches, in every window.
void TestFlightSelection::everyBoxAndListHasAName() {
    Road road;
    App& app = *road.app;
    showActive(app);
    App::clickRow(flightList(app), Caravan);
    QStringList nameless;
    const auto check = [&](QWidget* window) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QDateEdit*>(w);
            // A combo box's or date box's own line edit speaks through its box.
            const bool part = qobject_cast<QComboBox*>(w->parentWidget()) ||
                              qobject_cast<QAbstractSpinBox*>(w->parentWidget());
            // A combo box's list opens as a window of its own.
            if (box && !part && w->window() == window && w->focusPolicy() != Qt::NoFocus &&
                w->accessibleName().isEmpty())
                nameless << window->objectName() + u'/' + w->objectName();
        }
    };
    QTest::mouseClick(app.find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    QTest::mouseClick(app.find<QPushButton>("Command4[3]"), Qt::LeftButton); // the group e-mail
    QVERIFY(app.window->findChild<QWidget*>(QStringLiteral("GroupEmail"))->isVisible());
    check(app.window.get());
    QTest::mouseClick(app.find<QPushButton>("btnHistory"), Qt::LeftButton);
    check(app.window->findChild<QWidget*>(QStringLiteral("History")));
    QTest::mouseClick(app.find<QPushButton>("btnSetup"), Qt::LeftButton);
    QWidget* setupWindow = QApplication::activeModalWidget();
    QVERIFY(setupWindow);
    check(setupWindow);
    setupWindow->close();
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(u'\n')));
}

QTEST_MAIN(TestFlightSelection)
#include "tst_flightselection.moc"
