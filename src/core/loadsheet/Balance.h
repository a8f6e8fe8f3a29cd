#pragma once

#include "common/Wording.h"

#include "loadsheet/AircraftFiles.h"
#include "loadsheet/LoadSheet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace volantix {

// A point of a limit line: the limit arm at a weight.
struct EnvelopePoint {
    double weight = 0;
    double arm = 0;
    bool operator==(const EnvelopePoint&) const = default;
};

// A passenger zone (R1 to R9, front to back) or a hold (H1 to H9, in loading order).
struct BalanceZone {
    QString name;
    int seats = 0;
    double arm = 0;
    bool operator==(const BalanceZone&) const = default;
};
struct BalanceHold {
    QString name;
    double maximum = 0;
    double arm = 0;
    bool operator==(const BalanceHold&) const = default;
};

// What an aircraft file says of the aircraft's balance. Arms are distances aft of the datum, in
// the file's one unit; weights in the sheet's unit.
struct BalanceData {
    double emptyArm = 0;             // W1
    std::optional<double> crewArm;   // the counted seats' mean arm; none when none is counted
    std::optional<double> galleyArm; // the galley items' mean arm; none without items
    double fuelCapacity = 0;         // F6
    double fuelArm = 0;              // F6
    std::vector<BalanceZone> zones;  // R1 to R9
    std::vector<BalanceHold> holds;  // H1 to H9
    QString armUnit;                 // C1's name ("in", "cm", ...); may be empty
    std::optional<double> lemac;     // C1, with the MAC's length
    std::optional<double> macLength;
    std::vector<EnvelopePoint> forward; // Fwd points by weight
    std::vector<EnvelopePoint> aft;     // Aft points by weight

    bool operator==(const BalanceData&) const = default;
};

// The balance rows of an aircraft file, read: the data when everything balance needs is there
// and usable. A row that is there but wrong (a value that is no number, a Fwd limit aft of the
// Aft limit at some weight, fewer than two points on one line, ...) is named in `problems`, a
// line each, and then there is no data: never a silently wrong CG. A file with some balance
// rows but not all balance needs names what is missing too. A file without any balance row has
// neither data nor problems.
struct BalanceReading {
    std::optional<BalanceData> data;
    QStringList problems;
};
BalanceReading readBalance(const AircraftConfigTable& file);

// The limit arm of a line at `weight`, straight between its points; nothing outside the weights
// it covers.
std::optional<double> limitAt(const std::vector<EnvelopePoint>& line, double weight);

// Where passengers and bags are: a count a zone, a weight a hold.
struct BalanceLoad {
    std::vector<int> passengers;
    std::vector<double> holds;
    bool operator==(const BalanceLoad&) const = default;
};

// `count` passengers seated front to back (R1 up to its seats, then R2, ...) or back to front;
// those beyond every seat go to the last zone filled.
std::vector<int> seatFrontToBack(const std::vector<BalanceZone>& zones, int count);
std::vector<int> seatBackToFront(const std::vector<BalanceZone>& zones, int count);
// `deadload` loaded into the holds in their order, each up to its maximum; what is left over is
// not loaded.
std::vector<double> loadHolds(const std::vector<BalanceHold>& holds, double deadload);

// The three moments of a flight the balance is checked at.
enum class Phase { ZeroFuel, Takeoff, Landing };
inline constexpr int kPhaseCount = 3;

// A centre of gravity against the envelope at its weight.
enum class Verdict { Within, Forward, Aft, WeightOutside };
struct PhaseBalance {
    double weight = 0;
    double cg = 0;                      // arm of the centre of gravity
    std::optional<double> mac;          // in % of the MAC, with C1
    std::optional<double> forwardLimit; // at this weight; none outside the line's weights
    std::optional<double> aftLimit;
    Verdict verdict = Verdict::WeightOutside;
};

// The balance of the sheet as it stands.
struct BalanceResult {
    enum class State {
        NoData,    // the aircraft file gives none (or none usable)
        NotSeated, // Pax Weight with no passenger in a zone to carry it
        NotLoaded, // the holds do not hold the deadload
        NoWeight,  // a weight of 0 or less: no centre of gravity
        WorkedOut,
    };
    State state = State::NoData;
    double notLoaded = 0; // deadload - the holds
    double notSeated = 0; // Pax Weight without a passenger
    std::array<PhaseBalance, kPhaseCount> phases{};
    // Inside at all three moments with the passengers seated front to back and back to front:
    // then any seating of them is. Only when worked out.
    bool anySeatingHolds = false;
    // Seated front to back or back to front, a centre of gravity leaves its limits at a weight
    // the envelope covers: where they sit matters. (A weight outside the envelope is no seating's
    // to mend.)
    bool seatingMatters = false;

    bool workedOut() const { return state == State::WorkedOut; }
    // Inside at all three moments.
    bool within() const;
    const PhaseBalance& at(Phase phase) const { return phases.at(size_t(phase)); }
};

// Works the balance out from the sheet (after its recalculation) and where passengers and bags
// are: the empty weight at W1's arm, Crew Weight at the counted seats' mean arm, Galley/Closet
// at the items' mean arm, each zone's passengers (Pax Weight shared by the counted passengers),
// each hold's weight, and fuel at F6's arm: take-off fuel (Fuel Weight - Taxi Burn) added for
// take-off, Enroute Fuel taken off again for landing.
BalanceResult workOutBalance(const BalanceData& data, const LoadSheet& sheet,
                             const BalanceLoad& load);

// The deadload the holds carry: Bag Weight + Addtl Weight + Rush Bags (offloaded bags count
// negative).
double deadloadOf(const LoadSheet& sheet);

// What the balance area says: "Balance within limits"; or the first thing wrong at zero fuel,
// take-off, landing: "Out of balance: ZeroFuel CG aft of limit", "Out of balance: Takeoff CG
// forward of limit", "Out of balance: Landing weight outside the envelope"; "No balance data";
// "Not loaded: 40"; "Not seated: 305"; "No balance: no weight".
QString balanceSummary(const BalanceResult& result, Wording wording = Wording::Shown);
// "ZeroFuel", "Takeoff", "Landing", as the sheet names its totals.
QString phaseName(Phase phase, Wording wording = Wording::Shown);
// "within", "OUT fwd", "OUT aft", "weight outside", in words a black-and-white page keeps.
QString verdictText(Verdict verdict, Wording wording = Wording::Shown);

// One figure of the balance as the sheet shows it: one decimal, "." as the point.
QString balanceFigure(double value);
// A weight of the balance: to a tenth, without a trailing ".0" ("1133.3", "126").
QString weightFigure(double value);

} // namespace volantix
