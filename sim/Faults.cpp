/*
 * Turns fault specifications into Fault values and keeps them in a table keyed by request path.
 * parseFault checks a mode and its argument; parseFaultOption first splits the command-line form
 * PATH=MODE[:ARG], then calls it. FaultTable::set stores or removes a fault, and take looks up a
 * path, falls back to "*", and counts down faults limited by count, erasing each one when used up.
 * All table calls lock the same mutex, so worker threads and control requests may call them at the
 * same time.
 */
#include "Faults.h"

#include <charconv>

namespace sim {

namespace {

bool parseNumber(const std::string& text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be digits: from_chars refuses a sign or a leading space, and a value
    // beyond uint64 gives an error, so "12a", "+5" and "" all fail.
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

// "1048576", "512K", "50M", "2G" (binary multiples).
bool parseSize(std::string text, std::uint64_t& bytes) {
    std::uint64_t unit = 1;
    // A suffix is removed only when it is recognized, so "512K" gives 512 × 1024 = 524288.
    if (!text.empty()) {
        switch (text.back()) {
        case 'k':
        case 'K':
            unit = 1ULL << 10;
            break;
        case 'm':
        case 'M':
            unit = 1ULL << 20;
            break;
        case 'g':
        case 'G':
            unit = 1ULL << 30;
            break;
        default:
            break;
        }
        if (unit != 1) {
            text.pop_back();
        }
    }
    std::uint64_t count = 0;
    // The limit is 1 TiB: "1024G" is exactly 2^40 and passes, while "1025G" fails, so the product
    // below cannot overflow.
    if (!parseNumber(text, count) || count > (1ULL << 40) / unit) {
        return false;
    }
    bytes = count * unit;
    return true;
}

} // namespace

std::optional<Fault> parseFault(const std::string& mode, const std::string& arg,
                                std::string& error) {
    Fault fault;
    // Returns before any check and leaves error untouched, so callers must give an empty error
    // string.
    if (mode == "none") {
        return std::nullopt;
    }
    if (mode == "status") {
        // The split is at the first colon only, so the body may hold colons: "503:{\"a\":1}" gives
        // status 503 with the body {"a":1}. With no colon, substr takes the whole argument.
        const auto colon = arg.find(':');
        std::uint64_t code = 0;
        if (!parseNumber(arg.substr(0, colon), code) || code < 100 || code > 599) {
            error = "status needs a code from 100 to 599, optionally followed by :BODY";
            return std::nullopt;
        }
        fault.mode = FaultMode::Status;
        fault.status = static_cast<int>(code);
        if (colon != std::string::npos) {
            fault.body = arg.substr(colon + 1);
        }
    } else if (mode == "body") {
        fault.mode = FaultMode::Body;
        fault.body = arg;
    } else if (mode == "notjson") {
        fault.mode = FaultMode::NotJson;
        fault.body = arg;
    } else if (mode == "truncate") {
        fault.mode = FaultMode::Truncate;
    } else if (mode == "delay") {
        std::uint64_t ms = 0;
        // At most one hour.
        if (!parseNumber(arg, ms) || ms > 3'600'000) {
            error = "delay needs milliseconds (at most 3600000)";
            return std::nullopt;
        }
        fault.mode = FaultMode::Delay;
        fault.delay = std::chrono::milliseconds(ms);
    } else if (mode == "huge") {
        if (!parseSize(arg, fault.bytes)) {
            error = "huge needs a size in bytes (suffix K, M or G allowed)";
            return std::nullopt;
        }
        fault.mode = FaultMode::Huge;
    } else if (mode == "hang") {
        fault.mode = FaultMode::Hang;
    } else if (mode == "redirect") {
        // The address becomes the Location header, so it must be a single line.
        if (arg.empty() || arg.find_first_of("\r\n") != std::string::npos) {
            error = "redirect needs the address to send the client to (one line)";
            return std::nullopt;
        }
        fault.mode = FaultMode::Redirect;
        fault.location = arg;
    } else {
        error = "unknown fault mode '" + mode +
                "' (status, body, notjson, truncate, delay, huge, hang, redirect, none)";
        return std::nullopt;
    }
    return fault;
}

bool parseFaultOption(const std::string& text, std::string& path, std::optional<Fault>& fault,
                      std::string& error) {
    const auto equals = text.find('=');
    // Text without "=", or starting with it, has no path.
    if (equals == std::string::npos || equals == 0) {
        error = "expected PATH=MODE[:ARG], got '" + text + "'";
        return false;
    }
    path = text.substr(0, equals);
    const std::string rest = text.substr(equals + 1);
    // The path runs up to the first "=", the mode up to the next colon, and the argument is all
    // the rest, for example "/x=status:500:a:b" gives "/x", "status" and "500:a:b".
    const auto colon = rest.find(':');
    const std::string mode = rest.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
    // Cleared so that mode "none", which sets no error, counts as success.
    error.clear();
    fault = parseFault(mode, arg, error);
    return error.empty();
}

void FaultTable::set(const std::string& path, std::optional<Fault> fault) {
    std::lock_guard lock(mutex_);
    // nullopt removes the path's fault.
    if (fault) {
        faults_[path] = *fault;
    } else {
        faults_.erase(path);
    }
}

void FaultTable::clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultTable::take(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = faults_.find(path);
    if (it == faults_.end()) {
        // A fault on the exact path wins over "*".
        it = faults_.find("*");
    }
    if (it == faults_.end()) {
        return std::nullopt;
    }
    Fault fault = it->second;
    // The default of -1 never counts down; with remaining 2 the first take leaves 1 and the second
    // erases the fault. The copy returned keeps the value from before the decrement.
    if (it->second.remaining > 0 && --it->second.remaining == 0) {
        faults_.erase(it);
    }
    return fault;
}

} // namespace sim
