// The authenticated file download and the aircraft database addresses, against volantix-sim over
// real HTTPS on the loopback interface.
#include "SimServer.h"
#include "TestFiles.h"
#include "update/Download.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <atomic>
#include <memory>

using namespace volantix;

namespace {

// The server is started with these credentials in initTestCase.
const QString kUser = QStringLiteral("agent");
const QString kPassword = QStringLiteral("Pa55-w0rd!"); // must never show in a message
const QString kDbFile = QStringLiteral("/Skyfolio/Users/skyblue/ACinfo.cdb");
const QString kInstaller = QStringLiteral("/files/VX_Installer.exe");
const QString kVersionPage = QStringLiteral("/files/VXVer.htm");
// Written at the target before a download. Each failing case checks that these bytes are still
// there.
const QByteArray kOldContent = "the copy from last week\r\n";
// Uses http and a host that is never contacted. Only the URL-building tests use it, and they
// compare strings alone.
const QString kUsersFolder = QStringLiteral("http://db.example/Skyfolio/Users/");

// Raw bytes: CR LF, a NUL and a byte that is not UTF-8 must all arrive unchanged.
const QByteArray kFleet("0x00000000,1,WU,LV-ABC,ATR72,15\r\n0x00000000,2,WU,LV-XYZ,\xE9\0,15\r\n",
                        64);
// Served from the folder above the database folder and from the data folder's top. Receiving these
// bytes would mean a name climbed out of its own folder.
const QByteArray kOutside = "outside the database folders\r\n";
// 2 + 3000 + 3 = 3005 bytes, well above the 100-byte cap that failsWithoutStatus sets.
const QByteArray kInstallerBytes = QByteArray("MZ") + QByteArray(3000, '\x7f') + "end";

// The message for an answer outside 2xx: its status line, then every header line it carried.
QString messageOf(int status, const QString& reason, const QStringList& headerLines) {
    // For example, 404 and "Not Found" with two header lines give "HTTP 404 - Not Found\r\n"
    // followed by each line and its own CR LF.
    QString text = QStringLiteral("HTTP %1 - %2\r\n").arg(status).arg(reason);
    for (const QString& line : headerLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The header lines of one logged request, as sent.
QStringList headerLinesOf(const QJsonObject& request) {
    QStringList lines;
    // A request with no headerLines key gives an empty array, and so an empty list.
    for (const QJsonValue& line : request.value(QStringLiteral("headerLines")).toArray())
        lines.append(line.toString());
    return lines;
}

// Matches the name followed directly by a colon, ignoring case. "host: x" matches "Host", but
// "Hostname: x" does not.
QStringList linesStartingWith(const QStringList& lines, const QString& name) {
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(name + QLatin1Char(':'), Qt::CaseInsensitive))
            found.append(line);
    return found;
}

// The paths appear in the order the server logged the requests.
QStringList pathsOf(const QJsonArray& requests) {
    QStringList paths;
    for (const QJsonValue& request : requests)
        paths.append(request.toObject().value(QStringLiteral("path")).toString());
    return paths;
}

} // namespace

// One server and one data folder serve the whole test case. init resets the server and replaces
// the working folder before each test, so request counts and folder listings cover only the
// current test.
class TestDownload : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void base64Encode_data();
    void base64Encode();
    void requestHeaders_data();
    void requestHeaders();
    void storesTheBody_data();
    void storesTheBody();
    void statusOutside2xx_data();
    void statusOutside2xx();
    void failsWithoutStatus_data();
    void failsWithoutStatus();
    void anotherStationsLockLeavesTheFileAlone();
    void redirects_data();
    void redirects();
    void credentialsStayWithTheirHost_data();
    void credentialsStayWithTheirHost();
    void aircraftDbFileUrl_data();
    void aircraftDbFileUrl();
    void aircraftDbNamesStayInTheirFolder_data();
    void aircraftDbNamesStayInTheirFolder();
    void builtInSiteSettings();

private:
    QString url(const QString& path) const { return sim_.baseUrl() + path; }
    // The CA bundle is the server's own, so its loopback certificate is accepted. All other
    // options keep their defaults.
    DownloadOptions trusting() const {
        DownloadOptions options;
        options.caBundle = sim_.caFile();
        return options;
    }
    // The path lies inside the current test's working folder, which init replaces.
    QString target(const QString& name) const { return work_->filePath(name); }
    // Chains faults so that /hop1 leads to /hop2 ... and /hopN to last.
    bool chainRedirects(int hops, const QString& last);

    // Holds the files the server serves. It lives as long as the test object.
    QTemporaryDir dataDir_;
    // Held by pointer so that init can swap in a new folder, which deletes the previous one.
    std::unique_ptr<QTemporaryDir> work_;
    SimServer sim_;
};

// Lays out the served files: the fleet under db/skyblue, and the "outside" bytes in db itself and
// one level above it. It then starts the server with the database root, the credentials and the
// installer file.
void TestDownload::initTestCase() {
    QVERIFY(dataDir_.isValid());
    const QString db = dataDir_.filePath(QStringLiteral("db"));
    QVERIFY(test::writeFile(db + QStringLiteral("/skyblue/ACinfo.cdb"), kFleet));
    QVERIFY(test::writeFile(db + QStringLiteral("/ACinfo.cdb"), kOutside));
    QVERIFY(test::writeFile(dataDir_.filePath(QStringLiteral("ACinfo.cdb")), kOutside));
    const QString installer = dataDir_.filePath(QStringLiteral("installer.exe"));
    QVERIFY(test::writeFile(installer, kInstallerBytes));
    QVERIFY2(sim_.start({QStringLiteral("--db-root"), db, QStringLiteral("--db-user"), kUser,
                         QStringLiteral("--db-password"), kPassword, QStringLiteral("--installer"),
                         installer}),
             qPrintable(sim_.errorString()));
}

// Runs before every test. A failed reset stops the test before anything else runs.
void TestDownload::init() {
    QVERIFY2(sim_.reset(), qPrintable(sim_.errorString()));
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
}

// With hops = 3, /hop1 redirects to /hop2, /hop2 to /hop3, and /hop3 to last. It returns false at
// the first fault the server refuses.
bool TestDownload::chainRedirects(int hops, const QString& last) {
    for (int hop = 1; hop <= hops; ++hop) {
        const QString next = hop == hops ? last : url(QStringLiteral("/hop%1").arg(hop + 1));
        if (!sim_.setFault(QStringLiteral("/hop%1").arg(hop), QStringLiteral("redirect"), next))
            return false;
    }
    return true;
}

void TestDownload::base64Encode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "";
    // Base64 works on 3-byte groups. A leftover of 2 bytes ends in one "=" ("a:" gives "YTo="), a
    // leftover of 1 byte ends in two ("abc:" is 4 bytes and gives "YWJjOg=="), and 3 bytes end in
    // none ("ab:").
    QTest::newRow("user a, no password") << "a:"
                                         << "YTo=";
    QTest::newRow("two padding characters") << "abcd:"
                                            << "YWJjZDo=";
    QTest::newRow("one padding character") << "abc:"
                                           << "YWJjOg==";
    QTest::newRow("no padding") << "ab:"
                                << "YWI6";
    QTest::newRow("default database user") << "pevo:pevo"
                                           << "cGV2bzpwZXZv";
    QTest::newRow("RFC 7617 example") << "Aladdin:open sesame"
                                      << "QWxhZGRpbjpvcGVuIHNlc2FtZQ==";
    // Each of the two letters is two bytes in UTF-8, so 5 bytes are encoded, which leaves one "=".
    QTest::newRow("letters beyond ASCII as UTF-8") << QString::fromUtf8("ñ:é") << "w7E6w6k=";
    // The expected output uses "+" and "/", the two characters past letters and digits.
    QTest::newRow("alphabet's last two characters") << "~~~???"
                                                    << "fn5+Pz8/";
}

void TestDownload::base64Encode() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Base64Encode(text), expected);
}

// The header is present whenever the user or the password is non-empty. Its text encodes
// "user:password", so an empty user with "pw" encodes ":pw".
void TestDownload::requestHeaders_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("authorization"); // empty: no such header

    QTest::newRow("no credentials") << ""
                                    << ""
                                    << "";
    QTest::newRow("user only") << "a"
                               << ""
                               << "Basic YTo=";
    QTest::newRow("password only") << ""
                                   << "pw"
                                   << "Basic OnB3";
    QTest::newRow("both") << "pevo"
                          << "pevo"
                          << "Basic cGV2bzpwZXZv";
}

// Exactly one request must reach the server. The Host line is checked to occur once and is then
// removed, because its value depends on the server's address. The remaining lines must match the
// list exactly and in order.
void TestDownload::requestHeaders() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, authorization);

    const DownloadResult result = downloadFile(url(kInstaller), target(QStringLiteral("setup.exe")),
                                               user, password, trusting());
    QVERIFY2(result.ok, qPrintable(result.message));

    const QJsonArray requests = sim_.requests();
    QCOMPARE(requests.size(), 1);
    QStringList lines = headerLinesOf(requests.at(0).toObject());
    QCOMPARE(linesStartingWith(lines, QStringLiteral("Host")).size(), 1);
    lines.removeAll(linesStartingWith(lines, QStringLiteral("Host")).value(0));
    QStringList expected{QStringLiteral("User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64)"),
                         QStringLiteral("Accept: */*"), QStringLiteral("Cache-Control: no-cache")};
    if (!authorization.isEmpty())
        expected.append(QStringLiteral("Authorization: ") + authorization);
    QCOMPARE(lines, expected);
}

void TestDownload::storesTheBody_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("capitalScheme");
    QTest::addColumn<QString>("faultMode");
    QTest::addColumn<QString>("faultArg");
    QTest::addColumn<bool>("existing"); // a file is already at the target
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("database file, new") << kDbFile << false << ""
                                        << "" << false << 200 << kFleet;
    QTest::newRow("database file replaces the old copy") << kDbFile << false << ""
                                                         << "" << true << 200 << kFleet;
    QTest::newRow("HTTPS in capitals") << kInstaller << true << ""
                                       << "" << true << 200 << kInstallerBytes;
    // The row expects the old content to be replaced by an empty file.
    QTest::newRow("empty 200 writes an empty file") << kInstaller << false << "body"
                                                    << "" << true << 200 << QByteArray();
    QTest::newRow("204 counts as success") << kInstaller << false << "status"
                                           << "204" << true << 204 << QByteArray();
    // The expected status and bytes show the fault argument read as a code, then the body after
    // the colon.
    QTest::newRow("206 is in range too") << kInstaller << false << "status"
                                         << "206:partial" << false << 206 << QByteArray("partial");
}

// Every row starts the download from the same target name, and some rows put old content there
// first. A success must leave the expected bytes, an empty message and the status the server gave.
void TestDownload::storesTheBody() {
    QFETCH(QString, path);
    QFETCH(bool, capitalScheme);
    QFETCH(QString, faultMode);
    QFETCH(QString, faultArg);
    QFETCH(bool, existing);
    QFETCH(int, status);
    QFETCH(QByteArray, expected);

    if (!faultMode.isEmpty())
        QVERIFY2(sim_.setFault(path, faultMode, faultArg), qPrintable(sim_.errorString()));
    const QString file = target(QStringLiteral("ACinfo.cdb"));
    if (existing)
        QVERIFY(test::writeFile(file, kOldContent));
    QString address = url(path);
    if (capitalScheme)
        address.replace(0, 5, QStringLiteral("HTTPS"));
    QVERIFY(address.startsWith(QLatin1String(capitalScheme ? "HTTPS://" : "https://")));

    const DownloadResult result = downloadFile(address, file, kUser, kPassword, trusting());
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(result.status, status);
    QVERIFY(result.message.isEmpty());
    QVERIFY(QFileInfo(file).isFile());
    QCOMPARE(test::readFile(file), expected);
    // Nothing but the target is left behind (no temporary copy).
    QCOMPARE(QDir(work_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("ACinfo.cdb")});
}

void TestDownload::statusOutside2xx_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("faultArg"); // status fault; empty: none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("headerLines"); // as volantix-sim sends them, in order

    // The lengths are those of the sim's JSON error bodies; it sends no Date.
    QTest::newRow("404 missing file")
        << "/Skyfolio/Users/skyblue/EFB_AC_NONE.cdb" << kPassword << "" << 404 << "Not Found"
        << QStringList{"Content-Length: 24", "Content-Type: application/json",
                       "Keep-Alive: timeout=1, max=5"};
    QTest::newRow("401 wrong password")
        << kDbFile << "wrong"
        << "" << 401 << "Unauthorized"
        << QStringList{"Content-Length: 39", "Content-Type: application/json",
                       "Keep-Alive: timeout=1, max=5",
                       "WWW-Authenticate: Basic realm=\"Skyfolio\""};
    QTest::newRow("401 no credentials")
        << kDbFile << ""
        << "" << 401 << "Unauthorized"
        << QStringList{"Content-Length: 39", "Content-Type: application/json",
                       "Keep-Alive: timeout=1, max=5",
                       "WWW-Authenticate: Basic realm=\"Skyfolio\""};
    QTest::newRow("500 server error")
        << kDbFile << kPassword << "500" << 500 << "Internal Server Error"
        << QStringList{"Content-Length: 31", "Content-Type: application/json",
                       "Keep-Alive: timeout=1, max=5"};
    QTest::newRow("300 just above the range")
        << kInstaller << kPassword << "300:" << 300 << "Multiple Choice"
        << QStringList{"Content-Length: 31", "Content-Type: application/json",
                       "Keep-Alive: timeout=1, max=5"};
}

// An empty password row sends no user either, which gives the no-credentials case.
void TestDownload::statusOutside2xx() {
    QFETCH(QString, path);
    QFETCH(QString, password);
    QFETCH(QString, faultArg);
    QFETCH(int, status);
    QFETCH(QString, reason);
    QFETCH(QStringList, headerLines);

    if (!faultArg.isEmpty())
        QVERIFY2(sim_.setFault(path, QStringLiteral("status"), faultArg),
                 qPrintable(sim_.errorString()));
    const QString file = target(QStringLiteral("ACinfo.cdb"));
    // The target holds old bytes first, so the last checks show that a refused download leaves
    // them untouched and adds no other file.
    QVERIFY(test::writeFile(file, kOldContent));

    const DownloadResult result =
        downloadFile(url(path), file, password.isEmpty() ? QString() : kUser, password, trusting());
    QVERIFY(!result.ok);
    QCOMPARE(result.status, status);
    QCOMPARE(result.reason, reason);
    QCOMPARE(result.headerLines, headerLines);
    QCOMPARE(result.message, messageOf(status, reason, headerLines));
    QVERIFY(!result.message.contains(kPassword));
    QCOMPARE(test::readFile(file), kOldContent);
    QCOMPARE(QDir(work_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("ACinfo.cdb")});
}

void TestDownload::failsWithoutStatus_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expectedMessage"); // ending in "*": the start of the message

    QTest::newRow("refused connection") << "closed port"
                                        << "The download failed: *";
    QTest::newRow("cut-off body") << "truncate"
                                  << "The download failed: *";
    QTest::newRow("untrusted certificate") << "no CA"
                                           << "The download failed: *";
    QTest::newRow("larger than the cap")
        << "cap"
        << "The download failed: the file is larger than 100 bytes.";
    QTest::newRow("cancelled") << "cancel"
                               << "The download was cancelled.";
    QTest::newRow("target folder does not exist") << "missing folder"
                                                  << "Cannot save *";
    QTest::newRow("target is a folder") << "folder"
                                        << "Cannot save *";
}

// Each kind changes one thing from a working download: the address, the options or the target.
// Every case must fail with a one-line message, keep the old file, create no folder, and leave the
// working folder with only ACinfo.cdb.
void TestDownload::failsWithoutStatus() {
    QFETCH(QString, kind);
    QFETCH(QString, expectedMessage);

    DownloadOptions options = trusting();
    QString address = url(kDbFile);
    QString file = target(QStringLiteral("ACinfo.cdb"));
    QVERIFY(test::writeFile(file, kOldContent));
    // The flag starts as true, so when the cancel case passes it in, the download sees a request
    // to cancel from the start.
    std::atomic<bool> cancel{true};
    // Declared outside the branches so it lives to the end of the test. Only the closed-port case
    // starts it.
    SimServer closed;

    if (kind == QLatin1String("closed port")) {
        // A second server is started and stopped only to get a loopback address with no server
        // behind it.
        QVERIFY2(closed.start(), qPrintable(closed.errorString()));
        const QString closedBase = closed.baseUrl();
        QVERIFY(closed.stop());
        address = closedBase + kDbFile;
    } else if (kind == QLatin1String("truncate")) {
        QVERIFY(sim_.setFault(kDbFile, QStringLiteral("truncate")));
    } else if (kind == QLatin1String("no CA")) {
        options.caBundle.clear();
    } else if (kind == QLatin1String("cap")) {
        options.maxBodyBytes = 100;
        address = url(kInstaller);
    } else if (kind == QLatin1String("cancel")) {
        options.cancel = &cancel;
    } else if (kind == QLatin1String("missing folder")) {
        file = target(QStringLiteral("no such folder/ACinfo.cdb"));
    } else if (kind == QLatin1String("folder")) {
        // The target is the working folder itself, which cannot be written as a file.
        file = work_->path();
    }

    const DownloadResult result = downloadFile(address, file, kUser, kPassword, options);
    QVERIFY(!result.ok);
    if (expectedMessage.endsWith(QLatin1Char('*'))) {
        expectedMessage.chop(1);
        QVERIFY2(result.message.startsWith(expectedMessage), qPrintable(result.message));
        QVERIFY2(result.message.size() > expectedMessage.size(), "the message says why");
    } else {
        QCOMPARE(result.message, expectedMessage);
    }
    QVERIFY(!result.message.contains(kPassword));
    QVERIFY(!result.message.contains(QLatin1Char('\n'))); // one short line

    // The checks use the usual target path even when this case chose another target.
    QCOMPARE(test::readFile(target(QStringLiteral("ACinfo.cdb"))), kOldContent);
    QVERIFY(!QFileInfo::exists(target(QStringLiteral("no such folder"))));
    QVERIFY(QFileInfo(work_->path()).isDir());
    QCOMPARE(QDir(work_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("ACinfo.cdb")});
}

// A lock file held at "<target>.lock" makes the download wait 200 ms and then give up. Its message
// must name the target's native path and this machine's host name. Once the lock is released, the
// same call succeeds and replaces the old bytes.
void TestDownload::anotherStationsLockLeavesTheFileAlone() {
    const QString file = target(QStringLiteral("ACinfo.cdb"));
    QVERIFY(test::writeFile(file, kOldContent));
    QLockFile held(file + QStringLiteral(".lock"));
    QVERIFY(held.tryLock(0));
    DownloadOptions options = trusting();
    options.locks.waitMs = 200;
    const DownloadResult result = downloadFile(url(kDbFile), file, kUser, kPassword, options);
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(QDir::toNativeSeparators(file)) &&
                 result.message.contains(QSysInfo::machineHostName()),
             qPrintable(result.message));
    QCOMPARE(test::readFile(file), kOldContent);
    held.unlock();
    QVERIFY(downloadFile(url(kDbFile), file, kUser, kPassword, options).ok);
    QVERIFY(test::readFile(file) != kOldContent);
}

// The requests column counts hits on the server. Six hops fail after six requests, before any
// request for the installer, and an http Location stops after the first request.
void TestDownload::redirects_data() {
    QTest::addColumn<int>("hops");
    QTest::addColumn<QString>("scheme"); // of the last Location
    QTest::addColumn<QString>("expectedMessage");
    QTest::addColumn<int>("requests"); // that reach the server

    QTest::newRow("one redirect") << 1 << "https"
                                  << "" << 2;
    QTest::newRow("five redirects") << 5 << "https"
                                    << "" << 6;
    QTest::newRow("six redirects")
        << 6 << "https"
        << "The download failed: the server redirected more than 5 times." << 6;
    QTest::newRow("https to http")
        << 1 << "http"
        << "The download failed: the server redirected to an address that is not allowed (a "
           "secure download never continues over http)."
        << 1;
}

void TestDownload::redirects() {
    QFETCH(int, hops);
    QFETCH(QString, scheme);
    QFETCH(QString, expectedMessage);
    QFETCH(int, requests);

    QString last = url(kInstaller);
    last.replace(0, 5, scheme);
    QVERIFY2(chainRedirects(hops, last), qPrintable(sim_.errorString()));
    const QString file = target(QStringLiteral("setup.exe"));
    QVERIFY(test::writeFile(file, kOldContent));

    const DownloadResult result =
        downloadFile(url(QStringLiteral("/hop1")), file, QString(), QString(), trusting());
    QCOMPARE(result.message, expectedMessage);
    QCOMPARE(result.ok, expectedMessage.isEmpty());
    // A failed chain must leave the old bytes in place.
    QCOMPARE(test::readFile(file), result.ok ? kInstallerBytes : kOldContent);
    const QStringList paths = pathsOf(sim_.requests());
    QCOMPARE(paths.size(), requests);
    QCOMPARE(paths.first(), QStringLiteral("/hop1"));
    // The installer path is requested only when the download succeeds.
    QCOMPARE(paths.contains(kInstaller), result.ok);
}

void TestDownload::credentialsStayWithTheirHost_data() {
    QTest::addColumn<QString>("fromHost");
    QTest::addColumn<QString>("toHost");
    QTest::addColumn<bool>("sentAgain");

    QTest::newRow("same host") << "127.0.0.1"
                               << "127.0.0.1" << true;
    QTest::newRow("127.0.0.1 to localhost") << "127.0.0.1"
                                            << "localhost" << false;
    QTest::newRow("localhost to 127.0.0.1") << "localhost"
                                            << "127.0.0.1" << false;
}

void TestDownload::credentialsStayWithTheirHost() {
    QFETCH(QString, fromHost);
    QFETCH(QString, toHost);
    QFETCH(bool, sentAgain);

    QString to = url(kDbFile);
    to.replace(QStringLiteral("127.0.0.1"), toHost);
    QVERIFY(sim_.setFault(QStringLiteral("/start"), QStringLiteral("redirect"), to));
    QString from = url(QStringLiteral("/start"));
    from.replace(QStringLiteral("127.0.0.1"), fromHost);
    const QString file = target(QStringLiteral("ACinfo.cdb"));

    const DownloadResult result = downloadFile(from, file, kUser, kPassword, trusting());
    const QString authorization = QStringLiteral("Authorization: Basic ") +
                                  Base64Encode(kUser + QLatin1Char(':') + kPassword);
    const QJsonArray requests = sim_.requests();
    QCOMPARE(pathsOf(requests), (QStringList{QStringLiteral("/start"), kDbFile}));
    const QStringList first = headerLinesOf(requests.at(0).toObject());
    const QStringList second = headerLinesOf(requests.at(1).toObject());
    QCOMPARE(linesStartingWith(first, QStringLiteral("Authorization")), QStringList{authorization});
    QCOMPARE(linesStartingWith(second, QStringLiteral("Host")).value(0),
             QStringLiteral("Host: ") + QUrl(to).authority());
    QCOMPARE(linesStartingWith(second, QStringLiteral("Authorization")),
             sentAgain ? QStringList{authorization} : QStringList());

    // Without credentials the database refuses, and nothing is stored.
    QCOMPARE(result.ok, sentAgain);
    QCOMPARE(result.status, sentAgain ? 200 : 401);
    // The comparison expects test::readFile's "<missing>" result, the same one used wherever no
    // file should have been written.
    QCOMPARE(test::readFile(file), sentAgain ? kFleet : QByteArray("<missing>"));
}

// Each row gives a users folder address, a database name, a file name and the exact URL expected.
void TestDownload::aircraftDbFileUrl_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    const QString base = kUsersFolder;
    QTest::newRow("trimmed and lower case") << base << "  SkyBlue  "
                                            << "ACinfo.cdb" << base + "skyblue/ACinfo.cdb";
    QTest::newRow("aircraft file") << base << "skyblue"
                                   << "EFB_AC_LV-ABC.cdb" << base + "skyblue/EFB_AC_LV-ABC.cdb";
    // A missing final slash is added, so the result equals the one built from kUsersFolder.
    QTest::newRow("base without the last slash") << "http://db.example/Skyfolio/Users"
                                                 << "skyblue"
                                                 << "ACinfo.cdb" << base + "skyblue/ACinfo.cdb";
    // A name of blanks trims to an empty segment, which leaves two slashes in a row.
    QTest::newRow("empty name gives two slashes") << base << "   "
                                                  << "ACinfo.cdb" << base + "/ACinfo.cdb";

    // Names that try to leave their folder or the path.
    QTest::newRow("slash and dots stay in one segment")
        << base << "../x"
        << "ACinfo.cdb" << base + "..%2Fx/ACinfo.cdb";
    QTest::newRow("slash") << base << "sky/blue"
                           << "ACinfo.cdb" << base + "sky%2Fblue/ACinfo.cdb";
    QTest::newRow("backslash and dots") << base << "..\\admin"
                                        << "ACinfo.cdb" << base + "..%5Cadmin/ACinfo.cdb";
    // Dots of a whole "." or ".." segment become %2E, so no client or server can treat the segment
    // as the current or parent folder.
    QTest::newRow("dot-dot segment") << base << ".."
                                     << "ACinfo.cdb" << base + "%2E%2E/ACinfo.cdb";
    QTest::newRow("dot-dot with blanks") << base << "  ..  "
                                         << "ACinfo.cdb" << base + "%2E%2E/ACinfo.cdb";
    QTest::newRow("dot segment") << base << " . "
                                 << "ACinfo.cdb" << base + "%2E/ACinfo.cdb";
    QTest::newRow("dot alone") << base << "."
                               << "ACinfo.cdb" << base + "%2E/ACinfo.cdb";
    QTest::newRow("colon") << base << "c:admin"
                           << "ACinfo.cdb" << base + "c%3Aadmin/ACinfo.cdb";
    QTest::newRow("query and fragment in the name")
        << base << "sky?user=root#x"
        << "ACinfo.cdb" << base + "sky%3Fuser%3Droot%23x/ACinfo.cdb";
    // The name is lowered first and "%" is then encoded as %25, so "sky%2F..%2Fadmin" becomes
    // "sky%252f..%252fadmin".
    QTest::newRow("percent is encoded again")
        << base << "sky%2F..%2Fadmin"
        << "ACinfo.cdb" << base + "sky%252f..%252fadmin/ACinfo.cdb";
    QTest::newRow("NUL") << base << QStringLiteral("sky") + QChar(0) + QStringLiteral("blue")
                         << "ACinfo.cdb" << base + "sky%00blue/ACinfo.cdb";
    // The name is lowered before encoding, which is why "Host: evil" appears as "host%3A%20evil".
    QTest::newRow("CR LF") << base << "sky\r\nHost: evil"
                           << "ACinfo.cdb" << base + "sky%0D%0Ahost%3A%20evil/ACinfo.cdb";
    QTest::newRow("blank") << base << "sky blue"
                           << "ACinfo.cdb" << base + "sky%20blue/ACinfo.cdb";
    // The file name is encoded but keeps its case, and each of its slashes becomes %2F.
    QTest::newRow("file name with a path")
        << base << "skyblue"
        << "../../etc/passwd" << base + "skyblue/..%2F..%2Fetc%2Fpasswd";
    QTest::newRow("backslash, space, query and fragment")
        << base << "a\\b c"
        << "x?y#z.cdb" << base + "a%5Cb%20c/x%3Fy%23z.cdb";
}

// The database name is one path segment under the users folder, whatever it holds, and the file
// name one more.
void TestDownload::aircraftDbFileUrl() {
    QFETCH(QString, base);
    QFETCH(QString, database);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const QString url = volantix::aircraftDbFileUrl(base, database, file);

    QVERIFY2(url.startsWith(kUsersFolder), qPrintable(url));
    const QString rest = url.mid(kUsersFolder.size());
    QCOMPARE(rest.count(u'/'), 1);
    const QString segment = rest.section(u'/', 0, 0);
    QVERIFY2(segment != u"." && segment != u"..", qPrintable(url));
    // The segment is empty exactly when the name is only blanks.
    QCOMPARE(segment.isEmpty(), database.trimmed().isEmpty());
    for (const QChar c : url)
        QVERIFY2(c.unicode() > 0x20 && c.unicode() < 0x7F && c != u'\\' && c != u'?' && c != u'#',
                 qPrintable(url));
    // Decoded, the pieces give back the names as the program means them.
    QCOMPARE(QUrl::fromPercentEncoding(segment.toLatin1()), database.trimmed().toLower());
    // The file name decodes back unchanged, without lowering.
    QCOMPARE(QUrl::fromPercentEncoding(rest.section(u'/', 1).toLatin1()), file);
    const QUrl parsed(url, QUrl::StrictMode);
    QVERIFY2(parsed.isValid(), qPrintable(parsed.errorString()));
    QCOMPARE(parsed.host(), QStringLiteral("db.example"));
    QCOMPARE(parsed.path(QUrl::FullyEncoded).count(u'/'), 4); // "/Skyfolio/Users/<name>/<file>"

    QCOMPARE(url, expected);
}

// Run against the real server, encoded climbing names answer 400. The empty name and the wrong
// letter case answer 404, and only the normal name with spaces around it answers 200.
void TestDownload::aircraftDbNamesStayInTheirFolder_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");

    QTest::newRow("SkyBlue with spaces") << "  SkyBlue  "
                                         << "ACinfo.cdb" << 200;
    QTest::newRow("../x") << "../x"
                          << "ACinfo.cdb" << 400;
    QTest::newRow("..") << ".."
                        << "ACinfo.cdb" << 400;
    QTest::newRow(".") << "."
                       << "ACinfo.cdb" << 400;
    QTest::newRow("file climbing out") << "skyblue"
                                       << "../ACinfo.cdb" << 400;
    QTest::newRow("file climbing twice") << "skyblue"
                                         << "../../ACinfo.cdb" << 400;
    QTest::newRow("backslash") << "skyblue"
                               << "..\\ACinfo.cdb" << 400;
    QTest::newRow("empty name") << ""
                                << "ACinfo.cdb" << 404;
    QTest::newRow("other letter case") << "skyblue"
                                       << "acinfo.cdb" << 404;
}

void TestDownload::aircraftDbNamesStayInTheirFolder() {
    QFETCH(QString, database);
    QFETCH(QString, file);
    QFETCH(int, status);

    const QString address =
        volantix::aircraftDbFileUrl(url(QStringLiteral("/Skyfolio/Users/")), database, file);
    const QString saved = target(QStringLiteral("ACinfo.cdb"));
    const DownloadResult result = downloadFile(address, saved, kUser, kPassword, trusting());
    QCOMPARE(result.status, status);
    QCOMPARE(result.ok, status == 200);
    QCOMPARE(test::readFile(saved), status == 200 ? kFleet : QByteArray("<missing>"));
    // The address reached the server as built: no client folded its dots away.
    const QJsonArray requests = sim_.requests();
    QCOMPARE(requests.size(), 1);
    // The logged target, put after the server's base URL, must equal the address exactly, so no
    // encoded dot or slash was undone on the way.
    QCOMPARE(url(requests.at(0).toObject().value(QStringLiteral("target")).toString()), address);
}

// A second server is started with only the database root. The fleet file downloads with the user
// and password given here, and the installer it serves is 64 KiB starting with "MZ", not the file
// given in initTestCase.
void TestDownload::builtInSiteSettings() {
    const QString db = dataDir_.filePath(QStringLiteral("db"));
    SimServer site;
    QVERIFY2(site.start({QStringLiteral("--db-root"), db}), qPrintable(site.errorString()));
    DownloadOptions options;
    options.caBundle = site.caFile();

    const QString fleet = target(QStringLiteral("ACinfo.cdb"));
    DownloadResult result = downloadFile(site.baseUrl() + kDbFile, fleet, QStringLiteral("pevo"),
                                         QStringLiteral("pevo"), options);
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(test::readFile(fleet), kFleet);

    const QString installer = target(QStringLiteral("VX_Installer.exe"));
    result = downloadFile(site.baseUrl() + kInstaller, installer, QString(), QString(), options);
    QVERIFY2(result.ok, qPrintable(result.message));
    const QByteArray bytes = test::readFile(installer);
    QCOMPARE(bytes.size(), 64 * 1024);
    QVERIFY(bytes.startsWith("MZ"));
    // At most one byte in 64 may be zero.
    QVERIFY(bytes.count('\0') < bytes.size() / 64); // not a block of zeros
}

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
