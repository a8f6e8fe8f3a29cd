// "Import" and a flight click through a real main window against volantix-sim on loopback
// (2,000 flights, 400 passengers), each against a bare libcurl POST of the same request to the
// same server: the same body and headers, over one handle kept for all of them, so that its
// connection stays open from one request to the next, as the program keeps its own.
// A step is timed from the release of the mouse button, when the button or the list acts, to the
// filled lists and sheet (the handler's return), with nothing left over from the step before:
// what the press paints (the button pressed, the focus moved) is painted while the button is
// held, before the timing starts. Painting what the step filled is timed on its own after, and
// the window thread's CPU time in the step is given too: the program's own work, which the
// server's time to answer (most of both figures, and varying from run to run) does not blur.

#include "AppFixture.h"
#include "Summary.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

using namespace volantix;

namespace {

constexpr int kRuns = 7;

struct LoggedRequest {
    QByteArray path;
    QByteArray body;
    QList<QByteArray> headers; // "Name: value" as the program sent them
};

// The last request the server logged for `path`.
LoggedRequest lastRequest(::SimServer& sim, const char* path) {
    LoggedRequest found;
    for (const QJsonValue& value : sim.requests()) {
        const QJsonObject request = value.toObject();
        if (request[QLatin1String("path")].toString() != QLatin1String(path))
            continue;
        found.path = path;
        found.body = request[QLatin1String("body")].toString().toUtf8();
        found.headers.clear();
        const QJsonObject headers = request[QLatin1String("headers")].toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it) {
            const QString name = it.key().toLower();
            if (name == QLatin1String("content-type") || name == QLatin1String("kiu-api-token"))
                found.headers.append(
                    (it.key() + QStringLiteral(": ") + it.value().toString()).toUtf8());
        }
    }
    return found;
}

size_t keepBody(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Milliseconds of one POST of `request` on `h`, or a negative number when it failed.
double bareTransfer(CURL* h, const QString& baseUrl, const QString& caFile,
                    const LoggedRequest& request, std::size_t* bytes) {
    curl_easy_reset(h);
    const QByteArray url = (baseUrl + QString::fromUtf8(request.path)).toUtf8();
    const QByteArray ca = caFile.toUtf8();
    curl_slist* headers = nullptr;
    for (const QByteArray& header : request.headers)
        headers = curl_slist_append(headers, header.constData());
    std::string body;
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    QElapsedTimer timer;
    timer.start();
    const CURLcode code = curl_easy_perform(h);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    if (code != CURLE_OK || status != 200) {
        std::fprintf(stderr, "bare transfer: %s, status %ld\n", curl_easy_strerror(code), status);
        return -1;
    }
    *bytes = body.size();
    return ms;
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Milliseconds from the release of a click on `widget` at `at` to the handler's return, of the
// window thread's CPU time meanwhile (into *cpu), and of painting what it left (into *painting).
double timedClick(QWidget* widget, QPoint at, std::vector<double>* cpu,
                  std::vector<double>* painting) {
    QCoreApplication::processEvents();
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    const double cpuBefore = threadCpuMs();
    timer.start();
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    cpu->push_back(threadCpuMs() - cpuBefore);
    timer.restart();
    QCoreApplication::processEvents();
    painting->push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    return ms;
}

bool copyDemoData(const QString& demo, const QString& data) {
    QDir().mkpath(data);
    for (const QString& name :
         QDir(demo).entryList({QStringLiteral("ACinfo.cdb"), QStringLiteral("EFB_AC_*.cdb"),
                               QStringLiteral("Personnel.csv")},
                              QDir::Files)) {
        if (!QFile::copy(demo + u'/' + name, data + u'/' + name))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    bench::Summary summary(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DEMO_FOLDER\n", argv[0]);
        return 2;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const QString demo = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();

    // The demo's fleet, aircraft files and personnel in a program folder of its own.
    test::Setup setup;
    if (!copyDemoData(demo, setup.data())) {
        std::fprintf(stderr, "bench_endtoend: cannot copy the demo's data files\n");
        return 1;
    }
    setup.agency();
    if (!setup.startSim({QStringLiteral("--fleet"), setup.data() + QStringLiteral("/ACinfo.cdb"),
                         QStringLiteral("--flights-per-day"), QStringLiteral("2000"),
                         QStringLiteral("--passengers"), QStringLiteral("400")}))
        return 1;

    test::App window(setup.home.path());
    auto* flights = window.find<QTreeView>("ListView1");
    auto* passengers = window.find<QTreeView>("ListView2");
    auto* aircraft = window.find<QComboBox>("Combo1");
    auto* departure = window.find<QLineEdit>("Text6[2]");
    auto* import = window.find<QPushButton>("Command1");
    if (!flights || !passengers || !aircraft || !departure || !import)
        return 1;
    CURL* bare = curl_easy_init();

    std::vector<double> importMs, bareImportMs, manifestMs, bareManifestMs, importPaint,
        manifestPaint, importCpu, manifestCpu;
    std::size_t importBytes = 0, manifestBytes = 0;
    for (int run = 0; run < kRuns; ++run) {
        aircraft->setCurrentIndex(0); // the blank entry: a chosen aircraft would filter the day
        departure->setText(QStringLiteral("PTY"));
        importMs.push_back(timedClick(import, import->rect().center(), &importCpu, &importPaint));
        if (flights->model()->rowCount() < 2000) {
            std::fprintf(stderr, "bench_endtoend: %d flights listed; messages: %s\n",
                         flights->model()->rowCount(), qPrintable(window.messages().join(u'|')));
            return 1;
        }
        const LoggedRequest list = lastRequest(setup.sim, ::SimServer::kFlightListPath);
        bareImportMs.push_back(
            bareTransfer(bare, setup.sim.baseUrl(), setup.sim.caFile(), list, &importBytes));

        // Two flights taken in turn, so every click reads a new manifest.
        const QModelIndex flight = flights->model()->index(run % 2, 2);
        manifestMs.push_back(timedClick(flights->viewport(), flights->visualRect(flight).center(),
                                        &manifestCpu, &manifestPaint));
        // The list shows the passengers with bags, about two in three.
        if (passengers->model()->rowCount() < 200) {
            std::fprintf(stderr, "bench_endtoend: %d passengers listed; messages: %s\n",
                         passengers->model()->rowCount(), qPrintable(window.messages().join(u'|')));
            return 1;
        }
        const LoggedRequest manifest = lastRequest(setup.sim, ::SimServer::kManifestPath);
        bareManifestMs.push_back(
            bareTransfer(bare, setup.sim.baseUrl(), setup.sim.caFile(), manifest, &manifestBytes));
        setup.sim.reset(); // keeps the request log short
    }
    if (*std::min_element(bareImportMs.begin(), bareImportMs.end()) < 0 ||
        *std::min_element(bareManifestMs.begin(), bareManifestMs.end()) < 0)
        return 1;

    const auto add = [&summary](const char* figure, double ours, double bare) {
        bench::SummaryRow row;
        row.figure = figure;
        row.ours = ours;
        row.peer = bare;
        row.peerName = "bare libcurl POST";
        row.ratio = ours / bare;
        row.target = "<= 1.2";
        row.met = row.ratio <= 1.2;
        summary.add(row);
    };
    add("Import to a filled list, 2000 flights (ms)", bench::median(importMs),
        bench::median(bareImportMs));
    add("flight click to passengers and sheet, 400 passengers (ms)", bench::median(manifestMs),
        bench::median(bareManifestMs));
    for (const auto& [figure, ms] :
         {std::pair{"window thread's CPU time in Import (ms)", bench::median(importCpu)},
          std::pair{"window thread's CPU time in a flight click (ms)", bench::median(manifestCpu)},
          std::pair{"painting the filled flight list (ms)", bench::median(importPaint)},
          std::pair{"painting passengers and sheet (ms)", bench::median(manifestPaint)}}) {
        bench::SummaryRow row;
        row.figure = figure;
        row.ours = ms;
        summary.add(row);
    }
    std::printf("flight list answer %zu bytes, manifest answer %zu bytes (%d rows listed), "
                "%d runs each\n",
                importBytes, manifestBytes, passengers->model()->rowCount(), kRuns);
    curl_easy_cleanup(bare);
    curl_global_cleanup();
    return 0;
}
