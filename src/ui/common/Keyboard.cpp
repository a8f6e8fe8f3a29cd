/*
 * Keyboard and screen-reader helpers: ReportList keeps arrow keys from changing its selection and
 * turns Enter or Space into its chosen signal, while the free functions name boxes after captions,
 * make buttons take Enter and build tooltip texts.
 */
#include "ui/common/Keyboard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace volantix {

QItemSelectionModel::SelectionFlags ReportList::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
    // The selection is what the rows mean (the flight on the sheet, the bags taken off): only a
    // click or a chosen row changes it.
    if (event && event->type() == QEvent::KeyPress)
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

void ReportList::keyPressEvent(QKeyEvent* event) {
    const bool choose = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                        event->key() == Qt::Key_Space;
    // The keypad flag is dropped so that Enter on the keypad counts as unmodified.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // With a modifier, or with no current row, the key goes to the tree view as usual.
    if (choose && modifiers == Qt::NoModifier && currentIndex().isValid()) {
        event->accept();
        emit chosen(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(event);
}

QLabel* nameAfter(QWidget* box, QLabel* caption) {
    caption->setBuddy(box);
    box->setAccessibleName(caption->text().trimmed());
    return caption;
}

void pressButtonsOnEnter(QWidget* root) {
    for (QPushButton* button : root->findChildren<QPushButton*>())
        button->setAutoDefault(true);
}

QString withShortcut(const QString& purpose, const QPushButton* button) {
    // A button without a shortcut gives the purpose followed by empty brackets.
    return QStringLiteral("%1 (%2)").arg(purpose,
                                         button->shortcut().toString(QKeySequence::NativeText));
}

} // namespace volantix
