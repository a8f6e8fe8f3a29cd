#pragma once

#include "Faults.h"
#include "StopSignal.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace sim {

// What a route answers; Endpoints writes it (or a fault's distortion of it) to the wire.
struct Answer {
    Answer(int status_ = 200, std::string body_ = {}, std::string contentType_ = "application/json")
        : status(status_), body(std::move(body_)), contentType(std::move(contentType_)) {}

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers; // beside Content-Type and -Length
};

Answer jsonAnswer(int status, const nlohmann::ordered_json& body);
Answer errorAnswer(int status, const std::string& message); // {"error":message}

// Dispatches every request of the server: the service routes registered with addPostRoute,
// addGetRoute and addGetPrefixRoute, the control endpoints under /__sim/, fault injection and the
// log of recent requests.
class Endpoints {
public:
    using Route = std::function<Answer(const httplib::Request&)>;

    static constexpr std::size_t kLogSize = 100;

    Endpoints(FaultTable& faults, StopSignal& stop, bool verbose);

    // A route that takes POST only (405 for any other method).
    void addPostRoute(const std::string& path, Route route);
    // A route that takes GET and HEAD only (405 for any other method).
    void addGetRoute(const std::string& path, Route route);
    // Like addGetRoute, for every path that starts with prefix and has no route of its own.
    void addGetPrefixRoute(const std::string& prefix, Route route);

    // Takes over all methods and paths of server.
    void install(httplib::Server& server);

private:
    void handle(const httplib::Request& req, httplib::Response& res);
    Answer control(const httplib::Request& req);
    Answer setFault(const httplib::Request& req);
    Answer routeAnswer(const httplib::Request& req);
    void record(const httplib::Request& req);
    void reply(const httplib::Request& req, httplib::Response& res, const Answer& answer,
               bool truncate);
    void replyHuge(httplib::Response& res, std::uint64_t bytes);

    struct RouteEntry {
        bool post = true; // else GET and HEAD
        Route route;
    };
    static Answer call(const RouteEntry& entry, const httplib::Request& req);

    FaultTable& faults_;
    StopSignal& stop_;
    const bool verbose_;
    std::map<std::string, RouteEntry> routes_;
    std::vector<std::pair<std::string, RouteEntry>> prefixRoutes_;

    std::atomic<std::uint64_t> resets_{0}; // releases hanging requests
    std::mutex logMutex_;
    std::deque<nlohmann::ordered_json> log_;
    std::uint64_t sequence_ = 0;
};

} // namespace sim
