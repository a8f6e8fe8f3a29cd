#pragma once

#include "Endpoints.h"

#include <optional>
#include <string>

namespace sim {

// The stand-in for the maker's web site (the published version and the installer) and for its
// aircraft database server (files per agency database, behind HTTP Basic authentication).
class SiteService {
public:
    static constexpr const char* kVersionPath = "/files/VXVer.htm";
    static constexpr const char* kInstallerPath = "/files/VX_Installer.exe";
    static constexpr const char* kDatabasePrefix = "/Skyfolio/Users/";
    static constexpr const char* kRealm = "Skyfolio";
    static constexpr std::size_t kBuiltInInstallerSize = 64 * 1024;

    struct Settings {
        std::string versionText = "1.0";
        std::string installer;    // the installer's bytes
        std::string databaseRoot; // empty: no database files at all
        std::string user = "pevo";
        std::string password = "pevo";
    };

    explicit SiteService(Settings settings);

    void addRoutes(Endpoints& endpoints) const;

    Answer versionPage() const;
    Answer installer() const;
    Answer databaseFile(const httplib::Request& req) const;

    // The bytes served as the installer without --installer: the same on every run.
    static std::string builtInInstaller();
    // The version page whose text, once the markup is removed, is exactly text.
    static std::string versionHtml(const std::string& text);
    // The file an address below kDatabasePrefix names (raw request target): "<db>/<file>",
    // each segment percent-decoded. Sets status to 400 for a name that could leave its folder
    // and to 404 for any other address that names no file.
    static std::optional<std::string> databaseFileName(const std::string& target, int& status);

private:
    bool authorized(const httplib::Request& req) const;

    Settings settings_;
};

} // namespace sim
