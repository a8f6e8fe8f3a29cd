#pragma once

#include "common/HttpClient.h"

#include <QString>

#include <optional>

namespace volantix {

// The version check at start: the maker's page is asked for past every cache, waiting at most
// five seconds for each step; whatever goes wrong ends the check quietly.
inline constexpr int kVersionWaitMs = 5000;
HttpRequest versionPageRequest(const QString& siteHost, const QString& caBundle);

// The page's markup when the answer can be read as one: a 2xx answer with a body.
std::optional<QString> versionPageMarkup(const HttpResponse& response);

// What the check does with the page's text as a browser shows it.
struct VersionDecision {
    bool ask = false; // the text differs from the running version (newer or older alike)
    QString title;
    QString question;
    QString installerUrl;
};
VersionDecision decideVersion(const QString& pageText, const QString& appVersion,
                              const QString& siteHost);

// The file the installer is saved as, in the user's download folder.
inline constexpr const char* kInstallerFileName = "VX_Installer.exe";

} // namespace volantix
