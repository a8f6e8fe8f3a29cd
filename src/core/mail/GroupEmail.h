#pragma once

#include "loadsheet/AircraftFiles.h"
#include "personnel/PersonnelRecord.h"

#include <QString>
#include <QStringList>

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

// Which filter controls can be used: the aircraft choice with PIC or SIC, "Specific Station"
// with Line Crew (its mark stays as it is), the station box while "Specific Station" is checked.
struct GroupFilterControls {
    bool aircraftChoice = false;
    bool specificStation = false;
    bool stationBox = false;
};
GroupFilterControls groupFilterControls(bool pic, bool sic, bool lineCrew,
                                        bool specificStationChecked);

// The types "Specific Aircraft Type" offers: the fleet's type slots 0 to 49 in order, each text
// once. Slots the fleet leaves empty give one empty entry; slot 50 is never offered.
QStringList groupAircraftTypes(const FleetSlots& fleet);

} // namespace volantix
