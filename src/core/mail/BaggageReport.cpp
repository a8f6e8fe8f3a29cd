/*
 * Builds the baggage report's mail body and its recipient lists. buildBaggageReport writes each
 * line as fixed-width columns, each padded by Pad and then HTML-escaped, with the report's own
 * "<br>" and CR LF breaks between them; a removed bag whose count is not a whole number stops it.
 * reportRecipients reads the three crew texts as "Last, First" names before it looks at the
 * personnel table. It then puts each person matching a crew name and category in To, and every
 * Operations or Archive person in the blind copy.
 */
#include "mail/BaggageReport.h"

#include "loadsheet/NumericText.h"

#include <QStringList>

namespace volantix {

namespace {

const QString kBreak = QStringLiteral("<br>");
const QString kCrLf = QStringLiteral("\r\n");

// A column as the report shows it: padded by characters, then escaped for the HTML body.
QString column(const QString& text, int width) {
    // The width counts the raw characters, so a column holding "&" or "<" comes out longer than
    // `width` once escaped.
    return Pad(text, width).toHtmlEscaped();
}

QString joinColumns(std::initializer_list<std::pair<QString, int>> columns) {
    QString line;
    for (const auto& [text, width] : columns)
        line += column(text, width);
    return line;
}

void appendAddress(QString& list, const QString& address) {
    // The first address goes in bare and each later one after a comma: "a" then "b" gives "a,b".
    // Nothing is dropped, so an address added twice appears twice.
    list += list.isEmpty() ? address : u',' + address;
}

struct CrewName {
    // Kept untrimmed, so "Smith, John" matches a last name "Smith" but " Smith, John" does not.
    QString last;  // piece 1, untrimmed
    QString first; // piece 2, trimmed
};

} // namespace

QString Pad(const QString& text, int width) {
    // Blanks are appended before the cut: Pad("AB", 4) gives "AB  ", Pad("ABCDE", 4) gives "ABCD",
    // and width 0 gives an empty text.
    return (text + QString(width, u' ')).left(width);
}

Result<QString> buildBaggageReport(const ReportInput& in, const QLocale& locale) {
    QString body = QStringLiteral("Baggage Report") + kCrLf +
                   locale.toString(in.date, QLocale::ShortFormat) + kCrLf;

    body += kBreak +
            joinColumns({{QStringLiteral("Flight #:"), 10},
                         {in.flightNumber, 10},
                         {QStringLiteral("Tail #:"), 8},
                         {in.tail, 10},
                         {QStringLiteral("A/C Type:"), 10},
                         {in.aircraftType, 15}}) +
            kBreak;
    body += kBreak +
            joinColumns({{QStringLiteral("PIC:"), 5},
                         {in.pic, 20},
                         {QStringLiteral("SIC:"), 5},
                         {in.sic, 20},
                         {QStringLiteral("Departing:"), 11},
                         {in.departing, 4}}) +
            kBreak;
    body += kBreak +
            joinColumns({{QStringLiteral("Added"), 15},
                         {QStringLiteral("Tag"), 15},
                         {QStringLiteral("Owner"), 25},
                         {QStringLiteral("Weight"), 10}}) +
            kCrLf;
    body += kCrLf +
            joinColumns({{QString(), 15},
                         {QString(), 15},
                         {QStringLiteral("Addtl Bag Weight"), 25},
                         {in.addtlWeight, 11}}) +
            kCrLf + kCrLf;
    body += kBreak + joinColumns({{QStringLiteral("Remove"), 15},
                                  {QStringLiteral("Tag"), 15},
                                  {QStringLiteral("Owner"), 25},
                                  {QStringLiteral("Weight"), 10}});

    qint64 tally = 0;
    for (const RemovedBag& bag : in.removed) {
        const std::optional<double> count = readWholeNumberText(bag.bags);
        // The count must equal its own rounding, so a count read as 2.5 fails the whole report and
        // names the passenger.
        if (!count || *count != roundHalfEven(*count)) {
            return Status::failure(
                QStringLiteral("The bag count \"%1\" of %2 is not a whole number.")
                    .arg(bag.bags, bag.lastName));
        }
        tally += qint64(*count);
        const QString countText =
            bag.bags + (*count == 1 ? QStringLiteral(" bag") : QStringLiteral(" bags"));
        body += kCrLf + joinColumns({{countText, 15},
                                     {bag.record, 15},
                                     {bag.lastName + QStringLiteral(", ") + bag.first, 25},
                                     {bag.weight, 10}});
    }
    body += kCrLf;
    const QString tallyText =
        in.removed.empty() ? QString() : QStringLiteral("Bag(s): ") + QString::number(tally);
    body += joinColumns({{QStringLiteral("TOTAL"), 15},
                         {tallyText, 15},
                         {QStringLiteral("Rush Bags Removed"), 25},
                         {in.rushBags, 10}}) +
            kCrLf + kCrLf;
    body += kBreak +
            joinColumns({{QStringLiteral("ZFW"), 12},
                         {QStringLiteral("Fuel Onbrd"), 14},
                         {QStringLiteral("Ramp"), 12},
                         {QStringLiteral("Takeoff"), 12},
                         {QStringLiteral("Fuel Burn"), 14},
                         {QStringLiteral("Landing"), 12}}) +
            kCrLf;
    body += joinColumns({{in.zeroFuelWeight, 12},
                         {in.fuelWeight, 14},
                         {in.rampWeight, 12},
                         {in.takeoffWeight, 12},
                         {in.enrouteFuel, 14},
                         {in.landingWeight, 12}}) +
            kCrLf;
    return body;
}

Result<ReportRecipients> reportRecipients(const PersonnelTable& people, const QString& pic,
                                          const QString& sic, const QString& lineCrew) {
    ReportRecipients result;
    struct Crew {
        const QString* text;
        const char* role;
        const char* category;
        std::optional<CrewName> name;
    };
    // Each slot pairs a crew text with the role named in its error and the personnel category a
    // match must have.
    std::array<Crew, 3> crew = {{{&pic, "PIC", "Pilot", {}},
                                 {&sic, "SIC", "Pilot", {}},
                                 {&lineCrew, "Line Crew", "Line", {}}}};
    for (Crew& member : crew) {
        // An empty crew text is skipped; its name stays empty, so it never matches anyone below.
        if (member.text->isEmpty())
            continue;
        const QStringList pieces = member.text->split(u',');
        if (pieces.size() < 2) {
            return Status::failure(QStringLiteral("Choose the %1 from the list: \"%2\" is not a "
                                                  "\"Last, First\" name.")
                                       .arg(QLatin1String(member.role), *member.text));
        }
        // "Smith, John, Jr" splits into three pieces: last "Smith", first "John", and the rest is
        // ignored.
        member.name = CrewName{pieces.at(0), pieces.at(1).trimmed()};
    }
    // This is checked only after the crew texts, so a malformed name is reported before an empty
    // table.
    if (people.empty()) {
        return Status::failure(QStringLiteral("The personnel list is empty, so there is nobody to "
                                              "send the report to."));
    }

    for (const PersonnelRecord& person : people) {
        for (const Crew& member : crew) {
            // Last, first and category must all match exactly. A person matching more than one
            // crew slot is added to To once per match.
            if (member.name && person.Last == member.name->last &&
                person.First == member.name->first &&
                person.Category == QLatin1String(member.category)) {
                if (person.Email.isEmpty()) {
                    return Status::failure(QStringLiteral("%1, %2 has no e-mail address in the "
                                                          "personnel list.")
                                               .arg(person.Last, person.First));
                }
                appendAddress(result.to, person.Email);
            }
        }
        // Operations and Archive people are blind-copied whatever the crew is. A missing address
        // here fails the result, just as it does for a matched crew member.
        if (person.Category == u"Operations" || person.Category == u"Archive") {
            if (person.Email.isEmpty()) {
                return Status::failure(
                    QStringLiteral("%1, %2 has no e-mail address in the personnel "
                                   "list.")
                        .arg(person.Last, person.First));
            }
            appendAddress(result.bcc, person.Email);
        }
    }
    // No crew match is no failure: To may come back empty.
    return result;
}

} // namespace volantix
