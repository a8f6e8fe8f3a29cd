// The small helpers every part uses: StripOut, FileExists, the date box's text, SHA-256.
#include "TestFiles.h"
#include "common/Sha256.h"
#include "common/TextFiles.h"
#include "dcs/FlightDate.h"

#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

namespace {

// Wraps test::writeFile in QVERIFY so a failed write is recorded as a test failure. QVERIFY
// returns from this helper only, so the calling slot carries on after it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(test::writeFile(path, bytes));
}

} // namespace

class TestHelpers : public QObject {
    Q_OBJECT
private slots:
    void stripOutAndFileExists_data();
    void stripOutAndFileExists();
    void flightDateText_data();
    void flightDateText();
    void sha256OfParts_data();
    void sha256OfParts();
};

// Each row gives a text, the characters to remove and the expected result. The rows show that
// every occurrence of any listed character goes, that matching is case-sensitive ("AaBb" minus "a"
// leaves "ABb"), and that an empty set leaves the text as it was.
void TestHelpers::stripOutAndFileExists_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("minus and blank") << "12-34 56"
                                     << "- "
                                     << "123456";
    QTest::newRow("case-sensitive") << "AaBb"
                                    << "a"
                                    << "ABb";
    QTest::newRow("nothing to strip") << "HP-1234"
                                      << ""
                                      << "HP-1234";
    QTest::newRow("every occurrence") << "a.b.c."
                                      << "."
                                      << "abc";
}

void TestHelpers::stripOutAndFileExists() {
    QFETCH(QString, from);
    QFETCH(QString, what);
    QTEST(StripOut(from, what), "stripped");

    // The FileExists checks do not depend on the row's data, so they run again for each row in a
    // fresh temporary directory.
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("Personnel.csv")), "x");
    writeFile(dir.filePath(QStringLiteral(".hidden.csv")), "x");
    // Only an existing, non-hidden plain file counts. An empty path, a path ending in a backslash,
    // the directory itself, a dot-file and a missing name are all false, even though the dot-file
    // is on disk.
    QVERIFY(!FileExists(QString()));
    QVERIFY(!FileExists(QStringLiteral("C:\\data\\")));
    QVERIFY(!FileExists(dir.path()));
    QVERIFY(!FileExists(dir.filePath(QStringLiteral(".hidden.csv"))));
    QVERIFY(!FileExists(dir.filePath(QStringLiteral("missing.csv"))));
    QVERIFY(FileExists(dir.filePath(QStringLiteral("Personnel.csv"))));
    // A wildcard name counts as existing when some file matches it ("Pers*.csv" finds
    // Personnel.csv) and not when none does.
    QVERIFY(FileExists(dir.filePath(QStringLiteral("Pers*.csv"))));
    QVERIFY(!FileExists(dir.filePath(QStringLiteral("Nobody*.csv"))));
}

void TestHelpers::flightDateText_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // Each expected text is a two-digit day, the short month name and the full weekday. For
    // example, 5 December 2026 gives "05 Dec Saturday".
    QTest::newRow("Saturday") << QDate(2026, 12, 5) << "05 Dec Saturday";
    QTest::newRow("Tuesday") << QDate(2026, 12, 8) << "08 Dec Tuesday";
    QTest::newRow("leap day") << QDate(2028, 2, 29) << "29 Feb Tuesday";
}

// The day, the month and the weekday in the locale's words.
void TestHelpers::flightDateText() {
    QFETCH(QDate, date);
    // Fixing US English makes the expected month and weekday names independent of the machine's
    // own locale.
    QTEST(formatFlightDate(date, QLocale(QLocale::English, QLocale::UnitedStates)), "text");
}

// Each row hashes the two parts as one message and expects the lowercase hex digest. The "nothing"
// row is the digest of the empty message.
void TestHelpers::sha256OfParts_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("hex");
    // FIPS 180-2's examples, whole and split in two.
    const QByteArray abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    const QByteArray twoBlocks = "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
    QTest::newRow("nothing") << QByteArray() << QByteArray()
                             << QByteArray(
                                    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b"
                                    "7852b855");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray() << abc;
    QTest::newRow("abc in two parts") << QByteArray("ab") << QByteArray("c") << abc;
    // The 56-byte message is split at 32 bytes, inside its first 64-byte block, and its padding
    // spills into a second block.
    QTest::newRow("two blocks in two parts") << QByteArray("abcdbcdecdefdefgefghfghighijhijk")
                                             << QByteArray("ijkljklmklmnlmnomnopnopq") << twoBlocks;
}

void TestHelpers::sha256OfParts() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, hex);
    // sha256Hex and sha256HexPortable are held to the same reference digests, so they also agree
    // with each other.
    QCOMPARE(sha256Hex({first, second}), hex);
    QCOMPARE(sha256HexPortable({first, second}), hex);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
