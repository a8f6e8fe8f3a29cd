// "Email Report".
#include "app/MainWindow.h"

namespace volantix {

void MainWindow::onEmailReport() {
    m_station->sendReport(shownFlight());
}

} // namespace volantix
