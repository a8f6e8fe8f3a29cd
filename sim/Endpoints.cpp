/*
 * Routes every request of the server through one handler. Paths under the control prefix are
 * answered at once and never logged or faulted. Every other request is logged, then looked up in
 * the fault table, and answered either by the fault or by the exact-path route, the first matching
 * prefix route, or a 404. Answers go out through reply(), which sets status and headers, sends no
 * body for bodyless statuses and can send only half a body when truncating; replyHuge streams a
 * generated body instead. Worker threads share the request log, guarded by logMutex_, and the
 * atomic reset counter, which lets hanging requests see a reset.
 */
#include "Endpoints.h"

#include "TlsServer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <openssl/ssl.h>
#include <sys/socket.h>

namespace sim {

using nlohmann::ordered_json;

namespace {

// A path starting with this text bypasses logging, faults and the service routes, so tests can
// still reach it while a "*" fault is set.
constexpr const char* kControlPrefix = "/__sim/";

// An indent of -1 gives compact one-line output; the replace handler swaps invalid UTF-8 for
// replacement characters instead of throwing.
std::string dump(const ordered_json& value) {
    // Bodies logged from clients need not be UTF-8; never let that abort an answer.
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Ends the connection under a request without answering: the peer sees it closed.
void dropConnection(const httplib::Request& req) {
    // Only a TLS request can be cut off here; with no SSL object nothing is shut down.
    if (req.ssl != nullptr) {
        ::shutdown(SSL_get_fd(req.ssl), SHUT_RDWR);
    }
}

// These entries are put into req.headers by the server itself (peer and local addresses, and
// TlsServer's raw header lines); record() skips them so the log holds only what the client sent.
bool isHeaderAddedByServer(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
           name == "LOCAL_PORT" || name == TlsServer::kHeaderLinesKey;
}

// Statuses whose answers carry no body.
bool isBodyless(int status) {
    // For example 101, 204 and 304 give true and 200 or 404 give false; reply() then sends only
    // the status and headers.
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

// The body of a notjson fault given no text of its own.
const char* kHtmlPage = "<!DOCTYPE html>\r\n<html><head><title>502 Bad Gateway</title></head>\r\n"
                        "<body><h1>Bad Gateway</h1><p>The upstream server returned an invalid "
                        "response.</p><hr><address>edge-proxy</address></body></html>\r\n";

} // namespace

// The body is serialized through dump(), so invalid UTF-8 in it cannot throw.
Answer jsonAnswer(int status, const ordered_json& body) {
    return Answer{status, dump(body), "application/json"};
}

// For example errorAnswer(404, "x") gives status 404 with the body {"error":"x"}.
Answer errorAnswer(int status, const std::string& message) {
    return jsonAnswer(status, ordered_json{{"error", message}});
}

Endpoints::Endpoints(FaultTable& faults, StopSignal& stop, bool verbose)
    : faults_(faults), stop_(stop), verbose_(verbose) {}

void Endpoints::addPostRoute(const std::string& path, Route route) {
    // Registering a path again replaces its earlier route and its method family.
    routes_[path] = RouteEntry{true, std::move(route)};
}

void Endpoints::addGetRoute(const std::string& path, Route route) {
    routes_[path] = RouteEntry{false, std::move(route)};
}

void Endpoints::addGetPrefixRoute(const std::string& prefix, Route route) {
    // Prefix routes are tried in the order they were added and the first match wins, so a longer
    // prefix must be added before a shorter one that it starts with.
    prefixRoutes_.emplace_back(prefix, RouteEntry{false, std::move(route)});
}

void Endpoints::install(httplib::Server& server) {
    // The lambda captures this, so this object must outlive the server.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        handle(req, res);
    };
    // The pattern ".*" matches every path, so every request of these methods ends up in handle().
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    server.Options(".*", handler);
}

void Endpoints::handle(const httplib::Request& req, httplib::Response& res) {
    // rfind(prefix, 0) == 0 is a starts-with test.
    if (req.path.rfind(kControlPrefix, 0) == 0) {
        reply(req, res, control(req), false);
        return;
    }
    // The request is logged before the fault lookup, so faulted requests also appear in
    // /__sim/requests.
    record(req);

    bool truncate = false;
    // take() counts this request against a fault limited by count, and removes the fault after its
    // last use.
    if (const auto fault = faults_.take(req.path)) {
        switch (fault->mode) {
        case FaultMode::Status:
            // With no body given, the status comes with a JSON error; with a body, that text is
            // sent as it is, labelled as JSON.
            reply(
                req, res,
                fault->body.empty()
                    ? errorAnswer(fault->status, "injected status " + std::to_string(fault->status))
                    : Answer{fault->status, fault->body, "application/json"},
                false);
            return;
        case FaultMode::Body:
            reply(req, res, Answer{200, fault->body, "application/json"}, false);
            return;
        case FaultMode::NotJson:
            reply(req, res, Answer{200, fault->body.empty() ? kHtmlPage : fault->body, "text/html"},
                  false);
            return;
        case FaultMode::Huge:
            // The route is never called; the generated body replaces the whole answer.
            replyHuge(res, fault->bytes);
            return;
        case FaultMode::Hang: {
            // Held until shutdown or the next reset, so that tests do not use up the workers.
            const auto generation = resets_.load();
            while (!stop_.waitFor(std::chrono::milliseconds(100)) && resets_.load() == generation) {
            }
            dropConnection(req);
            return;
        }
        case FaultMode::Delay:
            // If the stop signal is raised during the wait, the connection is dropped; otherwise
            // the break goes on to the real answer.
            if (stop_.waitFor(fault->delay)) {
                dropConnection(req);
                return;
            }
            break;
        case FaultMode::Truncate:
            // The route still runs as usual; only reply() cuts its body.
            truncate = true;
            break;
        case FaultMode::Redirect: {
            // A plain-text body naming the target, with the Location header beside it.
            Answer answer{302, "Found: " + fault->location + "\n", "text/plain"};
            answer.headers.emplace_back("Location", fault->location);
            reply(req, res, answer, false);
            return;
        }
        }
    }
    // Reached with no fault, and after a Delay or Truncate fault.
    reply(req, res, routeAnswer(req), truncate);
}

Answer Endpoints::routeAnswer(const httplib::Request& req) {
    // An exact path wins over any prefix route.
    if (const auto route = routes_.find(req.path); route != routes_.end()) {
        return call(route->second, req);
    }
    for (const auto& [prefix, entry] : prefixRoutes_) {
        if (req.path.rfind(prefix, 0) == 0) {
            return call(entry, req);
        }
    }
    return errorAnswer(404, "no such path: " + req.path);
}

// POST routes take only POST, while GET routes take GET and HEAD; any other method gets a 405 with
// an Allow header listing what the route takes, and the route is not called.
Answer Endpoints::call(const RouteEntry& entry, const httplib::Request& req) {
    if (entry.post && req.method != "POST") {
        Answer answer = errorAnswer(405, "method " + req.method + " not allowed, use POST");
        answer.headers.emplace_back("Allow", "POST");
        return answer;
    }
    if (!entry.post && req.method != "GET" && req.method != "HEAD") {
        Answer answer = errorAnswer(405, "method " + req.method + " not allowed, use GET");
        answer.headers.emplace_back("Allow", "GET, HEAD");
        return answer;
    }
    return entry.route(req);
}

Answer Endpoints::control(const httplib::Request& req) {
    // The name is the rest of the path after the prefix, for example "/__sim/reset" gives "reset";
    // a known name with the wrong method gets a 405, and reply() then adds "Allow: GET, POST".
    const std::string name = req.path.substr(std::char_traits<char>::length(kControlPrefix));
    const bool post = req.method == "POST";
    const bool get = req.method == "GET" || req.method == "HEAD";
    if (name == "fault" && post) {
        return setFault(req);
    }
    if (name == "reset" && post) {
        // Clears every fault, including those from --fault, raises the counter so hanging requests
        // end, and empties the log; sequence_ is not reset, so seq numbers keep rising across
        // resets.
        faults_.clear();
        ++resets_;
        std::lock_guard lock(logMutex_);
        log_.clear();
        return jsonAnswer(200, {{"ok", true}});
    }
    if (name == "requests" && get) {
        std::lock_guard lock(logMutex_);
        // The entries are copied under the lock, oldest first.
        ordered_json list = ordered_json::array();
        for (const auto& entry : log_) {
            list.push_back(entry);
        }
        return jsonAnswer(200, list);
    }
    if (name == "health" && get) {
        return jsonAnswer(200, {{"ok", true}});
    }
    if (name == "fault" || name == "reset" || name == "requests" || name == "health") {
        return errorAnswer(405, "method " + req.method + " not allowed here");
    }
    return errorAnswer(404, "no such control endpoint: " + req.path);
}

Answer Endpoints::setFault(const httplib::Request& req) {
    // Passing false turns off exceptions, so malformed JSON gives a discarded value instead of
    // throwing.
    const ordered_json body = ordered_json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        return errorAnswer(400, "body must be a JSON object {\"path\",\"mode\",\"arg\"}");
    }
    if (!body.contains("path") || !body["path"].is_string() || !body.contains("mode") ||
        !body["mode"].is_string()) {
        return errorAnswer(400, "members path and mode must be strings");
    }
    std::string arg;
    // A whole number is turned into decimal text, so {"arg":250} works like "250"; a null arg
    // counts as absent, and a negative or fractional number is refused.
    if (body.contains("arg")) {
        const auto& value = body["arg"];
        if (value.is_string()) {
            arg = value.get<std::string>();
        } else if (value.is_number_unsigned()) {
            arg = std::to_string(value.get<std::uint64_t>());
        } else if (!value.is_null()) {
            return errorAnswer(400, "member arg must be a string or a whole number");
        }
    }
    std::string error;
    // Mode "none" gives nullopt with no error, and set() then removes the path's fault.
    auto fault = parseFault(body["mode"].get<std::string>(), arg, error);
    if (!error.empty()) {
        return errorAnswer(400, error);
    }
    // Count is read only when there is a fault. The upper limit of 1,000,000 keeps get<int> in
    // range; for example count 3 makes take() remove the fault on the third request.
    if (fault && body.contains("count")) {
        if (!body["count"].is_number_unsigned() || body["count"].get<std::uint64_t>() == 0 ||
            body["count"].get<std::uint64_t>() > 1'000'000) {
            return errorAnswer(400, "member count must be a whole number from 1");
        }
        fault->remaining = body["count"].get<int>();
    }
    // This replaces any fault already set on the path; the path "*" stands for every path without
    // a fault of its own.
    faults_.set(body["path"].get<std::string>(), fault);
    return jsonAnswer(200, {{"ok", true}});
}

void Endpoints::record(const httplib::Request& req) {
    // The header lines in the order they came, as TlsServer passes them on.
    ordered_json lines = ordered_json::array();
    const std::string joined = req.get_header_value(TlsServer::kHeaderLinesKey);
    // The loop splits at '\n', and min() clamps a failed find to the end. For example "A: 1\nB: 2"
    // gives ["A: 1","B: 2"]; a trailing newline adds a last empty string, and an empty value gives
    // an empty array.
    for (std::size_t start = 0; !joined.empty() && start <= joined.size();) {
        const std::size_t end = std::min(joined.find('\n', start), joined.size());
        lines.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    ordered_json headers = ordered_json::object();
    // A name that occurs more than once is merged into one entry, values joined by ", " in the
    // order the header map yields them, for example "a, b".
    for (const auto& [name, value] : req.headers) {
        if (isHeaderAddedByServer(name)) {
            continue;
        }
        if (headers.contains(name)) {
            headers[name] = headers[name].get<std::string>() + ", " + value;
        } else {
            headers[name] = value;
        }
    }
    // seq is raised under the lock, so numbers are unique and rising; only the newest kLogSize
    // (100) entries are kept, and the oldest are dropped first.
    std::lock_guard lock(logMutex_);
    log_.push_back({{"seq", ++sequence_},
                    {"method", req.method},
                    {"path", req.path},
                    {"target", req.target},
                    {"headers", headers},
                    {"headerLines", lines},
                    {"body", req.body}});
    while (log_.size() > kLogSize) {
        log_.pop_front();
    }
}

void Endpoints::reply(const httplib::Request& req, httplib::Response& res, const Answer& answer,
                      bool truncate) {
    if (verbose_) {
        std::fprintf(stderr, "volantix-sim: %s %s -> %d (%zu bytes%s)\n", req.method.c_str(),
                     req.path.c_str(), answer.status, answer.body.size(),
                     truncate ? ", cut half-way" : "");
    }
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) {
        res.set_header(name, value);
    }
    // An answer given a 405 without an Allow header gets a default: "GET, POST" on control paths,
    // "POST" elsewhere.
    if (answer.status == 405 && !res.has_header("Allow")) {
        res.set_header("Allow", req.path.rfind(kControlPrefix, 0) == 0 ? "GET, POST" : "POST");
    }
    // The body is dropped even when the answer has one, so a status:204:TEXT fault sends no text.
    if (isBodyless(answer.status)) {
        return;
    }
    if (!truncate) {
        res.set_content(answer.body, answer.contentType);
        return;
    }
    // A body of one byte halves to zero bytes, so the connection is dropped instead.
    if (answer.body.size() < 2) {
        dropConnection(req);
        return;
    }
    // Content-Length announces the whole body; half of it is sent, then the TLS session is
    // closed cleanly, so the client sees a short body rather than a broken connection.
    auto body = std::make_shared<std::string>(answer.body);
    const SSL* ssl = req.ssl;
    // The declared length is the whole body, but the provider writes only up to half, then shuts
    // down the TLS session and the socket and returns false to stop. For example, a 1000-byte body
    // announces 1000 and sends 500.
    res.set_content_provider(body->size(), answer.contentType,
                             [body, ssl](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 const std::size_t half = body->size() / 2;
                                 if (offset < half) {
                                     sink.write(body->data() + offset, half - offset);
                                 }
                                 if (ssl != nullptr) {
                                     SSL_shutdown(const_cast<SSL*>(ssl));
                                     ::shutdown(SSL_get_fd(ssl), SHUT_RDWR);
                                 }
                                 return false;
                             });
}

void Endpoints::replyHuge(httplib::Response& res, std::uint64_t bytes) {
    res.status = 200;
    // huge:0 gives an empty 200 answer.
    if (bytes == 0) {
        res.set_content("", "application/json");
        return;
    }
    // {"padding":"xxxx...x"}: JSON for as long as the client cares to read.
    static const std::string head = "{\"padding\":\"";
    static const std::string tail = "\"}";
    // head is 12 bytes and tail 2, so the body is wrapped from 14 bytes on; below that it is all
    // spaces, for example huge:10 sends 10 spaces.
    const bool wrapped = bytes >= head.size() + tail.size();
    res.set_content_provider(
        static_cast<std::size_t>(bytes), "application/json",
        [this, bytes, wrapped](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // Checked for each chunk, so shutdown ends a long stream.
            if (stop_.raised()) {
                return false;
            }
            // Each call fills at most 64 KiB, then overwrites only the bytes that fall inside head
            // or tail. For bytes 20 the offsets are 0–11 head, 12–17 'x' and 18–19 tail:
            // {"padding":"xxxxxx"}.
            std::string chunk(std::min<std::size_t>(length, 64 * 1024), wrapped ? 'x' : ' ');
            if (wrapped) {
                // Only the first and the last few bytes of the whole body differ from padding.
                for (std::uint64_t at = offset; at < head.size() && at < offset + chunk.size();
                     ++at) {
                    chunk[at - offset] = head[at];
                }
                const std::uint64_t tailStart = bytes - tail.size();
                for (std::uint64_t at = std::max<std::uint64_t>(offset, tailStart);
                     at < offset + chunk.size(); ++at) {
                    chunk[at - offset] = tail[at - tailStart];
                }
            }
            // When the client stops reading, write fails and the false result ends the stream.
            return sink.write(chunk.data(), chunk.size());
        });
}

} // namespace sim
