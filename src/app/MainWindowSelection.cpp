// Selecting a flight, the crew choosers, the aircraft box, the rush-bag marks and the warnings.
#include "app/MainWindow.h"
#include "ui/loadsheet/StatusLight.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

namespace volantix {

void MainWindow::onFlightClicked(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const bool refilled = m_station->selectFlight(index.row());
    const SelectedFlight& flight = m_station->selected();
    m_aircraft->setEditText(flight.tail);
    m_header[0]->setText(flight.tail);
    m_header[1]->setText(flight.aircraftType);
    m_departure->setText(flight.departure);
    if (!refilled)
        return;
    if (m_station->session().passengers().rowCount() > 0) {
        const QSignalBlocker quiet(m_passengers->header());
        m_passengers->header()->setSortIndicator(PassengerListModel::Weight, Qt::DescendingOrder);
        m_passengers->setSortingEnabled(true);
    }
}

void MainWindow::showSession() {
    // The flight now on the sheet brings its own passengers; the view lets go of the last ones.
    QItemSelectionModel* last = m_passengers->selectionModel();
    m_passengers->setModel(&m_station->session().passengers());
    delete last;
    layOutLists();
    // Nothing to print or report until a flight of the list is selected.
    const bool selected = m_station->hasSelectedFlight();
    const QString none = tr("No flight is selected: select one in the flight list first.");
    m_print->setEnabled(selected);
    m_print->setToolTip(
        selected ? tr("Print the mass and balance document (%1)")
                       .arg(QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText))
                 : none);
    m_savePdf->setEnabled(selected);
    m_savePdf->setToolTip(selected ? tr("Save the mass and balance document as a PDF file") : none);
    m_email->setEnabled(selected);
    m_email->setToolTip(selected ? tr("Mail the baggage report to the crew") : none);
}

void MainWindow::showCrewChoices() {
    const CrewChoices& choices = m_station->crewChoices();
    const std::array<const QStringList*, 3> lists = {&choices.pic, &choices.sic, &choices.lineCrew};
    for (size_t i = 0; i < m_crew.size(); ++i) {
        m_crew[i]->clear();
        m_crew[i]->addItems(*lists[i]);
        // Nobody is chosen until the agent chooses: a pre-selected first entry would send the
        // report to whoever happens to stand first in the file.
        m_crew[i]->setCurrentIndex(-1);
    }
}

void MainWindow::onAircraftChosen(int index) {
    if (!m_manifest->isVisible())
        return;
    m_header[0]->setText(m_aircraft->itemText(index));
    // The box lists an empty entry first, then the slots: entry k is slot k - 1.
    m_header[1]->setText(m_station->fleet().typeAt(index - 1));
}

void MainWindow::onPassengerDoubleClicked() {
    const QModelIndex current = m_passengers->currentIndex();
    if (!current.isValid() || !m_passengers->selectionModel()->isRowSelected(current.row()))
        return;
    m_station->toggleRush(current.row());
    showRushMarks();
}

// Marked rows are shown selected, the others not.
void MainWindow::showRushMarks() {
    PassengerListModel& passengers = m_station->session().passengers();
    QItemSelection marked;
    for (int r = 0; r < passengers.rowCount(); ++r) {
        if (passengers.isChecked(r))
            marked.select(passengers.index(r, 0),
                          passengers.index(r, PassengerListModel::ColumnCount - 1));
    }
    m_passengers->selectionModel()->select(marked, QItemSelectionModel::ClearAndSelect);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The columns follow the lists' width.
    if (event->type() == QEvent::Resize &&
        (watched == m_flights->viewport() || watched == m_passengers->viewport()))
        layOutLists();
    // The selected flight stays highlighted while the focus is elsewhere.
    if (watched == m_flights && event->type() == QEvent::FocusOut) {
        const QModelIndex current = m_flights->currentIndex();
        if (current.isValid() && m_station->flights().isChecked(current.row()))
            m_flights->selectionModel()->select(current, QItemSelectionModel::Select |
                                                             QItemSelectionModel::Rows);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showWarnings() {
    const QStringList warnings = m_station->warnings();
    QStringList shown;
    for (int i = 0; i < m_warnings->count(); ++i)
        shown << m_warnings->item(i)->text();
    if (shown == warnings)
        return;
    m_warnings->clear();
    m_warnings->addItems(warnings);
    m_warnings->setVisible(!warnings.isEmpty());
    m_light->setWarningCount(int(warnings.size()));
}

} // namespace volantix
