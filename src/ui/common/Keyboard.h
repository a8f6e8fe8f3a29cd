#pragma once

#include <QTreeView>

class QLabel;
class QPushButton;
class QWidget;

namespace volantix {

// A list of rows read as a report. The arrow keys move the focus and touch nothing else, so that
// running through a list does not act on every row it passes; Enter or Space chooses the row in
// focus, as a click does.
class ReportList : public QTreeView {
    Q_OBJECT
public:
    using QTreeView::QTreeView;

signals:
    void chosen(const QModelIndex& index);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
};

// What a screen reader says for a box: its caption, which becomes the caption's buddy.
QLabel* nameAfter(QWidget* box, QLabel* caption);

// Enter presses a button in focus, as Space does, in windows that are not dialogs too.
void pressButtonsOnEnter(QWidget* root);

// "Print the sheet (Ctrl+P)": a button's purpose and its shortcut, as its tooltip says them.
QString withShortcut(const QString& purpose, const QPushButton* button);

} // namespace volantix
