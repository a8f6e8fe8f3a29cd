// The program's start-up as measured: the load step on a program folder (the demo's, given as
// the only argument) up to a painted, idle main window. No version check; boxes are recorded.

#include "PaintedIdle.h"
#include "RecordingPrompt.h"

#include "app/MainWindow.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// With VOLANTIX_BENCH_PHASES set, the monotonic clock at each phase goes to standard error, so a
// slow start-up can be split into loading, Qt's own start and the load step.
void phase(const char* name) {
    static const bool wanted = qEnvironmentVariableIsSet("VOLANTIX_BENCH_PHASES");
    if (!wanted)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "%s %.3f ms\n", name, now.tv_sec * 1e3 + now.tv_nsec / 1e6);
}

} // namespace

int main(int argc, char* argv[]) {
    phase("main");
    QApplication app(argc, argv);
    phase("QApplication");
    QApplication::setApplicationName(QStringLiteral("Volantix"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    volantix::StartOptions options;
    options.programFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    options.prompt = std::make_shared<volantix::test::RecordingPrompt>();
    options.checkVersion = false;
    options.secretService = QStringLiteral("VolantixBench");
    volantix::MainWindow window(options);
    phase("load step");
    new volantix::bench::PaintedIdle(&window);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { phase("painted idle"); });
    return QApplication::exec();
}
