#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sim {

enum class FaultMode {
    Status,   // answer a given status (and body) instead of the real answer
    Body,     // answer 200 with a given body
    NotJson,  // answer 200 with an HTML page
    Truncate, // announce the whole real answer, then close half-way through it
    Delay,    // wait, then give the real answer
    Huge,     // answer 200 with a very large JSON-looking body
    Hang,     // never answer; drop the connection at shutdown
    Redirect, // answer 302 with a given Location
};

struct Fault {
    FaultMode mode = FaultMode::Status;
    int status = 0;                    // Status
    std::string body;                  // Status (optional), Body, NotJson (optional)
    std::string location;              // Redirect
    std::chrono::milliseconds delay{}; // Delay
    std::uint64_t bytes = 0;           // Huge
    int remaining = -1;                // requests left before it clears itself; -1: no limit
};

// Parses mode and argument as in --fault PATH=MODE[:ARG]. Mode "none" yields nullopt without an
// error (it means "no fault").
std::optional<Fault> parseFault(const std::string& mode, const std::string& arg,
                                std::string& error);

// Parses "PATH=MODE[:ARG]".
bool parseFaultOption(const std::string& text, std::string& path, std::optional<Fault>& fault,
                      std::string& error);

// Faults by request path; "*" applies to every path without a fault of its own.
class FaultTable {
public:
    void set(const std::string& path, std::optional<Fault> fault);
    void clear();
    // The fault for this request, counting it as used.
    std::optional<Fault> take(const std::string& path);

private:
    std::mutex mutex_;
    std::map<std::string, Fault> faults_;
};

} // namespace sim
