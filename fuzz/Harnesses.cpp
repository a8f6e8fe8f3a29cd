#include "Harnesses.h"

#include "archive/SheetArchive.h"
#include "common/TextFiles.h"
#include "dcs/DcsAnswers.h"
#include "dcs/DcsCache.h"
#include "dcs/json/JsonConverter.h"
#include "loadsheet/AircraftFiles.h"
#include "loadsheet/NumericText.h"
#include "personnel/PersonnelFile.h"
#include "setup/AgencySettings.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace volantix::fuzz {

namespace {

QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// DCS answers arrive as UTF-8 over HTTP.
QString answerText(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Files are decoded as the program decodes them.
QString fileText(const std::uint8_t* data, std::size_t size) {
    return decodeDataText(bytesOf(data, size));
}

// A broken invariant must stop the run loudly, so the fuzzer records the input.
void require(bool condition) {
    if (!condition)
        std::abort();
}

// Reads every value of the tree the way callers do, so the accessors run on hostile trees too.
void walk(const json::JsonValue& value, int depth) {
    require(depth <= json::kMaxJsonDepth + 1);
    try {
        switch (value.kind()) {
        case json::JsonKind::Object:
            for (const auto& member : value.toObject()) {
                const json::JsonValue& found = value[member.key];
                require(!found.isEmpty());
                walk(member.value, depth + 1);
            }
            (void)value[u"flightList"];
            break;
        case json::JsonKind::Array: {
            const json::JsonArray& array = value.toArray();
            for (qsizetype i = 1; i <= array.size(); ++i)
                walk(array.at(i), depth + 1);
            (void)value.at(array.size() + 1); // throws
            break;
        }
        case json::JsonKind::Number:
        case json::JsonKind::String:
        case json::JsonKind::Boolean:
            (void)value.toText();
            (void)value.toNumber();
            break;
        case json::JsonKind::Null:
        case json::JsonKind::Empty:
            (void)value.toText();
            break;
        }
    } catch (const json::JsonAccessError& e) {
        (void)e.description();
    }
}

// The SHA-256 a record file keeps of its content, however the file is laid out.
QString storedHash(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes).object().value(QStringLiteral("sha256")).toString();
}

// Members of a record the reader works out again rather than takes as they stand: the format,
// the captions, the figures that follow from the sheet, and the moment and the day as the
// writer spells them. ("*" stands for any index.)
bool workedOutAgain(const QString& path) {
    static const QStringList kPaths = {
        QStringLiteral("/format"),
        QStringLiteral("/sheet/*/field"),
        QStringLiteral("/takeoffFuel"),
        QStringLiteral("/tripFuel"),
        QStringLiteral("/allowedTakeoffWeight"),
        QStringLiteral("/underload"),
        QStringLiteral("/underloadCaption"),
        QStringLiteral("/limitedBy"),
        QStringLiteral("/time"),
        QStringLiteral("/date"),
    };
    // The balance's figures are worked out again from its data, its load and the sheet.
    return kPaths.contains(path) || path.startsWith(u"/balance/figures/");
}

// A number the record's reader holds exactly: the limits and the passenger count in 32 bits,
// bags and weights in 64.
bool heldExactly(const QString& path, double value) {
    const bool whole32 = path.startsWith(u"/limits/") || path == u"/passengerCount" ||
                         path == u"/balance/data/zones/*/seats" ||
                         path == u"/balance/load/passengers/*";
    const double limit = whole32 ? 2147483647.0 : 9.0e18;
    return std::isfinite(value) && std::trunc(value) == value && std::abs(value) <= limit;
}

// Compares a record as written again (`written`) with the file it was read from (`read`). A
// member the writer writes and the file holds, in the same kind, comes back unchanged: else the
// reader dropped it. Whatever else differs (members of the file's own, another kind, a figure
// that does not follow from its sheet) was not written by the writer, whose hash someone worked
// out again: `foreign` notes it.
void requireKept(const QJsonValue& written, const QJsonValue& read, const QString& path,
                 bool& foreign) {
    if (written.type() != read.type()) {
        foreign = true;
        return;
    }
    if (written.isObject()) {
        const QJsonObject w = written.toObject();
        const QJsonObject r = read.toObject();
        for (auto it = r.begin(); it != r.end(); ++it)
            foreign = foreign || !w.contains(it.key());
        for (auto it = w.begin(); it != w.end(); ++it) {
            if (r.contains(it.key()))
                requireKept(it.value(), r.value(it.key()), path + u'/' + it.key(), foreign);
            else
                foreign = true;
        }
        return;
    }
    if (written.isArray()) {
        const QJsonArray w = written.toArray();
        const QJsonArray r = read.toArray();
        foreign = foreign || w.size() != r.size();
        for (qsizetype i = 0; i < std::min(w.size(), r.size()); ++i)
            requireKept(w.at(i), r.at(i), path + QStringLiteral("/*"), foreign);
        return;
    }
    if (written == read)
        return;
    if (workedOutAgain(path) || (read.isDouble() && !heldExactly(path, read.toDouble()))) {
        foreign = true;
        return;
    }
    require(false);
}

QJsonObject contentOf(const QByteArray& bytes) {
    QJsonObject content = QJsonDocument::fromJson(bytes).object();
    content.remove(QStringLiteral("sha256"));
    return content;
}

} // namespace

void readJsonHarness(const std::uint8_t* data, std::size_t size) {
    const QString text = answerText(data, size);
    try {
        const json::JsonValue root = json::ReadJson(text);
        walk(root, 0);
    } catch (const json::JsonConverterError& e) {
        require(e.description().startsWith(QStringLiteral("Error parsing JSON:")));
    }
}

void flightListHarness(const std::uint8_t* data, std::size_t size) {
    const FlightListReading reading = readFlightList(answerText(data, size));
    for (qsizetype i = 0; i < qsizetype(reading.rows.size()); ++i) {
        const FlightRow& row = reading.rows[std::size_t(i)];
        require(row.key == QStringLiteral("Key%1").arg(i + 1));
        require(row.time.size() <= 5);
    }
}

void manifestHarness(const std::uint8_t* data, std::size_t size) {
    const ManifestReading reading = readManifest(answerText(data, size));
    for (qsizetype i = 0; i < qsizetype(reading.rows.size()); ++i) {
        const PassengerRow& row = reading.rows[std::size_t(i)];
        // Keys count the rows shown, with no gap where a passenger was left out.
        require(row.key == QStringLiteral("Key%1").arg(i + 1));
        require(row.first.size() <= 1);
        // Only passengers with bags are listed.
        require(row.weight > 0);
        // Three characters, blanks before digits: the list and the report show it so.
        const QString shown = padWeight(row.weight);
        require(shown.size() == 3);
        const qsizetype digits = shown.trimmed().size();
        require(digits > 0 && shown.right(digits) == shown.trimmed());
        for (const QChar c : shown.trimmed())
            require(c.isDigit());
    }
}

void cdbRowsHarness(const std::uint8_t* data, std::size_t size) {
    const QString text = fileText(data, size);
    const auto fromText = parseCdbRows(text);
    const auto fromLines = parseCdbRows(splitLines(text));
    // Reading the text whole and reading it split into lines are one reading.
    require(fromText == fromLines);
    for (const auto& row : fromLines) {
        for (const QString& field : row)
            require(!field.contains(u'"'));
    }
}

void personnelLineHarness(const std::uint8_t* data, std::size_t size) {
    const QString text = fileText(data, size);
    for (const QString& line : splitLines(text)) {
        const PersonnelRecord record = parsePersonnelLine(line);
        // A stored record reads back as itself: Personnel.csv is rewritten whole at every save.
        const QString written = formatPersonnelLine(record);
        require(parsePersonnelLine(written) == record);
        require(formatPersonnelLine(parsePersonnelLine(written)) == written);
        require(personnelListLine(record).startsWith(record.Last + QStringLiteral(", ") +
                                                     record.First + u'\t'));
    }
}

void agencyLineHarness(const std::uint8_t* data, std::size_t size) {
    const QString text = fileText(data, size);
    for (const QString& line : splitLines(text)) {
        const AgencySettings record = parseAgencyLine(line);
        for (const AgencyTextField& field : agencyTextFields())
            require((record.*field.member).size() <= field.width);
        // What the program writes it reads back unchanged (a read field never holds a comma).
        const QString written = formatAgencyLine(record);
        require(parseAgencyLine(written) == record);
        require(written.count(u',') == kAgencyFieldCount - 1);
    }
}

void numericTextHarness(const std::uint8_t* data, std::size_t size) {
    const QString text = answerText(data, size);
    const double leading = readLeadingNumber(text);
    require(!std::isnan(leading));
    if (const std::optional<double> whole = readWholeNumberText(text))
        (void)formatPlainNumber(*whole);
    (void)formatPlainNumber(leading);
    (void)formatMargin(leading);
    (void)roundHalfEven(leading);
    const QString decoded = fileText(data, size);
    (void)readLeadingNumber(decoded);
    (void)readWholeNumberText(decoded);
}

void textFilesHarness(const std::uint8_t* data, std::size_t size) {
    const QString text = fileText(data, size);
    const QStringList lines = splitLines(text);
    qsizetype total = 0;
    for (const QString& line : lines) {
        require(!line.contains(u'\r') && !line.contains(u'\n'));
        total += line.size();
    }
    require(total <= text.size());
    (void)isPlainFileName(text);
}

void archiveRecordHarness(const std::uint8_t* data, std::size_t size) {
    // The archive hands no larger file to the readers.
    if (size > std::size_t(SheetArchive::kMaxRecordBytes))
        return;
    const QByteArray bytes = bytesOf(data, size);
    const RecordReading reading = readRecordBytes(bytes);
    const RecordSummary summary = readRecordSummary(bytes);
    // The list and the opened record never disagree about what a file is, nor why.
    require(summary.check == reading.check);
    require(summary.problem == reading.problem);
    require(reading.problem.isEmpty() == (reading.check == RecordCheck::Intact));
    require(!describeRecord(reading, PdfCheck::NoneKept, QTimeZone::utc()).isEmpty());
    if (reading.check == RecordCheck::Unreadable) {
        require(!summary.time.isValid());
        return;
    }
    // The history window draws altered records too.
    (void)documentOf(reading.record);
    if (reading.check != RecordCheck::Intact)
        return;
    const SheetRecord& record = reading.record;
    require(summary.flight == record.sheet.flightNumber);
    require(summary.registration == record.sheet.shown.tail);
    require(summary.action == sheetActionText(record.action, Wording::English));
    require(summary.preparedBy == record.sheet.preparedBy);
    require(summary.time == record.sheet.issued);
    // The reader keeps everything the writer writes: written again, the record reads back as
    // itself, and has the content it was read from unless that content is no writer's.
    const QByteArray again = recordFileBytes(record);
    const RecordReading reread = readRecordBytes(again);
    require(reread.check == RecordCheck::Intact);
    require(recordFileBytes(reread.record) == again);
    bool foreign = false;
    requireKept(contentOf(again), contentOf(bytes), QString(), foreign);
    require(foreign || storedHash(again) == storedHash(bytes));
}

void keptAnswerHarness(const std::uint8_t* data, std::size_t size) {
    if (size > std::size_t(DcsCache::kMaxFileBytes))
        return;
    const Result<KeptAnswer> kept = readKeptAnswer(bytesOf(data, size));
    if (!kept) {
        require(!kept.error().isEmpty());
        return;
    }
    require(kept->key.date.isValid() && kept->fetched.isValid());
    // What is read is written back the same, and reads the same again.
    const Result<KeptAnswer> again = readKeptAnswer(keptAnswerBytes(*kept));
    require(again.ok() && again->key == kept->key && again->fetched == kept->fetched &&
            again->text == kept->text);
    // The answer inside goes to the DCS's readers when it is offered.
    if (kept->key.isManifest())
        (void)readManifest(kept->text);
    else
        (void)readFlightList(kept->text);
}

} // namespace volantix::fuzz
