/*
 * Runs the print and PDF paths for a SheetDocument through the Prompt, so tests can answer in
 * place of the dialogs. print() sets up a high-resolution printer, asks through the prompt, then
 * prints. savePdf() proposes a path in the remembered folder, writes the file, and remembers its
 * folder only after the write succeeds. Any failure is shown as an error message with the status's
 * title.
 */
#include "ui/loadsheet/SheetOutput.h"

#include "ui/common/Prompt.h"
#include "ui/loadsheet/SheetPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QObject>
#include <QPrinter>
#include <QStandardPaths>

namespace volantix {

SheetOutput::SheetOutput(Prompt& prompt) : m_prompt(prompt) {}

bool SheetOutput::print(QWidget* parent, const SheetDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    // The paper is chosen from the current default locale before the dialog, so the dialog opens
    // on it.
    prepareSheetPrinter(printer, document, usesLetterPaper(QLocale()));
    if (!m_prompt.askPrint(parent, printer))
        return false;
    if (const Status printed = printSheet(document, printer); !printed) {
        m_prompt.message(parent, Prompt::Icon::Error, printed.title, printed.error);
        return false;
    }
    return true;
}

std::optional<QString> SheetOutput::savePdf(QWidget* parent, const SheetDocument& document,
                                            const QString& proposedName) {
    if (m_folder.isEmpty()) {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A Documents location that does not exist falls back to the home folder; the choice is
        // made once and kept.
        m_folder = QDir(documents).exists() ? documents : QDir::homePath();
    }
    const std::optional<QString> chosen =
        m_prompt.askSaveFile(parent, QObject::tr("Save PDF"), QDir(m_folder).filePath(proposedName),
                             QObject::tr("PDF files (*.pdf)"));
    if (!chosen)
        return std::nullopt;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    if (const Status saved = writeSheetPdf(document, path, usesLetterPaper(QLocale())); !saved) {
        m_prompt.message(parent, Prompt::Icon::Error, saved.title, saved.error);
        return std::nullopt;
    }
    // Only a successful save moves the folder; a cancel or a failed write keeps the last one.
    m_folder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace volantix
