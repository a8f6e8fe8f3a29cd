// Reading speed of ReadJson against nlohmann::json, RapidJSON (DOM) and QJsonDocument on the
// same generated documents. Every reader builds its whole tree and drops it in each iteration.
// Throughput is counted in UTF-8 bytes of the document for all four, so the figures compare
// directly although ReadJson reads a QString (converted once, outside the timed loop).

#include "JsonSamples.h"

#include "dcs/json/JsonConverter.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Sample {
    std::string name;
    std::string utf8;
    QString text;     // for ReadJson
    QByteArray bytes; // for QJsonDocument
};

enum Reader { kReadJson, kRapidJson, kNlohmann, kQJsonDocument, kReaderCount };
constexpr std::array<const char*, kReaderCount> kReaderNames = {"ReadJson", "RapidJSON", "nlohmann",
                                                                "QJsonDocument"};

// Parses once with the given reader; false when it rejects the text.
bool parseOnce(Reader reader, const Sample& sample) {
    switch (reader) {
    case kReadJson: {
        const volantix::json::JsonValue root = volantix::json::ReadJson(sample.text);
        benchmark::DoNotOptimize(root);
        return !root.isEmpty();
    }
    case kRapidJson: {
        rapidjson::Document document;
        document.Parse(sample.utf8.data(), sample.utf8.size());
        benchmark::DoNotOptimize(document);
        return !document.HasParseError();
    }
    case kNlohmann: {
        const auto document = nlohmann::json::parse(sample.utf8, nullptr, false);
        benchmark::DoNotOptimize(document);
        return !document.is_discarded();
    }
    case kQJsonDocument: {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(sample.bytes, &error);
        benchmark::DoNotOptimize(document);
        return error.error == QJsonParseError::NoError;
    }
    case kReaderCount:
        break;
    }
    return false;
}

// Keeps the console output and remembers bytes per second per "sample/reader".
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (run.run_type == Run::RT_Iteration && !run.error_occurred &&
                rate != run.counters.end()) {
                m_rates[run.benchmark_name()] = rate->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double rate(const std::string& name) const {
        const auto found = m_rates.find(name);
        return found == m_rates.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_rates;
};

void printTable(const std::vector<Sample>& samples, const TableReporter& reporter) {
    // MB = 10^6 bytes of UTF-8 text, the same count for every reader.
    std::printf("\n%-14s %9s", "MB/s", "size MB");
    for (const char* name : kReaderNames) {
        std::printf(" %13s", name);
    }
    for (int r = 1; r < kReaderCount; ++r) {
        std::printf("  %s/%-13s", "ReadJson", kReaderNames[static_cast<std::size_t>(r)]);
    }
    std::printf("\n");
    for (const Sample& sample : samples) {
        std::array<double, kReaderCount> mbps{};
        for (int r = 0; r < kReaderCount; ++r) {
            mbps[static_cast<std::size_t>(r)] =
                reporter.rate(sample.name + "/" + kReaderNames[static_cast<std::size_t>(r)]) / 1e6;
        }
        std::printf("%-14s %9.2f", sample.name.c_str(), sample.utf8.size() / 1e6);
        for (const double value : mbps) {
            std::printf(" %13.1f", value);
        }
        for (int r = 1; r < kReaderCount; ++r) {
            const double peer = mbps[static_cast<std::size_t>(r)];
            std::printf("  %20.2fx", peer > 0 ? mbps[kReadJson] / peer : 0.0);
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace volantix::bench;

    std::vector<Sample> samples;
    const auto add = [&samples](std::string name, std::string utf8) {
        Sample sample{std::move(name), std::move(utf8), {}, {}};
        sample.text =
            QString::fromUtf8(sample.utf8.data(), static_cast<qsizetype>(sample.utf8.size()));
        sample.bytes = QByteArray(sample.utf8.data(), static_cast<qsizetype>(sample.utf8.size()));
        samples.push_back(std::move(sample));
    };
    add("manifest-400", makeManifest(400));
    add("flights-2000", makeFlightList(2000));
    add("twitter-like", makeTwitterLike());
    add("citm-like", makeCitmLike());
    add("escapes", makeEscapeHeavy());
    add("mixed-20MB", makeMixed(20'000'000));

    // A reader that rejects a document would be timed on its error path: check them all first.
    for (const Sample& sample : samples) {
        for (int r = 0; r < kReaderCount; ++r) {
            if (!parseOnce(static_cast<Reader>(r), sample)) {
                std::fprintf(stderr, "%s rejects %s\n", kReaderNames[static_cast<std::size_t>(r)],
                             sample.name.c_str());
                return 1;
            }
        }
    }

    for (const Sample& sample : samples) {
        for (int r = 0; r < kReaderCount; ++r) {
            const std::string name = sample.name + "/" + kReaderNames[static_cast<std::size_t>(r)];
            benchmark::RegisterBenchmark(name.c_str(), [&sample, r](benchmark::State& state) {
                for (auto _ : state) {
                    parseOnce(static_cast<Reader>(r), sample);
                }
                state.SetBytesProcessed(state.iterations() *
                                        static_cast<std::int64_t>(sample.utf8.size()));
            })->Unit(benchmark::kMicrosecond);
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printTable(samples, reporter);
    return 0;
}
