/*
 * Holds the command-line settings that parseOptions fills in and main reads to build the
 * generator, the site service, the TLS setup and the server; the defaults here apply wherever the
 * command line is silent.
 */
#pragma once

#include "Faults.h"
#include "Tls.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct Options {
    std::string host = "127.0.0.1";
    // Zero makes main bind any free port and print the port it got.
    int port = 0;
    std::string certFile;
    std::string keyFile;
    std::string caOut;
    CertMode certMode = CertMode::Good;
    std::string token;
    std::string fixturesDir;
    std::string fleetFile;
    std::vector<std::string> stations;
    int flightsPerDay = 0;
    int passengers = 0;
    std::string versionText = "1.0";
    std::string installerFile; // empty: built-in bytes
    std::string databaseRoot;
    std::string databaseUser = "pevo";
    std::string databasePassword = "pevo";
    std::vector<std::pair<std::string, std::optional<Fault>>> faults;
    int threads = 32;
    bool exitOnStdinEof = false;
    bool verbose = false;
    bool help = false;
};

// Returns false and sets error for a bad command line.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

const char* usageText();

} // namespace sim
