// Builds the main window's widgets. Every widget the program's behaviour refers to carries its
// name as objectName, with the index in brackets for members of an indexed group.
#include "app/MainWindow.h"
#include "loadsheet/LoadSheet.h"
#include "ui/common/BuiltInArt.h"
#include "ui/common/ObjectNames.h"
#include "ui/loadsheet/BalanceView.h"
#include "ui/loadsheet/EnvelopeChart.h"
#include "ui/loadsheet/LoadSheetView.h"
#include "ui/loadsheet/StatusLight.h"
#include "ui/mail/GroupEmailPanel.h"
#include "ui/personnel/PersonnelPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace volantix {

namespace {

QLabel* namedLabel(const QString& caption, const QString& name, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QTreeView* reportList(const char* name, QAbstractItemModel* model, QWidget* parent) {
    auto* list = new QTreeView(parent);
    list->setObjectName(QLatin1String(name));
    list->setModel(model);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setAlternatingRowColors(true);
    list->setItemsExpandable(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setMinimumSectionSize(8);
    list->header()->setStretchLastSection(false);
    // The columns are measured to the room left beside the scroll bar, so a long list does not
    // push its last column out of sight when the bar appears; they share out that room, and a
    // pixel lost to rounding is no reason for a bar across.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

constexpr float kTwipsPerPixel = 15.0f;

int twipsToPixels(float twips) {
    return qMax(0, qRound(twips / kTwipsPerPixel));
}

void setColumnWidths(QTreeView* list, const std::vector<float>& twips) {
    for (int column = 0; column < int(twips.size()); ++column)
        list->setColumnWidth(column, twipsToPixels(twips[size_t(column)]));
}

// The `Label4` index of each sheet row's caption, in the sheet's row order.
constexpr std::array<int, LoadSheet::kRows.size()> kSheetLabels = {5, 6,  16, 7,  8,  17, 18,
                                                                   9, 10, 11, 12, 13, 14, 15};

} // namespace

void MainWindow::buildUi() {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Volantix"));
    // Codes, times, names and weights in Latin letters need no text shaping; without it every
    // change of a busy day's lists and sheet paints in a fraction of the time.
    QFont plain = font();
    plain.setStyleStrategy(QFont::PreferNoShaping);
    setFont(plain);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QWidget(central);
    buildTopArea(top);
    layout->addWidget(top);

    auto* body = new QHBoxLayout;
    m_flights = reportList("ListView1", &m_station->flights(), central);
    // The selected flight keeps its highlight while the focus is elsewhere.
    QPalette flightsPalette = m_flights->palette();
    flightsPalette.setColor(QPalette::Inactive, QPalette::Highlight,
                            flightsPalette.color(QPalette::Active, QPalette::Highlight));
    flightsPalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                            flightsPalette.color(QPalette::Active, QPalette::HighlightedText));
    m_flights->setPalette(flightsPalette);
    body->addWidget(m_flights, 3);

    // The sheet and the panels laid over it share one place; raise() picks the one in front.
    auto* right = new QWidget(central);
    auto* stack = new QGridLayout(right);
    stack->setContentsMargins(0, 0, 0, 0);
    m_manifest = new QGroupBox(tr("Baggage Manifest"), right);
    m_manifest->setObjectName(QStringLiteral("Frame6"));
    m_manifest->setEnabled(false);
    buildManifestFrame();
    stack->addWidget(m_manifest, 0, 0, 2, 1);
    m_panels = stack;
    body->addWidget(right, 8);
    layout->addLayout(body, 1);
    setCentralWidget(central);
}

void MainWindow::buildTopArea(QWidget* top) {
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);

    m_logo = namedLabel(QString(), QStringLiteral("Picture2"), top);
    m_logo->setFixedSize(kLogoSize);
    m_logo->setScaledContents(true);
    row->addWidget(m_logo);
    row->addSpacing(16);

    auto* choices = new QGridLayout;
    choices->addWidget(namedLabel(tr("Date"), indexedName("Label3", 0), top), 0, 0);
    auto* dateRow = new QHBoxLayout;
    m_dateBox = new QLineEdit(top);
    m_dateBox->setObjectName(indexedName("Text6", 0));
    m_dateBox->setReadOnly(true);
    m_dateBox->setMinimumWidth(150);
    m_dayScroll = new QScrollBar(Qt::Vertical, top);
    m_dayScroll->setObjectName(QStringLiteral("VScroll1"));
    m_dayScroll->setFixedHeight(m_dateBox->sizeHint().height());
    m_dayScroll->setRange(-365, 365);
    m_dayScroll->setValue(0);
    // The up arrow moves to a later day.
    m_dayScroll->setInvertedControls(true);
    m_dayScroll->setInvertedAppearance(true);
    dateRow->addWidget(m_dateBox);
    dateRow->addWidget(m_dayScroll);
    choices->addLayout(dateRow, 1, 0);

    choices->addWidget(namedLabel(tr("Aircraft"), indexedName("Label3", 1), top), 0, 1);
    m_aircraft = new QComboBox(top);
    m_aircraft->setObjectName(QStringLiteral("Combo1"));
    m_aircraft->setEditable(true);
    m_aircraft->setInsertPolicy(QComboBox::NoInsert);
    m_aircraft->setMinimumWidth(130);
    // Until the fleet is read.
    m_aircraft->lineEdit()->setPlaceholderText(tr("Not found"));
    choices->addWidget(m_aircraft, 1, 1);

    choices->addWidget(namedLabel(tr("Departing"), indexedName("Dep", 2), top), 0, 2);
    m_departure = new QLineEdit(top);
    m_departure->setObjectName(indexedName("Text6", 2));
    m_departure->setToolTip(QStringLiteral("Enter Flight #"));
    m_departure->setMaximumWidth(90);
    choices->addWidget(m_departure, 1, 2);

    m_import = new QPushButton(tr("Import"), top);
    m_import->setObjectName(QStringLiteral("Command1"));
    choices->addWidget(m_import, 1, 3);
    row->addLayout(choices);
    row->addStretch(1);

    auto* buttons = new QVBoxLayout;
    m_setup = new QPushButton(tr("Agency Setup"), top);
    m_setup->setObjectName(QStringLiteral("btnSetup"));
    m_personnel = new QPushButton(tr("Personnel Setup"), top);
    m_personnel->setObjectName(QStringLiteral("btnPersonnel"));
    m_email = new QPushButton(tr("Email Report"), top);
    m_email->setObjectName(QStringLiteral("btnEmail"));
    m_historyButton = new QPushButton(tr("History"), top);
    m_historyButton->setObjectName(QStringLiteral("btnHistory"));
    m_historyButton->setToolTip(tr("Every sheet sent, failed, printed or saved"));
    for (QPushButton* button : {m_setup, m_personnel, m_email, m_historyButton}) {
        button->setMinimumWidth(140);
        buttons->addWidget(button);
    }
    row->addLayout(buttons);
}

void MainWindow::buildManifestFrame() {
    auto* layout = new QVBoxLayout(m_manifest);

    auto* header = new QGridLayout;
    const std::array<const char*, 5> captions = {"Aircraft Reg #", "Aircraft Type", "PIC", "SIC",
                                                 "Line Crew"};
    for (int i = 0; i < 5; ++i)
        header->addWidget(namedLabel(QString::fromLatin1(captions[size_t(i)]),
                                     indexedName("Label4", i), m_manifest),
                          0, i);
    for (int i = 0; i < 2; ++i) {
        m_header[size_t(i)] = new QLineEdit(m_manifest);
        m_header[size_t(i)]->setObjectName(indexedName("Text4", i));
        header->addWidget(m_header[size_t(i)], 1, i);
    }
    const std::array<const char*, 3> prompts = {"Select PIC", "Select SIC", "Select Station"};
    for (int i = 0; i < 3; ++i) {
        auto* combo = new QComboBox(m_manifest);
        combo->setObjectName(indexedName("Combo2", i));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setEditText(QString::fromLatin1(prompts[size_t(i)]));
        combo->setMinimumWidth(150);
        m_crew[size_t(i)] = combo;
        header->addWidget(combo, 1, 2 + i);
    }
    layout->addLayout(header);

    auto* body = new QHBoxLayout;
    // Left: the passengers, and the balance's zones, holds and envelope, a tab each; under them
    // what the flight's figures give to question.
    auto* left = new QVBoxLayout;
    auto* tabs = new QTabWidget(m_manifest);
    tabs->setObjectName(QStringLiteral("tabsManifest"));
    m_passengers = reportList("ListView2", &m_station->session().passengers(), tabs);
    m_passengers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tabs->addTab(m_passengers, tr("Passengers"));
    BalanceView::Widgets balance;
    tabs->addTab(buildBalancePage(balance), tr("Balance"));
    left->addWidget(tabs, 1);
    // Out of sight while there is nothing to question.
    m_warnings = new QListWidget(m_manifest);
    m_warnings->setObjectName(QStringLiteral("lstWarnings"));
    m_warnings->setToolTip(tr("Figures of this flight to check"));
    m_warnings->setWordWrap(true);
    m_warnings->setMaximumHeight(5 * m_warnings->fontMetrics().height() + 8);
    m_warnings->hide();
    left->addWidget(m_warnings);
    body->addLayout(left, 1);

    // Right: the sheet, the balance's verdict beside it, the light and the print buttons.
    auto* right = new QVBoxLayout;
    auto* sheet = new QGridLayout;
    sheet->setVerticalSpacing(2);
    for (int i = 0; i < LoadSheet::kFieldCount; ++i) {
        auto* box = new QLineEdit(m_manifest);
        box->setObjectName(indexedName("Text7", i));
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(110);
        m_sheetBoxes[size_t(i)] = box;
    }
    const QColor totalCaption(0, 0, 192);
    int gridRow = 0;
    for (size_t r = 0; r < LoadSheet::kRows.size(); ++r) {
        const LoadSheet::Row& sheetRow = LoadSheet::kRows[r];
        QLabel* caption = namedLabel(QString::fromLatin1(sheetRow.caption),
                                     indexedName("Label4", kSheetLabels[r]), m_manifest);
        if (sheetRow.emphasised) {
            QPalette pal = caption->palette();
            pal.setColor(QPalette::WindowText, totalCaption);
            caption->setPalette(pal);
        }
        sheet->addWidget(caption, gridRow, 0);
        sheet->addWidget(m_sheetBoxes[size_t(sheetRow.field)], gridRow, 1);
        ++gridRow;
    }
    // Margins beside their totals; the hint beside "Rush Bags".
    sheet->addWidget(m_sheetBoxes[LoadSheet::ZeroFuelMargin], LoadSheet::ZeroFuelWeight, 2);
    sheet->addWidget(m_sheetBoxes[LoadSheet::RampMargin], LoadSheet::RampWeight, 2);
    sheet->addWidget(m_sheetBoxes[LoadSheet::TakeoffMargin], LoadSheet::TakeoffWeight, 2);
    sheet->addWidget(m_sheetBoxes[LoadSheet::LandingMargin], LoadSheet::LandingWeight, 2);
    sheet->addWidget(
        namedLabel(tr("To remove enter as minus"), indexedName("Label2", 0), m_manifest),
        LoadSheet::RushBags, 2);
    // How much more may board, below the margins, and which limit stops it.
    LoadSheetView::Underload underload;
    underload.caption = namedLabel(tr("Underload"), QStringLiteral("lblUnderload"), m_manifest);
    underload.value = new QLineEdit(m_manifest);
    underload.value->setObjectName(QStringLiteral("txtUnderload"));
    underload.value->setReadOnly(true);
    underload.value->setAlignment(Qt::AlignRight);
    underload.value->setMaximumWidth(110);
    underload.limitedBy = namedLabel(QString(), QStringLiteral("lblLimitedBy"), m_manifest);
    sheet->addWidget(underload.caption, gridRow, 0);
    sheet->addWidget(underload.value, gridRow, 1);
    sheet->addWidget(underload.limitedBy, gridRow, 2);
    right->addLayout(sheet);
    right->addLayout(buildBalanceVerdict(balance));

    QLabel* legend = namedLabel(tr("Over Weight if RED"), indexedName("Label2", 1), m_manifest);
    QPalette legendPalette = legend->palette();
    legendPalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    legend->setPalette(legendPalette);
    m_light = new StatusLight(m_manifest);
    m_light->setObjectName(QStringLiteral("Picture1"));
    auto* picture = namedLabel(QString(), QStringLiteral("Image2"), m_manifest);
    picture->setPixmap(builtInBalancePicture(32));
    auto* lightRow = new QHBoxLayout;
    lightRow->addWidget(picture);
    lightRow->addStretch(1);
    lightRow->addWidget(m_light);
    lightRow->addWidget(legend);
    right->addLayout(lightRow);

    m_print = new QPushButton(tr("Print Sheet"), m_manifest);
    m_print->setObjectName(QStringLiteral("btnPrint"));
    m_print->setShortcut(QKeySequence::Print);
    m_savePdf = new QPushButton(tr("Save PDF"), m_manifest);
    m_savePdf->setObjectName(QStringLiteral("btnSavePdf"));
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(m_print);
    printRow->addWidget(m_savePdf);
    printRow->addStretch(1);
    right->addLayout(printRow);
    right->addStretch(1);
    body->addLayout(right);
    layout->addLayout(body, 1);

    m_sheet = new LoadSheetView(m_sheetBoxes, underload, *m_station, this);
    m_balance = new BalanceView(balance, *m_station, this);
}

QWidget* MainWindow::buildBalancePage(BalanceView::Widgets& balance) {
    auto* page = new QWidget(m_manifest);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    balance.chart = new EnvelopeChartWidget(page);
    const auto table = [page](const char* name) {
        auto* view = new QTableView(page);
        view->setObjectName(QLatin1String(name));
        view->verticalHeader()->hide();
        // Rows of a line each: nine zones or holds in sight without scrolling.
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setMinimumSectionSize(24);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        return view;
    };
    balance.zones = table("tblZones");
    balance.holds = table("tblHolds");
    grid->addWidget(balance.chart, 0, 0, 1, 2);
    grid->addWidget(balance.zones, 1, 0);
    grid->addWidget(balance.holds, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    return page;
}

QGridLayout* MainWindow::buildBalanceVerdict(BalanceView::Widgets& balance) {
    // The centre of gravity at zero fuel, take-off and landing, and what it says, under the
    // sheet: always in sight with it.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const std::array<const char*, 3> phases = {"ZFW", "TOW", "LDW"};
    const std::array<const char*, 3> cgNames = {"txtCgZfw", "txtCgTow", "txtCgLdw"};
    const std::array<const char*, 3> macNames = {"txtMacZfw", "txtMacTow", "txtMacLdw"};
    const auto box = [this](const char* name) {
        auto* edit = new QLineEdit(m_manifest);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(80);
        return edit;
    };
    balance.cgCaption = namedLabel(tr("CG"), QStringLiteral("lblCg"), m_manifest);
    grid->addWidget(balance.cgCaption, 1, 0);
    grid->addWidget(namedLabel(tr("%MAC"), QStringLiteral("lblMac"), m_manifest), 2, 0);
    for (size_t p = 0; p < phases.size(); ++p) {
        auto* title = new QLabel(QString::fromLatin1(phases[p]), m_manifest);
        title->setAlignment(Qt::AlignCenter);
        grid->addWidget(title, 0, int(p) + 1);
        balance.cg[p] = box(cgNames[p]);
        balance.mac[p] = box(macNames[p]);
        grid->addWidget(balance.cg[p], 1, int(p) + 1);
        grid->addWidget(balance.mac[p], 2, int(p) + 1);
    }
    balance.verdict = namedLabel(QString(), QStringLiteral("lblBalance"), m_manifest);
    QFont bold = balance.verdict->font();
    bold.setBold(true);
    balance.verdict->setFont(bold);
    grid->addWidget(balance.verdict, 3, 0, 1, 4);
    grid->setColumnStretch(4, 1);
    return grid;
}

// Each list's columns share out the width the list shows, W (in twips): the flights in five
// equal columns; the passengers' Record a fifth, Last Name two fifths less 50, First and Bags a
// tenth, Weight a fifth. Every column shows whole at the window's size.
void MainWindow::layOutLists() {
    const auto room = [](const QTreeView* list) {
        return float(list->viewport()->width()) * kTwipsPerPixel;
    };
    const float w = room(m_flights);
    const float fifth = w / 5 - 50;
    setColumnWidths(m_flights, {250, fifth, fifth, fifth, fifth, fifth});
    const float p = room(m_passengers);
    setColumnWidths(m_passengers,
                    {250, p / 5 - 50, 2 * (p / 5) - 50, p / 10 - 50, p / 10 - 50, p / 5 - 50});
}

PersonnelPanel& MainWindow::personnelPanel() {
    if (!m_personnelPanel) {
        m_personnelPanel = new PersonnelPanel(m_station->personnelList().model(), prompt(),
                                              m_manifest->parentWidget());
        m_personnelPanel->hide();
        m_panels->addWidget(m_personnelPanel, 0, 0, 2, 1);
        m_personnelPanel->setAircraftTypes(m_station->personnelAircraftTypes());
        connect(m_personnelPanel, &PersonnelPanel::saveRequested, this,
                [this](const PersonInput& input) {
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
        m_groupEmailPanel = new GroupEmailPanel(m_manifest->parentWidget());
        m_groupEmailPanel->hide();
        m_panels->addWidget(m_groupEmailPanel, 0, 0, 2, 1);
        m_groupEmailPanel->setAircraftTypes(m_groupAircraftTypes);
        connect(m_groupEmailPanel, &GroupEmailPanel::sendRequested, m_station.get(),
                &Station::sendGroupEmail);
        connect(m_groupEmailPanel, &GroupEmailPanel::cancelled, this,
                [this] { personnelPanel().setGroupEmailOpen(false); });
    }
    return *m_groupEmailPanel;
}

} // namespace volantix
