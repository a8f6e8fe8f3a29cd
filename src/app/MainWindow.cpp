/*
 * Builds the main window and takes it through start-up. The constructor fills the station's
 * options from the start options and gives the station a PDF renderer, a busy runner and a yes/no
 * question hook. It then builds and wires the widgets, loads the station, and shows its fleet,
 * date and notices. The logo is decoded on another thread while the widgets are built, and it is
 * collected before the lists are measured. Station notices either join the status-bar line or open
 * a message box over the front modal window, and closing this window closes every other visible
 * top-level window and quits.
 */
#include "app/MainWindow.h"

#include "common/TextFiles.h"
#include "ui/archive/HistoryWindow.h"
#include "ui/common/BuiltInArt.h"
#include "ui/common/BusyRunner.h"
#include "ui/common/Keyboard.h"
#include "ui/common/ModelRelay.h"
#include "ui/loadsheet/LoadSheetView.h"
#include "ui/loadsheet/SheetOutput.h"
#include "ui/loadsheet/SheetPrinter.h"
#include "ui/loadsheet/StatusLight.h"
#include "ui/mail/GroupEmailPanel.h"
#include "ui/personnel/PersonnelPanel.h"
#include "ui/setup/AgencyWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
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
#include <QTreeView>

#include <future>

namespace volantix {

namespace {

// The logo decoded at the size it shows: less to decode and keep. A null image when there is
// none or it cannot be read.
QImage readLogo(const QString& path, const QSize& shown) {
    // An empty path gives a null image without opening a reader; showLogo then shows the built-in
    // art instead.
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Only a larger image is shrunk, never enlarged; expanding keeps the aspect and covers the
    // label both ways, e.g. 800x600 shown at 200x100 is read at 200x150 and the label's scaled
    // contents squeeze it to fit.
    if (size.isValid() && (size.width() > shown.width() || size.height() > shown.height()))
        reader.setScaledSize(size.scaled(shown, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

} // namespace

MainWindow::MainWindow(StartOptions options, QWidget* parent)
    : QMainWindow(parent), m_options(std::move(options)) {
    // From here on prompt() can dereference the pointer without a check.
    if (!m_options.prompt)
        m_options.prompt = std::make_shared<MessageBoxPrompt>();
    Station::Options station;
    station.programFolder = m_options.programFolder;
    station.secretService = m_options.secretService;
    station.cacheFolder = m_options.cacheFolder;
    station.reportLocale = m_options.reportLocale;
    m_station = std::make_unique<Station>(std::move(station));
    // The worker thread ends with the window, so its per-thread state does not outlive it.
    makeWorker(m_worker);
    m_output = std::make_unique<SheetOutput>(prompt());
    // The archive keeps each sheet's PDF as the agent would print it.
    m_station->setPdfRenderer([](const SheetDocument& document) {
        return sheetPdfBytes(document, usesLetterPaper(QLocale()));
    });
    // Blocking work is parented to the front modal widget when one is open, so its busy display
    // belongs to that dialog rather than to the window behind it.
    m_station->setRunner([this](const QString& what, const BlockingWork& work) {
        QWidget* modal = QApplication::activeModalWidget();
        runBusy(modal ? modal : this, m_worker, what, work);
    });
    // The logo is read on the second core while the window is built.
    std::future<QImage> logo = std::async(std::launch::async, [station = m_station.get()] {
        return readLogo(station->logoPath(), MainWindowLayout::kLogoSize);
    });
    // Made after the task starts, so the decode overlaps building the widgets.
    m_ui = std::make_unique<MainWindowLayout>(*this);
    wireUi();

    // The load step, in its fixed order.
    const StartReport started = m_station->load();
    for (const QString& text : started.notices)
        addNotice(text);
    // Without a primary screen the window keeps its default size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize());
    // Lay the hidden window out now: the lists' columns are measured from the flight list.
    layout()->activate();
    centralWidget()->layout()->activate();
    showLogo(logo.get());
    // Needs the layouts activated above: the column widths are taken from the viewports' widths.
    m_ui->layOutLists();
    // Mouse events on the two lists' viewports reach eventFilter.
    m_ui->flights->viewport()->installEventFilter(this);
    m_ui->passengers->viewport()->installEventFilter(this);
    showFleet(started.fleet);
    m_ui->dateBox->setText(m_station->flightDateText());

    // The agent's first words are the station: type it and press Enter.
    m_ui->departure->setFocus();
    show();
    // Runs after show(), so anything it asks appears over a shown window.
    if (m_options.checkVersion)
        checkVersion();
}

MainWindow::~MainWindow() = default;

// Needs m_ui and m_station built: the flight list's model and the relay's first source come from
// the station.
void MainWindow::wireUi() {
    m_ui->flights->setModel(&m_station->flights());
    // Bound once: each new session's passengers come through the relay.
    m_passengerRows = new ModelRelay(this);
    m_passengerRows->setSource(&m_station->session().passengers());
    m_ui->passengers->setModel(m_passengerRows);
    m_sheet = new LoadSheetView(m_ui->sheetBoxes, m_ui->underload, *m_station, this);
    m_balance = new BalanceView(m_ui->balance, *m_station, this);

    connect(m_station.get(), &Station::notice, this, &MainWindow::showNotice);
    // Only a Yes answer returns true; any other answer counts as No.
    m_station->setQuestion([this](const QString& text) {
        QWidget* modal = QApplication::activeModalWidget();
        return prompt().message(modal ? modal : this, Prompt::Icon::Question, windowTitle(), text,
                                Prompt::Buttons::YesNo) == Prompt::Answer::Yes;
    });
    connect(m_station.get(), &Station::offlineChanged, this, &MainWindow::showOffline);
    connect(m_station.get(), &Station::lightChanged, m_ui->light, &StatusLight::setState);
    connect(m_station.get(), &Station::crewChoicesChanged, this, &MainWindow::showCrewChoices);
    connect(m_station.get(), &Station::sheetChanged, this, &MainWindow::showWarnings);
    connect(m_station.get(), &Station::sessionChanged, this, &MainWindow::showSession);
    connect(m_ui->import, &QPushButton::clicked, this, &MainWindow::onImport);
    connect(m_ui->departure, &QLineEdit::returnPressed, this, &MainWindow::onImport);
    m_ui->dateBox->installEventFilter(this);
    connect(m_ui->dayScroll, &QScrollBar::valueChanged, this, &MainWindow::onDayScrolled);
    connect(m_ui->flights, &QTreeView::clicked, this, &MainWindow::onFlightClicked);
    connect(m_ui->flights, &ReportList::chosen, this, &MainWindow::onFlightClicked);
    m_ui->flights->installEventFilter(this);
    connect(m_ui->aircraft, &QComboBox::activated, this, &MainWindow::onAircraftChosen);
    // Each crew chooser passes its activated index straight to the station.
    for (QComboBox* chooser : m_ui->crew)
        connect(chooser, &QComboBox::activated, m_station.get(), &Station::crewChosen);
    connect(m_ui->passengers, &QTreeView::doubleClicked, this,
            &MainWindow::onPassengerDoubleClicked);
    connect(m_ui->passengers, &ReportList::chosen, this, &MainWindow::toggleRushBags);
    connect(m_ui->personnel, &QPushButton::clicked, this, &MainWindow::openPersonnelScreen);
    connect(m_ui->email, &QPushButton::clicked, this, &MainWindow::onEmailReport);
    connect(m_ui->print, &QPushButton::clicked, this, &MainWindow::onPrintSheet);
    connect(m_ui->savePdf, &QPushButton::clicked, this, &MainWindow::onSavePdf);
    connect(m_ui->setup, &QPushButton::clicked, this, &MainWindow::openSetup);
    connect(m_ui->history, &QPushButton::clicked, this, &MainWindow::openHistory);
    pressButtonsOnEnter(this);
}

void MainWindow::showLogo(const QImage& image) {
    // A null image gets the built-in logo drawn at the label's size; the property records which
    // one is showing.
    m_ui->logo->setPixmap(image.isNull() ? builtInLogo(m_ui->logo->size())
                                         : QPixmap::fromImage(image));
    m_ui->logo->setProperty("builtIn", image.isNull());
}

void MainWindow::showFleet(const FleetRefill& fleet) {
    m_ui->aircraft->clear();
    // Without a fleet the box says so as its placeholder: its text stays empty, so Import asks
    // for every aircraft, while a tail the agent types still filters.
    m_ui->aircraft->lineEdit()->setPlaceholderText(fleet.tails.isEmpty() ? tr("No Aircraft")
                                                                         : QString());
    // The blank first entry lets the agent pick "no tail" again, leaving the text empty as it is
    // after start.
    if (!fleet.tails.isEmpty()) {
        m_ui->aircraft->addItem(QString());
        m_ui->aircraft->addItems(fleet.tails);
    }
    m_ui->aircraft->setEditText(QString());
    m_groupAircraftTypes = groupAircraftTypes(m_station->fleet());
    // Only panels already built are updated here.
    if (m_groupEmailPanel)
        m_groupEmailPanel->setAircraftTypes(m_groupAircraftTypes);
    if (m_personnelPanel)
        m_personnelPanel->setAircraftTypes(m_station->personnelAircraftTypes());
}

// Does nothing until the agency settings are loaded and the personnel panel is built; after that,
// each activation pushes the four category names again.
void MainWindow::activate() {
    const AgencySettings* settings = m_station->agencySettings();
    if (!settings || !m_personnelPanel)
        return;
    m_personnelPanel->setCategoryNames(
        {settings->PersonCat1, settings->PersonCat2, settings->PersonCat3, settings->PersonCat4});
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Timers are stopped before each window closes, so none of them fires into a closing window.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible())
            continue;
        for (QTimer* timer : window->findChildren<QTimer*>())
            timer->stop();
        window->close();
    }
    event->accept();
    // Quits whether or not each close above succeeded.
    QCoreApplication::quit();
}

void MainWindow::showNotice(const Notice& notice) {
    if (notice.kind == Notice::Kind::Line) {
        addNotice(notice.text);
        return;
    }
    // Indexed by the kind's number, so this order must follow Notice::Kind's enumerators.
    static constexpr Prompt::Icon icons[] = {Prompt::Icon::None, Prompt::Icon::Information,
                                             Prompt::Icon::Exclamation, Prompt::Icon::Warning,
                                             Prompt::Icon::Error};
    QWidget* modal = QApplication::activeModalWidget();
    prompt().message(modal ? modal : this, icons[int(notice.kind)],
                     notice.title.isEmpty() ? windowTitle() : notice.title, notice.text);
}

void MainWindow::showOffline() {
    const QString text = m_station->offlineText();
    m_ui->offline->setText(text);
    // Empty text hides the label, so it only takes room while there is something to say.
    m_ui->offline->setVisible(!text.isEmpty());
}

void MainWindow::addNotice(const QString& text) {
    m_notices.append(text);
    // Found by object name, so one label is reused for every notice after the first.
    auto* label = statusBar()->findChild<QLabel*>(QStringLiteral("Notice"));
    if (!label) {
        // The status bar is made with the first notice: most starts have none.
        statusBar()->setSizeGripEnabled(false);
        label = new QLabel(statusBar());
        label->setObjectName(QStringLiteral("Notice"));
        label->setWordWrap(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(160, 40, 0));
        label->setPalette(pal);
        statusBar()->addWidget(label, 1);
    }
    // The label shows every notice so far, e.g. "A" then "B" gives "A   B".
    label->setText(m_notices.join(QStringLiteral("   ")));
}

// Joins the same way as the label, so callers read exactly what the status bar shows.
QString MainWindow::notice() const {
    return m_notices.join(QStringLiteral("   "));
}

} // namespace volantix
