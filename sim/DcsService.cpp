/*
 * Serves two POST routes that stand in for a departure control system: a day's flight list and one
 * flight's passenger manifest. Each handler first checks the Content-Type and token headers, then
 * parses the body and checks every required member by its dotted path. It then looks for a
 * matching fixture file, and only if none exists does it build the answer from the DayGenerator.
 * Codes from the request become part of a fixture file name only after safeForFileName accepts
 * them. Dates reach parseIsoDate only after checkBody has accepted them as dates.
 */
#include "DcsService.h"

#include "Calendar.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace sim {

using nlohmann::ordered_json;

namespace {

// The kind a required body member must have; Date means a string that parseIsoDate accepts.
enum class Kind { String, Boolean, Date };

// The cast to unsigned char keeps toupper defined for bytes above 127, which would otherwise be
// negative chars.
std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Airport, tail and carrier codes are compared without regard to letter case, by folding both
// sides to upper case.
bool sameCode(const std::string& a, const std::string& b) {
    return upper(a) == upper(b);
}

// Codes that may become part of a fixture file name: letters, digits and '-' only.
bool safeForFileName(const std::string& text) {
    // Allows at most 16 characters and no '/', '.' or other separator, so a request code cannot
    // make the fixture path point outside the fixtures directory.
    return !text.empty() && text.size() <= 16 &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0 || c == '-'; });
}

// Checks that the dotted member path exists in body with the wanted kind; the error names the
// first member that is missing or of the wrong kind.
const ordered_json* require(const ordered_json& body, const std::string& dotted, Kind kind,
                            std::string& error) {
    const ordered_json* node = &body;
    std::string walked;
    std::stringstream parts(dotted);
    std::string part;
    while (std::getline(parts, part, '.')) {
        // The object check comes before each step, so for "A.B" where A is a string the error
        // reads "member A must be an object". On the first step it checks that the body itself is
        // an object.
        if (!node->is_object()) {
            error = walked.empty() ? "body must be a JSON object"
                                   : "member " + walked + " must be an object";
            return nullptr;
        }
        walked += (walked.empty() ? "" : ".") + part;
        const auto it = node->find(part);
        if (it == node->end()) {
            error = "missing member " + walked;
            return nullptr;
        }
        node = &*it;
    }
    switch (kind) {
    case Kind::String:
        if (!node->is_string()) {
            error = "member " + walked + " must be a string";
            return nullptr;
        }
        break;
    case Kind::Boolean:
        if (!node->is_boolean()) {
            error = "member " + walked + " must be true or false";
            return nullptr;
        }
        break;
    case Kind::Date:
        // The is_string test short-circuits, so get<std::string> only runs on a string.
        if (!node->is_string() || !parseIsoDate(node->get<std::string>())) {
            error = "member " + walked + " must be a date written YYYY-MM-DD";
            return nullptr;
        }
        break;
    }
    return node;
}

// Parses the body and checks every listed member; returns the 400 answer on the first fault.
std::optional<Answer> checkBody(const std::string& text, ordered_json& body,
                                std::initializer_list<std::pair<const char*, Kind>> members) {
    // With exceptions turned off, bad JSON gives a discarded value instead of throwing.
    body = ordered_json::parse(text, nullptr, false);
    if (body.is_discarded()) {
        return errorAnswer(400, "request body is not valid JSON");
    }
    // Members are checked in the order listed, and only the first fault is reported.
    for (const auto& [path, kind] : members) {
        std::string error;
        if (require(body, path, kind, error) == nullptr) {
            return errorAnswer(400, error);
        }
    }
    return std::nullopt;
}

// at() throws on a missing member, so this is only called for paths that checkBody has already
// checked as strings.
const std::string& text(const ordered_json& body, const char* dotted) {
    const ordered_json* node = &body;
    std::stringstream parts(dotted);
    std::string part;
    while (std::getline(parts, part, '.')) {
        node = &node->at(part);
    }
    return node->get_ref<const std::string&>();
}

} // namespace

DcsService::DcsService(std::string token, std::string fixturesDir, const DayGenerator& generator)
    : token_(std::move(token)), fixturesDir_(std::move(fixturesDir)), generator_(generator) {}

// Both handlers capture this, so the service must outlive the endpoints that hold the routes.
void DcsService::addRoutes(Endpoints& endpoints) const {
    endpoints.addPostRoute(kFlightListPath, [this](const auto& req) { return flightList(req); });
    endpoints.addPostRoute(kManifestPath, [this](const auto& req) { return manifest(req); });
}

std::optional<Answer> DcsService::checkHeaders(const httplib::Request& req) const {
    const std::string type = upper(req.get_header_value("Content-Type"));
    // rfind at position 0 is a prefix test, so "application/json; charset=utf-8" in any letter
    // case is accepted.
    if (type.rfind("APPLICATION/JSON", 0) != 0) {
        return errorAnswer(415, "Content-Type must be application/json");
    }
    // The token must match exactly; a missing header is refused the same way as a wrong one.
    if (!req.has_header("KIU-API-Token") || req.get_header_value("KIU-API-Token") != token_) {
        return errorAnswer(401, "bad token");
    }
    return std::nullopt;
}

// The first candidate that exists as a regular file wins. Returns nullopt when there is no
// fixtures directory or no candidate exists, and the caller then falls back to the generator.
std::optional<Answer> DcsService::fixture(std::initializer_list<std::string> candidates) const {
    if (fixturesDir_.empty()) {
        return std::nullopt;
    }
    for (const auto& name : candidates) {
        const std::filesystem::path path = std::filesystem::path(fixturesDir_) / name;
        std::error_code ec;
        // The error_code overload keeps a missing or unreadable directory from throwing; such a
        // candidate is simply skipped.
        if (!std::filesystem::is_regular_file(path, ec)) {
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        // A read fault gives a 500 rather than falling through to generated data.
        if (!in) {
            return errorAnswer(500, "cannot read fixture " + name);
        }
        return Answer{200, content.str(), "application/json"};
    }
    return std::nullopt;
}

Answer DcsService::flightList(const httplib::Request& req) const {
    if (auto refused = checkHeaders(req)) {
        return *refused;
    }
    ordered_json body;
    if (auto refused =
            checkBody(req.body, body,
                      {{"FlightList.point_of_sale.agentSine", Kind::String},
                       {"FlightList.point_of_sale.terminalID", Kind::String},
                       {"FlightList.flightsScheduleInformation.departureLocation", Kind::String},
                       {"FlightList.flightsScheduleInformation.arrivalLocation", Kind::String},
                       {"FlightList.flightsScheduleInformation.flightRegistration", Kind::String},
                       {"FlightList.flightsScheduleInformation.departureDate.date", Kind::Date},
                       {"FlightList.flightsScheduleInformation.departureDate.crossAllowedDateInd",
                        Kind::Boolean}})) {
        return *refused;
    }
    const std::string date = text(body, "FlightList.flightsScheduleInformation.departureDate.date");
    const std::string departure =
        upper(text(body, "FlightList.flightsScheduleInformation.departureLocation"));
    const std::string arrival = text(body, "FlightList.flightsScheduleInformation.arrivalLocation");
    const std::string registration =
        text(body, "FlightList.flightsScheduleInformation.flightRegistration");

    // A code like AQP tries "flights/<date>_AQP.json" and then "flights/<date>.json". An empty
    // departure tries only the whole-day file. A non-empty code that fails the name check skips
    // fixtures entirely.
    if (safeForFileName(departure)) {
        if (auto answer = fixture(
                {"flights/" + date + "_" + departure + ".json", "flights/" + date + ".json"})) {
            return *answer;
        }
    } else if (departure.empty()) {
        if (auto answer = fixture({"flights/" + date + ".json"})) {
            return *answer;
        }
    }

    // This dereference cannot see nullopt, because checkBody accepted this member as a date.
    const auto day = *parseIsoDate(date);
    // Every station's list is a part of the one day, in its order of departure.
    ordered_json flights = ordered_json::array();
    // departure is already in upper case here; an empty one asks for every flight of the day.
    for (const Flight& flight :
         departure.empty() ? generator_.day(day) : generator_.departures(day, departure)) {
        // An empty registration or arrival filter matches every flight.
        const bool registrationMatches =
            registration.empty() || sameCode(flight.aircraft.tail, registration);
        // Any leg's destination counts, so a multi-leg flight that only passes through the arrival
        // airport is listed too.
        const bool arrivalMatches =
            arrival.empty() ||
            std::any_of(flight.legs.begin(), flight.legs.end(),
                        [&](const Leg& leg) { return sameCode(leg.to, arrival); });
        if (registrationMatches && arrivalMatches) {
            flights.push_back(generator_.flightEntry(flight));
        }
    }
    // totalFlights is counted after filtering. departureLocation echoes the code in upper case,
    // not as it was sent.
    return jsonAnswer(200, {{"flightList",
                             {{"airlineCode", "WU"},
                              {"departureDate", date},
                              {"departureLocation", departure},
                              {"totalFlights", flights.size()},
                              {"flights", flights}}}});
}

Answer DcsService::manifest(const httplib::Request& req) const {
    if (auto refused = checkHeaders(req)) {
        return *refused;
    }
    const std::string od = "FlightManifest.airInformation.originDestinationInformation.";
    ordered_json body;
    if (auto refused = checkBody(
            req.body, body,
            {{"FlightManifest.point_of_sale.agentSine", Kind::String},
             {"FlightManifest.point_of_sale.terminalID", Kind::String},
             {"FlightManifest.airInformation.originDestinationInformation.departureLocation",
              Kind::String},
             {"FlightManifest.airInformation.originDestinationInformation.departureDate",
              Kind::Date},
             {"FlightManifest.airInformation.originDestinationInformation.flightInformation."
              "flightNumber",
              Kind::String},
             {"FlightManifest.airInformation.originDestinationInformation.flightInformation."
              "flightCarrier",
              Kind::String}})) {
        return *refused;
    }
    const std::string date = text(body, (od + "departureDate").c_str());
    const std::string departure = upper(text(body, (od + "departureLocation").c_str()));
    const std::string number = text(body, (od + "flightInformation.flightNumber").c_str());
    const std::string carrier = text(body, (od + "flightInformation.flightCarrier").c_str());

    // Fixtures are only looked up when the flight number passes the name check. An empty or
    // rejected departure falls to the date-and-number file alone.
    if (safeForFileName(number)) {
        if (safeForFileName(departure)) {
            if (auto answer =
                    fixture({"manifests/" + date + "_" + departure + "_" + number + ".json",
                             "manifests/" + date + "_" + number + ".json"})) {
                return *answer;
            }
        } else if (auto answer = fixture({"manifests/" + date + "_" + number + ".json"})) {
            return *answer;
        }
    }

    const std::string notFound = "flight " + carrier + number + " not found on " + date +
                                 (departure.empty() ? std::string() : " from " + departure);
    // Only carrier WU, in any letter case, is generated; any other carrier gets a 404 without
    // consulting the generator.
    if (!sameCode(carrier, "WU")) {
        return errorAnswer(404, notFound);
    }
    const auto day = *parseIsoDate(date);
    for (const Flight& flight :
         departure.empty() ? generator_.day(day) : generator_.departures(day, departure)) {
        // The number is compared exactly, including letter case, and the first match is used;
        // DayGenerator::day keeps numbers unique within a day.
        if (flight.number == number) {
            return jsonAnswer(200, generator_.manifest(flight));
        }
    }
    return errorAnswer(404, notFound);
}

} // namespace sim
