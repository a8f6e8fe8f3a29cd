#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// Parses exactly "YYYY-MM-DD" naming a real calendar day.
std::optional<std::chrono::sys_days> parseIsoDate(std::string_view text);
std::string formatIsoDate(std::chrono::sys_days day);

// Minutes since midnight as "HH:MM:SS"; the caller keeps minutes below one day.
std::string formatClock(int minutes);

} // namespace sim
