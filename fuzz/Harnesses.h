#pragma once

// One plain function per reader of outside input. The libFuzzer entry points and the regression
// test both call these, so an input that once broke a reader is replayed by the normal build too.

#include <cstddef>
#include <cstdint>

namespace volantix::fuzz {

using Harness = void (*)(const std::uint8_t* data, std::size_t size);

void readJsonHarness(const std::uint8_t* data, std::size_t size);
void flightListHarness(const std::uint8_t* data, std::size_t size);
void manifestHarness(const std::uint8_t* data, std::size_t size);
void cdbRowsHarness(const std::uint8_t* data, std::size_t size);
void personnelLineHarness(const std::uint8_t* data, std::size_t size);
void agencyLineHarness(const std::uint8_t* data, std::size_t size);
void numericTextHarness(const std::uint8_t* data, std::size_t size);
void textFilesHarness(const std::uint8_t* data, std::size_t size);
void archiveRecordHarness(const std::uint8_t* data, std::size_t size);
void keptAnswerHarness(const std::uint8_t* data, std::size_t size);

struct NamedHarness {
    const char* name; // folder name under fuzz/corpus and fuzz/regressions
    Harness run;
};

inline constexpr NamedHarness kHarnesses[] = {
    {"readjson", readJsonHarness},           {"flightlist", flightListHarness},
    {"manifest", manifestHarness},           {"cdbrows", cdbRowsHarness},
    {"personnelline", personnelLineHarness}, {"agencyline", agencyLineHarness},
    {"numerictext", numericTextHarness},     {"textfiles", textFilesHarness},
    {"archiverecord", archiveRecordHarness}, {"keptanswer", keptAnswerHarness},
};

} // namespace volantix::fuzz
