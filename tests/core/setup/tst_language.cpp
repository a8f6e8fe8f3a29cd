// Which language the windows show: the setting ui/language, else the system's.
#include "setup/Language.h"

#include <QTest>

using namespace volantix;

// Runs chooseLanguage over a table of the setting, the system locale and the language expected.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void chosen_data();
    void chosen();
};

// The rows show the rule. The setting is trimmed and lowercased, so " ES " becomes "es". Only "en"
// and "es" are honoured. Otherwise a Spanish system gives "es", and every other system, the C
// locale included, gives "en".
void TestLanguage::chosen_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QString>("expected");
    const QLocale panama(QLocale::Spanish, QLocale::Panama);
    const QLocale mexico(QLocale::Spanish, QLocale::Mexico);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QTest::newRow("English asked on a Spanish system") << "en" << panama << "en";
    QTest::newRow("Spanish asked on an English system") << "es" << us << "es";
    QTest::newRow("letter case and spaces of a typed file") << " ES " << us << "es";
    QTest::newRow("none set, Spanish system") << "" << mexico << "es";
    QTest::newRow("none set, English system") << "" << us << "en";
    QTest::newRow("none set, another language: English") << "" << brazil << "en";
    QTest::newRow("none set, C locale") << "" << QLocale::c() << "en";
    // "pt" is not one of the two, so the Spanish system of Panama decides and the result is "es".
    QTest::newRow("one we do not have follows the system") << "pt" << panama << "es";
    QTest::newRow("one we do not have, English system") << "fr" << us << "en";
}

void TestLanguage::chosen() {
    QFETCH(QString, setting);
    QFETCH(QLocale, system);
    QFETCH(QString, expected);
    QCOMPARE(chooseLanguage(setting, system), expected);
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
