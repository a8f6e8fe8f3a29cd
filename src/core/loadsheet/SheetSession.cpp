#include "loadsheet/SheetSession.h"

#include "loadsheet/AircraftSheet.h"

#include <algorithm>
#include <limits>

namespace volantix {

SheetSession::SheetSession(CarriedOver carried, QObject* parent)
    : QObject(parent), m_pointOfSale(std::move(carried.pointOfSale)), m_passengers(this) {
    m_sheet.setLimits(carried.limits);
}

SheetSession::SheetSession(SelectedFlight flight, CarriedOver carried, QObject* parent)
    : SheetSession(std::move(carried), parent) {
    m_flight = std::move(flight);
    for (int field = 0; field < LoadSheet::kFieldCount; ++field)
        m_sheet.setText(field, QStringLiteral("0"));
}

SheetSession::~SheetSession() = default;

const SelectedFlight& SheetSession::flight() const {
    static const SelectedFlight none;
    return m_flight ? *m_flight : none;
}

CarriedOver SheetSession::carriedOver() const {
    return {m_pointOfSale, m_sheet.limits()};
}

QStringList SheetSession::warnings() const {
    QStringList all = m_manifestWarnings;
    if (const QString pax = paxWeightWarning(m_facts, m_sheet.text(LoadSheet::PaxWeight));
        !pax.isEmpty())
        all << pax;
    return all;
}

QStringList SheetSession::applyAircraftFile(AircraftConfigTable file) {
    m_aircraftFile = std::move(file);
    const AircraftFileApplied applied = volantix::applyAircraftFile(m_aircraftFile, m_sheet);
    if (applied.pointOfSale)
        m_pointOfSale = *applied.pointOfSale;
    m_facts.seats = applied.seats;
    return applied.problems;
}

void SheetSession::setCrewChoices(CrewChoices choices) {
    m_crew = std::move(choices);
}

void SheetSession::applyManifest(ManifestReading reading) {
    m_sheet.setText(LoadSheet::BagWeight, QString::number(reading.totalBagWeight));
    m_sheet.setText(LoadSheet::PaxWeight, QString::number(reading.passengerWeight));
    // Heaviest bags load first; equal weights keep the manifest's order.
    std::stable_sort(
        reading.rows.begin(), reading.rows.end(),
        [](const PassengerRow& a, const PassengerRow& b) { return a.weight > b.weight; });
    m_passengers.setRows(std::move(reading.rows));
    m_passengerCount = reading.passengerCount;
    m_facts.read = true;
    m_facts.passengers = std::move(reading.passengers);
    m_facts.totalBagWeight =
        reading.totalBagWeightRead ? std::optional<qint64>(reading.totalBagWeight) : std::nullopt;
    m_facts.passengerWeight = reading.passengerWeight;
    m_manifestWarnings = manifestWarnings(m_facts);
}

void SheetSession::finishSelection(LightState light) {
    recalculate(std::nullopt);
    setLight(light);
}

void SheetSession::recalculate(std::optional<int> keepText) {
    m_sheet.recalculate(keepText);
    emit sheetChanged();
}

void SheetSession::setSheetText(int field, const QString& text, bool stillTyping) {
    m_sheet.setText(field, text);
    // Rewriting a crew or galley value as a whole number while it is typed would eat the decimal
    // point under the cursor (180. would become 180, then 1805).
    const bool keep =
        stillTyping && (field == LoadSheet::CrewWeightField || field == LoadSheet::GalleyCloset);
    recalculate(keep ? std::optional<int>(field) : std::nullopt);
    setLight(LightState::Changed);
}

void SheetSession::toggleRush(int row) {
    if (row < 0 || row >= m_passengers.rowCount())
        return;
    m_passengers.setChecked(row, !m_passengers.isChecked(row));
    qint64 sum = 0;
    for (int r = 0; r < m_passengers.rowCount(); ++r) {
        if (m_passengers.isChecked(r))
            sum += m_passengers.row(r).weight;
    }
    // The row takes a 32-bit whole number; a sum beyond it is kept at the largest it holds.
    sum = qBound(qint64(std::numeric_limits<qint32>::min()), sum,
                 qint64(std::numeric_limits<qint32>::max()));
    setSheetText(LoadSheet::RushBags, QString::number(-sum));
}

void SheetSession::crewChosen() {
    setLight(LightState::Changed);
}

void SheetSession::setLight(LightState state, const QString& reason) {
    m_light = state;
    emit lightChanged(state, reason);
}

SheetDocumentInput SheetSession::issue(const ShownFlight& shown, const IssueContext& context,
                                       const QDateTime& issued) const {
    SheetDocumentInput in;
    in.sheet = m_sheet;
    in.agencyName = context.agencyName;
    in.logoPath = context.logoPath;
    in.flightNumber = flight().flightNumber;
    in.date = flight().date;
    in.departure = flight().departure;
    in.shown = shown;
    in.preparedBy = context.preparedBy;
    in.passengerCount = m_passengerCount;
    in.withBags = m_passengers.rows();
    for (int r = 0; r < m_passengers.rowCount(); ++r)
        in.offloaded.push_back(m_passengers.isChecked(r));
    in.warnings = warnings();
    in.issued = issued;
    in.program = context.program;
    return in;
}

} // namespace volantix
