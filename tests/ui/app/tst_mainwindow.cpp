/*
 * Qt Test cases for the main window, each of which builds a fresh program folder in a temporary
 * place and starts the window on it through the test::App fixture. Home writes the settings line,
 * the fleet file and, in some tests, an aircraft file or a logo. Widgets are found by object name,
 * and their texts, colours and sizes are compared. Message boxes land in app.prompt->shown and
 * app.messages(), while load troubles that should not raise a box are read from notice().
 * initTestCase fixes the default locale to US English before any window exists, and
 * cleanupTestCase puts the saved one back.
 */
#include "AppFixture.h"
#include "app/MainWindow.h"
#include "dcs/DcsAnswers.h"
#include "loadsheet/LoadSheet.h"
#include "ui/loadsheet/LoadSheetView.h"
#include "ui/loadsheet/StatusLight.h"
#include "ui/setup/AgencyWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace volantix;

namespace {

// Wrapping test::writeFile in QVERIFY marks the running test failed when the write fails. QVERIFY
// returns only from this helper, so the calling test still carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(test::writeFile(path, bytes));
}

// Builds one CRLF-terminated settings record with networkPath as the thirteenth comma-separated
// field, then the categories, then a closing 1. The default categories add four fields, so
// settingsLine("/tmp/x") ends "/tmp/x,Pilot,Line,Operations,Archive,1\r\n".
QByteArray settingsLine(const QString& networkPath, const QByteArray& categories = "Pilot,Line,"
                                                                                   "Operations,"
                                                                                   "Archive") {
    return "Isthmus Air,mail.example.org,ops,,ops@example.org,587,Hangar 4,,skyblue,,,"
           "station@example.org," +
           networkPath.toUtf8() + "," + categories + ",1\r\n";
}

// Writes a header line, then one record per aircraft in list order. Codes are numbered from 01 as
// two zero-padded digits and the flap field is always 10. For example, {{"HP-1","C208"}} gives
// "0x00000000,0,01,HP-1,C208,10".
QByteArray fleetFile(const QList<std::pair<QString, QString>>& aircraft) {
    QByteArray text = "Marker,Unused,Code,Tail,Type,Flap\r\n";
    int code = 1;
    // The post-increment gives the first aircraft code 1. The two-string arg fills %2 and %3 in
    // one call.
    for (const auto& [tail, type] : aircraft)
        text += QStringLiteral("0x00000000,0,%1,%2,%3,10\r\n")
                    .arg(code++, 2, 10, QLatin1Char('0'))
                    .arg(tail, type)
                    .toUtf8();
    return text;
}

// A program folder in a temporary place, with its data folder beside the settings.
struct Home {
    // QTemporaryDir deletes the folder when Home goes out of scope, so no test sees another's
    // files.
    QTemporaryDir dir;
    // This is only a path and nothing here creates the folder. settingsLine(home.data()) points
    // the program at it.
    QString data() const { return dir.filePath(QStringLiteral("data")); }
    // AgencyInfo.csv sits at the top of the program folder, beside the data folder.
    void settings(const QByteArray& line) {
        writeFile(dir.filePath(QStringLiteral("AgencyInfo.csv")), line);
    }
    // The fleet file goes inside the data folder, which is where a settings line built from data()
    // sends the program.
    void fleet(const QByteArray& text) { writeFile(data() + QStringLiteral("/ACinfo.cdb"), text); }
};

// A window started on a program folder, with its message boxes recorded.
using Started = test::App;

// Collects the item texts in order, so a failed QCOMPARE prints the whole list, including any
// empty first entry.
QStringList comboItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

QStringList listItems(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

} // namespace

// QTest runs initTestCase first, then each test slot in declaration order, then cleanupTestCase.
// Every test builds its own Home and window, so only the default locale carries across tests.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void namedWidgetsCarryTheirCaptions_data();
    void namedWidgetsCarryTheirCaptions();
    void loadStepFillsAircraftBoxAndTypeList();
    void fleetWithoutRecordsShowsNoAircraft();
    void noSettingsFileUsesProgramFolder();
    void missingDataFolderIsNoticedWithoutABox();
    void windowsDrivePathSetsDriveList();
    void fleetBeyondFiftyOneIsCutAndNoticed();
    void logoFallsBackToBuiltInPicture_data();
    void logoFallsBackToBuiltInPicture();
    void dateBoxShowsFlightDate();
    void listsAreLaidOut();
    void balanceTablesShowTheirHeadingsBeforeAnyFlight();
    void typingIntoSheetRecalculatesAndTurnsLightYellow();
    void crewValueIsRoundedWhenTypingEnds();
    void marginColoursFollowTheLimits();
    void outOfRangeCrewIsShownOnTheBox();
    void activationTakesCategoryNames();
    void closingClosesEveryWindow();

private:
    // Holds the default locale found at start-up, so cleanupTestCase can restore it.
    QLocale m_savedLocale;
};

void TestMainWindow::initTestCase() {
    m_savedLocale = QLocale();
    // English dates and decimal points are what test::englishFlightDate and the sheet's figures
    // such as "100.0" are compared against.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestMainWindow::cleanupTestCase() {
    QLocale::setDefault(m_savedLocale);
}

void TestMainWindow::namedWidgetsCarryTheirCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Each row pairs an object name with its expected caption. The trailing spaces in "Enroute
    // Fuel " and "Google Project " are part of the expected text.
    const QList<std::pair<const char*, const char*>> rows = {
        {"Label3[0]", "Date"},
        {"Label3[1]", "Aircraft"},
        {"Dep[2]", "Departing"},
        {"Command1", "Import"},
        {"btnSetup", "Agency Setup"},
        {"btnPersonnel", "Personnel Setup"},
        {"btnEmail", "Email Report"},
        {"Frame6", "Baggage Manifest"},
        {"Label4[0]", "Aircraft Reg #"},
        {"Label4[1]", "Aircraft Type"},
        {"Label4[2]", "PIC"},
        {"Label4[3]", "SIC"},
        {"Label4[4]", "Line Crew"},
        {"Label4[5]", "Basic Empty Weight"},
        {"Label4[6]", "Crew Weight"},
        {"Label4[7]", "Pax Weight"},
        {"Label4[8]", "Bag Weight"},
        {"Label4[9]", "ZeroFuel Weight"},
        {"Label4[10]", "Fuel Weight"},
        {"Label4[11]", "Ramp Weight"},
        {"Label4[12]", "Taxi Burn"},
        {"Label4[13]", "Takeoff Weight"},
        {"Label4[14]", "Enroute Fuel "},
        {"Label4[15]", "Landing Weight"},
        {"Label4[16]", "Galley/Closet"},
        {"Label4[17]", "Addtl Weight"},
        {"Label4[18]", "Rush Bags"},
        {"Label2[0]", "To remove enter as minus"},
        {"Label2[1]", "Over Weight if RED"},
        {"Frame2", "Personnel Information"},
        {"Frame1", "Pilot Qualifications"},
        {"Frame7", "Station"},
        {"Frame2A", "Carrier"},
        {"Option2[0]", "Pilot"},
        {"Option2[3]", "Archive"},
        {"Option5[4]", "Google Project "},
        {"Command4[0]", "Exit"},
        {"Command4[1]", "Save"},
        {"Command4[2]", "Manage Personnel"},
        {"Command4[3]", "Send Global Email"},
        {"Frame4", "Email Filter"},
        {"Frame3", "Email Content"},
        {"Option1[2]", "Any Aircraft"},
        {"Option1[1]", "Specific Aircraft Type"},
        {"Check3[8]", "Specific Station"},
        {"Command12[0]", "Cancel"},
        {"Command12[1]", "Send"},
    };
    for (const auto& [name, caption] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption);
}

void TestMainWindow::namedWidgetsCarryTheirCaptions() {
    QFETCH(QString, name);
    Home home;
    Started app(home.dir.path());
    // The panels over the sheet are built when first opened.
    QTest::mouseClick(app.find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    // This button is found among the widgets the personnel click has just built. The rows from
    // Frame4 onward are looked up only after this click.
    QTest::mouseClick(app.find<QPushButton>("Command4[3]"), Qt::LeftButton);
    QWidget* widget = app.find<QWidget>(name);
    QVERIFY(widget);
    // The caption is read by widget kind: a label's text, a button's text or a group box's title.
    // Any other kind leaves the caption empty, which fails the row.
    QString caption;
    if (auto* label = qobject_cast<QLabel*>(widget))
        caption = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        caption = button->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(widget))
        caption = frame->title();
    QTEST(caption, "caption");
}

void TestMainWindow::loadStepFillsAircraftBoxAndTypeList() {
    Home home;
    home.settings(settingsLine(home.data()));
    // Types A, B, A give the type list {"A","B"}: each type appears once, in first-seen order.
    home.fleet(fleetFile({{"HP-1001", "A"}, {"HP-1002", "B"}, {"HP-1003", "A"}}));
    Started app(home.dir.path());

    auto* combo = app.find<QComboBox>(QStringLiteral("Combo1"));
    // The combo starts with an empty entry ahead of the tails, which stay in file order. The
    // current text stays empty, so no aircraft is chosen at start.
    QCOMPARE(comboItems(combo), (QStringList{"", "HP-1001", "HP-1002", "HP-1003"}));
    QCOMPARE(combo->currentText(), QString());
    QTest::mouseClick(app.find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    QCOMPARE(listItems(app.find<QListWidget>(QStringLiteral("List1[0]"))), (QStringList{"A", "B"}));
    QCOMPARE(app.window->station().dataFolder(), home.data());
    QCOMPARE(app.window->station().fleet().FleetTail[2], QStringLiteral("HP-1003"));
    QCOMPARE(app.window->station().fleet().FleetType[1], QStringLiteral("B"));
    // No file written by this test supplies these point-of-sale strings.
    QCOMPARE(app.window->station().pointOfSale().agentSine, QStringLiteral("HZK07WUAG"));
    // The gateway table is filled at load: 7, 10 and 12 share one domain, 0 has none.
    const auto& gateways = app.window->station().carrierGateways();
    QCOMPARE(gateways[0], QString());
    QVERIFY(gateways[7].startsWith(u'@'));
    QCOMPARE(gateways[10], gateways[7]);
    QCOMPARE(gateways[12], gateways[7]);
    QCOMPARE(app.window->station().pointOfSale().terminalID, QStringLiteral("HZK07WUT05"));
    QVERIFY(app.window->isVisible());
    // The baggage manifest frame starts disabled. Later tests enable it by hand, as Import would.
    QVERIFY(!app.find<QWidget>(QStringLiteral("Frame6"))->isEnabled());
    // A clean load neither raises a box nor leaves a notice.
    QVERIFY(app.prompt->shown.isEmpty());
    QVERIFY(app.window->notice().isEmpty());
}

void TestMainWindow::fleetWithoutRecordsShowsNoAircraft() {
    Home home;
    home.settings(settingsLine(home.data()));
    // The file holds only the header line, with no records.
    home.fleet("Marker,Unused,Code,Tail,Type,Flap\r\n");
    Started app(home.dir.path());
    auto* combo = app.find<QComboBox>(QStringLiteral("Combo1"));
    // With no records there is not even the empty leading entry, so the count is 0 rather than 1.
    QCOMPARE(combo->count(), 0);
    // Said, not typed: Import then asks for every aircraft.
    QCOMPARE(combo->lineEdit()->placeholderText(), QStringLiteral("No Aircraft"));
    QCOMPARE(combo->currentText(), QString());
    QTest::mouseClick(app.find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    QCOMPARE(app.find<QListWidget>(QStringLiteral("List1[0]"))->count(), 0);
}

void TestMainWindow::noSettingsFileUsesProgramFolder() {
    Home home;
    // There is no AgencyInfo.csv, and the fleet file is written under the upper-case name
    // ACINFO.CDB straight in the program folder, yet the combo still lists its aircraft.
    writeFile(home.dir.filePath(QStringLiteral("ACINFO.CDB")), fleetFile({{"HP-2001", "C208"}}));
    Started app(home.dir.path());
    QVERIFY(!app.window->station().agencySettings());
    QCOMPARE(app.window->station().dataFolder(), home.dir.path());
    QCOMPARE(app.window->agencyWindow().folderPath(), home.dir.path());
    // Falling back to the program folder does not open the agency window.
    QVERIFY(!app.window->agencyWindow().isVisible());
    QCOMPARE(comboItems(app.find<QComboBox>(QStringLiteral("Combo1"))),
             (QStringList{"", "HP-2001"}));
}

void TestMainWindow::missingDataFolderIsNoticedWithoutABox() {
    Home home;
    const QString gone = home.dir.filePath(QStringLiteral("moved-away"));
    // The settings point at a folder that was never created.
    home.settings(settingsLine(gone));
    Started app(home.dir.path());
    QVERIFY(app.window->isVisible());
    QVERIFY(app.prompt->shown.isEmpty());
    // The notice names the missing folder in native separators, and the message shows the whole
    // notice if it fails.
    QVERIFY2(app.window->notice().contains(QDir::toNativeSeparators(gone)),
             qPrintable(app.window->notice()));
    QCOMPARE(app.find<QComboBox>(QStringLiteral("Combo1"))->lineEdit()->placeholderText(),
             QStringLiteral("No Aircraft"));
}

void TestMainWindow::windowsDrivePathSetsDriveList() {
    Home home;
    // The path is compared only as text, so this case runs on any system.
    home.settings(settingsLine(QStringLiteral("d:\\data")));
    Started app(home.dir.path());
    // The drive list shows the drive letter in upper case, "D:", while folderPath keeps "d:\data"
    // exactly as written.
    QCOMPARE(app.window->agencyWindow().drive(), QStringLiteral("D:"));
    QCOMPARE(app.window->agencyWindow().folderPath(), QStringLiteral("d:\\data"));
}

void TestMainWindow::fleetBeyondFiftyOneIsCutAndNoticed() {
    Home home;
    home.settings(settingsLine(home.data()));
    QList<std::pair<QString, QString>> aircraft;
    // Creates 53 aircraft, N100 to N152, with types cycling T0, T1, T2.
    for (int i = 0; i < 53; ++i)
        aircraft.append({QStringLiteral("N%1").arg(100 + i), QStringLiteral("T%1").arg(i % 3)});
    home.fleet(fleetFile(aircraft));
    Started app(home.dir.path());
    auto* combo = app.find<QComboBox>(QStringLiteral("Combo1"));
    // Only 51 aircraft are kept, so the combo has 52 items, counting the empty first one. Item 51
    // is the 51st aircraft, N(100+50) = N150.
    QCOMPARE(combo->count(), 52);
    QCOMPARE(combo->itemText(51), QStringLiteral("N150"));
    QCOMPARE(app.window->station().fleetList().size(), size_t(51));
    // 53 records less 51 kept gives the "2 left out" in the notice, and no box is shown.
    QVERIFY2(app.window->notice().contains(QStringLiteral("2 left out")),
             qPrintable(app.window->notice()));
    QVERIFY(app.prompt->shown.isEmpty());
}

void TestMainWindow::logoFallsBackToBuiltInPicture_data() {
    // "none" writes no Logo.jpg, "garbage" writes bytes that are no image, and "jpeg" saves a real
    // 40 by 20 picture.
    QTest::addColumn<QString>("logo"); // "none", "garbage" or "jpeg"
    QTest::addColumn<bool>("builtIn");
    QTest::newRow("missing") << "none" << true;
    QTest::newRow("unreadable") << "garbage" << true;
    QTest::newRow("a real picture") << "jpeg" << false;
}

void TestMainWindow::logoFallsBackToBuiltInPicture() {
    QFETCH(QString, logo);
    Home home;
    const QString path = home.dir.filePath(QStringLiteral("Logo.jpg"));
    if (logo == u"garbage")
        writeFile(path, "this is not a picture");
    if (logo == u"jpeg") {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(path, "JPG"));
    }
    Started app(home.dir.path());
    auto* picture = app.find<QLabel>(QStringLiteral("Picture2"));
    // In every row the label has a picture, and the builtIn property tells whether it is the
    // built-in one.
    QVERIFY(!picture->pixmap().isNull());
    QTEST(picture->property("builtIn").toBool(), "builtIn");
}

void TestMainWindow::dateBoxShowsFlightDate() {
    Home home;
    Started app(home.dir.path());
    // The flight date starts at today. The box text depends on the English locale set in
    // initTestCase.
    QCOMPARE(app.window->station().flightDate(), QDate::currentDate());
    QCOMPARE(app.find<QLineEdit>(QStringLiteral("Text6[0]"))->text(),
             test::englishFlightDate(QDate::currentDate()));
    QCOMPARE(app.window->station().version(), QStringLiteral("1.0"));
}

void TestMainWindow::listsAreLaidOut() {
    Home home;
    Started app(home.dir.path());
    auto headings = [](const QTreeView* list) {
        QStringList texts;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            texts.append(list->model()->headerData(c, Qt::Horizontal).toString());
        return texts;
    };
    auto* flights = app.find<QTreeView>(QStringLiteral("ListView1"));
    auto* passengers = app.find<QTreeView>(QStringLiteral("ListView2"));
    QCOMPARE(headings(flights),
             (QStringList{"", "Departure", "Arrival", "Flight #", "Time", "Aircraft"}));
    QCOMPARE(headings(passengers),
             (QStringList{"", "Record", "Last Name", "First", "Bags", "Weight"}));
    // Each list's columns fill the width it shows, so no column is cut off: the flights in five
    // equal columns, the passengers' "Last Name" twice "Record" less 50 twips.
    const auto total = [](const QTreeView* list) {
        int sum = 0;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            sum += list->columnWidth(c);
        return sum;
    };
    for (const QTreeView* list : {flights, passengers}) {
        // Up to 3 pixels of slack allows for rounding when the width is shared among the columns.
        QVERIFY2(
            qAbs(total(list) - list->viewport()->width()) <= 3,
            qPrintable(QStringLiteral("%1 of %2").arg(total(list)).arg(list->viewport()->width())));
        // This guards against columns that add up to the width while one of them has shrunk to
        // nearly nothing.
        QVERIFY(list->columnWidth(1) > 20);
    }
    // Column 5 equals column 1, as equal columns require.
    QCOMPARE(flights->columnWidth(5), flights->columnWidth(1));
    QVERIFY(qAbs(passengers->columnWidth(2) - (2 * passengers->columnWidth(1) + 3)) <= 2);
    QCOMPARE(passengers->columnWidth(5), passengers->columnWidth(1));
    // A wider window gives wider columns.
    const int before = passengers->columnWidth(5);
    app.window->resize(app.window->width() + 300, app.window->height());
    // The columns follow the resize only after events are processed, so QTRY_VERIFY polls until
    // they widen.
    QTRY_VERIFY(passengers->columnWidth(5) > before);
    QVERIFY(qAbs(total(passengers) - passengers->viewport()->width()) <= 3);
}

// The zones and holds are bound on first sight: the Balance tab opened before any flight shows
// the tables' headings, with no rows.
void TestMainWindow::balanceTablesShowTheirHeadingsBeforeAnyFlight() {
    Home home;
    Started app(home.dir.path());
    // Widgets of a window not yet shown never report isVisible, so the test waits for exposure
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(app.window.get()));
    app.find<QTabWidget>(QStringLiteral("tabsManifest"))->setCurrentIndex(1);
    for (const auto& [name, first] :
         {std::pair{"tblZones", "Zone"}, std::pair{"tblHolds", "Hold"}}) {
        const auto* table = app.find<QTableView>(QString::fromLatin1(name));
        QVERIFY(table->isVisible());
        // A model that is present with zero rows shows the tables were bound without any flight
        // being imported.
        QVERIFY2(table->model(), name);
        QCOMPARE(table->model()->rowCount(), 0);
        QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(),
                 QString::fromLatin1(first));
        // Header sections match the model's columns, and there are more than three of them.
        QCOMPARE(table->horizontalHeader()->count(), table->model()->columnCount());
        QVERIFY(table->horizontalHeader()->count() > 3);
    }
}

void TestMainWindow::typingIntoSheetRecalculatesAndTurnsLightYellow() {
    Home home;
    Started app(home.dir.path());
    // A disabled frame's line edits take no key input, so the typing below would do nothing
    // without this line.
    app.find<QWidget>(QStringLiteral("Frame6"))->setEnabled(true); // as after "Import"
    LoadSheetView& sheet = app.window->loadSheet();
    sheet.setFieldText(LoadSheet::BasicEmptyWeight, QStringLiteral("5000"));
    // Setting the light to Neutral first makes the later Changed state come from the typing alone.
    app.window->statusLight().setState(StatusLight::State::Neutral);

    QLineEdit* fuel = app.sheetBox(LoadSheet::FuelWeight);
    const quint64 before = sheet.recalculationPasses();
    // Each key is a change, and each change leaves the totals right at once.
    QTest::keyClicks(fuel, QStringLiteral("1"));
    // Fuel 1 on an empty weight of 5000 gives a ramp weight of 5001.
    QCOMPARE(app.sheetBox(LoadSheet::RampWeight)->text(), QStringLiteral("5001"));
    QTest::keyClicks(fuel, QStringLiteral("200"));
    // The pass counter only grows, so comparing it with the value taken before typing proves
    // recalculation ran.
    QVERIFY(sheet.recalculationPasses() > before);
    // Fuel is now 1200. Zero fuel stays 5000 because fuel is not part of it, and ramp and takeoff
    // become 6200 because nothing else is entered.
    QCOMPARE(app.sheetBox(LoadSheet::ZeroFuelWeight)->text(), QStringLiteral("5000"));
    QCOMPARE(app.sheetBox(LoadSheet::RampWeight)->text(), QStringLiteral("6200"));
    QCOMPARE(app.sheetBox(LoadSheet::TakeoffWeight)->text(), QStringLiteral("6200"));
    QCOMPARE(app.window->statusLight().state(), StatusLight::State::Changed);
    QCOMPARE(app.window->statusLight().color(), QColor(255, 255, 0));

    // Typing over a total is replaced at once.
    QLineEdit* ramp = app.sheetBox(LoadSheet::RampWeight);
    QTest::keyClicks(ramp, QStringLiteral("9"));
    // The recalculation overwrites the typed 9, so the box shows the total again.
    QCOMPARE(ramp->text(), QStringLiteral("6200"));
}

void TestMainWindow::crewValueIsRoundedWhenTypingEnds() {
    Home home;
    Started app(home.dir.path());
    app.find<QWidget>(QStringLiteral("Frame6"))->setEnabled(true);
    QLineEdit* crew = app.sheetBox(LoadSheet::CrewWeightField);
    crew->clear();
    QTest::keyClicks(crew, QStringLiteral("180.5"));
    // While typing, the box keeps "180.5", but the zero-fuel total already counts 180.
    QCOMPARE(crew->text(), QStringLiteral("180.5"));
    QCOMPARE(app.sheetBox(LoadSheet::ZeroFuelWeight)->text(), QStringLiteral("180"));
    QTest::keyClick(crew, Qt::Key_Return);
    // Return ends the edit and writes the rounded value into the box.
    QCOMPARE(crew->text(), QStringLiteral("180"));

    QLineEdit* galley = app.sheetBox(LoadSheet::GalleyCloset);
    galley->clear();
    QTest::keyClicks(galley, QStringLiteral("181.5"));
    QTest::keyClick(galley, Qt::Key_Return);
    // 180.5 became 180 and 181.5 becomes 182, so halves go to the even neighbour. Zero fuel is
    // then 180 + 182 = 362.
    QCOMPARE(galley->text(), QStringLiteral("182"));
    QCOMPARE(app.sheetBox(LoadSheet::ZeroFuelWeight)->text(), QStringLiteral("362"));
}

void TestMainWindow::marginColoursFollowTheLimits() {
    Home home;
    home.settings(settingsLine(home.data()));
    home.fleet(fleetFile({{"HP-1", "C208"}}));
    // The aircraft file sets an empty weight of 5000, a maximum takeoff of 5000, a maximum zero
    // fuel of 5000, a maximum ramp of 5500 and a maximum landing of 6000.
    writeFile(home.data() + QStringLiteral("/EFB_AC_HP-1.cdb"),
              "0x00000000,0,W1,BEW,5000,\r\n0x00000000,0,W2,MTOW,5000,\r\n"
              "0x00000000,0,W3,MZFW,5000,\r\n0x00000000,0,W4,MRW,5500,\r\n"
              "0x00000000,0,W5,MLW,6000,\r\n");
    Started app(home.dir.path());
    // A flight of that aircraft, selected as the agent would; no DCS is set up, so the manifest
    // request says so and the sheet stays as the aircraft file left it.
    app.window->station().flights().setRows(
        {FlightRow{QStringLiteral("Key1"), QStringLiteral("PTY"), QStringLiteral("DAV"),
                   QStringLiteral("301"), QStringLiteral("06:45"), QStringLiteral("HP-1")}});
    Started::clickRow(app.find<QTreeView>("ListView1"), 0);
    QCOMPARE(app.messages(), QStringList{"Set apiUrl and token first!"});
    // Fuel of 600 on the 5000 empty weight puts the ramp weight at 5600.
    app.window->loadSheet().setFieldText(LoadSheet::FuelWeight, QStringLiteral("600"));
    const QColor redOrange(192, 64, 0), green(0, 192, 0);
    // With no taxi or enroute fuel entered, the figures match zero fuel 5000 against 5000, ramp
    // 5600 against 5500, takeoff 5600 against 5000 and landing 5600 against 6000. That gives 0,
    // 100 over, 600 over and 400 under, and a margin of zero is coloured green.
    const std::array<QColor, 4> expected = {green, redOrange, redOrange, green};
    const std::array<QString, 4> texts = {"0.0", "100.0", "600.0", "400.0"};
    for (int m = 0; m < 4; ++m) {
        QLineEdit* box = app.sheetBox(LoadSheet::kMarginFields[size_t(m)]);
        QCOMPARE(box->text(), texts[size_t(m)]);
        QCOMPARE(box->palette().color(QPalette::Text), expected[size_t(m)]);
    }
}

void TestMainWindow::outOfRangeCrewIsShownOnTheBox() {
    Home home;
    Started app(home.dir.path());
    QLineEdit* crew = app.sheetBox(LoadSheet::CrewWeightField);
    // The box keeps the out-of-range text and the zero-fuel total uses it, while the tooltip names
    // 32767.
    app.window->loadSheet().setFieldText(LoadSheet::CrewWeightField, QStringLiteral("40000"));
    QCOMPARE(crew->text(), QStringLiteral("40000"));
    QVERIFY(crew->toolTip().contains(QStringLiteral("32767")));
    QCOMPARE(app.sheetBox(LoadSheet::ZeroFuelWeight)->text(), QStringLiteral("40000"));
    app.window->loadSheet().setFieldText(LoadSheet::CrewWeightField, QStringLiteral("400"));
    // A value in range clears the tooltip again.
    QVERIFY(crew->toolTip().isEmpty());
}

void TestMainWindow::activationTakesCategoryNames() {
    Home home;
    // Four category names replace the default ones, so Option2[0] and Option2[3] should take the
    // first and fourth.
    home.settings(settingsLine(home.data(), "Captain,Ramp,Dispatch,Records"));
    Started app(home.dir.path());
    QTest::mouseClick(app.find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    // The activation event is sent directly, so the relabelling does not wait for the window
    // system to activate the window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::setActiveWindow(app.window.get());
    QCoreApplication::sendEvent(app.window.get(), &activate);
    // QTRY_COMPARE polls, in case the new captions arrive only after further events.
    QTRY_COMPARE(app.find<QRadioButton>(QStringLiteral("Option2[0]"))->text(),
                 QStringLiteral("Captain"));
    QCOMPARE(app.find<QRadioButton>(QStringLiteral("Option2[3]"))->text(),
             QStringLiteral("Records"));
}

void TestMainWindow::closingClosesEveryWindow() {
    Home home;
    Started app(home.dir.path());
    AgencyWindow& agency = app.window->agencyWindow();
    // A non-modal agency window can be shown while the main window is closed.
    agency.setModal(false);
    agency.show();
    QVERIFY(agency.isVisible());
    // close() returning true means the close was accepted, and the agency window must be hidden
    // with it.
    QVERIFY(app.window->close());
    QVERIFY(!agency.isVisible());
    QVERIFY(!app.window->isVisible());
}

// QTEST_MAIN supplies main(), which creates the application and runs the slots. The .moc include
// is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
