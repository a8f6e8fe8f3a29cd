/*
 * Parses the command line into Options, checking each value's range, and supplies the help text.
 * Each option is written as --name=value or as --name value; flags take no value, and unknown
 * names are refused. After the loop come the rules that tie options together, and an empty token
 * falls back to the default.
 */
#include "Options.h"

#include "DcsService.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace sim {

namespace {

// The whole text must be an integer within low to high, so "80x" fails, and "-1" fails when low is
// 0.
bool parseInt(const std::string& text, int low, int high, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= low && value <= high;
}

// A check on the text only; the name is never resolved.
bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

} // namespace

const char* usageText() {
    // A raw string literal, so the returned pointer stays valid for the whole run.
    return R"(Usage: volantix-sim [OPTION]...
Stand-in for the airline's DCS web API, the maker's web site and its aircraft database server,
over HTTPS on the loopback interface, for tests, the demo and the benchmarks. Prints one line
"volantix-sim listening on https://HOST:PORT" when ready.

Network and TLS:
  --host HOST            loopback address to listen on (default 127.0.0.1)
  --port N               port; 0 picks a free one (default 0)
  --cert FILE --key FILE use this certificate (PEM, chain allowed) and key
  --ca-out FILE          without --cert: write the throw-away CA certificate (PEM) here
                         before the listening line
  --cert-mode MODE       without --cert: good (default), expired (validity in the past) or
                         wrong-host (names only DNS:wrong.example); all signed by the same CA
  --token T              token expected in KIU-API-Token (default 9C41E07A2B5D8F3316AE0C72D94B1F68)

Data:
  --fixtures DIR         serve matching files of DIR as they are (see README.md):
                           flights/<DATE>_<STATION>.json, flights/<DATE>.json,
                           manifests/<DATE>_<STATION>_<FLIGHT>.json, manifests/<DATE>_<FLIGHT>.json
  --fleet FILE           take tails and types from the data lines of a fleet file
                         (0x00000000,<n>,<code>,<tail>,<type>,<flap>), and seats from S1 of
                         the aircraft files EFB_AC_<tail>.cdb beside it
  --stations LIST        comma-separated airports of the made-up network
                         (default PTY,DAV,BOC,CHX,ONX)
  --flights-per-day N    a load test: N flights per station and day in made-up days, not
                         flown by the fleet (default: each aircraft's rotation, all day)
  --passengers N         passengers per flight leg in made-up manifests (default 40 to 75
                         per cent of the seats; of each station's flights one full, one with
                         two faults, one with two passengers and heavy bags)

Maker's web site and aircraft database:
  --version-text TEXT    the version GET /files/VXVer.htm shows (default 1.0)
  --installer FILE       serve FILE as GET /files/VX_Installer.exe (default: 64 KiB of fixed
                         bytes starting with MZ)
  --db-root DIR          serve GET /Skyfolio/Users/<db>/<file> from DIR/<db>/<file> (exact
                         names; a segment holding "..", "/" or "\" is refused with 400)
  --db-user NAME         user name the database asks for with HTTP Basic (default pevo)
  --db-password TEXT     password the database asks for with HTTP Basic (default pevo)

Faults:
  --fault PATH=MODE[:ARG]  distort the answers on PATH ("*": every path); repeatable. Modes:
                         status:CODE[:BODY]  that status, with BODY or {"error":"..."}
                         body:TEXT           200 with TEXT as the body
                         notjson[:TEXT]      200 with an HTML page (or TEXT)
                         truncate            announce the whole answer, close half-way through
                         delay:MS            wait MS milliseconds, then answer
                         huge:BYTES          200 with a JSON body of BYTES (suffix K, M, G)
                         hang                never answer (until reset or shutdown, when
                                             the connection is dropped)
                         redirect:URL        302 with Location URL
                         none                no fault

Control (same server, no token):
  POST /__sim/fault      {"path":"...","mode":"...","arg":"...","count":N}  (count optional:
                         clear the fault after N requests)
  POST /__sim/reset      remove all faults (also those of --fault), forget logged requests
                         and drop the connections of hanging requests
  GET  /__sim/requests   the last 100 requests: method, path, target, headers, headerLines
                         (as sent, in order), body
  GET  /__sim/health     {"ok":true}

Other:
  --threads N            worker threads (default 32; each hanging request holds one)
  --exit-on-stdin-eof    stop when standard input closes (when started by a test)
  --verbose              log each request to standard error
  --help                 show this text

Stops cleanly on SIGTERM or SIGINT. Writes no file except the --ca-out file.
)";
}

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    // argv[0], the program name, is skipped.
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with "--" are split, at the first "=", so "--token=a=b" gives
        // the value "a=b". A flag written with "=", such as "--verbose=1", has that value ignored.
        if (const auto equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // An inline value wins; otherwise the next argument is taken and i moves past it, so the
        // loop does not read it as an option.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        static const std::vector<std::string> kValueOptions = {
            // network, TLS and DCS data
            "--host", "--port", "--cert", "--key", "--ca-out", "--cert-mode", "--token",
            "--fixtures", "--fleet", "--stations", "--flights-per-day", "--passengers",
            // maker's site and aircraft database
            "--version-text", "--installer", "--db-root", "--db-user", "--db-password",
            // other
            "--threads", "--fault"};
        const bool flag = name == "--help" || name == "-h" || name == "--verbose" ||
                          name == "--exit-on-stdin-eof";
        // Unknown names are refused here, before any value is taken.
        if (!flag &&
            std::find(kValueOptions.begin(), kValueOptions.end(), name) == kValueOptions.end()) {
            error = "unknown option " + name;
            return false;
        }
        std::string v;
        // Flags are handled before value() is called, so only options that take a value fail when
        // they are the last argument.
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--verbose") {
            options.verbose = true;
        } else if (name == "--exit-on-stdin-eof") {
            options.exitOnStdinEof = true;
        } else if (!value(v)) {
            return false;
        } else if (name == "--host") {
            if (!isLoopback(v)) {
                error = "--host must be a loopback address (127.x.x.x, ::1 or localhost)";
                return false;
            }
            options.host = v;
        } else if (name == "--port") {
            if (!parseInt(v, 0, 65535, options.port)) {
                error = "--port needs a number from 0 to 65535";
                return false;
            }
        } else if (name == "--cert") {
            options.certFile = v;
        } else if (name == "--key") {
            options.keyFile = v;
        } else if (name == "--ca-out") {
            options.caOut = v;
        } else if (name == "--cert-mode") {
            if (v == "good") {
                options.certMode = CertMode::Good;
            } else if (v == "expired") {
                options.certMode = CertMode::Expired;
            } else if (v == "wrong-host") {
                options.certMode = CertMode::WrongHost;
            } else {
                error = "--cert-mode must be good, expired or wrong-host";
                return false;
            }
        } else if (name == "--token") {
            options.token = v;
        } else if (name == "--fixtures") {
            options.fixturesDir = v;
        } else if (name == "--fleet") {
            options.fleetFile = v;
        } else if (name == "--stations") {
            // Empty items are skipped, so "PTY,,DAV," gives PTY and DAV; a repeated --stations
            // adds to the list.
            std::stringstream split(v);
            std::string station;
            while (std::getline(split, station, ',')) {
                if (!station.empty()) {
                    options.stations.push_back(station);
                }
            }
        } else if (name == "--flights-per-day") {
            if (!parseInt(v, 0, 100000, options.flightsPerDay)) {
                error = "--flights-per-day needs a number from 0 to 100000";
                return false;
            }
        } else if (name == "--passengers") {
            if (!parseInt(v, 0, 10000, options.passengers)) {
                error = "--passengers needs a number from 0 to 10000";
                return false;
            }
        } else if (name == "--threads") {
            // At least 4 threads, since each hanging request holds one.
            if (!parseInt(v, 4, 1024, options.threads)) {
                error = "--threads needs a number from 4 to 1024";
                return false;
            }
        } else if (name == "--version-text") {
            options.versionText = v;
        } else if (name == "--installer") {
            options.installerFile = v;
        } else if (name == "--db-root") {
            options.databaseRoot = v;
        } else if (name == "--db-user") {
            options.databaseUser = v;
        } else if (name == "--db-password") {
            options.databasePassword = v;
        } else if (name == "--fault") {
            std::string path;
            std::optional<Fault> fault;
            // Repeated --fault options are kept in order; mode "none" is stored as nullopt.
            if (!parseFaultOption(v, path, fault, error)) {
                error = "--fault: " + error;
                return false;
            }
            options.faults.emplace_back(path, fault);
        } else {
            error = "unknown option " + name;
            return false;
        }
    }
    // Both or neither: true when exactly one of the two was given.
    if (options.certFile.empty() != options.keyFile.empty()) {
        error = "--cert and --key go together";
        return false;
    }
    // These two options only shape the generated certificate, so they cannot be combined with a
    // given one.
    if (!options.certFile.empty() &&
        (!options.caOut.empty() || options.certMode != CertMode::Good)) {
        error = "--ca-out and --cert-mode apply to the generated certificate, not to --cert";
        return false;
    }
    // An empty token, for example from "--token=", falls back to the default.
    if (options.token.empty()) {
        options.token = DcsService::kDefaultToken;
    }
    return true;
}

} // namespace sim
