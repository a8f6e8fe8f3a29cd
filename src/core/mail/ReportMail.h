#pragma once

#include "common/Status.h"
#include "loadsheet/SheetDocument.h"
#include "mail/BaggageReport.h"
#include "mail/MailSender.h"
#include "mail/MailSettings.h"
#include "personnel/PersonnelRecord.h"

#include <QDate>
#include <QLocale>

#include <functional>

namespace volantix {

// What "Email Report" reports of an issued sheet: its flight number; the registration, type,
// crew and departing station as the window showed them; the working day; the additional weight,
// the rush bags, the four totals, the fuel and the rows whose bags came off.
ReportInput reportInputOf(const SheetDocumentInput& issued, const QDate& workingDay);

// Hands one message to the mail server; the station's sendMail.
using MailSend = std::function<Status(const SmtpAccount& account, const EmailMessage& message)>;

// One report's way out: built, addressed, handed to the server.
struct ReportSending {
    Status status;
    // Not built or not addressed (a "Bags" value that is no number, a crew text that is no name,
    // a matched person without an address): nothing reached the server.
    bool refused = false;
    // The mail as handed to the server; empty when it was refused.
    QString to;
    QString bcc;
    QString subject;
    QString htmlBody;
};
ReportSending sendBaggageReport(const ReportInput& input, const PersonnelTable& people,
                                const MailSettings& settings, const MailSend& send,
                                const QLocale& dateLocale = QLocale());

} // namespace volantix
