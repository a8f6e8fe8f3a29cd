// Saving survives a killed process and a full disk: the settings and personnel files are always
// either the old or the new content, whole. The writer is this executable started again with
// "--writer", so the kill can land anywhere inside a save.

#include "TestFiles.h"
#include "personnel/PersonnelFile.h"
#include "setup/AgencySettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace volantix;

namespace {

const QString kPersonnel = QStringLiteral("Personnel.csv");
const QString kAgency = QStringLiteral("AgencyInfo.csv");

// Two versions of each file, large enough that a save takes more than an instant.
PersonnelTable people(int version) {
    PersonnelTable table;
    for (int i = 0; i < 4000; ++i) {
        PersonnelRecord r;
        r.Last = QStringLiteral("Last%1v%2").arg(i).arg(version);
        r.First = QStringLiteral("Ana");
        r.Category = version ? QStringLiteral("Pilot") : QStringLiteral("Line");
        r.Station = QStringLiteral("PTY");
        r.Email = QStringLiteral("person%1@example.org").arg(i);
        r.Phone = QStringLiteral("555%1").arg(i);
        r.Carrier = version;
        r.Active = version == 1;
        table.push_back(r);
    }
    return table;
}

AgencyTable agencies(int version) {
    AgencyTable table;
    for (int i = 0; i < 3000; ++i) {
        AgencySettings s;
        s.AgencyName = QStringLiteral("Agency %1 v%2").arg(i).arg(version);
        s.SMTPServer = QStringLiteral("mail.example.org");
        s.FromAddress = QStringLiteral("ops@example.org");
        s.SMTPport = version ? QStringLiteral("587") : QStringLiteral("25");
        s.NetworkPath = QStringLiteral("/srv/volantix/data");
        s.PersonCat1 = QStringLiteral("Pilot");
        s.Authorization = version;
        table.push_back(s);
    }
    return table;
}

Status save(const QString& kind, const QString& folder, int version) {
    if (kind == u"personnel")
        return writePersonnelFile(people(version), folder, kPersonnel);
    return writeAgencyFile(agencies(version), folder, kAgency);
}

QString fileName(const QString& kind) {
    return kind == u"personnel" ? kPersonnel : kAgency;
}

// The child's loop: saves the two versions in turn until it is killed.
[[noreturn]] void runWriter(const QString& kind, const QString& folder) {
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (int version = 1;; version ^= 1) {
        const Status status = save(kind, folder, version);
        if (!status.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(status.error));
            std::_Exit(3);
        }
    }
}

} // namespace

class TestDataSafety : public QObject {
    Q_OBJECT

private slots:
    void killedWhileSaving_data();
    void killedWhileSaving();
    void fileSizeLimit_data();
    void fileSizeLimit();
};

void TestDataSafety::killedWhileSaving_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("Personnel.csv") << QStringLiteral("personnel");
    QTest::newRow("AgencyInfo.csv") << QStringLiteral("agency");
}

void TestDataSafety::killedWhileSaving() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName(kind));

    // The two contents a save can leave, read back from saves that were not interrupted.
    QVERIFY(save(kind, dir.path(), 1).ok);
    const QByteArray second = test::readFile(path);
    QVERIFY(save(kind, dir.path(), 0).ok);
    const QByteArray first = test::readFile(path);
    QVERIFY(first != second);
    QVERIFY(first.size() > 100000);

    constexpr int kKills = 50;
    // The child's saves go through between the kills, so the rounds see both versions. (On
    // Linux QSaveFile writes to an unnamed temporary file, so a killed save leaves no trace.)
    bool sawFirst = false;
    bool sawSecond = false;
    for (int round = 0; round < kKills; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--writer"), kind, dir.path()});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("saving"));
        const int delayMs = QRandomGenerator::global()->bounded(0, 120);
        QThread::msleep(static_cast<unsigned long>(delayMs));
        QCOMPARE(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit); // killed, not stopped by an error

        const QByteArray now = test::readFile(path);
        QVERIFY2(now == first || now == second,
                 qPrintable(QStringLiteral("round %1, killed after %2 ms: %3 bytes, neither "
                                           "version")
                                .arg(round)
                                .arg(delayMs)
                                .arg(now.size())));
        sawFirst = sawFirst || now == first;
        sawSecond = sawSecond || now == second;
    }
    QVERIFY(sawFirst && sawSecond);
}

void TestDataSafety::fileSizeLimit_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("Personnel.csv") << QStringLiteral("personnel");
    QTest::newRow("AgencyInfo.csv") << QStringLiteral("agency");
}

// A save refused by the file-size limit is reported with the path and leaves the file as it was.
void TestDataSafety::fileSizeLimit() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName(kind));
    const QByteArray old = "old content that must survive\r\n";
    QVERIFY(test::writeFile(path, old));

    int pipeFds[2];
    QCOMPARE(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            std::_Exit(4);
        const Status status = save(kind, dir.path(), 1);
        const QByteArray report = (status.ok ? "ok\n" : "failed\n") + status.error.toUtf8();
        if (::write(pipeFds[1], report.constData(), size_t(report.size())) != report.size())
            std::_Exit(5);
        std::_Exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(pipeFds[0]);
    int waitStatus = 0;
    QCOMPARE(::waitpid(pid, &waitStatus, 0), pid);
    QVERIFY(WIFEXITED(waitStatus));
    QCOMPARE(WEXITSTATUS(waitStatus), 0);

    const qsizetype lineEnd = report.indexOf('\n');
    QCOMPARE(report.left(lineEnd), QByteArray("failed"));
    const QString error = QString::fromUtf8(report.mid(lineEnd + 1));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QCOMPARE(test::readFile(path), old);
}

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], "--writer") == 0) {
        QCoreApplication app(argc, argv);
        runWriter(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TestDataSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datasafety.moc"
