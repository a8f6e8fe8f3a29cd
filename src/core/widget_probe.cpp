// Never part of a build that succeeds: see core_refuses_widget_headers in CMakeLists.txt.
#include <QWidget>

int widgetProbe() {
    return sizeof(QWidget);
}
