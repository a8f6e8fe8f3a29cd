/*
 * Tests the personnel file functions: parsePersonnelLine turns one comma-separated line into a
 * PersonnelRecord, writePersonnelFile and readPersonnelFile store and load a whole table,
 * checkPersonInput validates a PersonInput, recordFromInput turns that input into a record, and
 * personnelListLine formats a record for a list. The fields helper flattens a record to
 * pipe-joined text so a whole record can be compared in one step. The pilot and line helpers build
 * inputs that pass every check, and the data rows then break one field at a time. Each file test
 * works in its own QTemporaryDir.
 */
#include "TestFiles.h"
#include "personnel/PersonnelFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

namespace {

// Joins the ten record fields with '|'. Carrier and Active are optional, so an unset one prints
// "-" and a set Active prints T or F, which lets the expectations tell "unset" apart from zero or
// false.
QString fields(const PersonnelRecord& r) {
    return QStringList{r.Last,
                       r.First,
                       r.Category,
                       r.ACType,
                       r.Position,
                       r.Station,
                       r.Email,
                       r.Phone,
                       r.Carrier ? QString::number(*r.Carrier) : QStringLiteral("-"),
                       r.Active ? (*r.Active ? QStringLiteral("T") : QStringLiteral("F"))
                                : QStringLiteral("-")}
        .join(u'|');
}

// Fills every field, including a station that a pilot's record does not keep, so the tests can
// show which fields each category drops.
PersonInput pilot() {
    PersonInput in;
    in.first = QStringLiteral("Ana");
    in.last = QStringLiteral("Rivera");
    in.category = 0;
    in.categoryName = QStringLiteral("Pilot");
    in.acType = QStringLiteral("C208");
    in.position = QStringLiteral("PIC");
    in.station = QStringLiteral("PTY");
    in.phone = QStringLiteral("+507 6000 0001");
    in.email = QStringLiteral("ana.rivera@example.org");
    in.carrier = 8;
    return in;
}

// Copies the pilot input and changes only the category, so type and position stay filled in the
// input even though a line record ends up with them empty.
PersonInput line() {
    PersonInput in = pilot();
    in.category = 1;
    in.categoryName = QStringLiteral("Line");
    return in;
}

} // namespace

Q_DECLARE_METATYPE(volantix::PersonInput)

class TestPersonnelFile : public QObject {
    Q_OBJECT
private slots:
    void readsLinesFieldByField_data();
    void readsLinesFieldByField();
    void roundTripAndFileFormat();
    void skipsBlankLinesAndMatchesNameWithoutCase();
    void missingFileLeavesTableAlone();
    void checksInputInOrder_data();
    void checksInputInOrder();
    void pilotAndOtherCategoriesKeepTheirFields();
    void failedWriteKeepsTheOldFile();
    void listLineShowsSixFields();
};

void TestPersonnelFile::readsLinesFieldByField_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("record");
    QTest::newRow("line crew") << "Diaz,Luis,Line,,,PTY,l@example.org,555,8,True"
                               << "Diaz|Luis|Line|||PTY|l@example.org|555|8|T";
    QTest::newRow("pilot, inactive") << "Rivera,Ana,Pilot,C208,PIC,,a@example.org,556,0,False"
                                     << "Rivera|Ana|Pilot|C208|PIC||a@example.org|556|0|F";
    // Quotes are removed from each value, including the inner one: "Lu\"is" reads as Luis.
    QTest::newRow("quoted values lose their quotes")
        << "\"Diaz\",\"Lu\"is\",Line,,,PTY,e,p,\"3\",\"True\""
        << "Diaz|Luis|Line|||PTY|e|p|3|T";
    // Only three pieces are present, so the text fields after them stay empty and Carrier and
    // Active stay unset.
    QTest::newRow("short line keeps missing fields empty") << "Diaz,Luis,Operations"
                                                           << "Diaz|Luis|Operations||||||-|-";
    // A carrier that is not a number and an active value that is not a truth value both read as
    // unset, not as 0 or false.
    QTest::newRow("carrier and active that are no number or truth value")
        << "Diaz,Luis,Line,,,PTY,e,p,eight,maybe"
        << "Diaz|Luis|Line|||PTY|e|p|-|-";
    // Commas are not escaped, so "Diaz, Jr." becomes Last "Diaz" and First " Jr.", with its
    // leading space kept. Email then gets PTY, Phone gets e, Carrier gets "p" and stays unset, and
    // the final True becomes an ignored eleventh piece.
    QTest::newRow("a comma in a name shifts every later field")
        << "Diaz, Jr.,Luis,Line,,,PTY,e,p,8,True"
        << "Diaz| Jr.|Luis|Line|||PTY|e|-|T";
    QTest::newRow("pieces after the tenth are ignored") << "A,B,Line,,,PTY,e,p,1,True,extra"
                                                        << "A|B|Line|||PTY|e|p|1|T";
    // A 31-character last name is over the 30-character limit and STATN is over the 4-character
    // station limit, so both are read as empty while the other fields survive.
    QTest::newRow("too long for its field leaves it empty")
        << QString(31, u'L') + ",B,Line,,,STATN,e,p,1,True"
        << "|B|Line||||e|p|1|T";
}

void TestPersonnelFile::readsLinesFieldByField() {
    QFETCH(QString, line);
    QTEST(fields(parsePersonnelLine(line)), "record");
}

// The expected bytes show the file format: comma-separated values, CRLF line endings and True or
// False for Active. The pilot line has an empty station and the line-crew line has an empty type
// and position. Reading the file back must give an equal table.
void TestPersonnelFile::roundTripAndFileFormat() {
    QTemporaryDir dir;
    PersonnelTable table = {recordFromInput(pilot()), recordFromInput(line())};
    // recordFromInput sets Active to true, as the pilot's T shows, so this turns the second
    // record's value to False in the file.
    table[1].Active = false;
    QVERIFY(writePersonnelFile(table, dir.path(), QStringLiteral("Personnel.csv")).ok);
    QCOMPARE(
        test::readFile(dir.filePath(QStringLiteral("Personnel.csv"))),
        QByteArray("Rivera,Ana,Pilot,C208,PIC,,ana.rivera@example.org,+507 6000 0001,8,True\r\n"
                   "Rivera,Ana,Line,,,PTY,ana.rivera@example.org,+507 6000 0001,8,False\r\n"));
    PersonnelTable read;
    readPersonnelFile(read, dir.path(), QStringLiteral("Personnel.csv"));
    QVERIFY(read == table);
}

// The file is stored under an upper-case name but looked up in mixed case. The empty line between
// the records is skipped, so two records are read, not three.
void TestPersonnelFile::skipsBlankLinesAndMatchesNameWithoutCase() {
    QTemporaryDir dir;
    QVERIFY(test::writeFile(dir.filePath(QStringLiteral("PERSONNEL.CSV")),
                            "A,a,Line,,,PTY,e,p,1,True\r\n\r\nB,b,Line,,,DAV,e,p,2,False\r\n"));
    PersonnelTable table;
    readPersonnelFile(table, dir.path(), QStringLiteral("Personnel.csv"));
    QCOMPARE(table.size(), size_t(2));
    QCOMPARE(table[1].Station, QStringLiteral("DAV"));
}

// With no file present, the table keeps its one record instead of being cleared.
void TestPersonnelFile::missingFileLeavesTableAlone() {
    QTemporaryDir dir;
    PersonnelTable table = {recordFromInput(line())};
    readPersonnelFile(table, dir.path(), QStringLiteral("Personnel.csv"));
    QCOMPARE(table.size(), size_t(1));
}

// An empty expected title means the input must pass.
void TestPersonnelFile::checksInputInOrder_data() {
    QTest::addColumn<PersonInput>("input");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString missing = QStringLiteral("Missing Information");

    PersonInput noType = pilot();
    noType.acType.reset();
    noType.phone.clear();
    noType.email.clear(); // the first failing check is the one reported
    QTest::newRow("pilot without type")
        << noType << missing << "Make sure AC Type and Position are selected ";
    PersonInput noPosition = pilot();
    noPosition.position.reset();
    QTest::newRow("pilot without position")
        << noPosition << missing << "Make sure AC Type and Position are selected ";
    PersonInput noStation = line();
    noStation.station.clear();
    noStation.phone.clear();
    QTest::newRow("line without station")
        << noStation << missing << "Make sure a Station is entered";
    // The leading tab makes the station count as empty, so the missing-station message is given
    // rather than a length error.
    PersonInput controlStation = line();
    controlStation.station = QStringLiteral("\tPTY");
    QTest::newRow("station starting with a control character is empty")
        << controlStation << missing << "Make sure a Station is entered";
    PersonInput noPhone = line();
    noPhone.phone.clear();
    QTest::newRow("no cell number") << noPhone << missing << "Make sure a cell number is entered";
    // Category 3 is the one category that needs no cell number.
    PersonInput archiveNoPhone = line();
    archiveNoPhone.category = 3;
    archiveNoPhone.categoryName = QStringLiteral("Archive");
    archiveNoPhone.phone.clear();
    QTest::newRow("archive needs no cell number") << archiveNoPhone << ""
                                                  << "";
    PersonInput noEmail = line();
    noEmail.email.clear();
    QTest::newRow("no email") << noEmail << missing << "Make sure an email is entered";
    // Three spaces are not treated as empty, so this email passes.
    PersonInput blankEmail = line();
    blankEmail.email = QStringLiteral("   ");
    QTest::newRow("email of blanks passes") << blankEmail << ""
                                            << "";
    // Commas, double quotes and line breaks are refused because a comma shifts every later field
    // when the line is read back, as the parse test shows.
    PersonInput comma = line();
    comma.last = QStringLiteral("Diaz, Jr.");
    QTest::newRow("comma refused, naming the field")
        << comma << "Cannot Save"
        << "Last Name cannot hold a comma, a double quote or a line break.";
    PersonInput lineBreak = line();
    lineBreak.email = QStringLiteral("a@example.org\r\nb@example.org");
    QTest::newRow("line break refused")
        << lineBreak << "Cannot Save"
        << "Email Address cannot hold a comma, a double quote or a line break.";
    PersonInput quote = line();
    quote.first = QStringLiteral("Luis \"Lucho\"");
    QTest::newRow("double quote refused")
        << quote << "Cannot Save"
        << "First Name cannot hold a comma, a double quote or a line break.";
    // Names may hold at most 30 characters and stations at most 4, and the message gives both the
    // limit and the actual length.
    PersonInput longName = line();
    longName.last = QString(31, u'x');
    QTest::newRow("too long refused") << longName << "Cannot Save"
                                      << "Last Name can hold at most 30 characters; it has 31.";
    PersonInput longStation = line();
    longStation.station = QStringLiteral("PANAMA");
    QTest::newRow("station too long") << longStation << "Cannot Save"
                                      << "Station can hold at most 4 characters; it has 6.";
    PersonInput pilotStation = pilot();
    pilotStation.station = QStringLiteral("toolong, with comma");
    QTest::newRow("a pilot's station box is not stored, so not checked") << pilotStation << ""
                                                                         << "";
}

// A Status passes exactly when its expected title is empty. The title and error text are compared
// only when the check fails.
void TestPersonnelFile::checksInputInOrder() {
    QFETCH(PersonInput, input);
    QFETCH(QString, title);
    const Status checked = checkPersonInput(input);
    QCOMPARE(!checked.ok, !title.isEmpty());
    if (!checked) {
        QCOMPARE(checked.title, title);
        QTEST(checked.error, "text");
    }
}

// Type and position are kept only for a pilot, and the station only for other categories:
// Operations keeps PTY and loses C208 and PIC.
void TestPersonnelFile::pilotAndOtherCategoriesKeepTheirFields() {
    const PersonnelRecord p = recordFromInput(pilot());
    QCOMPARE(fields(p), QStringLiteral("Rivera|Ana|Pilot|C208|PIC||ana.rivera@example.org|"
                                       "+507 6000 0001|8|T"));
    PersonInput ops = pilot();
    ops.category = 2;
    ops.categoryName = QStringLiteral("Operations");
    const PersonnelRecord o = recordFromInput(ops);
    QCOMPARE(o.ACType, QString());
    QCOMPARE(o.Position, QString());
    QCOMPARE(o.Station, QStringLiteral("PTY"));
}

// Making Personnel.csv a directory with something inside blocks the write. The write must then
// fail, name the file in its error, and leave that directory where it was.
void TestPersonnelFile::failedWriteKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString blocked = dir.filePath(QStringLiteral("Personnel.csv"));
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
    const Status status =
        writePersonnelFile({recordFromInput(line())}, dir.path(), QStringLiteral("Personnel.csv"));
    QVERIFY(!status.ok);
    QVERIFY2(status.error.contains(QStringLiteral("Personnel.csv")), qPrintable(status.error));
    QVERIFY(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
}

// The list line shows "Last, First" followed by Category, ACType, Position, Station and Email,
// separated by tabs, with phone and carrier left out. The pilot's empty station gives the double
// tab.
void TestPersonnelFile::listLineShowsSixFields() {
    QCOMPARE(personnelListLine(recordFromInput(pilot())),
             QStringLiteral("Rivera, Ana\tPilot\tC208\tPIC\t\tana.rivera@example.org"));
}

QTEST_GUILESS_MAIN(TestPersonnelFile)
#include "tst_personnelfile.moc"
