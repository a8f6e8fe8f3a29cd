// The personnel screen: categories and their frames, "Save", "Manage Personnel" and
// "Delete Selected", "Exit".
#include "AppFixture.h"
#include "personnel/PersonnelFile.h"

#include <QCheckBox>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>

using namespace volantix;
using test::App;
using test::Setup;

namespace {

// Four records, one per line, each ended by CR LF. Going by what the tests below write, the fields
// are last name, first name, category, aircraft type, position, station, email, phone, the chosen
// Option5 index and the Check2 state as True or False. There are two C208 pilots (PIC and BOTH),
// one Line person and one Operations person, both at PTY. The third line, index 2, is Diaz, which
// the deletion test relies on.
const QByteArray kPeople = "Rivera,Ana,Pilot,C208,PIC,,ana@example.org,1,0,True\r\n"
                           "Soto,Ben,Pilot,C208,BOTH,,ben@example.org,2,0,True\r\n"
                           "Diaz,Luis,Line,,,PTY,luis@example.org,5,8,True\r\n"
                           "Ruiz,Fe,Operations,,,PTY,ops@example.org,7,0,True\r\n";

// Starts a fresh program in its own Setup and leaves the personnel screen open. Members are
// destroyed in reverse order, so the App goes before the Setup whose folders it uses.
struct Screen {
    Setup setup;
    std::unique_ptr<App> app;

    explicit Screen(const QByteArray& people = kPeople,
                    const QByteArray& categories = "Pilot,Line,Operations,Archive") {
        // The four category names are spliced in as four consecutive fields, after the data
        // folder. They give the Option2 captions, as otherCategoryNamesStillCheckPilot shows.
        setup.settingsLine("Isthmus Air,,,,,25,,,,,,a@example.org," + setup.data().toUtf8() + "," +
                           categories + ",0\r\n");
        // One aircraft of type C208. The pilots' type written on save comes out as C208 in the
        // tests below.
        setup.dataFile(QStringLiteral("ACinfo.cdb"), "0x00000000,0,01,HP-1501,C208,20\r\n");
        // An empty list writes no Personnel.csv at all. withoutFileManageIsOff and
        // saveThatCannotWriteChangesNothing depend on that.
        if (!people.isEmpty())
            setup.dataFile(QStringLiteral("Personnel.csv"), people);
        app = std::make_unique<App>(setup.home.path());
        // Every test therefore begins with the screen already open.
        QTest::mouseClick(app->find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    }
    // In these tests Command4[0] is Exit, [1] is Save and [2] is "Manage Personnel", which becomes
    // "Delete Selected" in list mode.
    QPushButton* button(int i) const {
        return app->find<QPushButton>(QStringLiteral("Command4[%1]").arg(i));
    }
    // Text2[0] is the first name, [1] the last name, [6] the phone, [7] the station and [8] the
    // email, as the saved records show.
    QLineEdit* box(int i) const { return app->find<QLineEdit>(QStringLiteral("Text2[%1]").arg(i)); }
    // Option2[i] is the i-th category, in the order given to the constructor.
    QRadioButton* category(int i) const {
        return app->find<QRadioButton>(QStringLiteral("Option2[%1]").arg(i));
    }
    // Reads the widget's own hidden flag rather than isVisible, so the answer does not depend on
    // whether its parents are shown.
    bool shown(const char* name) const { return !app->find<QWidget>(name)->isHidden(); }
    QListView* list() const { return app->find<QListView>("List2"); }
    // Counts the rows of the list's model. Nothing needs to be on screen for this.
    int listed() const { return list()->model()->rowCount(); }
    // The display text of one row, as it appears in List2.
    QString line(int row) const { return list()->model()->index(row, 0).data().toString(); }
    // Replaces the whole selection through the selection model, with no mouse click involved.
    void select(int row) const {
        list()->selectionModel()->select(list()->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect);
    }
    // The personnel file as it now stands on disk, in the data folder.
    QByteArray file() const {
        return test::readFile(setup.data() + QStringLiteral("/Personnel.csv"));
    }
};

} // namespace

// Each test builds its own Screen rather than sharing one.
class TestPersonnelScreen : public QObject {
    Q_OBJECT
private slots:
    void opensOverTheSheet();
    void categoriesShowTheirFrames_data();
    void categoriesShowTheirFrames();
    void archiveEmptiesThePhoneAndLineAsksForIt();
    void failedCheckLeavesSaveOffUntilTheNextChange();
    void savedPersonIsWrittenAndListed();
    void deletingTheThirdLineDeletesTheThirdRecord();
    void answeringNoChangesNothing();
    void deleteWithoutSelectionSaysSo();
    void exitLeavesListModeAndKeepsChoices();
    void otherCategoryNamesStillCheckPilot();
    void withoutFileManageIsOff();
    void saveThatCannotWriteChangesNothing();
};

// The defaults on opening: Save is off until something changes, and Manage is on because the file
// exists. The first category, Option5[0] and Check2 are preselected, and the list is hidden.
void TestPersonnelScreen::opensOverTheSheet() {
    Screen s;
    QVERIFY(s.app->find<QWidget>("Frame2")->isVisible());
    QVERIFY(!s.button(1)->isEnabled());
    QVERIFY(s.button(2)->isEnabled());
    QCOMPARE(s.button(2)->text(), QStringLiteral("Manage Personnel"));
    QVERIFY(s.category(0)->isChecked());
    QVERIFY(s.app->find<QRadioButton>("Option5[0]")->isChecked());
    QVERIFY(s.app->find<QCheckBox>("Check2")->isChecked());
    QVERIFY(!s.shown("List2"));
}

// One row per category index. The four flags say which of Frame1, Frame7, Frame2A and the phone
// box that category shows. Archive hides all four.
void TestPersonnelScreen::categoriesShowTheirFrames_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("pilot");
    QTest::addColumn<bool>("station");
    QTest::addColumn<bool>("carrier");
    QTest::addColumn<bool>("phone");
    QTest::newRow("Pilot") << 0 << true << false << true << true;
    QTest::newRow("Line") << 1 << false << true << true << true;
    QTest::newRow("Operations") << 2 << false << false << true << true;
    QTest::newRow("Archive") << 3 << false << false << false << false;
}

// QTEST compares each value with the column of the same name in the current data row.
void TestPersonnelScreen::categoriesShowTheirFrames() {
    QFETCH(int, category);
    Screen s;
    s.category(category)->click();
    QTEST(s.shown("Frame1"), "pilot");
    QTEST(s.shown("Frame7"), "station");
    QTEST(s.shown("Frame2A"), "carrier");
    QTEST(s.shown("Text2[6]"), "phone");
}

// Choosing Archive empties the phone box, and going back to Line does not restore it. The save
// that follows is then refused for the missing phone alone: exactly one prompt.
void TestPersonnelScreen::archiveEmptiesThePhoneAndLineAsksForIt() {
    Screen s;
    s.box(6)->setText(QStringLiteral("+507 6000"));
    s.category(3)->click();
    QCOMPARE(s.box(6)->text(), QString());
    QVERIFY(!s.shown("Text2[6]"));
    s.category(1)->click();
    QVERIFY(s.shown("Text2[6]"));
    QCOMPARE(s.box(6)->text(), QString());
    s.box(0)->setText(QStringLiteral("Eva"));
    s.box(1)->setText(QStringLiteral("Ortiz"));
    s.box(7)->setText(QStringLiteral("DAV"));
    s.box(8)->setText(QStringLiteral("eva@example.org"));
    s.button(1)->click();
    QCOMPARE(s.app->prompt->shown.size(), 1);
    QCOMPARE(s.app->prompt->shown[0].title, QStringLiteral("Missing Information"));
    QCOMPARE(s.app->prompt->shown[0].text, QStringLiteral("Make sure a cell number is entered"));
    QCOMPARE(s.app->prompt->shown[0].icon, Prompt::Icon::Exclamation);
}

// Typing a first name turns Save on. The failed check turns it off but keeps what was typed, and
// one real keystroke in another box turns it on again.
void TestPersonnelScreen::failedCheckLeavesSaveOffUntilTheNextChange() {
    Screen s;
    s.box(0)->setText(QStringLiteral("Cruz"));
    QVERIFY(s.button(1)->isEnabled());
    s.button(1)->click(); // a pilot without type and position
    QCOMPARE(s.app->messages(), QStringList{"Make sure AC Type and Position are selected "});
    QVERIFY(!s.button(1)->isEnabled());
    QCOMPARE(s.box(0)->text(), QStringLiteral("Cruz"));
    QTest::keyClicks(s.box(1), QStringLiteral("L"));
    QVERIFY(s.button(1)->isEnabled());
}

void TestPersonnelScreen::savedPersonIsWrittenAndListed() {
    // The file is rewritten whole: everyone in it before stays, byte for byte.
    const QByteArray earlier =
        kPeople + "Mu\xc3\xb1oz,In\xc3\xa9s,Line,,,DAV,ines@example.org,,0,False\r\n";
    // Five records: the four of kPeople plus one with non-ASCII UTF-8 names, an empty phone and
    // False.
    Screen s(earlier);
    // Both calls below count 5 and then 6 rows, so the list shows every record in the file.
    s.button(2)->click(); // list mode shows the list
    QCOMPARE(s.listed(), 5);
    s.app->find<QListWidget>("List1[0]")->item(0)->setSelected(true);
    s.app->find<QListWidget>("List1[1]")->item(1)->setSelected(true); // SIC
    // Ends up as 8 in the ninth field of the written record.
    s.app->find<QRadioButton>("Option5[8]")->setChecked(true);
    s.box(0)->setText(QStringLiteral("Cruz"));
    s.box(1)->setText(QStringLiteral("Lima"));
    s.box(6)->setText(QStringLiteral("+507 6000 1003"));
    s.box(8)->setText(QStringLiteral("cruz@example.org"));
    // Unchecked gives False in the last field.
    s.app->find<QCheckBox>("Check2")->setChecked(false);
    s.button(1)->click();
    QCOMPARE(s.app->messages(), QStringList());
    // The expected file is the old bytes followed by exactly one new line. The new person is
    // written last name first: box 1 "Lima", then box 0 "Cruz".
    QCOMPARE(s.file(),
             earlier + "Lima,Cruz,Pilot,C208,SIC,,cruz@example.org,+507 6000 1003,8,False\r\n");
    QCOMPARE(s.listed(), 6);
    // The list line shows "Last, First", then the category, type, position, station and email
    // separated by tabs. The phone and the later fields are left out.
    QCOMPARE(s.line(5), QStringLiteral("Lima, Cruz\tPilot\tC208\tSIC\t\tcruz@example.org"));
    // A successful save clears the name, phone, station and email boxes, and turns Save off.
    for (const int i : {0, 1, 6, 7, 8})
        QCOMPARE(s.box(i)->text(), QString());
    QVERIFY(!s.button(1)->isEnabled());
}

// Row 2 is Diaz. After the deletion Ruiz moves up to index 2, and the file, the model and a
// restarted program all hold three records.
void TestPersonnelScreen::deletingTheThirdLineDeletesTheThirdRecord() {
    Screen s;
    s.button(2)->click();
    QCOMPARE(s.button(2)->text(), QStringLiteral("Delete Selected"));
    s.select(2);
    // The queued answer is used by the confirmation prompt that the next click raises.
    s.app->prompt->answers = {Prompt::Answer::Yes};
    s.button(2)->click();
    QCOMPARE(s.app->prompt->shown.last().text, QStringLiteral("Delete selected record?"));
    QCOMPARE(s.app->prompt->shown.last().buttons, Prompt::Buttons::YesNo);
    QCOMPARE(s.app->window->station().personnel().size(), size_t(3));
    QCOMPARE(s.app->window->station().personnel()[2].Last, QStringLiteral("Ruiz"));
    QCOMPARE(s.listed(), 3);
    QVERIFY(s.list()->selectionModel()->selectedRows().isEmpty());
    // A confirmed deletion is written at once: no save has to follow, and a restart keeps it.
    const QByteArray withoutDiaz = "Rivera,Ana,Pilot,C208,PIC,,ana@example.org,1,0,True\r\n"
                                   "Soto,Ben,Pilot,C208,BOTH,,ben@example.org,2,0,True\r\n"
                                   "Ruiz,Fe,Operations,,,PTY,ops@example.org,7,0,True\r\n";
    QCOMPARE(s.file(), withoutDiaz);
    // The first App is destroyed before the second starts on the same folders, so the restart
    // reads only what is on disk.
    s.app.reset();
    App restarted(s.setup.home.path());
    QCOMPARE(restarted.window->station().personnel().size(), size_t(3));
    QCOMPARE(restarted.window->station().personnel()[2].Last, QStringLiteral("Ruiz"));
}

// Answering No leaves the memory, the list and the file as they were. The Save state that typing
// turned on is kept as well.
void TestPersonnelScreen::answeringNoChangesNothing() {
    Screen s;
    s.button(2)->click();
    s.box(0)->setText(QStringLiteral("typed")); // turns "Save" on
    s.select(1);
    s.app->prompt->answers = {Prompt::Answer::No};
    s.button(2)->click();
    QCOMPARE(s.app->window->station().personnel().size(), size_t(4));
    QCOMPARE(s.listed(), 4);
    QCOMPARE(s.file(), kPeople);
    QVERIFY(s.button(1)->isEnabled());
}

void TestPersonnelScreen::deleteWithoutSelectionSaysSo() {
    Screen s;
    s.button(2)->click();
    // The first click only enters list mode. The second has nothing selected and raises the single
    // prompt.
    s.button(2)->click();
    QCOMPARE(s.app->prompt->shown.size(), 1);
    QCOMPARE(s.app->prompt->shown[0].text, QStringLiteral("Select a record to delete"));
    QCOMPARE(s.app->prompt->shown[0].icon, Prompt::Icon::Exclamation);
    QCOMPARE(s.app->window->station().personnel().size(), size_t(4));
}

// Exit hides the frame, leaves list mode and clears the email box. The chosen category and Option5
// button are still checked when the screen reopens.
void TestPersonnelScreen::exitLeavesListModeAndKeepsChoices() {
    Screen s;
    s.category(1)->click();
    s.app->find<QRadioButton>("Option5[5]")->setChecked(true);
    s.button(2)->click();
    s.box(8)->setText(QStringLiteral("x@example.org"));
    s.button(0)->click();
    QVERIFY(!s.app->find<QWidget>("Frame2")->isVisible());
    QCOMPARE(s.button(2)->text(), QStringLiteral("Manage Personnel"));
    QVERIFY(!s.shown("List2"));
    QCOMPARE(s.box(8)->text(), QString());
    QTest::mouseClick(s.app->find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    QVERIFY(s.category(1)->isChecked());
    QVERIFY(s.app->find<QRadioButton>("Option5[5]")->isChecked());
    QVERIFY(!s.shown("List2"));
}

// No personnel file, and category names other than Pilot. The whole record is expected on its own
// in the new file.
void TestPersonnelScreen::otherCategoryNamesStillCheckPilot() {
    Screen s(QByteArray(), "Captain,Ramp,Dispatch,Records");
    // Activating the window is what makes the captions take the new names. QTRY_COMPARE keeps
    // processing events until the first caption reads "Captain".
    QApplication::setActiveWindow(s.app->window.get());
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(s.app->window.get(), &activate);
    QTRY_COMPARE(s.category(0)->text(), QStringLiteral("Captain"));
    // Type and position are picked even though the category is not "Pilot". The expected record
    // has both fields empty.
    s.app->find<QListWidget>("List1[0]")->item(0)->setSelected(true);
    s.app->find<QListWidget>("List1[1]")->item(0)->setSelected(true);
    s.box(0)->setText(QStringLiteral("Ana"));
    s.box(1)->setText(QStringLiteral("Rivera"));
    s.box(6)->setText(QStringLiteral("555"));
    s.box(7)->setText(QStringLiteral("PTY"));
    s.box(8)->setText(QStringLiteral("ana@example.org"));
    s.button(1)->click();
    QCOMPARE(s.app->messages(), QStringList());
    // Stored under its own name; not "Pilot", so no type or position, and the station kept.
    QCOMPARE(s.file(), QByteArray("Rivera,Ana,Captain,,,PTY,ana@example.org,555,0,True\r\n"));
}

// With no file there is nothing to manage, and no personnel are loaded.
void TestPersonnelScreen::withoutFileManageIsOff() {
    Screen s{QByteArray()};
    QVERIFY(!s.button(2)->isEnabled());
    QCOMPARE(s.app->window->station().personnel().size(), size_t(0));
}

// A failed write leaves no record in memory and one message naming the file. The email box keeps
// its text, and the folder in the file's place is untouched.
void TestPersonnelScreen::saveThatCannotWriteChangesNothing() {
    Screen s{QByteArray()};
    // A folder where the file should be: the save cannot replace it.
    QVERIFY(QDir().mkpath(s.setup.data() + QStringLiteral("/Personnel.csv/inside")));
    // Line, so the station and the phone are required, and not the type and position.
    s.category(1)->click();
    s.box(0)->setText(QStringLiteral("Luis"));
    s.box(1)->setText(QStringLiteral("Diaz"));
    s.box(7)->setText(QStringLiteral("PTY"));
    s.box(6)->setText(QStringLiteral("555"));
    s.box(8)->setText(QStringLiteral("luis@example.org"));
    s.button(1)->click();
    QCOMPARE(s.app->window->station().personnel().size(), size_t(0));
    QCOMPARE(s.app->messages().size(), 1);
    QVERIFY2(s.app->messages()[0].contains(QStringLiteral("Personnel.csv")),
             qPrintable(s.app->messages()[0]));
    QCOMPARE(s.box(8)->text(), QStringLiteral("luis@example.org"));
    QVERIFY(QFileInfo(s.setup.data() + QStringLiteral("/Personnel.csv/inside")).isDir());

    // Refused input names its field and stores nothing.
    s.box(1)->setText(QStringLiteral("Diaz, Jr."));
    s.button(1)->click();
    QCOMPARE(s.app->prompt->shown.last().title, QStringLiteral("Cannot Save"));
    QVERIFY(s.app->messages().last().startsWith(QStringLiteral("Last Name")));
    QCOMPARE(s.app->window->station().personnel().size(), size_t(0));
}

QTEST_MAIN(TestPersonnelScreen)
#include "tst_personnelscreen.moc"
