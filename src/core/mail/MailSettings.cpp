#include "mail/MailSettings.h"

#include <limits>

namespace volantix {

MailSettings readMailSettings(const AgencyTable& rs, const QString& password,
                              const QString& caBundle) {
    MailSettings settings;
    if (rs.empty()) {
        settings.problem = QStringLiteral("There are no agency settings yet: enter the mail "
                                          "account in Agency Setup.");
        return settings;
    }
    const AgencySettings& s = rs.front();
    bool ok = false;
    // Every TCP port fits a 16-bit number when it is read without a sign.
    const ushort port = s.SMTPport.trimmed().toUShort(&ok);
    if (!ok || port == 0) {
        settings.problem =
            QStringLiteral("The SMTP port \"%1\" in Agency Setup is not a number.").arg(s.SMTPport);
        return settings;
    }
    if (!s.Authorization || *s.Authorization < std::numeric_limits<qint16>::min() ||
        *s.Authorization > std::numeric_limits<qint16>::max()) {
        settings.problem = QStringLiteral("The Authentication setting in Agency Setup is not a "
                                          "number.");
        return settings;
    }
    settings.account.server = s.SMTPServer;
    settings.account.user = s.EmailUser;
    settings.account.password = password;
    settings.account.port = port;
    settings.account.auth = *s.Authorization;
    settings.account.caBundle = caBundle;
    settings.from = s.FromAddress;
    return settings;
}

} // namespace volantix
