// Reading speed of ReadJson against simdjson (DOM), RapidJSON (DOM), nlohmann::json and
// QJsonDocument on the same generated documents, with memcpy of the same bytes as the floor.
// Every reader builds its whole tree and walks it into a checksum (values counted, UTF-8 bytes of
// every key and string, see stringBytes); the checksums must agree before anything is timed.
// Throughput is counted in UTF-8 bytes of the document for all, so the figures compare directly
// although ReadJson reads a QString and simdjson a padded copy (both made once, outside the timed
// loop).

#include "JsonSamples.h"
#include "Summary.h"

#include "dcs/json/JsonConverter.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One document in every input form a reader takes, all made once in main before timing; name is
// the prefix of each benchmark's name.
struct Sample {
    std::string name;
    std::string utf8;
    QString text;                   // for ReadJson
    QByteArray bytes;               // for QJsonDocument
    simdjson::padded_string padded; // for simdjson
    bool small = false;             // a single DCS answer: also reported as documents per second
};

// The order matters: kReaderNames is indexed by it, the agreement check stops before kMemcpy, and
// the summary loop starts after kReadJson.
enum Reader { kReadJson, kSimdJson, kRapidJson, kNlohmann, kQJsonDocument, kMemcpy, kReaderCount };
constexpr std::array<const char*, kReaderCount> kReaderNames = {
    "ReadJson", "simdjson", "RapidJSON", "nlohmann", "QJsonDocument", "memcpy"};

// The defaulted comparison compares all three fields, so a rejection or a different count in
// either figure is a disagreement.
struct Checksum {
    std::uint64_t values = 0;
    std::uint64_t stringBytes = 0;
    bool ok = true; // false when the reader rejected the text
    bool operator==(const Checksum&) const = default;
};

// ReadJson writes an escaped line feed as CR LF, the program's own line break: carriage returns
// are left out of the count for every reader alike.
std::uint64_t textBytes(QStringView text) {
    // UTF-8 length from UTF-16 units: CR 0, ASCII 1, below 0x800 2, each surrogate half 2 so a
    // pair counts 4, anything else 3. "é" counts 2, "日" 3.
    std::uint64_t length = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        length += u == u'\r'                                    ? 0
                  : u < 0x80                                    ? 1
                  : (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF)) ? 2 // a pair: 4
                                                                : 3;
    }
    return length;
}

// Text already in UTF-8: its size less one byte per carriage return.
std::uint64_t textBytes(std::string_view text) {
    return text.size() - static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\r'));
}

// ReadJson keeps a number run too long for a double (16 characters, 17 with a point) as its
// text, so such a run counts as a value but not as string bytes, for every reader alike.
template <typename Char> bool isLongNumberRun(const Char* text, std::size_t length) {
    // Shorter runs never qualify; any character other than digits, signs, e, E or a point ends the
    // test with false. Sixteen digits qualify; "12345678901234.5" is 16 characters with a point
    // and does not.
    if (length < 16)
        return false;
    bool point = false;
    for (std::size_t k = 0; k < length; ++k) {
        const auto c = static_cast<char32_t>(text[k]);
        if (c == U'.')
            point = true;
        else if (!((c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'e' || c == U'E'))
            return false;
    }
    return length >= (point ? 17u : 16u);
}

// Also catches strings made only of number characters: an 18-digit id_str in the twitter-like
// sample counts as a value with 0 string bytes, for every reader.
std::uint64_t stringBytes(QStringView text) {
    return isLongNumberRun(text.utf16(), static_cast<std::size_t>(text.size())) ? 0
                                                                                : textBytes(text);
}

std::uint64_t stringBytes(std::string_view text) {
    return isLongNumberRun(text.data(), text.size()) ? 0 : textBytes(text);
}

// Every node adds one value; strings add their bytes, and object keys add theirs without the
// long-run rule, so numeric keys in citm-like count in full.
void walk(const volantix::json::JsonValue& value, Checksum& sum) {
    using volantix::json::JsonKind;
    ++sum.values;
    switch (value.kind()) {
    case JsonKind::String:
        sum.stringBytes += stringBytes(value.toText());
        break;
    case JsonKind::Object:
        for (const auto& member : value.toObject()) {
            sum.stringBytes += textBytes(member.key);
            walk(member.value, sum);
        }
        break;
    case JsonKind::Array:
        for (const auto& element : value.toArray())
            walk(element, sum);
        break;
    default:
        break;
    }
}

// The type switch is what makes each value_unsafe call read the matching kind.
void walk(simdjson::dom::element value, Checksum& sum) {
    ++sum.values;
    switch (value.type()) {
    case simdjson::dom::element_type::STRING:
        sum.stringBytes += stringBytes(value.get_string().value_unsafe());
        break;
    case simdjson::dom::element_type::OBJECT: {
        const simdjson::dom::object object = value.get_object().value_unsafe();
        for (const auto field : object) {
            sum.stringBytes += textBytes(field.key);
            walk(field.value, sum);
        }
        break;
    }
    case simdjson::dom::element_type::ARRAY: {
        const simdjson::dom::array array = value.get_array().value_unsafe();
        for (const auto element : array)
            walk(element, sum);
        break;
    }
    default:
        break;
    }
}

void walk(const rapidjson::Value& value, Checksum& sum) {
    ++sum.values;
    if (value.IsString()) {
        // Passes the stored length, so the count does not depend on a terminating zero.
        sum.stringBytes += stringBytes({value.GetString(), value.GetStringLength()});
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            sum.stringBytes += textBytes({member.name.GetString(), member.name.GetStringLength()});
            walk(member.value, sum);
        }
    } else if (value.IsArray()) {
        for (const auto& element : value.GetArray())
            walk(element, sum);
    }
}

void walk(const nlohmann::json& value, Checksum& sum) {
    ++sum.values;
    if (value.is_string()) {
        sum.stringBytes += stringBytes(value.get_ref<const std::string&>());
    } else if (value.is_object()) {
        // items() yields each key with its value, so keys are counted exactly as for the other
        // readers.
        for (const auto& [key, member] : value.items()) {
            sum.stringBytes += textBytes(key);
            walk(member, sum);
        }
    } else if (value.is_array()) {
        for (const auto& element : value)
            walk(element, sum);
    }
}

// Null, booleans and numbers fall to default and only add their one value.
void walk(const QJsonValue& value, Checksum& sum) {
    ++sum.values;
    switch (value.type()) {
    case QJsonValue::String:
        sum.stringBytes += stringBytes(value.toString());
        break;
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            sum.stringBytes += textBytes(it.key());
            walk(it.value(), sum);
        }
        break;
    }
    case QJsonValue::Array:
        for (const QJsonValue& element : value.toArray())
            walk(element, sum);
        break;
    default:
        break;
    }
}

// Reads once with the given reader and walks the tree.
Checksum parseOnce(Reader reader, const Sample& sample) {
    // Each case builds the whole tree and walks it inside this call, so a timed iteration covers
    // both; ok turns false when the reader rejects the text.
    Checksum sum;
    switch (reader) {
    case kReadJson:
        try {
            walk(volantix::json::ReadJson(sample.text), sum);
        } catch (const volantix::json::JsonError&) {
            sum.ok = false;
        }
        break;
    case kSimdJson: {
        // One parser per reader, reused as simdjson is meant to be used; the tree is rebuilt
        // every time.
        static simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(sample.padded).get(root) != simdjson::SUCCESS)
            sum.ok = false;
        else
            walk(root, sum);
        break;
    }
    case kRapidJson: {
        rapidjson::Document document;
        document.Parse(sample.utf8.data(), sample.utf8.size());
        if (document.HasParseError())
            sum.ok = false;
        else
            walk(document, sum);
        break;
    }
    case kNlohmann: {
        // No callback and no exceptions: a failed parse returns a discarded value instead of
        // throwing.
        const auto document = nlohmann::json::parse(sample.utf8, nullptr, false);
        if (document.is_discarded())
            sum.ok = false;
        else
            walk(document, sum);
        break;
    }
    case kQJsonDocument: {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(sample.bytes, &error);
        if (error.error != QJsonParseError::NoError)
            sum.ok = false;
        else
            walk(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()),
                 sum);
        break;
    }
    case kMemcpy: {
        // A static buffer reused across calls; ClobberMemory keeps the copy from being dropped,
        // and the last byte becomes the checksum so the result depends on it, which is also why
        // memcpy is left out of the agreement check.
        static std::vector<char> copy;
        copy.resize(sample.utf8.size());
        std::memcpy(copy.data(), sample.utf8.data(), sample.utf8.size());
        benchmark::ClobberMemory();
        sum.values = static_cast<unsigned char>(copy.back());
        break;
    }
    case kReaderCount:
        break;
    }
    // Keeps the checksum alive so no case's work is optimised away.
    benchmark::DoNotOptimize(sum);
    return sum;
}

// Keeps the console output and remembers bytes per second per "sample/reader"; with
// repetitions, the median.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Iteration runs go in with emplace, which leaves an existing entry in place; with repetitions
    // the first run's rate stays until the median aggregate overwrites it.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (run.error_occurred || rate == run.counters.end())
                continue;
            if (run.run_type == Run::RT_Iteration)
                m_rates.emplace(run.run_name.function_name, rate->second.value);
            else if (run.aggregate_name == "median")
                m_rates[run.run_name.function_name] = rate->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 for a name never run, which report() reads as a filtered-out benchmark.
    double rate(const std::string& name) const {
        const auto found = m_rates.find(name);
        return found == m_rates.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_rates;
};

// Prints one table row per sample and then summary rows comparing ReadJson with each peer. Only
// RapidJSON (ratio at least 0.7), nlohmann and QJsonDocument (ratio above 1) get targets; simdjson
// and memcpy rows carry no target and are never marked met or missed.
void report(const std::vector<Sample>& samples, const TableReporter& reporter,
            volantix::bench::Summary& summary) {
    // MB = 10^6 bytes of UTF-8 text, the same count for every reader.
    std::printf("\n%-14s %9s", "MB/s", "size MB");
    for (const char* name : kReaderNames)
        std::printf(" %13s", name);
    std::printf("\n");
    for (const Sample& sample : samples) {
        std::array<double, kReaderCount> mbps{};
        for (int r = 0; r < kReaderCount; ++r)
            mbps[static_cast<std::size_t>(r)] =
                reporter.rate(sample.name + "/" + kReaderNames[static_cast<std::size_t>(r)]) / 1e6;
        if (mbps[kReadJson] == 0) // left out by --benchmark_filter
            continue;
        std::printf("%-14s %9.3f", sample.name.c_str(), sample.utf8.size() / 1e6);
        for (const double value : mbps)
            std::printf(" %13.1f", value);
        std::printf("\n");

        for (int r = 1; r < kReaderCount; ++r) {
            const double peer = mbps[static_cast<std::size_t>(r)];
            volantix::bench::SummaryRow row;
            row.figure = "json " + sample.name + " MB/s";
            row.ours = mbps[kReadJson];
            row.peer = peer;
            row.peerName = kReaderNames[static_cast<std::size_t>(r)];
            // ReadJson at 350 MB/s against RapidJSON at 500 gives 0.7, which meets its target; a
            // peer with no rate gives 0.
            row.ratio = peer > 0 ? mbps[kReadJson] / peer : 0.0;
            if (r == kRapidJson) {
                row.target = ">= 0.7";
                row.met = row.ratio >= 0.7;
            } else if (r == kNlohmann || r == kQJsonDocument) {
                row.target = "> 1";
                row.met = row.ratio > 1.0;
            }
            summary.add(row);
        }
        // Documents per second is bytes per second over the document size: 100 MB/s on a 0.25 MB
        // document is 400 documents/s.
        if (sample.small) {
            const double size = static_cast<double>(sample.utf8.size());
            volantix::bench::SummaryRow row;
            row.figure = "json " + sample.name + " documents/s";
            row.ours = mbps[kReadJson] * 1e6 / size;
            row.peer = mbps[kRapidJson] * 1e6 / size;
            row.peerName = "RapidJSON";
            row.ratio = row.peer > 0 ? row.ours / row.peer : 0.0;
            summary.add(row);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace volantix::bench;
    // Must come before benchmark::Initialize, which would otherwise see --summary= and report it
    // as unrecognized.
    Summary summary(argc, argv);

    std::vector<Sample> samples;
    const auto add = [&samples](std::string name, std::string utf8, bool small) {
        Sample& sample = samples.emplace_back();
        sample.name = std::move(name);
        sample.utf8 = std::move(utf8);
        sample.small = small;
        sample.text =
            QString::fromUtf8(sample.utf8.data(), static_cast<qsizetype>(sample.utf8.size()));
        sample.bytes = QByteArray(sample.utf8.data(), static_cast<qsizetype>(sample.utf8.size()));
        sample.padded = simdjson::padded_string(sample.utf8);
    };
    // The benchmarks registered below capture references to these samples, so no sample is added
    // after them; five matches the adds that follow.
    samples.reserve(5);
    add("manifest-400", makeManifest(400), true);
    add("flights-2000", makeFlightList(2000), true);
    add("twitter-like", makeTwitterLike(), false);
    add("citm-like", makeCitmLike(), false);
    add("escapes", makeEscapeHeavy(), false);

    // A reader that rejects a document, or sees another tree, would be timed on something else:
    // check them all first.
    bool agree = true;
    for (const Sample& sample : samples) {
        // RapidJSON's checksum is the reference for every other reader, itself included, which
        // then fails only if it rejects the text.
        const Checksum expected = parseOnce(kRapidJson, sample);
        for (int r = 0; r < kMemcpy; ++r) {
            const Checksum sum = parseOnce(static_cast<Reader>(r), sample);
            if (!sum.ok || !(sum == expected)) {
                std::fprintf(stderr,
                             "%s on %s: %s, %llu values, %llu string bytes (RapidJSON: %llu, "
                             "%llu)\n",
                             kReaderNames[static_cast<std::size_t>(r)], sample.name.c_str(),
                             sum.ok ? "read" : "rejected",
                             static_cast<unsigned long long>(sum.values),
                             static_cast<unsigned long long>(sum.stringBytes),
                             static_cast<unsigned long long>(expected.values),
                             static_cast<unsigned long long>(expected.stringBytes));
                agree = false;
            }
        }
    }
    if (!agree) {
        std::fprintf(stderr, "bench_json: the readers disagree; nothing timed\n");
        return 1;
    }

    for (const Sample& sample : samples) {
        for (int r = 0; r < kReaderCount; ++r) {
            const std::string name = sample.name + "/" + kReaderNames[static_cast<std::size_t>(r)];
            // The sample is captured by reference and the reader by value; bytes processed are the
            // UTF-8 size per iteration for every reader, so rates compare directly.
            benchmark::RegisterBenchmark(name.c_str(), [&sample, r](benchmark::State& state) {
                for (auto _ : state)
                    parseOnce(static_cast<Reader>(r), sample);
                state.SetBytesProcessed(state.iterations() *
                                        static_cast<std::int64_t>(sample.utf8.size()));
            })->Unit(benchmark::kMicrosecond);
        }
    }

    // Takes the --benchmark options out of argv; anything left over is reported and ends the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TableReporter reporter;
    // The reporter collects each rate as it prints, and report() reads them after all runs are
    // over.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    report(samples, reporter, summary);
    return 0;
}
