// Printing the selected flight's sheet, saving it as a PDF file, and the history of sheets.

#include "app/MainWindow.h"
#include "ui/archive/HistoryWindow.h"
#include "ui/loadsheet/SheetOutput.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>

namespace volantix {

ShownFlight MainWindow::shownFlight() const {
    ShownFlight shown;
    shown.tail = m_ui->header[0]->text();
    shown.aircraftType = m_ui->header[1]->text();
    shown.pic = m_ui->crew[0]->currentText();
    shown.sic = m_ui->crew[1]->currentText();
    shown.lineCrew = m_ui->crew[2]->currentText();
    shown.departing = m_ui->departure->text();
    return shown;
}

// A document that went out is kept in the archive as it was issued.
void MainWindow::onPrintSheet() {
    const SheetDocumentInput issued =
        m_station->issue(shownFlight(), QDateTime::currentDateTimeUtc());
    if (m_output->print(this, makeSheetDocument(issued)))
        m_station->keepIssued(issued, SheetAction::Printed);
}

void MainWindow::onSavePdf() {
    const SheetDocumentInput issued =
        m_station->issue(shownFlight(), QDateTime::currentDateTimeUtc());
    const SheetDocument document = makeSheetDocument(issued);
    if (const std::optional<QString> saved = m_output->savePdf(this, document, document.fileName))
        m_station->keepIssued(issued, SheetAction::Saved, *saved);
}

void MainWindow::openHistory() {
    if (!m_history) {
        m_history = new HistoryWindow(*m_station, *m_output, prompt(), this);
        m_history->setWindowFlag(Qt::Window);
    }
    m_history->refresh();
    m_history->show();
    m_history->raise();
    m_history->activateWindow();
}

} // namespace volantix
