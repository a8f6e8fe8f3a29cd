#include "DayGenerator.h"

#include "Calendar.h"
#include "Prng.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <numeric>
#include <sstream>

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
    if (settings_.network.empty()) {
        settings_.network = builtInNetwork();
    }
}

int DayGenerator::blockMinutes(const std::string& from, const std::string& to) const {
    // The same city pair always takes the same time, whichever way it is flown.
    const std::string pair = from < to ? from + to : to + from;
    return 35 + static_cast<int>(stableHash(pair) % 46);
}

std::vector<Flight> DayGenerator::departures(std::chrono::sys_days day,
                                             const std::string& station) const {
    const std::string date = formatIsoDate(day);
    Prng prng(stableHash("flights|" + date + "|" + station));

    std::vector<std::string> destinations;
    for (const auto& airport : settings_.network) {
        if (airport != station) {
            destinations.push_back(airport);
        }
    }
    if (destinations.empty()) {
        for (const auto& airport : builtInNetwork()) {
            if (airport != station) {
                destinations.push_back(airport);
            }
        }
    }

    const int count = settings_.flightsPerDay > 0 ? settings_.flightsPerDay : prng.between(6, 14);

    // Distinct three-digit numbers while they last; a forced big day goes on with four digits.
    std::vector<int> numbers(900);
    std::iota(numbers.begin(), numbers.end(), 100);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto j = static_cast<std::size_t>(
            prng.between(static_cast<int>(i), static_cast<int>(numbers.size()) - 1));
        std::swap(numbers[i], numbers[j]);
    }

    std::vector<Flight> flights;
    flights.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Flight flight;
        flight.number =
            std::to_string(i < 900 ? numbers[static_cast<std::size_t>(i)] : 1000 + i - 900);
        flight.aircraft = prng.pick(settings_.fleet);
        flight.seats =
            flight.aircraft.seats > 0 ? flight.aircraft.seats : seatsOfType(flight.aircraft.type);

        Leg first;
        first.from = station;
        first.to = prng.pick(destinations);
        first.departureDay = day;
        first.departureMinute = 330 + 5 * prng.between(0, 186); // 05:30 to 21:00
        first.arrivalDay = day;
        first.arrivalMinute = first.departureMinute + blockMinutes(first.from, first.to);
        normalise(first.arrivalDay, first.arrivalMinute);
        flight.legs.push_back(first);

        // About one flight in four makes a further stop with the same aircraft.
        if (destinations.size() >= 2 && prng.percent(25)) {
            Leg second;
            second.from = first.to;
            do {
                second.to = prng.pick(destinations);
            } while (second.to == first.to);
            second.departureDay = first.arrivalDay;
            second.departureMinute = first.arrivalMinute + 5 * prng.between(6, 9);
            normalise(second.departureDay, second.departureMinute);
            second.arrivalDay = second.departureDay;
            second.arrivalMinute = second.departureMinute + blockMinutes(second.from, second.to);
            normalise(second.arrivalDay, second.arrivalMinute);
            flight.legs.push_back(second);
        }
        flights.push_back(std::move(flight));
    }
    std::stable_sort(flights.begin(), flights.end(), [](const Flight& a, const Flight& b) {
        return a.legs[0].departureMinute < b.legs[0].departureMinute;
    });
    // The day's roles, when its loads are made up: the first of the largest aircraft flies
    // full, the first other flight carries the faults.
    if (settings_.passengers == 0 && !flights.empty()) {
        const auto full =
            std::max_element(flights.begin(), flights.end(),
                             [](const Flight& a, const Flight& b) { return a.seats < b.seats; });
        full->role = FlightRole::Full;
        for (Flight& flight : flights) {
            if (flight.role == FlightRole::Ordinary) {
                flight.role = FlightRole::Faulty;
                break;
            }
        }
    }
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
    // faulty one lists one passenger twice on top of an ordinary load.
    int count = settings_.passengers;
    if (count == 0) {
        count = flight.role == FlightRole::Full
                    ? flight.seats
                    : prng.between(std::max(1, flight.seats * 40 / 100),
                                   std::max(1, flight.seats * 75 / 100));
    }
    const bool faulty = settings_.passengers == 0 && flight.role == FlightRole::Faulty;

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
        int party = roll < 55 ? 1 : roll < 80 ? 2 : roll < 92 ? 3 : 4;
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
            const int bagsRoll = prng.between(0, 99);
            const int quantity = bagsRoll < 35 ? 0 : bagsRoll < 85 ? 1 : 2;
            int bagWeight = 0;
            ordered_json tags = ordered_json::array();
            for (int bag = 0; bag < quantity; ++bag) {
                bagWeight += prng.between(5, 23);
                tags.push_back("0230" + randomCode(prng, 6, "0123456789"));
            }
            ordered_json baggage = {{"totalBaggageWeight", bagWeight},
                                    {"baggageQuantity", quantity}};
            if (quantity > 0) {
                baggage["bagTags"] = tags;
            }
            totalBagWeight += bagWeight;
            totalBagQuantity += quantity;

            passengers.push_back({{"sequenceNumber", made + 1},
                                  {"surname", surname},
                                  {"givenName", givenName},
                                  {"passengerType", "ADT"},
                                  {"recordLocator", locator},
                                  {"seatNumber", seatNumber},
                                  {"checkInStatus", "CHECKED_IN"},
                                  {"boardingStatus", "NOT_BOARDED"},
                                  {"passengerWeight", prng.between(60, 110)},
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
