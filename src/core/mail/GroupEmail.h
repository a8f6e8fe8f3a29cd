#pragma once

#include "personnel/PersonnelRecord.h"

#include <QString>

#include <vector>

namespace volantix {

// The filter of the group e-mail, as its frame shows it.
struct GroupFilter {
    bool pic = false;
    bool sic = false;
    bool lineCrew = false;
    bool operations = false;
    bool specificAircraft = false; // else "Any Aircraft"
    QString aircraftType;
    bool specificStation = false;
    QString station;
};

// Positions in `people` of everyone the filter selects, in table order, each once: pilots by
// position (and type), line crew (of one station), operations. Comparisons are exact.
std::vector<size_t> groupRecipients(const PersonnelTable& people, const GroupFilter& filter);

} // namespace volantix
