/*
 * Turns the first record of the agency settings into the mail account and sender address, checking
 * the port and the authentication value on the way. The password and CA bundle come from the
 * caller, not from the record.
 */
#include "mail/MailSettings.h"

#include <QCoreApplication>
#include <limits>

namespace volantix {

std::optional<quint16> smtpPortNumber(const QString& text) {
    bool ok = false;
    // Every TCP port fits a 16-bit number when it is read without a sign.
    const ushort port = text.trimmed().toUShort(&ok);
    // A minus sign or a value past 65535 already fails the conversion, and zero is refused here.
    // So " 587 " gives 587, while "0" and "70000" give nothing.
    if (!ok || port == 0)
        return std::nullopt;
    return port;
}

Result<MailSettings> readMailSettings(const AgencyTable& rs, const QString& password,
                                      const QString& caBundle) {
    if (rs.empty())
        return Status::failure(QCoreApplication::translate(
            "MailSettings", "There are no agency settings yet: enter the mail "
                            "account in Agency Setup."));
    const AgencySettings& s = rs.front();
    const std::optional<quint16> port = smtpPortNumber(s.SMTPport);
    if (!port)
        return Status::failure(
            QCoreApplication::translate("MailSettings",
                                        "The SMTP port \"%1\" in Agency Setup is not a number.")
                .arg(s.SMTPport));
    // A missing value, or one outside the qint16 range, is refused before it is copied into the
    // account's int auth field.
    if (!s.Authorization || *s.Authorization < std::numeric_limits<qint16>::min() ||
        *s.Authorization > std::numeric_limits<qint16>::max())
        return Status::failure(QCoreApplication::translate(
            "MailSettings", "The Authentication setting in Agency Setup is not "
                            "a number."));
    MailSettings settings;
    settings.account.server = s.SMTPServer;
    settings.account.user = s.EmailUser;
    settings.account.password = password;
    settings.account.port = *port;
    settings.account.auth = *s.Authorization;
    settings.account.caBundle = caBundle;
    settings.from = s.FromAddress;
    return settings;
}

} // namespace volantix
