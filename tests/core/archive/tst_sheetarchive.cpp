/*
 * Qt Test cases for SheetArchive. They cover writing a sheet record and its PDF under a year and
 * month folder of Archive, reading it back and checking its stored hashes, and building file names
 * from outside text. They also cover listing records through a date, flight and registration
 * filter in a given time zone, describing a record, showing entries in HistoryListModel, and two
 * processes writing at once through the archive_writer helper. Most cases write fixtureRecord into
 * a fresh QTemporaryDir, then inspect the files on disk and what read, checkPdf and list report.
 * The helpers below build records at chosen UTC times, list the files under a folder, and
 * recompute a record's head hash after its bytes change.
 */
#include "ArchiveFixture.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "archive/SheetArchive.h"
#include "common/TextFiles.h"
#include "models/HistoryListModel.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace volantix;
using test::fixtureRecord;

namespace {

// SHA-256 of "abc", from FIPS 180-2's examples.
const QString kAbcSha256 =
    QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
// The fixture's moment of issue, 05:41:07 at two hours east, in UTC.
const QString kFixtureBase = QStringLiteral("20261213-034107Z_VX-101_N123VX");

// A missing file reads as "<missing>", which is not JSON, so the result is an empty object and the
// first field compared against it fails.
QJsonObject readJson(const QString& path) {
    return QJsonDocument::fromJson(test::readFile(path)).object();
}

// Every file under `folder`, as paths relative to it.
QStringList filesUnder(const QString& folder) {
    // Hidden and System are included so that a leftover whose name starts with a dot, such as a
    // ".part" file, shows up. Sorting makes the result comparable with fixed lists whatever order
    // the iterator walks in.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A file whose hash at its head is worked out again over its bytes as they now stand, as a
// tool that knows the layout could do.
QByteArray withHashOfItsBytes(QByteArray file, const QString& oldHash) {
    // Expects the hash once, as the first member, followed by a quote, comma and newline. For
    // example, with {\n  "sha256": "H",\n  "a": 1\n} the hashed content is {\n  "a": 1\n}; its hex
    // digest replaces H, and every other byte stays as it was.
    const qsizetype at = file.indexOf(oldHash.toLatin1());
    const QByteArray content = "{\n" + file.mid(at + oldHash.size() + 3); // after `",\n`
    file.replace(at, oldHash.size(),
                 QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
    return file;
}

// preparedBy doubles as a label, so a listing can be checked by the labels it returns.
SheetRecord recordAt(const QDateTime& time, const QString& flight, const QString& tail,
                     const QString& label) {
    SheetRecord record = fixtureRecord();
    record.sheet.issued = time;
    record.sheet.flightNumber = flight;
    record.sheet.shown.tail = tail;
    record.sheet.preparedBy = label;
    return record;
}

QDateTime utc(int month, int day, int hour, int minute) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone::utc());
}

// Unreadable entries have no preparedBy, so they are named by their file name instead.
QStringList labels(const std::vector<HistoryEntry>& entries) {
    QStringList shown;
    for (const HistoryEntry& e : entries)
        shown << (e.check == RecordCheck::Unreadable ? QFileInfo(e.path).fileName() : e.preparedBy);
    return shown;
}

} // namespace

class TestSheetArchive : public QObject {
    Q_OBJECT
private slots:
    void recordHoldsTheSheetAndTheMail();
    void documentComesBackAsIssued();
    void balanceComesBackAsIssued();
    void nameClashGetsASuffix();
    void outsideTextNeverFormsAPath_data();
    void outsideTextNeverFormsAPath();
    void recordThatCannotBeWrittenLeavesNothing_data();
    void recordThatCannotBeWrittenLeavesNothing();
    void aPdfThatCannotBeKeptLeavesTheRecordAlone();
    void changedFilesAreToldApart_data();
    void changedFilesAreToldApart();
    void listingFollowsTheFilter_data();
    void listingFollowsTheFilter();
    void listShowsTextsAsTheyWere();
    void manyRecordsListedInOrder();
    void describesARecord_data();
    void describesARecord();
    void historyListShowsLocalTimeAndUnreadableNames();
    void twoStationsWritingAtOnceLoseNothing();
};

void TestSheetArchive::recordHoldsTheSheetAndTheMail() {
    QTemporaryDir data;
    const Result<ArchivedRecord> kept = SheetArchive(data.path()).write(fixtureRecord(), "abc");
    QVERIFY2(kept, qPrintable(kept.error()));
    // The folder and the name come from the UTC moment of issue, not the local one.
    QCOMPARE(kept->path,
             data.filePath(QStringLiteral("Archive/2026/12/") + kFixtureBase + ".json"));
    QCOMPARE(filesUnder(data.path()), (QStringList{"Archive/2026/12/" + kFixtureBase + ".json",
                                                   "Archive/2026/12/" + kFixtureBase + ".pdf"}));
    QCOMPARE(test::readFile(data.filePath("Archive/2026/12/" + kFixtureBase + ".pdf")),
             QByteArray("abc"));
    // Written once: nobody is meant to change it.
    QVERIFY(!QFileInfo(kept->path).permissions().testFlag(QFileDevice::WriteOwner));

    const QJsonObject o = readJson(kept->path);
    const auto text = [&](const char* key) { return o.value(QLatin1String(key)).toString(); };
    QCOMPARE(text("time"), QStringLiteral("2026-12-13T03:41:07Z"));
    QCOMPARE(text("station"), QStringLiteral("Ketchikan"));
    QCOMPARE(text("preparedBy"), QStringLiteral("Dana Ortiz"));
    QCOMPARE(text("action"), QStringLiteral("sent"));
    QCOMPARE(text("flight"), QStringLiteral("VX 101"));
    QCOMPARE(text("date"), QStringLiteral("2026-12-13"));
    QCOMPARE(text("departure"), QStringLiteral("KTN"));
    QCOMPARE(text("registration"), QStringLiteral("N123VX"));
    QCOMPARE(text("aircraftType"), QStringLiteral("BE20"));
    QCOMPARE(
        o.value("crew").toObject(),
        (QJsonObject{{"pic", "Ames, Robin"}, {"sic", "Bell, Kim"}, {"lineCrew", "Cruz, Ana"}}));
    // The 18 texts in the sheet's order, the totals and margins as recalculated.
    QStringList sheet;
    for (const QJsonValue& v : o.value("sheet").toArray())
        sheet << v.toObject().value("field").toString() + '=' +
                     v.toObject().value("text").toString();
    QCOMPARE(sheet,
             (QStringList{"Basic Empty Weight=4000", "Crew Weight=0", "Galley/Closet=0",
                          "Pax Weight=1700", "Bag Weight=400", "Addtl Weight=0", "Rush Bags=0",
                          "ZeroFuel Weight=6100", "Fuel Weight=1200", "Ramp Weight=7300",
                          "Taxi Burn=50", "Takeoff Weight=7250", "Enroute Fuel=600",
                          "Landing Weight=6650", "ZeroFuel Margin=82.0", "Ramp Margin=933.0",
                          "Takeoff Margin=0.0", "Landing Margin=6650.0"}));
    QCOMPARE(o.value("limits").toObject(),
             (QJsonObject{{"zeroFuel", 6018}, {"ramp", 8233}, {"takeoff", 7250}, {"landing", 0}}));
    // 6018 zero-fuel limit + 1150 take-off fuel = 7168 allowed, 82 less than 7250.
    QCOMPARE(text("allowedTakeoffWeight"), QStringLiteral("7168"));
    QCOMPARE(text("underloadCaption"), QStringLiteral("Overload"));
    QCOMPARE(text("underload"), QStringLiteral("82.0"));
    QCOMPARE(text("limitedBy"), QStringLiteral("limited by ZeroFuel Weight"));
    QCOMPARE(text("takeoffFuel"), QStringLiteral("1150"));
    QCOMPARE(text("tripFuel"), QStringLiteral("600"));
    QCOMPARE(o.value("passengerCount").toInt(), 3);
    QStringList passengers;
    for (const QJsonValue& v : o.value("passengers").toArray()) {
        const QJsonObject p = v.toObject();
        passengers << QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(p.value("record").toString(), p.value("lastName").toString(),
                               p.value("first").toString())
                          .arg(p.value("bags").toInt())
                          .arg(p.value("weight").toInt())
                          .arg(p.value("rush").toBool() ? "rush" : "-");
    }
    QCOMPARE(passengers, (QStringList{"ABC123|Berg|T|2|40|rush", "DEF456|Cole|T|1|23|-",
                                      "GHI789|Dunn|T|3|55|rush"}));
    const QJsonObject mail = o.value("mail").toObject();
    QCOMPARE(mail.value("to").toString(), QStringLiteral("ames@example.org,bell@example.org"));
    QCOMPARE(mail.value("bcc").toString(), QStringLiteral("records@example.org"));
    QCOMPARE(mail.value("body").toString(), fixtureRecord().mailBody);
    QCOMPARE(o.value("warnings").toArray().toVariantList(),
             QVariantList({"ABC123 Berg, Tom: 40 kg in 1 bags, over 32 kg a bag.",
                           "Pax Weight reads 1700, but the manifest's passengers weigh 1650."}));
    // pdfSha256 is the digest of the PDF bytes "abc", hence the published value. The record's own
    // hash depends on its content, so only its length of 64 hex digits is checked.
    QCOMPARE(text("pdfSha256"), kAbcSha256);
    QCOMPARE(text("sha256").size(), 64);

    const RecordReading reading = SheetArchive::read(kept->path);
    QCOMPARE(reading.check, RecordCheck::Intact);
    QCOMPARE(SheetArchive::checkPdf(kept->path, reading.record), PdfCheck::Matches);
}

void TestSheetArchive::documentComesBackAsIssued() {
    QTemporaryDir data;
    const SheetRecord issued = fixtureRecord();
    // Empty PDF bytes keep no PDF at all, which checkPdf reports as NoneKept rather than Missing.
    const Result<ArchivedRecord> kept = SheetArchive(data.path()).write(issued, {});
    QVERIFY2(kept, qPrintable(kept.error()));
    const RecordReading reading = SheetArchive::read(kept->path);
    QCOMPARE(reading.check, RecordCheck::Intact);
    QCOMPARE(SheetArchive::checkPdf(kept->path, reading.record), PdfCheck::NoneKept);

    const SheetDocument before = makeSheetDocument(issued.sheet);
    const SheetDocument after = documentOf(reading.record);
    const auto rowsOf = [](const SheetDocument& d) {
        QStringList rows;
        for (const SheetDocument::WeightRow& r : d.rows)
            rows << QStringList{r.caption,
                                r.value,
                                r.limit,
                                r.margin,
                                r.mark,
                                r.over ? "over" : "-",
                                r.notANumber ? "flagged" : "-"}
                        .join(u'|');
        return rows;
    };
    // All seven fields of each row are compared, flags included, so a flag lost on the way through
    // the file would show.
    QCOMPARE(rowsOf(after), rowsOf(before));
    // Row 7 is ZeroFuel Weight, the eighth row in sheet order, whose 82.0 margin is the one over
    // its limit.
    QCOMPARE(after.rows.at(7).mark, QStringLiteral("OVER by 82")); // the over row survives
    const auto summary = [](const SheetDocument& d) {
        QStringList parts{d.documentNumber,   d.issuedUtc,
                          d.flightNumber,     d.date,
                          d.shown.tail,       d.shown.pic,
                          d.preparedBy,       d.takeoffFuel,
                          d.tripFuel,         d.allowedTakeoffWeight,
                          d.underloadCaption, d.underload,
                          d.limitedBy,        d.passengerWeight,
                          d.bagWeight,        d.offloadedWeight,
                          d.footer,           d.agencyName};
        parts << QString::number(d.passengerCount) << QString::number(d.bagCount);
        for (const SheetDocument::Offloaded& o : d.offloaded)
            parts << o.record + ' ' + o.name + ' ' + o.bags + ' ' + o.weight;
        return parts;
    };
    QCOMPARE(summary(after), summary(before));
    QCOMPARE(after.warnings, before.warnings);
    QCOMPARE(after.warnings.size(), 2);
    QCOMPARE(after.underload, QStringLiteral("82.0"));
}

// The balance is kept as its data and its load, the figures beside them for a person who reads
// the file; the page drawn again from the record says what the issued one said.
void TestSheetArchive::balanceComesBackAsIssued() {
    QTemporaryDir data;
    SheetRecord issued = fixtureRecord();
    issued.sheet = test::fixtureBalancedInput(test::fixtureSheet());
    const Result<ArchivedRecord> kept = SheetArchive(data.path()).write(issued, {});
    QVERIFY2(kept, qPrintable(kept.error()));
    const QJsonObject o = readJson(kept->path);
    QCOMPARE(o.value("unit").toString(), QStringLiteral("kg"));
    const QJsonObject balance = o.value("balance").toObject();
    // The two hold weights come back as whole numbers in the order they were loaded.
    QCOMPARE(balance.value("load").toObject().value("holds").toArray().toVariantList(),
             QVariantList({300, 100}));
    QCOMPARE(balance.value("data")
                 .toObject()
                 .value("zones")
                 .toArray()
                 .at(1)
                 .toObject()
                 .value("arm")
                 .toDouble(),
             120.0);
    const QJsonObject figures = balance.value("figures").toObject();
    QCOMPARE(figures.value("summary").toString(), QStringLiteral("Balance within limits"));
    QCOMPARE(figures.value("phases").toArray().at(0).toObject().value("check").toString(),
             QStringLiteral("within"));

    const RecordReading reading = SheetArchive::read(kept->path);
    QCOMPARE(reading.check, RecordCheck::Intact);
    QCOMPARE(reading.record.sheet.balanceData, issued.sheet.balanceData);
    QCOMPARE(reading.record.sheet.balanceLoad, issued.sheet.balanceLoad);
    const SheetDocument before = makeSheetDocument(issued.sheet);
    const SheetDocument after = documentOf(reading.record);
    const auto balanceOf = [](const SheetDocument& d) {
        QStringList lines{d.balanceSummary, d.seating, d.unit, d.armUnit};
        for (const SheetDocument::BalancePhase& p : d.balancePhases)
            lines << QStringList{p.name, p.weight, p.cg, p.forwardLimit, p.aftLimit, p.mac, p.mark}
                         .join(u'|');
        for (const SheetDocument::BalanceLine& l : d.zones)
            lines << l.name + u'|' + l.count + u'|' + l.weight;
        for (const SheetDocument::BalanceLine& l : d.holds)
            lines << l.name + u'|' + l.weight;
        return lines;
    };
    QCOMPARE(balanceOf(after), balanceOf(before));
    QVERIFY(after.balanceShown);
    // A record without balance reads without it.
    const RecordReading older = readRecordBytes(recordFileBytes(fixtureRecord()));
    QCOMPARE(older.check, RecordCheck::Intact);
    QVERIFY(!older.record.sheet.balanceData);
}

void TestSheetArchive::nameClashGetsASuffix() {
    QTemporaryDir data;
    const SheetArchive archive(data.path());
    const QString folder = data.filePath(QStringLiteral("Archive/2026/12/"));
    SheetRecord first = fixtureRecord();
    first.sheet.preparedBy = QStringLiteral("first");
    QVERIFY(archive.write(first, "abc"));
    const QByteArray firstBytes = test::readFile(folder + kFixtureBase + ".json");
    // The same fixture again claims the base name, so it gets "-2" for both its .json and its
    // .pdf.
    QVERIFY(archive.write(fixtureRecord(), "abc"));
    // A PDF nobody's record owns keeps its name free of records.
    QVERIFY(test::writeFile(folder + kFixtureBase + "-3.pdf", "stray"));
    // "-3" is taken by the stray PDF, so this record lands on "-4" although it keeps no PDF.
    const Result<ArchivedRecord> third = archive.write(fixtureRecord(), {});
    QVERIFY(third);
    QCOMPARE(third->path, folder + kFixtureBase + "-4.json");
    QCOMPARE(filesUnder(folder), (QStringList{kFixtureBase + "-2.json", kFixtureBase + "-2.pdf",
                                              kFixtureBase + "-3.pdf", kFixtureBase + "-4.json",
                                              kFixtureBase + ".json", kFixtureBase + ".pdf"}));
    // The first record's bytes are unchanged, so a clash never overwrites what is there.
    QCOMPARE(test::readFile(folder + kFixtureBase + ".json"), firstBytes);
    QCOMPARE(test::readFile(folder + kFixtureBase + "-3.pdf"), QByteArray("stray"));

    // Records without a PDF claim a name by the record alone: the one there stays as it was.
    SheetRecord plain = recordAt(utc(12, 13, 9, 0), QStringLiteral("VX 9"), QStringLiteral("N9"),
                                 QStringLiteral("plain first"));
    const Result<ArchivedRecord> plainFirst = archive.write(plain, {});
    plain.sheet.preparedBy = QStringLiteral("plain second");
    const Result<ArchivedRecord> plainSecond = archive.write(plain, {});
    QVERIFY(plainFirst && plainSecond);
    // plainFirst's .json holds the base name, so the second write moves to "-2".
    QCOMPARE(plainSecond->path, folder + QStringLiteral("20261213-090000Z_VX-9_N9-2.json"));
    QCOMPARE(SheetArchive::read(plainFirst->path).record.sheet.preparedBy,
             QStringLiteral("plain first"));
}

void TestSheetArchive::outsideTextNeverFormsAPath_data() {
    QTest::addColumn<QString>("flight");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("base");
    // Every character in these rows that is not an ASCII letter or digit becomes '-', one for one:
    // "../../.." gives eight, and "..\..\x" gives six and then x.
    QTest::newRow("climbing out") << "../../.."
                                  << "..\\..\\x"
                                  << "20261213-034107Z_--------_------x";
    QTest::newRow("separators and a drive") << "a/b"
                                            << "C:\\Windows"
                                            << "20261213-034107Z_a-b_C--Windows";
    QTest::newRow("control characters") << "1\n2\t3" << QString(QChar(0)) + "x"
                                        << "20261213-034107Z_1-2-3_-x";
    // An empty text and one of only blanks each give a single '-'.
    QTest::newRow("empty and blank") << ""
                                     << "   "
                                     << "20261213-034107Z_-_-";
    // Å, Ä and the space each become '-', and so does the en dash in the registration.
    QTest::newRow("letters beyond ASCII") << "\u00c5\u00c4 7"
                                          << "HP\u20131501"
                                          << "20261213-034107Z_---7_HP-1501";
    // Each part is cut to 40 characters, so the name stays within file-name limits.
    QTest::newRow("too long for a file name")
        << QString(300, u'9') << QString(300, u'N')
        << "20261213-034107Z_" + QString(40, u'9') + '_' + QString(40, u'N');
}

void TestSheetArchive::outsideTextNeverFormsAPath() {
    QFETCH(QString, flight);
    QFETCH(QString, tail);
    QFETCH(QString, base);
    QTemporaryDir data;
    SheetRecord record = fixtureRecord();
    record.sheet.flightNumber = flight;
    record.sheet.shown.tail = tail;
    const Result<ArchivedRecord> kept = SheetArchive(data.path()).write(record, "abc");
    QVERIFY2(kept, qPrintable(kept.error()));
    // Exactly the .json and the .pdf appear under Archive, so no text climbed out of the folder.
    QCOMPARE(filesUnder(data.path()), (QStringList{"Archive/2026/12/" + base + ".json",
                                                   "Archive/2026/12/" + base + ".pdf"}));
    // The text itself is kept as it came.
    QCOMPARE(SheetArchive::read(kept->path).record.sheet.flightNumber, flight);
}

void TestSheetArchive::recordThatCannotBeWrittenLeavesNothing_data() {
    QTest::addColumn<QString>("inTheWay"); // a file where a folder must go
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("named"); // what the message must name
    // A plain file stands where mkpath needs a folder, so the archive folder or the month folder
    // cannot be made.
    QTest::newRow("archive folder is a file") << "Archive"
                                              << ""
                                              << "Archive/2026/12";
    QTest::newRow("month folder is a file") << "Archive/2026/12"
                                            << ""
                                            << "Archive/2026/12";
    QTest::newRow("no data folder") << ""
                                    << "none"
                                    << "No data folder";
}

void TestSheetArchive::recordThatCannotBeWrittenLeavesNothing() {
    QFETCH(QString, inTheWay);
    QFETCH(QString, dataFolder);
    QFETCH(QString, named);
    QTemporaryDir data;
    if (!inTheWay.isEmpty())
        QVERIFY(test::writeFile(data.filePath(inTheWay), "in the way"));
    // An empty column means the temporary folder; "none" gives an empty path, which has to be
    // refused as no data folder at all.
    const QString folder = dataFolder.isEmpty()    ? data.path()
                           : dataFolder == u"none" ? QString()
                                                   : dataFolder;
    const QStringList before = filesUnder(data.path());
    const Result<ArchivedRecord> kept = SheetArchive(folder).write(fixtureRecord(), "abc");
    QVERIFY(!kept);
    // The message names the folder it could not make, in the platform's own separators.
    QVERIFY2(kept.error().contains(named.startsWith(u"Archive")
                                       ? QDir::toNativeSeparators(data.filePath(named))
                                       : named),
             qPrintable(kept.error()));
    // The failed write adds nothing to the folder and leaves nothing half made.
    QCOMPARE(filesUnder(data.path()), before);
    // An empty data folder must not fall back to an Archive folder relative to the working
    // directory.
    QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("Archive"))));
}

// The disk fills while the PDF is written: the record is kept all the same, and names no PDF.
void TestSheetArchive::aPdfThatCannotBeKeptLeavesTheRecordAlone() {
    QTemporaryDir data;
    const SheetArchive archive(data.path());
    const QString folder = archive.folderFor(fixtureRecord().sheet.issued);
    QVERIFY(QDir().mkpath(folder));
    // Held in an optional so the result outlives the block that holds the size limit.
    std::optional<Result<ArchivedRecord>> kept;
    {
        const test::FileSizeLimit full(64 * 1024); // a record fits, the PDF does not
        QVERIFY(full.ok());
        kept = archive.write(fixtureRecord(), QByteArray(512 * 1024, 'p'));
    }
    QVERIFY2(*kept, qPrintable(kept->error()));
    const ArchivedRecord& record = kept->value();
    QVERIFY2(!record.pdfProblem.isEmpty(), "the PDF's failure is told");
    const RecordReading reading = SheetArchive::read(record.path);
    QCOMPARE(reading.check, RecordCheck::Intact);
    // The record names no PDF hash, so checkPdf finds nothing to compare against.
    QCOMPARE(reading.record.pdfSha256, QString());
    QCOMPARE(SheetArchive::checkPdf(record.path, reading.record), PdfCheck::NoneKept);
    // Nothing half-written stays beside it.
    QCOMPARE(filesUnder(folder), QStringList{kFixtureBase + ".json"});
}

void TestSheetArchive::changedFilesAreToldApart_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<RecordCheck>("check");
    QTest::newRow("untouched") << "none" << RecordCheck::Intact;
    // Compact output has the same content in different bytes; it is expected to stay Intact, so
    // the check does not rest on the file's exact bytes.
    QTest::newRow("laid out anew, nothing changed") << "compact" << RecordCheck::Intact;
    QTest::newRow("a weight changed") << "weight" << RecordCheck::Altered;
    QTest::newRow("the hash taken out") << "no hash" << RecordCheck::Altered;
    QTest::newRow("the hash replaced") << "other hash" << RecordCheck::Altered;
    QTest::newRow("a passenger's rush mark taken off") << "rush" << RecordCheck::Altered;
    QTest::newRow("cut off") << "cut" << RecordCheck::Unreadable;
    // The bytes hash to the head, but only the writer's own layout stands for its content.
    QTest::newRow("last brace cut off, hash of its bytes")
        << "cut, rehashed" << RecordCheck::Unreadable;
    // The head hash now matches the bytes, yet the content laid out as the writer lays it hashes
    // to the old value, so this is Altered.
    QTest::newRow("a blank added, hash of its bytes") << "blank, rehashed" << RecordCheck::Altered;
    // Whatever its hash, a record that names none of the four actions is not one to show.
    QTest::newRow("an action no record has, hash of its bytes")
        << "action, rehashed" << RecordCheck::Unreadable;
    QTest::newRow("not JSON") << "garbage" << RecordCheck::Unreadable;
    QTest::newRow("JSON of another program") << "foreign" << RecordCheck::Unreadable;
    QTest::newRow("an array") << "array" << RecordCheck::Unreadable;
    QTest::newRow("empty") << "empty" << RecordCheck::Unreadable;
}

void TestSheetArchive::changedFilesAreToldApart() {
    QFETCH(QString, change);
    QFETCH(RecordCheck, check);
    QTemporaryDir data;
    const SheetArchive archive(data.path());
    const Result<ArchivedRecord> kept = archive.write(fixtureRecord(), {});
    QVERIFY(kept);
    const QByteArray bytes = test::readFile(kept->path);
    // Parsed once so that the rows needing the object or its hash can build their variants from
    // it.
    QJsonObject o = QJsonDocument::fromJson(bytes).object();
    QByteArray changed = bytes;
    if (change == u"compact")
        changed = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (change == u"weight")
        changed.replace("\"text\": \"1700\"", "\"text\": \"1200\"");
    if (change == u"no hash") {
        o.remove("sha256");
        changed = QJsonDocument(o).toJson();
    }
    // Swaps in a well-formed digest of other bytes, so only a real comparison can catch it.
    if (change == u"other hash")
        changed.replace(o.value("sha256").toString().toLatin1(), kAbcSha256.toLatin1());
    if (change == u"rush")
        changed.replace("\"rush\": true", "\"rush\": false");
    if (change == u"cut")
        changed.truncate(bytes.size() / 2);
    if (change == u"cut, rehashed")
        changed = withHashOfItsBytes(bytes.chopped(2), o.value("sha256").toString());
    if (change == u"blank, rehashed") {
        // Adds one blank before the comma after the action value; the content keeps the same
        // meaning.
        changed.replace("\"sent\",\n", "\"sent\" ,\n");
        changed = withHashOfItsBytes(changed, o.value("sha256").toString());
    }
    if (change == u"action, rehashed") {
        // "sunt" is none of the four actions, so the record is Unreadable even with a matching
        // hash.
        changed.replace("\"action\": \"sent\"", "\"action\": \"sunt\"");
        changed = withHashOfItsBytes(changed, o.value("sha256").toString());
    }
    if (change == u"garbage")
        changed = QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
    if (change == u"foreign")
        changed = R"({"time": "2026-12-13T03:41:07Z", "flight": "VX 101"})";
    if (change == u"array")
        changed = "[1, 2]";
    if (change == u"empty")
        changed.clear();
    // Proves that each change really altered the bytes, so a replace that matched nothing cannot
    // pass as Intact by accident.
    QVERIFY(change == u"none" || changed != bytes);
    // Records are written read-only, so the test makes the file writable before overwriting it.
    QFile::setPermissions(kept->path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(test::writeFile(kept->path, changed));

    QCOMPARE(SheetArchive::read(kept->path).check, check);
    // The filter fields are from, to, flight and tail; empty texts match every record.
    const std::vector<HistoryEntry> listed =
        archive.list({QDate(2026, 12, 13), QDate(2026, 12, 13), {}, {}}, QTimeZone::utc());
    QCOMPARE(listed.size(), size_t(1));
    QCOMPARE(listed.front().check, check);
    // A problem text is present exactly when the record is not Intact.
    QCOMPARE(listed.front().check == RecordCheck::Intact, listed.front().problem.isEmpty());
    // Even an unreadable file keeps its place in time, from its name.
    QCOMPARE(listed.front().time, utc(12, 13, 3, 41).addSecs(7));
}

void TestSheetArchive::listingFollowsTheFilter_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("flight");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QStringList>("listed"); // newest first
    const QDate nov30(2026, 11, 30);
    const QDate dec1(2026, 12, 1);
    const QDate dec2(2026, 12, 2);
    // Two hours east, C at 22:00 UTC the day before is local midnight, while E at 21:59 is 23:59
    // local, so C, D and E fall on the day. The notes file sorts between D and C.
    QTest::newRow("one day in the agent's zone, across midnight UTC")
        << dec1 << dec1 << ""
        << "" << QStringList{"E", "D", "notas-a\u00f1o.txt", "C"};
    QTest::newRow("across the month")
        << nov30 << dec1 << ""
        << "" << QStringList{"E", "D", "notas-a\u00f1o.txt", "C", "B", "A"};
    QTest::newRow("next day") << dec2 << dec2 << ""
                              << "" << QStringList{"F"};
    // "vx 1" matches VX 101 and VX 150 as part of their text, but not VX 202. The notes file has
    // no flight, so it drops out.
    QTest::newRow("flight, any letter case") << nov30 << dec2 << "vx 1"
                                             << "" << QStringList{"F", "D", "C", "A"};
    // Adding "n2" keeps only the VX 101 and VX 150 records on N2, which leaves F and C.
    QTest::newRow("flight and registration") << nov30 << dec2 << "VX 1"
                                             << "n2" << QStringList{"F", "C"};
    QTest::newRow("nothing that day") << QDate(2026, 10, 1) << QDate(2026, 10, 31) << ""
                                      << "" << QStringList{};
}

void TestSheetArchive::listingFollowsTheFilter() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, flight);
    QFETCH(QString, tail);
    QFETCH(QStringList, listed);
    QTemporaryDir data;
    const SheetArchive archive(data.path());
    // The agent is two hours east of UTC: 1 December runs from 30 Nov 22:00 to 1 Dec 22:00 UTC.
    const QTimeZone zone(2 * 3600);
    // Local times two hours east: A 14:00 and B 23:59 the day before, C 00:00, D 11:00, E 23:59,
    // and F 00:00 the next day.
    const std::vector<SheetRecord> records = {
        recordAt(utc(11, 30, 12, 0), "VX 101", "N1", "A"),
        recordAt(utc(11, 30, 21, 59), "VX 202", "N1", "B"),
        recordAt(utc(11, 30, 22, 0), "VX 101", "N2", "C"),
        recordAt(utc(12, 1, 9, 0), "VX 150", "N1", "D"),
        recordAt(utc(12, 1, 21, 59), "VX 202", "N2", "E"),
        recordAt(utc(12, 1, 22, 0), "VX 101", "N2", "F"),
    };
    for (const SheetRecord& r : records)
        QVERIFY(archive.write(r, {}));
    // A file without a time in its name counts by its own time; one whose name puts it out of
    // the range is not even read.
    const QString dec = data.filePath(QStringLiteral("Archive/2026/12/"));
    // Its name is written in UTF-8, as the system writes names.
    QVERIFY(test::writeFile(dec + QStringLiteral("notas-a\u00f1o.txt"), "station notes"));
    QFile notes(dec + QStringLiteral("notas-a\u00f1o.txt"));
    QVERIFY(notes.open(QIODevice::ReadWrite));
    // 08:00 local is 06:00 UTC, so the notes file lists after D at 09:00 and before C.
    QVERIFY(notes.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(8, 0), zone),
                              QFileDevice::FileModificationTime));
    notes.close();
    // Its content is not JSON, so had it been read it would have appeared as an unreadable entry.
    QVERIFY(test::writeFile(dec + "20261225-120000Z_X_Y.json", "not read"));
    // Neither the part file of a writer that died before moving it into place, nor a folder, nor
    // a PDF however its name is written is a record, whatever their names and times say.
    const QString part = dec + ".vx-1-0123456789abcdef.part";
    QVERIFY(QFile::copy(archive.folderFor(utc(12, 1, 9, 0)) + "/" +
                            SheetArchive::baseName(utc(12, 1, 9, 0), "VX 150", "N1") + ".json",
                        part));
    QFile partFile(part);
    // setFileTime needs an open file; read-only access is enough for that.
    QVERIFY(partFile.open(QIODevice::ReadOnly)); // copied read-only, as records are
    QVERIFY(partFile.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(8, 0), zone),
                                 QFileDevice::FileModificationTime));
    partFile.close();
    // A folder and an upper-case .PDF carry record-like names and times that match the filter.
    QVERIFY(QDir().mkpath(dec + "20261201-100000Z_VX-150_N1"));
    QVERIFY(test::writeFile(dec + "20261201-100000Z_VX-150_N2.PDF", "%PDF-1.4"));

    const std::vector<HistoryEntry> entries = archive.list({from, to, flight, tail}, zone);
    QCOMPARE(labels(entries), listed);
}

void TestSheetArchive::listShowsTextsAsTheyWere() {
    QTemporaryDir data;
    const SheetArchive archive(data.path());
    // Quotes, backslashes, a tab and letters beyond ASCII are escaped in the file.
    const QString name = QStringLiteral("Dana \"D\" O\\Neil\t\u00d8rsted \u00e5");
    SheetRecord record =
        recordAt(utc(12, 13, 3, 41), QStringLiteral("VX\\\"7"), QStringLiteral("N\u00c51"), name);
    // Printed gives the stored action text "printed" checked below.
    record.action = SheetAction::Printed;
    QVERIFY(archive.write(record, {}));
    const std::vector<HistoryEntry> entries =
        archive.list({QDate(2026, 12, 13), QDate(2026, 12, 13), {}, {}}, QTimeZone::utc());
    QCOMPARE(entries.size(), size_t(1));
    const HistoryEntry& e = entries.front();
    QCOMPARE(e.check, RecordCheck::Intact);
    QCOMPARE(e.preparedBy, name);
    QCOMPARE(e.flight, QStringLiteral("VX\\\"7"));
    QCOMPARE(e.registration, QStringLiteral("N\u00c51"));
    QCOMPARE(e.action, QStringLiteral("printed"));
    QCOMPARE(e.time, utc(12, 13, 3, 41));
}

void TestSheetArchive::manyRecordsListedInOrder() {
    // Enough files for the listing to share its reading out over threads.
    QTemporaryDir data;
    const SheetArchive archive(data.path());
    // 150 records one minute apart from 01:00 UTC: R149 lands at 03:29, still the same day.
    // Zero-padded labels and prepend give the newest-first order that list returns.
    constexpr int kCount = 150;
    QStringList expected;
    for (int i = 0; i < kCount; ++i) {
        const QString label = QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
        QVERIFY(
            archive.write(recordAt(utc(12, 13, 1, 0).addSecs(60 * i), "VX 1", "N1", label), {}));
        expected.prepend(label);
    }
    const std::vector<HistoryEntry> entries =
        archive.list({QDate(2026, 12, 13), QDate(2026, 12, 13), {}, {}}, QTimeZone::utc());
    QCOMPARE(labels(entries), expected);
    for (const HistoryEntry& e : entries)
        QCOMPARE(e.check, RecordCheck::Intact);
}

void TestSheetArchive::describesARecord_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<RecordCheck>("check");
    QTest::addColumn<PdfCheck>("pdf");
    QTest::addColumn<QStringList>("lines");
    const QString flight = QStringLiteral("Flight VX 101 of 2026-12-13, N123VX BE20, from KTN");
    const QString by = QStringLiteral("Prepared by Dana Ortiz");
    const QString mail =
        QStringLiteral("To: ames@example.org,bell@example.org; Bcc: records@example.org");
    const QString intact =
        QStringLiteral("Record intact: its content matches the SHA-256 kept in it.");
    // 03:41 UTC is 05:41 two hours east.
    QTest::newRow("sent, its PDF as written")
        << int(SheetAction::Sent) << RecordCheck::Intact << PdfCheck::Matches
        << QStringList{
               "Sent 2026-12-13 05:41 (03:41 UTC) at station Ketchikan", flight, by, mail, intact,
               "The PDF beside it is the one written with it."};
    QTest::newRow("failed, with its reason; PDF gone")
        << int(SheetAction::Failed) << RecordCheck::Intact << PdfCheck::Missing
        << QStringList{"Failed 2026-12-13 05:41 (03:41 UTC) at station Ketchikan: Login denied",
                       flight,
                       by,
                       mail,
                       intact,
                       "The PDF written with it is missing."};
    QTest::newRow("saved, where to; no mail, no PDF kept")
        << int(SheetAction::Saved) << RecordCheck::Intact << PdfCheck::NoneKept
        << QStringList{"Saved 2026-12-13 05:41 (03:41 UTC) at station Ketchikan to /home/a/x.pdf",
                       flight, by, intact, "No PDF was kept with it."};
    QTest::newRow("printed, then altered; PDF changed")
        << int(SheetAction::Printed) << RecordCheck::Altered << PdfCheck::Differs
        << QStringList{"Printed 2026-12-13 05:41 (03:41 UTC) at station Ketchikan", flight, by,
                       "ALTERED: The content no longer matches the hash stored in it.",
                       "The PDF beside it was changed since it was written."};
    QTest::newRow("no record at all")
        << int(SheetAction::Sent) << RecordCheck::Unreadable << PdfCheck::NoneKept
        << QStringList{"Unreadable: this file is not a sheet record. Not a sheet record."};
}

void TestSheetArchive::describesARecord() {
    QFETCH(int, action);
    QFETCH(RecordCheck, check);
    QFETCH(PdfCheck, pdf);
    const QString problem =
        check == RecordCheck::Intact ? QString()
        : check == RecordCheck::Altered
            ? QStringLiteral("The content no longer matches the hash stored in it.")
            : QStringLiteral("Not a sheet record.");
    // Built in memory, so every combination of action, check and PDF state can be described
    // without writing files.
    RecordReading reading{check, fixtureRecord(), problem};
    reading.record.action = SheetAction(action);
    if (reading.record.action == SheetAction::Failed)
        reading.record.reason = QStringLiteral("Login denied");
    // Only Sent and Failed keep a mail line in the expected texts, so the other actions carry no
    // recipients.
    if (reading.record.action != SheetAction::Sent && reading.record.action != SheetAction::Failed)
        reading.record.mailTo = reading.record.mailBcc = QString();
    if (reading.record.action == SheetAction::Saved)
        reading.record.savedTo = QStringLiteral("/home/a/x.pdf");
    QTEST(describeRecord(reading, pdf, QTimeZone(2 * 3600)), "lines");
}

void TestSheetArchive::historyListShowsLocalTimeAndUnreadableNames() {
    // Ordered fields: path, UTC time, flight, registration, action, preparedBy, check and problem.
    HistoryEntry record{QStringLiteral("/d/Archive/2026/12/20261213-034107Z_VX-101_N1.json"),
                        utc(12, 13, 3, 41),
                        QStringLiteral("VX 101"),
                        QStringLiteral("N1"),
                        QStringLiteral("sent"),
                        QStringLiteral("Dana Ortiz"),
                        RecordCheck::Altered,
                        QStringLiteral("The content no longer matches the hash stored in it.")};
    HistoryEntry foreign{QStringLiteral("/d/Archive/2026/12/notes.txt"),
                         utc(12, 12, 23, 5),
                         {},
                         {},
                         {},
                         {},
                         RecordCheck::Unreadable,
                         QStringLiteral("Not a sheet record.")};
    // Two hours east, 03:41 UTC shows as 05:41, and 23:05 UTC shows as 01:05 of the next day.
    HistoryListModel model(nullptr, QTimeZone(2 * 3600));
    model.setEntries({record, foreign});
    QCOMPARE(model.rowCount(), 2);
    const auto row = [&](int r) {
        QStringList texts;
        for (int c = 0; c < model.columnCount(); ++c)
            texts << model.index(r, c).data().toString();
        return texts;
    };
    QCOMPARE(row(0),
             (QStringList{"2026-12-13 05:41", "VX 101", "N1", "sent", "Dana Ortiz", "altered"}));
    // Past midnight two hours east; known by its name alone.
    QCOMPARE(row(1), (QStringList{"2026-12-13 01:05", "notes.txt", "", "", "", "unreadable"}));
    // Column 3 of the unreadable row carries its problem as a tooltip.
    QCOMPARE(model.index(1, 3).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Not a sheet record."));
    QCOMPARE(model.headerData(HistoryListModel::PreparedBy, Qt::Horizontal).toString(),
             QStringLiteral("Prepared by"));
}

void TestSheetArchive::twoStationsWritingAtOnceLoseNothing() {
    // Each station runs in its own process, so the two writers share only the data folder.
    const QString writer = QStringLiteral(VOLANTIX_ARCHIVE_WRITER);
    constexpr int kRounds = 100;
    constexpr int kEach = 10;
    for (int round = 0; round < kRounds; ++round) {
        QTemporaryDir data;
        std::array<QProcess, 2> stations;
        for (int s = 0; s < 2; ++s)
            stations.at(size_t(s)).start(
                writer, {data.path(), QStringLiteral("station%1").arg(s), QString::number(kEach)});
        for (QProcess& station : stations) {
            // A 60 s limit per station; a failing writer's message from standard error explains
            // the failure.
            QVERIFY(station.waitForFinished(60000));
            QVERIFY2(station.exitStatus() == QProcess::NormalExit && station.exitCode() == 0,
                     station.readAllStandardError().constData());
        }
        const std::vector<HistoryEntry> entries =
            SheetArchive(data.path())
                .list({QDate(2026, 12, 13), QDate(2026, 12, 13), {}, {}}, QTimeZone::utc());
        QStringList kept;
        for (const HistoryEntry& e : entries) {
            QCOMPARE(e.check, RecordCheck::Intact);
            kept << e.preparedBy;
        }
        // The two stations interleave in any order, so both lists are sorted before comparing.
        kept.sort();
        QStringList expected;
        for (int s = 0; s < 2; ++s)
            for (int i = 1; i <= kEach; ++i)
                expected << QStringLiteral("station%1 #%2").arg(s).arg(i);
        expected.sort();
        QCOMPARE(kept, expected);
        // Each record has its own PDF, and no temporary file is left.
        const QStringList files = filesUnder(data.filePath(QStringLiteral("Archive/2026/12")));
        QCOMPARE(files.filter(QRegularExpression(QStringLiteral("\\.pdf$"))).size(), 2 * kEach);
        // 20 records and 20 PDFs make 40 files; any leftover temporary or duplicate file breaks
        // the count.
        QCOMPARE(files.size(), 4 * kEach);
    }
}

QTEST_GUILESS_MAIN(TestSheetArchive)
#include "tst_sheetarchive.moc"
