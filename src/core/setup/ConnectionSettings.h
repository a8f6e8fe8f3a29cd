#pragma once

#include "common/HttpClient.h"
#include "common/Status.h"

#include <QString>

namespace volantix {

// The settings beside AgencyInfo.csv that the agency file has no room for, kept in Volantix.ini:
// where the DCS web API and the maker's servers are, and how to trust and reach them.
struct ConnectionSettings {
    static constexpr const char* kFileName = "Volantix.ini";
    static constexpr const char* kDefaultDcsToken = "9C41E07A2B5D8F3316AE0C72D94B1F68";
    static constexpr const char* kDefaultAircraftDbUser = "pevo";
    static constexpr const char* kDefaultAircraftDbPassword = "pevo";

    QString dcsBaseUrl; // dcs/baseUrl: scheme and host, no path
    QString dcsToken = QString::fromLatin1(kDefaultDcsToken); // dcs/token
    QString caBundle;          // tls/caBundle: absolute path, or empty
    QString updateSiteHost;    // update/siteHost
    QString aircraftDbBaseUrl; // aircraftDb/baseUrl
    QString aircraftDbUser = QString::fromLatin1(kDefaultAircraftDbUser);         // aircraftDb/user
    QString aircraftDbPassword = QString::fromLatin1(kDefaultAircraftDbPassword); // secret
    QString preparedBy = signedInUserName(); // sheet/preparedBy: the agent named on the sheet
    QString unit = QStringLiteral("kg");     // sheet/unit: the weights' unit, "kg" or "lb"
    QString language; // ui/language: "en", "es", or empty for the system's (from the next start)
    HttpTimeouts dcsTimeouts;               // dcs/resolveTimeoutMs, ... receiveTimeoutMs
    qint64 maxBodyBytes = 32 * 1024 * 1024; // http/maxBodyBytes

    // The name the system's user signed in with (USER, USERNAME or LOGNAME, else on Unix the
    // account's name), or empty.
    static QString signedInUserName();

    // Reads programFolder/Volantix.ini; missing keys keep their defaults. A relative CA bundle
    // path is taken from the program folder.
    static ConnectionSettings read(const QString& programFolder);

    // Writes the settings that are no secret to programFolder/Volantix.ini; the token and the
    // password belong in the credential store and are taken out of the file.
    Status write(const QString& programFolder) const;
};

} // namespace volantix
