#pragma once

#include "dcs/DcsAnswers.h"
#include "dcs/DcsRequests.h"
#include "loadsheet/AircraftFiles.h"
#include "loadsheet/LoadSheet.h"
#include "loadsheet/Plausibility.h"
#include "loadsheet/SheetDocument.h"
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

// What the station adds to a document besides the flight: who issues it, and for whom.
struct IssueContext {
    QString agencyName;
    QString logoPath;
    QString preparedBy;
    QString program; // "Volantix 1.0"
};

// The flight on the sheet: the selected flight, its sheet, its passengers with their rush-bag
// marks, the crew on offer, the manifest's facts and warnings and the report light. Selecting a
// flight makes a new one, so nothing of the previous flight can stay behind; what carries over
// on purpose comes in through the constructor. Owned by the station; its passenger model is
// shown by the window while it is the station's current session.
class SheetSession : public QObject {
    Q_OBJECT
public:
    // No flight selected: the boxes empty, as at start.
    explicit SheetSession(CarriedOver carried = {}, QObject* parent = nullptr);
    // A selected flight before its aircraft file and manifest are put on it: every box "0".
    SheetSession(SelectedFlight flight, CarriedOver carried, QObject* parent = nullptr);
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
    // arrived) and a Pax Weight typed over (checked as the sheet stands).
    QStringList warnings() const;

    // --- Filling the sheet while the flight is selected; nothing is recalculated or signalled
    // until finishSelection().
    // Puts the aircraft's file on the sheet; what it could not read comes back, a line each.
    QStringList applyAircraftFile(AircraftConfigTable file);
    void setCrewChoices(CrewChoices choices);
    // Writes "Pax Weight" and "Bag Weight", lists the passengers with bags (heaviest bags first)
    // and keeps the manifest's facts for the warnings.
    void applyManifest(ManifestReading reading);
    // One recalculation of everything put on the sheet, and the light as the selection ends.
    void finishSelection(LightState light);

    // --- The agent's changes: each recalculates once and turns the light yellow.
    // `stillTyping` keeps a crew or galley text as it stands until the typing ends.
    void setSheetText(int field, const QString& text, bool stillTyping = false);
    // Marks or unmarks a passenger's bags as rush bags and writes minus the marked weight into
    // "Rush Bags".
    void toggleRush(int row);
    void crewChosen();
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
};

} // namespace volantix
