#include "app/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Volantix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Volantix"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Weight-and-balance and baggage sheet for station agents."));
    parser.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Program folder holding AgencyInfo.csv and "
                                                 "Logo.jpg (default: the program's own folder)."),
                                  QStringLiteral("DIR"));
    parser.addOption(home);
    parser.process(app);

    volantix::StartOptions options;
    options.programFolder = parser.isSet(home) ? QDir(parser.value(home)).absolutePath()
                                               : QCoreApplication::applicationDirPath();
    volantix::MainWindow window(options);
    return QApplication::exec();
}
