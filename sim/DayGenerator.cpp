#include "DayGenerator.h"

#include "Calendar.h"
#include "Prng.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>
#include <numeric>
#include <sstream>
#include <tuple>

namespace sim {

using nlohmann::ordered_json;

namespace {

constexpr const char* kCarrier = "WU";

const std::vector<std::string> kSurnames = {
    "GONZALEZ",  "RODRIGUEZ", "PEREZ",    "SANCHEZ",  "RAMIREZ", "TORRES",   "FLORES",
    "RIVERA",    "GOMEZ",     "DIAZ",     "CASTILLO", "MORENO",  "JIMENEZ",  "VARGAS",
    "HERRERA",   "MEDINA",    "AGUILAR",  "CASTRO",   "ORTIZ",   "RUIZ",     "MENDOZA",
    "CHAVEZ",    "ROJAS",     "DE LEON",  "SAMUDIO",  "BARRIA",  "QUINTERO", "ARAUZ",
    "CABALLERO", "SALDANA",   "ESPINOSA", "VALDES",   "MORALES", "CEDENO",   "POLANCO",
    "VERGARA",   "CORDOBA",   "SMITH",    "JOHNSON",  "BROWN",   "WILLIAMS", "MILLER",
    "WILSON",    "MARTIN",    "DUBOIS",   "ROSSI",    "MULLER",  "NAKAMURA", "CHEN"};

const std::vector<std::string> kGivenNames = {
    "JOSE",     "LUIS",       "CARLOS",  "JUAN CARLOS", "MIGUEL", "JORGE",    "ANGEL",
    "RICARDO",  "FERNANDO",   "EDUARDO", "ROBERTO",     "DIEGO",  "ANDRES",   "GABRIEL",
    "MARIA",    "MARIA JOSE", "ANA",     "ANA LUCIA",   "CARMEN", "ROSA",     "LAURA",
    "GABRIELA", "DANIELA",    "SOFIA",   "VALENTINA",   "ISABEL", "PATRICIA", "ELENA",
    "JOHN",     "MICHAEL",    "DAVID",   "JAMES",       "SARAH",  "EMILY",    "JESSICA",
    "PIERRE",   "GIULIA",     "HANS",    "YUKI",        "WEI"};

struct TypeSeats {
    const char* type;
    int seats;
};

// Seats of common regional and narrow-body types (names written without '-' or spaces).
const TypeSeats kSeats[] = {
    {"C208", 12},  {"BN2", 9},    {"DHC6", 19},     {"CRJ2", 50},  {"ATR42", 48}, {"AT43", 48},
    {"AT45", 48},  {"ATR72", 70}, {"AT72", 70},     {"AT76", 70},  {"DH8D", 78},  {"Q400", 78},
    {"DHC8", 78},  {"E170", 76},  {"E175", 88},     {"E190", 100}, {"E195", 120}, {"A319", 144},
    {"A320", 180}, {"B737", 144}, {"B737700", 144}, {"B73G", 144}, {"B738", 160}, {"B737800", 160}};

std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Fields of one data line of a fleet or aircraft file, quotes dropped and blanks trimmed.
std::vector<std::string> dataFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    while (std::getline(split, field, ',')) {
        field.erase(std::remove(field.begin(), field.end(), '"'), field.end());
        // The marker must stand as written for a line to be data, as the program reads it.
        fields.push_back(fields.empty() ? field : trim(field));
    }
    return fields;
}

// S1 of an aircraft file, or 0 when the file or the row is not there.
int seatsFromAircraftFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = dataFields(line);
        if (f.size() >= 5 && f[0] == "0x00000000" && f[2] == "S1") {
            try {
                return std::max(0, std::stoi(f[4]));
            } catch (const std::exception&) {
                return 0;
            }
        }
    }
    return 0;
}

} // namespace

int seatsOfType(const std::string& type) {
    std::string key;
    for (char c : upper(type)) {
        if (c != '-' && c != ' ') {
            key += c;
        }
    }
    for (const auto& entry : kSeats) {
        if (key == entry.type) {
            return entry.seats;
        }
    }
    return 20 + static_cast<int>(stableHash(key) % 161);
}

namespace {

// Minutes past midnight may run past one day; carry them into the date.
void normalise(std::chrono::sys_days& day, int& minute) {
    day += std::chrono::days{minute / 1440};
    minute %= 1440;
}

std::string randomCode(Prng& prng, int length, const char* alphabet) {
    const std::string letters = alphabet;
    std::string code;
    for (int i = 0; i < length; ++i) {
        code += letters[static_cast<std::size_t>(
            prng.between(0, static_cast<int>(letters.size()) - 1))];
    }
    return code;
}

} // namespace

std::vector<Aircraft> builtInFleet() {
    return {{"HP-1234", "ATR72"}, {"HP-1372", "ATR72"}, {"HP-1540", "DH8D"}, {"HP-1655", "E190"},
            {"HP-1718", "E190"},  {"HP-1829", "B738"},  {"HP-1843", "B738"}, {"HP-1990", "A320"}};
}

std::vector<std::string> builtInNetwork() {
    return {"PTY", "DAV", "BOC", "CHX", "ONX"};
}

std::optional<std::vector<Aircraft>> loadFleetFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read fleet file " + path;
        return std::nullopt;
    }
    const std::string::size_type slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::vector<Aircraft> fleet;
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = dataFields(line);
        if (fields.size() < 5 || fields[0] != "0x00000000") {
            continue;
        }
        Aircraft aircraft{fields[3], fields[4], 0};
        if (aircraft.tail.empty()) {
            continue;
        }
        // A tail that could climb out of the folder names no file here.
        if (aircraft.tail.find('/') == std::string::npos &&
            aircraft.tail.find("..") == std::string::npos) {
            aircraft.seats = seatsFromAircraftFile(folder + "/EFB_AC_" + aircraft.tail + ".cdb");
        }
        fleet.push_back(aircraft);
    }
    return fleet;
}

DayGenerator::DayGenerator(GeneratorSettings settings) : settings_(std::move(settings)) {
    if (settings_.fleet.empty()) {
        settings_.fleet = builtInFleet();
    }
    // Codes are compared without regard to case; an airport named twice is one airport.
    std::vector<std::string> network;
    for (const auto& airport : settings_.network) {
        const std::string code = upper(airport);
        if (std::find(network.begin(), network.end(), code) == network.end()) {
            network.push_back(code);
        }
    }
    // An aircraft needs somewhere to fly to.
    if (network.size() < 2) {
        for (const auto& airport : builtInNetwork()) {
            if (std::find(network.begin(), network.end(), airport) == network.end()) {
                network.push_back(airport);
            }
        }
    }
    settings_.network = std::move(network);
}

int DayGenerator::blockMinutes(const std::string& from, const std::string& to) const {
    // The same city pair always takes the same time, whichever way it is flown.
    const std::string pair = from < to ? from + to : to + from;
    return 35 + static_cast<int>(stableHash(pair) % 46);
}

namespace {

constexpr int kFirstDeparture = 330; // 05:30
constexpr int kLastDeparture = 1260; // 21:00

int seatsOf(const Aircraft& aircraft) {
    return aircraft.seats > 0 ? aircraft.seats : seatsOfType(aircraft.type);
}

// Minutes on the ground after a leg: a larger aircraft takes longer to turn round.
int turnMinutes(int seats, Prng& prng) {
    return DayGenerator::kShortestTurn + 5 * (seats / 40) + 5 * prng.between(0, 3);
}

// A leg leaving at minute (past midnight of day, possibly past the day's end).
Leg makeLeg(std::chrono::sys_days day, const std::string& from, const std::string& to, int minute,
            int block) {
    Leg leg{from, to, day, minute, day, minute + block};
    normalise(leg.departureDay, leg.departureMinute);
    normalise(leg.arrivalDay, leg.arrivalMinute);
    return leg;
}

void sortByDeparture(std::vector<Flight>& flights) {
    std::stable_sort(flights.begin(), flights.end(), [](const Flight& a, const Flight& b) {
        return std::tie(a.legs[0].departureDay, a.legs[0].departureMinute) <
               std::tie(b.legs[0].departureDay, b.legs[0].departureMinute);
    });
}

// Each station's departures, in time order, get the roles: the first flight of its largest
// aircraft flies full, the next one of that size carries the heavy bags (on the demo's
// Caravans, loaded out of balance), the first flight left carries the faults.
void assignRoles(std::vector<Flight>& flights, const std::vector<std::string>& network) {
    for (const auto& station : network) {
        std::vector<Flight*> leaving;
        int most = 0;
        for (Flight& flight : flights) {
            if (flight.legs[0].from == station) {
                leaving.push_back(&flight);
                most = std::max(most, flight.seats);
            }
        }
        const auto give = [&](FlightRole role, bool largestOnly) {
            for (Flight* flight : leaving) {
                if (flight->role == FlightRole::Ordinary &&
                    (!largestOnly || flight->seats == most)) {
                    flight->role = role;
                    return true;
                }
            }
            return false;
        };
        give(FlightRole::Full, true);
        if (!give(FlightRole::Unbalanced, true)) {
            give(FlightRole::Unbalanced, false);
        }
        give(FlightRole::Faulty, false);
    }
}

} // namespace

std::vector<Flight> DayGenerator::day(std::chrono::sys_days day) const {
    std::vector<Flight> flights;
    if (settings_.flightsPerDay > 0) {
        for (std::size_t station = 0; station < settings_.network.size(); ++station) {
            std::vector<Flight> leaving = loadTestDepartures(day, station);
            flights.insert(flights.end(), std::make_move_iterator(leaving.begin()),
                           std::make_move_iterator(leaving.end()));
        }
        sortByDeparture(flights);
    } else {
        flights = rotations(day);
    }
    if (settings_.passengers == 0) {
        assignRoles(flights, settings_.network);
    }
    return flights;
}

std::vector<Flight> DayGenerator::departures(std::chrono::sys_days day,
                                             const std::string& station) const {
    const std::string code = upper(station);
    std::vector<Flight> flights;
    if (settings_.flightsPerDay > 0) {
        // A load test's station is made alone: its day may hold many thousands of flights.
        const auto found = std::find(settings_.network.begin(), settings_.network.end(), code);
        if (found != settings_.network.end()) {
            flights = loadTestDepartures(
                day, static_cast<std::size_t>(found - settings_.network.begin()));
            if (settings_.passengers == 0) {
                assignRoles(flights, {code});
            }
        }
        return flights;
    }
    for (Flight& flight : this->day(day)) {
        if (flight.legs[0].from == code) {
            flights.push_back(std::move(flight));
        }
    }
    return flights;
}

std::vector<Flight> DayGenerator::rotations(std::chrono::sys_days day) const {
    const std::vector<std::string>& network = settings_.network;
    const std::vector<Aircraft>& fleet = settings_.fleet;
    const std::size_t stations = network.size();
    Prng prng(stableHash("day|" + formatIsoDate(day)));

    struct Rotation {
        std::size_t at = 0;      // where the aircraft is, or is flying to
        int ready = 0;           // when it may leave there, in minutes after midnight of day
        std::vector<int> starts; // its flights from each station so far
    };
    std::vector<Rotation> rotations;
    const auto home = static_cast<std::size_t>(prng.between(0, static_cast<int>(stations) - 1));
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        rotations.push_back({(home + i) % stations, kFirstDeparture + 5 * prng.between(0, 12),
                             std::vector<int>(stations, 0)});
    }
    const auto flying = [](const Rotation& r) { return r.ready <= kLastDeparture; };

    std::vector<int> leaving(stations, 0); // flights from each station so far
    std::vector<Flight> flights;
    for (;;) {
        // The aircraft ready first flies next, so that every choice sees the day so far.
        std::size_t next = rotations.size();
        for (std::size_t i = 0; i < rotations.size(); ++i) {
            if (flying(rotations[i]) &&
                (next == rotations.size() || rotations[i].ready < rotations[next].ready)) {
                next = i;
            }
        }
        if (next == rotations.size()) {
            break;
        }
        Rotation& rotation = rotations[next];
        Flight flight;
        flight.aircraft = fleet[next];
        flight.seats = seatsOf(flight.aircraft);

        // It goes where it has flown from least today, then where the fewest flights leave
        // (the aircraft waiting there counted): every station sees every aircraft, and about
        // as many flights as the others.
        std::vector<std::size_t> best;
        std::pair<int, int> bestScore{std::numeric_limits<int>::max(), 0};
        for (std::size_t k = 0; k < stations; ++k) {
            if (k == rotation.at) {
                continue;
            }
            int load = leaving[k];
            for (std::size_t j = 0; j < rotations.size(); ++j) {
                load += j != next && rotations[j].at == k && flying(rotations[j]) ? 1 : 0;
            }
            const std::pair<int, int> score{rotation.starts[k], load};
            if (score < bestScore) {
                bestScore = score;
                best.clear();
            }
            if (score == bestScore) {
                best.push_back(k);
            }
        }
        const std::size_t to = prng.pick(best);

        // About one flight in four stops on the way, at an airport that is neither end.
        std::vector<std::size_t> stops;
        if (stations >= 3 && prng.percent(25)) {
            std::vector<std::size_t> between;
            for (std::size_t k = 0; k < stations; ++k) {
                if (k != rotation.at && k != to) {
                    between.push_back(k);
                }
            }
            stops.push_back(prng.pick(between));
        }
        stops.push_back(to);

        std::size_t from = rotation.at;
        int minute = rotation.ready;
        for (const std::size_t stop : stops) {
            const int block = blockMinutes(network[from], network[stop]);
            flight.legs.push_back(makeLeg(day, network[from], network[stop], minute, block));
            minute += block + turnMinutes(flight.seats, prng);
            from = stop;
        }
        ++leaving[rotation.at];
        ++rotation.starts[rotation.at];
        rotation.at = to;
        rotation.ready = minute;
        flights.push_back(std::move(flight));
    }
    sortByDeparture(flights);

    // Three-digit numbers, each flown once in the day; a fleet too large for them goes on with
    // four digits.
    std::vector<int> numbers(900);
    std::iota(numbers.begin(), numbers.end(), 100);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto j = static_cast<std::size_t>(
            prng.between(static_cast<int>(i), static_cast<int>(numbers.size()) - 1));
        std::swap(numbers[i], numbers[j]);
    }
    for (std::size_t i = 0; i < flights.size(); ++i) {
        flights[i].number =
            std::to_string(i < numbers.size() ? numbers[i] : 1000 + static_cast<int>(i) - 900);
    }
    return flights;
}

std::vector<Flight> DayGenerator::loadTestDepartures(std::chrono::sys_days day,
                                                     std::size_t station) const {
    // Flights at random times on aircraft drawn at random: no fleet could fly them all, but
    // the list is as long as asked. Each station numbers its flights after those before it.
    const std::vector<std::string>& network = settings_.network;
    const std::string& from = network[station];
    const int count = settings_.flightsPerDay;
    Prng prng(stableHash("flights|" + formatIsoDate(day) + "|" + from));

    std::vector<Flight> flights;
    flights.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Flight flight;
        flight.number = std::to_string(100 + static_cast<long long>(station) * count + i);
        flight.aircraft = prng.pick(settings_.fleet);
        flight.seats = seatsOf(flight.aircraft);
        std::string to;
        do {
            to = prng.pick(network);
        } while (to == from);
        int minute = kFirstDeparture + 5 * prng.between(0, 186);
        int block = blockMinutes(from, to);
        flight.legs.push_back(makeLeg(day, from, to, minute, block));
        if (network.size() >= 3 && prng.percent(25)) {
            std::string further;
            do {
                further = prng.pick(network);
            } while (further == from || further == to);
            minute += block + turnMinutes(flight.seats, prng);
            block = blockMinutes(to, further);
            flight.legs.push_back(makeLeg(day, to, further, minute, block));
        }
        flights.push_back(std::move(flight));
    }
    sortByDeparture(flights);
    return flights;
}

ordered_json DayGenerator::flightEntry(const Flight& flight) const {
    ordered_json legs = ordered_json::array();
    int sequence = 0;
    for (const Leg& leg : flight.legs) {
        legs.push_back({{"legSequence", ++sequence},
                        {"departureAirport", leg.from},
                        {"arrivalAirport", leg.to},
                        {"departureDate", formatIsoDate(leg.departureDay)},
                        {"departureTime", formatClock(leg.departureMinute)},
                        {"arrivalDate", formatIsoDate(leg.arrivalDay)},
                        {"arrivalTime", formatClock(leg.arrivalMinute)},
                        {"flightRegistration", flight.aircraft.tail},
                        {"aircraftType", flight.aircraft.type},
                        {"seatCapacity", flight.seats},
                        {"legStatus", "OPEN"}});
    }
    return {{"airlineCode", kCarrier},
            {"flightNumber", flight.number},
            {"flightDate", formatIsoDate(flight.legs[0].departureDay)},
            {"flightStatus", "SCHEDULED"},
            {"serviceType", "J"},
            {"flightLegs", legs}};
}

ordered_json DayGenerator::manifest(const Flight& flight) const {
    ordered_json legs = ordered_json::array();
    for (std::size_t i = 0; i < flight.legs.size(); ++i) {
        legs.push_back(manifestLeg(flight, i));
    }
    return {{"flightManifestInformation",
             {{"airlineCode", kCarrier},
              {"flightNumber", flight.number},
              {"departureDate", formatIsoDate(flight.legs[0].departureDay)},
              {"departureLocation", flight.legs[0].from},
              {"flightLegs", legs}}}};
}

ordered_json DayGenerator::manifestLeg(const Flight& flight, std::size_t legIndex) const {
    const Leg& leg = flight.legs[legIndex];
    Prng prng(stableHash("manifest|" + formatIsoDate(flight.legs[0].departureDay) + "|" +
                         flight.legs[0].from + "|" + flight.number + "|" +
                         std::to_string(legIndex)));

    // An ordinary flight is 40 to 75 per cent full; the full one has every seat taken; the
    // faulty one lists one passenger twice on top of an ordinary load; the unbalanced one
    // carries the designed load.
    const bool faulty = settings_.passengers == 0 && flight.role == FlightRole::Faulty;
    const bool designed = settings_.passengers == 0 && flight.role == FlightRole::Unbalanced;
    int count = settings_.passengers;
    if (count == 0) {
        count = flight.role == FlightRole::Full ? flight.seats
                : designed                      ? static_cast<int>(std::size(kUnbalancedLoad))
                                                : prng.between(std::max(1, flight.seats * 40 / 100),
                                                               std::max(1, flight.seats * 75 / 100));
    }

    // Seats: two-and-two cabins up to 80 seats, three-and-three above.
    const std::string letters = std::max(flight.seats, count) <= 80 ? "ACDF" : "ABCDEF";
    const int rows = (std::max(flight.seats, count) + static_cast<int>(letters.size()) - 1) /
                     static_cast<int>(letters.size());
    std::vector<int> seats(static_cast<std::size_t>(rows) * letters.size());
    std::iota(seats.begin(), seats.end(), 0);
    for (int i = 0; i < count; ++i) {
        const auto j =
            static_cast<std::size_t>(prng.between(i, static_cast<int>(seats.size()) - 1));
        std::swap(seats[static_cast<std::size_t>(i)], seats[j]);
    }

    ordered_json passengers = ordered_json::array();
    long totalBagWeight = 0;
    long totalBagQuantity = 0;
    int made = 0;
    while (made < count) {
        // Passengers travel alone or in small parties sharing one booking.
        const int roll = prng.between(0, 99);
        int party = designed ? count : roll < 55 ? 1 : roll < 80 ? 2 : roll < 92 ? 3 : 4;
        party = std::min(party, count - made);
        const std::string locator = randomCode(prng, 6, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        const std::string familyName = prng.pick(kSurnames);

        std::vector<std::string> names; // of this booking: nobody is in it twice by chance
        for (int member = 0; member < party; ++member, ++made) {
            const std::string surname =
                member == 0 || prng.percent(80) ? familyName : prng.pick(kSurnames);
            std::string givenName = prng.pick(kGivenNames);
            while (std::find(names.begin(), names.end(), surname + "/" + givenName) != names.end())
                givenName = prng.pick(kGivenNames);
            names.push_back(surname + "/" + givenName);
            const int seat = seats[static_cast<std::size_t>(made)];
            const std::string seatNumber =
                std::to_string(seat / static_cast<int>(letters.size()) + 1) +
                letters[static_cast<std::size_t>(seat) % letters.size()];

            // Adults of 60 to 110 kg with none, one or two bags of 5 to 23 kg.
            const DesignedPassenger* load =
                designed ? &kUnbalancedLoad[static_cast<std::size_t>(made)] : nullptr;
            const int bagsRoll = prng.between(0, 99);
            const int quantity = load ? 2 : bagsRoll < 35 ? 0 : bagsRoll < 85 ? 1 : 2;
            int bagWeight = 0;
            ordered_json tags = ordered_json::array();
            for (int bag = 0; bag < quantity; ++bag) {
                bagWeight += load ? load->bags[bag] : prng.between(5, 23);
                tags.push_back("0230" + randomCode(prng, 6, "0123456789"));
            }
            ordered_json baggage = {{"totalBaggageWeight", bagWeight},
                                    {"baggageQuantity", quantity}};
            if (quantity > 0) {
                baggage["bagTags"] = tags;
            }
            totalBagWeight += bagWeight;
            totalBagQuantity += quantity;
            const int weight = prng.between(60, 110);

            passengers.push_back({{"sequenceNumber", made + 1},
                                  {"surname", surname},
                                  {"givenName", givenName},
                                  {"passengerType", "ADT"},
                                  {"recordLocator", locator},
                                  {"seatNumber", seatNumber},
                                  {"checkInStatus", "CHECKED_IN"},
                                  {"boardingStatus", "NOT_BOARDED"},
                                  {"passengerWeight", load ? load->weight : weight},
                                  {"baggageInformation", baggage}});
        }
    }
    if (faulty && !passengers.empty()) {
        // The check-in listed the first passenger twice and weighed the last at 0 kg.
        passengers.back()["passengerWeight"] = 0;
        ordered_json twice = passengers.front();
        twice["sequenceNumber"] = passengers.size() + 1;
        totalBagWeight += twice["baggageInformation"]["totalBaggageWeight"].get<long>();
        totalBagQuantity += twice["baggageInformation"]["baggageQuantity"].get<long>();
        passengers.push_back(twice);
        ++count;
    }

    ordered_json summary = {
        {"seatCapacity", std::max(flight.seats, count)},
        {"passengerCount", {{"adults", count}, {"children", 0}, {"infants", 0}, {"total", count}}},
        {"checkedIn", count},
        {"baggageInformation",
         {{"passengerBaggage",
           {{"totalBaggageWeight", totalBagWeight},
            {"totalBaggageQuantity", totalBagQuantity},
            {"weightUnit", "KG"}}}}}};

    return {{"legSequence", legIndex + 1},
            {"departureAirport", leg.from},
            {"arrivalAirport", leg.to},
            {"departureDate", formatIsoDate(leg.departureDay)},
            {"departureTime", formatClock(leg.departureMinute)},
            {"flightRegistration", flight.aircraft.tail},
            {"aircraftType", flight.aircraft.type},
            {"flightSummary", summary},
            {"passengerInfoList", passengers}};
}

} // namespace sim
