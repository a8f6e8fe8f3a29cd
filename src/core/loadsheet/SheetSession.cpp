/*
 * Holds the working state of one load sheet: the sheet itself, the passenger list, the zone and
 * hold views, the aircraft's balance data and load, the manifest facts and the light.
 * applyAircraftFile and applyManifest store what finishSelection then uses to seat the passengers
 * and fill the holds. Every later edit goes through recalculate, which recounts the sheet, refills
 * the holds while they follow the deadload, works the balance out, refreshes both views and emits
 * sheetChanged. Edits then set the light to Changed. issue takes a snapshot of all of it for the
 * document, and warningsFor gathers the manifest, Pax Weight and sheet warnings.
 */
#include "loadsheet/SheetSession.h"

#include "loadsheet/AircraftSheet.h"

#include "loadsheet/NumericText.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace volantix {

// A session with no flight keeps only the carried-over limits and point of sale. `flight()` then
// gives an empty flight.
SheetSession::SheetSession(CarriedOver carried, SheetSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)),
      m_pointOfSale(std::move(carried.pointOfSale)), m_passengers(this), m_zones(*this),
      m_holds(*this) {
    m_sheet.setLimits(carried.limits);
}

SheetSession::SheetSession(SelectedFlight flight, CarriedOver carried, SheetSettings settings,
                           QObject* parent)
    : SheetSession(std::move(carried), std::move(settings), parent) {
    m_flight = std::move(flight);
    // A selected flight starts with every field reading "0", so no box is blank text.
    for (int field = 0; field < LoadSheet::kFieldCount; ++field)
        m_sheet.setText(field, QStringLiteral("0"));
}

SheetSession::~SheetSession() = default;

const SelectedFlight& SheetSession::flight() const {
    // Callers always get a reference, even with no flight selected.
    static const SelectedFlight none;
    return m_flight ? *m_flight : none;
}

CarriedOver SheetSession::carriedOver() const {
    return {m_pointOfSale, m_sheet.limits()};
}

QStringList SheetSession::warnings() const {
    return warningsFor(std::nullopt, Wording::Shown);
}

QStringList SheetSession::warningsFor(const std::optional<QString>& commander,
                                      Wording wording) const {
    // Shown wording reuses the list built once in applyManifest; any other wording is built afresh
    // from the same facts.
    QStringList all =
        wording == Wording::Shown ? m_manifestWarnings : manifestWarnings(m_facts, wording);
    if (const QString pax = paxWeightWarning(m_facts, m_sheet.text(LoadSheet::PaxWeight), wording);
        !pax.isEmpty())
        all << pax;
    // Without a flight, only the manifest and Pax Weight warnings apply.
    if (!hasFlight())
        return all;
    SheetCheck check;
    check.sheet = &m_sheet;
    check.unit = m_settings.unit;
    if (m_balanceData) {
        check.balance = &*m_balanceData;
        check.load = &m_load;
        check.result = &m_balance;
    }
    // The manifest's count is offered only once a manifest was read, so zones are not checked
    // against an unread 0.
    if (m_facts.read)
        check.manifestPassengers = m_passengerCount;
    check.seatingEntered = m_seatingEntered;
    check.commander = commander;
    return all + sheetWarnings(check, wording);
}

// Splits Pax Weight over the zones exactly as the printed document does; with nobody seated, each
// zone gets 0.
std::vector<double> SheetSession::zoneWeights() const {
    const double pax = readLeadingNumber(m_sheet.text(LoadSheet::PaxWeight));
    const int counted = std::accumulate(m_load.passengers.begin(), m_load.passengers.end(), 0);
    std::vector<double> weights;
    for (const int seated : m_load.passengers)
        weights.push_back(counted > 0 ? pax * seated / counted : 0);
    return weights;
}

AircraftFileProblems SheetSession::applyAircraftFile(AircraftConfigTable file) {
    m_aircraftFile = std::move(file);
    const AircraftFileApplied applied = volantix::applyAircraftFile(m_aircraftFile, m_sheet);
    if (applied.pointOfSale)
        m_pointOfSale = *applied.pointOfSale;
    m_facts.seats = applied.seats;
    BalanceReading balance = readBalance(m_aircraftFile);
    m_balanceData = std::move(balance.data);
    // The zone and hold views are rebuilt because the new file can bring other zones and holds, or
    // none.
    m_zones.reset();
    m_holds.reset();
    return {applied.problems, balance.problems};
}

void SheetSession::setCrewChoices(CrewChoices choices) {
    m_crew = std::move(choices);
}

void SheetSession::applyManifest(ManifestReading reading, std::optional<QDateTime> keptAt) {
    m_manifestKeptAt = std::move(keptAt);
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
    // The manifest is judged in the sheet's unit, and its warnings are built once here in the
    // shown wording.
    m_facts.unit = m_settings.unit;
    m_manifestWarnings = manifestWarnings(m_facts);
}

void SheetSession::finishSelection(LightState light) {
    // The holds are filled with what the sheet counts, so it counts first.
    m_sheet.recalculate();
    if (m_balanceData)
        m_load = {seatFrontToBack(m_balanceData->zones, m_passengerCount),
                  loadHolds(m_balanceData->holds, deadloadOf(m_sheet))};
    recalculate(std::nullopt);
    setLight(light);
}

void SheetSession::recalculate(std::optional<int> keepText) {
    m_sheet.recalculate(keepText);
    // Until the agent loads the holds by hand they follow the deadload: a rush bag taken off or
    // a bag weight typed comes out of the holds, not into "Not loaded".
    if (m_balanceData && !m_holdsEntered)
        m_load.holds = loadHolds(m_balanceData->holds, deadloadOf(m_sheet));
    m_balance = m_balanceData ? workOutBalance(*m_balanceData, m_sheet, m_load) : BalanceResult{};
    m_zones.refresh();
    m_holds.refresh();
    emit sheetChanged();
}

void SheetSession::setZonePassengers(int zone, int count) {
    // Bad indexes, a negative count or no balance data are ignored without a signal. After one
    // entry, the seating counts as entered for the rest of the session.
    if (!m_balanceData || zone < 0 || zone >= int(m_load.passengers.size()) || count < 0)
        return;
    m_load.passengers[size_t(zone)] = count;
    m_seatingEntered = true;
    recalculate(std::nullopt);
    setLight(LightState::Changed);
}

void SheetSession::setHoldWeight(int hold, double weight) {
    // The negated comparison also turns away NaN, which `weight < 0` would let through.
    if (!m_balanceData || hold < 0 || hold >= int(m_load.holds.size()) || !(weight >= 0))
        return;
    m_load.holds[size_t(hold)] = weight;
    m_holdsEntered = true;
    recalculate(std::nullopt);
    setLight(LightState::Changed);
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
    // The rush-bag row is rebuilt from all checked rows, not adjusted by the one toggled: checked
    // weights 23 and 18 write "-41".
    m_passengers.setChecked(row, !m_passengers.isChecked(row));
    qint64 sum = 0;
    for (int r = 0; r < m_passengers.rowCount(); ++r) {
        if (m_passengers.isChecked(r))
            sum += m_passengers.row(r).weight;
    }
    // The row takes a 32-bit whole number; a sum beyond it is kept at the largest it holds.
    sum = qBound(qint64(std::numeric_limits<qint32>::min()), sum,
                 qint64(std::numeric_limits<qint32>::max()));
    // Going through setSheetText recalculates and sets the light, like a typed change.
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
    // Only a sheet that is issued is asked for its commander.
    const std::optional<QString> commander = hasFlight() ? std::optional(shown.pic) : std::nullopt;
    // The warnings are built twice: once in the shown wording for the page, once in English for
    // the archive.
    in.warnings = warningsFor(commander, Wording::Shown);
    in.keptWarnings = warningsFor(commander, Wording::English);
    in.issued = issued;
    in.program = context.program;
    in.unit = m_settings.unit.name;
    in.balanceData = m_balanceData;
    in.balanceLoad = m_load;
    in.manifestKeptAt = m_manifestKeptAt;
    return in;
}

} // namespace volantix
