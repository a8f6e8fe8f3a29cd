/*
 * Turns the balance rows of an aircraft file into BalanceData and works out the centre of gravity
 * of a load sheet at zero fuel, takeoff and landing against a forward and an aft limit line.
 * readBalance checks every row and gives data only when it finds no problem. workOutBalance reads
 * the sheet once into SheetFigures and runs phasesOf for the given seating. It runs it again with
 * the passengers packed at the front and at the back. limitAt interpolates the limit lines, and
 * balanceSummary reduces a result to one line of text.
 */
#include "loadsheet/Balance.h"

#include "loadsheet/AircraftSheet.h"
#include "loadsheet/NumericText.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace volantix {

namespace {

// The highest code numbers read: zones R1 to R9, holds H1 to H9 and envelope points E1 to E40; a
// higher number is not taken as a balance row.
constexpr int kMaxZones = 9;
constexpr int kMaxHolds = 9;
constexpr int kMaxEnvelopePoints = 40;
// Weights typed with decimals add up with the floating point's own rounding: what is left over
// below this is nothing.
constexpr double kWeightTolerance = 0.005;

// Whitespace alone counts as blank, so an arm of " " is no arm at all.
bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// The number of a code such as "R3" or "E12" when it has the letter and lies in 1..last.
std::optional<int> codeNumber(const QString& code, QChar letter, int last) {
    // "R3" with last 9 gives 3; "R10", "R0", "R" and "X3" give nothing, and so does "R+3", since
    // "+3" reads as 3 but 3 is written "3".
    if (code.size() < 2 || code.at(0) != letter)
        return std::nullopt;
    bool ok = false;
    const int n = QStringView(code).mid(1).toInt(&ok);
    // "R01" is not "R1": the number is written as the code table writes it.
    if (!ok || n < 1 || n > last || QString::number(n) != QStringView(code).mid(1))
        return std::nullopt;
    return n;
}

QString figure(double value) {
    return formatPlainNumber(value);
}

// Reads the balance rows, naming each value it cannot use.
class RowReader {
public:
    QStringList problems;

    // Gives the value only when the whole text reads as a finite number; otherwise it appends a
    // text such as `R2 arm "x" is not a number.` and gives nothing, so callers drop the value
    // without a message of their own.
    std::optional<double> number(const AircraftConfigItem& item, const QString& text,
                                 const char* what) {
        const std::optional<double> value = readWholeNumberText(text);
        if (value && std::isfinite(*value))
            return value;
        problems << QCoreApplication::translate("Balance", "%1 %2 \"%3\" is not a number.")
                        .arg(item.Code, QCoreApplication::translate("Balance", what), text);
        return std::nullopt;
    }
    // A negative value gets its own text: "-5" gives only "is below 0.", while "abc" gives only
    // the "not a number" text.
    std::optional<double> notNegative(const AircraftConfigItem& item, const QString& text,
                                      const char* what) {
        const std::optional<double> value = number(item, text, what);
        if (value && *value < 0) {
            problems << QCoreApplication::translate("Balance", "%1 %2 \"%3\" is below 0.")
                            .arg(item.Code, QCoreApplication::translate("Balance", what), text);
            return std::nullopt;
        }
        return value;
    }
};

// A weight with the arm it stands at, as a crew seat or a galley item gives them.
struct Placed {
    // The code names the row in problem texts, and the weight is the rounded leading number of
    // Value1. armUnreadable marks a Value2 that was there but unreadable, so the later "has no
    // arm" check does not name that row a second time.
    QString code;
    double weight = 0;
    std::optional<double> arm;
    bool armUnreadable = false;
};

// The mean arm of the items, weighted by their weights; of their arms alone when they weigh
// nothing. Nothing without items.
std::optional<double> meanArm(const std::vector<Placed>& items) {
    // Items without an arm are left out of every sum. Seats of 80 at arm 10 and 90 at arm 12 give
    // (800 + 1080) / 170 = 11.06; two seats weighing 0 at arms 10 and 12 give 11.
    double weight = 0;
    double moment = 0;
    double arms = 0;
    int counted = 0;
    for (const Placed& p : items) {
        if (!p.arm)
            continue; // weighs nothing, or the reading named it
        weight += p.weight;
        moment += p.weight * *p.arm;
        arms += *p.arm;
        ++counted;
    }
    if (counted == 0)
        return std::nullopt;
    return weight != 0 ? moment / weight : arms / counted;
}

// A relative tolerance: 60000 and 60000.00001 count as equal, since the gap is within 1e-9 × 60000
// = 0.00006; below 1 the tolerance is 1e-9 outright.
bool sameWeight(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(a));
}

} // namespace

BalanceReading readBalance(const AircraftConfigTable& file) {
    RowReader r;
    // Set only by a row that carries balance figures: a W1, crew or galley row counts only with an
    // arm in Value2, so a file with weights alone reads as having no balance.
    bool any = false; // some balance row is there
    bool emptyRow = false;
    // A plain number and its flag: GCC 12 takes an optional<double> here for uninitialised.
    double emptyArm = 0;
    bool hasEmptyArm = false;
    bool emptyArmUnreadable = false;
    std::vector<Placed> seats;
    std::vector<Placed> galley;
    bool fuelRow = false;
    std::optional<double> fuelCapacity;
    std::optional<double> fuelArm;
    std::map<int, std::optional<BalanceZone>> zones;
    std::map<int, std::optional<BalanceHold>> holds;
    bool mac = false;
    QString armUnit;
    std::optional<double> lemac;
    std::optional<double> macLength;
    struct Point {
        QString code;
        bool forward = false;
        std::optional<EnvelopePoint> point;
    };
    std::map<int, Point> points;

    // A blank Value2 gives no arm and no problem yet; the check after the loop decides by the
    // weight whether a missing arm matters.
    const auto placed = [&](const AircraftConfigItem& item) {
        Placed p;
        p.code = item.Code;
        p.weight = roundHalfEven(readLeadingNumber(item.Value1));
        if (!isBlank(item.Value2)) {
            any = true;
            p.arm = r.number(item, item.Value2, QT_TRANSLATE_NOOP("Balance", "arm"));
            p.armUnreadable = !p.arm;
        }
        return p;
    };

    for (const AircraftConfigItem& item : file) {
        const QString& code = item.Code;
        if (code == u"W1") {
            emptyRow = true;
            // Each W1 starts afresh, so a later W1 without an arm undoes the arm of an earlier
            // one.
            hasEmptyArm = emptyArmUnreadable = false;
            if (!isBlank(item.Value2)) {
                any = true;
                const std::optional<double> arm =
                    r.number(item, item.Value2, QT_TRANSLATE_NOOP("Balance", "arm"));
                hasEmptyArm = arm.has_value();
                emptyArm = arm.value_or(0);
                emptyArmUnreadable = !hasEmptyArm;
            }
        } else if (isCountedCrewSeat(item)) {
            seats.push_back(placed(item));
        } else if (isGalleyItem(code)) {
            galley.push_back(placed(item));
        } else if (code == u"F6") {
            any = fuelRow = true;
            fuelCapacity =
                r.notNegative(item, item.Value1, QT_TRANSLATE_NOOP("Balance", "fuel capacity"));
            fuelArm = r.number(item, item.Value2, QT_TRANSLATE_NOOP("Balance", "fuel arm"));
        } else if (const std::optional<int> n = codeNumber(code, u'R', kMaxZones)) {
            any = true;
            const std::optional<double> seatCount =
                r.notNegative(item, item.Value1, QT_TRANSLATE_NOOP("Balance", "seats"));
            const std::optional<double> arm =
                r.number(item, item.Value2, QT_TRANSLATE_NOOP("Balance", "arm"));
            // A seat count must be whole and at most 10000: "12.5" or "20000" drops the zone with
            // this text.
            if (seatCount && (*seatCount != std::floor(*seatCount) || *seatCount > 10000)) {
                r.problems << QCoreApplication::translate(
                                  "Balance", "%1 seats \"%2\" is not a number of seats.")
                                  .arg(code, item.Value1);
                // The entry is kept but emptied, so a good reading of the same number from an
                // earlier row is undone, and a later row may set it again.
                zones[*n].reset();
            } else if (seatCount && arm) {
                zones[*n] = BalanceZone{item.Name, int(*seatCount), *arm};
            } else {
                zones[*n].reset();
            }
        } else if (const std::optional<int> n = codeNumber(code, u'H', kMaxHolds)) {
            any = true;
            const std::optional<double> maximum =
                r.notNegative(item, item.Value1, QT_TRANSLATE_NOOP("Balance", "maximum weight"));
            const std::optional<double> arm =
                r.number(item, item.Value2, QT_TRANSLATE_NOOP("Balance", "arm"));
            // Keyed by number, so holds come out in H1 to H9 order whatever the file order, and
            // the last row of a number wins.
            holds[*n] = maximum && arm ? std::optional(BalanceHold{item.Name, *maximum, *arm})
                                       : std::nullopt;
        } else if (code == u"C1") {
            any = mac = true;
            armUnit = item.Name.trimmed();
            lemac = r.number(item, item.Value1, QT_TRANSLATE_NOOP("Balance", "LEMAC arm"));
            macLength = r.number(item, item.Value2, QT_TRANSLATE_NOOP("Balance", "MAC length"));
            // A length of 0 would divide by zero in phaseAt and a negative one would turn the
            // percentage round, so both are refused.
            if (macLength && *macLength <= 0) {
                r.problems << QCoreApplication::translate("Balance",
                                                          "C1 MAC length \"%1\" is not above 0.")
                                  .arg(item.Value2);
                macLength.reset();
            }
        } else if (const std::optional<int> n = codeNumber(code, u'E', kMaxEnvelopePoints)) {
            any = true;
            Point p;
            p.code = code;
            // The side is read regardless of case and surrounding spaces, so "FWD " is forward.
            const QString side = item.Name.trimmed().toLower();
            const std::optional<double> weight =
                r.number(item, item.Value1, QT_TRANSLATE_NOOP("Balance", "weight"));
            const std::optional<double> arm =
                r.number(item, item.Value2, QT_TRANSLATE_NOOP("Balance", "limit arm"));
            if (side != u"fwd" && side != u"aft")
                r.problems << QCoreApplication::translate("Balance",
                                                          "%1 \"%2\" is neither Fwd nor Aft.")
                                  .arg(code, item.Name);
            else if (weight && arm)
                p.point = EnvelopePoint{*weight, *arm};
            p.forward = side == u"fwd";
            // A point with an unreadable side or figure is still stored, with no point. It still
            // counts as named below, on the Aft side when the side is neither, and a later row of
            // the same number replaces it.
            points[*n] = p;
        }
    }
    // No balance row at all gives an empty reading without problems: the file simply has no
    // balance.
    if (!any)
        return {};

    // What balance needs and the file does not give.
    if (!emptyRow || (!hasEmptyArm && !emptyArmUnreadable))
        r.problems << QCoreApplication::translate("Balance", "W1 has no arm.");
    for (const std::vector<Placed>* items : {&seats, &galley}) {
        for (const Placed& p : *items) {
            // An item weighing 0 may go without an arm, and one whose arm was unreadable has its
            // text already.
            if (!p.arm && !p.armUnreadable && p.weight != 0)
                r.problems << QCoreApplication::translate("Balance", "%1 has no arm.").arg(p.code);
        }
    }
    if (!fuelRow)
        r.problems << QCoreApplication::translate("Balance",
                                                  "F6 (fuel capacity and arm) is missing.");
    // LEMAC and MAC length are used only as a pair; without a readable LEMAC the length is dropped
    // too.
    if (mac && !lemac)
        macLength.reset();

    BalanceData data;
    // Each side's points are taken in code order, E1 before E2, so of two points at the same
    // weight the lower code is kept.
    for (const bool forward : {true, false}) {
        std::vector<EnvelopePoint>& line = forward ? data.forward : data.aft;
        const QString side = forward ? QStringLiteral("Fwd") : QStringLiteral("Aft");
        // Weight to code, searched one entry at a time with sameWeight, because weights that
        // differ only in their last bits must clash too.
        std::map<double, QString> seen;
        int named = 0;
        for (const auto& [n, p] : points) {
            if (p.forward != forward)
                continue;
            // Counted before the point is checked, so the "fewer than two" text comes only when
            // fewer than two rows name the side; unreadable rows already have their own text.
            ++named;
            if (!p.point)
                continue;
            // A structured binding is not captured by every compiler yet: the weight by name.
            const double weight = p.point->weight;
            // E3 and E7, both Fwd at 60000, give "E3 and E7: two Fwd points at 60000." and E7 is
            // dropped.
            const auto clash = std::find_if(seen.begin(), seen.end(), [weight](const auto& s) {
                return sameWeight(s.first, weight);
            });
            if (clash != seen.end()) {
                r.problems << QCoreApplication::translate("Balance",
                                                          "%1 and %2: two %3 points at %4.")
                                  .arg(clash->second, p.code, side, figure(p.point->weight));
                continue;
            }
            seen.emplace(p.point->weight, p.code);
            line.push_back(*p.point);
        }
        std::sort(line.begin(), line.end(), [](const EnvelopePoint& a, const EnvelopePoint& b) {
            return a.weight < b.weight;
        });
        if (named < 2)
            r.problems << QCoreApplication::translate("Balance",
                                                      "Fewer than two %1 points (E1 to E40).")
                              .arg(side);
    }
    // Both lines are straight between their points: where they cross, it is at one of them.
    if (data.forward.size() >= 2 && data.aft.size() >= 2) {
        // Each point of either line is tried against both limits; the first where Fwd lies aft of
        // Aft is named, and the rest of that line is skipped.
        for (const std::vector<EnvelopePoint>* line : {&data.forward, &data.aft}) {
            for (const EnvelopePoint& p : *line) {
                const std::optional<double> fwd = limitAt(data.forward, p.weight);
                const std::optional<double> aft = limitAt(data.aft, p.weight);
                if (fwd && aft && *fwd > *aft) {
                    r.problems << QCoreApplication::translate(
                                      "Balance", "At %1 the Fwd limit %2 lies aft of the Aft "
                                                 "limit %3.")
                                      .arg(figure(p.weight), figure(*fwd), figure(*aft));
                    break;
                }
            }
        }
    }
    // The same crossing found from both lines, or the same text from repeated rows, is named once.
    r.problems.removeDuplicates();
    // Any problem at all withholds every figure: a partly readable file gives no data.
    if (!r.problems.isEmpty())
        return {std::nullopt, r.problems};

    // Reached only without problems, so the W1 arm, F6 and every stored zone and hold were read;
    // the dereferences below rest on that.
    data.emptyArm = emptyArm;
    // A crew or galley arm stays empty when no item has an arm; phasesOf then gives NoData only if
    // the sheet carries that weight.
    data.crewArm = meanArm(seats);
    data.galleyArm = meanArm(galley);
    data.fuelCapacity = fuelCapacity.value_or(0);
    data.fuelArm = fuelArm.value_or(0);
    for (const auto& [n, zone] : zones)
        data.zones.push_back(*zone);
    for (const auto& [n, hold] : holds)
        data.holds.push_back(*hold);
    data.armUnit = armUnit;
    if (lemac && macLength) {
        data.lemac = lemac;
        data.macLength = macLength;
    }
    return {data, {}};
}

// Interpolates in a straight line between the points on either side of the weight: (50000, 10) and
// (70000, 12) give 11 at 60000. Outside the first and last weight, or with fewer than two points,
// there is no limit, which phaseAt takes as weight outside.
std::optional<double> limitAt(const std::vector<EnvelopePoint>& line, double weight) {
    if (line.size() < 2 || weight < line.front().weight || weight > line.back().weight)
        return std::nullopt;
    for (size_t i = 1; i < line.size(); ++i) {
        const EnvelopePoint& a = line[i - 1];
        const EnvelopePoint& b = line[i];
        if (weight <= b.weight)
            return b.weight > a.weight
                       ? a.arm + (b.arm - a.arm) * (weight - a.weight) / (b.weight - a.weight)
                       : a.arm;
    }
    return line.back().arm;
}

// Fills the zones in order up to their seats, and the last zone takes whatever is left, even past
// its seats. Zones of 10, 20 and 30 with 70 passengers give 10, 20, 40. A count of 0 or less gives
// all zeros, and no zones give an empty vector.
std::vector<int> seatFrontToBack(const std::vector<BalanceZone>& zones, int count) {
    std::vector<int> seated(zones.size(), 0);
    for (size_t z = 0; z < zones.size() && count > 0; ++z) {
        const int here = z + 1 == zones.size() ? count : std::min(count, zones[z].seats);
        seated[z] = here;
        count -= here;
    }
    return seated;
}

// The same fill from the back: 70 passengers in 10, 20 and 30 seats give 20, 20, 30, with the
// front zone taking the overflow.
std::vector<int> seatBackToFront(const std::vector<BalanceZone>& zones, int count) {
    std::vector<BalanceZone> reversed(zones.rbegin(), zones.rend());
    std::vector<int> seated = seatFrontToBack(reversed, count);
    std::reverse(seated.begin(), seated.end());
    return seated;
}

// Fills the holds in order up to each maximum; what no hold takes is left off. Holds of 1000 and
// 2000 with 3500 give 1000 and 2000, and phasesOf then finds 500 not loaded.
std::vector<double> loadHolds(const std::vector<BalanceHold>& holds, double deadload) {
    std::vector<double> loaded(holds.size(), 0);
    for (size_t h = 0; h < holds.size() && deadload > 0; ++h) {
        loaded[h] = std::min(deadload, holds[h].maximum);
        deadload -= loaded[h];
    }
    return loaded;
}

double deadloadOf(const LoadSheet& sheet) {
    return sheet.number(LoadSheet::BagWeight) + sheet.number(LoadSheet::AddtlWeight) +
           sheet.number(LoadSheet::RushBags);
}

namespace {

// Callers make sure the weight is above 0 before this divides by it. LEMAC 400, MAC length 150 and
// a CG of 430 give 20 %.
PhaseBalance phaseAt(const BalanceData& data, double weight, double moment) {
    PhaseBalance p;
    p.weight = weight;
    p.cg = moment / weight;
    if (data.lemac && data.macLength)
        p.mac = (p.cg - *data.lemac) / *data.macLength * 100;
    p.forwardLimit = limitAt(data.forward, weight);
    p.aftLimit = limitAt(data.aft, weight);
    // A point on a line is inside; the last bits of a floating-point sum do not move it out.
    const double slack = 1e-9 * std::max(1.0, std::abs(p.cg));
    if (!p.forwardLimit || !p.aftLimit)
        p.verdict = Verdict::WeightOutside;
    else if (p.cg < *p.forwardLimit - slack)
        p.verdict = Verdict::Forward;
    else if (p.cg > *p.aftLimit + slack)
        p.verdict = Verdict::Aft;
    else
        p.verdict = Verdict::Within;
    return p;
}

// What the balance reads of the sheet, read once for every seating it tries.
struct SheetFigures {
    double empty = 0;
    double crew = 0; // as the sheet counts them: whole numbers
    double galley = 0;
    double pax = 0;
    double deadload = 0;
    double takeoffFuel = 0;
    double tripFuel = 0;

    explicit SheetFigures(const LoadSheet& sheet) {
        empty = sheet.number(LoadSheet::BasicEmptyWeight);
        crew = roundHalfEven(sheet.number(LoadSheet::CrewWeightField));
        galley = roundHalfEven(sheet.number(LoadSheet::GalleyCloset));
        pax = sheet.number(LoadSheet::PaxWeight);
        deadload = deadloadOf(sheet);
        takeoffFuel = sheet.takeoffFuel();
        tripFuel = sheet.tripFuel();
    }
};

// The three moments for one seating of the passengers.
BalanceResult phasesOf(const BalanceData& data, const SheetFigures& sheet,
                       const BalanceLoad& load) {
    BalanceResult result;
    const double paxWeight = sheet.pax;
    const int counted = std::accumulate(load.passengers.begin(), load.passengers.end(), 0);
    const double holds = std::accumulate(load.holds.begin(), load.holds.end(), 0.0);
    result.notLoaded = sheet.deadload - holds;
    // Passenger weight with no one seated is reported before the holds, and a deadload left over
    // beyond the tolerance before missing arms; notLoaded is filled in either way so the summary
    // can show it.
    if (counted == 0 && paxWeight != 0) {
        result.state = BalanceResult::State::NotSeated;
        result.notSeated = paxWeight;
        return result;
    }
    if (std::abs(result.notLoaded) > kWeightTolerance) {
        result.state = BalanceResult::State::NotLoaded;
        return result;
    }
    result.notLoaded = 0;
    const double crew = sheet.crew;
    const double galley = sheet.galley;
    // A crew or galley weight with no arm in the data cannot be placed; a weight of 0 needs none.
    if ((crew != 0 && !data.crewArm) || (galley != 0 && !data.galleyArm)) {
        result.state = BalanceResult::State::NoData;
        return result;
    }
    double weight = sheet.empty;
    double moment = weight * data.emptyArm;
    weight += crew + galley;
    moment += crew * data.crewArm.value_or(0) + galley * data.galleyArm.value_or(0);
    for (size_t z = 0; z < data.zones.size() && z < load.passengers.size(); ++z) {
        // Passenger weight is shared by head count: 1600 over {2, 6} puts 400 in zone 1 and 1200
        // in zone 2. Zones without a count, and counts without a zone, add nothing.
        const double zone = counted > 0 ? paxWeight * load.passengers[z] / counted : 0;
        weight += zone;
        moment += zone * data.zones[z].arm;
    }
    for (size_t h = 0; h < data.holds.size() && h < load.holds.size(); ++h) {
        weight += load.holds[h];
        moment += load.holds[h] * data.holds[h].arm;
    }
    const double takeoffFuel = sheet.takeoffFuel;
    const double tripFuel = sheet.tripFuel;
    // Zero fuel is the loaded aircraft alone; takeoff adds the takeoff fuel at the fuel arm;
    // landing keeps what is left of it after the trip fuel.
    const std::array<std::pair<double, double>, kPhaseCount> at = {{
        {weight, moment},
        {weight + takeoffFuel, moment + takeoffFuel * data.fuelArm},
        {weight + takeoffFuel - tripFuel, moment + (takeoffFuel - tripFuel) * data.fuelArm},
    }};
    for (size_t p = 0; p < at.size(); ++p) {
        // The first phase at 0 or less stops the work, and the phases after it are left as they
        // were.
        if (at[p].first <= 0) {
            result.state = BalanceResult::State::NoWeight;
            return result;
        }
        result.phases[p] = phaseAt(data, at[p].first, at[p].second);
    }
    result.state = BalanceResult::State::WorkedOut;
    return result;
}

} // namespace

bool BalanceResult::within() const {
    return workedOut() && std::all_of(phases.begin(), phases.end(), [](const PhaseBalance& p) {
               return p.verdict == Verdict::Within;
           });
}

BalanceResult workOutBalance(const BalanceData& data, const LoadSheet& sheet,
                             const BalanceLoad& load) {
    const SheetFigures figures(sheet);
    BalanceResult result = phasesOf(data, figures, load);
    // A result that is not worked out comes back unchanged; otherwise the two extremes only add
    // the seating flags.
    if (!result.workedOut())
        return result;
    // The passengers at either end of the cabin are the extremes of every seating of them.
    const int counted = std::accumulate(load.passengers.begin(), load.passengers.end(), 0);
    result.anySeatingHolds = true;
    for (const std::vector<int>& seated :
         {seatFrontToBack(data.zones, counted), seatBackToFront(data.zones, counted)}) {
        // Both extremes keep the head count and the holds as loaded. anySeatingHolds needs both
        // within, and seatingMatters is set by a Forward or Aft verdict in either, not by weight
        // outside.
        const BalanceResult extreme = phasesOf(data, figures, {seated, load.holds});
        result.anySeatingHolds = result.anySeatingHolds && extreme.within();
        for (const PhaseBalance& at : extreme.phases)
            result.seatingMatters = result.seatingMatters || at.verdict == Verdict::Forward ||
                                    at.verdict == Verdict::Aft;
    }
    return result;
}

// In the order of Phase and of Verdict.
constexpr std::array<const char*, kPhaseCount> kPhaseNames = {
    QT_TRANSLATE_NOOP("Balance", "ZeroFuel"), QT_TRANSLATE_NOOP("Balance", "Takeoff"),
    QT_TRANSLATE_NOOP("Balance", "Landing")};
constexpr std::array<const char*, 4> kVerdictTexts = {
    QT_TRANSLATE_NOOP("Balance", "within"), QT_TRANSLATE_NOOP("Balance", "OUT fwd"),
    QT_TRANSLATE_NOOP("Balance", "OUT aft"), QT_TRANSLATE_NOOP("Balance", "weight outside")};

QString phaseName(Phase phase, Wording wording) {
    return worded(wording, "Balance", kPhaseNames.at(size_t(phase)));
}

QString verdictText(Verdict verdict, Wording wording) {
    return worded(wording, "Balance", kVerdictTexts.at(size_t(verdict)));
}

QString balanceFigure(double value) {
    // Rounds to one decimal and turns -0.0 into 0.0, so -0.04 shows "0.0" rather than "-0.0".
    const double rounded = std::round(value * 10) / 10;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
}

QString weightFigure(double value) {
    return formatPlainNumber(std::round(value * 10) / 10);
}

// Every state but WorkedOut has its own text. A worked-out result names only the first phase out,
// in ZeroFuel, Takeoff, Landing order. So a takeoff CG aft of its limit, with zero fuel within,
// gives "Out of balance: Takeoff CG aft of limit".
QString balanceSummary(const BalanceResult& result, Wording wording) {
    switch (result.state) {
    case BalanceResult::State::NoData:
        return worded(wording, "Balance", QT_TRANSLATE_NOOP("Balance", "No balance data"));
    case BalanceResult::State::NotLoaded:
        return worded(wording, "Balance", QT_TRANSLATE_NOOP("Balance", "Not loaded: %1"))
            .arg(weightFigure(result.notLoaded));
    case BalanceResult::State::NotSeated:
        return worded(wording, "Balance", QT_TRANSLATE_NOOP("Balance", "Not seated: %1"))
            .arg(weightFigure(result.notSeated));
    case BalanceResult::State::NoWeight:
        return worded(wording, "Balance",
                      QT_TRANSLATE_NOOP("Balance", "No balance: a weight of 0 or less"));
    case BalanceResult::State::WorkedOut:
        break;
    }
    for (int p = 0; p < kPhaseCount; ++p) {
        const PhaseBalance& at = result.phases.at(size_t(p));
        const QString name = phaseName(Phase(p), wording);
        switch (at.verdict) {
        case Verdict::Within:
            continue;
        case Verdict::Forward:
            return worded(wording, "Balance",
                          QT_TRANSLATE_NOOP("Balance", "Out of balance: %1 CG forward of limit"))
                .arg(name);
        case Verdict::Aft:
            return worded(wording, "Balance",
                          QT_TRANSLATE_NOOP("Balance", "Out of balance: %1 CG aft of limit"))
                .arg(name);
        case Verdict::WeightOutside:
            return worded(wording, "Balance",
                          QT_TRANSLATE_NOOP("Balance",
                                            "Out of balance: %1 weight outside the envelope"))
                .arg(name);
        }
    }
    return worded(wording, "Balance", QT_TRANSLATE_NOOP("Balance", "Balance within limits"));
}

} // namespace volantix
