// The history window listing a month of 5,000 records, 2,500 of them in the chosen days, into
// its list, against reading the bytes of those same 2,500 files and nothing else.

#include "RecordingPrompt.h"
#include "SheetFixture.h"
#include "Summary.h"

#include "app/MainWindow.h"
#include "archive/SheetArchive.h"
#include "ui/archive/HistoryWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace volantix;

namespace {

// The 5,000 records are spread over the 30 days of November 2026, so about half of them fall in
// the first 15 days that the history window is set to show.
constexpr int kRecords = 5000;
// Each figure is the median of seven timed runs.
constexpr int kRuns = 7;

// A sent report of an 19-seat flight: 19 passengers with bags, two of them offloaded.
SheetRecord recordOf(int i, const QDateTime& time) {
    // The fixture sheet is recalculated before its input is copied into the record.
    LoadSheet sheet = test::fixtureSheet();
    sheet.recalculate();
    SheetRecord record;
    record.station = QStringLiteral("Ketchikan");
    record.action = SheetAction::Sent;
    record.sheet = test::fixtureInput(sheet);
    record.sheet.issued = time;
    // Flight numbers cycle through 100 to 139 and tails through N0VX to N5VX, so the list holds
    // repeated but varied values.
    record.sheet.flightNumber = QString::number(100 + i % 40);
    record.sheet.shown.tail = QStringLiteral("N%1VX").arg(i % 6);
    // The fixture's first passenger with bags serves as the template for all 19 rows, so the
    // fixture must have at least one such passenger.
    PassengerRow p = record.sheet.withBags.front();
    record.sheet.withBags.clear();
    record.sheet.offloaded.clear();
    for (int n = 0; n < 19; ++n) {
        // Record numbers are i*100+n padded to six digits, for example i=37 and n=5 give R003705.
        // They stay unique because n never reaches 100.
        p.record = QStringLiteral("R%1").arg(i * 100 + n, 6, 10, QLatin1Char('0'));
        p.lastName = QStringLiteral("Passenger%1").arg(n);
        record.sheet.withBags.push_back(p);
        // The offloaded flags run parallel to withBags: only the first two passengers are marked.
        record.sheet.offloaded.push_back(n < 2);
    }
    record.mailTo = QStringLiteral("pic@example.org,sic@example.org,line@example.org");
    record.mailBcc = QStringLiteral("ops@example.org,archive@example.org");
    record.mailSubject = QStringLiteral("Dispatcher Alert");
    // The 1,800-character body gives each stored record a realistic weight on disk.
    record.mailBody = QStringLiteral("<pre>") + QString(1800, u'x') + QStringLiteral("</pre>");
    return record;
}

} // namespace

int main(int argc, char* argv[]) {
    bench::Summary summary(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    QFile agency(home.filePath(QStringLiteral("AgencyInfo.csv")));
    if (!agency.open(QIODevice::WriteOnly) ||
        agency.write("Bench Air,127.0.0.1,,,a@example.org,25,,,,,,,data,Pilot,Line,Operations,"
                     "Archive,0\r\n") < 0) {
        std::fprintf(stderr, "bench_history: cannot write the settings\n");
        return 1;
    }
    agency.close();

    // November 2026, evenly spread: the first 15 days hold half of them.
    const SheetArchive archive(data);
    const QDateTime start(QDate(2026, 11, 1), QTime(0, 0), QTimeZone::utc());
    // Integer seconds between records: 2,592,000 / 5,000 = 518. Record i is in the first 15 days
    // when i*518 < 1,296,000, which holds for i = 0 to 2501, so 2,502 records are in range.
    const qint64 step = 30LL * 86400 / kRecords;
    qint64 bytes = 0;
    for (int i = 0; i < kRecords; ++i) {
        const Result<ArchivedRecord> kept =
            archive.write(recordOf(i, start.addSecs(i * step)), QByteArray(24 * 1024, 'p'));
        if (!kept) {
            std::fprintf(stderr, "bench_history: %s\n", qPrintable(kept.error()));
            return 1;
        }
        // The first file's size stands for every file's size in the read check and the printed
        // line.
        if (i == 0)
            bytes = QFile(kept->path).size();
    }

    StartOptions options;
    options.programFolder = home.path();
    options.prompt = std::make_shared<test::RecordingPrompt>();
    options.checkVersion = false;
    options.secretService = QStringLiteral("VolantixBench");
    MainWindow window(options);
    // The history window is opened through its button, as a user would open it, and only then
    // fetched from the main window.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnHistory")), Qt::LeftButton);
    HistoryWindow* history = window.historyWindow();
    auto* from = history->findChild<QDateEdit*>(QStringLiteral("dtHistoryFrom"));
    auto* to = history->findChild<QDateEdit*>(QStringLiteral("dtHistoryTo"));
    // Days in the agent's zone; the machine's zone is UTC for the figure to be exact, and close
    // to it otherwise.
    to->setDate(QDate(2026, 11, 15));
    from->setDate(QDate(2026, 11, 1));

    std::vector<double> listing;
    std::vector<double> reading;
    int listed = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Only the refresh is timed, which covers reading the archive and filling the list.
        history->refresh();
        listing.push_back(double(timer.nsecsElapsed()) / 1e6);
        listed = history->model().rowCount();

        // The paths are gathered before the timer restarts, so the reference figure covers only
        // opening and reading the files.
        QStringList paths;
        for (const HistoryEntry& entry : history->model().entries())
            paths << entry.path;
        timer.restart();
        qint64 read = 0;
        for (const QString& path : paths) {
            QFile file(path);
            // A file that fails to open adds nothing to the total, and the check below catches a
            // large shortfall.
            if (file.open(QIODevice::ReadOnly))
                read += file.readAll().size();
        }
        reading.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Reading must reach at least half of listed × first file's size, which guards against a
        // reference that skipped most files.
        if (read < bytes * listed / 2) {
            std::fprintf(stderr, "bench_history: read %lld bytes only\n", read);
            return 1;
        }
    }
    std::printf("%d records of about %lld bytes, %d listed, %d runs each\n", kRecords, bytes,
                listed, kRuns);
    // With 2,502 records expected in the range, a spread of ±50 (2,450 to 2,550) allows for the
    // machine's time zone differing slightly from UTC.
    if (listed < kRecords / 2 - 50 || listed > kRecords / 2 + 50) {
        std::fprintf(stderr, "bench_history: %d records listed, not about %d\n", listed,
                     kRecords / 2);
        return 1;
    }
    const double ours = bench::median(listing);
    const double floor = bench::median(reading);
    // Listing may cost at most twice the time of reading the listed files' bytes.
    summary.add({"history list, 2500 of 5000 records (ms)", ours, floor, "reading their bytes",
                 ours / floor, "<= 2", ours / floor <= 2.0});
    return 0;
}
