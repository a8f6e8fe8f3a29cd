#pragma once

#include "DayGenerator.h"
#include "Endpoints.h"

#include <optional>
#include <string>

namespace sim {

// The stand-in for the airline's DCS web API: the flight list and the manifest. Answers come
// from fixture files when one matches the request, otherwise from the day generator.
class DcsService {
public:
    static constexpr const char* kFlightListPath =
        "/norvane/dcs/flights/weight_balance_flight_list";
    static constexpr const char* kManifestPath =
        "/norvane/dcs/flights/weight_balance_flight_manifest";
    static constexpr const char* kDefaultToken = "9C41E07A2B5D8F3316AE0C72D94B1F68";

    // fixturesDir may be empty (no fixtures).
    DcsService(std::string token, std::string fixturesDir, const DayGenerator& generator);

    void addRoutes(Endpoints& endpoints) const;

    Answer flightList(const httplib::Request& req) const;
    Answer manifest(const httplib::Request& req) const;

private:
    std::optional<Answer> checkHeaders(const httplib::Request& req) const;
    // The first of the candidate files (relative to the fixtures folder) that exists.
    std::optional<Answer> fixture(std::initializer_list<std::string> candidates) const;

    std::string token_;
    std::string fixturesDir_;
    const DayGenerator& generator_;
};

} // namespace sim
