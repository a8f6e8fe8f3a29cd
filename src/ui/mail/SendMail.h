#pragma once

#include "common/Status.h"
#include "mail/MailSender.h"

class QWidget;

namespace volantix {

// Sends one message with the window kept painted and busy (and a Cancel after a moment), as
// both copies of the mail sender do.
Status sendMailWhileBusy(QWidget* window, const SmtpAccount& account, const EmailMessage& message);

} // namespace volantix
