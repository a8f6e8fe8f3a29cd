// Values from outside (the DCS, the settings, the agent's typing) that try to leave their place:
// a path out of the data folder, a second JSON member, a second mail header, markup in the
// report. Each is refused or neutralised where it enters.

#include "TestFiles.h"
#include "common/TextFiles.h"
#include "dcs/DcsRequests.h"
#include "loadsheet/AircraftFiles.h"
#include "mail/BaggageReport.h"
#include "mail/MailSender.h"
#include "update/Download.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace volantix;

namespace {

QString withChar(const char* before, char16_t c, const char* after) {
    return QString::fromLatin1(before) + QChar(c) + QString::fromLatin1(after);
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT

private slots:
    void tails_data();
    void tails();
    void databaseNames_data();
    void databaseNames();
    void requestValues_data();
    void requestValues();
    void mailHeaders_data();
    void mailHeaders();
    void reportNames_data();
    void reportNames();
};

void TestHostile::tails_data() {
    QTest::addColumn<QString>("tail");
    QTest::newRow("parent folder") << QStringLiteral("x/../../outside");
    QTest::newRow("dot dot alone") << QStringLiteral("..");
    QTest::newRow("dot dot prefix") << QStringLiteral("../outside");
    QTest::newRow("backslash") << QStringLiteral("x\\..\\..\\outside");
    QTest::newRow("drive") << QStringLiteral("C:outside");
    QTest::newRow("absolute") << QStringLiteral("/tmp/outside");
    QTest::newRow("NUL") << withChar("outside", 0, "");
    QTest::newRow("line feed") << withChar("HP-1540", u'\n', "x");
    QTest::newRow("escape") << withChar("HP-1540", 0x1B, "[2J");
    QTest::newRow("delete") << withChar("HP-1540", 0x7F, "");
}

// A tail from the DCS becomes part of a file name only when it is a plain name: none of these
// reaches a file, even where one was planted at the place the path points to.
void TestHostile::tails() {
    QFETCH(QString, tail);
    QVERIFY(!isPlainFileName(tail));

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString data = home.filePath(QStringLiteral("data"));
    const QByteArray row = "0x00000000,1,W1,Basic,5100,\r\n";
    // Planted where a path built from the tail would lead.
    QVERIFY(test::writeFile(home.filePath(QStringLiteral("outside.cdb")), row));
    QVERIFY(test::writeFile(data + QStringLiteral("/EFB_AC_x/keep"), "x"));
    // Some of these names cannot be created at all; where one can, it must still not be read.
    test::writeFile(data + QStringLiteral("/EFB_AC_") + tail + QStringLiteral(".cdb"), row);
    AircraftConfigTable table;
    LoadEFBACFromCSV(table, data, tail);
    QCOMPARE(table.size(), std::size_t(0));

    // The same call with a plain tail does read a planted file, so the refusal above is real.
    QVERIFY(test::writeFile(data + QStringLiteral("/EFB_AC_HP-1540.cdb"), row));
    LoadEFBACFromCSV(table, data, QStringLiteral("HP-1540"));
    QCOMPARE(table.size(), std::size_t(1));
}

void TestHostile::databaseNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot dot blanks") << QStringLiteral("  ..  ");
    QTest::newRow("parent folder") << QStringLiteral("../admin");
    QTest::newRow("slash") << QStringLiteral("sky/blue");
    QTest::newRow("backslash") << QStringLiteral("..\\admin");
    QTest::newRow("colon") << QStringLiteral("c:admin");
    QTest::newRow("query and fragment") << QStringLiteral("sky?user=root#x");
    QTest::newRow("percent") << QStringLiteral("sky%2F..%2Fadmin");
    QTest::newRow("NUL") << withChar("sky", 0, "blue");
    QTest::newRow("CR LF") << withChar("sky", u'\r', "\nHost: evil");
    QTest::newRow("blank") << QStringLiteral("sky blue");
}

// The database name is one path segment under the users folder, whatever it holds.
void TestHostile::databaseNames() {
    QFETCH(QString, name);
    const QString base = QStringLiteral("https://127.0.0.1:8443/Skyfolio/Users/");
    const QString url = aircraftDbFileUrl(base, name, QStringLiteral("ACinfo.cdb"));
    QVERIFY(url.startsWith(base));
    const QString rest = url.mid(base.size());
    QCOMPARE(rest.count(u'/'), 1);
    QVERIFY2(rest.endsWith(QStringLiteral("/ACinfo.cdb")), qPrintable(url));
    const QString segment = rest.section(u'/', 0, 0);
    QVERIFY2(segment != u"." && segment != u".." && !segment.isEmpty(), qPrintable(url));
    for (const QChar c : url)
        QVERIFY2(c.unicode() > 0x20 && c.unicode() < 0x7F && c != u'\\' && c != u'?' && c != u'#',
                 qPrintable(url));

    // Decoded, the segment gives back the name as the program means it.
    QCOMPARE(QUrl::fromPercentEncoding(segment.toLatin1()), name.trimmed().toLower());
    const QUrl parsed(url, QUrl::StrictMode);
    QVERIFY2(parsed.isValid(), qPrintable(parsed.errorString()));
    QCOMPARE(parsed.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(parsed.path(QUrl::FullyEncoded).count(u'/'), 4); // "/Skyfolio/Users/<name>/<file>"
}

void TestHostile::requestValues_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("quote") << QStringLiteral("PT\"Y");
    QTest::newRow("closing the member") << QStringLiteral("PTY\",\"arrivalLocation\":\"DAV");
    QTest::newRow("backslash") << QStringLiteral("PTY\\");
    QTest::newRow("escaped quote") << QStringLiteral("\\\"");
    QTest::newRow("single quote") << QStringLiteral("O'Hare");
    QTest::newRow("line breaks") << QStringLiteral("12\r\n3\t4");
    QTest::newRow("control characters") << withChar("12", 0x01, "") + QChar(0x1F);
    QTest::newRow("NUL") << withChar("12", 0, "3");
    QTest::newRow("placeholder") << QStringLiteral("%1%2%3");
    QTest::newRow("braces") << QStringLiteral("}]}{");
    QTest::newRow("not ASCII") << QStringLiteral("Panamá ✈");
}

// The request bodies stay valid JSON of the same shape, carrying each value unchanged.
void TestHostile::requestValues() {
    QFETCH(QString, value);
    const PointOfSale pos{value, QStringLiteral("HZK07WUT05")};
    const QDate date(2026, 12, 5);

    QJsonParseError error;
    const QJsonDocument list =
        QJsonDocument::fromJson(flightListBody(pos, value, value, value, date), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject listRoot = list.object()[u"FlightList"].toObject();
    QCOMPARE(list.object().size(), 1);
    QCOMPARE(listRoot[u"point_of_sale"][u"agentSine"].toString(), value);
    const QJsonObject schedule = listRoot[u"flightsScheduleInformation"].toObject();
    QCOMPARE(schedule.size(), 4);
    QCOMPARE(schedule[u"departureLocation"].toString(), value);
    QCOMPARE(schedule[u"arrivalLocation"].toString(), value);
    QCOMPARE(schedule[u"flightRegistration"].toString(), value);
    QCOMPARE(schedule[u"departureDate"][u"date"].toString(), QStringLiteral("2026-12-05"));

    const QJsonDocument manifest =
        QJsonDocument::fromJson(manifestBody(pos, value, date, value), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject od =
        manifest.object()[u"FlightManifest"][u"airInformation"][u"originDestinationInformation"]
            .toObject();
    QCOMPARE(od.size(), 3);
    QCOMPARE(od[u"departureLocation"].toString(), value);
    QCOMPARE(od[u"departureDate"].toString(), QStringLiteral("2026-12-05"));
    QCOMPARE(od[u"flightInformation"][u"flightNumber"].toString(), value);
    QCOMPARE(od[u"flightInformation"][u"flightCarrier"].toString(), QStringLiteral("WU"));
}

void TestHostile::mailHeaders_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");
    const QString bcc = QStringLiteral("\r\nBcc: thief@example.org");
    QTest::newRow("subject CR LF") << "subject"
                                   << "Baggage report" + bcc << "subject";
    QTest::newRow("subject LF") << "subject" << QStringLiteral("Report\nX-Evil: 1") << "subject";
    QTest::newRow("subject CR") << "subject" << QStringLiteral("Report\rX-Evil: 1") << "subject";
    QTest::newRow("subject CR LF at end") << "subject" << QStringLiteral("Report\r\n") << "subject";
    QTest::newRow("from CR LF") << "from"
                                << "ops@example.org" + bcc << "sender address";
    QTest::newRow("to CR LF") << "to"
                              << "crew@example.org" + bcc << "recipient list";
    QTest::newRow("bcc CR LF") << "bcc"
                               << "arch@example.org" + bcc << "blind-copy list";
}

// A header value with a line break would add headers of its own: the message is refused whole,
// before any connection (nothing listens on the port, so a connection attempt would say so).
void TestHostile::mailHeaders() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, named);
    EmailMessage message;
    message.from = QStringLiteral("ops@example.org");
    message.sendTo = QStringLiteral("crew@example.org");
    message.subject = QStringLiteral("Baggage report");
    message.htmlBody = QStringLiteral("<p>report</p>");
    QByteArray out = "untouched";
    QVERIFY(composeMessage(message, QDateTime::currentDateTime(), "<a@example.org>", &out).ok);

    (field == u"subject" ? message.subject
     : field == u"from"  ? message.from
     : field == u"to"    ? message.sendTo
                         : message.bcc) = value;
    out = "untouched";
    const Status composed =
        composeMessage(message, QDateTime::currentDateTime(), "<a@example.org>", &out);
    QVERIFY(!composed.ok);
    QCOMPARE(out, QByteArray("untouched"));
    const QString expected =
        QStringLiteral("The %1 holds a line break; the message was not sent.").arg(named);
    QCOMPARE(composed.error, expected);

    const SmtpAccount account = smtpAccount(QStringLiteral("127.0.0.1"), QStringLiteral("ops"),
                                            QStringLiteral("pw"), 1, 1, QString());
    const Status sent = sendEmail(account, message);
    QVERIFY(!sent.ok);
    QCOMPARE(sent.error, expected);
}

void TestHostile::reportNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("script") << QStringLiteral("<script>x</script>");
    QTest::newRow("image") << QStringLiteral("\"><img src=x>");
    QTest::newRow("entity") << QStringLiteral("&lt;b&gt;");
    QTest::newRow("bold") << QStringLiteral("<b>Ruiz</b>");
    QTest::newRow("half tag") << QStringLiteral("Ruiz<");
}

// Names from the DCS show as text in the report mail; only the report's own line breaks are tags.
void TestHostile::reportNames() {
    QFETCH(QString, name);
    ReportInput input;
    input.date = QDate(2026, 12, 5);
    input.flightNumber = name;
    input.tail = QStringLiteral("HP-1540");
    input.aircraftType = QStringLiteral("C208");
    input.pic = name;
    input.departing = QStringLiteral("PTY");
    input.removed.push_back(RemovedBag{QStringLiteral("Q7XK2P"), name, name.left(1),
                                       QStringLiteral("1"), QStringLiteral(" 23")});
    const BaggageReport report = buildBaggageReport(input, QLocale::c());
    QVERIFY2(!report.problem, qPrintable(report.problem.value_or(QString())));
    QString withoutBreaks = report.body;
    withoutBreaks.remove(QStringLiteral("<br>"));
    QVERIFY2(!withoutBreaks.contains(u'<') && !withoutBreaks.contains(u'>'),
             qPrintable(report.body));
    // What the reader sees: the name, or its start where the column cuts it, as plain text.
    QString shown = report.body;
    shown.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    shown.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    shown.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    shown.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    shown.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QVERIFY2(shown.contains(name.left(8)), qPrintable(shown));
}

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
