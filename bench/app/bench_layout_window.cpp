// The floor the start-up is held to: the main window's widgets as the layout code alone builds
// them, with no station, no data and no logo, sized as the main window sizes itself, shown and
// painted once.

#include "PaintedIdle.h"

#include "app/MainWindowLayout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Volantix"));
    QMainWindow window;
    const volantix::MainWindowLayout layout(window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableSize());
    new volantix::bench::PaintedIdle(&window);
    window.show();
    return QApplication::exec();
}
