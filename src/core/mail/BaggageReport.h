#pragma once

#include "common/Status.h"
#include "personnel/PersonnelRecord.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace volantix {

// `text` left-aligned in exactly `width` characters: cut when longer, blanks added when shorter.
QString Pad(const QString& text, int width);

// A checked row of the passenger list: a passenger whose bags come off.
struct RemovedBag {
    QString record;
    QString lastName;
    QString first;
    QString bags;
    QString weight;
};

// What the report shows, read from the window at the moment of sending.
struct ReportInput {
    QDate date;
    QString flightNumber;
    QString tail;
    QString aircraftType;
    QString pic;
    QString sic;
    QString lineCrew;
    QString departing;
    QString addtlWeight;
    QString rushBags;
    QString zeroFuelWeight;
    QString fuelWeight;
    QString rampWeight;
    QString takeoffWeight;
    QString enrouteFuel;
    QString landingWeight;
    std::vector<RemovedBag> removed;
};

// The fixed-width report text, or why it cannot be built (a "Bags" value that is no number).
// Every column is padded, then HTML-escaped, so names from outside show as text; the report's
// own "<br>" tags stay markup.
Result<QString> buildBaggageReport(const ReportInput& input, const QLocale& locale = QLocale());

// The crew's addresses (To) and the operations and archive people's (blind copy), each list
// joined by ",".
struct ReportRecipients {
    QString to;
    QString bcc;
};
// The recipients, or why the report cannot be addressed (a crew text that is no "Last, First"
// name, a matched person without an e-mail, no personnel at all).
Result<ReportRecipients> reportRecipients(const PersonnelTable& people, const QString& pic,
                                          const QString& sic, const QString& lineCrew);

inline constexpr const char* kReportSubject = "Dispatcher Alert";

} // namespace volantix
