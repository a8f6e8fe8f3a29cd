// The personnel list of a data folder that several stations share: each change made under the
// folder's lock to the file as it stands, written at once, and nobody's change lost to another's.
#include "TestFiles.h"
#include "personnel/PersonnelFile.h"
#include "personnel/PersonnelList.h"

#include <QDateTime>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace volantix;

namespace {

const QByteArray kPersonnel = "Rivera,Ana,Pilot,C208,PIC,,ana@example.org,1,0,True\r\n"
                              "Diaz,Luis,Line,,,PTY,luis@example.org,5,8,True\r\n";

PersonnelRecord lineAgent(const QString& first, const QString& last) {
    PersonnelRecord person;
    person.First = first;
    person.Last = last;
    person.Category = QStringLiteral("Line");
    person.Station = QStringLiteral("PTY");
    person.Email = first.toLower() + QStringLiteral("@example.org");
    person.Phone = QStringLiteral("555");
    person.Carrier = 0;
    person.Active = true;
    return person;
}

QByteArray line(const PersonnelRecord& person) {
    return formatPersonnelLine(person).toUtf8() + "\r\n";
}

// A data folder holding Personnel.csv.
struct Folder {
    QTemporaryDir dir;
    explicit Folder(const QByteArray& people = kPersonnel) {
        if (!people.isNull())
            test::writeFile(file(), people);
    }
    QString file() const { return dir.filePath(QStringLiteral("Personnel.csv")); }
    QByteArray bytes() const { return test::readFile(file()); }
    // A lock file another station left, `age` old.
    void lockLeftBy(const QString& host, qint64 ageSeconds) const {
        const QString path = file() + QStringLiteral(".lock");
        QVERIFY(test::writeFile(path, "4242\nvolantix\n" + host.toUtf8() + "\n"));
        QFile lock(path);
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                 QFileDevice::FileModificationTime));
    }
};

} // namespace

class TestPersonnelList : public QObject {
    Q_OBJECT
private slots:
    void stationsKeepEachOthersChanges();
    void aDeletionIsWrittenAtOnce();
    void aLockLeftBehind_data();
    void aLockLeftBehind();
    void aLockHeldHereWritesNothing();
    void aFileThatCannotBeWrittenChangesNothing();
    void twoStationsAddingAtOnceLoseNobody();
};

void TestPersonnelList::stationsKeepEachOthersChanges() {
    // Two stations on one data folder, each with the file as it was when it read it.
    Folder folder;
    PersonnelList a(folder.dir.path());
    PersonnelList b(folder.dir.path());
    a.ensureRead();
    b.ensureRead();
    const PersonnelRecord rivera = b.people().front();

    QCOMPARE(a.remove(rivera).value(), false); // nobody else had changed the file
    // A deletion another station made already takes nobody else out.
    QCOMPARE(b.remove(rivera).value(), true);
    QCOMPARE(folder.bytes(), QByteArray("Diaz,Luis,Line,,,PTY,luis@example.org,5,8,True\r\n"));
    QCOMPARE(b.add(lineAgent(QStringLiteral("Eva"), QStringLiteral("Ortiz"))).value(), false);
    QCOMPARE(a.add(lineAgent(QStringLiteral("Ines"), QStringLiteral("Mora"))).value(), true);

    const QByteArray merged = "Diaz,Luis,Line,,,PTY,luis@example.org,5,8,True\r\n"
                              "Ortiz,Eva,Line,,,PTY,eva@example.org,555,0,True\r\n"
                              "Mora,Ines,Line,,,PTY,ines@example.org,555,0,True\r\n";
    QCOMPARE(folder.bytes(), merged);
    QCOMPARE(a.model().rowCount(), 3);
    QCOMPARE(a.model().index(1).data().toString(),
             QStringLiteral("Ortiz, Eva\tLine\t\t\tPTY\teva@example.org"));
    QVERIFY(!QFileInfo::exists(folder.file() + QStringLiteral(".lock")));
}

void TestPersonnelList::aDeletionIsWrittenAtOnce() {
    Folder folder;
    {
        PersonnelList list(folder.dir.path());
        list.ensureRead();
        const PersonnelRecord diaz = list.people().at(1);
        QVERIFY(list.remove(diaz));
        QCOMPARE(list.people().size(), size_t(1));
    }
    // No save followed; after a restart the person is still gone.
    QCOMPARE(folder.bytes(), QByteArray("Rivera,Ana,Pilot,C208,PIC,,ana@example.org,1,0,True\r\n"));
    PersonnelList restarted(folder.dir.path());
    restarted.ensureRead();
    QCOMPARE(restarted.people().size(), size_t(1));
    // The last one deleted leaves an empty file, and an empty list reads it again in vain.
    QVERIFY(restarted.remove(restarted.people().front()));
    restarted.ensureRead();
    QCOMPARE(restarted.model().rowCount(), 0);
    QCOMPARE(folder.bytes(), QByteArray());
}

void TestPersonnelList::aLockLeftBehind_data() {
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<bool>("taken");
    // A station on another computer died while saving, ten minutes ago.
    QTest::newRow("ten minutes old: left by a station that crashed") << qint64(600) << true;
    // One saving right now: its lock is a second old and must be waited for, not taken.
    QTest::newRow("a second old: another station is saving") << qint64(1) << false;
}

void TestPersonnelList::aLockLeftBehind() {
    QFETCH(qint64, ageSeconds);
    QFETCH(bool, taken);
    Folder folder;
    folder.lockLeftBy(QStringLiteral("station-7"), ageSeconds);
    // Waiting half a second: the lock counts as left behind only after the usual 30 seconds.
    PersonnelList list(folder.dir.path(), {500, DataFileLockTimes{}.staleMs});
    list.ensureRead();
    const PersonnelList::Changed added =
        list.add(lineAgent(QStringLiteral("Eva"), QStringLiteral("Ortiz")));
    QCOMPARE(bool(added), taken);
    if (taken) {
        QCOMPARE(folder.bytes(),
                 kPersonnel + line(lineAgent(QStringLiteral("Eva"), QStringLiteral("Ortiz"))));
        QVERIFY(!QFileInfo::exists(folder.file() + QStringLiteral(".lock")));
    } else {
        QVERIFY2(added.error().contains(QStringLiteral("station-7")), qPrintable(added.error()));
        QCOMPARE(folder.bytes(), kPersonnel);
        QCOMPARE(list.people().size(), size_t(2));
    }
}

void TestPersonnelList::aLockHeldHereWritesNothing() {
    Folder folder;
    PersonnelList list(folder.dir.path(), {300, 30000});
    list.ensureRead();
    QLockFile held(folder.file() + QStringLiteral(".lock"));
    QVERIFY(held.tryLock(0));
    for (const PersonnelList::Changed& changed :
         {list.add(lineAgent(QStringLiteral("Eva"), QStringLiteral("Ortiz"))),
          list.remove(list.people().front())}) {
        QVERIFY(!changed);
        QVERIFY2(changed.error().contains(QStringLiteral("Personnel.csv")) &&
                     changed.error().contains(QSysInfo::machineHostName()) &&
                     changed.error().contains(QStringLiteral("nothing was written")),
                 qPrintable(changed.error()));
    }
    QCOMPARE(folder.bytes(), kPersonnel);
    QCOMPARE(list.people().size(), size_t(2));
}

void TestPersonnelList::aFileThatCannotBeWrittenChangesNothing() {
    Folder folder(QByteArray{});
    // A folder where the file should be: it can be neither read nor replaced.
    QVERIFY(QDir().mkpath(folder.file() + QStringLiteral("/inside")));
    PersonnelList list(folder.dir.path());
    list.ensureRead();
    const PersonnelList::Changed added =
        list.add(lineAgent(QStringLiteral("Eva"), QStringLiteral("Ortiz")));
    QVERIFY(!added);
    QVERIFY2(added.error().contains(QStringLiteral("Personnel.csv")), qPrintable(added.error()));
    QCOMPARE(list.people().size(), size_t(0));
    QVERIFY(QFileInfo(folder.file() + QStringLiteral("/inside")).isDir());
}

void TestPersonnelList::twoStationsAddingAtOnceLoseNobody() {
    constexpr int kRounds = 3;
    constexpr int kEach = 50;
    for (int round = 0; round < kRounds; ++round) {
        QTemporaryDir home;
        const QString data = home.filePath(QStringLiteral("data"));
        QVERIFY(test::writeFile(data + QStringLiteral("/Personnel.csv"), kPersonnel));
        QVERIFY(test::writeFile(home.filePath(QStringLiteral("AgencyInfo.csv")),
                                "Isthmus Air,,,,,25,,,,,,station@example.org," + data.toUtf8() +
                                    ",Pilot,Line,Operations,Archive,0\r\n"));
        std::array<QProcess, 2> stations;
        const std::array<QString, 2> names = {QStringLiteral("North"), QStringLiteral("South")};
        for (size_t s = 0; s < 2; ++s)
            stations.at(s).start(QStringLiteral(VOLANTIX_PERSONNEL_WRITER),
                                 {home.path(), names.at(s), QString::number(kEach)});
        for (QProcess& station : stations) {
            QVERIFY(station.waitForFinished(120000));
            QVERIFY2(station.exitStatus() == QProcess::NormalExit && station.exitCode() == 0,
                     station.readAllStandardError().constData());
        }
        PersonnelTable people;
        readPersonnelFile(people, data, QStringLiteral("Personnel.csv"));
        QStringList kept;
        for (const PersonnelRecord& p : people)
            kept << p.Last + ' ' + p.First;
        QStringList expected{"Rivera Ana", "Diaz Luis"};
        for (const QString& name : names)
            for (int i = 1; i <= kEach; ++i)
                expected << QStringLiteral("%1 P%2").arg(name).arg(i);
        kept.sort();
        expected.sort();
        QCOMPARE(kept, expected);
        // Each station's people in the order it saved them.
        for (const QString& name : names) {
            QStringList own;
            for (const PersonnelRecord& p : people)
                if (p.Last == name)
                    own << p.First;
            QCOMPARE(own.first(), QStringLiteral("P1"));
            QCOMPARE(own.last(), QStringLiteral("P%1").arg(kEach));
        }
    }
}

QTEST_GUILESS_MAIN(TestPersonnelList)
#include "tst_personnellist.moc"
