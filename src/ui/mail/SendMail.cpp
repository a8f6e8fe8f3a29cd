/*
 * Runs sendEmail inside runBusy under a "Sending mail…" caption, passes runBusy's cancel flag on,
 * and returns the Status the lambda stored.
 */
#include "ui/mail/SendMail.h"

#include "ui/common/BusyRunner.h"

#include <QObject>

namespace volantix {

Status sendMailWhileBusy(QWidget* window, const SmtpAccount& account, const EmailMessage& message) {
    Status sent;
    runBusy(window, QObject::tr("Sending mail…"),
            [&](const std::atomic<bool>& cancel) { sent = sendEmail(account, message, &cancel); });
    return sent;
}

} // namespace volantix
