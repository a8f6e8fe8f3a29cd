// "Email Report" and the group e-mail through the window, received by a real SMTP server.
#include "AppFixture.h"
#include "PdfText.h"
#include "SmtpServer.h"
#include "loadsheet/LoadSheet.h"
#include "ui/loadsheet/LoadSheetView.h"
#include "ui/loadsheet/StatusLight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace volantix;
using test::App;
using test::Setup;

namespace {

// The fleet and aircraft files go in under the names the data folder expects; the second is named
// for HP-1501, the tail of the one flight the fixtures schedule.
const QByteArray kFleet = test::kFleetOfTwo;
const QByteArray kCaravan = test::kSmallCaravanFile;
// Ten crew rows, each with a distinct e-mail address, so every test can tell who was picked by the
// address that reaches the server. Ben is BOTH, Dora flies BN2, Type Pilot's aircraft field is
// empty, Nadia's station field is empty, Eva's and Cruz's rows end in False, and the Archive row
// is the only one with that role.
const QByteArray kPersonnel = "Rivera,Ana,Pilot,C208,PIC,,ana@example.org,1,0,True\r\n"
                              "Soto,Ben,Pilot,C208,BOTH,,ben@example.org,2,0,True\r\n"
                              "Lima,Cruz,Pilot,C208,SIC,,cruz@example.org,3,0,False\r\n"
                              "Vega,Dora,Pilot,BN2,PIC,,dora@example.org,4,0,True\r\n"
                              "Empty,Type,Pilot,,PIC,,emptytype@example.org,4,0,True\r\n"
                              "Diaz,Luis,Line,,,PTY,luis@example.org,5,8,True\r\n"
                              "Ortiz,Eva,Line,,,DAV,eva@example.org,6,8,False\r\n"
                              "Nowhere,Nadia,Line,,,,nadia@example.org,6,8,True\r\n"
                              "Ruiz,Fe,Operations,,,PTY,ops@example.org,7,0,True\r\n"
                              "Records,Station,Archive,,,,archive@example.org,,0,True\r\n";

// A program folder with a fleet, a crew, a DCS and a mail server that requires STARTTLS.
struct Mailroom {
    // Files written through setup only take effect for an App built after them, so the constructor
    // fills setup before it creates app.
    Setup setup;
    // Every message the App sends lands here, so tests read recipients, headers and body from
    // smtp.messages() and never from the App's own view of the send.
    SmtpServer smtp;
    // Held by pointer so that a test can delete the agency file and build a fresh App over the
    // same folder, as the no-settings case does.
    std::unique_ptr<App> app;

    // "{port}" in agencyLine stands for the mail server's port.
    explicit Mailroom(const QByteArray& agencyLine = {}, const QByteArray& personnel = kPersonnel,
                      const QStringList& smtpOptions = {}) {
        // The server starts first because its port is only known once it is listening, and the
        // agency settings must carry that port.
        QVERIFY(smtp.start(SmtpServer::Mode::StartTls, smtpOptions));
        const QString port = QString::number(smtp.port());
        // An empty agencyLine asks setup for its default agency record; a caller's line is written
        // as given, with the real port put in place of "{port}".
        if (agencyLine.isEmpty())
            setup.agency(port);
        else
            setup.settingsLine(QByteArray(agencyLine).replace("{port}", port.toLatin1()));
        setup.dataFile(QStringLiteral("ACinfo.cdb"), kFleet);
        setup.dataFile(QStringLiteral("EFB_AC_HP-1501.cdb"), kCaravan);
        // An empty personnel list leaves the file out entirely, which is how the no-personnel case
        // is built.
        if (!personnel.isEmpty())
            setup.dataFile(QStringLiteral("Personnel.csv"), personnel);
        // The flight and manifest fixtures are keyed by today's date, so the import finds them
        // whatever day the test runs.
        const QString today = test::today();
        setup.fixture(
            QStringLiteral("flights/%1_PTY.json").arg(today),
            test::flightListJson({test::flightJson("301", "PTY", "DAV", "06:45:00", "HP-1501")}));
        setup.fixture(
            QStringLiteral("manifests/%1_PTY_301.json").arg(today),
            test::manifestJson(198, {test::passengerJson("OLSEN", "KARI", "OL0001", 70, 30, 1),
                                     test::passengerJson("PEREZ <b>", "MARIA", "PE0002", 60, 23, 2),
                                     test::passengerJson("GOMEZ", "LUIS", "GO0004", 90, 145, 3)}));
        // The sim must be running before its CA file is read into the bundle below.
        QVERIFY(setup.startSim());
        // One bundle trusts both stand-in servers.
        const QString bundle = setup.home.filePath(QStringLiteral("test-ca.pem"));
        QVERIFY(test::writeFile(bundle, test::readFile(setup.sim.caFile()) +
                                            test::readFile(smtp.caFile())));
        // The ini points the App at the sim and at the joined bundle, and is written last among
        // the files, just before the App is created.
        setup.ini(setup.sim.baseUrl(), bundle);
        app = std::make_unique<App>(setup.home.path());
    }

    // The flight, its fuel and its crew, as the agent has them before a report.
    void selectFlightAndCrew() {
        // Importing PTY lists flight 301; clicking its row loads the sheet and the three
        // passengers.
        app->importStation(QStringLiteral("PTY"));
        App::clickRow(app->find<QTreeView>("ListView1"), 0);
        // Fuel starts at 500; reportReachesTheCrew types 900 over it, and
        // failedSendTurnsTheLightRed sets 900 later to change the sheet after a failed send.
        app->window->loadSheet().setFieldText(LoadSheet::FuelWeight, QStringLiteral("500"));
        // Index 0 is the PIC chooser (the prompt case types "Select PIC" into it), index 1 is the
        // one the record keeps as "sic", and index 2 takes the line crew member.
        const std::array<const char*, 3> choices = {"Rivera, Ana", "Soto, Ben", "Diaz, Luis"};
        for (int i = 0; i < 3; ++i) {
            auto* chooser = app->find<QComboBox>(QStringLiteral("Combo2[%1]").arg(i));
            // findText matches the full display text, so each name must be written exactly as the
            // chooser shows it.
            chooser->setCurrentIndex(chooser->findText(QLatin1String(choices[size_t(i)])));
        }
    }
    void sendReport() { QTest::mouseClick(app->find<QPushButton>("btnEmail"), Qt::LeftButton); }
    // The light is read from the window each time, so a test sees the state after its latest
    // action.
    StatusLight::State light() const { return app->window->statusLight().state(); }
};

// The records the archive under `folder` holds, oldest first.
QStringList recordsUnder(const QString& folder) {
    // Subfolders are searched as well; a missing Archive folder yields an empty list, which tests
    // count as zero records.
    QStringList records;
    QDirIterator it(folder + QStringLiteral("/Archive"), {QStringLiteral("*.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        records << it.next();
    // Sorting by full path gives a stable order no matter what order the directory walk returns.
    records.sort();
    return records;
}

// A file that is not valid JSON gives an empty object, so the checks that follow fail on missing
// values rather than crashing.
QJsonObject recordJson(const QString& path) {
    return QJsonDocument::fromJson(test::readFile(path)).object();
}

// Takes its list by value, so the caller's list is left untouched; used to compare envelope
// recipients without depending on the order the server saw them.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

class TestReportMail : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportReachesTheCrew();
    void reportDateStaysThePeersFormat();
    void reportThatCannotBeBuiltSendsNothing_data();
    void reportThatCannotBeBuiltSendsNothing();
    void failedSendTurnsTheLightRed_data();
    void failedSendTurnsTheLightRed();
    void recordThatCannotBeKeptDoesNotStopTheMail();
    void groupEmailSelectsByFilter_data();
    void groupEmailSelectsByFilter();
    void groupEmailGoesOnPastARefusedRecipient();
    void groupEmailNeedsSubjectAndMessage_data();
    void groupEmailNeedsSubjectAndMessage();
};

// A fixed default locale makes the expected short date and the number formatting the same on every
// machine; reportDateStaysThePeersFormat restores it after changing it.
void TestReportMail::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestReportMail::reportReachesTheCrew() {
    Mailroom room;
    room.selectFlightAndCrew();
    // GOMEZ's three bags weigh 145 kg: the one thing to question, under the sheet and on the
    // light.
    auto* warnings = room.app->find<QListWidget>("lstWarnings");
    const QString heavyBags =
        QStringLiteral("GO0004 GOMEZ, LUIS: 145 kg in 3 bags, over 32 kg a bag.");
    // The warning list must be shown in the window, not just filled.
    QVERIFY(warnings->isVisibleTo(room.app->window.get()));
    QCOMPARE(warnings->count(), 1);
    QCOMPARE(warnings->item(0)->text(), heavyBags);
    QVERIFY(room.app->window->statusLight().toolTip().endsWith(
        QStringLiteral("1 warning about this flight's figures")));
    QTreeView* bags = room.app->find<QTreeView>("ListView2"); // 145, 30, 23
    // Per the trailing comment the bag rows hold 145, 30 and 23 kg, so rows 1 and 2 are the 30 and
    // 23 kg passengers, OL0001 and PE0002. Their 53 kg is what the body later shows as Rush Bags
    // Removed, -53.
    App::clickRow(bags, 1, 2, true);
    App::clickRow(bags, 2, 2, true);
    // Each weight of the report's last line comes from its own row of the sheet.
    for (const auto& [field, typed] :
         {std::pair{LoadSheet::AddtlWeight, "12"}, std::pair{LoadSheet::FuelWeight, "900"},
          std::pair{LoadSheet::EnrouteFuel, "400"}}) {
        QLineEdit* box = room.app->sheetBox(field);
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(typed));
    }
    room.sendReport();
    // A report that sends and is kept opens no message box at all.
    QCOMPARE(room.app->messages(), QStringList());
    QCOMPARE(room.light(), StatusLight::State::Sent);

    const QList<ReceivedMail> mails = room.smtp.messages();
    QCOMPARE(mails.size(), 1);
    const ReceivedMail& mail = mails.first();
    QVERIFY(mail.tls);
    QCOMPARE(mail.mailFrom, QStringLiteral("dispatch@example.org"));
    // The envelope carries all five addresses: the three chosen crew, plus the Operations and
    // Archive rows.
    QCOMPARE(sorted(mail.rcptTos), sorted({"ana@example.org", "ben@example.org", "luis@example.org",
                                           "ops@example.org", "archive@example.org"}));
    // Only the three crew are named in the To header. The Operations and Archive addresses reach
    // the server through the envelope alone.
    QCOMPARE(mail.headerValues(QStringLiteral("To")).join(u','),
             QStringLiteral("ana@example.org, ben@example.org, luis@example.org"));
    QVERIFY(mail.headerValues(QStringLiteral("Bcc")).isEmpty());
    // This passes unless the raw text both ends a line with the archive address and mentions Bcc
    // anywhere, so a written-out Bcc header listing the archive last would fail it.
    QVERIFY(!mail.raw.contains("archive@example.org\r\n") || !mail.raw.contains("Bcc"));
    QCOMPARE(mail.subject, QStringLiteral("Dispatcher Alert"));
    QCOMPARE(mail.contentType, QStringLiteral("text/html"));
    // With the en_US default from initTestCase, the short format is month/day/two-digit year, for
    // example 3/7/25.
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    QVERIFY2(mail.body.startsWith(QStringLiteral("<pre>Baggage Report\r\n") + date + "\r\n<br>"),
             qPrintable(mail.body.left(80)));
    QVERIFY(mail.body.endsWith(QStringLiteral("\r\n</pre>")));
    QVERIFY(mail.body.contains(QStringLiteral("Flight #: 301       Tail #: HP-1501   A/C Type: "
                                              "C208           <br>")));
    QVERIFY(mail.body.contains(QStringLiteral("1 bag          OL0001         OLSEN, K")));
    // The passenger name "PEREZ <b>" arrives as &lt;b&gt;, so names are escaped in the HTML report
    // body. The group e-mail body below, by contrast, keeps its <b> tag.
    QVERIFY(mail.body.contains(QStringLiteral("2 bags         PE0002         PEREZ &lt;b&gt;, M")));
    // 3 bags counts the manifest's 1 + 2 bags of the two rush passengers. -53 is the 30 + 23 kg
    // marked in the bag list.
    QVERIFY(mail.body.contains(QStringLiteral("TOTAL          Bag(s): 3      Rush Bags Removed   "
                                              "     -53")));
    // The 12 typed into AddtlWeight appears on its own line, padded into fixed-width columns
    // between CRLFs.
    QVERIFY(mail.body.contains(QStringLiteral("\r\n                              Addtl Bag Weight  "
                                              "       12         \r\n")));
    // ZFW 5320 + 190 + 220 + 198 + 12 - 53; ramp + 900 fuel; takeoff - 35 taxi; landing - 400.
    QVERIFY2(mail.body.endsWith(QStringLiteral(
                 "<br>ZFW         Fuel Onbrd    Ramp        Takeoff     Fuel Burn     Landing     "
                 "\r\n5887        900           6787        6752        400           6352        "
                 "\r\n</pre>")),
             qPrintable(mail.body.right(200)));

    // The station keeps what went out: the sheet, the crew, the marks and the mail as received.
    const QStringList records = recordsUnder(room.setup.data());
    // Exactly one record for the one send, since the archive was empty before it.
    QCOMPARE(records.size(), 1);
    const QJsonObject record = recordJson(records.first());
    QCOMPARE(record.value("action").toString(), QStringLiteral("sent"));
    QCOMPARE(record.value("reason").toString(), QString());
    QCOMPARE(record.value("flight").toString(), QStringLiteral("301"));
    QCOMPARE(record.value("registration").toString(), QStringLiteral("HP-1501"));
    QCOMPARE(record.value("crew").toObject().value("sic").toString(), QStringLiteral("Soto, Ben"));
    // The sheet array is indexed by the LoadSheet field, so the record's ZeroFuelWeight entry
    // holds the same 5887 as the mail.
    QCOMPARE(record.value("sheet").toArray().at(LoadSheet::ZeroFuelWeight).toObject().value("text"),
             QJsonValue("5887"));
    // The 8000 zero-fuel limit is recorded beside the figures and is printed next to 5887 on the
    // PDF checked below.
    QCOMPARE(record.value("limits").toObject().value("zeroFuel").toInt(), 8000);
    QStringList marks;
    for (const QJsonValue& p : record.value("passengers").toArray())
        marks << p.toObject().value("record").toString() +
                     (p.toObject().value("rush").toBool() ? QStringLiteral(" rush") : QString());
    // OL0001 and PE0002 carry rush because their rows were clicked. GOMEZ, whose 145 kg raised the
    // warning, stays unmarked.
    QCOMPARE(marks, (QStringList{"GO0004", "OL0001 rush", "PE0002 rush"}));
    const QJsonObject kept = record.value("mail").toObject();
    QCOMPARE(kept.value("to").toString(),
             QStringLiteral("ana@example.org,ben@example.org,luis@example.org"));
    // The record keeps the hidden recipients, comma-joined with no spaces, unlike the To header's
    // ", " form.
    QCOMPARE(kept.value("bcc").toString(), QStringLiteral("ops@example.org,archive@example.org"));
    QCOMPARE(kept.value("subject").toString(), mail.subject);
    QCOMPARE(kept.value("body").toString(), mail.body);
    // The kept warning is the same string the window listed: 145 kg over 3 bags is about 48 kg a
    // bag, above 32.
    QCOMPARE(record.value("warnings").toArray(), QJsonArray{heavyBags});
    // The PDF is written beside the JSON under the same name, so the path differs only in its
    // extension.
    const QString pdf = QString(records.first()).replace(QStringLiteral(".json"), ".pdf");
    const QString page = test::pdfText(pdf);
    // The ZeroFuel line of the extracted page must list the label, the 5887 figure and the 8000
    // limit in that order.
    QVERIFY2(test::inOrder(test::lineWith(page, QStringLiteral("ZeroFuel Weight")),
                           {"ZeroFuel Weight", "5887", "8000"}),
             qPrintable(page));
}

// The windows may speak Spanish; the crew read the report's date as they always have.
void TestReportMail::reportDateStaysThePeersFormat() {
    Mailroom room; // started while the station's locale was English (United States)
    room.selectFlightAndCrew();
    // Spain's day-first date: Panama's reads as the United States' does.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    room.sendReport();
    // The default is restored right after the send so that it no longer holds when this test
    // compares the date or when later tests run.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QList<ReceivedMail> mails = room.smtp.messages();
    QCOMPARE(mails.size(), 1);
    // An explicit M/d/yy pattern is used, so the check does not depend on the current default
    // locale. Under Spain's default the same day would read day-first.
    const QString date = QDate::currentDate().toString(QStringLiteral("M/d/yy"));
    QVERIFY2(mails.first().body.startsWith(QStringLiteral("<pre>Baggage Report\r\n") + date),
             qPrintable(mails.first().body.left(40)));
}

void TestReportMail::reportThatCannotBeBuiltSendsNothing_data() {
    QTest::addColumn<QString>("case_");
    // Only the last message shown and the record's reason have to contain this text, not equal it.
    QTest::addColumn<QString>("message"); // a part of the one message shown
    QTest::newRow("no settings record") << "no-settings"
                                        << "no agency settings";
    QTest::newRow("port that is no number") << "bad-port"
                                            << "SMTP port \"abc\"";
    QTest::newRow("authentication that is no number") << "bad-auth"
                                                      << "Authentication";
    QTest::newRow("no personnel") << "no-personnel"
                                  << "personnel list is empty";
    QTest::newRow("crew prompt left untouched") << "prompt"
                                                << "\"Select PIC\"";
    QTest::newRow("matched person without e-mail") << "no-email"
                                                   << "Rivera, Ana has no e-mail";
}

void TestReportMail::reportThatCannotBeBuiltSendsNothing() {
    QFETCH(QString, case_);
    QFETCH(QString, message);
    const QByteArray data = "data";
    QByteArray agency;
    QByteArray personnel = kPersonnel;
    // The port and the last field are the only columns that vary. Because the port is given here,
    // these lines carry no {port} to be replaced.
    const auto agencyWith = [](const QByteArray& port, const QByteArray& auth) {
        return "Isthmus Air,127.0.0.1,,,dispatch@example.org," + port +
               ",,,,,,station@example.org,data,Pilot,Line,Operations,Archive," + auth + "\r\n";
    };
    if (case_ == u"no-settings")
        agency = "\r\n"; // a line, but no usable record: replaced below by removing the file
    if (case_ == u"bad-port")
        agency = agencyWith("abc", "0");
    if (case_ == u"bad-auth")
        agency = agencyWith("25", "maybe");
    if (case_ == u"no-personnel")
        personnel.clear();
    // Removes Ana's address and leaves her row's field empty, while she is still chosen as PIC by
    // selectFlightAndCrew.
    if (case_ == u"no-email")
        personnel.replace("ana@example.org", "");
    Mailroom room(agency, personnel);
    // The first App has already read a settings file. The file is removed, and a new App is built
    // over the same folder so that it starts with no agency settings; the old App is destroyed
    // when the pointer is replaced.
    if (case_ == u"no-settings") {
        QFile::remove(room.setup.home.filePath(QStringLiteral("AgencyInfo.csv")));
        room.app = std::make_unique<App>(room.setup.home.path());
    }
    room.selectFlightAndCrew();
    // The prompt "Select PIC" typed back into the chooser, where a name should be.
    if (case_ == u"prompt")
        room.app->find<QComboBox>("Combo2[0]")->setEditText(QStringLiteral("Select PIC"));
    room.sendReport();
    // Each case fails before any mail is built, so the server sees nothing, yet the light still
    // goes red.
    QCOMPARE(room.light(), StatusLight::State::Failed);
    QCOMPARE(room.smtp.messages().size(), 0);
    const QStringList shown = room.app->messages();
    // Joining with | prints every box shown if the check fails.
    QVERIFY2(!shown.isEmpty() && shown.last().contains(message), qPrintable(shown.join(u'|')));
    // A report that never left leaves its trace too, with the reason the agent was given. (With
    // no settings at all, the data folder is the program folder.)
    const QStringList records =
        recordsUnder(case_ == u"no-settings" ? room.setup.home.path() : room.setup.data());
    QCOMPARE(records.size(), 1);
    const QJsonObject record = recordJson(records.first());
    // The failed record keeps the same text the agent saw, so the reason contains the message too.
    QCOMPARE(record.value("action").toString(), QStringLiteral("failed"));
    QVERIFY2(record.value("reason").toString().contains(message),
             qPrintable(record.value("reason").toString()));
}

void TestReportMail::failedSendTurnsTheLightRed_data() {
    // false keeps the server up but refuses the log-in; true stops the server before the click, so
    // no connection can be made.
    QTest::addColumn<bool>("serverGone");
    QTest::newRow("log-in refused") << false;
    QTest::newRow("server gone") << true;
}

void TestReportMail::failedSendTurnsTheLightRed() {
    QFETCH(bool, serverGone);
    // The account logs in with the file's password, which the server does not take.
    Mailroom room("Isthmus Air,127.0.0.1,ops,Pa55-w0rd!,dispatch@example.org,{port},,,,,,"
                  "station@example.org,data,Pilot,Line,Operations,Archive,1\r\n",
                  kPersonnel,
                  {QStringLiteral("--user"), QStringLiteral("ops"), QStringLiteral("--password"),
                   QStringLiteral("other")});
    room.selectFlightAndCrew();
    if (serverGone)
        QVERIFY(room.smtp.stop());
    room.sendReport();
    // Unlike the build failures above, a failed send shows no box. The reason goes to the light's
    // tooltip only.
    QCOMPARE(room.light(), StatusLight::State::Failed);
    QCOMPARE(room.app->messages(), QStringList()); // the light tells; no box
    const QString why = room.app->window->statusLight().toolTip();
    QVERIFY2(why.startsWith(QStringLiteral("Not sent: ")), qPrintable(why));
    // The password must not leak into the tooltip, nor, as checked below, into the saved record
    // file.
    QVERIFY2(!why.contains(QStringLiteral("Pa55-w0rd!")), qPrintable(why));
    // The record says why, and holds the report that would have gone.
    const QStringList records = recordsUnder(room.setup.data());
    QCOMPARE(records.size(), 1);
    const QJsonObject record = recordJson(records.first());
    QCOMPARE(record.value("action").toString(), QStringLiteral("failed"));
    // GOMEZ's 145 kg in 3 bags is one warning, which the light's tooltip counts.
    QCOMPARE(why, QStringLiteral("Not sent: ") + record.value("reason").toString() +
                      QStringLiteral("\n1 warning about this flight's figures"));
    // The record still holds the full report body that would have been sent.
    QVERIFY(record.value("mail").toObject().value("body").toString().startsWith(
        QStringLiteral("<pre>Baggage Report\r\n")));
    QVERIFY(!test::readFile(records.first()).contains("Pa55-w0rd!"));
    // A change to the sheet turns it yellow again.
    room.app->window->loadSheet().setFieldText(LoadSheet::FuelWeight, QStringLiteral("900"));
    // Any edit to the sheet after a failure moves the light from Failed to Changed.
    QCOMPARE(room.light(), StatusLight::State::Changed);
}

void TestReportMail::recordThatCannotBeKeptDoesNotStopTheMail() {
    Mailroom room;
    // A file stands where the archive's folder should be.
    const QString inTheWay = room.setup.data() + QStringLiteral("/Archive");
    // A plain file at the Archive path means no folder can be made there, so the record cannot be
    // written.
    QVERIFY(test::writeFile(inTheWay, "not a folder"));
    room.selectFlightAndCrew();
    room.sendReport();
    // The mail goes out and the light shows Sent even though the record was lost.
    QCOMPARE(room.smtp.messages().size(), 1);
    QCOMPARE(room.light(), StatusLight::State::Sent);
    const QStringList shown = room.app->messages();
    QCOMPARE(shown.size(), 1);
    // The one box names the blocked path in native separators, so on Windows the slashes appear as
    // backslashes.
    QVERIFY2(shown.first().contains(QStringLiteral("not kept")) &&
                 shown.first().contains(QDir::toNativeSeparators(inTheWay)),
             qPrintable(shown.first()));
    QCOMPARE(room.app->prompt->shown.first().icon, Prompt::Icon::Warning);
    // The file in the way is left as it was, neither replaced nor deleted.
    QCOMPARE(test::readFile(inTheWay), QByteArray("not a folder"));
}

void TestReportMail::groupEmailSelectsByFilter_data() {
    QTest::addColumn<QStringList>("checks"); // PIC, SIC, Line, Ops, Station
    // "<empty>" in this column selects the chooser's empty item, since findText is given an empty
    // QString for it.
    QTest::addColumn<QString>("aircraft");   // "", or a type for "Specific Aircraft Type"
    QTest::addColumn<QString>("station");
    QTest::addColumn<QStringList>("recipients");

    // Ben's BOTH matches neither the PIC nor the SIC box, so only plain PIC rows are picked, Type
    // Pilot's among them despite its empty aircraft field.
    QTest::newRow("PIC: BOTH is chosen by neither")
        << QStringList{"PIC"} << ""
        << "" << QStringList{"ana@example.org", "dora@example.org", "emptytype@example.org"};
    QTest::newRow("SIC") << QStringList{"SIC"} << ""
                         << "" << QStringList{"cruz@example.org"};
    QTest::newRow("PIC with Operations, one message each")
        << QStringList{"PIC", "Ops"} << ""
        << ""
        << QStringList{"ana@example.org", "dora@example.org", "emptytype@example.org",
                       "ops@example.org"};
    QTest::newRow("PIC of a specific type") << QStringList{"PIC"} << "BN2"
                                            << "" << QStringList{"dora@example.org"};
    // With Specific Aircraft Type on and the empty item chosen, only the PIC whose aircraft field
    // is empty matches.
    QTest::newRow("specific type left on the empty item")
        << QStringList{"PIC"} << "<empty>"
        << "" << QStringList{"emptytype@example.org"};
    QTest::newRow("line crew, inactive ones too")
        << QStringList{"Line"} << ""
        << "" << QStringList{"luis@example.org", "eva@example.org", "nadia@example.org"};
    QTest::newRow("line crew of one station") << QStringList{"Line", "Station"} << ""
                                              << "PTY" << QStringList{"luis@example.org"};
    // Station checked with an empty box matches the line row whose station field is empty,
    // Nadia's, not every station.
    QTest::newRow("specific station with an empty box") << QStringList{"Line", "Station"} << ""
                                                        << "" << QStringList{"nadia@example.org"};
    // The Archive row has its own role, so neither Ops nor Line picks it up.
    QTest::newRow("archive never") << QStringList{"Ops", "Line"} << ""
                                   << ""
                                   << QStringList{"luis@example.org", "eva@example.org",
                                                  "nadia@example.org", "ops@example.org"};
    // With no box checked no one is chosen, no mail is sent, and no box is shown.
    QTest::newRow("nobody selected") << QStringList{} << ""
                                     << "" << QStringList{};
}

void TestReportMail::groupEmailSelectsByFilter() {
    QFETCH(QStringList, checks);
    QFETCH(QString, aircraft);
    QFETCH(QString, station);
    Mailroom room;
    App& app = *room.app;
    QTest::mouseClick(app.find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    // The group e-mail frame opens, and its own button is disabled while the frame is up.
    QTest::mouseClick(app.find<QPushButton>("Command4[3]"), Qt::LeftButton);
    QVERIFY(app.find<QWidget>("Frame4")->isVisible());
    QVERIFY(!app.find<QPushButton>("Command4[3]")->isEnabled());
    // Maps each name in the checks column to its checkbox. Station is Check3[8], not the next
    // index.
    const std::array<std::pair<const char*, const char*>, 5> boxes = {{{"PIC", "Check3[0]"},
                                                                       {"SIC", "Check3[1]"},
                                                                       {"Line", "Check3[2]"},
                                                                       {"Ops", "Check3[3]"},
                                                                       {"Station", "Check3[8]"}}};
    for (const auto& [name, widget] : boxes) {
        if (checks.contains(QLatin1String(name)))
            app.find<QCheckBox>(widget)->click();
    }
    if (!aircraft.isEmpty()) {
        app.find<QRadioButton>("Option1[1]")->click();
        auto* types = app.find<QComboBox>("Combo3");
        QVERIFY(types->isVisible());
        // Per the data column comment, a non-empty aircraft means Specific Aircraft Type, which
        // must show the type chooser before a type can be picked.
        types->setCurrentIndex(types->findText(aircraft == u"<empty>" ? QString() : aircraft));
    }
    app.find<QLineEdit>("Text1[1]")->setText(station);
    app.find<QLineEdit>("Text3[0]")->setText(QStringLiteral("Ramp closed"));
    app.find<QPlainTextEdit>("Text3[1]")->setPlainText(QStringLiteral("Use <b>stand 4</b>."));
    // Command12[1] sends. Each person gets a separate message, so every received mail has exactly
    // one envelope recipient.
    QTest::mouseClick(app.find<QPushButton>("Command12[1]"), Qt::LeftButton);

    QStringList received;
    for (const ReceivedMail& mail : room.smtp.messages()) {
        QCOMPARE(mail.rcptTos.size(), 1);
        QCOMPARE(mail.subject, QStringLiteral("Ramp closed"));
        // The body is the typed text wrapped in <pre> with its HTML kept as written, unlike the
        // escaped names in the report.
        QCOMPARE(mail.body, QStringLiteral("<pre>Use <b>stand 4</b>.</pre>"));
        received.append(mail.rcptTos.first());
    }
    // The received order must match the data row's order, which follows the personnel file's row
    // order.
    QTEST(received, "recipients");
    QCOMPARE(app.messages(), QStringList());

    // Command12[0] closes the frame, and its opening button is enabled again.
    QTest::mouseClick(app.find<QPushButton>("Command12[0]"), Qt::LeftButton);
    QVERIFY(!app.find<QWidget>("Frame4")->isVisible());
    QVERIFY(app.find<QPushButton>("Command4[3]")->isEnabled());
}

void TestReportMail::groupEmailGoesOnPastARefusedRecipient() {
    // The server refuses Eva's address only, so the middle of the three line-crew messages fails.
    Mailroom room({}, kPersonnel, {QStringLiteral("--reject"), QStringLiteral("eva@example.org")});
    App& app = *room.app;
    QTest::mouseClick(app.find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    QTest::mouseClick(app.find<QPushButton>("Command4[3]"), Qt::LeftButton);
    app.find<QCheckBox>("Check3[2]")->click(); // line crew: Luis, Eva, Nadia in file order
    app.find<QLineEdit>("Text3[0]")->setText(QStringLiteral("Ramp closed"));
    app.find<QPlainTextEdit>("Text3[1]")->setPlainText(QStringLiteral("Use stand 4."));
    QTest::mouseClick(app.find<QPushButton>("Command12[1]"), Qt::LeftButton);

    QStringList received;
    for (const ReceivedMail& mail : room.smtp.messages())
        received.append(mail.rcptTos);
    // Nadia's message, which comes after the refusal, still arrives, so one refused address does
    // not end the run.
    QCOMPARE(received, (QStringList{"luis@example.org", "nadia@example.org"}));
    // The last message went out, yet the light and one box say that one did not.
    QCOMPARE(room.light(), StatusLight::State::Failed);
    // One box lists only the refused address with the server's reason after ": ". The two
    // delivered addresses are absent from it.
    QCOMPARE(app.messages().size(), 1);
    QVERIFY2(app.messages()[0].startsWith(QStringLiteral("The message was not sent to:\n"
                                                         "eva@example.org: ")),
             qPrintable(app.messages()[0]));
    QVERIFY(!app.messages()[0].contains(QStringLiteral("luis@")));
    QVERIFY(!app.messages()[0].contains(QStringLiteral("nadia@")));
    // The light's tooltip also names the refused address.
    QVERIFY(room.app->window->statusLight().toolTip().contains(QStringLiteral("eva@example.org")));
}

void TestReportMail::groupEmailNeedsSubjectAndMessage_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("sent");
    QTest::newRow("no subject") << ""
                                << "Ramp closed." << false;
    QTest::newRow("no message") << "Ramp"
                                << "" << false;
    // The subject and message are not trimmed: blanks alone count as filled, so only truly empty
    // fields stop the send.
    QTest::newRow("a subject of blanks is a subject") << "   "
                                                      << "Ramp closed." << true;
    QTest::newRow("a message of blanks is a message") << "Ramp"
                                                      << "  " << true;
}

void TestReportMail::groupEmailNeedsSubjectAndMessage() {
    QFETCH(QString, subject);
    QFETCH(QString, message);
    QFETCH(bool, sent);
    Mailroom room;
    App& app = *room.app;
    QTest::mouseClick(app.find<QPushButton>("btnPersonnel"), Qt::LeftButton);
    QTest::mouseClick(app.find<QPushButton>("Command4[3]"), Qt::LeftButton);
    app.find<QCheckBox>("Check3[3]")->click();
    app.find<QLineEdit>("Text3[0]")->setText(subject);
    app.find<QPlainTextEdit>("Text3[1]")->setPlainText(message);
    QTest::mouseClick(app.find<QPushButton>("Command12[1]"), Qt::LeftButton);
    if (sent) {
        QCOMPARE(app.messages(), QStringList());
        const QList<ReceivedMail> mails = room.smtp.messages();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails[0].rcptTos, QStringList{"ops@example.org"});
        return;
    }
    // A missing field shows exactly one prompt, with no icon, and nothing reaches the server.
    QCOMPARE(app.prompt->shown.size(), 1);
    QCOMPARE(app.prompt->shown[0].title, QStringLiteral("Missing Subject or Message"));
    QCOMPARE(app.prompt->shown[0].text, QStringLiteral("Enter a Subject and Message"));
    QCOMPARE(app.prompt->shown[0].icon, Prompt::Icon::None);
    QCOMPARE(room.smtp.messages().size(), 0);
}

QTEST_MAIN(TestReportMail)
#include "tst_reportmail.moc"
