#include "archive/SheetRecord.h"

#include "common/Sha256.h"
#include "loadsheet/NumericText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <array>
#include <optional>

namespace volantix {

namespace {

// Tells a record from any other JSON; the number goes up when the layout changes.
constexpr const char* kFormat = "Volantix sheet record 1";

// A record file: its hash first, then the members of the canonical content as written there.
//   {
//       "sha256": "<64 hex digits>",
//       "action": "sent",
//       ...
// so that an untouched file is checked by hashing its own bytes, without reading it as JSON.
constexpr QByteArrayView kHashHead = "{\n    \"sha256\": \"";
constexpr QByteArrayView kHashTail = "\",\n";
constexpr qsizetype kHashDigits = 64;
constexpr qsizetype kContentFrom = kHashHead.size() + kHashDigits + kHashTail.size();
constexpr QByteArrayView kContentHead = "{\n";

constexpr std::array<const char*, LoadSheet::kMarginCount> kLimitNames = {"zeroFuel", "ramp",
                                                                          "takeoff", "landing"};
constexpr std::array<const char*, 4> kActionNames = {"sent", "failed", "printed", "saved"};

// The name of each of the 18 texts in the record: the caption the sheet shows, and for the
// margins the total they belong to.
std::array<QString, LoadSheet::kFieldCount> fieldNames() {
    std::array<QString, LoadSheet::kFieldCount> names;
    for (const LoadSheet::Row& row : LoadSheet::kRows)
        names.at(size_t(row.field)) = QString::fromLatin1(row.caption).trimmed();
    for (int margin = 0; margin < LoadSheet::kMarginCount; ++margin) {
        const int total = LoadSheet::kTotalFields.at(size_t(margin));
        QString name = names.at(size_t(total));
        name.replace(QStringLiteral(" Weight"), QStringLiteral(" Margin"));
        names.at(size_t(LoadSheet::kMarginFields.at(size_t(margin)))) = name;
    }
    return names;
}

QString text(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toString();
}

QJsonObject passengerJson(const PassengerRow& p, bool rush) {
    return {{QStringLiteral("record"), p.record}, {QStringLiteral("lastName"), p.lastName},
            {QStringLiteral("first"), p.first},   {QStringLiteral("bags"), p.bags},
            {QStringLiteral("weight"), p.weight}, {QStringLiteral("rush"), rush}};
}

// The parsed object and how it checks out; the object is empty when unreadable.
struct CheckedObject {
    RecordCheck check = RecordCheck::Unreadable;
    QJsonObject object;
    QString problem;
};

// The canonical content: the object without its hash, written indented with its members sorted
// by name (as QJsonObject keeps them).
QByteArray canonicalContent(QJsonObject object) {
    object.remove(QStringLiteral("sha256"));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// True when the file is laid out as written and its content matches the hash at its head.
bool untouched(const QByteArray& bytes) {
    if (bytes.size() <= kContentFrom || !bytes.startsWith(kHashHead) ||
        QByteArrayView(bytes).sliced(kHashHead.size() + kHashDigits, kHashTail.size()) != kHashTail)
        return false;
    return sha256Hex({kContentHead, QByteArrayView(bytes).sliced(kContentFrom)}) ==
           QByteArrayView(bytes).sliced(kHashHead.size(), kHashDigits);
}

// A member of the record's top level holding a text, read from an untouched file's layout: the
// line "    "<key>": "<text>"", looked for from `from` on (the members stand sorted by name).
std::optional<QString> topLevelText(const QByteArray& bytes, QByteArrayView key, qsizetype& from) {
    const QByteArray pattern = "\n    \"" + key.toByteArray() + "\": \"";
    const qsizetype at = bytes.indexOf(pattern, from);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + pattern.size();
    qsizetype end = start;
    bool escaped = false;
    for (; end < bytes.size(); ++end) {
        const char c = bytes.at(end);
        if (c == '"')
            break;
        if (c == '\\') {
            escaped = true;
            ++end; // the escaped character
        }
    }
    if (end >= bytes.size())
        return std::nullopt;
    from = end;
    const QByteArrayView raw = QByteArrayView(bytes).sliced(start, end - start);
    if (!escaped)
        return QString::fromUtf8(raw);
    const QJsonArray decoded = QJsonDocument::fromJson("[\"" + raw.toByteArray() + "\"]").array();
    return decoded.isEmpty() ? std::nullopt : std::optional(decoded.at(0).toString());
}

// "2026-12-13T03:41:07Z", as the record writes it.
QDateTime utcTime(const QString& text) {
    return QDateTime::fromString(text, Qt::ISODate).toUTC();
}

// `asWritten`: untouched(bytes), which the caller has found out already.
CheckedObject checkObject(const QByteArray& bytes, bool asWritten) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {
            RecordCheck::Unreadable,
            {},
            QStringLiteral("Not JSON: %1 at byte %2.").arg(error.errorString()).arg(error.offset)};
    QJsonObject object = document.object();
    if (!document.isObject() || text(object, "format") != QLatin1String(kFormat))
        return {RecordCheck::Unreadable, {}, QStringLiteral("Not a sheet record.")};
    if (asWritten)
        return {RecordCheck::Intact, object, {}};
    // Laid out anew (by an editor, say): the content still counts, not its layout.
    const QString stored = text(object, "sha256");
    if (stored.isEmpty())
        return {RecordCheck::Altered, object, QStringLiteral("The record carries no hash.")};
    if (QString::fromLatin1(sha256Hex({canonicalContent(object)})) != stored)
        return {RecordCheck::Altered, object,
                QStringLiteral("The content no longer matches the hash stored in it.")};
    return {RecordCheck::Intact, object, {}};
}

} // namespace

QString sheetActionText(SheetAction action) {
    return QString::fromLatin1(kActionNames.at(size_t(action)));
}

QString recordCheckText(RecordCheck check) {
    switch (check) {
    case RecordCheck::Intact:
        return QStringLiteral("intact");
    case RecordCheck::Altered:
        return QStringLiteral("altered");
    case RecordCheck::Unreadable:
        break;
    }
    return QStringLiteral("unreadable");
}

QJsonObject recordContent(const SheetRecord& r) {
    const SheetDocumentInput& in = r.sheet;
    const LoadSheet& sheet = in.sheet;
    const std::array<QString, LoadSheet::kFieldCount> names = fieldNames();
    QJsonArray texts;
    for (int field = 0; field < LoadSheet::kFieldCount; ++field)
        texts.append(QJsonObject{{QStringLiteral("field"), names.at(size_t(field))},
                                 {QStringLiteral("text"), sheet.text(field)}});
    QJsonObject limits;
    for (int margin = 0; margin < LoadSheet::kMarginCount; ++margin)
        limits.insert(QLatin1String(kLimitNames.at(size_t(margin))), sheet.limitOf(margin));
    QJsonArray passengers;
    for (size_t i = 0; i < in.withBags.size(); ++i)
        passengers.append(
            passengerJson(in.withBags[i], i < in.offloaded.size() && in.offloaded[i]));
    const std::optional<double> allowed = sheet.allowedTakeoffWeight();

    QJsonObject o{
        {QStringLiteral("format"), QLatin1String(kFormat)},
        {QStringLiteral("time"), in.issued.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("station"), r.station},
        {QStringLiteral("preparedBy"), in.preparedBy},
        {QStringLiteral("action"), sheetActionText(r.action)},
        {QStringLiteral("reason"), r.reason},
        {QStringLiteral("savedTo"), r.savedTo},
        {QStringLiteral("agency"), in.agencyName},
        {QStringLiteral("program"), in.program},
        {QStringLiteral("flight"), in.flightNumber},
        {QStringLiteral("date"), in.date.toString(Qt::ISODate)},
        {QStringLiteral("departure"), in.departure},
        {QStringLiteral("registration"), in.shown.tail},
        {QStringLiteral("aircraftType"), in.shown.aircraftType},
        {QStringLiteral("crew"), QJsonObject{{QStringLiteral("pic"), in.shown.pic},
                                             {QStringLiteral("sic"), in.shown.sic},
                                             {QStringLiteral("lineCrew"), in.shown.lineCrew}}},
        {QStringLiteral("sheet"), texts},
        {QStringLiteral("limits"), limits},
        {QStringLiteral("takeoffFuel"), formatPlainNumber(sheet.takeoffFuel())},
        {QStringLiteral("tripFuel"), formatPlainNumber(sheet.tripFuel())},
        {QStringLiteral("allowedTakeoffWeight"), allowed ? formatPlainNumber(*allowed) : QString()},
        {QStringLiteral("underload"), sheet.underloadText()},
        {QStringLiteral("underloadCaption"), sheet.underloadCaption()},
        {QStringLiteral("limitedBy"), LoadSheet::limitedByText(sheet.limitedBy())},
        {QStringLiteral("passengerCount"), in.passengerCount},
        {QStringLiteral("passengers"), passengers},
        {QStringLiteral("mail"), QJsonObject{{QStringLiteral("to"), r.mailTo},
                                             {QStringLiteral("bcc"), r.mailBcc},
                                             {QStringLiteral("subject"), r.mailSubject},
                                             {QStringLiteral("body"), r.mailBody}}},
        {QStringLiteral("pdfSha256"), r.pdfSha256},
        {QStringLiteral("warnings"), QJsonArray::fromStringList(in.warnings)},
    };
    return o;
}

QByteArray recordFileBytes(const SheetRecord& record) {
    const QByteArray content = canonicalContent(recordContent(record));
    return kHashHead.toByteArray() + sha256Hex({content}) + kHashTail.toByteArray() +
           QByteArrayView(content).sliced(kContentHead.size()).toByteArray();
}

RecordReading readRecordBytes(const QByteArray& bytes) {
    const CheckedObject checked = checkObject(bytes, untouched(bytes));
    RecordReading reading{checked.check, {}, checked.problem};
    if (checked.check == RecordCheck::Unreadable)
        return reading;
    const QJsonObject& o = checked.object;
    SheetRecord& r = reading.record;
    r.station = text(o, "station");
    const auto action = std::find(kActionNames.begin(), kActionNames.end(), text(o, "action"));
    if (action != kActionNames.end())
        r.action = SheetAction(action - kActionNames.begin());
    r.reason = text(o, "reason");
    r.savedTo = text(o, "savedTo");
    const QJsonObject mail = o.value(QLatin1String("mail")).toObject();
    r.mailTo = text(mail, "to");
    r.mailBcc = text(mail, "bcc");
    r.mailSubject = text(mail, "subject");
    r.mailBody = text(mail, "body");
    r.pdfSha256 = text(o, "pdfSha256");

    SheetDocumentInput& in = r.sheet;
    in.issued = utcTime(text(o, "time"));
    in.preparedBy = text(o, "preparedBy");
    in.agencyName = text(o, "agency");
    in.program = text(o, "program");
    in.flightNumber = text(o, "flight");
    in.date = QDate::fromString(text(o, "date"), Qt::ISODate);
    const QJsonObject crew = o.value(QLatin1String("crew")).toObject();
    in.departure = text(o, "departure");
    in.shown = {text(o, "registration"), text(o, "aircraftType"), text(crew, "pic"),
                text(crew, "sic"),       text(crew, "lineCrew"),  in.departure};
    std::array<QString, LoadSheet::kFieldCount> texts;
    const QJsonArray sheet = o.value(QLatin1String("sheet")).toArray();
    for (int field = 0; field < LoadSheet::kFieldCount && field < sheet.size(); ++field)
        texts.at(size_t(field)) = text(sheet.at(field).toObject(), "text");
    LoadSheet::Limits limits{};
    const QJsonObject limitsObject = o.value(QLatin1String("limits")).toObject();
    for (int margin = 0; margin < LoadSheet::kMarginCount; ++margin)
        limits.at(size_t(margin)) =
            limitsObject.value(QLatin1String(kLimitNames.at(size_t(margin)))).toInt();
    in.sheet = LoadSheet::recorded(texts, limits);
    in.passengerCount = o.value(QLatin1String("passengerCount")).toInt();
    for (const QJsonValue& warning : o.value(QLatin1String("warnings")).toArray())
        in.warnings << warning.toString();
    for (const QJsonValue& value : o.value(QLatin1String("passengers")).toArray()) {
        const QJsonObject p = value.toObject();
        PassengerRow row;
        row.record = text(p, "record");
        row.lastName = text(p, "lastName");
        row.first = text(p, "first");
        row.bags = p.value(QLatin1String("bags")).toInteger();
        row.weight = p.value(QLatin1String("weight")).toInteger();
        in.withBags.push_back(row);
        in.offloaded.push_back(p.value(QLatin1String("rush")).toBool());
    }
    return reading;
}

RecordSummary readRecordSummary(const QByteArray& bytes) {
    // Most files are as they were written: their own bytes prove it, and the few members the
    // list shows are read straight from their lines.
    const bool asWritten = untouched(bytes);
    if (asWritten) {
        RecordSummary s{RecordCheck::Intact, {}, {}, {}, {}, {}, {}};
        qsizetype from = kContentFrom - 1;
        const auto next = [&](QByteArrayView key) { return topLevelText(bytes, key, from); };
        const std::optional<QString> action = next("action");
        const std::optional<QString> flight = next("flight");
        const std::optional<QString> format = next("format");
        const std::optional<QString> preparedBy = next("preparedBy");
        const std::optional<QString> registration = next("registration");
        const std::optional<QString> time = next("time");
        if (action && flight && format == QLatin1String(kFormat) && preparedBy && registration &&
            time) {
            s.action = *action;
            s.flight = *flight;
            s.preparedBy = *preparedBy;
            s.registration = *registration;
            s.time = utcTime(*time);
            return s;
        }
    }
    const CheckedObject checked = checkObject(bytes, asWritten);
    RecordSummary summary{checked.check, checked.problem, {}, {}, {}, {}, {}};
    if (checked.check == RecordCheck::Unreadable)
        return summary;
    const QJsonObject& o = checked.object;
    summary.time = utcTime(text(o, "time"));
    summary.flight = text(o, "flight");
    summary.registration = text(o, "registration");
    summary.action = text(o, "action");
    summary.preparedBy = text(o, "preparedBy");
    return summary;
}

SheetDocument documentOf(const SheetRecord& record, const QString& logoPath) {
    SheetDocumentInput in = record.sheet;
    in.logoPath = logoPath;
    return makeSheetDocument(in);
}

} // namespace volantix
