/*
 * Builds the History window: a row of date, flight and registration filters above a splitter, with
 * the record list on the left and the opened record's description, sheet picture and mail on the
 * right. Find, Enter in a text box or a changed date calls refresh, which lists the station's
 * archive anew into the list model. Making a row current calls openRow, which reads that record's
 * file, keeps its path in m_openPath and fills the right-hand side. Only a record that checks as
 * intact is also kept in m_open, and only then do Print and Save PDF issue its sheet again through
 * the shared output.
 */
#include "ui/archive/HistoryWindow.h"

#include "station/Station.h"
#include "ui/common/Keyboard.h"
#include "ui/common/PlainPage.h"
#include "ui/loadsheet/SheetOutput.h"
#include "ui/loadsheet/SheetPrinter.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>

namespace volantix {

namespace {

// The window opens on the last seven days including today: the From date is today plus 1 − 7, so
// six days back.
constexpr int kDefaultDays = 7;
// Resolution at which the archived sheet is drawn into the page picture.
constexpr double kPageDotsPerInch = 96;

} // namespace

HistoryWindow::HistoryWindow(Station& station, SheetOutput& output, Prompt& prompt, QWidget* parent)
    : QWidget(parent), m_station(station), m_output(output), m_prompt(prompt), m_model(this) {
    setObjectName(QStringLiteral("History"));
    setWindowTitle(tr("History"));
    resize(1200, 800);

    auto* filters = new QHBoxLayout;
    const QDate today = QDate::currentDate();
    m_from = new QDateEdit(today.addDays(1 - kDefaultDays), this);
    m_from->setObjectName(QStringLiteral("dtHistoryFrom"));
    m_to = new QDateEdit(today, this);
    m_to->setObjectName(QStringLiteral("dtHistoryTo"));
    // Both date boxes get a calendar drop-down and show dates such as 2026-12-13.
    for (QDateEdit* box : {m_from, m_to}) {
        box->setCalendarPopup(true);
        box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    m_flight = new QLineEdit(this);
    m_flight->setObjectName(QStringLiteral("txtHistoryFlight"));
    m_registration = new QLineEdit(this);
    m_registration->setObjectName(QStringLiteral("txtHistoryRegistration"));
    m_find = new QPushButton(tr("Find"), this);
    m_find->setObjectName(QStringLiteral("btnHistoryFind"));
    m_find->setDefault(true);
    // Each caption becomes the buddy of its box and gives it its accessible name; nameAfter
    // returns the caption so it can be added in place.
    filters->addWidget(nameAfter(m_from, new QLabel(tr("From"), this)));
    filters->addWidget(m_from);
    filters->addWidget(nameAfter(m_to, new QLabel(tr("To"), this)));
    filters->addWidget(m_to);
    filters->addWidget(nameAfter(m_flight, new QLabel(tr("Flight"), this)));
    filters->addWidget(m_flight);
    filters->addWidget(nameAfter(m_registration, new QLabel(tr("Registration"), this)));
    filters->addWidget(m_registration);
    filters->addWidget(m_find);
    filters->addStretch(1);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("HistoryList"));
    m_list->setAccessibleName(windowTitle());
    m_list->setModel(&m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths from sample texts: measuring thousands of rows on every search would cost more
    // than reading them.
    const QFontMetrics metrics(m_list->font());
    // One sample per column, translated in the "SheetRecord" context, so each column is as wide as
    // its sample in the current language plus 24 pixels of room; the array has to be kept in step
    // with the model's columns.
    const std::array<const char*, HistoryListModel::ColumnCount> samples = {
        "2026-12-13 23:59", "VX 1234", "HP-1501X", "printed", "Firstname Lastname", "unreadable"};
    for (int column = 0; column < HistoryListModel::ColumnCount; ++column)
        m_list->header()->resizeSection(
            column, metrics.horizontalAdvance(
                        QCoreApplication::translate("SheetRecord", samples.at(size_t(column)))) +
                        24);
    // The count of records found, filled in by refresh.
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblHistoryCount"));
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_list, 1);
    leftLayout->addWidget(m_count);

    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("lblHistoryRecord"));
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_details->setWordWrap(true);
    m_details->setText(tr("Open a record to see its sheet."));
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("imgHistorySheet"));
    m_page->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* pageArea = new QScrollArea(this);
    pageArea->setWidget(m_page);
    pageArea->setWidgetResizable(true);
    // The mail drawn as the crew read it, without loading anything it names: records come from
    // a folder other stations write.
    m_mail = new QTextBrowser(this);
    m_mail->setDocument(new UnlinkedDocument(m_mail));
    m_mail->setObjectName(QStringLiteral("txtHistoryMail"));
    // A click on a link in the mail leaves the shown text as it is instead of following the link.
    m_mail->setOpenLinks(false);
    m_mail->setLineWrapMode(QTextEdit::NoWrap);
    m_mail->setMaximumHeight(160);
    // Hidden until an opened record has a mail body.
    m_mail->hide();
    m_print = new QPushButton(tr("Print"), this);
    m_print->setObjectName(QStringLiteral("btnHistoryPrint"));
    m_save = new QPushButton(tr("Save PDF"), this);
    m_save->setObjectName(QStringLiteral("btnHistorySavePdf"));
    // Nothing can be issued until openRow has an intact record.
    m_print->setEnabled(false);
    m_save->setEnabled(false);
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_print);
    actions->addWidget(m_save);
    actions->addStretch(1);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_details);
    rightLayout->addLayout(actions);
    rightLayout->addWidget(pageArea, 1);
    rightLayout->addWidget(m_mail);

    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(right);
    // Extra width goes to the right-hand side with the page.
    split->setStretchFactor(1, 1);
    // Every column of the list in view; the page takes the rest.
    left->setMinimumWidth(m_list->header()->length() +
                          m_list->verticalScrollBar()->sizeHint().width() +
                          2 * m_list->frameWidth());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(split, 1);

    connect(m_find, &QPushButton::clicked, this, &HistoryWindow::refresh);
    connect(m_flight, &QLineEdit::returnPressed, this, &HistoryWindow::refresh);
    connect(m_registration, &QLineEdit::returnPressed, this, &HistoryWindow::refresh);
    // Every change of either date lists the archive again at once, as Find and Enter in a text box
    // do.
    connect(m_from, &QDateEdit::dateChanged, this, &HistoryWindow::refresh);
    connect(m_to, &QDateEdit::dateChanged, this, &HistoryWindow::refresh);
    // A record opens as soon as it is the current row, by click or by arrow key.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { openRow(current.row()); });
    connect(m_print, &QPushButton::clicked, this, &HistoryWindow::printAgain);
    connect(m_save, &QPushButton::clicked, this, &HistoryWindow::saveAgain);
    // A window to look something up in: Escape puts it away, as it does a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Called last so that it reaches every button made above; a button added later would not be
    // pressed by Enter.
    pressButtonsOnEnter(this);
}

void HistoryWindow::refresh() {
    // The four boxes make the filter as they stand; the list model gets the matching entries from
    // the archive, replacing what it showed.
    HistoryFilter filter{m_from->date(), m_to->date(), m_flight->text(), m_registration->text()};
    m_model.setEntries(m_station.archive().list(filter));
    const int count = m_model.rowCount();
    // Singular only for exactly one; zero reads as "0 records".
    m_count->setText(count == 1 ? tr("1 record") : tr("%1 records").arg(count));
}

void HistoryWindow::openRow(int row) {
    // A row outside the list, such as -1 from an invalid current index, is ignored, and the record
    // shown before stays on screen.
    if (row < 0 || row >= m_model.rowCount())
        return;
    m_openPath = m_model.entry(row).path;
    const RecordReading reading = SheetArchive::read(m_openPath);
    // A record that cannot be read is not checked against its PDF; it is reported as having none
    // kept.
    const PdfCheck pdf = reading.check == RecordCheck::Unreadable
                             ? PdfCheck::NoneKept
                             : SheetArchive::checkPdf(m_openPath, reading.record);
    m_details->setText(describeRecord(reading, pdf).join(u'\n'));
    // An altered record is shown for what it now says, but not issued again as if it were true.
    m_open.reset();
    if (reading.check == RecordCheck::Intact)
        m_open = reading.record;
    m_print->setEnabled(m_open.has_value());
    m_save->setEnabled(m_open.has_value());
    // Page and mail are emptied first, so nothing of the previous record is left beside this one.
    m_page->clear();
    m_mail->clear();
    m_mail->setVisible(false);
    // An unreadable record leaves only its description: no sheet picture and no mail.
    if (reading.check == RecordCheck::Unreadable)
        return;
    // The sheet is drawn from the record as it was read, even when altered, on letter paper where
    // the system locale uses it, at 96 dots per inch.
    m_page->setPixmap(
        QPixmap::fromImage(sheetPageImage(documentOf(reading.record, m_station.logoPath()),
                                          usesLetterPaper(QLocale()), kPageDotsPerInch)));
    // The mail box appears only for a record that kept a mail body; its HTML goes through the
    // unlinked document.
    if (!reading.record.mailBody.isEmpty()) {
        m_mail->setHtml(reading.record.mailBody);
        m_mail->setVisible(true);
    }
}

// Prints the opened record's sheet again, with the logo at the station's logo path now; does
// nothing without an intact opened record.
void HistoryWindow::printAgain() {
    if (m_open)
        m_output.print(this, documentOf(*m_open, m_station.logoPath()));
}

void HistoryWindow::saveAgain() {
    if (!m_open)
        return;
    const SheetDocument document = documentOf(*m_open, m_station.logoPath());
    // The save dialog proposes the file name, without its folder, of the PDF path the archive
    // derives from the record's path.
    m_output.savePdf(this, document, QFileInfo(SheetArchive::pdfPathOf(m_openPath)).fileName());
}

} // namespace volantix
