/*
 * Builds the start-up version page request, turns its answer into page markup or nothing, and
 * decides whether to offer the installer. Any failed, non-2xx or empty answer gives nothing.
 */
#include "update/VersionCheck.h"

#include <QCoreApplication>

namespace volantix {

HttpRequest versionPageRequest(const QString& siteHost, const QString& caBundle) {
    HttpRequest request;
    request.url = QStringLiteral("https://%1/files/VXVer.htm").arg(siteHost);
    request.headers = {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
    // All five timeout fields get the same five-second limit.
    request.timeouts = {kVersionWaitMs, kVersionWaitMs, kVersionWaitMs, kVersionWaitMs,
                        kVersionWaitMs};
    request.caBundle = caBundle;
    // A page larger than 1 MiB fails.
    request.maxBodyBytes = 1024 * 1024;
    return request;
}

std::optional<QString> versionPageMarkup(const HttpResponse& response) {
    if (!response.transportOk() || response.status < 200 || response.status > 299 ||
        response.body.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(response.body);
}

VersionDecision decideVersion(const QString& pageText, const QString& appVersion,
                              const QString& siteHost) {
    VersionDecision decision;
    // An exact text comparison, so "2.1" against "2.1 " still asks; an older page version asks
    // too.
    if (pageText == appVersion)
        return decision;
    decision.ask = true;
    decision.title =
        QCoreApplication::translate("VersionCheck", "A new version of Volantix is available");
    decision.question =
        QCoreApplication::translate("VersionCheck",
                                    "Would you like to install? (if YES, and a new window does "
                                    "not popup, exit the app and go to the %1 website and select "
                                    "DOWNLOADS)")
            .arg(siteHost);
    decision.installerUrl =
        QStringLiteral("https://%1/files/%2").arg(siteHost, QLatin1String(kInstallerFileName));
    return decision;
}

} // namespace volantix
