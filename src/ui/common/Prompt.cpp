/*
 * Implements the prompts with Qt's standard dialogs, each run modally over parent: message boxes,
 * text input, a save-file choice and the print dialog, with cancelling reported as an empty
 * optional or false.
 */
#include "ui/common/Prompt.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace volantix {

Prompt::Answer MessageBoxPrompt::message(QWidget* parent, Icon icon, const QString& title,
                                         const QString& text, Buttons buttons) {
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    // Exclamation and Warning both show the warning icon; None shows no icon.
    switch (icon) {
    case Icon::Information:
        boxIcon = QMessageBox::Information;
        break;
    case Icon::Exclamation:
    case Icon::Warning:
        boxIcon = QMessageBox::Warning;
        break;
    case Icon::Error:
        boxIcon = QMessageBox::Critical;
        break;
    case Icon::Question:
        boxIcon = QMessageBox::Question;
        break;
    case Icon::None:
        break;
    }
    // Any button choice other than OkCancel or YesNo gets a single Ok.
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    if (buttons == Buttons::OkCancel)
        standard = QMessageBox::Ok | QMessageBox::Cancel;
    else if (buttons == Buttons::YesNo)
        standard = QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(boxIcon, title, text, standard, parent);
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Ok, and any other result, counts as Ok.
    default:
        return Answer::Ok;
    }
}

std::optional<QString> MessageBoxPrompt::askText(QWidget* parent, const QString& title,
                                                 const QString& label, const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
    // Only a cancelled dialog gives no text; an accepted empty box gives an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> MessageBoxPrompt::askSaveFile(QWidget* parent, const QString& title,
                                                     const QString& proposed,
                                                     const QString& filter) {
    const QString path = QFileDialog::getSaveFileName(parent, title, proposed, filter);
    // The dialog returns an empty path when cancelled.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

bool MessageBoxPrompt::askPrint(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // On acceptance the dialog has written the chosen settings into printer.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace volantix
