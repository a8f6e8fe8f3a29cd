// The personnel screen and the group e-mail it opens.
#include "app/MainWindow.h"
#include "ui/mail/GroupEmailPanel.h"
#include "ui/personnel/PersonnelPanel.h"

#include <QGridLayout>
#include <QGroupBox>

namespace volantix {

// Built only on first call and then reused. The panel is hidden, a child of the manifest frame's
// parent, and put in the panels grid at row 0, column 0, spanning two rows, so it lies over the
// sheet in the same cell as the group e-mail panel.
PersonnelPanel& MainWindow::personnelPanel() {
    if (!m_personnelPanel) {
        m_personnelPanel = new PersonnelPanel(m_station->personnelList().model(), prompt(),
                                              m_ui->manifest->parentWidget());
        m_personnelPanel->hide();
        m_ui->panels->addWidget(m_personnelPanel, 0, 0, 2, 1);
        m_personnelPanel->setAircraftTypes(m_station->personnelAircraftTypes());
        connect(m_personnelPanel, &PersonnelPanel::saveRequested, this,
                [this](const PersonInput& input) {
                    // The form is cleared only when the station accepts the person, so a refused
                    // entry stays in the boxes to be corrected.
                    if (m_station->addPerson(input))
                        m_personnelPanel->clearPerson();
                });
        connect(m_personnelPanel, &PersonnelPanel::deleteRequested, m_station.get(),
                &Station::deletePerson);
        connect(m_personnelPanel, &PersonnelPanel::groupEmailRequested, this,
                &MainWindow::openGroupEmail);
        activate();
    }
    return *m_personnelPanel;
}

GroupEmailPanel& MainWindow::groupEmailPanel() {
    if (!m_groupEmailPanel) {
        m_groupEmailPanel = new GroupEmailPanel(m_ui->manifest->parentWidget());
        m_groupEmailPanel->hide();
        m_ui->panels->addWidget(m_groupEmailPanel, 0, 0, 2, 1);
        // Its aircraft types come from m_groupAircraftTypes, not from the station's personnel
        // types that the personnel panel gets.
        m_groupEmailPanel->setAircraftTypes(m_groupAircraftTypes);
        connect(m_groupEmailPanel, &GroupEmailPanel::sendRequested, m_station.get(),
                &Station::sendGroupEmail);
        connect(m_groupEmailPanel, &GroupEmailPanel::cancelled, this,
                [this] { personnelPanel().setGroupEmailOpen(false); });
    }
    return *m_groupEmailPanel;
}

void MainWindow::openPersonnelScreen() {
    // The argument tells the panel whether the station holds any personnel at all.
    personnelPanel().open(!m_station->personnel().empty());
}

void MainWindow::openGroupEmail() {
    GroupEmailPanel& panel = groupEmailPanel();
    // The panel shares its grid cell with the personnel panel, so it is raised to be drawn on top
    // of it.
    panel.raise();
    panel.show();
}

} // namespace volantix
