// The mass-and-balance document as written to PDF and printed, read back from the file with
// poppler's pdftotext and pdfinfo.

#include "FileSizeLimit.h"
#include "PdfText.h"
#include "SheetFixture.h"
#include "TestFiles.h"
#include "ui/loadsheet/EnvelopeChart.h"
#include "ui/loadsheet/SheetPrinter.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

namespace {

// The fixture flight with a logo, an entry that is no number and an overweight zero-fuel total.
SheetDocument fixtureDocument(const QString& logoPath) {
    LoadSheet sheet = test::fixtureSheet();
    // The word "nil" is not a number. The rows "nil *" and "* Not a number as typed … counts Addtl
    // Weight as 0" in carriesEveryItem look for it.
    sheet.setText(LoadSheet::AddtlWeight, QStringLiteral("nil"));
    SheetDocument doc = test::documentOf(sheet);
    // Callers that pass an empty path get a page without a logo, as
    // manyOffloadedPassengersStayOnOnePage does.
    doc.logoPath = logoPath;
    return doc;
}

} // namespace

// QTest runs these slots in the order they are declared, with initTestCase first. The three
// members below are shared by all the tests, and carriesEveryItem depends on m_text that
// initTestCase fills.
class TestSheetPrinter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void carriesEveryItem_data();
    void carriesEveryItem();
    void pageFollowsThePaper_data();
    void pageFollowsThePaper();
    void manyOffloadedPassengersStayOnOnePage();
    void theBalanceBlockFitsBesideEverythingElse_data();
    void theBalanceBlockFitsBesideEverythingElse();
    void aTargetThatCannotBeWrittenIsNamed_data();
    void aTargetThatCannotBeWrittenIsNamed();
    void aFailedWriteLeavesTheOldFileWhole();
    void printsThroughThePrinter();
    void theChartMarksOnlyThePointsOutside();

private:
    // Holds the logo and every PDF the tests write, and is removed with the object.
    // aTargetThatCannotBeWrittenIsNamed compares its listing before and after, so each file a test
    // adds here must already be there or be the same name each time.
    QTemporaryDir m_dir;
    // Besides being drawn on the page, the JPEG serves as the plain file that "Logo.jpg/sheet.pdf"
    // tries to use as a folder.
    QString m_logo;
    QString m_text; // the fixture document, written once
};

// Writes the logo and one A4 PDF, then extracts its text once, so the many rows of
// carriesEveryItem read the same string instead of writing a PDF each.
void TestSheetPrinter::initTestCase() {
    QVERIFY(m_dir.isValid());
    // A solid 240 by 80 block. Its look is never checked; it only has to load as an image.
    QImage logo(240, 80, QImage::Format_RGB32);
    logo.fill(QColor(20, 60, 140));
    m_logo = m_dir.filePath(QStringLiteral("Logo.jpg"));
    QVERIFY(logo.save(m_logo, "JPG"));
    const QString path = m_dir.filePath(QStringLiteral("sheet.pdf"));
    // The false selects A4, as the rows of pageFollowsThePaper show.
    const Status written = writeSheetPdf(fixtureDocument(m_logo), path, false);
    QVERIFY2(written.ok, qPrintable(written.error));
    m_text = test::pdfText(path);
    // A text beginning "<failed" stands for an extraction that went wrong. Stopping here keeps
    // every row below from failing for that reason instead of its own.
    QVERIFY2(!m_text.startsWith(u"<failed"), qPrintable(m_text));
}

// Each row: what must stand on one line of the page, left to right.
void TestSheetPrinter::carriesEveryItem_data() {
    // Each part must appear in the given order within a single line of pdftotext output.
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("agency") << QStringList{"Harbour Air Services", "Document",
                                           "VX-20261213-034107-VX-101"};
    QTest::newRow("title") << QStringList{"Mass and Balance Document"};
    QTest::newRow("time of issue") << QStringList{"Issued 2026-12-13 03:41 UTC"};
    QTest::newRow("flight captions")
        << QStringList{"Flight", "Date", "Departure", "Registration", "Aircraft type"};
    QTest::newRow("flight") << QStringList{"VX 101", "13 Dec 2026", "KTN", "N123VX", "BE20"};
    QTest::newRow("crew captions")
        << QStringList{"Commander (PIC)", "SIC", "Line crew", "Prepared by"};
    QTest::newRow("crew") << QStringList{"Ames, Robin", "Bell, Kim", "Cruz, Ana", "Dana Ortiz"};
    QTest::newRow("weights heading") << QStringList{"Weights"};
    QTest::newRow("weights columns") << QStringList{"Item", "Weight", "Limit", "Margin", "Check"};
    QTest::newRow("empty") << QStringList{"Basic Empty Weight", "4000"};
    QTest::newRow("crew weight") << QStringList{"Crew Weight", "0"};
    QTest::newRow("galley") << QStringList{"Galley/Closet", "0"};
    QTest::newRow("pax") << QStringList{"Pax Weight", "1700"};
    QTest::newRow("bags") << QStringList{"Bag Weight", "400"};
    // The asterisk flags the typed word. The footnote row "the flag explained" says it counts as
    // 0.
    QTest::newRow("no number, flagged") << QStringList{"Addtl Weight", "nil *"};
    QTest::newRow("rush") << QStringList{"Rush Bags", "0"};
    // Over the limit: 6100 − 6018 = 82, shown as the margin 82.0 and in words as "OVER by 82".
    QTest::newRow("zero fuel, over")
        << QStringList{"ZeroFuel Weight", "6100", "6018", "82.0", "OVER by 82"};
    QTest::newRow("fuel") << QStringList{"Fuel Weight", "1200"};
    // Under the limit: 8233 − 7300 = 933.
    QTest::newRow("ramp, under") << QStringList{"Ramp Weight", "7300", "8233", "933.0",
                                                "under by 933"};
    QTest::newRow("taxi") << QStringList{"Taxi Burn", "50"};
    // Exactly at the limit, 7250 against 7250, the margin is 0.0 and still reads "under".
    QTest::newRow("take-off, at the limit")
        << QStringList{"Takeoff Weight", "7250", "7250", "0.0", "under by 0"};
    QTest::newRow("enroute") << QStringList{"Enroute Fuel", "600"};
    // With no limit there is nothing to compare, so the margin is "-" and the check "not checked".
    QTest::newRow("landing, not known")
        << QStringList{"Landing Weight", "6650", "not known", "-", "not checked"};
    QTest::newRow("fuel and load") << QStringList{"Fuel and allowed weight", "Load"};
    QTest::newRow("take-off fuel, passengers")
        << QStringList{"Takeoff fuel", "1150", "Passengers", "3"};
    QTest::newRow("trip fuel, passenger weight")
        << QStringList{"Trip fuel", "600", "Passenger weight", "1700"};
    // The allowed take-off weight is 7250 − 82 = 7168. The 82 is the zero-fuel excess, which is
    // why the page says "limited by ZeroFuel Weight".
    QTest::newRow("allowed, bags") << QStringList{"Allowed takeoff weight", "7168", "Bags", "6"};
    QTest::newRow("overload, bag weight") << QStringList{"Overload", "82.0", "Bag weight", "400"};
    QTest::newRow("limited by") << QStringList{"limited by ZeroFuel Weight"};
    QTest::newRow("offloaded heading") << QStringList{"Rush bags offloaded"};
    QTest::newRow("offloaded captions") << QStringList{"Record", "Name", "Bags", "Weight"};
    QTest::newRow("first offloaded") << QStringList{"ABC123", "Berg, T", "2", "40"};
    QTest::newRow("second offloaded") << QStringList{"GHI789", "Dunn, T", "3", "55"};
    // 40 + 55 = 95, the sum of the two rows above.
    QTest::newRow("offloaded total") << QStringList{"Total offloaded", "95"};
    QTest::newRow("warnings counted") << QStringList{"Warnings: 2 to check"};
    // The "!" is the mark; the words carry the same warning for a page printed without colour.
    QTest::newRow("warning, marked in words too")
        << QStringList{"!", "ABC123 Berg, Tom: 40 kg in 1 bags, over 32 kg a bag."};
    QTest::newRow("second warning")
        << QStringList{"!", "Pax Weight reads 1700, but the manifest's passengers weigh 1650."};
    QTest::newRow("changes") << QStringList{"Last-minute changes"};
    QTest::newRow("change columns") << QStringList{"Item", "+/-", "Weight", "By whom"};
    QTest::newRow("signatures") << QStringList{"Prepared by", "Commander's acceptance"};
    QTest::newRow("signers") << QStringList{"Dana Ortiz", "Ames, Robin"};
    QTest::newRow("the flag explained")
        << QStringList{"* Not a number as typed", "counts Addtl Weight as 0"};
    // The foot: the program and its version, the document's identifier again, and the page count.
    QTest::newRow("footer") << QStringList{"Volantix 1.2.3", "VX-20261213-034107-VX-101",
                                           "page 1 of 1"};
}

void TestSheetPrinter::carriesEveryItem() {
    QFETCH(QStringList, parts);
    // The line is found by its first part; with several such lines, any may hold the rest.
    bool found = false;
    // The || skips inOrder once a line has matched, so the first line holding all the parts
    // settles it.
    for (const QString& line : m_text.split(QLatin1Char('\n')))
        found = found || test::inOrder(line, parts);
    // On failure the whole extracted text is printed, so the line as it really came out can be
    // seen.
    QVERIFY2(found, qPrintable(QStringLiteral("not on one line: %1\n%2")
                                   .arg(parts.join(QStringLiteral(" | ")), m_text)));
}

void TestSheetPrinter::pageFollowsThePaper_data() {
    // False means A4, true means Letter.
    QTest::addColumn<bool>("letter");
    QTest::addColumn<QString>("size");
    // The sizes are written as pdfinfo reports them, in points.
    QTest::newRow("A4") << false << "595 x 842 pts (A4)";
    QTest::newRow("Letter") << true << "612 x 792 pts (letter)";
}

void TestSheetPrinter::pageFollowsThePaper() {
    QFETCH(bool, letter);
    QFETCH(QString, size);
    // Both rows write the same file; the second row overwrites the first.
    const QString path = m_dir.filePath(QStringLiteral("paper.pdf"));
    QVERIFY(writeSheetPdf(fixtureDocument(m_logo), path, letter).ok);
    const QMap<QString, QString> info = test::pdfInfo(path);
    QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(info.value(QStringLiteral("Page size")), size);
    // The PDF's title metadata joins the title, flight number and date.
    QCOMPARE(info.value(QStringLiteral("Title")),
             QStringLiteral("Mass and Balance Document VX 101 13 Dec 2026"));
    // The foot of the page is there on the shorter paper too.
    const QString text = test::pdfText(path);
    QVERIFY(text.contains(u"Commander's acceptance"));
    QVERIFY(text.contains(u"page 1 of 1"));
}

// More offloaded passengers than the page holds: the page keeps its foot, those that do not fit
// are summed on one line and the total stays whole.
void TestSheetPrinter::manyOffloadedPassengersStayOnOnePage() {
    // No logo here, which leaves more room for the list.
    SheetDocument doc = fixtureDocument(QString());
    doc.offloaded.clear();
    // Sixty passengers, each with one bag of 10 kg, recorded as REC000 to REC059. The number is
    // zero-padded to three digits so the ids sort and probe in order.
    for (int i = 0; i < 60; ++i)
        doc.offloaded.push_back({QStringLiteral("REC%1").arg(i, 3, 10, QLatin1Char('0')),
                                 QStringLiteral("Passenger, %1").arg(i), QStringLiteral("1"),
                                 QStringLiteral("10"), 10});
    // Set by hand to 60 × 10, because the test replaces the fixture's list.
    doc.offloadedWeight = QStringLiteral("600");
    const QString path = m_dir.filePath(QStringLiteral("many.pdf"));
    QVERIFY(writeSheetPdf(doc, path, true).ok);
    QCOMPARE(test::pdfInfo(path).value(QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = test::pdfText(path);
    QVERIFY(text.contains(u"REC000"));
    // The first passenger is shown and the last is not, so the list was cut.
    QVERIFY(!text.contains(u"REC059"));
    // The rows shown and the "more" line account for every passenger and every kilo.
    int shown = 0;
    // Counts the shown rows by probing ids from REC000 upward; this relies on the shown rows being
    // the first ones. For example, if 25 fit, shown is 25 and the next line must read "and 35 more
    // passengers' bags" followed by 350.
    while (text.contains(QStringLiteral("REC%1").arg(shown, 3, 10, QLatin1Char('0'))))
        ++shown;
    QVERIFY(shown > 0);
    QVERIFY2(test::inOrder(test::lineWith(text, QStringLiteral("more passengers")),
                           {QStringLiteral("and %1 more passengers' bags").arg(60 - shown),
                            QString::number((60 - shown) * 10)}),
             qPrintable(text));
    // The total still covers all 600 kg, not only the rows shown.
    QVERIFY(test::inOrder(test::lineWith(text, QStringLiteral("Total offloaded")),
                          {QStringLiteral("Total offloaded"), QStringLiteral("600")}));
    QVERIFY(text.contains(u"Commander's acceptance"));
    QVERIFY(text.contains(u"page 1 of 1"));
}

void TestSheetPrinter::theBalanceBlockFitsBesideEverythingElse_data() {
    QTest::addColumn<bool>("letter");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<bool>("keptManifest");
    // Letter is the shorter page, so it and the many-warnings rows are the tightest. The last
    // column adds the line naming a kept manifest.
    QTest::newRow("A4") << false << 2 << false;
    QTest::newRow("Letter") << true << 2 << false;
    QTest::newRow("Letter, many warnings") << true << 12 << false;
    QTest::newRow("Letter, many warnings, a kept manifest") << true << 12 << true;
    QTest::newRow("A4, a kept manifest of yesterday") << false << 2 << true;
}

// The fullest page: balance, warnings, offloaded bags and the line of a manifest the DCS did not
// give today, on the shorter Letter too: one page, the balance in words, and no word standing on
// another.
void TestSheetPrinter::theBalanceBlockFitsBesideEverythingElse() {
    QFETCH(bool, letter);
    QFETCH(int, warnings);
    QFETCH(bool, keptManifest);
    // The balanced input fills the balance block; the while loop below pads the warnings up to the
    // row's count. A row asking for no more warnings than the fixture already has adds none.
    SheetDocumentInput in = test::fixtureBalancedInput(test::fixtureSheet());
    while (in.warnings.size() < warnings)
        in.warnings << QStringLiteral("Warning number %1 of a long day.").arg(in.warnings.size());
    // Without a kept manifest this phrase must be absent from the page, because the later check
    // compares its presence with keptManifest.
    QString offline = QStringLiteral("Manifest as fetched");
    if (keptManifest) {
        // Only the A4 row keeps a manifest from the day before the issue date; the Letter row
        // keeps one from the same day.
        const bool yesterday = !letter;
        // The day is taken from the issue time in UTC, so the date shown does not shift with the
        // machine's time zone.
        in.manifestKeptAt =
            QDateTime(in.issued.toUTC().date().addDays(yesterday ? -1 : 0), QTime(6, 40), Qt::UTC);
        // The date is written out only when the kept manifest is from another day; a same-day one
        // gives just the time.
        offline = yesterday ? QStringLiteral("Manifest as fetched at 06:40 UTC on %1, DCS not "
                                             "reached")
                                  .arg(in.manifestKeptAt->date().toString(Qt::ISODate))
                            : QStringLiteral("Manifest as fetched at 06:40 UTC, DCS not reached");
    }
    SheetDocument doc = makeSheetDocument(in);
    doc.logoPath = m_logo;
    const QString path =
        m_dir.filePath(QStringLiteral("balance-%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(writeSheetPdf(doc, path, letter).ok);
    QCOMPARE(test::pdfInfo(path).value(QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = test::pdfText(path);
    QCOMPARE(text.contains(offline), keptManifest);
    for (const QStringList& parts :
         {QStringList{"Balance (arm: in)"},
          QStringList{"ZeroFuel", "6100", "97.0", "92.2", "107.8", "17.5", "within"},
          QStringList{"Takeoff", "7250", "99.1", "94.5", "105.5", "22.6", "within"},
          QStringList{"Landing", "6650", "98.1", "93.3", "106.7", "20.2", "within"},
          QStringList{"Balance within limits"},
          QStringList{"Rows 1-2: 2 (1133.3)", "Rows 3-4: 1 (566.7)"},
          QStringList{"Pod A: 300", "Pod B: 100"},
          QStringList{"Balance holds for any seating of 3 passengers."},
          QStringList{"Weights (kg)"}, QStringList{"weight (kg)"}, QStringList{"arm (in)"},
          QStringList{"Total offloaded", "95"}, QStringList{"Commander's acceptance"}}) {
        bool found = false;
        for (const QString& line : text.split(QLatin1Char('\n')))
            found = found || test::inOrder(line, parts);
        QVERIFY2(found, qPrintable(parts.join(u'|') + u'\n' + text));
    }
    const QList<test::PdfWord> words = test::pdfWords(path);
    // More than 150 words means the page really was read, so an empty word list cannot pass the
    // overlap check by having nothing in it.
    QVERIFY(words.size() > 150);
    const QStringList overlapping = test::overlappingWords(words);
    // Any words reported as overlapping are listed on failure.
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral("; "))));
}

void TestSheetPrinter::aTargetThatCannotBeWrittenIsNamed_data() {
    QTest::addColumn<QString>("target");
    // The names are relative to m_dir. "Logo.jpg" is the file that initTestCase wrote, and "." is
    // m_dir itself.
    QTest::newRow("a folder that is not there") << "missing/sheet.pdf";
    QTest::newRow("a file where a folder should be") << "Logo.jpg/sheet.pdf";
    QTest::newRow("a folder where the file should be") << ".";
}

void TestSheetPrinter::aTargetThatCannotBeWrittenIsNamed() {
    QFETCH(QString, target);
    // Hidden entries are listed too, so a leftover temporary file would also show as a difference.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    // cleanPath turns "dir/." into the folder's own path, which is the form the message must name.
    const QString path = QDir::cleanPath(m_dir.filePath(target));
    const Status written = writeSheetPdf(fixtureDocument(m_logo), path, false);
    QVERIFY(!written.ok);
    QCOMPARE(written.title, QStringLiteral("Save PDF"));
    QVERIFY2(written.error.startsWith(
                 QStringLiteral("Could not save %1: ").arg(QDir::toNativeSeparators(path))),
             qPrintable(written.error));
    // The reason follows the path.
    QVERIFY(written.error.size() >
            QStringLiteral("Could not save %1: ").arg(QDir::toNativeSeparators(path)).size());
    // A failed save leaves nothing new behind.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

// The disk fills while the document is written: the message names the path, the file that stood
// there is as it was and nothing half-written is left beside it.
void TestSheetPrinter::aFailedWriteLeavesTheOldFileWhole() {
    // A directory of its own, so the final listing holds only what this test and the writer put
    // there.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    // Not a real PDF; only its bytes are compared afterwards.
    const QByteArray old = "%PDF-1.4 the sheet printed before\n";
    QVERIFY(test::writeFile(path, old));

    // Declared outside the block, so the result outlives the limit, which holds only inside the
    // block.
    Status written;
    {
        const test::FileSizeLimit full(2048);
        QVERIFY(full.ok());
        written = writeSheetPdf(fixtureDocument(m_logo), path, false);
    }

    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains(QDir::toNativeSeparators(path)), qPrintable(written.error));
    // The file written before is byte for byte the same.
    QCOMPARE(test::readFile(path), old);
    // Only the old file is left, with no partial or temporary copy beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sheet.pdf")});
}

// The print path draws the same page; a printer writing PDF stands in for paper.
void TestSheetPrinter::printsThroughThePrinter() {
    const SheetDocument doc = fixtureDocument(m_logo);
    QPrinter printer(QPrinter::HighResolution);
    // True asks for Letter. The name and page size it sets are checked before any output is
    // chosen.
    prepareSheetPrinter(printer, doc, true);
    QCOMPARE(printer.docName(), QStringLiteral("Mass and Balance Document VX 101 13 Dec 2026"));
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    const QString path = m_dir.filePath(QStringLiteral("printed.pdf"));
    // The output is switched to a PDF file only after preparing; the Letter size still reaches the
    // file, as the page size checked below shows.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const Status printed = printSheet(doc, printer);
    QVERIFY2(printed.ok, qPrintable(printed.error));
    QCOMPARE(test::pdfInfo(path).value(QStringLiteral("Page size")),
             QStringLiteral("612 x 792 pts (letter)"));
    const QString text = test::pdfText(path);
    // The same over-limit zero-fuel line as on the saved PDF shows that the print path draws the
    // same content.
    QVERIFY(test::inOrder(test::lineWith(text, QStringLiteral("ZeroFuel Weight")),
                          {QStringLiteral("6100"), QStringLiteral("OVER by 82")}));
    QVERIFY(text.contains(u"Commander's acceptance"));
}

// Without labels only the marks can colour the chart: a point flagged outside is a red cross,
// the others black dots, whatever their place on it.
void TestSheetPrinter::theChartMarksOnlyThePointsOutside() {
    EnvelopeChart chart;
    // The forward and aft limits run straight up at arms 150 and 170, across weights 2000 to 4000.
    chart.forward = {{2000, 150}, {4000, 150}};
    chart.aft = {{2000, 170}, {4000, 170}};
    chart.armUnit = QStringLiteral("in");
    chart.weightUnit = QStringLiteral("kg");
    // All three points lie between the limits and are flagged inside. Their labels are empty, so
    // only the marks are drawn.
    chart.points = {
        {QString(), 2500, 160, true}, {QString(), 3300, 161, true}, {QString(), 3000, 160.5, true}};
    // Draws a fresh 400 by 300 image on each call and counts the pixels that the given test
    // accepts. chart is captured by reference, so the change to points[1] further down is seen.
    const auto pixels = [&chart](auto&& counted) {
        QImage drawn(400, 300, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        drawEnvelopeChart(painter, QRectF(0, 0, 400, 300), chart, 10);
        painter.end();
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                count += counted(drawn.pixelColor(x, y));
        return count;
    };
    // Thresholds loose enough to take the anti-aliased edges of a red mark but not the black or
    // white pixels.
    const auto red = [](const QColor& c) {
        return c.red() > 150 && c.green() < 60 && c.blue() < 60;
    };
    const auto black = [](const QColor& c) {
        return c.red() < 40 && c.green() < 40 && c.blue() < 40;
    };
    // No red at all while every point is flagged inside.
    QCOMPARE(pixels(red), 0);
    const int allDots = pixels(black);
    // Point 1 at arm 161 lies well between 150 and 170. Marking it outside shows that the mark
    // follows the flag, not where the point falls.
    chart.points[1].inside = false;
    QVERIFY(pixels(red) > 20);
    // The dot it was is gone.
    QVERIFY2(pixels(black) < allDots - 20,
             qPrintable(QStringLiteral("%1 of %2").arg(pixels(black)).arg(allDots)));
}

// Q_OBJECT in a .cpp file needs its moc output included here; QTEST_MAIN supplies main.
QTEST_MAIN(TestSheetPrinter)
#include "tst_sheetprinter.moc"
