// What an aircraft file puts on the sheet, code by code, read through the real file reader.
#include "TestFiles.h"
#include "loadsheet/AircraftSheet.h"

#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

namespace {

// A sheet as a selection leaves it before the file: every box "0", the last aircraft's limits.
LoadSheet emptiedSheet() {
    // Every field is set to "0" so that a box the file never touches shows as "0" afterwards, as
    // the last check in codesFillTheSheet expects.
    LoadSheet sheet;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i)
        sheet.setText(i, QStringLiteral("0"));
    // The four limits get distinct values so a case can tell a limit that was kept (1111 to 4444,
    // the list named kept) from one read from the file.
    sheet.MaxTakeoffWeight = 1111;
    sheet.MaxZeroFuelWeight = 2222;
    sheet.MaxRampWeight = 3333;
    sheet.MaxLandingWeight = 4444;
    // Crew and galley start at 99, not 0, so codesFillTheSheet can prove that applying the file
    // resets these sums to 0.
    sheet.CrewWeight = 99;
    sheet.GalleyWeight = 99;
    return sheet;
}

// Builds file text in which every row has the same two leading fields and ends in CRLF, so each
// case lists only the code, name and values.
QByteArray rows(std::initializer_list<const char*> lines) {
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray("0x00000000,0,") + line + "\r\n";
    return text;
}

} // namespace

class TestAircraftSheet : public QObject {
    Q_OBJECT
private slots:
    void codesFillTheSheet_data();
    void codesFillTheSheet();
    void seatsFromS1_data();
    void seatsFromS1();
};

// Each row feeds a real file through readAircraftFile and applyAircraftFile; texts holds the four
// boxes in the order that codesFillTheSheet reads them.
void TestAircraftSheet::codesFillTheSheet_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("texts"); // Basic Empty Weight, Crew, Galley/Closet, Taxi Burn
    QTest::addColumn<QList<int>>("limits"); // takeoff, zero fuel, ramp, landing
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QString>("pointOfSale"); // "agentSine/terminalID", or empty: none

    const QList<int> kept{1111, 2222, 3333, 4444};
    // Seats are matched by exact name, so the lower-case "aft attendant" is not counted. Each row
    // is rounded on its own: 190 + 186 + 150 + 170 = 696 for crew, and 25 + 12 = 37 for galley.
    // "8000 lbs" still gives 8000 because the zero-fuel limit takes the leading number.
    QTest::newRow("every code once")
        << rows({"Z2,Point of sale,AGT1501,TRM1501", "W1,BEW,5320", "W2,MTOW,8750",
                 "W3,MZFW,8000 lbs", "W4,MRW, 8785 ", "W5,MLW,8500", "P6,Captain,190",
                 "P7,First officer,185.5", "P8,Fwd Attendant,150", "P9,aft attendant,140",
                 "P10,Observer,170", "B4,Cargo pod,25", "B5,Water,12.5", "F5,Taxi fuel,35"})
        << QStringList{"5320", "696", "37", "35"} << QList<int>{8750, 8000, 8785, 8500}
        << QStringList{} << "AGT1501/TRM1501";
    // Only the Captain and "Aft Attendant" match by case: 190 + 140 = 330.
    QTest::newRow("seats by name: a lower-case attendant is no seat")
        << rows({"W1,BEW,5000", "P6,Captain,190", "P8,Fwd attendant,150", "P9,Aft Attendant,140",
                 "P10,observer,170", "F5,Taxi,30"})
        << QStringList{"5000", "330", "0", "30"} << kept << QStringList{} << "";
    QTest::newRow("no F5 leaves taxi burn at 0")
        << rows({"W1,BEW,5000", "B4,Pod,20"}) << QStringList{"5000", "0", "20", "0"} << kept
        << QStringList{} << "";
    // W1, W2, F5 and Z2 keep the last value given; P6 adds up to 100 + 90 = 190, and B8 adds up to
    // 5 + 6 = 11.
    QTest::newRow("repeated codes: last wins, seats and items add up")
        << rows({"W1,BEW,5000", "W1,BEW,5100", "W2,MTOW,8000", "W2,MTOW,8100", "P6,Captain,100",
                 "P6,Captain,90", "B8,Closet,5", "B8,Closet,6", "F5,Taxi,30", "F5,Taxi,40",
                 "Z2,POS,A1,T1", "Z2,POS,A2,T2"})
        << QStringList{"5100", "190", "11", "40"} << QList<int>{8100, 2222, 3333, 4444}
        << QStringList{} << "A2/T2";
    // Each value is rounded half to even: 100.5 gives 100 and 101.5 gives 102, for a total of 202.
    // 2.5 gives 2, and 8000.5 gives 8000.
    QTest::newRow("halves go to the even neighbour, row by row")
        << rows({"P6,Captain,100.5", "P7,FO,101.5", "B4,Pod,2.5", "W2,MTOW,8000.5"})
        << QStringList{"0", "202", "2", "0"} << QList<int>{8000, 2222, 3333, 4444} << QStringList{}
        << "";
    // A limit that does not parse leaves the emptied sheet's value in place and adds one message,
    // in row order.
    QTest::newRow("limits that are no numbers keep their value and are named")
        << rows({"W1,BEW,5000", "W2,MTOW,8750 kg", "W4,MRW,", "W5,MLW,8500 lbs"})
        << QStringList{"5000", "0", "0", "0"} << kept
        << QStringList{"W2 \"8750 kg\" is not a number; the takeoff limit stays at 1111.",
                       "W4 \"\" is not a number; the ramp limit stays at 3333.",
                       "W5 \"8500 lbs\" is not a number; the landing limit stays at 4444."}
        << "";
    // Unlike the other limits, W3 with no leading digits becomes 0 and raises no problem.
    QTest::newRow("the zero-fuel limit takes the leading number, none is 0")
        << rows({"W3,MZFW,none"}) << QStringList{"0", "0", "0", "0"}
        << QList<int>{1111, 0, 3333, 4444} << QStringList{} << "";
    // 3000000000 is above the largest 32-bit signed value, 2147483647, so it fails to parse like
    // text would.
    QTest::newRow("a limit beyond 32 bits is no number")
        << rows({"W2,MTOW,3000000000"}) << QStringList{"0", "0", "0", "0"} << kept
        << QStringList{"W2 \"3000000000\" is not a number; the takeoff limit stays at 1111."} << "";
    // Basic Empty Weight and Taxi Burn are copied as text without parsing, so even "thirty" lands
    // in the box.
    QTest::newRow("W1 and F5 are written as they stand")
        << rows({"W1,BEW,5 100 kg", "F5,Taxi,thirty"})
        << QStringList{"5 100 kg", "0", "0", "thirty"} << kept << QStringList{} << "";
    // S1 leaves the sheet alone; its seat count is reported through the applied result, which
    // seatsFromS1 checks.
    QTest::newRow("other codes are passed over")
        << rows({"X9,Unknown,7", "S1,Seats,9", "P11,Extra,80"}) << QStringList{"0", "0", "0", "0"}
        << kept << QStringList{} << "";
}

void TestAircraftSheet::seatsFromS1_data() {
    QTest::addColumn<QByteArray>("file");
    // The test maps an absent seat count to -1 with value_or, so -1 can stand for "none" here.
    QTest::addColumn<int>("seats"); // -1: none
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("no S1") << rows({"W1,BEW,5320"}) << -1 << QStringList{};
    QTest::newRow("S1, the last one wins")
        << rows({"S1,Passenger seats,12", "S1,Passenger seats,9"}) << 9 << QStringList{};
    QTest::newRow("S1 of none") << rows({"S1,Passenger seats,0"}) << 0 << QStringList{};
    const QString notCounted = QStringLiteral(" is not a number of seats; the passengers are not "
                                              "counted against the seats.");
    QTest::newRow("S1 that is no number")
        << rows({"S1,Passenger seats,nine"}) << -1 << QStringList{"S1 \"nine\"" + notCounted};
    QTest::newRow("S1 that is no whole number")
        << rows({"S1,Passenger seats,9.5"}) << -1 << QStringList{"S1 \"9.5\"" + notCounted};
    QTest::newRow("S1 below none")
        << rows({"S1,Passenger seats,-3"}) << -1 << QStringList{"S1 \"-3\"" + notCounted};
}

// The file name holds the registration that is passed to readAircraftFile, so the reader finds the
// file written into the temporary directory.
void TestAircraftSheet::seatsFromS1() {
    QFETCH(QByteArray, file);
    QFETCH(int, seats);
    QTemporaryDir data;
    QVERIFY(test::writeFile(data.filePath(QStringLiteral("EFB_AC_HP-1.cdb")), file));
    AircraftConfigTable table;
    readAircraftFile(table, data.path(), QStringLiteral("HP-1"));
    LoadSheet sheet = emptiedSheet();
    const AircraftFileApplied applied = applyAircraftFile(table, sheet);
    // Compares the optional seat count, with -1 in place of no value.
    QCOMPARE(applied.seats.value_or(-1), seats);
    QTEST(applied.problems, "problems");
}

void TestAircraftSheet::codesFillTheSheet() {
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, limits);
    QFETCH(QString, pointOfSale);
    QTemporaryDir data;
    QVERIFY(test::writeFile(data.filePath(QStringLiteral("EFB_AC_HP-1.cdb")), file));
    AircraftConfigTable table;
    readAircraftFile(table, data.path(), QStringLiteral("HP-1"));
    // Guards against a reader that found no file, which would make every later check pass on an
    // untouched sheet.
    QVERIFY(!table.empty());

    LoadSheet sheet = emptiedSheet();
    const AircraftFileApplied applied = applyAircraftFile(table, sheet);
    QStringList texts;
    // Reads the boxes in the same order as the texts column.
    for (const int field : {LoadSheet::BasicEmptyWeight, LoadSheet::CrewWeightField,
                            LoadSheet::GalleyCloset, LoadSheet::TaxiBurn})
        texts.append(sheet.text(field));
    QTEST(texts, "texts");
    QCOMPARE((QList<int>{sheet.MaxTakeoffWeight, sheet.MaxZeroFuelWeight, sheet.MaxRampWeight,
                         sheet.MaxLandingWeight}),
             limits);
    QTEST(applied.problems, "problems");
    // The point of sale is reduced to "agentSine/terminalID", or an empty string when none was
    // read, to match the pointOfSale column.
    QCOMPARE(applied.pointOfSale
                 ? applied.pointOfSale->agentSine + u'/' + applied.pointOfSale->terminalID
                 : QString(),
             pointOfSale);
    // The sums start from 0 for every file; the recalculation takes them from the boxes.
    QCOMPARE(sheet.CrewWeight, qint16(0));
    QCOMPARE(sheet.GalleyWeight, 0);
    // Nothing else of the sheet is touched.
    for (const int field : {LoadSheet::PaxWeight, LoadSheet::FuelWeight, LoadSheet::ZeroFuelWeight})
        QCOMPARE(sheet.text(field), QStringLiteral("0"));
}

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestAircraftSheet)
#include "tst_aircraftsheet.moc"
