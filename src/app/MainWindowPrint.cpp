// Printing the selected flight's sheet, and saving it as a PDF file.

#include "app/MainWindow.h"
#include "ui/loadsheet/SheetPrinter.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QStandardPaths>

namespace volantix {

ShownFlight MainWindow::shownFlight() const {
    ShownFlight shown;
    shown.tail = m_header[0]->text();
    shown.aircraftType = m_header[1]->text();
    shown.pic = m_crew[0]->currentText();
    shown.sic = m_crew[1]->currentText();
    shown.lineCrew = m_crew[2]->currentText();
    shown.departing = m_departure->text();
    return shown;
}

void MainWindow::onPrintSheet() {
    const SheetDocument document =
        m_station->document(shownFlight(), QDateTime::currentDateTimeUtc());
    QPrinter printer(QPrinter::HighResolution);
    prepareSheetPrinter(printer, document, usesLetterPaper(QLocale()));
    if (!prompt().askPrint(this, printer))
        return;
    if (const Status printed = printSheet(document, printer); !printed)
        prompt().message(this, Prompt::Icon::Error, printed.title, printed.error);
}

void MainWindow::onSavePdf() {
    const SheetDocument document =
        m_station->document(shownFlight(), QDateTime::currentDateTimeUtc());
    if (m_pdfFolder.isEmpty()) {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        m_pdfFolder = QDir(documents).exists() ? documents : QDir::homePath();
    }
    const std::optional<QString> chosen =
        prompt().askSaveFile(this, tr("Save PDF"), QDir(m_pdfFolder).filePath(document.fileName),
                             tr("PDF files (*.pdf)"));
    if (!chosen)
        return;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    if (const Status saved = writeSheetPdf(document, path, usesLetterPaper(QLocale())); !saved) {
        prompt().message(this, Prompt::Icon::Error, saved.title, saved.error);
        return;
    }
    m_pdfFolder = QFileInfo(path).absolutePath();
}

} // namespace volantix
