/*
 * Turns an issued load sheet into a baggage report and mails it. reportInputOf copies the figures
 * and the offloaded rows. sendBaggageReport builds the text, finds the recipients among the
 * personnel, hands the message to the given send function and records what it handed over.
 */
#include "mail/ReportMail.h"

#include "models/PassengerListModel.h"

namespace volantix {

ReportInput reportInputOf(const SheetDocumentInput& issued, const QDate& workingDay) {
    const LoadSheet& sheet = issued.sheet;
    ReportInput in;
    in.date = workingDay;
    in.flightNumber = issued.flightNumber;
    in.tail = issued.shown.tail;
    in.aircraftType = issued.shown.aircraftType;
    in.pic = issued.shown.pic;
    in.sic = issued.shown.sic;
    in.lineCrew = issued.shown.lineCrew;
    in.departing = issued.shown.departing;
    in.addtlWeight = sheet.text(LoadSheet::AddtlWeight);
    in.rushBags = sheet.text(LoadSheet::RushBags);
    in.zeroFuelWeight = sheet.text(LoadSheet::ZeroFuelWeight);
    in.fuelWeight = sheet.text(LoadSheet::FuelWeight);
    in.rampWeight = sheet.text(LoadSheet::RampWeight);
    in.takeoffWeight = sheet.text(LoadSheet::TakeoffWeight);
    in.enrouteFuel = sheet.text(LoadSheet::EnrouteFuel);
    in.landingWeight = sheet.text(LoadSheet::LandingWeight);
    for (size_t r = 0; r < issued.withBags.size(); ++r) {
        // Only rows marked offloaded are reported, and a row past the end of offloaded counts as
        // not offloaded. With three passengers and offloaded {false, true}, only the second row is
        // added.
        if (r >= issued.offloaded.size() || !issued.offloaded[r])
            continue;
        const PassengerRow& p = issued.withBags[r];
        using Column = PassengerListModel::Column;
        in.removed.push_back({p.record, p.lastName, p.first,
                              PassengerListModel::text(p, Column::Bags),
                              PassengerListModel::text(p, Column::Weight)});
    }
    return in;
}

ReportSending sendBaggageReport(const ReportInput& input, const PersonnelTable& people,
                                const MailSettings& settings, const MailSend& send,
                                const QLocale& dateLocale) {
    ReportSending sending;
    const Result<QString> report = buildBaggageReport(input, dateLocale);
    // Recipients are looked up only once the report is built. Otherwise the result carries the
    // report's failure, so the check below sees it.
    const Result<ReportRecipients> recipients =
        report ? reportRecipients(people, input.pic, input.sic, input.lineCrew)
               : Result<ReportRecipients>(report.status());
    if (!report || !recipients) {
        sending.refused = true;
        // When the report could not be built, its status is the one kept; to, bcc, subject and
        // body stay empty.
        sending.status = report ? recipients.status() : report.status();
        return sending;
    }
    sending.to = recipients->to;
    sending.bcc = recipients->bcc;
    sending.subject = QString::fromLatin1(kReportSubject);
    sending.htmlBody = preformattedHtml(*report);
    // A failed send is kept in status with refused still false, which tells it apart from a mail
    // that was never built or addressed.
    sending.status = send(settings.account, {settings.from, sending.to, sending.bcc,
                                             sending.subject, sending.htmlBody});
    return sending;
}

} // namespace volantix
