/*
 * Pins down the number parsing, rounding and formatting helpers the load sheet builds on, each
 * with one data-driven test. readLeadingNumber takes the number at the start of a text and ignores
 * what follows. readWholeNumberText accepts a text only when all of it is one number.
 * roundHalfEven rounds halves to even, and the two formatters give plain and margin texts.
 */
#include "loadsheet/NumericText.h"

#include <QTest>

using namespace volantix;

class TestNumericText : public QObject {
    Q_OBJECT
private slots:
    void readsLeadingNumber_data();
    void readsLeadingNumber();
    void readsWholeTextAsNumber_data();
    void readsWholeTextAsNumber();
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void formatsTotalsAndMargins_data();
    void formatsTotalsAndMargins();
};

// Blanks, tabs and line feeds inside a number are dropped, but a carriage return is not. Reading
// stops at the first character that cannot continue the number, such as a comma, a second point or
// a non-ASCII character. An E or D exponent counts only when digits follow. &H and &O read
// hexadecimal and octal, stopping at the first digit outside the base. No leading number, a lone
// sign or point, or a value beyond a double's range gives 0.
void TestNumericText::readsLeadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12500" << 12500.0;
    QTest::newRow("blank inside") << "12 500" << 12500.0;
    QTest::newRow("tab and line feed inside") << "1\t2\n5" << 125.0;
    QTest::newRow("comma ends the number") << "1,200" << 1.0;
    QTest::newRow("unit after") << "1200 lbs" << 1200.0;
    QTest::newRow("negative") << "-45" << -45.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("decimal") << "180.5" << 180.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("exponent with sign") << "25E-1" << 2.5;
    QTest::newRow("D exponent") << "2D2" << 200.0;
    QTest::newRow("exponent without digits stops before it") << "12e" << 12.0;
    QTest::newRow("hexadecimal") << "&H10" << 16.0;
    QTest::newRow("hexadecimal lower case") << "&hff" << 255.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal stops at 8") << "&O78" << 7.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("letters before digits") << "x12" << 0.0;
    QTest::newRow("non-ASCII ends it") << "12½" << 12.0;
    QTest::newRow("beyond a double is worth 0") << "1e999" << 0.0;
    QTest::newRow("carriage return is not dropped") << "1\r2" << 1.0;
}

void TestNumericText::readsLeadingNumber() {
    QFETCH(QString, text);
    QTEST(readLeadingNumber(text), "value");
}

// Unlike the leading reader, a blank inside, a unit or a comma makes the whole text no number.
// Only blanks around the number are allowed. Empty or blank text, or a value past a double's
// range, gives no value rather than 0.
void TestNumericText::readsWholeTextAsNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "8750" << true << 8750.0;
    QTest::newRow("blanks around") << "  8750 " << true << 8750.0;
    QTest::newRow("decimal") << "8750.5" << true << 8750.5;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("unit after") << "8750 lbs" << false << 0.0;
    QTest::newRow("thousands comma") << "8,750" << false << 0.0;
    QTest::newRow("blank inside") << "8 750" << false << 0.0;
    QTest::newRow("out of range") << "1e999" << false << 0.0;
}

void TestNumericText::readsWholeTextAsNumber() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    const std::optional<double> value = readWholeNumberText(text);
    QCOMPARE(value.has_value(), isNumber);
    if (isNumber)
        QTEST(*value, "value");
}

// Halves go to the even neighbour for both signs (-3.5 to -4). Anything else rounds to nearest, so
// -0.4 gives zero.
void TestNumericText::roundsHalvesToEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("180.5") << 180.5 << 180.0;
    QTest::newRow("181.5") << 181.5 << 182.0;
    QTest::newRow("180.6") << 180.6 << 181.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-3.5") << -3.5 << -4.0;
    QTest::newRow("-0.4") << -0.4 << 0.0;
}

void TestNumericText::roundsHalvesToEven() {
    QFETCH(double, value);
    QTEST(roundHalfEven(value), "rounded");
}

// formatMargin always shows one decimal, while formatPlainNumber shows none for whole values.
// Neither groups thousands, and both write negative zero as 0. 0.1 + 0.2 is not exactly 0.3 as a
// double, yet both still write 0.3.
void TestNumericText::formatsTotalsAndMargins_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("margin");
    QTest::newRow("whole") << 12345.0 << "12345"
                           << "12345.0";
    QTest::newRow("half") << 12345.5 << "12345.5"
                          << "12345.5";
    QTest::newRow("negative") << -45.0 << "-45"
                              << "-45.0";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0.0";
    QTest::newRow("negative zero") << -0.0 << "0"
                                   << "0.0";
    QTest::newRow("no grouping") << 1234567.0 << "1234567"
                                 << "1234567.0";
    QTest::newRow("binary fraction noise is hidden") << 0.1 + 0.2 << "0.3"
                                                     << "0.3";
}

void TestNumericText::formatsTotalsAndMargins() {
    QFETCH(double, value);
    QTEST(formatPlainNumber(value), "plain");
    QTEST(formatMargin(value), "margin");
}

QTEST_GUILESS_MAIN(TestNumericText)
#include "tst_numerictext.moc"
