// Builds the main window's widgets. Every widget the program's behaviour refers to carries its
// name as objectName, with the index in brackets for members of an indexed group.
#include "app/MainWindowLayout.h"
#include "ui/common/BuiltInArt.h"
#include "ui/common/Colours.h"
#include "ui/common/Keyboard.h"
#include "ui/common/ObjectNames.h"
#include "ui/loadsheet/EnvelopeChart.h"
#include "ui/loadsheet/StatusLight.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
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

ReportList* reportList(const char* name, QWidget* parent) {
    auto* list = new ReportList(parent);
    list->setObjectName(QLatin1String(name));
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

MainWindowLayout::MainWindowLayout(QMainWindow& window) {
    window.setObjectName(QStringLiteral("Main"));
    window.setWindowTitle(QStringLiteral("Volantix"));
    // Codes, times, names and weights in Latin letters need no text shaping; without it every
    // change of a busy day's lists and sheet paints in a fraction of the time.
    QFont plain = window.font();
    plain.setStyleStrategy(QFont::PreferNoShaping);
    window.setFont(plain);

    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QWidget(central);
    buildTopArea(top);
    layout->addWidget(top);

    // Above the lists, shown only while what they show was not fetched just now.
    offline = new QLabel(central);
    offline->setObjectName(QStringLiteral("lblOffline"));
    QPalette offlinePalette = offline->palette();
    offlinePalette.setColor(QPalette::WindowText, warningColour());
    offline->setPalette(offlinePalette);
    QFont offlineFont = offline->font();
    offlineFont.setBold(true);
    offline->setFont(offlineFont);
    offline->hide();
    layout->addWidget(offline);

    auto* body = new QHBoxLayout;
    flights = reportList("ListView1", central);
    flights->setAccessibleName(tr("Flights"));
    // The selected flight keeps its highlight while the focus is elsewhere.
    QPalette flightsPalette = flights->palette();
    flightsPalette.setColor(QPalette::Inactive, QPalette::Highlight,
                            flightsPalette.color(QPalette::Active, QPalette::Highlight));
    flightsPalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                            flightsPalette.color(QPalette::Active, QPalette::HighlightedText));
    flights->setPalette(flightsPalette);
    body->addWidget(flights, 3);

    // The sheet and the panels laid over it share one place; raise() picks the one in front.
    auto* right = new QWidget(central);
    auto* stack = new QGridLayout(right);
    stack->setContentsMargins(0, 0, 0, 0);
    manifest = new QGroupBox(tr("Baggage Manifest"), right);
    manifest->setObjectName(QStringLiteral("Frame6"));
    manifest->setEnabled(false);
    buildManifestFrame();
    stack->addWidget(manifest, 0, 0, 2, 1);
    panels = stack;
    body->addWidget(right, 8);
    layout->addLayout(body, 1);
    window.setCentralWidget(central);
    chainTabs();
}

void MainWindowLayout::chainTabs() const {
    // Tab follows the reading order: the day's choices, the lists, the crew, the sheet's typed
    // boxes top to bottom, then what is done with the sheet.
    std::vector<QWidget*> chain = {dateBox,       aircraft,      departure,      import,
                                   flights,       tabs,          tabs->tabBar(), passengers,
                                   balance.zones, balance.holds, header[0],      header[1]};
    chain.insert(chain.end(), crew.begin(), crew.end());
    for (const LoadSheet::Row& row : LoadSheet::kRows)
        if (!LoadSheet::isComputed(row.field))
            chain.push_back(sheetBoxes[size_t(row.field)]);
    chain.insert(chain.end(), {warnings, print, savePdf, email, history, setup, personnel});
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindowLayout::buildTopArea(QWidget* top) {
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);

    logo = namedLabel(QString(), QStringLiteral("Picture2"), top);
    logo->setFixedSize(kLogoSize);
    logo->setScaledContents(true);
    row->addWidget(logo);
    row->addSpacing(16);

    auto* choices = new QGridLayout;
    QLabel* dateCaption = namedLabel(tr("Date"), indexedName("Label3", 0), top);
    choices->addWidget(dateCaption, 0, 0);
    auto* dateRow = new QHBoxLayout;
    dateBox = new QLineEdit(top);
    dateBox->setObjectName(indexedName("Text6", 0));
    dateBox->setReadOnly(true);
    nameAfter(dateBox, dateCaption);
    dateBox->setMinimumWidth(150);
    dayScroll = new QScrollBar(Qt::Vertical, top);
    dayScroll->setObjectName(QStringLiteral("VScroll1"));
    dayScroll->setFixedHeight(dateBox->sizeHint().height());
    dayScroll->setRange(-365, 365);
    // The arrow keys in the date box move the day; the bar itself is for the mouse.
    dayScroll->setFocusPolicy(Qt::NoFocus);
    dayScroll->setValue(0);
    // The up arrow moves to a later day.
    dayScroll->setInvertedControls(true);
    dayScroll->setInvertedAppearance(true);
    dateRow->addWidget(dateBox);
    dateRow->addWidget(dayScroll);
    choices->addLayout(dateRow, 1, 0);

    QLabel* aircraftCaption = namedLabel(tr("Aircraft"), indexedName("Label3", 1), top);
    choices->addWidget(aircraftCaption, 0, 1);
    aircraft = new QComboBox(top);
    aircraft->setObjectName(QStringLiteral("Combo1"));
    nameAfter(aircraft, aircraftCaption);
    aircraft->setEditable(true);
    aircraft->setInsertPolicy(QComboBox::NoInsert);
    aircraft->setMinimumWidth(130);
    // Until the fleet is read.
    aircraft->lineEdit()->setPlaceholderText(tr("Not found"));
    choices->addWidget(aircraft, 1, 1);

    QLabel* departureCaption = namedLabel(tr("Departing"), indexedName("Dep", 2), top);
    choices->addWidget(departureCaption, 0, 2);
    departure = new QLineEdit(top);
    departure->setObjectName(indexedName("Text6", 2));
    nameAfter(departure, departureCaption);
    departure->setToolTip(tr("Enter Flight #"));
    departure->setMaximumWidth(90);
    choices->addWidget(departure, 1, 2);

    import = new QPushButton(tr("Import"), top);
    import->setObjectName(QStringLiteral("Command1"));
    choices->addWidget(import, 1, 3);
    row->addLayout(choices);
    row->addStretch(1);

    auto* buttons = new QVBoxLayout;
    setup = new QPushButton(tr("Agency Setup"), top);
    setup->setObjectName(QStringLiteral("btnSetup"));
    personnel = new QPushButton(tr("Personnel Setup"), top);
    personnel->setObjectName(QStringLiteral("btnPersonnel"));
    email = new QPushButton(tr("Email Report"), top);
    email->setObjectName(QStringLiteral("btnEmail"));
    email->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    history = new QPushButton(tr("History"), top);
    history->setObjectName(QStringLiteral("btnHistory"));
    history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    history->setToolTip(withShortcut(tr("Every sheet sent, failed, printed or saved"), history));
    for (QPushButton* button : {setup, personnel, email, history}) {
        button->setMinimumWidth(140);
        buttons->addWidget(button);
    }
    row->addLayout(buttons);
}

void MainWindowLayout::buildManifestFrame() {
    auto* layout = new QVBoxLayout(manifest);

    auto* heading = new QGridLayout;
    const std::array<const char*, 5> captions = {QT_TR_NOOP("Aircraft Reg #"),
                                                 QT_TR_NOOP("Aircraft Type"), QT_TR_NOOP("PIC"),
                                                 QT_TR_NOOP("SIC"), QT_TR_NOOP("Line Crew")};
    std::array<QLabel*, 5> headingCaptions{};
    for (int i = 0; i < 5; ++i) {
        headingCaptions[size_t(i)] =
            namedLabel(tr(captions[size_t(i)]), indexedName("Label4", i), manifest);
        heading->addWidget(headingCaptions[size_t(i)], 0, i);
    }
    for (int i = 0; i < 2; ++i) {
        header[size_t(i)] = new QLineEdit(manifest);
        header[size_t(i)]->setObjectName(indexedName("Text4", i));
        nameAfter(header[size_t(i)], headingCaptions[size_t(i)]);
        heading->addWidget(header[size_t(i)], 1, i);
    }
    const std::array<const char*, 3> prompts = {QT_TR_NOOP("Select PIC"), QT_TR_NOOP("Select SIC"),
                                                QT_TR_NOOP("Select Station")};
    for (int i = 0; i < 3; ++i) {
        auto* combo = new QComboBox(manifest);
        combo->setObjectName(indexedName("Combo2", i));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setEditText(tr(prompts[size_t(i)]));
        combo->setMinimumWidth(150);
        nameAfter(combo, headingCaptions[size_t(2 + i)]);
        crew[size_t(i)] = combo;
        heading->addWidget(combo, 1, 2 + i);
    }
    layout->addLayout(heading);

    auto* body = new QHBoxLayout;
    // Left: the passengers, and the balance's zones, holds and envelope, a tab each; under them
    // what the flight's figures give to question.
    auto* left = new QVBoxLayout;
    tabs = new QTabWidget(manifest);
    tabs->setObjectName(QStringLiteral("tabsManifest"));
    passengers = reportList("ListView2", tabs);
    passengers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tabs->addTab(passengers, tr("Passengers"));
    passengers->setAccessibleName(tr("Passengers"));
    tabs->addTab(buildBalancePage(), tr("Balance"));
    left->addWidget(tabs, 1);
    // Out of sight while there is nothing to question.
    warnings = new QListWidget(manifest);
    warnings->setObjectName(QStringLiteral("lstWarnings"));
    warnings->setToolTip(tr("Figures of this flight to check"));
    warnings->setAccessibleName(tr("Warnings"));
    warnings->setWordWrap(true);
    warnings->setMaximumHeight(5 * warnings->fontMetrics().height() + 8);
    warnings->hide();
    left->addWidget(warnings);
    body->addLayout(left, 1);

    // Right: the sheet, the balance's verdict beside it, the light and the print buttons.
    auto* right = new QVBoxLayout;
    auto* sheet = new QGridLayout;
    sheet->setVerticalSpacing(2);
    for (int i = 0; i < LoadSheet::kFieldCount; ++i) {
        auto* box = new QLineEdit(manifest);
        box->setObjectName(indexedName("Text7", i));
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(110);
        // The totals and margins are worked out, not typed: Tab passes them by.
        if (LoadSheet::isComputed(i)) {
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
        }
        sheetBoxes[size_t(i)] = box;
    }
    const QColor totalCaption(0, 0, 192);
    int gridRow = 0;
    for (size_t r = 0; r < LoadSheet::kRows.size(); ++r) {
        const LoadSheet::Row& sheetRow = LoadSheet::kRows[r];
        QLabel* caption = namedLabel(QCoreApplication::translate("LoadSheet", sheetRow.caption),
                                     indexedName("Label4", kSheetLabels[r]), manifest);
        if (sheetRow.emphasised) {
            QPalette pal = caption->palette();
            pal.setColor(QPalette::WindowText, totalCaption);
            caption->setPalette(pal);
        }
        sheet->addWidget(caption, gridRow, 0);
        sheet->addWidget(sheetBoxes[size_t(sheetRow.field)], gridRow, 1);
        nameAfter(sheetBoxes[size_t(sheetRow.field)], caption);
        // A margin is named after its total.
        if (const int margin = LoadSheet::marginOf(sheetRow.field); margin >= 0)
            sheetBoxes[size_t(LoadSheet::kMarginFields[size_t(margin)])]->setAccessibleName(
                tr("%1 margin").arg(caption->text().trimmed()));
        ++gridRow;
    }
    // Margins beside their totals; the hint beside "Rush Bags".
    sheet->addWidget(sheetBoxes[LoadSheet::ZeroFuelMargin], LoadSheet::ZeroFuelWeight, 2);
    sheet->addWidget(sheetBoxes[LoadSheet::RampMargin], LoadSheet::RampWeight, 2);
    sheet->addWidget(sheetBoxes[LoadSheet::TakeoffMargin], LoadSheet::TakeoffWeight, 2);
    sheet->addWidget(sheetBoxes[LoadSheet::LandingMargin], LoadSheet::LandingWeight, 2);
    sheet->addWidget(namedLabel(tr("To remove enter as minus"), indexedName("Label2", 0), manifest),
                     LoadSheet::RushBags, 2);
    // How much more may board, below the margins, and which limit stops it.
    underload.caption = namedLabel(tr("Underload"), QStringLiteral("lblUnderload"), manifest);
    underload.value = new QLineEdit(manifest);
    underload.value->setObjectName(QStringLiteral("txtUnderload"));
    underload.value->setReadOnly(true);
    underload.value->setFocusPolicy(Qt::NoFocus);
    nameAfter(underload.value, underload.caption);
    underload.value->setAlignment(Qt::AlignRight);
    underload.value->setMaximumWidth(110);
    underload.limitedBy = namedLabel(QString(), QStringLiteral("lblLimitedBy"), manifest);
    sheet->addWidget(underload.caption, gridRow, 0);
    sheet->addWidget(underload.value, gridRow, 1);
    sheet->addWidget(underload.limitedBy, gridRow, 2);
    right->addLayout(sheet);
    right->addLayout(buildBalanceVerdict());

    QLabel* legend = namedLabel(tr("Over Weight if RED"), indexedName("Label2", 1), manifest);
    QPalette legendPalette = legend->palette();
    legendPalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    legend->setPalette(legendPalette);
    light = new StatusLight(manifest);
    light->setObjectName(QStringLiteral("Picture1"));
    auto* picture = namedLabel(QString(), QStringLiteral("Image2"), manifest);
    picture->setPixmap(builtInBalancePicture(32));
    auto* lightRow = new QHBoxLayout;
    lightRow->addWidget(picture);
    lightRow->addStretch(1);
    lightRow->addWidget(light);
    lightRow->addWidget(legend);
    right->addLayout(lightRow);

    print = new QPushButton(tr("Print Sheet"), manifest);
    print->setObjectName(QStringLiteral("btnPrint"));
    print->setShortcut(QKeySequence::Print);
    savePdf = new QPushButton(tr("Save PDF"), manifest);
    savePdf->setObjectName(QStringLiteral("btnSavePdf"));
    savePdf->setShortcut(QKeySequence::Save);
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(print);
    printRow->addWidget(savePdf);
    printRow->addStretch(1);
    right->addLayout(printRow);
    right->addStretch(1);
    body->addLayout(right);
    layout->addLayout(body, 1);
}

QWidget* MainWindowLayout::buildBalancePage() {
    auto* page = new QWidget(manifest);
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
    balance.zones->setAccessibleName(tr("Passengers by zone"));
    balance.holds = table("tblHolds");
    balance.holds->setAccessibleName(tr("Holds"));
    balance.chart->setAccessibleName(tr("Envelope"));
    grid->addWidget(balance.chart, 0, 0, 1, 2);
    grid->addWidget(balance.zones, 1, 0);
    grid->addWidget(balance.holds, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    return page;
}

QGridLayout* MainWindowLayout::buildBalanceVerdict() {
    // The centre of gravity at zero fuel, take-off and landing, and what it says, under the
    // sheet: always in sight with it.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const std::array<const char*, 3> phases = {"ZFW", "TOW", "LDW"};
    const std::array<const char*, 3> cgNames = {"txtCgZfw", "txtCgTow", "txtCgLdw"};
    const std::array<const char*, 3> macNames = {"txtMacZfw", "txtMacTow", "txtMacLdw"};
    const auto box = [this](const char* name) {
        auto* edit = new QLineEdit(manifest);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(80);
        return edit;
    };
    balance.cgCaption = namedLabel(tr("CG"), QStringLiteral("lblCg"), manifest);
    grid->addWidget(balance.cgCaption, 1, 0);
    grid->addWidget(namedLabel(tr("%MAC"), QStringLiteral("lblMac"), manifest), 2, 0);
    for (size_t p = 0; p < phases.size(); ++p) {
        auto* title = new QLabel(QString::fromLatin1(phases[p]), manifest);
        title->setAlignment(Qt::AlignCenter);
        grid->addWidget(title, 0, int(p) + 1);
        balance.cg[p] = box(cgNames[p]);
        balance.cg[p]->setAccessibleName(tr("CG %1").arg(title->text()));
        balance.mac[p] = box(macNames[p]);
        balance.mac[p]->setAccessibleName(tr("%MAC %1").arg(title->text()));
        grid->addWidget(balance.cg[p], 1, int(p) + 1);
        grid->addWidget(balance.mac[p], 2, int(p) + 1);
    }
    balance.verdict = namedLabel(QString(), QStringLiteral("lblBalance"), manifest);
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
void MainWindowLayout::layOutLists() const {
    const auto room = [](const QTreeView* list) {
        return float(list->viewport()->width()) * kTwipsPerPixel;
    };
    const float w = room(flights);
    const float fifth = w / 5 - 50;
    setColumnWidths(flights, {250, fifth, fifth, fifth, fifth, fifth});
    const float p = room(passengers);
    setColumnWidths(passengers,
                    {250, p / 5 - 50, 2 * (p / 5) - 50, p / 10 - 50, p / 10 - 50, p / 5 - 50});
}

} // namespace volantix
