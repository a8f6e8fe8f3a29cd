#pragma once

#include "dcs/DcsAnswers.h"
#include "dcs/DcsRequests.h"
#include "loadsheet/AircraftFiles.h"
#include "loadsheet/Balance.h"
#include "loadsheet/LoadSheet.h"
#include "loadsheet/Plausibility.h"
#include "loadsheet/SheetDocument.h"
#include "models/BalanceModels.h"
#include "models/PassengerListModel.h"
#include "personnel/Crew.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <optional>

namespace volantix {

// The report status light: neutral after a flight is selected, yellow after any change of the
// sheet or the crew, green after a sent report, red after a failed one.
enum class LightState { Neutral, Changed, Sent, Failed };

// The flight chosen in the flight list, as it stood when it was chosen. The document takes its
// flight number, date and departure from here, never from boxes changed since.
struct SelectedFlight {
    QString tail;
    QString aircraftType; // of the tail's fleet slot; empty when the fleet does not know it
    QString flightNumber;
    QString departure;
    QDate date; // the working day it was chosen on
};

// What one flight's sheet hands on to the next on purpose: the point-of-sale codes an aircraft
// file's Z2 set (they stay in force for every later request) and the four limits (a file
// without W2 to W5 keeps the previous aircraft's).
struct CarriedOver {
    PointOfSale pointOfSale;
    LoadSheet::Limits limits{};

    bool operator==(const CarriedOver& other) const {
        return pointOfSale.agentSine == other.pointOfSale.agentSine &&
               pointOfSale.terminalID == other.pointOfSale.terminalID && limits == other.limits;
    }
};

// What the station tells every flight's sheet: the weight unit it is kept in.
struct SheetSettings {
    WeightUnit unit = weightUnit(QStringLiteral("kg"));
};

// What an aircraft file gave that cannot be used: values of the sheet's rows, and balance rows
// (then balance is not worked out).
struct AircraftFileProblems {
    QStringList values;
    QStringList balance;
};

// What the station adds to a document besides the flight: who issues it, and for whom.
struct IssueContext {
    QString agencyName;
    QString logoPath;
    QString preparedBy;
    QString program; // "Volantix 1.0"
};

// The flight on the sheet: the selected flight, its sheet, its passengers with their rush-bag
// marks, the crew on offer, where passengers and bags are and the balance worked out from it,
// the manifest's facts and warnings and the report light. Selecting a flight makes a new one, so
// nothing of the previous flight can stay behind; what carries over on purpose comes in through
// the constructor. Owned by the station; its models are shown by the window while it is the
// station's current session.
class SheetSession : public QObject {
    Q_OBJECT
public:
    // No flight selected: the boxes empty, as at start.
    explicit SheetSession(CarriedOver carried = {}, SheetSettings settings = {},
                          QObject* parent = nullptr);
    // A selected flight before its aircraft file and manifest are put on it: every box "0".
    SheetSession(SelectedFlight flight, CarriedOver carried, SheetSettings settings = {},
                 QObject* parent = nullptr);
    ~SheetSession() override;

    bool hasFlight() const { return m_flight.has_value(); }
    // The selected flight; empty texts when there is none.
    const SelectedFlight& flight() const;
    const LoadSheet& sheet() const { return m_sheet; }
    PassengerListModel& passengers() { return m_passengers; }
    const PassengerListModel& passengers() const { return m_passengers; }
    const CrewChoices& crewChoices() const { return m_crew; }
    const AircraftConfigTable& aircraftFile() const { return m_aircraftFile; }
    LightState light() const { return m_light; }
    // What the next flight's sheet starts from: the codes and limits as they stand now.
    CarriedOver carriedOver() const;
    // Every passenger of the manifest, with bags or without.
    int passengerCount() const { return m_passengerCount; }
    // What a load controller would question in the figures: the manifest's (checked when it
    // arrived), and the sheet's and the balance's as they stand.
    QStringList warnings() const;
    const SheetSettings& settings() const { return m_settings; }

    // --- Balance: none when the aircraft file gives no usable balance data.
    const std::optional<BalanceData>& balanceData() const { return m_balanceData; }
    // Where passengers and bags are: filled when the selection ends (the manifest's passengers
    // front to back, the deadload into the holds in their order), then the agent's. The holds
    // follow the deadload until the agent loads one by hand.
    const BalanceLoad& balanceLoad() const { return m_load; }
    // As worked out in the last recalculation.
    const BalanceResult& balance() const { return m_balance; }
    // What each zone's passengers weigh: Pax Weight shared by the counted passengers.
    std::vector<double> zoneWeights() const;
    // True once the agent changed a zone's passengers.
    bool seatingEntered() const { return m_seatingEntered; }
    ZoneTableModel& zones() { return m_zones; }
    HoldTableModel& holds() { return m_holds; }

    // --- Filling the sheet while the flight is selected; nothing is recalculated or signalled
    // until finishSelection().
    // Puts the aircraft's file on the sheet and reads its balance rows; what it could not use
    // comes back, a line each.
    AircraftFileProblems applyAircraftFile(AircraftConfigTable file);
    void setCrewChoices(CrewChoices choices);
    // Writes "Pax Weight" and "Bag Weight", lists the passengers with bags (heaviest bags first)
    // and keeps the manifest's facts for the warnings. `keptAt`: the manifest is a kept answer
    // the DCS gave then (UTC), not one it just gave.
    void applyManifest(ManifestReading reading, std::optional<QDateTime> keptAt = std::nullopt);
    // When the manifest on the sheet was fetched, while it is a kept answer; else nothing.
    const std::optional<QDateTime>& manifestKeptAt() const { return m_manifestKeptAt; }
    // Seats the manifest's passengers and loads the deadload, recalculates everything put on the
    // sheet once, and sets the light as the selection ends.
    void finishSelection(LightState light);

    // --- The agent's changes: each recalculates once and turns the light yellow.
    // `stillTyping` keeps a crew or galley text as it stands until the typing ends.
    void setSheetText(int field, const QString& text, bool stillTyping = false);
    // Marks or unmarks a passenger's bags as rush bags and writes minus the marked weight into
    // "Rush Bags".
    void toggleRush(int row);
    void crewChosen();
    // The passengers of zone `zone`, and the weight in hold `hold`; a change recalculates once.
    void setZonePassengers(int zone, int count);
    void setHoldWeight(int hold, double weight);
    void setLight(LightState state, const QString& reason = {});

    // What the flight's document is made from, with the crew, registration and type as the
    // windows show them, issued at `issued`.
    SheetDocumentInput issue(const ShownFlight& shown, const IssueContext& context,
                             const QDateTime& issued) const;

signals:
    void sheetChanged();
    void lightChanged(volantix::LightState state, const QString& reason);

private:
    void recalculate(std::optional<int> keepText);
    QStringList warningsFor(const std::optional<QString>& commander, Wording wording) const;

    SheetSettings m_settings;
    std::optional<SelectedFlight> m_flight;
    PointOfSale m_pointOfSale;
    LoadSheet m_sheet;
    AircraftConfigTable m_aircraftFile;
    PassengerListModel m_passengers;
    CrewChoices m_crew;
    int m_passengerCount = 0;
    ManifestFacts m_facts;
    QStringList m_manifestWarnings;
    LightState m_light = LightState::Neutral;
    std::optional<BalanceData> m_balanceData;
    BalanceLoad m_load;
    BalanceResult m_balance;
    bool m_seatingEntered = false;
    bool m_holdsEntered = false; // the agent has loaded a hold by hand
    std::optional<QDateTime> m_manifestKeptAt;
    ZoneTableModel m_zones;
    HoldTableModel m_holds;
};

} // namespace volantix
