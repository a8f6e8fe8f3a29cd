// The floor of the start-up figure: an empty QMainWindow, sized as the main window sizes itself,
// shown and painted once.

#include "PaintedIdle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableSize());
    new volantix::bench::PaintedIdle(&window);
    window.show();
    return QApplication::exec();
}
