#pragma once

#include "mail/MailSender.h"
#include "setup/AgencySettings.h"

#include <optional>

namespace volantix {

// A port number typed as text: a whole number from 1 to 65535, blanks around it allowed.
std::optional<quint16> smtpPortNumber(const QString& text);

// The mail account and sender of the agency settings' first record.
struct MailSettings {
    SmtpAccount account;
    QString from;
};
// The settings, or why there are none (no record, a port or an authentication setting that is
// not a 16-bit whole number).
Result<MailSettings> readMailSettings(const AgencyTable& rs, const QString& password,
                                      const QString& caBundle);

} // namespace volantix
