// The main window's downloads: the version check at start and the aircraft database.
#include "ui/common/BusyRunner.h"
#include "app/MainWindow.h"
#include "common/TextFiles.h"
#include "ui/personnel/PersonnelFrame.h"
#include "ui/setup/AgencyWindow.h"
#include "update/Download.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <thread>

namespace volantix {

namespace {

constexpr int kVersionWaitMs = 5000;
const QString kFleetListFile = QStringLiteral("ACinfo.cdb");

} // namespace

bool MainWindow::DownloadFile(const QString& URL, const QString& SavePath, const QString& UserName,
                              const QString& Password) {
    DownloadResult result;
    runBusy(this, tr("Downloading %1…").arg(QUrl(URL).fileName()),
            [&](const std::atomic<bool>& cancel) {
                DownloadOptions options;
                options.caBundle = m_connection.caBundle;
                options.cancel = &cancel;
                result = volantix::DownloadFile(URL, SavePath, UserName, Password, options);
            });
    if (!result.ok && !result.message.isEmpty())
        prompt().message(this, Prompt::Icon::Exclamation, windowTitle(), result.message);
    return result.ok;
}

void MainWindow::CheckVersion() {
    const QString host = m_connection.updateSiteHost;
    if (host.isEmpty())
        return;
    m_timer->start();

    // The page is fetched past every cache; the window stays responsive for at most five
    // seconds while it comes. Whatever fails here ends the check quietly.
    HttpRequest request;
    request.url = QStringLiteral("https://%1/files/VXVer.htm").arg(host);
    request.headers = {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
    request.timeouts = {kVersionWaitMs, kVersionWaitMs, kVersionWaitMs, kVersionWaitMs,
                        kVersionWaitMs};
    request.caBundle = m_connection.caBundle;
    request.maxBodyBytes = 1024 * 1024;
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
    if (!response.transportOk() || response.status < 200 || response.status > 299 ||
        response.body.isEmpty()) {
        m_timer->stop();
        return;
    }
    // The text as a browser shows it: markup removed.
    QTextDocument page;
    page.setHtml(QString::fromUtf8(response.body));
    m_versionText->setText(page.toPlainText());
    if (m_versionText->text() == m_appVersion) {
        m_timer->stop();
        return;
    }
    const Prompt::Answer answer = prompt().message(
        this, Prompt::Icon::Question, QStringLiteral("A new version of Volantix is available"),
        QStringLiteral("Would you like to install? (if YES, and a new window does not popup, exit "
                       "the app and go to the ") +
            host + QStringLiteral(" website and select DOWNLOADS)"),
        Prompt::Buttons::YesNo);
    if (answer == Prompt::Answer::Yes) {
        // The installer is saved for the agent to run; nothing downloaded is started.
        const QString folder =
            m_options.downloadFolder.isEmpty()
                ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                : m_options.downloadFolder;
        const QString target = QDir(folder).filePath(QStringLiteral("VX_Installer.exe"));
        if (DownloadFile(QStringLiteral("https://%1/files/VX_Installer.exe").arg(host), target,
                         QString(), QString()))
            prompt().message(this, Prompt::Icon::Information, windowTitle(),
                             tr("The installer was saved as %1. Close Volantix before you run it.")
                                 .arg(QDir::toNativeSeparators(target)));
    }
    m_timer->stop();
}

void MainWindow::downloadAircraftDatabase() {
    loadSecrets();
    const QString base = m_connection.aircraftDbBaseUrl;
    const auto fail = [this](const QString& why) {
        m_agency->setDownloadLight(AgencyWindow::Light::Failure);
        prompt().message(m_agency, Prompt::Icon::Exclamation, windowTitle(), why);
    };
    if (base.isEmpty())
        return fail(tr("Enter the aircraft database address in Agency Setup first."));
    // Basic credentials in plain HTTP would cross the network readable by anyone on the way.
    if (!base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return fail(tr("The aircraft database address must begin with https://, so that the "
                       "password does not travel in the clear."));

    const QString database = m_agency->databaseName().trimmed().toLower();
    // The name becomes a folder in the address: "..", a separator or a control character could
    // make a server climb out of the agency's folder.
    if (!isPlainFileName(database))
        return fail(tr("The database name \"%1\" cannot name a folder of the aircraft database.")
                        .arg(database));
    const QString folder = m_agency->folderPath();
    const QString user = m_connection.aircraftDbUser;
    const QString password = m_connection.aircraftDbPassword;
    const auto fetch = [&](const QString& file) {
        const bool ok = DownloadFile(aircraftDbFileUrl(base, database, file),
                                     QDir(folder).filePath(file), user, password);
        m_agency->setDownloadLight(ok ? AgencyWindow::Light::Success
                                      : AgencyWindow::Light::Failure);
    };
    fetch(kFleetListFile);

    // The fleet is read again from the data folder in force since start, from empty, so a
    // second download does not list every aircraft twice.
    m_rs2.clear();
    m_aircraft->clear();
    LoadACInfoFromCSV(m_rs2, m_networkPath, QStringLiteral("ACInfo"));
    if (m_rs2.empty()) {
        m_fleet.fill(m_rs2);
        m_personnelFrame->aircraftTypes->clear();
        m_aircraft->setEditText(QStringLiteral("No Aircraft"));
        return;
    }
    if (const int leftOut = m_fleet.fill(m_rs2); leftOut > 0) {
        m_rs2.resize(FleetSlots::kCount);
        prompt().message(m_agency, Prompt::Icon::Exclamation, windowTitle(),
                         tr("The fleet list holds %1 aircraft more than the %2 this program "
                            "keeps; only the first %2 are used.")
                             .arg(leftOut)
                             .arg(FleetSlots::kCount));
    }
    m_aircraft->setEditText(QString());
    m_aircraft->insertItem(0, QString());
    for (size_t i = 0; i < m_rs2.size(); ++i) {
        const QString& tail = m_rs2[i].ACtail;
        m_aircraft->insertItem(int(i) + 1, tail);
        if (!isPlainFileName(tail)) {
            fail(tr("The registration \"%1\" cannot name an aircraft file; it was skipped.")
                     .arg(tail));
            continue;
        }
        fetch(QStringLiteral("EFB_AC_") + tail + QStringLiteral(".cdb"));
    }
}

} // namespace volantix
