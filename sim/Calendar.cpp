/*
 * Turns "YYYY-MM-DD" text into a checked calendar day and back, and minutes past midnight into a
 * clock string with zero seconds; the two date functions and the clock are independent.
 */
#include "Calendar.h"

#include <cstdio>

namespace sim {

namespace {

// Accumulates count decimal digits from index from into value, failing on the first non-digit; the
// caller must keep from + count within text.
bool digitsAt(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::optional<std::chrono::sys_days> parseIsoDate(std::string_view text) {
    // Checking the length first keeps every index that digitsAt reads within 0 to 9.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    int y = 0;
    int m = 0;
    int d = 0;
    if (!digitsAt(text, 0, 4, y) || !digitsAt(text, 5, 2, m) || !digitsAt(text, 8, 2, d)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{y},
                                          std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // Rejects well-formed text naming no real day, such as month 00 or 2023-02-30.
    if (!ymd.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{ymd};
}

std::string formatIsoDate(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

std::string formatClock(int minutes) {
    char text[16];
    // For example, 330 minutes gives "05:30:00".
    std::snprintf(text, sizeof text, "%02d:%02d:00", (minutes / 60) % 100, minutes % 60);
    return text;
}

} // namespace sim
