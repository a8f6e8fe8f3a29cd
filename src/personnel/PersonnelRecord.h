#pragma once

#include <QString>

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

} // namespace volantix
