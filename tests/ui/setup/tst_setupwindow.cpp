// The agency setup window: activation, "SAVE" with its checks, secrets, "Test", the mask.
#include "AppFixture.h"
#include "setup/SecretStore.h"
#include "ui/setup/AgencyWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QRadioButton>
#include <QTreeView>

using namespace volantix;
using test::App;
using test::Setup;

namespace {

QByteArray agencyLine(const QString& email, const QString& password = QString(),
                      const QString& categories = QStringLiteral("Pilot,Line,Operations,Archive")) {
    return QStringLiteral("Isthmus Air,mail.example.org,ops,%1,dispatch@example.org,587,Hangar 4,"
                          ",skyblue,,+507 555,%2,%3,%4,1\r\n")
        .arg(password, email, QStringLiteral("data"), categories)
        .toUtf8();
}

// Starts the program with the given settings record and leaves the setup window open. window
// points into app->window, so it is valid only while app lives.
struct SetupWindow {
    Setup setup;
    std::unique_ptr<App> app;
    AgencyWindow* window = nullptr;

    // An empty line skips settingsLine, so no settings record is written, as
    // noSettingsRecordShowsDefaults needs.
    explicit SetupWindow(const QByteArray& line = agencyLine(QStringLiteral("a@example.org"))) {
        if (!line.isEmpty())
            setup.settingsLine(line);
        // The stored folder "data" is created so that the folder list has a real folder to open
        // at.
        QVERIFY(QDir().mkpath(setup.data()));
        app = std::make_unique<App>(setup.home.path());
        window = &app->window->agencyWindow();
        open();
    }
    // Also called again after a close, to reopen the window and see what it reloads.
    void open() {
        QTest::mouseClick(app->find<QPushButton>("btnSetup"), Qt::LeftButton);
        QVERIFY(window->isVisible());
    }
    // Finds a box by object name. It is null if no box has that name.
    QLineEdit* box(const char* name) const {
        return window->findChild<QLineEdit*>(QLatin1String(name));
    }
    // Command1 is SAVE.
    void save() { window->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }
    // The settings file sits in the program folder, not in the data folder.
    QByteArray file() const {
        return test::readFile(setup.home.filePath(QStringLiteral("AgencyInfo.csv")));
    }
};

} // namespace

// Each test builds its own SetupWindow or App.
class TestSetupWindow : public QObject {
    Q_OBJECT
private slots:
    void folderListOpensAtTheDataFolder();
    void emailCheck_data();
    void emailCheck();
    void portRuleAppliesEvenWhenSaveStops_data();
    void portRuleAppliesEvenWhenSaveStops();
    void noSettingsRecordShowsDefaults();
    void editsWithoutSaveDoNotSurvive();
    void saveStoresRecordAndTakesNewCategoryNames();
    void valuesTheFileCannotHoldAreRefused_data();
    void valuesTheFileCannotHoldAreRefused();
    void unwritableFileKeepsTheWindowOpen();
    void passwordGoesToTheStoreNotTheFile();
    void olderFilesPasswordIsMoved();
    void testRemembersTheAddress();
    void testRefusesAPortOutOfRange();
    void doubleClickTogglesTheMask();
    void preparedByIsShownAndSaved();
    void languageIsChosenAndSaved();
};

// Two cases: SAVE either goes through or stops with one prompt.
void TestSetupWindow::emailCheck_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("saved");
    // Which endings count is the core's to test; here: that SAVE stops and says why, or saves.
    QTest::newRow("known ending saves") << "ops@aerolinea.com.ar" << true;
    QTest::newRow("no known ending stops") << "ops@airline.pa" << false;
}

// On success the window closes, the file changes and nothing is prompted. On failure the window
// stays, the file stays the same and exactly one prompt is shown.
void TestSetupWindow::emailCheck() {
    QFETCH(QString, email);
    QFETCH(bool, saved);
    SetupWindow s;
    const QByteArray before = s.file();
    s.box("Text3[1]")->setText(email);
    s.save();
    QCOMPARE(!s.window->isVisible(), saved);
    QCOMPARE(s.file() != before, saved);
    QCOMPARE(s.app->prompt->shown.size(), saved ? 0 : 1);
}

// A port made of letters becomes 465, while 587 is kept as typed.
void TestSetupWindow::portRuleAppliesEvenWhenSaveStops_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("after");
    QTest::newRow("letters") << "smtp"
                             << "465";
    QTest::newRow("587 stays") << "587"
                               << "587";
}

// The email without a known ending makes SAVE stop. The port box has already been rewritten by
// then, so the port rule runs before the email check.
void TestSetupWindow::portRuleAppliesEvenWhenSaveStops() {
    QFETCH(QString, port);
    SetupWindow s;
    s.box("Text1[6]")->setText(port);
    s.box("Text3[1]")->setText(QStringLiteral("no-ending@mail"));
    s.save();
    QVERIFY(s.window->isVisible());
    QTEST(s.box("Text1[6]")->text(), "after");
    // The save that stops says why, instead of doing nothing in silence.
    QCOMPARE(s.app->messages(),
             QStringList{QStringLiteral("Email must hold one of .com, .net, .org, .edu or .us.")});
    QCOMPARE(s.app->prompt->shown.last().title, QStringLiteral("Cannot Save"));
}

// With no record, the boxes are empty, the folder is the program folder and Check2 is checked.
void TestSetupWindow::noSettingsRecordShowsDefaults() {
    SetupWindow s(QByteArray{});
    QCOMPARE(s.box("Text1[0]")->text(), QString());
    QCOMPARE(s.box("Text4[0]")->text(), QString());
    QCOMPARE(s.window->folderPath(), s.setup.home.path());
    QVERIFY(s.window->findChild<QCheckBox*>(QStringLiteral("Check2"))->isChecked());

    // SAVE adds the record the program expects from now on.
    s.box("Text1[0]")->setText(QStringLiteral("New Agency"));
    s.box("Text3[1]")->setText(QStringLiteral("ops@example.org"));
    s.box("Text1[6]")->setText(QStringLiteral("587"));
    // The record created here starts with the name and ends with ",1\r\n", and the loaded settings
    // are no longer null.
    s.save();
    QVERIFY(!s.window->isVisible());
    QVERIFY(s.app->window->station().agencySettings());
    QVERIFY(s.file().startsWith("New Agency,"));
    QVERIFY(s.file().endsWith(",1\r\n"));
}

// Closing without SAVE drops the edit. Reopening shows the stored name again.
void TestSetupWindow::editsWithoutSaveDoNotSurvive() {
    SetupWindow s;
    s.box("Text1[0]")->setText(QStringLiteral("Edited"));
    s.window->close();
    s.open();
    QCOMPARE(s.box("Text1[0]")->text(), QStringLiteral("Isthmus Air"));
}

// The personnel screen is opened first, so its radio captions exist and can be checked after SAVE.
// Text4[0] and [1] rename the first two categories, and the last two keep their names in the file.
void TestSetupWindow::saveStoresRecordAndTakesNewCategoryNames() {
    SetupWindow s;
    s.app->find<QPushButton>("btnPersonnel")->click(); // the screen whose captions change
    s.box("Text4[0]")->setText(QStringLiteral("Captain"));
    s.box("Text4[1]")->setText(QStringLiteral("Ramp"));
    s.save();
    QVERIFY(!s.window->isVisible());
    QCOMPARE(s.app->window->station().agencySettings()->PersonCat1, QStringLiteral("Captain"));
    QCOMPARE(s.app->find<QRadioButton>("Option2[0]")->text(), QStringLiteral("Captain"));
    QCOMPARE(s.app->find<QRadioButton>("Option2[1]")->text(), QStringLiteral("Ramp"));
    QVERIFY(s.file().contains(",Captain,Ramp,Operations,Archive,1\r\n"));
}

// Two values the comma-separated record cannot hold. Each row gives the box, what is typed and the
// start of the expected message.
void TestSetupWindow::valuesTheFileCannotHoldAreRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // Every field's limit is the core's to test; here: the box, the message, nothing written.
    QTest::newRow("comma in the name") << "Text1[0]"
                                       << "Isthmus, Air"
                                       << "Name cannot hold a comma";
    QTest::newRow("phone too long") << "Text3[0]"
                                    << "+507 555 0100 ext 12345"
                                    << "Phone can hold at most 20 characters";
}

// A refused value keeps the window open, leaves the file byte for byte as it was and raises
// exactly one prompt.
void TestSetupWindow::valuesTheFileCannotHoldAreRefused() {
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    SetupWindow s;
    const QByteArray before = s.file();
    s.box(qPrintable(box))->setText(value);
    s.save();
    QVERIFY(s.window->isVisible());
    QCOMPARE(s.file(), before);
    QCOMPARE(s.app->prompt->shown.size(), 1);
    QVERIFY2(s.app->messages()[0].startsWith(message), qPrintable(s.app->messages()[0]));
}

// No SetupWindow here, because its constructor would write a settings record. The SAVE fails, no
// settings are loaded, the edit stays in the box and the one message names the file.
void TestSetupWindow::unwritableFileKeepsTheWindowOpen() {
    Setup setup;
    // A folder where the settings file should be: it can be neither read nor replaced.
    QVERIFY(QDir().mkpath(setup.home.filePath(QStringLiteral("AgencyInfo.csv/inside"))));
    App app(setup.home.path());
    AgencyWindow& window = app.window->agencyWindow();
    QTest::mouseClick(app.find<QPushButton>("btnSetup"), Qt::LeftButton);
    window.findChild<QLineEdit*>(QStringLiteral("Text1[0]"))->setText(QStringLiteral("Edited"));
    window.findChild<QLineEdit*>(QStringLiteral("Text3[1]"))->setText(QStringLiteral("a@b.org"));
    window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QVERIFY(window.isVisible());
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Text1[0]"))->text(),
             QStringLiteral("Edited"));
    QVERIFY(!app.window->station().agencySettings());
    QCOMPARE(app.prompt->shown.size(), 1);
    QVERIFY(app.messages()[0].contains(QStringLiteral("AgencyInfo.csv")));
}

// The timestamp makes the secret unique, so finding it in a file could only come from this SAVE.
// The fourth field of the record is left empty. Both store entries are removed at the end so they
// do not remain after the test.
void TestSetupWindow::passwordGoesToTheStoreNotTheFile() {
    SetupWindow s;
    const QString secret = QStringLiteral("s3cret-%1").arg(QDateTime::currentMSecsSinceEpoch());
    s.box("Text1[4]")->setText(secret);
    s.box("dcsToken")->setText(QStringLiteral("TOKEN-") + secret);
    s.save();
    QVERIFY(!s.window->isVisible());
    QVERIFY(!s.file().contains(secret.toUtf8()));
    QCOMPARE(s.file().split(',').at(3), QByteArray());
    const QByteArray ini = test::readFile(s.setup.home.filePath(QStringLiteral("Volantix.ini")));
    QVERIFY(!ini.contains(secret.toUtf8()));
    SecretStore& store = s.app->window->station().secrets();
    QCOMPARE(store.read(QLatin1String(SecretStore::kSmtpPassword)).value_or(QString()), secret);
    QCOMPARE(store.read(QLatin1String(SecretStore::kDcsToken)).value_or(QString()),
             QStringLiteral("TOKEN-") + secret);
    store.remove(QLatin1String(SecretStore::kSmtpPassword));
    store.remove(QLatin1String(SecretStore::kDcsToken));
}

// A password in the fourth field of an existing record is shown in the box. The next SAVE moves it
// into the store and takes it out of the file.
void TestSetupWindow::olderFilesPasswordIsMoved() {
    SetupWindow s(agencyLine(QStringLiteral("a@example.org"), QStringLiteral("oldpw")));
    QCOMPARE(s.box("Text1[4]")->text(), QStringLiteral("oldpw"));
    s.save();
    QVERIFY(!s.file().contains("oldpw"));
    SecretStore& store = s.app->window->station().secrets();
    QCOMPARE(store.read(QLatin1String(SecretStore::kSmtpPassword)).value_or(QString()),
             QStringLiteral("oldpw"));
    store.remove(QLatin1String(SecretStore::kSmtpPassword));
}

// Two queued text answers. The first run uses the address and fails, showing an OkCancel message,
// so two prompts in all. The second run's address prompt is offered that first address as its
// initial text.
void TestSetupWindow::testRemembersTheAddress() {
    SetupWindow s;
    s.box("Text1[2]")->setText(QStringLiteral("127.0.0.1"));
    s.box("Text1[6]")->setText(QStringLiteral("1")); // nothing listens there
    s.app->prompt->textAnswers = {QStringLiteral("test@example.org"), QString()};
    QPushButton* test = s.window->findChild<QPushButton*>(QStringLiteral("Command2"));
    test->click();
    QCOMPARE(s.app->prompt->shown.size(), 2);
    QCOMPARE(s.app->prompt->shown[0].title,
             QStringLiteral("What email address should we send the test to?"));
    QCOMPARE(s.app->prompt->shown[0].text,
             QStringLiteral("Use a different address than listed in this setup section."));
    QCOMPARE(s.app->prompt->shown[1].title, QStringLiteral("Message Not Sent"));
    QCOMPARE(s.app->prompt->shown[1].text,
             QStringLiteral("There is something wrong with your email settings"));
    QCOMPARE(s.app->prompt->shown[1].buttons, Prompt::Buttons::OkCancel);
    test->click(); // offered the first address; cancelled, so nothing is sent
    QCOMPARE(s.app->prompt->shown.size(), 3);
    QCOMPARE(s.app->prompt->shown[2].initial, QStringLiteral("test@example.org"));
}

// 70000 is above 65535. After the address prompt, the second message names the allowed range.
void TestSetupWindow::testRefusesAPortOutOfRange() {
    SetupWindow s;
    s.box("Text1[6]")->setText(QStringLiteral("70000"));
    s.app->prompt->textAnswers = {QStringLiteral("test@example.org")};
    s.window->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    QCOMPARE(s.app->prompt->shown.size(), 2);
    QVERIFY(s.app->messages()[1].contains(QStringLiteral("1 to 65535")));
}

// The password box starts masked. Double-clicking Text1[2] unmasks it, and double-clicking
// Text1[0] masks it again.
void TestSetupWindow::doubleClickTogglesTheMask() {
    SetupWindow s;
    QLineEdit* password = s.box("Text1[4]");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QTest::mouseDClick(s.box("Text1[2]"), Qt::LeftButton);
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QTest::mouseDClick(s.box("Text1[0]"), Qt::LeftButton);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
}

// Prepared-by defaults to the signed-in user name. On SAVE it is trimmed, so "  Ana Rivera "
// becomes "Ana Rivera", and it is stored under sheet/preparedBy next to sheet/unit.
void TestSetupWindow::preparedByIsShownAndSaved() {
    SetupWindow s;
    QLineEdit* preparedBy = s.box("txtPreparedBy");
    QVERIFY(preparedBy);
    QCOMPARE(preparedBy->text(), ConnectionSettings::signedInUserName());
    preparedBy->setText(QStringLiteral("  Ana Rivera "));
    // The weights' unit: kilograms until the agency says pounds.
    auto* unit = s.window->findChild<QComboBox*>(QStringLiteral("cmbUnit"));
    QCOMPARE(unit->currentText(), QStringLiteral("kg"));
    unit->setCurrentIndex(unit->findText(QStringLiteral("lb")));
    s.save();
    QVERIFY(!s.window->isVisible());
    QCOMPARE(s.app->window->station().connection().preparedBy, QStringLiteral("Ana Rivera"));
    const QSettings ini(s.setup.home.filePath(QStringLiteral("Volantix.ini")),
                        QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("sheet/preparedBy")).toString(),
             QStringLiteral("Ana Rivera"));
    QCOMPARE(ini.value(QStringLiteral("sheet/unit")).toString(), QStringLiteral("lb"));
    // The next sheet is kept in pounds.
    s.app->window->station().importFlights(QString(), QStringLiteral("PTY"));
    QCOMPARE(s.app->window->station().session().settings().unit.name, QStringLiteral("lb"));
}

// The language box: the system's until one is chosen; the choice is kept in Volantix.ini for the
// next start and shown again when the window opens.
void TestSetupWindow::languageIsChosenAndSaved() {
    // The list holds exactly System, English and Español, with System first and preselected.
    // Choosing Español stores "es". Choosing System again leaves the stored language empty.
    SetupWindow s;
    auto* language = s.window->findChild<QComboBox*>(QStringLiteral("cmbLanguage"));
    QVERIFY(language);
    QStringList items;
    for (int i = 0; i < language->count(); ++i)
        items << language->itemText(i);
    QCOMPARE(items, (QStringList{"System", "English", QStringLiteral("Español")}));
    QCOMPARE(language->currentText(), QStringLiteral("System"));
    language->setCurrentIndex(language->findText(QStringLiteral("Español")));
    s.save();
    QVERIFY(!s.window->isVisible());
    const QSettings ini(s.setup.home.filePath(QStringLiteral("Volantix.ini")),
                        QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("ui/language")).toString(), QStringLiteral("es"));
    // Shown again as chosen; this window keeps its English until the next start.
    s.open();
    QCOMPARE(language->currentText(), QStringLiteral("Español"));
    // The title stays in English, because the new language is not applied while the program runs.
    QCOMPARE(s.window->windowTitle(), QStringLiteral("Agency Setup"));
    language->setCurrentIndex(language->findText(QStringLiteral("System")));
    s.save();
    QCOMPARE(ConnectionSettings::read(s.setup.home.path()).language, QString());
}

// The stored folder ("data", taken from the program folder) is where the list opens: current,
// its parents unfolded, not the top of the drive.
void TestSetupWindow::folderListOpensAtTheDataFolder() {
    // Dir1 uses a file-system model. Its current index should be the data folder, with every
    // ancestor expanded.
    SetupWindow s;
    auto* list = s.window->findChild<QTreeView*>(QStringLiteral("Dir1"));
    auto* model = qobject_cast<QFileSystemModel*>(list->model());
    QVERIFY(model);
    const QModelIndex current = list->currentIndex();
    QVERIFY(current.isValid());
    // The paths are compared canonically, so symbolic links and relative parts in either path do
    // not matter.
    QCOMPARE(QFileInfo(model->filePath(current)).canonicalFilePath(),
             QFileInfo(s.setup.data()).canonicalFilePath());
    for (QModelIndex up = current.parent(); up.isValid(); up = up.parent())
        QVERIFY2(list->isExpanded(up), qPrintable(model->filePath(up)));
    // The path in the window stays relative, exactly as the record holds it.
    QCOMPARE(s.window->folderPath(), QStringLiteral("data")); // stored as it was written
}

// QTEST_MAIN creates the application object that the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestSetupWindow)
#include "tst_setupwindow.moc"
