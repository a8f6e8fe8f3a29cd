/*
 * Tests the data side of the baggage report mail. buildBaggageReport turns a ReportInput into a
 * fixed-width body that holds both <br> breaks and CR LF line ends, using Pad to cut or fill each
 * column. reportInputOf takes the figures from an issued sheet, and reportRecipients picks the To
 * and Bcc addresses from a personnel table. Both builders return a Result that holds either the
 * value or an error text, and the tests check the error's words as well as whether it is there.
 * The whole body is compared byte for byte with a golden file, and names carrying markup are fed
 * in to show they come out as text.
 */
#include "SheetFixture.h"
#include "TestFiles.h"
#include "mail/BaggageReport.h"
#include "mail/ReportMail.h"

#include <QTest>

using namespace volantix;

namespace {

// The weights agree as a sheet's would: 6503 + 1200 = 7703 ramp, 7703 - 35 = 7668 take-off and
// 7668 - 600 = 7068 landing. The removed weights keep the leading blank the list shows, and one
// last name carries markup, so the golden file holds its escaped form.
ReportInput sampleReport() {
    ReportInput in;
    in.date = QDate(2026, 12, 5);
    in.flightNumber = QStringLiteral("123");
    in.tail = QStringLiteral("N208AB");
    in.aircraftType = QStringLiteral("C208");
    in.pic = QStringLiteral("Rivera, Ana");
    in.sic = QStringLiteral("Soto-Villanueva, Benjamin");
    in.lineCrew = QStringLiteral("Diaz, Luis");
    in.departing = QStringLiteral("PTY");
    in.addtlWeight = QStringLiteral("20");
    in.rushBags = QStringLiteral("-53");
    in.zeroFuelWeight = QStringLiteral("6503");
    in.fuelWeight = QStringLiteral("1200");
    in.rampWeight = QStringLiteral("7703");
    in.takeoffWeight = QStringLiteral("7668");
    in.enrouteFuel = QStringLiteral("600");
    in.landingWeight = QStringLiteral("7068");
    in.removed = {{"OL0001", "OLSEN", "K", "1", " 30"}, {"PE0002", "PEREZ <b>", "M", "2", " 23"}};
    return in;
}

// Only Last, First, Category and Email are filled; every other field of the record keeps its
// default.
PersonnelRecord person(const char* last, const char* first, const char* category,
                       const char* email) {
    PersonnelRecord p;
    p.Last = QLatin1String(last);
    p.First = QLatin1String(first);
    p.Category = QLatin1String(category);
    p.Email = QLatin1String(email);
    return p;
}

// Two Pilot, two Line, one Operations and one Archive record; the last two give the blind-copy
// list that every accepted row of the recipient table expects.
const PersonnelTable kPeople = {
    person("Rivera", "Ana", "Pilot", "ana@example.org"),
    person("Soto", "Ben", "Pilot", "ben@example.org"),
    person("Diaz", "Luis", "Line", "luis@example.org"),
    person("Lima", "Cruz", "Line", "cruz@example.org"),
    person("Ruiz", "Fe", "Operations", "ops@example.org"),
    person("Records", "Station", "Archive", "archive@example.org"),
};

} // namespace

// Lets a personnel table be a test-data column.
Q_DECLARE_METATYPE(volantix::PersonnelTable)

class TestBaggageReport : public QObject {
    Q_OBJECT
private slots:
    void wholeReportMatchesGoldenFile();
    void reportTakesEachValueFromItsRow();
    void padsToExactWidth_data();
    void padsToExactWidth();
    void columnsAreCut();
    void noRemovedBagLeavesTallyBlank();
    void bagCountThatIsNoNumberStopsTheReport();
    void namesShowAsText_data();
    void namesShowAsText();
    void recipients_data();
    void recipients();
};

// The report is built with an English, United States locale so that anything the locale affects
// matches the golden file. The comparison is on UTF-8 bytes, so every blank and every line end
// counts.
void TestBaggageReport::wholeReportMatchesGoldenFile() {
    const Result<QString> report =
        buildBaggageReport(sampleReport(), QLocale(QLocale::English, QLocale::UnitedStates));
    // QVERIFY2 stops with the builder's own error before report is read for the golden comparison.
    QVERIFY2(report, qPrintable(report.error()));
    const QByteArray golden = test::readFile(QStringLiteral(VOLANTIX_TEST_FIXTURES "/report.txt"));
    QCOMPARE(report->toUtf8(), golden);
}

// Pad returns exactly width characters: 3 letters plus 12 blanks make 15, a 25-character name
// loses its last 5, and empty text becomes width blanks.
void TestBaggageReport::padsToExactWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("padded");
    QTest::newRow("shorter gets blanks") << "Tag" << 15 << "Tag            ";
    QTest::newRow("longer is cut") << "Soto-Villanueva, Benjamin" << 20 << "Soto-Villanueva, Ben";
    QTest::newRow("exact stays") << "PTY " << 4 << "PTY ";
    QTest::newRow("empty") << "" << 3 << "   ";
}

void TestBaggageReport::padsToExactWidth() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QTEST(Pad(text, width), "padded");
}

// Departing is cut to four characters and the PIC column to twenty, so 26 letters followed by a
// first name show only their first twenty letters.
void TestBaggageReport::columnsAreCut() {
    ReportInput in = sampleReport();
    in.departing = QStringLiteral("PANAMA");
    in.pic = QStringLiteral("Abcdefghijklmnopqrstuvwxyz, Ana");
    // Built with the default locale; value() is read directly because this input builds without
    // error.
    const QString body = buildBaggageReport(in).value();
    QVERIFY(body.contains(QStringLiteral("Departing: PANA<br>")));
    QVERIFY(body.contains(QStringLiteral("PIC: Abcdefghijklmnopqrst")));
}

// With no removed rows the tally keeps its place: 10 and then 15 blanks stand between TOTAL and
// the heading instead of closing up.
void TestBaggageReport::noRemovedBagLeavesTallyBlank() {
    ReportInput in = sampleReport();
    in.removed.clear();
    const QString body = buildBaggageReport(in).value();
    QVERIFY(body.contains(QStringLiteral("Weight    \r\nTOTAL") + QString(10, u' ') +
                          QString(15, u' ') + QStringLiteral("Rush Bags Removed")));
}

// One count that is not a number fails the whole report instead of leaving that row out, and the
// error quotes the text it could not read.
void TestBaggageReport::bagCountThatIsNoNumberStopsTheReport() {
    ReportInput in = sampleReport();
    in.removed[1].bags = QStringLiteral("two");
    const Result<QString> report = buildBaggageReport(in);
    QVERIFY(!report);
    QVERIFY(report.error().contains(QStringLiteral("\"two\"")));
}

// The rows cover a full element, a quote followed by a tag, text that is already an entity, plain
// bold tags and a lone '<'.
void TestBaggageReport::namesShowAsText_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("script") << QStringLiteral("<script>x</script>");
    QTest::newRow("image") << QStringLiteral("\"><img src=x>");
    QTest::newRow("entity") << QStringLiteral("&lt;b&gt;");
    QTest::newRow("bold") << QStringLiteral("<b>Ruiz</b>");
    QTest::newRow("half tag") << QStringLiteral("Ruiz<");
}

// Names from the DCS show as text in the report mail; only the report's own line breaks are tags.
void TestBaggageReport::namesShowAsText() {
    QFETCH(QString, name);
    ReportInput input;
    input.date = QDate(2026, 12, 5);
    // The same name goes into the flight number, the PIC and a removed row's last name, with its
    // first character as the first name, so every column that prints a name is exercised.
    input.flightNumber = name;
    input.tail = QStringLiteral("HP-1540");
    input.aircraftType = QStringLiteral("C208");
    input.pic = name;
    input.departing = QStringLiteral("PTY");
    input.removed.push_back(RemovedBag{QStringLiteral("Q7XK2P"), name, name.left(1),
                                       QStringLiteral("1"), QStringLiteral(" 23")});
    const Result<QString> report = buildBaggageReport(input, QLocale::c());
    QVERIFY2(report, qPrintable(report.error()));
    QString withoutBreaks = *report;
    // Once the report's own <br> tags are taken out, no '<' or '>' may remain: each one that came
    // from a name must appear as an entity.
    withoutBreaks.remove(QStringLiteral("<br>"));
    QVERIFY2(!withoutBreaks.contains(u'<') && !withoutBreaks.contains(u'>'), qPrintable(*report));
    // What the reader sees: the name, or its start where the column cuts it, as plain text.
    QString shown = *report;
    shown.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    // The entities are undone with &amp; last. A name that already held "&lt;b&gt;" comes out as
    // "&amp;lt;b&amp;gt;"; undoing &amp; first would turn it into "<b>" instead of the text typed.
    shown.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    shown.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    shown.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    shown.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    shown.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Only the first eight characters are looked for because a narrow column may cut the name;
    // "<script>x</script>" is found by "<script>".
    QVERIFY2(shown.contains(name.left(8)), qPrintable(shown));
}

// An empty problem marks a row that must succeed. The rows show the rules: a name matches after
// trimming and written with no blank after the comma; the last name is compared case-sensitively;
// a PIC of category Line gets no mail; one person picked twice is listed twice; and an unmatched
// or empty crew still succeeds, with only the blind copies.
void TestBaggageReport::recipients_data() {
    QTest::addColumn<PersonnelTable>("people");
    QTest::addColumn<QString>("pic");
    QTest::addColumn<QString>("sic");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("bcc");
    QTest::addColumn<QString>("problem"); // part of it, or empty

    // Operations comes first and Archive second, as in the table, for every row that succeeds.
    const QString bcc = QStringLiteral("ops@example.org,archive@example.org");
    QTest::newRow("crew to, operations and archive in blind copy")
        << kPeople << "Rivera, Ana"
        << "Soto, Ben"
        << "Diaz, Luis"
        << "ana@example.org,ben@example.org,luis@example.org" << bcc << "";
    QTest::newRow("first name trimmed, written without the blank")
        << kPeople << "Rivera,Ana  "
        << ""
        << ""
        << "ana@example.org" << bcc << "";
    QTest::newRow("last name compared with its letter case") << kPeople << "rivera, Ana"
                                                             << ""
                                                             << ""
                                                             << "" << bcc << "";
    QTest::newRow("a PIC of category Line is not mailed") << kPeople << "Diaz, Luis"
                                                          << ""
                                                          << ""
                                                          << "" << bcc << "";
    QTest::newRow("picked as PIC and SIC is listed twice")
        << kPeople << "Soto, Ben"
        << "Soto, Ben"
        << ""
        << "ben@example.org,ben@example.org" << bcc << "";
    QTest::newRow("empty crew adds nobody") << kPeople << ""
                                            << ""
                                            << ""
                                            << "" << bcc << "";
    // The untouched prompt text, a line crew without a comma, a match without an e-mail and an
    // empty table are the refusals; each error is checked only for the quoted piece.
    QTest::newRow("untouched prompt is refused") << kPeople << "Select PIC"
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "Choose the PIC from the list";
    QTest::newRow("line crew without comma is refused") << kPeople << "Rivera, Ana"
                                                        << ""
                                                        << "Diaz"
                                                        << ""
                                                        << ""
                                                        << "Choose the Line Crew";
    PersonnelTable noEmail = kPeople;
    // Clearing the first record's e-mail turns a match on it into an error that names the person,
    // not a recipient quietly skipped.
    noEmail[0].Email.clear();
    QTest::newRow("matched person without e-mail") << noEmail << "Rivera, Ana"
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "Rivera, Ana has no e-mail";
    QTest::newRow("no personnel at all") << PersonnelTable{} << "Rivera, Ana"
                                         << ""
                                         << ""
                                         << ""
                                         << ""
                                         << "personnel list is empty";
}

void TestBaggageReport::recipients() {
    QFETCH(PersonnelTable, people);
    QFETCH(QString, pic);
    QFETCH(QString, sic);
    QFETCH(QString, line);
    QFETCH(QString, problem);
    const Result<ReportRecipients> r = reportRecipients(people, pic, sic, line);
    // Success and an empty problem must go together. A failure is checked only for its error text
    // and ends the row there, since to and bcc are not read.
    QCOMPARE(!r.ok(), !problem.isEmpty());
    if (!r) {
        QVERIFY2(r.error().contains(problem), qPrintable(r.error()));
        return;
    }
    QTEST(r->to, "to");
    QTEST(r->bcc, "bcc");
}

// What "Email Report" reports of the sheet issued at the click: each weight from its own row,
// the crew and registration as shown, the working day, and only the rows whose bags came off.
void TestBaggageReport::reportTakesEachValueFromItsRow() {
    LoadSheet sheet = test::fixtureSheet();
    sheet.setText(LoadSheet::AddtlWeight, QStringLiteral("11"));
    sheet.setText(LoadSheet::RushBags, QStringLiteral("-63"));
    // recalculate runs before the sheet is issued, so the zero-fuel, ramp, take-off and landing
    // rows already include the 11 and -63 set above.
    sheet.recalculate();
    SheetDocumentInput issued = test::fixtureInput(sheet);
    issued.shown.departing = QStringLiteral("KTX"); // typed over; the report says what it shows
    // The working day comes in as an argument, not from the sheet, and comes back unchanged.
    const ReportInput in = reportInputOf(issued, QDate(2026, 12, 14));
    QCOMPARE(in.date, QDate(2026, 12, 14));
    QCOMPARE(in.flightNumber, QStringLiteral("VX 101"));
    // Crew, registration, type and departure come as shown on the issued document. The weights
    // that follow run on from the zero-fuel figure: ramp 6048 + 1200 = 7248, take-off 7248 - 50 =
    // 7198, landing 7198 - 600 = 6598.
    QCOMPARE((QStringList{in.tail, in.aircraftType, in.pic, in.sic, in.lineCrew, in.departing}),
             (QStringList{"N123VX", "BE20", "Ames, Robin", "Bell, Kim", "Cruz, Ana", "KTX"}));
    // 4000 + 1700 + 400 + 11 - 63 = 6048; fuel 1200, taxi 50, trip 600.
    QCOMPARE((QStringList{in.addtlWeight, in.rushBags, in.zeroFuelWeight, in.fuelWeight,
                          in.rampWeight, in.takeoffWeight, in.enrouteFuel, in.landingWeight}),
             (QStringList{"11", "-63", "6048", "1200", "7248", "7198", "600", "6598"}));
    // Berg and Dunn came off, Cole did not; the weight as the list shows it.
    QCOMPARE(in.removed.size(), size_t(2));
    // The first removed row carries all five columns as text, its weight with the leading blank of
    // the list.
    QCOMPARE((QStringList{in.removed[0].record, in.removed[0].lastName, in.removed[0].first,
                          in.removed[0].bags, in.removed[0].weight}),
             (QStringList{"ABC123", "Berg", "T", "2", " 40"}));
    // The second entry skips the row whose bags stayed on; only its record and weight are checked.
    QCOMPARE(in.removed[1].record, QStringLiteral("GHI789"));
    QCOMPARE(in.removed[1].weight, QStringLiteral(" 55"));
}

QTEST_GUILESS_MAIN(TestBaggageReport)
#include "tst_baggagereport.moc"
