// Never part of a build that succeeds: see core_refuses_widget_headers_* in CMakeLists.txt.
#include VOLANTIX_PROBE_HEADER

int widgetProbe() {
    return sizeof(QWidget);
}
