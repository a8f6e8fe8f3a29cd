// The main window's side of the DCS web API: the day chooser and "Import".
#include "app/MainWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeView>

namespace volantix {

namespace {

// The list shows the order the station sorted its rows in; a click on a column heading sorts
// again from there.
void showSortedBy(QTreeView* list, int column, Qt::SortOrder order) {
    {
        const QSignalBlocker quiet(list->header());
        list->header()->setSortIndicator(column, order);
    }
    if (!list->isSortingEnabled())
        list->setSortingEnabled(true); // sorts once more by the indicator: no change
}

} // namespace

void MainWindow::onDayScrolled(int days) {
    m_station->setFlightDay(days);
    m_ui->dateBox->setText(m_station->flightDateText());
}

void MainWindow::onImport() {
    m_ui->manifest->setEnabled(true);
    m_station->importFlights(m_ui->aircraft->currentText(), m_ui->departure->text());
    if (m_station->flights().rowCount() == 0)
        return;
    showSortedBy(m_ui->flights, FlightListModel::Time, Qt::AscendingOrder);
    // The first row flashes selected once, as the list takes the focus of the new day: the mark
    // goes again once the window has shown it.
    const QPersistentModelIndex first = m_station->flights().index(0, 0);
    m_ui->flights->selectionModel()->select(first, QItemSelectionModel::Select |
                                                       QItemSelectionModel::Rows);
    QTimer::singleShot(0, m_ui->flights, [this, first] {
        if (first.isValid() && !m_station->flights().isChecked(first.row()))
            m_ui->flights->selectionModel()->select(first, QItemSelectionModel::Deselect |
                                                               QItemSelectionModel::Rows);
    });
}

} // namespace volantix
