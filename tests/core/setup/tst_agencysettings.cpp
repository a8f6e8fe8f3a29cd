/*
 * Tests the agency settings file, which holds AgencySettings records as one CSV line each.
 * writeAgencyFile saves an AgencyTable and returns a Status, readAgencyFile fills a table from
 * disk, and parseAgencyLine turns one line into a record. Before a record is saved,
 * checkAgencySettings first makes the port usable and then refuses values the file cannot hold,
 * while storedAgencySettings gives the record without its password. Every test starts from
 * sample(), a fully filled record, and changes only what the case needs.
 */
#include "TestFiles.h"
#include "setup/AgencySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

namespace {

// A record with every text field set, so a round trip or a single changed field shows up in an
// equality test.
AgencySettings sample() {
    AgencySettings s;
    s.AgencyName = QStringLiteral("Isthmus Air Services");
    s.SMTPServer = QStringLiteral("mail.example.org");
    s.EmailUser = QStringLiteral("ops");
    // The password is already empty, so sample() matches what storedAgencySettings keeps.
    // storedRecordHoldsNoPassword relies on this when it clears the password of its expected copy.
    s.EmailPassword = QString();
    s.FromAddress = QStringLiteral("ops@example.org");
    // 587 is a number of at most six characters, so agencyPortOrDefault keeps it; every row in the
    // refusal test except the port rows expects "587" back.
    s.SMTPport = QStringLiteral("587");
    s.AgencyAdd1 = QStringLiteral("Hangar 4");
    s.AgencyAdd2 = QStringLiteral("Albrook");
    s.dataName = QStringLiteral("SkyBlue");
    s.AgencyCounty = QStringLiteral("Panamá");
    s.Phone = QStringLiteral("+507 555 0100");
    s.Email = QStringLiteral("station@example.org");
    s.NetworkPath = QStringLiteral("/srv/volantix/data");
    s.PersonCat1 = QStringLiteral("Pilot");
    s.PersonCat2 = QStringLiteral("Line");
    s.PersonCat3 = QStringLiteral("Operations");
    s.PersonCat4 = QStringLiteral("Archive");
    // Authorization is an optional number: readsLinesFieldByField reads it with value_or, and a
    // line can leave it empty.
    s.Authorization = 1;
    return s;
}

} // namespace

// QTest runs each slot once, and a slot with a _data partner once per row of that partner's table.
class TestAgencySettings : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsEveryField();
    void readsLinesFieldByField_data();
    void readsLinesFieldByField();
    void writesTheFileFormat_data();
    void writesTheFileFormat();
    void missingFileLeavesTableEmpty();
    void nameIsMatchedWithoutLetterCase();
    void olderCodePageIsRead();
    void failedSaveNamesPathAndKeepsOldFile();
    void emailNeedsAKnownEnding_data();
    void emailNeedsAKnownEnding();
    void portFallsBackTo465_data();
    void portFallsBackTo465();
    void valuesTheFileCannotHoldAreRefused_data();
    void valuesTheFileCannotHoldAreRefused();
    void storedRecordHoldsNoPassword();
};

// A record is written and read back, and equality with a fresh sample() shows that no field is
// lost, moved or reshaped by the file.
void TestAgencySettings::roundTripKeepsEveryField() {
    QTemporaryDir dir;
    const AgencyTable table = {sample()};
    QVERIFY(writeAgencyFile(table, dir.path(), QStringLiteral("AgencyInfo.csv")).ok);
    AgencyTable read;
    readAgencyFile(read, dir.path(), QStringLiteral("AgencyInfo.csv"));
    QCOMPARE(read.size(), size_t(1));
    QVERIFY(read.front() == sample());
}

void TestAgencySettings::readsLinesFieldByField_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("networkPath");
    QTest::addColumn<QString>("cat4");
    // The test compares value_or(-1), so -1 here means Authorization stayed empty.
    QTest::addColumn<int>("authorization"); // -1: empty

    // With only five pieces, the fields after the fifth stay empty, and so does Authorization.
    QTest::newRow("five values") << "A,smtp,user,pw,from@x.org"
                                 << "A"
                                 << "from@x.org"
                                 << ""
                                 << ""
                                 << "" << -1;
    // "yes" is not a number, so Authorization stays empty while every other field is still read.
    QTest::newRow("word where a number belongs")
        << "A,s,u,p,f,25,a1,a2,db,c,ph,e@x.org,/data,P,L,O,Ar,yes"
        << "A"
        << "f"
        << "25"
        << "/data"
        << "Ar" << -1;
    // Blanks around the number do not stop it being read: " 1 " gives 1.
    QTest::newRow("number with blanks") << "A,s,u,p,f,25,a1,a2,db,c,ph,e,/d,P,L,O,Ar, 1 "
                                        << "A"
                                        << "f"
                                        << "25"
                                        << "/d"
                                        << "Ar" << 1;
    // The 18th piece, "0", is Authorization; "extra" and "more" change nothing.
    QTest::newRow("pieces beyond the 18th ignored")
        << "A,s,u,p,f,465,a1,a2,db,c,ph,e,/d,P,L,O,Ar,0,extra,more"
        << "A"
        << "f"
        << "465"
        << "/d"
        << "Ar" << 0;
    // "1234567" has seven characters, one over the port limit, so the port is left empty but the
    // other fields are kept.
    QTest::newRow("port longer than six characters is dropped")
        << "A,s,u,p,f,1234567,a1,a2,db,c,ph,e,/d,P,L,O,Ar,1"
        << "A"
        << "f"
        << ""
        << "/d"
        << "Ar" << 1;
    // 51 characters is one over the name limit, so only the name is left empty.
    QTest::newRow("name longer than fifty characters is dropped, the rest stays")
        << QString(51, u'N') + ",s,u,p,f,25,a1,a2,db,c,ph,e,/d,P,L,O,Ar,1"
        << ""
        << "f"
        << "25"
        << "/d"
        << "Ar" << 1;
    // Quote marks are kept as part of the value.
    QTest::newRow("quotes are kept") << "\"A\",s,u,p,f"
                                     << "\"A\""
                                     << "f"
                                     << ""
                                     << ""
                                     << "" << -1;
    // An empty line still gives a record, with every field empty.
    QTest::newRow("empty line gives an empty record") << ""
                                                      << ""
                                                      << ""
                                                      << ""
                                                      << ""
                                                      << "" << -1;
}

void TestAgencySettings::readsLinesFieldByField() {
    QFETCH(QString, line);
    const AgencySettings s = parseAgencyLine(line);
    QTEST(s.AgencyName, "name");
    QTEST(s.FromAddress, "from");
    QTEST(s.SMTPport, "port");
    QTEST(s.NetworkPath, "networkPath");
    QTEST(s.PersonCat4, "cat4");
    QFETCH(int, authorization);
    QCOMPARE(s.Authorization.value_or(-1), authorization);
}

void TestAgencySettings::writesTheFileFormat_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty table gives zero bytes") << 0 << QByteArray();
    // Eighteen empty fields joined by commas give 17 commas, and each record ends with CR LF.
    QTest::newRow("all-empty record gives 17 commas") << 1 << QByteArray(17, ',') + "\r\n";
    QTest::newRow("two records, both written") << 2 << (QByteArray(17, ',') + "\r\n").repeated(2);
}

void TestAgencySettings::writesTheFileFormat() {
    QFETCH(int, records);
    QTemporaryDir dir;
    // A table of `records` default records, each with every field empty.
    const AgencyTable table(static_cast<size_t>(records));
    QVERIFY(writeAgencyFile(table, dir.path(), QStringLiteral("AgencyInfo.csv")).ok);
    QTEST(test::readFile(dir.filePath(QStringLiteral("AgencyInfo.csv"))), "bytes");
}

// When the folder has no such file, reading leaves the table empty.
void TestAgencySettings::missingFileLeavesTableEmpty() {
    QTemporaryDir dir;
    AgencyTable table;
    readAgencyFile(table, dir.path(), QStringLiteral("AgencyInfo.csv"));
    QVERIFY(table.empty());
}

// A file named "agencyinfo.CSV" is found when "AgencyInfo.csv" is asked for.
void TestAgencySettings::nameIsMatchedWithoutLetterCase() {
    QTemporaryDir dir;
    QVERIFY(
        test::writeFile(dir.filePath(QStringLiteral("agencyinfo.CSV")), "First,a\r\nSecond,b\r\n"));
    AgencyTable table;
    readAgencyFile(table, dir.path(), QStringLiteral("AgencyInfo.csv"));
    QCOMPARE(table.size(), size_t(2));
    QCOMPARE(table[0].AgencyName, QStringLiteral("First"));
    // The second piece of "Second,b" is the SMTP server.
    QCOMPARE(table[1].SMTPServer, QStringLiteral("b"));

    // Saving writes back into the file that was read, not beside it.
    QVERIFY(writeAgencyFile(table, dir.path(), QStringLiteral("AgencyInfo.csv")).ok);
    // Only the original name, with its letter case, is in the folder after saving.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"agencyinfo.CSV"});
}

void TestAgencySettings::olderCodePageIsRead() {
    QTemporaryDir dir;
    // "Panamá" and a euro sign written by an older version in Windows-1252.
    QVERIFY(test::writeFile(dir.filePath(QStringLiteral("AgencyInfo.csv")),
                            "Panam\xe1 \x80 Air,s\r\n"));
    AgencyTable table;
    readAgencyFile(table, dir.path(), QStringLiteral("AgencyInfo.csv"));
    QCOMPARE(table.size(), size_t(1));
    // The bytes are not UTF-8, and reading still gives the intended characters.
    QCOMPARE(table[0].AgencyName, QStringLiteral("Panamá € Air"));
}

void TestAgencySettings::failedSaveNamesPathAndKeepsOldFile() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no-such-folder"));
    const Status status = writeAgencyFile({sample()}, missing, QStringLiteral("AgencyInfo.csv"));
    QVERIFY(!status.ok);
    // The error message contains the folder that could not be written to.
    QVERIFY2(status.error.contains(QStringLiteral("no-such-folder")), qPrintable(status.error));

    // A target that is a folder cannot be replaced; the folder stays as it was.
    const QString blocked = dir.filePath(QStringLiteral("AgencyInfo.csv"));
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
    // The save fails, and the folder in the file's place is left with its contents.
    QVERIFY(!writeAgencyFile({sample()}, dir.path(), QStringLiteral("AgencyInfo.csv")).ok);
    QVERIFY(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
}

void TestAgencySettings::emailNeedsAKnownEnding_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("known");
    QTest::newRow(".org") << "ops@airline.org" << true;
    // The ending check is case-sensitive, so ".COM" is not accepted.
    QTest::newRow(".COM in capitals fails") << "OPS@AIRLINE.COM" << false;
    QTest::newRow(".com.ar passes") << "ops@aerolinea.com.ar" << true;
    // The match is on ".us" anywhere in the address, as in "ops.user", not only at its end.
    QTest::newRow(".us anywhere passes") << "ops.user@mail" << true;
    QTest::newRow(".edu and .net") << "a@b.edu" << true;
    // ".pa" is not among the accepted endings.
    QTest::newRow("no known ending") << "ops@airline.pa" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAgencySettings::emailNeedsAKnownEnding() {
    QFETCH(QString, email);
    QTEST(hasAgencyEmailEnding(email), "known");
}

// The port is returned as typed whenever it reads as a number, blanks and fractions included;
// anything else gives 465.
void TestAgencySettings::portFallsBackTo465_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters") << "smtp"
                             << "465";
    QTest::newRow("empty") << ""
                           << "465";
    QTest::newRow("587 stays") << "587"
                               << "587";
    QTest::newRow("blanks around a number stay as typed") << " 25 "
                                                          << " 25 ";
    QTest::newRow("a fraction is a number too") << "25.5"
                                                << "25.5";
}

void TestAgencySettings::portFallsBackTo465() {
    QFETCH(QString, port);
    QTEST(agencyPortOrDefault(port), "kept");
}

void TestAgencySettings::valuesTheFileCannotHoldAreRefused_data() {
    // The name given here is matched against the names in agencyTextFields; an empty name matches
    // none, so sample() stays as it is.
    QTest::addColumn<QString>("field"); // by its name in the file
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // empty: the record can be stored
    QTest::addColumn<QString>("port");    // as stored, stored or not
    QTest::newRow("a full sample") << ""
                                   << ""
                                   << ""
                                   << "587";
    // The port is made usable before anything is refused: the window shows it either way.
    QTest::newRow("a port of letters is stored as 465") << "SMTPport"
                                                        << "smtp"
                                                        << ""
                                                        << "465";
    // The address has no accepted ending, so it is refused even though its length fits.
    QTest::newRow("an e-mail without a known ending")
        << "Email"
        << "ops@airline.pa"
        << "Email must hold one of .com, .net, .org, .edu or .us."
        << "587";
    QTest::newRow("comma in the name") << "AgencyName"
                                       << "Isthmus, Air"
                                       << "Name cannot hold a comma or a line break."
                                       << "587";
    QTest::newRow("line break in the address") << "AgencyAdd1"
                                               << "Hangar 4\nAlbrook"
                                               << "Address cannot hold a comma or a line break."
                                               << "587";
    QTest::newRow("carriage return in the password")
        << "EmailPassword"
        << "pw\r"
        << "Server Password cannot hold a comma or a line break."
        << "587";
    // "+507 555 0100 ext 12345" has 23 characters, three over the limit of 20 for Phone.
    QTest::newRow("phone too long") << "Phone"
                                    << "+507 555 0100 ext 12345"
                                    << "Phone can hold at most 20 characters; it has 23."
                                    << "587";
    // A seven-character port is a number, so it is not replaced by 465; it is refused by length
    // and stays as typed.
    QTest::newRow("port of seven characters")
        << "SMTPport"
        << "1234567"
        << "SMTP Port can hold at most 6 characters; it has 7."
        << "1234567";
    // 96 letters plus ".org" make exactly 100 characters, with an accepted ending, so the record
    // can be stored.
    QTest::newRow("an e-mail of 100 characters fits") << "Email" << QString(96, u'a') + ".org"
                                                      << ""
                                                      << "587";
    // The message names the field by the label "Secondary (2)", not by PersonCat4.
    QTest::newRow("a category of 21 characters")
        << "PersonCat4" << QString(21, u'x')
        << "Secondary (2) can hold at most 20 characters; it has 21."
        << "587";
    QTest::newRow("a folder with a comma")
        << "NetworkPath"
        << "/srv/a,b"
        << "The data folder's path cannot hold a comma or be longer than 300 characters."
        << "587";
    // A slash plus 300 characters makes 301, one over the limit.
    QTest::newRow("a folder of 301 characters")
        << "NetworkPath" << u'/' + QString(300, u'd')
        << "The data folder's path cannot hold a comma or be longer than 300 characters."
        << "587";
}

void TestAgencySettings::valuesTheFileCannotHoldAreRefused() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    AgencySettings typed = sample();
    // A typed password makes every row check a record that has one, which the password row then
    // overwrites.
    typed.EmailPassword = QStringLiteral("s3cret");
    for (const AgencyTextField& f : agencyTextFields()) {
        // The value is written through the field's member pointer, so each row changes exactly the
        // field its name selects.
        if (QLatin1String(f.name) == field)
            typed.*f.member = value;
    }
    const CheckedAgencySettings checked = checkAgencySettings(typed);
    QCOMPARE(checked.status.error, message);
    // ok is true exactly when there is no message, and the title "Cannot Save" appears only with a
    // refusal.
    QCOMPARE(checked.status.ok, message.isEmpty());
    QCOMPARE(checked.status.title, message.isEmpty() ? QString() : QStringLiteral("Cannot Save"));
    QTEST(checked.settings.SMTPport, "port");
}

// The stored copy equals the typed record in everything except the password, which is cleared.
void TestAgencySettings::storedRecordHoldsNoPassword() {
    AgencySettings typed = sample();
    typed.EmailPassword = QStringLiteral("s3cret");
    AgencySettings expected = sample();
    expected.EmailPassword.clear();
    QCOMPARE(storedAgencySettings(typed), expected);
    // The folder is checked last: a comma there and a bad name name the name.
    typed.AgencyName = QStringLiteral("A,B");
    typed.NetworkPath = QStringLiteral("/a,b");
    QVERIFY(checkAgencySettings(typed).status.error.startsWith(QStringLiteral("Name ")));
}

QTEST_GUILESS_MAIN(TestAgencySettings)
#include "tst_agencysettings.moc"
