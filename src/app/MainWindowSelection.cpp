// Selecting a flight, the crew choosers, the aircraft box, the rush-bag marks and the warnings.
#include "app/MainWindow.h"
#include "ui/common/Keyboard.h"
#include "ui/common/ModelRelay.h"
#include "ui/loadsheet/StatusLight.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeView>

namespace volantix {

void MainWindow::onFlightClicked(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // Chosen by key, the row is not highlighted yet.
    m_ui->flights->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    const bool refilled = m_station->selectFlight(index.row());
    const SelectedFlight& flight = m_station->selected();
    m_ui->aircraft->setEditText(flight.tail);
    m_ui->header[0]->setText(flight.tail);
    m_ui->header[1]->setText(flight.aircraftType);
    m_ui->departure->setText(flight.departure);
    if (!refilled)
        return;
    if (m_station->session().passengers().rowCount() > 0) {
        const QSignalBlocker quiet(m_ui->passengers->header());
        m_ui->passengers->header()->setSortIndicator(PassengerListModel::Weight,
                                                     Qt::DescendingOrder);
        m_ui->passengers->setSortingEnabled(true);
    }
}

void MainWindow::showSession() {
    // The flight now on the sheet brings its own passengers: the list shows them in the columns
    // it has, and lets go of the last ones before they are gone.
    m_passengerRows->setSource(&m_station->session().passengers());
    // Nothing to print or report until a flight of the list is selected.
    const bool selected = m_station->hasSelectedFlight();
    const QString none = tr("No flight is selected: select one in the flight list first.");
    m_ui->print->setEnabled(selected);
    m_ui->print->setToolTip(
        selected ? withShortcut(tr("Print the mass and balance document"), m_ui->print) : none);
    m_ui->savePdf->setEnabled(selected);
    m_ui->savePdf->setToolTip(
        selected
            ? withShortcut(tr("Save the mass and balance document as a PDF file"), m_ui->savePdf)
            : none);
    m_ui->email->setEnabled(selected);
    m_ui->email->setToolTip(
        selected ? withShortcut(tr("Mail the baggage report to the crew"), m_ui->email) : none);
}

void MainWindow::showCrewChoices() {
    const CrewChoices& choices = m_station->crewChoices();
    const std::array<const QStringList*, 3> lists = {&choices.pic, &choices.sic, &choices.lineCrew};
    for (size_t i = 0; i < m_ui->crew.size(); ++i) {
        QComboBox* chooser = m_ui->crew[i];
        // The next flight of the same type offers the same people: the box is left as it is.
        bool same = chooser->count() == lists[i]->size();
        for (int row = 0; same && row < chooser->count(); ++row)
            same = chooser->itemText(row) == lists[i]->at(row);
        if (!same) {
            chooser->clear();
            chooser->addItems(*lists[i]);
        }
        // Nobody is chosen until the agent chooses: a pre-selected first entry would send the
        // report to whoever happens to stand first in the file.
        m_ui->crew[i]->setCurrentIndex(-1);
    }
}

void MainWindow::onAircraftChosen(int index) {
    if (!m_ui->manifest->isVisible())
        return;
    m_ui->header[0]->setText(m_ui->aircraft->itemText(index));
    // The box lists an empty entry first, then the slots: entry k is slot k - 1.
    m_ui->header[1]->setText(m_station->fleet().typeAt(index - 1));
}

void MainWindow::onPassengerDoubleClicked() {
    const QModelIndex current = m_ui->passengers->currentIndex();
    if (!current.isValid() || !m_ui->passengers->selectionModel()->isRowSelected(current.row()))
        return;
    toggleRushBags(current);
}

void MainWindow::toggleRushBags(const QModelIndex& row) {
    m_station->toggleRush(row.row());
    showRushMarks();
}

// Marked rows are shown selected, the others not.
void MainWindow::showRushMarks() {
    const PassengerListModel& passengers = m_station->session().passengers();
    QItemSelection marked;
    for (int r = 0; r < passengers.rowCount(); ++r) {
        if (passengers.isChecked(r))
            marked.select(m_passengerRows->index(r, 0),
                          m_passengerRows->index(r, PassengerListModel::ColumnCount - 1));
    }
    m_ui->passengers->selectionModel()->select(marked, QItemSelectionModel::ClearAndSelect);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys in the date box move the day, as the bar beside it does.
    if (watched == m_ui->dateBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            m_ui->dayScroll->setValue(m_ui->dayScroll->value() + (key == Qt::Key_Up ? 1 : -1));
            return true;
        }
    }
    // The columns follow the lists' width.
    if (event->type() == QEvent::Resize &&
        (watched == m_ui->flights->viewport() || watched == m_ui->passengers->viewport()))
        m_ui->layOutLists();
    // The selected flight stays highlighted while the focus is elsewhere.
    if (watched == m_ui->flights && event->type() == QEvent::FocusOut) {
        const QModelIndex current = m_ui->flights->currentIndex();
        if (current.isValid() && m_station->flights().isChecked(current.row()))
            m_ui->flights->selectionModel()->select(current, QItemSelectionModel::Select |
                                                                 QItemSelectionModel::Rows);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showWarnings() {
    const QStringList warnings = m_station->warnings();
    QStringList shown;
    for (int i = 0; i < m_ui->warnings->count(); ++i)
        shown << m_ui->warnings->item(i)->text();
    if (shown == warnings)
        return;
    m_ui->warnings->clear();
    m_ui->warnings->addItems(warnings);
    m_ui->warnings->setVisible(!warnings.isEmpty());
    m_ui->light->setWarningCount(int(warnings.size()));
}

} // namespace volantix
