// The DCS's answers kept for working offline: what is found again, what never is, and what a
// damaged or foreign file becomes.

#include "dcs/DcsCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace volantix;

namespace {

// Fixed DCS address, day and fetch time shared by every test, so keys and stored times line up;
// kFetched is in UTC so stored times do not move with the machine's zone.
const QString kDcs = QStringLiteral("https://dcs.example.org");
const QDate kDay(2026, 12, 13);
const QDateTime kFetched(kDay, QTime(6, 12), Qt::UTC);

// Key for a flight-list answer. An empty registration asks for the whole departure and a set one
// for one aircraft. The flight field stays empty, so the key can never equal a manifest key.
DcsAnswerKey flightsOf(const QString& departure, const QString& registration = {}) {
    return {kDcs, kDay, departure, registration, {}};
}

// Key for a manifest answer. The registration is left empty and the flight is set, so it differs
// from every flightsOf key of the same departure.
DcsAnswerKey manifestOf(const QString& departure, const QString& flight) {
    return {kDcs, kDay, departure, {}, flight};
}

} // namespace

class TestDcsCache : public QObject {
    Q_OBJECT
private slots:
    // Fixes the locale so the age texts and the month name from fetchedAtText compare the same on
    // any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void anAnswerIsFoundOnlyUnderItsOwnKey();
    void namesFromTheDcsStayInTheFolder_data();
    void namesFromTheDcsStayInTheFolder();
    void aDamagedFileIsRemovedAndNamed_data();
    void aDamagedFileIsRemovedAndNamed();
    void answersLiveSevenDays();
    void agesAndTimesAsTheAgentReadsThem_data();
    void agesAndTimesAsTheAgentReadsThem();
};

void TestDcsCache::anAnswerIsFoundOnlyUnderItsOwnKey() {
    QTemporaryDir dir;
    DcsCache cache(dir.filePath(QStringLiteral("Cache"))); // made on the first keep
    const QDateTime now = kFetched.addSecs(3600);
    // Before any keep the folder does not exist, and a find must simply come back without an
    // answer.
    QVERIFY(!cache.find(flightsOf(QStringLiteral("PTY")), now).answer);
    // Three keys that share DCS, day and departure but differ in registration or flight; each must
    // land in a file of its own.
    QVERIFY(cache.keep(flightsOf(QStringLiteral("PTY")), QStringLiteral("{\"all\":1}"), kFetched));
    QVERIFY(cache.keep(flightsOf(QStringLiteral("PTY"), QStringLiteral("HP-1501")),
                       QStringLiteral("{\"one\":1}"), kFetched));
    QVERIFY(cache.keep(manifestOf(QStringLiteral("PTY"), QStringLiteral("301")),
                       QStringLiteral("{\"manifest\":301}"), kFetched.addSecs(60)));

    // Letter case and blanks of the typed codes do not matter; the DCS speaks capitals.
    const DcsCache::Lookup all = cache.find(flightsOf(QStringLiteral(" pty ")), now);
    QVERIFY(all.answer);
    QCOMPARE(all.answer->text, QStringLiteral("{\"all\":1}"));
    QCOMPARE(all.answer->fetched, kFetched);
    QCOMPARE(all.problem, QString());
    // The registration is typed in lower case too and still finds the aircraft's own answer, not
    // the whole-departure one.
    QCOMPARE(
        cache.find(flightsOf(QStringLiteral("PTY"), QStringLiteral("hp-1501")), now).answer->text,
        QStringLiteral("{\"one\":1}"));
    const DcsCache::Lookup manifest =
        cache.find(manifestOf(QStringLiteral("PTY"), QStringLiteral("301")), now);
    QCOMPARE(manifest.answer->text, QStringLiteral("{\"manifest\":301}"));
    // Each answer carries its own fetched time: the manifest was kept sixty seconds after the
    // lists.
    QCOMPARE(manifest.answer->fetched, kFetched.addSecs(60));

    // Every other key finds nothing: another DCS, day, departure, aircraft or flight.
    const QList<DcsAnswerKey> others = {
        {QStringLiteral("https://other.example.org"), kDay, QStringLiteral("PTY"), {}, {}},
        {kDcs, kDay.addDays(1), QStringLiteral("PTY"), {}, {}},
        flightsOf(QStringLiteral("DAV")),
        flightsOf(QStringLiteral("PTY"), QStringLiteral("HP-1610")),
        manifestOf(QStringLiteral("PTY"), QStringLiteral("303")),
    };
    for (const DcsAnswerKey& other : others) {
        const DcsCache::Lookup found = cache.find(other, now);
        // The failure message names the DCS and departure so the failing key can be told apart.
        QVERIFY2(!found.answer, qPrintable(other.dcs + u' ' + other.departure));
        QCOMPARE(found.problem, QString());
    }
    // A newer answer replaces the one kept before.
    QVERIFY(cache.keep(flightsOf(QStringLiteral("PTY")), QStringLiteral("{\"all\":2}"), now));
    QCOMPARE(cache.find(flightsOf(QStringLiteral("PTY")), now).answer->text,
             QStringLiteral("{\"all\":2}"));
    // Three files after four keeps: keeping again under a known key overwrites its file instead of
    // adding one.
    QCOMPARE(QDir(cache.folder()).entryList(QDir::Files).size(), 3);
}

void TestDcsCache::namesFromTheDcsStayInTheFolder_data() {
    QTest::addColumn<QString>("departure");
    QTest::addColumn<QString>("flight");
    // Names shaped to leave or overrun the folder when used in a file name: parent steps, absolute
    // paths, line breaks, tab and NUL, and 300-character names.
    QTest::newRow("climbing out") << "../../.."
                                  << "../etc/passwd";
    QTest::newRow("absolute") << "/tmp"
                              << "C:\\Windows";
    QTest::newRow("control characters") << QStringLiteral("P\nT\u0000Y") << "3\t01";
    QTest::newRow("long") << QString(300, u'P') << QString(300, u'9');
}

// Whatever the DCS names a departure or a flight, its answer is one file directly in the folder,
// found again under its own key and not under one the name rule makes alike.
void TestDcsCache::namesFromTheDcsStayInTheFolder() {
    QFETCH(QString, departure);
    QFETCH(QString, flight);
    QTemporaryDir dir;
    DcsCache cache(dir.path());
    const DcsAnswerKey key = manifestOf(departure, flight);
    // Keep succeeds whatever the names hold, and writes exactly one file directly in the folder.
    QVERIFY(cache.keep(key, QStringLiteral("{}"), kFetched));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    // pathOf must resolve to the folder itself, not to a subfolder or somewhere outside it.
    QCOMPARE(QFileInfo(cache.pathOf(key)).absolutePath(), QDir(dir.path()).absolutePath());
    QVERIFY(cache.find(key, kFetched).answer);
    // Swapping each dot for a hyphen gives a key that a rule replacing unsafe characters could map
    // onto the same file name. It must miss only when the normalised keys really differ.
    const DcsAnswerKey alike =
        manifestOf(QString(departure).replace(u'.', u'-'), QString(flight).replace(u'.', u'-'));
    if (!(normalisedKey(alike) == normalisedKey(key)))
        QVERIFY(!cache.find(alike, kFetched).answer);
    // The miss above must leave the kept answer in place.
    QVERIFY(cache.find(key, kFetched).answer);
}

void TestDcsCache::aDamagedFileIsRemovedAndNamed_data() {
    QTest::addColumn<QByteArray>("bytes");
    // A well-formed kept file for the PTY flight list. Each row below breaks one part of it: its
    // length, its content, the format number, the answer's type, the fetched time or the stored
    // key.
    const QByteArray whole = keptAnswerBytes({normalisedKey(flightsOf(QStringLiteral("PTY"))),
                                              kFetched, QStringLiteral("{\"flights\":[]}")});
    QTest::newRow("cut off") << whole.left(whole.size() / 2);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
    QTest::newRow("another program's JSON") << QByteArray("{\"settings\":{\"theme\":\"dark\"}}");
    QTest::newRow("another format") << QByteArray(whole).replace("\"format\":1", "\"format\":2");
    QTest::newRow("answer not a text")
        << QByteArray(whole).replace("\"answer\":\"{\\\"flights\\\":[]}\"", "\"answer\":[]");
    QTest::newRow("fetched unreadable")
        << QByteArray(whole).replace("2026-12-13T06:12:00Z", "yesterday");
    // The file is whole, but it records another departure than the key it is stored under.
    QTest::newRow("another key") << QByteArray(whole).replace("\"departure\":\"PTY\"",
                                                              "\"departure\":\"DAV\"");
}

void TestDcsCache::aDamagedFileIsRemovedAndNamed() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    DcsCache cache(dir.path());
    const DcsAnswerKey key = flightsOf(QStringLiteral("PTY"));
    {
        // Writes the bytes straight to the path the cache uses for the key, without going through
        // keep.
        QFile file(cache.pathOf(key));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const DcsCache::Lookup found = cache.find(key, kFetched);
    QVERIFY(!found.answer);
    // The problem text must contain the file's path with native separators, so the agent can tell
    // which file was dropped.
    QVERIFY2(found.problem.contains(QDir::toNativeSeparators(cache.pathOf(key))),
             qPrintable(found.problem));
    // The same find that reports the damage also deletes the file.
    QVERIFY(!QFile::exists(cache.pathOf(key)));
    // Gone for good: the next lookup has nothing to tell.
    QCOMPARE(cache.find(key, kFetched).problem, QString());
}

void TestDcsCache::answersLiveSevenDays() {
    QTemporaryDir dir;
    DcsCache cache(dir.path());
    const DcsAnswerKey old = flightsOf(QStringLiteral("PTY"));
    const DcsAnswerKey recent = flightsOf(QStringLiteral("DAV"));
    // The PTY answer is fetched at kFetched, the DAV answer two days later.
    QVERIFY(cache.keep(old, QStringLiteral("{}"), kFetched));
    QVERIFY(cache.keep(recent, QStringLiteral("{}"), kFetched.addDays(2)));
    const QString foreign = dir.filePath(QStringLiteral("notes.txt"));
    QFile(foreign).open(QIODevice::WriteOnly);
    // The files' times as the start sees them: written 8 days and 6 days before now.
    const QDateTime now = kFetched.addDays(8);
    // File times are set by hand to match the intended ages, so removeOld sees eight and six days.
    for (const auto& [key, written] :
         {std::pair{old, now.addDays(-8)}, std::pair{recent, now.addDays(-6)}}) {
        QFile file(cache.pathOf(key));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    {
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // A file the cache never wrote, thirty days old. removeOld must not count it or touch it.
        QVERIFY(file.setFileTime(now.addDays(-30), QFileDevice::FileModificationTime));
    }
    // Not offered once past its days, even before the start removes it.
    QVERIFY(!cache.find(old, now).answer);
    QVERIFY(cache.find(old, kFetched.addDays(7)).answer);
    // Only the PTY file is removed: the DAV answer is six days old, and notes.txt is not a cache
    // file.
    QCOMPARE(cache.removeOld(now), 1);
    QVERIFY(!QFile::exists(cache.pathOf(old)));
    QVERIFY(cache.find(recent, now).answer);
    QVERIFY(QFile::exists(foreign)); // not one of its own
}

void TestDcsCache::agesAndTimesAsTheAgentReadsThem_data() {
    QTest::addColumn<int>("minutesAgo");
    QTest::addColumn<QString>("age");
    // Below one minute, and for a now before the fetch, the same "less than 1 min" text is shown.
    QTest::newRow("just now") << 0 << "less than 1 min ago";
    QTest::newRow("minutes") << 35 << "35 min ago";
    QTest::newRow("an hour") << 60 << "1 h 0 min ago";
    QTest::newRow("hours") << 134 << "2 h 14 min ago";
    // 4439 minutes is 3 days, 2 hours and 59 minutes. Once days appear only days and hours are
    // shown, and the 59 minutes are dropped.
    QTest::newRow("days") << (3 * 24 + 2) * 60 + 59 << "3 d 2 h ago";
    QTest::newRow("a clock set back") << -5 << "less than 1 min ago";
}

void TestDcsCache::agesAndTimesAsTheAgentReadsThem() {
    QFETCH(int, minutesAgo);
    // The fetch is built in local time, so the clock reading printed back is 06:12 in any zone.
    // Both times are handed over in UTC.
    const QDateTime fetched(kDay, QTime(6, 12)); // the agent's local time
    const QDateTime now = fetched.addSecs(qint64(minutesAgo) * 60);
    QTEST(ageText(fetched.toUTC(), now.toUTC()), "age");
    const QString at = fetchedAtText(fetched.toUTC(), now.toUTC());
    // A fetch on the current date shows only the time, and an older one also gets the day and
    // month. The "a clock set back" row stays on the same date, at 06:07.
    if (fetched.date() == now.date())
        QCOMPARE(at, QStringLiteral("06:12"));
    else
        QCOMPARE(at, QStringLiteral("06:12 on 13 Dec"));
}

QTEST_GUILESS_MAIN(TestDcsCache)
#include "tst_dcscache.moc"
