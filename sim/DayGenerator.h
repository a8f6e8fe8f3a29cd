#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

struct Aircraft {
    std::string tail;
    std::string type;
    int seats = 0; // S1 of the aircraft's file; 0: from the type table
};

struct Leg {
    std::string from;
    std::string to;
    std::chrono::sys_days departureDay;
    int departureMinute = 0; // since midnight of departureDay
    std::chrono::sys_days arrivalDay;
    int arrivalMinute = 0;
};

// What a made-up day gives a flight to show: most are an ordinary load; of each station's
// departures one is full (over its limits on the demo's aircraft), one carries two faults for
// the plausibility warnings (a passenger listed twice, one weighed at 0 kg), and one carries
// two passengers with heavy bags, which the demo's Caravans load out of balance by default.
enum class FlightRole { Ordinary, Full, Faulty, Unbalanced };

// The unbalanced flight's passengers, the same on every day: its balance is worked out from
// these figures.
struct DesignedPassenger {
    int weight;
    int bags[2];
};
inline constexpr DesignedPassenger kUnbalancedLoad[] = {{61, {23, 22}}, {65, {22, 23}}};

struct Flight {
    std::string number;
    std::vector<Leg> legs; // never empty; legs[0] leaves the station the day was made for
    Aircraft aircraft;
    int seats = 0;
    FlightRole role = FlightRole::Ordinary;
};

struct GeneratorSettings {
    std::vector<Aircraft> fleet;      // empty: the built-in fleet
    std::vector<std::string> network; // airports flown to; empty: the built-in network
    // Per station, a load test's day that is not flown by the fleet; 0: the fleet's rotations.
    int flightsPerDay = 0;
    int passengers = 0; // per leg, all flights ordinary; 0: a load factor of the aircraft's seats
};

std::vector<Aircraft> builtInFleet();
// Seats of a type from the built-in table; a type it does not know gets a made-up number.
int seatsOfType(const std::string& type);
std::vector<std::string> builtInNetwork();

// Reads the data lines of a fleet file ("0x00000000,<n>,<code>,<tail>,<type>,<flap>"), and the
// seats (code S1) of each aircraft's file EFB_AC_<tail>.cdb beside it, when there is one.
// Returns nullopt and sets error when the fleet file cannot be read; an empty list when it has
// no data line.
std::optional<std::vector<Aircraft>> loadFleetFile(const std::string& path, std::string& error);

// Makes up the network's day of flights and the manifests of those flights: every aircraft of
// the fleet flies a rotation, each leg leaving from where its last one landed. Everything is a
// pure function of the settings and the date, so answers repeat exactly, and every station's
// list is a view of the same day.
class DayGenerator {
public:
    // Minutes an aircraft stays on the ground at the least between two legs.
    static constexpr int kShortestTurn = 15;

    explicit DayGenerator(GeneratorSettings settings);

    // Every flight of the day, ordered by departure time; numbers are unique within it.
    std::vector<Flight> day(std::chrono::sys_days day) const;

    // The flights of day() whose first leg leaves station (any letter case).
    std::vector<Flight> departures(std::chrono::sys_days day, const std::string& station) const;

    // One element of flightList.flights.
    nlohmann::ordered_json flightEntry(const Flight& flight) const;

    // The whole manifest answer for a flight.
    nlohmann::ordered_json manifest(const Flight& flight) const;

private:
    std::vector<Flight> rotations(std::chrono::sys_days day) const;
    std::vector<Flight> loadTestDepartures(std::chrono::sys_days day, std::size_t station) const;
    nlohmann::ordered_json manifestLeg(const Flight& flight, std::size_t legIndex) const;
    int blockMinutes(const std::string& from, const std::string& to) const;

    GeneratorSettings settings_;
};

} // namespace sim
