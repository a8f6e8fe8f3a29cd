// The personnel screen and the group e-mail it opens.
#include "app/MainWindow.h"
#include "ui/mail/GroupEmailPanel.h"
#include "ui/personnel/PersonnelPanel.h"

namespace volantix {

void MainWindow::openPersonnelScreen() {
    personnelPanel().open(!m_station->personnel().empty());
}

void MainWindow::openGroupEmail() {
    GroupEmailPanel& panel = groupEmailPanel();
    panel.raise();
    panel.show();
}

} // namespace volantix
