/*
 * Loads and saves the INI-format connection settings kept beside the agency file, and finds the
 * signed-in user's name, which seeds the sheet's "prepared by" default. read() starts from the
 * struct's built-in defaults and replaces only the keys the file holds; numeric keys count only
 * when they are positive. write() stores the settings that are not secret, deletes any token key
 * the file still holds, and then syncs the file. A sync error is returned as a Status that names
 * the path.
 */
#include "setup/ConnectionSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace volantix {

namespace {

// Returns the fallback for a missing key, a non-number, zero or a negative value. For example, "0"
// or "abc" keeps the default, while "2500" gives 2500.
int positiveInt(const QSettings& ini, const char* key, int fallback) {
    bool ok = false;
    const int value = ini.value(QLatin1String(key)).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

QString ConnectionSettings::signedInUserName() {
    // The variables are tried in this order. A blank or whitespace-only value counts as unset, so
    // the first non-empty one wins.
    for (const char* name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString value = qEnvironmentVariable(name).trimmed();
        if (!value.isEmpty())
            return value;
    }
#ifdef Q_OS_UNIX
    // A session started without a login shell (a display manager, a service) may carry none of
    // them; the account is still known.
    if (const passwd* account = ::getpwuid(::geteuid()); account && account->pw_name)
        return QString::fromLocal8Bit(account->pw_name);
#endif
    // Empty when neither the environment nor, on Unix, the account database names the user;
    // preparedBy then starts empty.
    return {};
}

ConnectionSettings ConnectionSettings::read(const QString& programFolder) {
    ConnectionSettings s;
    const QDir home(programFolder);
    // A missing file reads as one with no keys, so every field keeps its default.
    const QSettings ini(home.filePath(QLatin1String(kFileName)), QSettings::IniFormat);
    s.dcsBaseUrl = ini.value(QStringLiteral("dcs/baseUrl")).toString().trimmed();
    // The token, the database user and preparedBy fall back to the values already in the struct
    // when the key is absent. Unlike the hosts and URLs, they are not trimmed.
    s.dcsToken = ini.value(QStringLiteral("dcs/token"), s.dcsToken).toString();
    const QString ca = ini.value(QStringLiteral("tls/caBundle")).toString().trimmed();
    // A relative entry such as "certs/ca.pem" becomes programFolder/certs/ca.pem, with "." and
    // ".." removed. An absolute entry is only cleaned.
    s.caBundle = ca.isEmpty() ? QString() : QDir::cleanPath(home.absoluteFilePath(ca));
    s.updateSiteHost = ini.value(QStringLiteral("update/siteHost")).toString().trimmed();
    s.aircraftDbBaseUrl = ini.value(QStringLiteral("aircraftDb/baseUrl")).toString().trimmed();
    s.aircraftDbUser = ini.value(QStringLiteral("aircraftDb/user"), s.aircraftDbUser).toString();
    s.preparedBy = ini.value(QStringLiteral("sheet/preparedBy"), s.preparedBy).toString();
    // Only the two units the sheet knows; anything else keeps kilograms.
    const QString unit = ini.value(QStringLiteral("sheet/unit")).toString().trimmed().toLower();
    s.unit = unit == u"lb" ? QStringLiteral("lb") : QStringLiteral("kg");
    s.language = ini.value(QStringLiteral("ui/language")).toString().trimmed();
    HttpTimeouts& t = s.dcsTimeouts;
    t.resolveMs = positiveInt(ini, "dcs/resolveTimeoutMs", t.resolveMs);
    t.connectMs = positiveInt(ini, "dcs/connectTimeoutMs", t.connectMs);
    t.sendMs = positiveInt(ini, "dcs/sendTimeoutMs", t.sendMs);
    t.receiveMs = positiveInt(ini, "dcs/receiveTimeoutMs", t.receiveMs);
    bool ok = false;
    // Zero, a negative value or a non-number keeps the built-in 32 MiB cap.
    const qint64 cap = ini.value(QStringLiteral("http/maxBodyBytes")).toLongLong(&ok);
    if (ok && cap > 0)
        s.maxBodyBytes = cap;
    return s;
}

Status ConnectionSettings::write(const QString& programFolder) const {
    const QString path = QDir(programFolder).filePath(QLatin1String(kFileName));
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("dcs/baseUrl"), dcsBaseUrl);
    // Deleting the key removes a token an earlier file may still hold. The aircraft database
    // password is never written here.
    ini.remove(QStringLiteral("dcs/token"));
    ini.setValue(QStringLiteral("tls/caBundle"), caBundle);
    ini.setValue(QStringLiteral("update/siteHost"), updateSiteHost);
    ini.setValue(QStringLiteral("aircraftDb/baseUrl"), aircraftDbBaseUrl);
    ini.setValue(QStringLiteral("aircraftDb/user"), aircraftDbUser);
    ini.setValue(QStringLiteral("sheet/preparedBy"), preparedBy);
    ini.setValue(QStringLiteral("sheet/unit"), unit);
    ini.setValue(QStringLiteral("ui/language"), language);
    // The timeout and body-size keys are not touched, so values set by hand survive a save. sync()
    // writes the file now, so status() reports this write.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return Status::failure(
            QCoreApplication::translate("ConnectionSettings",
                                        "Could not save %1: the file cannot be written.")
                .arg(QDir::toNativeSeparators(path)));
    return Status::success();
}

} // namespace volantix
