// The history window over a real archive: what it lists, how it filters, and an opened record.
#include "AppFixture.h"
#include "ArchiveFixture.h"
#include "PdfText.h"
#include "archive/SheetArchive.h"
#include "ui/archive/HistoryWindow.h"

#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>

using namespace volantix;
using test::App;

namespace {

// Pairs where a written record landed with the issue time it was given, so the test can find the
// record's files and work out the names and numbers derived from that time.
struct Kept {
    QString path;
    QDateTime time;
};

// A record of the fixture flight made `secondsAgo` before now, kept with a stand-in PDF.
Kept keep(const SheetArchive& archive, qint64 secondsAgo, const QString& flight,
          const QString& tail, SheetAction action, const QString& preparedBy) {
    // Each call starts from the same fixture record; only the fields set below differ between the
    // four kept records.
    SheetRecord record = test::fixtureRecord();
    // Whole seconds, as the record keeps them.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    // The time is stored in UTC; the document number checked later is formatted from this UTC
    // value, not from local time.
    record.sheet.issued = now.addSecs(-secondsAgo).toUTC();
    record.sheet.flightNumber = flight;
    record.sheet.shown.tail = tail;
    record.sheet.preparedBy = preparedBy;
    record.action = action;
    // Only sent records keep their mail, so opening the printed record later finds the mail pane
    // hidden.
    if (action != SheetAction::Sent)
        record.mailTo = record.mailBcc = record.mailSubject = record.mailBody = QString();
    // A failed write ends the whole test run through qFatal, because every later check depends on
    // these files existing.
    const Result<ArchivedRecord> kept = archive.write(record, "%PDF-1.4 stand-in");
    if (!kept)
        qFatal("%s", qPrintable(kept.error()));
    // `path` is the record's file; SheetArchive::pdfPathOf and QFileInfo::dir derive the PDF
    // beside it and the folder for the garbage file from this path.
    return {kept->path, record.sheet.issued};
}

// Column 0, the time, is skipped so the rows compare the same whenever the test runs; the
// remaining columns are flight, tail, action, preparer and state, joined by '|'.
QStringList listed(const QTreeView* list) {
    QStringList rows;
    const QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList columns;
        for (int c = 1; c < model->columnCount(); ++c)
            columns << model->index(r, c).data().toString();
        rows << columns.join(u'|');
    }
    return rows;
}

// Sets both filter boxes, including an empty one that clears that filter, and then clicks Find so
// both apply together.
void find(HistoryWindow& history, const QString& flight, const QString& tail) {
    history.findChild<QLineEdit*>(QStringLiteral("txtHistoryFlight"))->setText(flight);
    history.findChild<QLineEdit*>(QStringLiteral("txtHistoryRegistration"))->setText(tail);
    QTest::mouseClick(history.findChild<QPushButton*>(QStringLiteral("btnHistoryFind")),
                      Qt::LeftButton);
}

// The single click selects the row and the double click opens it; both land on the centre of
// column 1 of that row.
void open(QTreeView* list, int row) {
    const QPoint at = list->visualRect(list->model()->index(row, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestHistoryWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs in order through listing, filtering, opening, issuing again and finally counting, so
    // each step builds on the filters and opened record left by the step before it.
    void listsFiltersAndOpensRecords();
    void aMailIsDrawnWithoutLoadingWhatItNames();
};

void TestHistoryWindow::listsFiltersAndOpensRecords() {
    test::Setup setup;
    setup.agency();
    const SheetArchive archive(setup.data());
    // Ages are 1 hour, 3 hours, 2 days and 10 days, so only the last one falls outside the default
    // seven-day range.
    const Kept sent = keep(archive, 3600, "301", "HP-1501", SheetAction::Sent, "Ana");
    const Kept altered = keep(archive, 3 * 3600, "520", "HP-1501", SheetAction::Sent, "Dora");
    const Kept printed = keep(archive, 2 * 86400, "415", "HP-1610", SheetAction::Printed, "Ben");
    keep(archive, 10 * 86400, "301", "HP-1501", SheetAction::Saved, "Cruz");
    // Someone changed a record by hand, another one's PDF, and a file that is no record lies
    // among them.
    QFile::setPermissions(altered.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Changing the tail inside the record makes it list as "altered", and the changed tail HP-9999
    // is what its row shows.
    QVERIFY(
        test::writeFile(altered.path, test::readFile(altered.path).replace("HP-1501", "HP-9999")));
    const QString printedPdf = SheetArchive::pdfPathOf(printed.path);
    QFile::setPermissions(printedPdf, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The printed record itself is untouched, so it stays "intact"; only the PDF next to it now
    // differs.
    QVERIFY(test::writeFile(printedPdf, "%PDF-1.4 another"));
    // The name is built for 4 hours ago (1 hour minus 3 more), so in the newest-first list it
    // falls between the 3-hour record 520 and the 2-day record 415.
    const QString garbage = QFileInfo(sent.path).dir().filePath(
        SheetArchive::baseName(sent.time.addSecs(-3 * 3600), "x", "y") + ".json");
    // JSON cut off mid-string cannot be parsed, so this row lists with empty fields and the state
    // "unreadable".
    QVERIFY(test::writeFile(garbage, "{\"cut off"));

    App app(setup.home.path());
    auto* button = app.find<QPushButton>("btnHistory");
    QCOMPARE(button->text(), QStringLiteral("History"));
    QTest::mouseClick(button, Qt::LeftButton);
    HistoryWindow* history = app.window->historyWindow();
    QVERIFY(history);
    QCOMPARE(history->objectName(), QStringLiteral("History"));
    QCOMPARE(history->windowTitle(), QStringLiteral("History"));
    QVERIFY(history->isVisible());
    auto* list = history->findChild<QTreeView*>(QStringLiteral("HistoryList"));
    QVERIFY(list);

    // The last seven days, newest first; the ten-day-old record is not among them.
    QCOMPARE(history->findChild<QDateEdit*>(QStringLiteral("dtHistoryTo"))->date(),
             QDate::currentDate());
    QCOMPARE(history->findChild<QDateEdit*>(QStringLiteral("dtHistoryFrom"))->date(),
             QDate::currentDate().addDays(-6));
    const QString garbageName = QFileInfo(garbage).fileName();
    QCOMPARE(listed(list),
             (QStringList{"301|HP-1501|sent|Ana|intact", "520|HP-9999|sent|Dora|altered",
                          garbageName + "||||unreadable", "415|HP-1610|printed|Ben|intact"}));
    QCOMPARE(history->findChild<QLabel*>(QStringLiteral("lblHistoryCount"))->text(),
             QStringLiteral("4 records"));
    // The time column shows local time to the minute, unlike the UTC time kept in the record.
    QCOMPARE(list->model()->index(0, 0).data().toString(),
             sent.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));

    // An empty tail clears that filter; the 10-day-old 301 stays out because the date range still
    // excludes it.
    find(*history, QStringLiteral("301"), QString());
    QCOMPARE(listed(list), (QStringList{"301|HP-1501|sent|Ana|intact"}));
    // Changing the date refilters at once without another click on Find, and the older 301 now
    // appears below the newer one.
    history->findChild<QDateEdit*>(QStringLiteral("dtHistoryFrom"))
        ->setDate(QDate::currentDate().addDays(-14));
    QCOMPARE(listed(list),
             (QStringList{"301|HP-1501|sent|Ana|intact", "301|HP-1501|saved|Cruz|intact"}));
    // "1610" matches within HP-1610, so the tail filter accepts part of a registration.
    find(*history, QString(), QStringLiteral("1610"));
    QCOMPARE(listed(list), (QStringList{"415|HP-1610|printed|Ben|intact"}));

    // Opening a record shows its sheet and mail, and issues its document again.
    auto* details = history->findChild<QLabel*>(QStringLiteral("lblHistoryRecord"));
    auto* page = history->findChild<QLabel*>(QStringLiteral("imgHistorySheet"));
    auto* mail = history->findChild<QTextBrowser*>(QStringLiteral("txtHistoryMail"));
    auto* print = history->findChild<QPushButton*>(QStringLiteral("btnHistoryPrint"));
    auto* save = history->findChild<QPushButton*>(QStringLiteral("btnHistorySavePdf"));
    // With no record opened yet, there is nothing to print or save.
    QVERIFY(!print->isEnabled() && !save->isEnabled());
    // Row 0 is the printed record, the only row left by the tail filter.
    open(list, 0);
    QVERIFY2(details->text().contains(QStringLiteral("Record intact")),
             qPrintable(details->text()));
    QVERIFY2(details->text().contains(QStringLiteral("PDF beside it was changed")),
             qPrintable(details->text()));
    QVERIFY(mail->isHidden());

    // Filtering on 301 makes the Ana record row 0 again, since the 14-day range also lists the
    // older Cruz record below it.
    find(*history, QStringLiteral("301"), QString());
    open(list, 0);
    QVERIFY2(details->text().contains(QStringLiteral("Sent ")) &&
                 details->text().contains(QStringLiteral("Prepared by Ana")) &&
                 details->text().contains(QStringLiteral("To: ames@example.org")) &&
                 details->text().contains(QStringLiteral("Record intact")) &&
                 details->text().contains(QStringLiteral("the one written with it")),
             qPrintable(details->text()));
    // The sheet page is drawn from the record, taller than it is wide.
    QVERIFY(!page->pixmap().isNull());
    QVERIFY(page->pixmap().height() > page->pixmap().width()); // an upright page
    QVERIFY(mail->isVisibleTo(history));
    // The mail as the crew read it: its markup drawn, not shown.
    QCOMPARE(mail->toPlainText(),
             QStringLiteral("Baggage Report\n12/13/26\n\nFlight #: VX 101  <b> \u00e5"));
    QVERIFY(mail->isReadOnly());

    QTemporaryDir out;
    const QString again = out.filePath(QStringLiteral("again.pdf"));
    // The fake prompt answers the save dialog with this path instead of asking.
    app.prompt->saveAnswers = {again};
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // The dialog offers the archived PDF's file name as its starting choice.
    QCOMPARE(QFileInfo(app.prompt->shown.last().initial).fileName(),
             QFileInfo(SheetArchive::pdfPathOf(sent.path)).fileName());
    // For example, a record issued at 2026-12-13 08:05:09 UTC gives VX-20261213-080509-301.
    const QString documentNumber =
        QStringLiteral("VX-%1-301").arg(sent.time.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // The archived PDF holds only a short placeholder body, so finding the sheet's text here shows
    // the document was drawn anew from the record.
    QString text = test::pdfText(again);
    for (const QString& part : {documentNumber, QStringLiteral("Ana"), QStringLiteral("HP-1501"),
                                QStringLiteral("OVER by 82")})
        QVERIFY2(text.contains(part), qPrintable(part + u'\n' + text));
    const QString printedAgain = out.filePath(QStringLiteral("printed.pdf"));
    // The fake print dialog is accepted and its output goes to a PDF file that can then be read
    // back.
    app.prompt->printAccepted = true;
    app.prompt->printTo = printedAgain;
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(test::pdfText(printedAgain).contains(documentNumber));
    QCOMPARE(app.messages().filter(QStringLiteral("Could not")), QStringList());

    // An altered record is shown, but not issued again; a file that is no record says so.
    find(*history, QString(), QString());
    // Rows are found by their column 1 text because the row order changed with the filters; the
    // unreadable row's column 1 holds its file name, and -1 means no row matched.
    const auto rowOf = [&](const QString& column1) {
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->index(r, 1).data().toString() == column1)
                return r;
        return -1;
    };
    open(list, rowOf(QStringLiteral("520")));
    QVERIFY2(details->text().contains(QStringLiteral("ALTERED")), qPrintable(details->text()));
    // Opening the altered record leaves print and save disabled, so it cannot be issued again.
    QVERIFY(!print->isEnabled() && !save->isEnabled());
    open(list, rowOf(garbageName));
    QVERIFY2(details->text().startsWith(QStringLiteral("Unreadable")), qPrintable(details->text()));
    QVERIFY(page->pixmap().isNull());
    QVERIFY(!print->isEnabled() && !save->isEnabled());

    // Issuing again adds nothing to the archive.
    QCOMPARE(archive.list({QDate::currentDate().addDays(-30), QDate::currentDate(), {}, {}}).size(),
             size_t(5));
}

// Records come from a folder other stations write: a mail that names a picture on this computer
// (or anywhere) is drawn without it.
void TestHistoryWindow::aMailIsDrawnWithoutLoadingWhatItNames() {
    test::Setup setup;
    setup.agency();
    // A real image file is put on disk so that loading it would leave a resource in the document.
    QImage pixel(4, 4, QImage::Format_RGB32);
    pixel.fill(Qt::red);
    const QString picture = setup.home.filePath(QStringLiteral("pixel.png"));
    QVERIFY(pixel.save(picture));
    const QUrl named = QUrl::fromLocalFile(picture);
    SheetRecord record = test::fixtureRecord();
    record.sheet.issued = QDateTime::currentDateTimeUtc().addSecs(-60);
    // The image is named by a fully encoded file URL, the same URL later looked up among the
    // document's resources.
    record.mailBody = QStringLiteral("<pre>Baggage Report<img src=\"%1\"></pre>")
                          .arg(named.toString(QUrl::FullyEncoded));
    // An empty PDF is enough here; only the mail is opened and checked.
    QVERIFY(SheetArchive(setup.data()).write(record, {}));

    App app(setup.home.path());
    QTest::mouseClick(app.find<QPushButton>("btnHistory"), Qt::LeftButton);
    HistoryWindow* history = app.window->historyWindow();
    open(history->findChild<QTreeView*>(QStringLiteral("HistoryList")), 0);
    auto* mail = history->findChild<QTextBrowser*>(QStringLiteral("txtHistoryMail"));
    QVERIFY(mail->toPlainText().startsWith(QStringLiteral("Baggage Report")));
    // No image is stored for that URL, so the mail was drawn without reading the named file.
    QVERIFY(mail->document()->resource(QTextDocument::ImageResource, named).isNull());
}

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
