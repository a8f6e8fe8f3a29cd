// The small helpers every part uses: StripOut, FileExists, the date box's text.
#include "TestFiles.h"
#include "common/TextFiles.h"
#include "dcs/FlightDate.h"

#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

namespace {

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
};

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

    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("Personnel.csv")), "x");
    writeFile(dir.filePath(QStringLiteral(".hidden.csv")), "x");
    QVERIFY(!FileExists(QString()));
    QVERIFY(!FileExists(QStringLiteral("C:\\data\\")));
    QVERIFY(!FileExists(dir.path()));
    QVERIFY(!FileExists(dir.filePath(QStringLiteral(".hidden.csv"))));
    QVERIFY(!FileExists(dir.filePath(QStringLiteral("missing.csv"))));
    QVERIFY(FileExists(dir.filePath(QStringLiteral("Personnel.csv"))));
    QVERIFY(FileExists(dir.filePath(QStringLiteral("Pers*.csv"))));
    QVERIFY(!FileExists(dir.filePath(QStringLiteral("Nobody*.csv"))));
}

void TestHelpers::flightDateText_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("Saturday") << QDate(2026, 12, 5) << "05 Dec Saturday";
    QTest::newRow("Tuesday") << QDate(2026, 12, 8) << "08 Dec Tuesday";
    QTest::newRow("leap day") << QDate(2028, 2, 29) << "29 Feb Tuesday";
}

// The day, the month and the weekday in the locale's words.
void TestHelpers::flightDateText() {
    QFETCH(QDate, date);
    QTEST(formatFlightDate(date, QLocale(QLocale::English, QLocale::UnitedStates)), "text");
}

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
