#include "app/MainWindow.h"

#include "Version.h"
#include "ui/common/BuiltInArt.h"
#include "dcs/FlightDate.h"
#include "ui/loadsheet/LoadSheetView.h"
#include "ui/loadsheet/StatusLight.h"
#include "mail/CarrierGateways.h"
#include "ui/personnel/PersonnelFrame.h"
#include "setup/SecretStore.h"
#include "ui/setup/AgencyWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

namespace volantix {

namespace {

constexpr float kTwipsPerPixel = 15.0f;
const QString kSettingsFile = QStringLiteral("AgencyInfo.csv");
const QString kFleetFile = QStringLiteral("ACInfo");

int twipsToPixels(float twips) {
    return qMax(0, qRound(twips / kTwipsPerPixel));
}

void layOutColumns(QTreeWidget* list, const QStringList& headings,
                   const std::vector<float>& widths) {
    list->clear();
    list->setColumnCount(0);
    list->setColumnCount(int(headings.size()));
    list->setHeaderLabels(headings);
    for (int column = 0; column < headings.size(); ++column) {
        list->setColumnWidth(column, twipsToPixels(widths[size_t(column)]));
        if (column > 0)
            list->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    }
}

} // namespace

MainWindow::MainWindow(StartOptions options, QWidget* parent)
    : QMainWindow(parent), m_options(std::move(options)) {
    if (!m_options.prompt)
        m_options.prompt = std::make_shared<MessageBoxPrompt>();
    m_secrets = std::make_unique<SecretStore>(m_options.secretService);
    buildUi();
    connect(m_import, &QPushButton::clicked, this, &MainWindow::onImport);
    connect(m_dayScroll, &QScrollBar::valueChanged, this, &MainWindow::onDayScrolled);
    connect(m_flights, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { onFlightClicked(item); });
    m_flights->installEventFilter(this);
    connect(m_aircraft, &QComboBox::activated, this, &MainWindow::onAircraftChosen);
    for (QComboBox* chooser : m_crew)
        connect(chooser, &QComboBox::activated, this,
                [this] { m_light->setState(StatusLight::State::Changed); });
    connect(m_passengers, &QTreeWidget::itemDoubleClicked, this,
            [this] { onPassengerDoubleClicked(); });
    connectPersonnelScreen();
    connectGroupEmail();
    connect(m_setup, &QPushButton::clicked, this, [this] {
        loadSecrets();
        m_agency->setWindowModality(Qt::ApplicationModal);
        m_agency->show();
    });
    load();
}

MainWindow::~MainWindow() = default;

// The load step, in its fixed order.
void MainWindow::load() {
    m_appVersion = QStringLiteral("%1.%2").arg(kVersionMajor).arg(kVersionMinor);
    m_flightDate = QDate::currentDate();
    m_agentSine = QStringLiteral("HZK07WUAG");
    m_terminalID = QStringLiteral("HZK07WUT05");

    m_rs.clear();
    m_connection = ConnectionSettings::read(m_options.programFolder);
    m_agency =
        new AgencyWindow(m_options.programFolder, m_rs, m_connection, *m_secrets, prompt(), this);
    m_agency->hide();
    connect(m_agency, &AgencyWindow::saved, this, &MainWindow::activate);
    m_agency->setDownloadHandler([this] { downloadAircraftDatabase(); });
    m_agency->LoadFromCSV(m_rs, kSettingsFile);
    chooseDataFolder();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize());
    // Lay the hidden window out now: the lists' columns are measured from the flight list.
    layout()->activate();
    centralWidget()->layout()->activate();

    m_carrierGateways = CarrierGateways();

    loadLogo();
    layOutFlightList();
    layOutPassengerList();
    loadFleet();
    showFlightDate();

    show();
    if (m_options.checkVersion)
        CheckVersion();
}

void MainWindow::loadSecrets() {
    // Read on first use, not at start: the credential store costs a start-up several round
    // trips. A token an older version left in Volantix.ini still counts until the next save
    // moves it.
    if (m_secretsLoaded)
        return;
    m_secretsLoaded = true;
    m_connection.dcsToken =
        m_secrets->read(QLatin1String(SecretStore::kDcsToken)).value_or(m_connection.dcsToken);
    m_connection.aircraftDbPassword =
        m_secrets->read(QLatin1String(SecretStore::kAircraftDbPassword))
            .value_or(m_connection.aircraftDbPassword);
}

void MainWindow::chooseDataFolder() {
    const QString& home = m_options.programFolder;
    if (m_rs.empty()) {
        m_agency->setFolderPath(home);
        m_agency->setDrive(AgencyWindow::driveOf(home));
        m_networkPath = home;
    } else {
        const QString& stored = m_rs.front().NetworkPath;
        m_agency->setFolderPath(stored);
        m_agency->setDrive(AgencyWindow::driveOf(m_agency->folderPath()));
        // A relative data folder (the demo's ".") is taken from the program folder.
        m_networkPath =
            QDir::isRelativePath(stored) ? QDir::cleanPath(QDir(home).filePath(stored)) : stored;
    }
    if (!QFileInfo(m_networkPath).isDir())
        addNotice(tr("Data folder not found: %1. Fleet, aircraft and personnel files cannot be "
                     "read until it exists; choose another in Agency Setup.")
                      .arg(QDir::toNativeSeparators(m_networkPath)));
}

void MainWindow::loadLogo() {
    const std::optional<QString> path = [&]() -> std::optional<QString> {
        const QDir dir(m_options.programFolder);
        for (const QString& entry : dir.entryList(QDir::Files)) {
            if (entry.compare(QStringLiteral("Logo.jpg"), Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
        return std::nullopt;
    }();
    QImage image;
    if (path) {
        QImageReader reader(*path);
        reader.setAutoTransform(true);
        image = reader.read();
    }
    m_logo->setPixmap(image.isNull() ? builtInLogo(m_logo->size()) : QPixmap::fromImage(image));
    m_logo->setProperty("builtIn", image.isNull());
}

void MainWindow::layOutFlightList() {
    const float w = float(m_flights->width()) * kTwipsPerPixel;
    const float fifth = w / 5 - 50;
    layOutColumns(
        m_flights,
        {QString(), tr("Departure"), tr("Arrival"), tr("Flight #"), tr("Time"), tr("Aircraft")},
        {250, fifth, fifth, fifth, fifth, fifth});
}

void MainWindow::layOutPassengerList() {
    // Both lists are measured against the flight list's width.
    const float w = float(m_flights->width()) * kTwipsPerPixel;
    layOutColumns(m_passengers,
                  {QString(), tr("Record"), tr("Last Name"), tr("First"), tr("Bags"), tr("Weight")},
                  {250, w / 5 - 50, 2 * (w / 5) - 50, w / 10 - 50, w / 10 - 50, w / 5 - 50});
}

void MainWindow::loadFleet() {
    m_rs2.clear();
    m_aircraft->clear();
    LoadACInfoFromCSV(m_rs2, m_networkPath, kFleetFile);
    const int leftOut = m_fleet.fill(m_rs2);
    if (leftOut > 0) {
        addNotice(tr("The fleet list holds %1 aircraft; only the first %2 are used, %3 left out.")
                      .arg(m_rs2.size())
                      .arg(FleetSlots::kCount)
                      .arg(leftOut));
        m_rs2.resize(FleetSlots::kCount);
    }

    QListWidget* types = m_personnelFrame->aircraftTypes;
    if (m_rs2.empty()) {
        m_aircraft->setEditText(QStringLiteral("No Aircraft"));
        types->clear();
        return;
    }
    m_aircraft->setEditText(QString());
    m_aircraft->insertItem(0, QString());
    for (size_t i = 0; i < m_rs2.size(); ++i) {
        m_aircraft->insertItem(int(i) + 1, m_fleet.FleetTail[i]);
        const QString& type = m_rs2[i].ACtype;
        if (types->findItems(type, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            types->addItem(type);
    }
}

void MainWindow::showFlightDate() {
    m_dateBox->setText(formatFlightDate(m_flightDate));
}

void MainWindow::activate() {
    if (m_rs.empty())
        return;
    const AgencySettings& settings = m_rs.front();
    const std::array<const QString*, 4> names = {&settings.PersonCat1, &settings.PersonCat2,
                                                 &settings.PersonCat3, &settings.PersonCat4};
    // A category without a name keeps the caption it has.
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i]->isEmpty())
            m_personnelFrame->category[i]->setText(*names[i]);
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    m_timer->stop();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible())
            continue;
        for (QTimer* timer : window->findChildren<QTimer*>())
            timer->stop();
        window->close();
    }
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::addNotice(const QString& text) {
    m_notices.append(text);
    auto* label = statusBar()->findChild<QLabel*>(QStringLiteral("Notice"));
    if (!label) {
        label = new QLabel(statusBar());
        label->setObjectName(QStringLiteral("Notice"));
        label->setWordWrap(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(160, 40, 0));
        label->setPalette(pal);
        statusBar()->addWidget(label, 1);
    }
    label->setText(m_notices.join(QStringLiteral("   ")));
}

QString MainWindow::notice() const {
    return m_notices.join(QStringLiteral("   "));
}

QString MainWindow::StripOut(const QString& From, const QString& What) {
    QString result = From;
    for (const QChar c : What)
        result.remove(c, Qt::CaseSensitive);
    return result;
}

bool MainWindow::FileExists(const QString& Fname) {
    if (Fname.isEmpty() || Fname.endsWith(u'\\'))
        return false;
    const QFileInfo info(Fname);
    if (Fname.contains(u'*') || Fname.contains(u'?')) {
        const QDir dir = info.dir();
        return !dir.entryList({info.fileName()}, QDir::Files).isEmpty();
    }
    return info.isFile() && !info.isHidden();
}

} // namespace volantix
