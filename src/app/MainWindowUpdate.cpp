// The setup window, the version check at start and "Download DB".
#include "app/MainWindow.h"
#include "ui/common/PlainPage.h"
#include "ui/personnel/PersonnelPanel.h"
#include "ui/setup/AgencyWindow.h"

#include <QStandardPaths>

namespace volantix {

// Built once, hidden, and reused. A save in the setup window runs activate(), and the window's
// download button calls downloadAircraftDatabase() below.
AgencyWindow& MainWindow::agencyWindow() {
    if (!m_agency) {
        m_agency = new AgencyWindow(*m_station, prompt(), this);
        m_agency->hide();
        connect(m_agency, &AgencyWindow::saved, this, &MainWindow::activate);
        m_agency->setDownloadHandler([this] { downloadAircraftDatabase(); });
    }
    return *m_agency;
}

void MainWindow::openSetup() {
    AgencyWindow& agency = agencyWindow();
    // Application-modal: the other windows take no input while setup is open.
    agency.setWindowModality(Qt::ApplicationModal);
    agency.show();
}

void MainWindow::checkVersion() {
    const std::optional<VersionDecision> decision = m_station->checkVersion(pageText);
    // Nothing happens when the check gives no decision or when it decides not to ask.
    if (!decision || !decision->ask)
        return;
    if (prompt().message(this, Prompt::Icon::Question, decision->title, decision->question,
                         Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // An empty download folder in the start options falls back to the system's download location.
    const QString folder = m_options.downloadFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                               : m_options.downloadFolder;
    m_station->downloadInstaller(decision->installerUrl, folder);
}

void MainWindow::downloadAircraftDatabase() {
    AgencyWindow& agency = agencyWindow();
    const DatabaseDownloadOutcome outcome =
        m_station->downloadAircraftDatabase(agency.databaseName(), agency.folderPath());
    // lastOk is optional: when it is absent the light stays as it was; true shows Success and
    // false shows Failure.
    if (outcome.lastOk)
        agency.setDownloadLight(*outcome.lastOk ? AgencyWindow::Light::Success
                                                : AgencyWindow::Light::Failure);
    // The fleet is shown again only when the download refilled it.
    if (!outcome.fleetRefilled)
        return;
    showFleet(outcome.fleet);
}

} // namespace volantix
