#include "archive/SheetRecord.h"

#include "common/Sha256.h"
#include "loadsheet/NumericText.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <string_view>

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
constexpr std::array<const char*, 4> kActionNames = {
    QT_TRANSLATE_NOOP("SheetRecord", "sent"), QT_TRANSLATE_NOOP("SheetRecord", "failed"),
    QT_TRANSLATE_NOOP("SheetRecord", "printed"), QT_TRANSLATE_NOOP("SheetRecord", "saved")};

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

// The action a record names, when it is one of the four.
std::optional<SheetAction> actionNamed(QStringView name) {
    const auto found = std::find_if(kActionNames.begin(), kActionNames.end(),
                                    [&](const char* n) { return name == QLatin1String(n); });
    if (found == kActionNames.end())
        return std::nullopt;
    return SheetAction(found - kActionNames.begin());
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

// Passes only JSON laid out exactly as QJsonDocument::toJson(Indented) writes the values a
// record holds: objects whose member names are ASCII, in order and each once, arrays, texts,
// whole numbers, true, false and null. Such bytes are their own canonical content, and the
// parser reads their top-level members where their lines stand. Anything else, JSON or not,
// fails here and is left to the parser.
class IndentedLayout {
public:
    explicit IndentedLayout(QByteArrayView bytes) : m_at(bytes.begin()), m_end(bytes.end()) {}

    // A record's content: an object with members, none of them its hash, and a line break.
    bool isContent() { return container(0, '}', true) && take('\n') && m_at == m_end; }

private:
    static constexpr int kMaxDepth = 16; // a record nests three deep
    // Bytes that stand for themselves in a text: printable ASCII but the quote and backslash.
    static constexpr std::array<bool, 256> kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c)
            plain.at(size_t(c)) = c != '"' && c != '\\';
        return plain;
    }();

    bool take(char c) {
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    bool take(QByteArrayView text) {
        if (m_end - m_at < text.size() || QByteArrayView(m_at, text.size()) != text)
            return false;
        m_at += text.size();
        return true;
    }
    bool indent(int depth) {
        const qsizetype width = 4 * qsizetype(depth);
        if (m_end - m_at < width)
            return false;
        const char* const stop = m_at + width;
        for (const char* c = m_at; c != stop; ++c)
            if (*c != ' ')
                return false;
        m_at = stop;
        return true;
    }
    // The opening bracket is next; `top`: the record's own object, which has members.
    bool container(int depth, char close, bool top = false) {
        if (depth > kMaxDepth || !take(close == '}' ? "{\n" : "[\n"))
            return false;
        const char* const before = m_at;
        if (indent(depth) && take(close))
            return !top;
        m_at = before;
        QByteArrayView previous;
        for (;;) {
            if (!indent(depth + 1))
                return false;
            if (close == '}') {
                const QByteArrayView name = memberName();
                if (name.isEmpty() || (!previous.isEmpty() && previous.compare(name) >= 0) ||
                    (top && name == "sha256") || !take(": "))
                    return false;
                previous = name;
            }
            if (!value(depth + 1))
                return false;
            if (!take(",\n"))
                break;
        }
        return take('\n') && indent(depth) && take(close);
    }
    QByteArrayView memberName() {
        const char* const start = m_at;
        if (!take('"'))
            return {};
        while (m_at < m_end && (std::isalnum(static_cast<unsigned char>(*m_at)) || *m_at == '_'))
            ++m_at;
        const QByteArrayView name(start + 1, m_at - start - 1);
        return take('"') ? name : QByteArrayView();
    }
    bool value(int depth) {
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '{':
            return container(depth, '}');
        case '[':
            return container(depth, ']');
        case '"':
            return text();
        case 't':
            return take("true");
        case 'f':
            return take("false");
        case 'n':
            return take("null");
        default:
            return number();
        }
    }
    // As the writer writes a qint64 well inside its range (no sign on 0, no leading zero), or a
    // double in its shortest form ("151.1", "2.5e-05").
    bool number() {
        const bool negative = take('-');
        const char* const start = m_at;
        const qsizetype digits = run(15);
        if (digits == 0 || (*start == '0' && (digits > 1 || negative)))
            return false;
        if (take('.') && run(17) == 0)
            return false;
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (run(4) == 0)
                return false;
        }
        return !(m_at < m_end && std::isdigit(static_cast<unsigned char>(*m_at)));
    }
    // Up to `most` digits; how many there were.
    qsizetype run(qsizetype most) {
        const char* const start = m_at;
        while (m_at < m_end && std::isdigit(static_cast<unsigned char>(*m_at)) &&
               m_at - start < most)
            ++m_at;
        return m_at - start;
    }
    // UTF-8 without surrogates; the escapes the writer uses, and no other.
    bool text() {
        ++m_at; // the quote
        while (m_at < m_end) {
            // Most of a record is plain ASCII text.
            while (m_at < m_end && kPlain[static_cast<unsigned char>(*m_at)])
                ++m_at;
            if (m_at == m_end)
                break;
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c == '\\') {
                if (!escape())
                    return false;
            } else if (c < 0x20) {
                return false;
            } else if (c >= 0x80 && !utf8Sequence(c)) {
                return false;
            }
        }
        return false;
    }
    bool escape() {
        if (m_end - m_at < 2)
            return false;
        const char e = m_at[1];
        if (e == '"' || e == '\\' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
            m_at += 2;
            return true;
        }
        // Other control characters as \u00xx, lower-case.
        if (m_end - m_at < 6 || QByteArrayView(m_at, 4) != "\\u00" ||
            (m_at[4] != '0' && m_at[4] != '1'))
            return false;
        const char low = m_at[5];
        const int digit = low >= '0' && low <= '9'   ? low - '0'
                          : low >= 'a' && low <= 'f' ? low - 'a' + 10
                                                     : -1;
        const int code = (m_at[4] - '0') * 16 + digit;
        if (digit < 0 || code == 0x08 || code == 0x09 || code == 0x0a || code == 0x0c ||
            code == 0x0d)
            return false;
        m_at += 6;
        return true;
    }
    bool utf8Sequence(unsigned char lead) {
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf; // no surrogates
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            return false;
        }
        if (m_end - m_at < length)
            return false;
        for (int i = 1; i < length; ++i) {
            const auto c = static_cast<unsigned char>(m_at[i]);
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xbf))
                return false;
        }
        m_at += length;
        return true;
    }

    const char* m_at;
    const char* m_end;
};

// True when the file is laid out as written and its content matches the hash at its head. A
// hash at the head proves nothing about a layout the writer never makes: such a file is checked
// as one laid out anew.
bool untouched(const QByteArray& bytes) {
    if (bytes.size() <= kContentFrom || !bytes.startsWith(kHashHead) ||
        QByteArrayView(bytes).sliced(kHashHead.size() + kHashDigits, kHashTail.size()) != kHashTail)
        return false;
    QByteArray content = kContentHead.toByteArray();
    content += QByteArrayView(bytes).sliced(kContentFrom);
    return IndentedLayout(content).isContent() &&
           sha256Hex({content}) == QByteArrayView(bytes).sliced(kHashHead.size(), kHashDigits);
}

// A member of the record's top level holding a text, read from an untouched file's layout: the
// line "    "<key>": "<text>"", looked for from `from` on (the members stand sorted by name).
std::optional<QString> topLevelText(const QByteArray& bytes, QByteArrayView key, qsizetype& from) {
    // The line's head on the stack and the C library's search: no pattern on the heap and no
    // search table set up, six times for each of the thousands of records a listing reads.
    constexpr std::string_view head = "\n    \"";
    constexpr std::string_view tail = "\": \"";
    std::array<char, 64> pattern{};
    const size_t length = head.size() + size_t(key.size()) + tail.size();
    if (length > pattern.size() || from < 0 || from > bytes.size())
        return std::nullopt;
    const auto keyEnd = std::copy(key.begin(), key.end(), pattern.begin() + head.size());
    std::copy(head.begin(), head.end(), pattern.begin());
    std::copy(tail.begin(), tail.end(), keyEnd);
#if defined(__GLIBC__) || defined(__APPLE__)
    // memmem takes a third less than a search by the first character, which stops at every line.
    const void* hit =
        memmem(bytes.constData() + from, size_t(bytes.size() - from), pattern.data(), length);
    if (!hit)
        return std::nullopt;
    const qsizetype at = qsizetype(static_cast<const char*>(hit) - bytes.constData());
#else
    const size_t found = std::string_view(bytes.constData(), size_t(bytes.size()))
                             .find(std::string_view(pattern.data(), length), size_t(from));
    if (found == std::string_view::npos)
        return std::nullopt;
    const qsizetype at = qsizetype(found);
#endif
    const qsizetype start = at + qsizetype(length);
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
        return {RecordCheck::Unreadable,
                {},
                QCoreApplication::translate("SheetRecord", "Not JSON: %1 at byte %2.")
                    .arg(error.errorString())
                    .arg(error.offset)};
    QJsonObject object = document.object();
    if (!document.isObject() || text(object, "format") != QLatin1String(kFormat))
        return {RecordCheck::Unreadable,
                {},
                QCoreApplication::translate("SheetRecord", "Not a sheet record.")};
    // The reader has no fifth word: shown as one of the four, the record would say what it
    // does not.
    if (const QString action = text(object, "action"); !actionNamed(action))
        return {RecordCheck::Unreadable,
                {},
                QCoreApplication::translate(
                    "SheetRecord", "Not a sheet record: its action \"%1\" is none of sent, failed, "
                                   "printed and saved.")
                    .arg(action)};
    if (asWritten)
        return {RecordCheck::Intact, object, {}};
    // Laid out anew (by an editor, say): the content still counts, not its layout.
    const QString stored = text(object, "sha256");
    if (stored.isEmpty())
        return {RecordCheck::Altered, object,
                QCoreApplication::translate("SheetRecord", "The record carries no hash.")};
    if (QString::fromLatin1(sha256Hex({canonicalContent(object)})) != stored)
        return {RecordCheck::Altered, object,
                QCoreApplication::translate(
                    "SheetRecord", "The content no longer matches the hash stored in it.")};
    return {RecordCheck::Intact, object, {}};
}

} // namespace

QString sheetActionText(SheetAction action, Wording wording) {
    return worded(wording, "SheetRecord", kActionNames.at(size_t(action)));
}

QString recordCheckText(RecordCheck check) {
    switch (check) {
    case RecordCheck::Intact:
        return QCoreApplication::translate("SheetRecord", "intact");
    case RecordCheck::Altered:
        return QCoreApplication::translate("SheetRecord", "altered");
    case RecordCheck::Unreadable:
        break;
    }
    return QCoreApplication::translate("SheetRecord", "unreadable");
}

namespace {

QJsonValue optionalNumber(const std::optional<double>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

std::optional<double> optionalNumber(const QJsonValue& value) {
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

QJsonArray pointsJson(const std::vector<EnvelopePoint>& points) {
    QJsonArray array;
    for (const EnvelopePoint& p : points)
        array.append(
            QJsonObject{{QStringLiteral("weight"), p.weight}, {QStringLiteral("arm"), p.arm}});
    return array;
}

std::vector<EnvelopePoint> pointsOf(const QJsonValue& value) {
    std::vector<EnvelopePoint> points;
    for (const QJsonValue& v : value.toArray()) {
        const QJsonObject p = v.toObject();
        points.push_back({p.value(QLatin1String("weight")).toDouble(),
                          p.value(QLatin1String("arm")).toDouble()});
    }
    return points;
}

// The balance as the record keeps it: the aircraft's data and where passengers and bags were,
// from which the document draws it again, and the figures worked out from them for a person
// who reads the file.
QJsonObject balanceJson(const SheetDocumentInput& in) {
    const BalanceData& d = *in.balanceData;
    QJsonArray zones;
    for (const BalanceZone& z : d.zones)
        zones.append(QJsonObject{{QStringLiteral("name"), z.name},
                                 {QStringLiteral("seats"), z.seats},
                                 {QStringLiteral("arm"), z.arm}});
    QJsonArray holds;
    for (const BalanceHold& h : d.holds)
        holds.append(QJsonObject{{QStringLiteral("name"), h.name},
                                 {QStringLiteral("maximum"), h.maximum},
                                 {QStringLiteral("arm"), h.arm}});
    const QJsonObject data{
        {QStringLiteral("emptyArm"), d.emptyArm},
        {QStringLiteral("crewArm"), optionalNumber(d.crewArm)},
        {QStringLiteral("galleyArm"), optionalNumber(d.galleyArm)},
        {QStringLiteral("fuelCapacity"), d.fuelCapacity},
        {QStringLiteral("fuelArm"), d.fuelArm},
        {QStringLiteral("zones"), zones},
        {QStringLiteral("holds"), holds},
        {QStringLiteral("armUnit"), d.armUnit},
        {QStringLiteral("lemac"), optionalNumber(d.lemac)},
        {QStringLiteral("macLength"), optionalNumber(d.macLength)},
        {QStringLiteral("forward"), pointsJson(d.forward)},
        {QStringLiteral("aft"), pointsJson(d.aft)},
    };
    QJsonArray passengers;
    for (const int seated : in.balanceLoad.passengers)
        passengers.append(seated);
    QJsonArray loaded;
    for (const double weight : in.balanceLoad.holds)
        loaded.append(weight);
    const BalanceResult result = workOutBalance(d, in.sheet, in.balanceLoad);
    QJsonArray phases;
    if (result.workedOut()) {
        for (int p = 0; p < kPhaseCount; ++p) {
            const PhaseBalance& at = result.at(Phase(p));
            phases.append(
                QJsonObject{{QStringLiteral("moment"), phaseName(Phase(p), Wording::English)},
                            {QStringLiteral("weight"), at.weight},
                            {QStringLiteral("cg"), at.cg},
                            {QStringLiteral("forwardLimit"), optionalNumber(at.forwardLimit)},
                            {QStringLiteral("aftLimit"), optionalNumber(at.aftLimit)},
                            {QStringLiteral("mac"), optionalNumber(at.mac)},
                            {QStringLiteral("check"), verdictText(at.verdict, Wording::English)}});
        }
    }
    return {{QStringLiteral("data"), data},
            {QStringLiteral("load"), QJsonObject{{QStringLiteral("passengers"), passengers},
                                                 {QStringLiteral("holds"), loaded}}},
            {QStringLiteral("figures"),
             QJsonObject{{QStringLiteral("summary"), balanceSummary(result, Wording::English)},
                         {QStringLiteral("phases"), phases},
                         {QStringLiteral("anySeating"), result.anySeatingHolds}}}};
}

void readBalance(const QJsonObject& balance, SheetDocumentInput& in) {
    const QJsonObject d = balance.value(QLatin1String("data")).toObject();
    BalanceData data;
    data.emptyArm = d.value(QLatin1String("emptyArm")).toDouble();
    data.crewArm = optionalNumber(d.value(QLatin1String("crewArm")));
    data.galleyArm = optionalNumber(d.value(QLatin1String("galleyArm")));
    data.fuelCapacity = d.value(QLatin1String("fuelCapacity")).toDouble();
    data.fuelArm = d.value(QLatin1String("fuelArm")).toDouble();
    for (const QJsonValue& v : d.value(QLatin1String("zones")).toArray()) {
        const QJsonObject z = v.toObject();
        data.zones.push_back({text(z, "name"), z.value(QLatin1String("seats")).toInt(),
                              z.value(QLatin1String("arm")).toDouble()});
    }
    for (const QJsonValue& v : d.value(QLatin1String("holds")).toArray()) {
        const QJsonObject h = v.toObject();
        data.holds.push_back({text(h, "name"), h.value(QLatin1String("maximum")).toDouble(),
                              h.value(QLatin1String("arm")).toDouble()});
    }
    data.armUnit = text(d, "armUnit");
    data.lemac = optionalNumber(d.value(QLatin1String("lemac")));
    data.macLength = optionalNumber(d.value(QLatin1String("macLength")));
    data.forward = pointsOf(d.value(QLatin1String("forward")));
    data.aft = pointsOf(d.value(QLatin1String("aft")));
    in.balanceData = std::move(data);
    const QJsonObject load = balance.value(QLatin1String("load")).toObject();
    for (const QJsonValue& v : load.value(QLatin1String("passengers")).toArray())
        in.balanceLoad.passengers.push_back(v.toInt());
    for (const QJsonValue& v : load.value(QLatin1String("holds")).toArray())
        in.balanceLoad.holds.push_back(v.toDouble());
}

} // namespace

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
        {QStringLiteral("action"), sheetActionText(r.action, Wording::English)},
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
        {QStringLiteral("underloadCaption"), sheet.underloadCaption(Wording::English)},
        {QStringLiteral("limitedBy"),
         LoadSheet::limitedByText(sheet.limitedBy(), Wording::English)},
        {QStringLiteral("passengerCount"), in.passengerCount},
        {QStringLiteral("passengers"), passengers},
        {QStringLiteral("mail"), QJsonObject{{QStringLiteral("to"), r.mailTo},
                                             {QStringLiteral("bcc"), r.mailBcc},
                                             {QStringLiteral("subject"), r.mailSubject},
                                             {QStringLiteral("body"), r.mailBody}}},
        {QStringLiteral("pdfSha256"), r.pdfSha256},
        {QStringLiteral("warnings"),
         QJsonArray::fromStringList(in.keptWarnings.isEmpty() ? in.warnings : in.keptWarnings)},
    };
    // Records before balance and units have neither: they stay as they were written.
    if (!in.unit.isEmpty())
        o.insert(QStringLiteral("unit"), in.unit);
    if (in.balanceData)
        o.insert(QStringLiteral("balance"), balanceJson(in));
    if (in.manifestKeptAt)
        o.insert(QStringLiteral("manifestFetched"),
                 in.manifestKeptAt->toUTC().toString(Qt::ISODate));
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
    r.action = *actionNamed(text(o, "action")); // checkObject refused any other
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
    in.unit = text(o, "unit");
    if (const QJsonValue balance = o.value(QLatin1String("balance")); balance.isObject())
        readBalance(balance.toObject(), in);
    if (const QDateTime fetched = utcTime(text(o, "manifestFetched")); fetched.isValid())
        in.manifestKeptAt = fetched;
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
        if (action && actionNamed(*action) && flight && format == QLatin1String(kFormat) &&
            preparedBy && registration && time) {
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
