#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace volantix {

// One person of the personnel list (`rs3`, Personnel.csv). Every field may be empty.
struct PersonnelRecord {
    QString Last;
    QString First;
    QString Category;
    QString ACType;
    QString Position;
    QString Station;
    QString Email;
    QString Phone;
    std::optional<qint32> Carrier;
    std::optional<bool> Active;

    bool operator==(const PersonnelRecord&) const = default;
};

using PersonnelTable = std::vector<PersonnelRecord>;

// The carriers a person's phone can be on, by carrier code (the index of the screen's choice).
inline constexpr int kCarrierCount = 14;
inline constexpr std::array<const char*, kCarrierCount> kCarrierCaptions = {
    "Do Not Use",
    "ATT (Send to email)",
    "Boost Mobile",
    "Cricket Wireless",
    "Google Project ",
    "Republic Wireless",
    "Sprint",
    "Straight Talk/ Xfinity",
    "T-Mobile",
    "Ting",
    "Tracfone (send to email)",
    "US Cellular",
    "Verizon/Spectrum",
    "Virgin Mobile"};

} // namespace volantix
