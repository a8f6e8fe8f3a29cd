// Recalculation of the load sheet through a real main window on the offscreen platform:
// how many passes one typed character causes, and what one pass through the boxes costs
// against one pass of the sheet's logic alone.

#include "RecordingPrompt.h"
#include "Summary.h"

#include "app/MainWindow.h"
#include "loadsheet/LoadSheet.h"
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
    bench::SummaryRow cost;
    cost.figure = "recalculation pass through the window (us)";
    cost.ours = bench::median(widgets) / 1000;
    cost.peer = bench::median(alone) / 1000;
    cost.peerName = "logic alone";
    cost.ratio = cost.peer > 0 ? cost.ours / cost.peer : 0;
    summary.add(cost);

    std::printf("passes per typed character: %llu to %llu\n",
                static_cast<unsigned long long>(fewest), static_cast<unsigned long long>(most));
    std::printf("one pass: %.2f us through the window, %.2f us logic alone\n", cost.ours,
                cost.peer);
    return 0;
}
