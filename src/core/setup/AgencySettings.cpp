#include "setup/AgencySettings.h"

#include "common/TextFiles.h"

namespace volantix {

namespace {

constexpr int kAuthorizationPosition = 17;

// A whole number as the 32-bit field takes it: blanks around it allowed, nothing else.
std::optional<qint32> parseWholeNumber(const QString& piece) {
    bool ok = false;
    const qint32 value = piece.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

const std::vector<AgencyTextField>& agencyTextFields() {
    static const std::vector<AgencyTextField> fields = {
        {0, "AgencyName", 50, &AgencySettings::AgencyName},
        {1, "SMTPServer", 50, &AgencySettings::SMTPServer},
        {2, "EmailUser", 50, &AgencySettings::EmailUser},
        {3, "EmailPassword", 50, &AgencySettings::EmailPassword},
        {4, "FromAddress", 50, &AgencySettings::FromAddress},
        {5, "SMTPport", 6, &AgencySettings::SMTPport},
        {6, "AgencyAdd1", 50, &AgencySettings::AgencyAdd1},
        {7, "AgencyAdd2", 50, &AgencySettings::AgencyAdd2},
        {8, "dataName", 50, &AgencySettings::dataName},
        {9, "AgencyCounty", 50, &AgencySettings::AgencyCounty},
        {10, "Phone", 20, &AgencySettings::Phone},
        {11, "Email", 100, &AgencySettings::Email},
        {12, "NetworkPath", 300, &AgencySettings::NetworkPath},
        {13, "PersonCat1", 20, &AgencySettings::PersonCat1},
        {14, "PersonCat2", 20, &AgencySettings::PersonCat2},
        {15, "PersonCat3", 20, &AgencySettings::PersonCat3},
        {16, "PersonCat4", 20, &AgencySettings::PersonCat4},
    };
    return fields;
}

AgencySettings parseAgencyLine(const QString& line) {
    const QStringList pieces = line.split(u',');
    AgencySettings record;
    for (const AgencyTextField& field : agencyTextFields()) {
        if (field.position >= pieces.size())
            break;
        const QString& piece = pieces.at(field.position);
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
    values.append(record.Authorization ? QString::number(*record.Authorization) : QString());
    return values.join(u',');
}

void LoadFromCSV(AgencyTable& r, const QString& folder, const QString& filename) {
    const std::optional<QStringList> lines = readDataLines(folder, filename);
    if (!lines)
        return;
    for (const QString& line : *lines)
        r.push_back(parseAgencyLine(line));
}

Status SaveToCSV(const AgencyTable& r, const QString& folder, const QString& filename) {
    QStringList lines;
    for (const AgencySettings& record : r)
        lines.append(formatAgencyLine(record));
    return writeDataLines(folder, filename, lines);
}

} // namespace volantix
