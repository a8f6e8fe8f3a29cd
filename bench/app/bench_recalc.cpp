// Recalculation of the load sheet through a real main window on the offscreen platform:
// how many passes one typed character causes, and what one pass through the boxes costs
// against one pass of the sheet's logic alone. And a keystroke on the flight on the sheet with
// balance data (nine zones, nine holds, forty envelope points) against one without.

#include "RecordingPrompt.h"
#include "Summary.h"

#include "app/MainWindow.h"
#include "loadsheet/LoadSheet.h"
#include "loadsheet/SheetSession.h"
#include "ui/loadsheet/LoadSheetView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace volantix;

namespace {

// Nanoseconds per call of `pass`, over `count` calls.
template <typename Pass> double nanosPerPass(int count, Pass&& pass) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        pass();
    return static_cast<double>(timer.nsecsElapsed()) / count;
}

// An aircraft file: the sheet's rows, and with `balance` the largest balance the file takes.
AircraftConfigTable aircraftFile(bool balance) {
    const auto row = [](const QString& code, const QString& name, double v1, const QString& v2) {
        return AircraftConfigItem{code, name, QString::number(v1), v2};
    };
    AircraftConfigTable file = {
        row(QStringLiteral("W1"), QStringLiteral("BEW"), 5000,
            balance ? QStringLiteral("100") : QString()),
        row(QStringLiteral("W2"), QStringLiteral("MTOW"), 9000, {}),
        row(QStringLiteral("W3"), QStringLiteral("MZFW"), 8000, {}),
        row(QStringLiteral("P6"), QStringLiteral("Captain"), 90,
            balance ? QStringLiteral("60") : QString()),
        row(QStringLiteral("P7"), QStringLiteral("First officer"), 90,
            balance ? QStringLiteral("60") : QString()),
        row(QStringLiteral("B4"), QStringLiteral("Galley"), 40,
            balance ? QStringLiteral("200") : QString()),
        row(QStringLiteral("F5"), QStringLiteral("Taxi"), 30, {}),
    };
    if (!balance)
        return file;
    file.push_back(row(QStringLiteral("F6"), QStringLiteral("Tanks"), 2000, QStringLiteral("110")));
    file.push_back(row(QStringLiteral("C1"), QStringLiteral("in"), 90, QStringLiteral("40")));
    for (int i = 1; i <= 9; ++i) {
        file.push_back(row(QStringLiteral("R%1").arg(i), QStringLiteral("Row %1").arg(i), 2,
                           QString::number(70 + 10 * i)));
        file.push_back(row(QStringLiteral("H%1").arg(i), QStringLiteral("Hold %1").arg(i), 100,
                           QString::number(40 + 15 * i)));
    }
    for (int i = 0; i < 20; ++i) {
        const double weight = 4000 + 300 * i;
        file.push_back({QStringLiteral("E%1").arg(i + 1), QStringLiteral("Fwd"),
                        QString::number(weight), QString::number(92 + 0.2 * i)});
        file.push_back({QStringLiteral("E%1").arg(i + 21), QStringLiteral("Aft"),
                        QString::number(weight), QString::number(112 - 0.1 * i)});
    }
    return file;
}

// A selected flight with 12 passengers and 300 of bags, its aircraft file put on the sheet.
std::unique_ptr<SheetSession> flightOn(bool balance) {
    auto session = std::make_unique<SheetSession>(
        SelectedFlight{QStringLiteral("N1"), QStringLiteral("T"), QStringLiteral("1"),
                       QStringLiteral("PTY"), QDate(2026, 12, 13)},
        CarriedOver{});
    session->applyAircraftFile(aircraftFile(balance));
    ManifestReading manifest;
    manifest.passengerCount = 12;
    manifest.passengerWeight = 960;
    manifest.totalBagWeight = 300;
    manifest.totalBagWeightRead = true;
    session->applyManifest(manifest);
    session->finishSelection(LightState::Neutral);
    return session;
}

// A row of two medians, nanoseconds per pass in, microseconds out.
bench::SummaryRow microsecondsAgainst(const char* figure, const std::vector<double>& ours,
                                      const char* peerName, const std::vector<double>& peer) {
    bench::SummaryRow row;
    row.figure = figure;
    row.ours = bench::median(ours) / 1000;
    row.peer = bench::median(peer) / 1000;
    row.peerName = peerName;
    row.ratio = row.peer > 0 ? row.ours / row.peer : 0;
    return row;
}

} // namespace

int main(int argc, char* argv[]) {
    bench::Summary summary(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir home;
    StartOptions options;
    options.programFolder = home.path();
    options.prompt = std::make_shared<test::RecordingPrompt>();
    options.checkVersion = false;
    options.secretService = QStringLiteral("VolantixBench");
    MainWindow window(options);
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "bench_recalc: the main window was never shown\n");
        return 1;
    }

    window.findChild<QWidget*>(QStringLiteral("Frame6"))->setEnabled(true); // as after "Import"
    LoadSheetView& view = window.loadSheet();
    view.setFieldText(LoadSheet::BasicEmptyWeight, QStringLiteral("5000"));
    auto* fuel =
        window.findChild<QLineEdit*>(QStringLiteral("Text7[%1]").arg(LoadSheet::FuelWeight));
    if (!fuel) {
        std::fprintf(stderr, "bench_recalc: no box Text7[%d]\n", LoadSheet::FuelWeight);
        return 1;
    }
    fuel->setFocus();

    // Passes per typed character: every character of "1200" typed alone, the most of them.
    quint64 most = 0;
    quint64 fewest = ~quint64(0);
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_0, Qt::Key_0}) {
        const quint64 before = view.recalculationPasses();
        QTest::keyClick(fuel, key);
        const quint64 passes = view.recalculationPasses() - before;
        most = std::max(most, passes);
        fewest = std::min(fewest, passes);
    }
    if (fuel->text() != QStringLiteral("1200")) {
        std::fprintf(stderr, "bench_recalc: the fuel box reads \"%s\"\n", qPrintable(fuel->text()));
        return 1;
    }
    bench::SummaryRow passes;
    passes.figure = "recalculation passes per typed character (count)";
    passes.ours = static_cast<double>(most);
    passes.ratio = static_cast<double>(most);
    passes.target = "== 1";
    passes.met = most == 1 && fewest == 1;
    summary.add(passes);

    // One pass through the boxes against one pass of the logic on the same texts, alternated in
    // batches so both see the same machine; the median batch of each.
    LoadSheet logic = view.sheet();
    constexpr int kBatches = 15;
    constexpr int kPerBatch = 2000;
    std::vector<double> widgets;
    std::vector<double> alone;
    for (int b = 0; b < kBatches; ++b) {
        widgets.push_back(nanosPerPass(kPerBatch, [&window, &fuel] {
            window.station().setSheetText(LoadSheet::FuelWeight, fuel->text());
        }));
        alone.push_back(nanosPerPass(kPerBatch, [&logic] { logic.recalculate(); }));
    }
    const bench::SummaryRow cost = microsecondsAgainst("recalculation pass through the window (us)",
                                                       widgets, "logic alone", alone);
    summary.add(cost);

    // A keystroke on the flight on the sheet: one recalculation, the balance's included.
    const std::unique_ptr<SheetSession> plain = flightOn(false);
    const std::unique_ptr<SheetSession> balanced = flightOn(true);
    if (!balanced->balanceData() || !balanced->balance().workedOut()) {
        std::fprintf(stderr, "bench_recalc: the balanced flight has no balance\n");
        return 1;
    }
    int signalled = 0;
    QObject::connect(balanced.get(), &SheetSession::sheetChanged, [&signalled] { ++signalled; });
    std::vector<double> withBalance;
    std::vector<double> without;
    int typed = 0;
    for (int b = 0; b < kBatches; ++b) {
        without.push_back(nanosPerPass(kPerBatch, [&] {
            plain->setSheetText(LoadSheet::FuelWeight, QString::number(1000 + (++typed % 500)));
        }));
        withBalance.push_back(nanosPerPass(kPerBatch, [&] {
            balanced->setSheetText(LoadSheet::FuelWeight, QString::number(1000 + (++typed % 500)));
        }));
    }
    bench::SummaryRow keystrokes;
    keystrokes.figure = "recalculation passes per keystroke with balance (count)";
    keystrokes.ours = double(signalled) / (kBatches * kPerBatch);
    keystrokes.ratio = keystrokes.ours;
    keystrokes.target = "== 1";
    keystrokes.met = signalled == kBatches * kPerBatch;
    summary.add(keystrokes);
    bench::SummaryRow balance =
        microsecondsAgainst("keystroke with balance, 9 zones, 9 holds, 40 points (us)", withBalance,
                            "without balance", without);
    balance.target = "<= 1.3";
    balance.met = balance.ratio <= 1.3;
    summary.add(balance);

    std::printf("passes per typed character: %llu to %llu\n",
                static_cast<unsigned long long>(fewest), static_cast<unsigned long long>(most));
    std::printf("one pass: %.2f us through the window, %.2f us logic alone\n", cost.ours,
                cost.peer);
    return 0;
}
