#pragma once

#include "mail/MailSender.h"
#include "setup/AgencySettings.h"

#include <optional>

namespace volantix {

// The mail account and sender of the agency settings' first record, or why there is none (no
// record, a port or an authentication setting that is not a 16-bit whole number).
struct MailSettings {
    SmtpAccount account;
    QString from;
    std::optional<QString> problem;
};
MailSettings readMailSettings(const AgencyTable& rs, const QString& password,
                              const QString& caBundle);

} // namespace volantix
