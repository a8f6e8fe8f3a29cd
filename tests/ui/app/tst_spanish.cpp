// The program in Spanish, as an agent in Latin America starts it: the window's captions, a
// message from the station, the date box and the printed page in Spanish, the page's figures
// still with a decimal point; the archive's record, which every station reads, stays English.
#include "AppFixture.h"
#include "PdfText.h"
#include "loadsheet/LoadSheet.h"
#include "ui/common/Translations.h"

#include <QDirIterator>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

using namespace volantix;
using test::App;
using test::Setup;

namespace {

const QByteArray kFleet = "0x00000000,0,01,HP-1501,C208,20\r\n";

// With balance rows, so that the page's balance table and its words are drawn: the zero-fuel
// centre of gravity, (5320 x 100 + 190 x 100 + 305 x 80 + 198 x 50) / 6013 = 97.3, stands
// forward of the limit at 99.
const QByteArray kCaravan = "0x00000000,0,Z2,Point of sale,AGT1501,TRM1501\r\n"
                            "0x00000000,0,W1,Basic Empty Weight,5320,100\r\n"
                            "0x00000000,0,W2,Max Takeoff Weight,8750,\r\n"
                            "0x00000000,0,W3,Max Zero Fuel Weight,8000,\r\n"
                            "0x00000000,0,W4,Max Ramp Weight,8785,\r\n"
                            "0x00000000,0,W5,Max Landing Weight,8500,\r\n"
                            "0x00000000,0,P6,Captain,190,100\r\n"
                            "0x00000000,0,F5,Taxi fuel,35,\r\n"
                            "0x00000000,0,F6,Tanks,1000,100\r\n"
                            "0x00000000,0,R1,Rows,9,80\r\n"
                            "0x00000000,0,H1,Pod,300,50\r\n"
                            "0x00000000,0,C1,in,90,20\r\n"
                            "0x00000000,0,E1,Fwd,4000,99\r\n"
                            "0x00000000,0,E2,Fwd,9000,99\r\n"
                            "0x00000000,0,E3,Aft,4000,105\r\n"
                            "0x00000000,0,E4,Aft,9000,105\r\n";

// The Spanish names of the date box, written out here rather than asked of a QLocale.
QString spanishFlightDate(const QDate& date) {
    static const QStringList months = {"ene", "feb", "mar",  "abr", "may", "jun",
                                       "jul", "ago", "sept", "oct", "nov", "dic"};
    static const QStringList days = {"lunes",   "martes", "miércoles", "jueves",
                                     "viernes", "sábado", "domingo"};
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(months.at(date.month() - 1), days.at(date.dayOfWeek() - 1));
}

} // namespace

class TestSpanish : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowAndPageInSpanish();
};

void TestSpanish::initTestCase() {
    // As main() does before any window, for a station whose ui/language says "es".
    QVERIFY(applyLanguage(QStringLiteral("es"), QLocale(QLocale::Spanish, QLocale::Panama)));
}

void TestSpanish::windowAndPageInSpanish() {
    Setup setup;
    setup.agency();
    setup.dataFile(QStringLiteral("ACinfo.cdb"), kFleet);
    setup.dataFile(QStringLiteral("EFB_AC_HP-1501.cdb"), kCaravan);
    const QString today = test::today();
    setup.fixture(QStringLiteral("flights/%1_PTY.json").arg(today),
                  test::flightListJson({
                      test::flightJson("301", "PTY", "DAV", "06:45:00", "HP-1501"),
                      test::flightJson("307", "PTY", "ONX", "13:00:00", "../EFB_AC_HP-1501"),
                  }));
    setup.fixture(QStringLiteral("manifests/%1_PTY_301.json").arg(today),
                  test::flight301Manifest());
    QVERIFY(setup.startSim());
    App app(setup.home.path());

    QCOMPARE(app.find<QPushButton>("Command1")->text(), QStringLiteral("Importar"));
    QCOMPARE(app.find<QGroupBox>("Frame6")->title(), QStringLiteral("Manifiesto de equipaje"));
    QCOMPARE(app.find<QLabel>("Label4[7]")->text(), QStringLiteral("Peso pasajeros"));
    QCOMPARE(app.find<QPushButton>("btnSavePdf")->text(), QStringLiteral("Guardar PDF"));
    QCOMPARE(app.find<QTabWidget>("tabsManifest")->tabText(0), QStringLiteral("Pasajeros"));
    QCOMPARE(app.find<QLineEdit>("Text6[0]")->text(), spanishFlightDate(QDate::currentDate()));

    app.importStation(QStringLiteral("PTY"));
    QCOMPARE(App::rowCount(app.find<QTreeView>("ListView1")), 2);
    QCOMPARE(app.find<QTreeView>("ListView1")->model()->headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("Vuelo #"));
    // A registration that cannot name a file: the station's message, in Spanish.
    App::clickRow(app.find<QTreeView>("ListView1"), 1);
    QCOMPARE(app.messages().size(), 1);
    QVERIFY2(app.messages()[0].startsWith(
                 QStringLiteral("La matrícula \"../EFB_AC_HP-1501\" no puede nombrar un archivo")),
             qPrintable(app.messages()[0]));

    App::clickRow(app.find<QTreeView>("ListView1"), 0);
    QCOMPARE(app.find<QLabel>("lblUnderload")->text(), QStringLiteral("Carga disponible"));
    QCOMPARE(app.find<QLabel>("lblLimitedBy")->text(),
             QStringLiteral("limitado por el peso cero combustible"));
    QCOMPARE(app.find<QLabel>("lblBalance")->text(),
             QString::fromUtf8("Fuera de balance: CG de Cero combustible delante del límite"));
    // The balance tables' titles and their last row, each in its own table's words.
    const QAbstractItemModel* zones = app.find<QTableView>("tblZones")->model();
    const QAbstractItemModel* holds = app.find<QTableView>("tblHolds")->model();
    QCOMPARE(zones->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Zona"));
    QCOMPARE(holds->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bodega"));
    QCOMPARE(holds->index(holds->rowCount() - 1, 0).data().toString(),
             QStringLiteral("Sin cargar"));

    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString path = out.filePath(QStringLiteral("hoja.pdf"));
    app.prompt->saveAnswers = {path};
    QTest::mouseClick(app.find<QPushButton>("btnSavePdf"), Qt::LeftButton);
    QCOMPARE(app.prompt->shown.last().title, QStringLiteral("Guardar PDF"));
    const QString page = test::pdfText(path);
    for (const char* expected :
         {"Documento de peso y balance", "Pesos (kg)", "Peso cero combustible",
          "Combustible y peso permitido", "Carga disponible", "Aceptación del comandante",
          "Pasajeros", "Equipaje rezagado descargado", "limitado por el peso cero combustible"}) {
        QVERIFY2(page.contains(QString::fromUtf8(expected)),
                 qPrintable(QStringLiteral("%1 not in:\n%2").arg(expected, page)));
    }
    // The month in Spanish, the margins with the sheet's decimal point.
    QVERIFY2(page.contains(spanishFlightDate(QDate::currentDate()).section(u' ', 0, 1) + u' ' +
                           QString::number(QDate::currentDate().year())),
             qPrintable(page));
    // Zero fuel: 5320 empty + 190 crew + 305 passengers + 198 bags = 6013, 1987 under 8000.
    QVERIFY2(test::inOrder(test::lineWith(page, QStringLiteral("Peso cero combustible")),
                           {"6013", "8000", "1987.0", "bajo por 1987"}),
             qPrintable(page));
    QVERIFY(!page.contains(QStringLiteral("1987,0")));
    // Longer words are set smaller, never cut short.
    QVERIFY2(page.contains(QStringLiteral("Cero combustible")) && !page.contains(QChar(0x2026)),
             qPrintable(page));

    // The record beside it is read by every station sharing the folder: English words.
    QDirIterator records(setup.data() + QStringLiteral("/Archive"), {QStringLiteral("*.json")},
                         QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(records.hasNext());
    QFile file(records.next());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(record.value(QStringLiteral("action")).toString(), QStringLiteral("saved"));
    QVERIFY2(QJsonDocument(record).toJson().contains("\"Underload\""),
             QJsonDocument(record).toJson().constData());
    QVERIFY(QJsonDocument(record).toJson().contains("\"limited by ZeroFuel Weight\""));
    QVERIFY(!QJsonDocument(record).toJson().contains("limitado"));
    QCOMPARE(
        record.value(QStringLiteral("warnings")).toArray(),
        (QJsonArray{"GO0004 GOMEZ, LUIS: 145 kg in 3 bags, over 32 kg a bag.",
                    "Fuel Weight 0 kg is less than Taxi Burn and Enroute Fuel together, 35 kg.",
                    "Seating matters: enter the passengers of each zone.",
                    "No commander (PIC) chosen."}));
}

QTEST_MAIN(TestSpanish)
#include "tst_spanish.moc"
