/*
 * Converts personnel records to and from comma-separated lines, reads and writes the personnel
 * file through the shared text-file helpers, checks the screen's input before it becomes a record,
 * and merges a station's additions and deletions into the table as it stands on disk. One table of
 * eight text fields drives parsing, formatting and checking alike, so their positions and widths
 * stay in step. Carrier and Active follow the text fields at positions 8 and 9.
 */
#include "personnel/PersonnelFile.h"

#include "personnel/Crew.h"

#include "common/TextFiles.h"

#include <QCoreApplication>
#include <algorithm>

namespace volantix {

namespace {

// Ties a field's column position, its translatable box label and its width to the record member it
// fills, through a pointer to member.
struct TextField {
    int position;
    const char* label; // as the screen names the box
    int width;
    QString PersonnelRecord::*member;
};

const std::array<TextField, 8>& textFields() {
    // Array order must equal the positions, since parsing reads by position while formatting
    // writes in array order.
    static const std::array<TextField, 8> fields = {{
        {0, QT_TRANSLATE_NOOP("PersonnelFile", "Last Name"), PersonnelWidths::Last,
         &PersonnelRecord::Last},
        {1, QT_TRANSLATE_NOOP("PersonnelFile", "First Name"), PersonnelWidths::First,
         &PersonnelRecord::First},
        {2, QT_TRANSLATE_NOOP("PersonnelFile", "Category"), PersonnelWidths::Category,
         &PersonnelRecord::Category},
        {3, QT_TRANSLATE_NOOP("PersonnelFile", "Aircraft Type"), PersonnelWidths::ACType,
         &PersonnelRecord::ACType},
        {4, QT_TRANSLATE_NOOP("PersonnelFile", "Position"), PersonnelWidths::Position,
         &PersonnelRecord::Position},
        {5, QT_TRANSLATE_NOOP("PersonnelFile", "Station"), PersonnelWidths::Station,
         &PersonnelRecord::Station},
        {6, QT_TRANSLATE_NOOP("PersonnelFile", "Email Address"), PersonnelWidths::Email,
         &PersonnelRecord::Email},
        {7, QT_TRANSLATE_NOOP("PersonnelFile", "Phone Number"), PersonnelWidths::Phone,
         &PersonnelRecord::Phone},
    }};
    return fields;
}

std::optional<bool> parseTruth(const QString& piece) {
    // Accepts True or False in any letter case, or any number; e.g. " 0 " gives false, "2.5" gives
    // true and "yes" gives no value.
    const QString t = piece.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (ok)
        return number != 0;
    return std::nullopt;
}

// Empty as the screen's checks see it: nothing, or text that begins with a control character.
// A text of blanks is not empty.
bool isBlankBox(const QString& text) {
    return text.isEmpty() || text.front().unicode() < 0x20;
}

} // namespace

PersonnelRecord parsePersonnelLine(const QString& line) {
    // Quotes are removed only after splitting, so a quoted value holding a comma still falls into
    // two pieces.
    QStringList pieces = line.split(u',');
    for (QString& piece : pieces)
        piece.remove(u'"');
    PersonnelRecord record;
    for (const TextField& field : textFields()) {
        // A missing or too-long piece leaves the member empty instead of cut short; e.g. a
        // five-character Position such as "PILOT" exceeds its width 4 and is dropped.
        if (field.position < pieces.size() && pieces.at(field.position).size() <= field.width)
            record.*field.member = pieces.at(field.position);
    }
    if (pieces.size() > 8) {
        bool ok = false;
        // toInt fails on fractions and values beyond 32 bits, leaving Carrier unset.
        const qint32 carrier = pieces.at(8).trimmed().toInt(&ok);
        if (ok)
            record.Carrier = carrier;
    }
    if (pieces.size() > 9)
        record.Active = parseTruth(pieces.at(9));
    return record;
}

QString formatPersonnelLine(const PersonnelRecord& record) {
    QStringList values;
    for (const TextField& field : textFields())
        values.append(record.*field.member);
    // An unset Carrier or Active writes an empty piece, which parsing reads back as unset; Carrier
    // 3 with Active true ends a line in ",3,True".
    values.append(record.Carrier ? QString::number(*record.Carrier) : QString());
    values.append(record.Active
                      ? (*record.Active ? QStringLiteral("True") : QStringLiteral("False"))
                      : QString());
    return values.join(u',');
}

// Appends rather than replaces, so a caller wanting only the file's people passes an empty table.
void readPersonnelFile(PersonnelTable& r, const QString& folder, const QString& filename) {
    const std::optional<QStringList> lines = readDataLines(folder, filename);
    if (!lines)
        return;
    for (const QString& line : *lines) {
        // Only truly empty lines are skipped; a line of bare commas still yields an all-empty
        // record.
        if (!line.isEmpty())
            r.push_back(parsePersonnelLine(line));
    }
}

Status writePersonnelFile(const PersonnelTable& r, const QString& folder, const QString& filename) {
    QStringList lines;
    for (const PersonnelRecord& record : r)
        lines.append(formatPersonnelLine(record));
    return writeDataLines(folder, filename, lines);
}

PersonnelRecord recordFromInput(const PersonInput& input) {
    PersonnelRecord record;
    record.Last = input.last;
    record.First = input.first;
    record.Category = input.categoryName;
    // Chooses by the category's caption, while the checks go by its index; a pilot with no
    // selection stores empty type and position.
    if (input.categoryName == u"Pilot") {
        record.ACType = input.acType.value_or(QString());
        record.Position = input.position.value_or(QString());
    } else {
        record.Station = input.station;
    }
    record.Email = input.email;
    record.Phone = input.phone;
    record.Carrier = input.carrier;
    record.Active = input.active;
    return record;
}

Status checkPersonInput(const PersonInput& input) {
    const QString missing = QString::fromLatin1(kMissingInformationTitle);
    // The checks follow the same layout the screen shows, so a hidden box is never demanded;
    // category 3, for one, skips the phone.
    const CategoryLayout shown = categoryLayout(input.category);
    if (shown.pilotFrame && (!input.acType || !input.position))
        return Status::failure(QCoreApplication::translate(
                                   "PersonnelFile", "Make sure AC Type and Position are selected "),
                               missing);
    if (shown.stationFrame && isBlankBox(input.station))
        return Status::failure(
            QCoreApplication::translate("PersonnelFile", "Make sure a Station is entered"),
            missing);
    if (shown.phone && isBlankBox(input.phone))
        return Status::failure(
            QCoreApplication::translate("PersonnelFile", "Make sure a cell number is entered"),
            missing);
    // E-mail is demanded in every category.
    if (isBlankBox(input.email))
        return Status::failure(
            QCoreApplication::translate("PersonnelFile", "Make sure an email is entered"), missing);

    // The file has no quoting: a comma or a line break would shift every later field of the
    // line at the next reading, and a longer value cannot be stored.
    const PersonnelRecord record = recordFromInput(input);
    // Checks the record, not the input, so values the record drops, a pilot's station or another
    // person's type and position, are not checked.
    for (const TextField& field : textFields()) {
        const QString& value = record.*field.member;
        const QString label = QCoreApplication::translate("PersonnelFile", field.label);
        // The double quote is refused too, since parsing removes every quote.
        if (value.contains(u',') || value.contains(u'\r') || value.contains(u'\n') ||
            value.contains(u'"'))
            return Status::failure(
                QCoreApplication::translate(
                    "PersonnelFile", "%1 cannot hold a comma, a double quote or a line break.")
                    .arg(label),
                QCoreApplication::translate("PersonnelFile", "Cannot Save"));
        // Width counts UTF-16 code units, as QString::size does.
        if (value.size() > field.width)
            return Status::failure(
                QCoreApplication::translate("PersonnelFile",
                                            "%1 can hold at most %2 characters; it has %3.")
                    .arg(label)
                    .arg(field.width)
                    .arg(value.size()),
                QCoreApplication::translate("PersonnelFile", "Cannot Save"));
    }
    return Status::success();
}

QString personnelListLine(const PersonnelRecord& record) {
    return record.Last + QStringLiteral(", ") + record.First + u'\t' + record.Category + u'\t' +
           record.ACType + u'\t' + record.Position + u'\t' + record.Station + u'\t' + record.Email;
}

// Works on its own copy of the disk table and returns it.
PersonnelTable mergePersonnel(PersonnelTable onDisk, const PersonnelChanges& changes) {
    for (const PersonnelRecord& gone : changes.deleted) {
        // Matches whole records with the defaulted ==, so a record another station has edited no
        // longer matches and stays.
        const auto at = std::find(onDisk.begin(), onDisk.end(), gone);
        if (at != onDisk.end())
            onDisk.erase(at);
    }
    // Deletions run first, so they only ever remove records that were already on disk.
    onDisk.insert(onDisk.end(), changes.added.begin(), changes.added.end());
    return onDisk;
}

} // namespace volantix
