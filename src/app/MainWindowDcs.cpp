// The main window's side of the DCS web API: the day chooser, "Import", and the two requests.
#include "ui/common/BusyRunner.h"
#include "app/MainWindow.h"
#include "common/HttpClient.h"
#include "dcs/DcsAnswers.h"
#include "dcs/DcsRequests.h"
#include "dcs/FlightDate.h"
#include "loadsheet/LoadSheet.h"
#include "ui/loadsheet/LoadSheetView.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace volantix {

namespace {

constexpr int kFlightTimeColumn = 4;
constexpr int kPassengerWeightColumn = 5;

QTreeWidgetItem* checkableRow(const QString& key, const QStringList& columns) {
    auto* item = new QTreeWidgetItem(QStringList{QString()} + columns);
    item->setData(0, Qt::UserRole, key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

} // namespace

void MainWindow::onDayScrolled(int days) {
    m_flightDate = QDate::currentDate().addDays(days);
    m_dateBox->setText(formatFlightDate(m_flightDate));
}

void MainWindow::onImport() {
    for (QComboBox* crew : m_crew)
        crew->clear();
    m_flights->clear();
    m_manifest->setEnabled(true);
    m_passengers->clear();
    m_token = m_connection.dcsToken;
    // "No Aircraft" and "Not found" say that there is no fleet; they are no registration to
    // filter the day's flights by.
    QString registration = m_aircraft->currentText();
    if (registration == u"No Aircraft" || registration == u"Not found")
        registration.clear();
    KIUFlightsRequest(registration, m_flightDate, m_departure->text(), QString());
    if (QTreeWidgetItem* first = m_flights->topLevelItem(0)) {
        first->setSelected(true);
        QCoreApplication::processEvents();
        first->setSelected(false);
    }
}

std::optional<HttpResponse> MainWindow::postToDcs(const char* path, const QByteArray& body) {
    loadSecrets();
    m_token = m_connection.dcsToken;
    const QString base = m_connection.dcsBaseUrl.trimmed();
    if (base.isEmpty() || m_token.isEmpty()) {
        prompt().message(this, Prompt::Icon::Error, windowTitle(),
                         QString::fromLatin1(dcsmessages::kNotConfigured));
        return std::nullopt;
    }
    const HttpRequest request =
        dcsRequest(base + QLatin1String(path), m_token, body, m_connection.dcsTimeouts,
                   m_connection.maxBodyBytes, m_connection.caBundle);
    HttpResponse response;
    runBusy(this, tr("Waiting for the DCS…"), [&](const std::atomic<bool>& cancel) {
        HttpRequest cancellable = request;
        cancellable.cancel = &cancel;
        response = performHttpRequest(cancellable);
    });
    if (response.failure == HttpResponse::Failure::Cancelled)
        return std::nullopt; // the agent chose to stop; nothing to report
    if (!response.transportOk()) {
        prompt().message(this, Prompt::Icon::Error, windowTitle(),
                         dcsmessages::transport(response.errorCode, response.errorText));
        return std::nullopt;
    }
    if (response.status != 200)
        prompt().message(this, Prompt::Icon::Warning, windowTitle(),
                         dcsmessages::status(response.status, QString::fromUtf8(response.body)));
    return response;
}

void MainWindow::KIUFlightsRequest(const QString& flightRegistration, const QDate& departureDate,
                                   const QString& deptLocation, const QString& arrvLocation) {
    const QByteArray body = flightListBody({m_agentSine, m_terminalID}, deptLocation, arrvLocation,
                                           flightRegistration, departureDate);
    const std::optional<HttpResponse> response = postToDcs(kFlightListPath, body);
    if (!response)
        return;
    const QString text = QString::fromUtf8(response->body);
    const FlightListReading reading = readFlightList(text);
    if (!reading.rows.empty() || !reading.failure) {
        m_flights->clear();
        m_passengers->clear();
    }
    // Rows go in unsorted and are sorted once: sorting on every insert costs seconds for a
    // busy day. The list ends sorted by time, as it would be row by row.
    m_flights->setSortingEnabled(false);
    for (const FlightRow& row : reading.rows)
        addFlightRow(row);
    if (!reading.rows.empty()) {
        m_flights->sortByColumn(kFlightTimeColumn, Qt::AscendingOrder);
        m_flights->setSortingEnabled(true);
    }
    if (reading.failure)
        prompt().message(this, Prompt::Icon::Error, windowTitle(),
                         dcsmessages::reading(*reading.failure, text));
}

void MainWindow::addFlightRow(const FlightRow& row) {
    QTreeWidgetItem* item = checkableRow(
        row.key, {row.departure, row.arrival, row.flightNumber, row.time, row.aircraft});
    for (int column = 1; column <= 5; ++column)
        item->setTextAlignment(column, Qt::AlignCenter);
    m_flights->addTopLevelItem(item);
}

void MainWindow::KIUManifestRequest(const QString& flightNumber, const QDate& departureDate,
                                    const QString& flightDeparture) {
    const QByteArray body =
        manifestBody({m_agentSine, m_terminalID}, flightDeparture, departureDate, flightNumber);
    const std::optional<HttpResponse> response = postToDcs(kManifestPath, body);
    if (!response)
        return;
    const QString text = QString::fromUtf8(response->body);
    const ManifestReading reading = readManifest(text);
    m_sheet->setFieldText(LoadSheet::BagWeight, QString::number(reading.totalBagWeight));
    m_passengers->setSortingEnabled(false);
    for (const PassengerRow& row : reading.rows)
        addPassengerRow(row);
    if (!reading.rows.empty()) {
        // Heaviest bag loads first: the three-character padding makes text order numeric.
        m_passengers->sortByColumn(kPassengerWeightColumn, Qt::DescendingOrder);
        m_passengers->setSortingEnabled(true);
    }
    m_sheet->setFieldText(LoadSheet::PaxWeight, QString::number(reading.passengerWeight));
    for (const QString& failure : reading.failures)
        prompt().message(this, Prompt::Icon::Error, windowTitle(),
                         dcsmessages::reading(failure, text));
}

void MainWindow::addPassengerRow(const PassengerRow& row) {
    QTreeWidgetItem* item =
        checkableRow(row.key, {row.record, row.lastName, row.first, row.bags, row.weight});
    item->setTextAlignment(kPassengerWeightColumn, Qt::AlignRight | Qt::AlignVCenter);
    m_passengers->addTopLevelItem(item);
}

} // namespace volantix
