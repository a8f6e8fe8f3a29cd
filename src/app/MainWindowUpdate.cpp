// The setup window, the version check at start and "Download DB".
#include "app/MainWindow.h"
#include "ui/personnel/PersonnelFrame.h"
#include "ui/setup/AgencyWindow.h"
#include "update/VersionCheck.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>
#include <QTextDocument>

#include <thread>

namespace volantix {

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
    agency.setWindowModality(Qt::ApplicationModal);
    agency.show();
}

void MainWindow::CheckVersion() {
    const QString host = m_station->connection().updateSiteHost;
    if (host.isEmpty())
        return;
    // The window stays responsive for the few seconds the page may take.
    const HttpRequest request = versionPageRequest(host, m_station->connection().caBundle);
    HttpResponse response;
    {
        QEventLoop loop;
        std::thread worker([&] {
            response = performHttpRequest(request);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        worker.join();
    }
    const std::optional<QString> markup = versionPageMarkup(response);
    if (!markup)
        return;
    // The text as a browser shows it: markup removed.
    QTextDocument page;
    page.setHtml(*markup);
    m_versionText->setText(page.toPlainText());
    const VersionDecision decision =
        decideVersion(m_versionText->text(), m_station->AppVersion(), host);
    if (!decision.ask)
        return;
    if (prompt().message(this, Prompt::Icon::Question, decision.title, decision.question,
                         Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    const QString folder = m_options.downloadFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                               : m_options.downloadFolder;
    m_station->downloadInstaller(decision.installerUrl, folder);
}

void MainWindow::downloadAircraftDatabase() {
    AgencyWindow& agency = agencyWindow();
    const DatabaseDownloadOutcome outcome =
        m_station->downloadAircraftDatabase(agency.databaseName(), agency.folderPath());
    if (outcome.lastOk)
        agency.setDownloadLight(*outcome.lastOk ? AgencyWindow::Light::Success
                                                : AgencyWindow::Light::Failure);
    if (!outcome.fleetRefilled)
        return;
    showFleet();
}

} // namespace volantix
