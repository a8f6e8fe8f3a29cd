#include "app/MainWindow.h"
#include "setup/ConnectionSettings.h"
#include "setup/Language.h"
#include "setup/ProgramFolder.h"
#include "ui/common/Prompt.h"
#include "ui/common/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Volantix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Volantix"));
    // The menu entry's name, so that a desktop matches the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.volantix.Volantix"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Weight-and-balance and baggage sheet for station agents."));
    parser.addHelpOption();
    const QCommandLineOption home(
        QStringLiteral("home"),
        QStringLiteral("Program folder holding AgencyInfo.csv and "
                       "Logo.jpg (default: the program's own folder when it holds "
                       "AgencyInfo.csv, else the user's data folder)."),
        QStringLiteral("DIR"));
    parser.addOption(home);
    parser.process(app);

    const volantix::Result<QString> folder = volantix::chooseProgramFolder(
        parser.value(home), QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Before any window: the language is read once and holds until the next start.
    volantix::applyLanguage(volantix::chooseLanguage(
        folder ? volantix::ConnectionSettings::read(*folder).language : QString(),
        QLocale::system()));
    if (!folder) {
        volantix::MessageBoxPrompt().message(nullptr, volantix::Prompt::Icon::Error,
                                             QStringLiteral("Volantix"), folder.error(),
                                             volantix::Prompt::Buttons::Ok);
        return 1;
    }
    volantix::StartOptions options;
    options.programFolder = *folder;
    // The crew read the report's date in the system's format, as they always have.
    options.reportLocale = QLocale::system();
    options.cacheFolder = volantix::chooseCacheFolder(
        *folder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    volantix::MainWindow window(options);
    return QApplication::exec();
}
