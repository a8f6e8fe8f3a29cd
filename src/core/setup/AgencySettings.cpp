/*
 * Converts agency settings to and from one comma-separated line per record, reads and writes the
 * agency file, and checks typed settings before they are saved. One field table of positions,
 * widths, members and labels drives parsing, formatting and checking; Authorization follows the 17
 * text fields as a whole number. checkAgencySettings fills in a default port before checking, and
 * storedAgencySettings takes the password out before a record goes to the file.
 */
#include "setup/AgencySettings.h"

#include "common/TextFiles.h"
#include "loadsheet/NumericText.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace volantix {

namespace {

// Follows the 17 text fields at positions 0 to 16.
constexpr int kAuthorizationPosition = 17;

// A whole number as the 32-bit field takes it: blanks around it allowed, nothing else.
std::optional<qint32> parseWholeNumber(const QString& piece) {
    bool ok = false;
    // Base-10 toInt fails on fractions, letters and values beyond 32 bits, so "2147483648" gives
    // no value.
    const qint32 value = piece.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

const std::vector<AgencyTextField>& agencyTextFields() {
    // Positions run 0 to 16 in vector order; formatting writes in vector order, so the two must
    // agree for a line to read back.
    static const std::vector<AgencyTextField> fields = {
        {0, "AgencyName", 50, &AgencySettings::AgencyName,
         QT_TRANSLATE_NOOP("AgencySettings", "Name")},
        {1, "SMTPServer", 50, &AgencySettings::SMTPServer,
         QT_TRANSLATE_NOOP("AgencySettings", "SMTP Server")},
        {2, "EmailUser", 50, &AgencySettings::EmailUser,
         QT_TRANSLATE_NOOP("AgencySettings", "User Name")},
        {3, "EmailPassword", 50, &AgencySettings::EmailPassword,
         QT_TRANSLATE_NOOP("AgencySettings", "Server Password")},
        {4, "FromAddress", 50, &AgencySettings::FromAddress,
         QT_TRANSLATE_NOOP("AgencySettings", "From Email Address")},
        {5, "SMTPport", 6, &AgencySettings::SMTPport,
         QT_TRANSLATE_NOOP("AgencySettings", "SMTP Port")},
        {6, "AgencyAdd1", 50, &AgencySettings::AgencyAdd1,
         QT_TRANSLATE_NOOP("AgencySettings", "Address")},
        {7, "AgencyAdd2", 50, &AgencySettings::AgencyAdd2,
         QT_TRANSLATE_NOOP("AgencySettings", "Address (second line)")},
        {8, "dataName", 50, &AgencySettings::dataName,
         QT_TRANSLATE_NOOP("AgencySettings", "Database")},
        {9, "AgencyCounty", 50, &AgencySettings::AgencyCounty,
         QT_TRANSLATE_NOOP("AgencySettings", "Home Office /Hangar")},
        {10, "Phone", 20, &AgencySettings::Phone, QT_TRANSLATE_NOOP("AgencySettings", "Phone")},
        {11, "Email", 100, &AgencySettings::Email, QT_TRANSLATE_NOOP("AgencySettings", "Email")},
        {12, "NetworkPath", 300, &AgencySettings::NetworkPath,
         QT_TRANSLATE_NOOP("AgencySettings", "data folder")},
        {13, "PersonCat1", 20, &AgencySettings::PersonCat1,
         QT_TRANSLATE_NOOP("AgencySettings", "Primary (1)")},
        {14, "PersonCat2", 20, &AgencySettings::PersonCat2,
         QT_TRANSLATE_NOOP("AgencySettings", "Secondary (1)")},
        {15, "PersonCat3", 20, &AgencySettings::PersonCat3,
         QT_TRANSLATE_NOOP("AgencySettings", "Primary (2)")},
        {16, "PersonCat4", 20, &AgencySettings::PersonCat4,
         QT_TRANSLATE_NOOP("AgencySettings", "Secondary (2)")},
    };
    return fields;
}

AgencySettings parseAgencyLine(const QString& line) {
    const QStringList pieces = line.split(u',');
    AgencySettings record;
    for (const AgencyTextField& field : agencyTextFields()) {
        // Positions ascend, so once one piece is missing every later one is too, and those fields
        // stay empty.
        if (field.position >= pieces.size())
            break;
        const QString& piece = pieces.at(field.position);
        // Quotes are kept as they are; a piece longer than its width leaves the field empty.
        if (piece.size() <= field.width)
            record.*field.member = piece;
    }
    if (kAuthorizationPosition < pieces.size())
        record.Authorization = parseWholeNumber(pieces.at(kAuthorizationPosition));
    return record;
}

QString formatAgencyLine(const AgencySettings& record) {
    QStringList values;
    values.reserve(kAgencyFieldCount);
    for (const AgencyTextField& field : agencyTextFields())
        values.append(record.*field.member);
    // An unset Authorization writes an empty last piece, which parses back as unset.
    values.append(record.Authorization ? QString::number(*record.Authorization) : QString());
    return values.join(u',');
}

void readAgencyFile(AgencyTable& r, const QString& folder, const QString& filename) {
    const std::optional<QStringList> lines = readDataLines(folder, filename);
    if (!lines)
        return;
    // Every line becomes a record here, empty ones included.
    for (const QString& line : *lines)
        r.push_back(parseAgencyLine(line));
}

Status writeAgencyFile(const AgencyTable& r, const QString& folder, const QString& filename) {
    QStringList lines;
    for (const AgencySettings& record : r)
        lines.append(formatAgencyLine(record));
    return writeDataLines(folder, filename, lines);
}

QString agencyPortOrDefault(const QString& typed) {
    // The typed port is kept only when readWholeNumberText accepts it; otherwise it becomes 465.
    return readWholeNumberText(typed) ? typed : QStringLiteral("465");
}

bool hasAgencyEmailEnding(const QString& email) {
    static const std::array<QLatin1String, 5> endings = {
        QLatin1String(".com"), QLatin1String(".net"), QLatin1String(".org"), QLatin1String(".edu"),
        QLatin1String(".us")};
    return std::any_of(endings.begin(), endings.end(),
                       [&](QLatin1String ending) { return email.contains(ending); });
}

namespace {

Status checkFields(const AgencySettings& typed) {
    const QString title = QCoreApplication::translate("AgencySettings", "Cannot Save");
    // The e-mail check runs first, so its message comes before any other problem.
    if (!hasAgencyEmailEnding(typed.Email))
        return Status::failure(
            QCoreApplication::translate("AgencySettings",
                                        "Email must hold one of .com, .net, .org, .edu or .us."),
            title);
    const AgencyTextField* folder = nullptr;
    for (const AgencyTextField& field : agencyTextFields()) {
        // Finds the data folder by member pointer, not by position, and skips the typed-field
        // checks for it.
        if (field.member == &AgencySettings::NetworkPath) {
            folder = &field; // chosen, not typed: checked last, with a message of its own
            continue;
        }
        const QString& text = typed.*field.member;
        const QString label = QCoreApplication::translate("AgencySettings", field.label);
        // A comma or line break would split the single stored line at the next reading and shift
        // every later field.
        if (text.contains(u',') || text.contains(u'\r') || text.contains(u'\n'))
            return Status::failure(QCoreApplication::translate(
                                       "AgencySettings", "%1 cannot hold a comma or a line break.")
                                       .arg(label),
                                   title);
        if (text.size() > field.width)
            return Status::failure(
                QCoreApplication::translate("AgencySettings",
                                            "%1 can hold at most %2 characters; it has %3.")
                    .arg(label)
                    .arg(field.width)
                    .arg(text.size()),
                title);
    }
    // The loop always sets folder, since the field table holds NetworkPath; its width 300 is the
    // limit the message quotes.
    if (typed.NetworkPath.contains(u',') || typed.NetworkPath.size() > folder->width)
        return Status::failure(
            QCoreApplication::translate("AgencySettings",
                                        "The data folder's path cannot hold a comma or be "
                                        "longer than %1 characters.")
                .arg(folder->width),
            title);
    return Status::success();
}

} // namespace

CheckedAgencySettings checkAgencySettings(AgencySettings typed) {
    // The port default goes in before checking, so the 6-character width test sees the final
    // value, and the returned settings carry it even when the check fails.
    typed.SMTPport = agencyPortOrDefault(typed.SMTPport);
    Status status = checkFields(typed);
    // Returns the adjusted settings with the status, so the caller holds both whether or not
    // saving may go ahead.
    return {std::move(typed), std::move(status)};
}

AgencySettings storedAgencySettings(AgencySettings typed) {
    typed.EmailPassword.clear(); // kept in the credential store, never in the file
    return typed;
}

} // namespace volantix
