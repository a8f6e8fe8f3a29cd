/*
 * Checks how aircraft configuration files and the fleet list are read. Each test writes bytes into
 * a temporary folder, calls readAircraftFile or readFleetList, and compares the result: aircraft
 * rows are first flattened to text by rowsAsText. The cases cover the parsing rules for marker
 * lines, quotes, line endings and overlong values, file lookup regardless of case, and appending
 * to a table that already has rows. They also check that tails which are not plain file names
 * reach no file, and how many aircraft FleetSlots holds.
 */
#include "TestFiles.h"
#include "common/TextFiles.h"
#include "loadsheet/AircraftFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

namespace {

// QVERIFY returns from this helper only, so a failed open is recorded but the calling test goes
// on; the file is closed when QFile leaves scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Fields are joined with a bar, so empty fields leave bars side by side: a row with only the code
// W3 becomes "W3|||".
QStringList rowsAsText(const AircraftConfigTable& table) {
    QStringList rows;
    for (const AircraftConfigItem& item : table)
        rows.append(QStringList{item.Code, item.Name, item.Value1, item.Value2}.join(u'|'));
    return rows;
}

} // namespace

class TestAircraftFiles : public QObject {
    Q_OBJECT
private slots:
    void readsAircraftFileRows_data();
    void readsAircraftFileRows();
    void readsFleetListWithoutRegardToCase();
    void appendsWithoutEmptyingTheTable();
    void missingFileOrUnsafeTailLoadsNothing_data();
    void missingFileOrUnsafeTailLoadsNothing();
    void fleetSlotsHoldFiftyOneAircraft_data();
    void fleetSlotsHoldFiftyOneAircraft();
};

// Expected rows follow the table's columns Code, Name, Value1, Value2, taken from the third column
// onward. For "12,500" the quotes are dropped before splitting, so 12 lands in Value1 and 500 in
// Value2. A marker that differs from 0x00000000 by a blank, an upper-case X or an extra zero drops
// the line.
void TestAircraftFiles::readsAircraftFileRows_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("plain rows, CR LF")
        << QByteArray("0x00000000,1,W1,Basic,5100,\r\n0x00000000,1,F5,Taxi,35,\r\n")
        << QStringList{"W1|Basic|5100|", "F5|Taxi|35|"};
    QTest::newRow("thousands comma inside quotes splits the value")
        << QByteArray("0x00000000,1,W2,Max TOW,\"12,500\"\r\n") << QStringList{"W2|Max TOW|12|500"};
    QTest::newRow("quotes vanish wherever they stand")
        << QByteArray("0x00000000,1,\"P\"6,\"Pilot\",\"170\",\"\"\r\n")
        << QStringList{"P6|Pilot|170|"};
    QTest::newRow("header and comment lines skipped")
        << QByteArray("Marker,Unused,Code,Name,Value1,Value2\r\n; comment\r\n\r\n"
                      "0x00000000,1,B4,Coffee,12,\r\n")
        << QStringList{"B4|Coffee|12|"};
    QTest::newRow("marker with leading blank or upper-case X skipped")
        << QByteArray(" 0x00000000,1,W1,a,1,\r\n0X00000000,1,W1,b,2,\r\n0x000000000,1,W1,c,3,\r\n")
        << QStringList{};
    QTest::newRow("short row kept with empty columns")
        << QByteArray("0x00000000,1,W3\r\n0x00000000\r\n") << QStringList{"W3|||", "|||"};
    QTest::newRow("lone CR, lone LF and a last line without ending")
        << QByteArray("0x00000000,1,W1,a,1,\r0x00000000,1,W4,b,2,\n0x00000000,1,W5,c,3,")
        << QStringList{"W1|a|1|", "W4|b|2|", "W5|c|3|"};
    QTest::newRow("blanks are kept, case is kept")
        << QByteArray("0x00000000,1,P8, Fwd attendant ,80 ,x\r\n")
        << QStringList{"P8| Fwd attendant |80 |x"};
    QTest::newRow("P10 keeps its three-character code")
        << QByteArray("0x00000000,1,P10,Observer,90,\r\n") << QStringList{"P10|Observer|90|"};
    QTest::newRow("value longer than its column is left empty")
        << QByteArray("0x00000000,1,W1,A name that is far too long,123456789012345678901,ok\r\n")
        << QStringList{"W1|||ok"};
    QTest::newRow("no data line at all") << QByteArray("just,text\r\n") << QStringList{};
}

// The file is named EFB_AC_ plus the tail plus .cdb, and the table starts empty, so every expected
// row comes from this file.
void TestAircraftFiles::readsAircraftFileRows() {
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("EFB_AC_HP-1234.cdb")), file);
    AircraftConfigTable table;
    readAircraftFile(table, dir.path(), QStringLiteral("HP-1234"));
    QTEST(rowsAsText(table), "rows");
}

// Fleet rows map columns three to six onto Code, ACtail, ACtype and ACflap; for example the second
// row gives ACtype BN2 and ACflap 20.
void TestAircraftFiles::readsFleetListWithoutRegardToCase() {
    QTemporaryDir dir;
    // The download stores "ACinfo.cdb"; start-up asks for "ACInfo".
    writeFile(dir.filePath(QStringLiteral("ACinfo.cdb")),
              "0x00000000,0,01,HP-1234,C208,10\r\n0x00000000,0,02,HP-5678,BN2,20\r\n");
    FleetTable fleet;
    readFleetList(fleet, dir.path(), QStringLiteral("ACInfo"));
    QCOMPARE(fleet.size(), size_t(2));
    QCOMPARE(fleet[0].Code, QStringLiteral("01"));
    QCOMPARE(fleet[0].ACtail, QStringLiteral("HP-1234"));
    QCOMPARE(fleet[1].ACtype, QStringLiteral("BN2"));
    QCOMPARE(fleet[1].ACflap, QStringLiteral("20"));

    // A lower-case name with an upper-case extension must still be found for the tail HP-1234.
    writeFile(dir.filePath(QStringLiteral("efb_ac_hp-1234.CDB")), "0x00000000,0,W1,a,1,\r\n");
    AircraftConfigTable table;
    readAircraftFile(table, dir.path(), QStringLiteral("HP-1234"));
    QCOMPARE(table.size(), size_t(1));
}

// The row already in the table must stay first, with the file's rows added after it.
void TestAircraftFiles::appendsWithoutEmptyingTheTable() {
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("EFB_AC_A.cdb")), "0x00000000,0,W1,a,1,\r\n");
    AircraftConfigTable table = {{QStringLiteral("Z2"), {}, {}, {}}};
    readAircraftFile(table, dir.path(), QStringLiteral("A"));
    QCOMPARE(rowsAsText(table), (QStringList{"Z2|||", "W1|a|1|"}));
}

// Each unsafe case covers one way a name could leave the data folder or carry a control character.
void TestAircraftFiles::missingFileOrUnsafeTailLoadsNothing_data() {
    QTest::addColumn<QString>("tail");
    QTest::addColumn<bool>("plain"); // a usable name; the others are refused as file names
    QTest::newRow("tail without a file") << "HP-9999" << true;
    QTest::newRow("empty tail") << "" << false;
    QTest::newRow("parent folder") << "../outside" << false;
    QTest::newRow("climbing out of a subfolder") << "x/../../outside" << false;
    QTest::newRow("dots") << ".." << false;
    QTest::newRow("slash") << "sub/HP-1234" << false;
    QTest::newRow("absolute") << "/tmp/outside" << false;
    QTest::newRow("backslash") << "sub\\HP-1234" << false;
    QTest::newRow("backslashes and dots") << "x\\..\\..\\outside" << false;
    QTest::newRow("drive") << "C:HP-1234" << false;
    QTest::newRow("control character") << "HP\x01"
                                          "1234"
                                       << false;
    QTest::newRow("NUL") << QStringLiteral("outside") + QChar(0) << false;
    QTest::newRow("line feed") << QStringLiteral("HP-1540\nx") << false;
    QTest::newRow("escape") << QStringLiteral("HP-1540") + QChar(0x1B) + QStringLiteral("[2J")
                            << false;
    QTest::newRow("delete") << QStringLiteral("HP-1540") + QChar(0x7F) << false;
}

// A tail from the DCS becomes part of a file name only when it is a plain name: no other tail
// reaches a file, even where one was planted at the place the path points to.
void TestAircraftFiles::missingFileOrUnsafeTailLoadsNothing() {
    QFETCH(QString, tail);
    QFETCH(bool, plain);
    // Checks that isPlainFileName agrees with the expected flag before the read is tried.
    QCOMPARE(isPlainFileName(tail), plain);

    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(data));
    const QByteArray row = "0x00000000,0,W1,a,1,\r\n";
    if (!plain) {
        // Where a path built from the tail would lead: beside the data folder for a tail that
        // climbs out through EFB_AC_x, else the file the tail names as it stands.
        QVERIFY(test::writeFile(home.filePath(QStringLiteral("outside.cdb")), row));
        QVERIFY(test::writeFile(data + QStringLiteral("/EFB_AC_x/keep"), "x"));
        // For x/../../outside this path runs through EFB_AC_x, back up to data and then to home,
        // ending at home/outside.cdb. That is why both that file and the EFB_AC_x folder are
        // created first.
        const QString reached = data + QStringLiteral("/EFB_AC_") + tail + QStringLiteral(".cdb");
        // Every name but the one with a NUL is planted, so only the refusal keeps it from being
        // read; Qt either refuses a NUL in a path or the system cuts the name there.
        const bool planted = test::writeFile(reached, row);
        if (!tail.contains(QChar(0)))
            QVERIFY(planted && QFileInfo::exists(reached));
    }
    AircraftConfigTable table;
    readAircraftFile(table, data, tail);
    // An empty table shows that none of the planted files was read.
    QVERIFY(table.empty());

    // The same call with a plain tail does read a planted file, so the refusal above is real.
    QVERIFY(test::writeFile(data + QStringLiteral("/EFB_AC_HP-1540.cdb"), row));
    // The same table is reused, so a size of one means this read alone added a row.
    readAircraftFile(table, data, QStringLiteral("HP-1540"));
    QCOMPARE(table.size(), size_t(1));
}

void TestAircraftFiles::fleetSlotsHoldFiftyOneAircraft_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("leftOut");
    QTest::newRow("three") << 3 << 0;
    QTest::newRow("fifty-one fill slots 0 to 50") << 51 << 0;
    QTest::newRow("fifty-three leave two out") << 53 << 2;
}

// Aircraft i gets tail Ti and type Yi, so the expected text of any slot follows from its index.
void TestAircraftFiles::fleetSlotsHoldFiftyOneAircraft() {
    QFETCH(int, rows);
    FleetTable fleet;
    for (int i = 0; i < rows; ++i)
        fleet.push_back(
            {QString(), QStringLiteral("T%1").arg(i), QStringLiteral("Y%1").arg(i), QString()});
    FleetSlots fleetSlots;
    // Presetting every slot to "stale" lets the test see whether fill clears the slots it does not
    // use.
    fleetSlots.FleetTail.fill(QStringLiteral("stale"));
    // fill returns how many aircraft had no slot: 53 aircraft give two.
    QTEST(fleetSlots.fill(fleet), "leftOut");
    // For 53 rows, filled is 51, so the last slot is index 50 and holds T50.
    const int filled = qMin(rows, FleetSlots::kCount);
    QCOMPARE(fleetSlots.FleetTail[size_t(filled - 1)], QStringLiteral("T%1").arg(filled - 1));
    // The slot just past the last aircraft must be empty, not "stale".
    if (filled < FleetSlots::kCount)
        QCOMPARE(fleetSlots.FleetTail[size_t(filled)], QString());
    QCOMPARE(fleetSlots.typeOf(QStringLiteral("T1")), QStringLiteral("Y1"));
    // Looking up t1 finds nothing, so tails are matched with case.
    QCOMPARE(fleetSlots.typeOf(QStringLiteral("t1")), QString());
}

QTEST_GUILESS_MAIN(TestAircraftFiles)
#include "tst_aircraftfiles.moc"
