#pragma once

#include "dcs/DcsRequests.h"
#include "loadsheet/AircraftFiles.h"
#include "loadsheet/LoadSheet.h"

#include <QStringList>

#include <optional>

namespace volantix {

// What an aircraft file put on the sheet.
struct AircraftFileApplied {
    std::optional<PointOfSale> pointOfSale; // from a Z2 row: the codes of every later request
    std::optional<int> seats;               // from an S1 row: passenger seats
    QStringList problems; // limits that are no numbers, each kept at its value and named
};

// The crew seats the sheet counts into Crew Weight: P6, P7, and P8 "Fwd Attendant", P9 "Aft
// Attendant", P10 "Observer" only under exactly those names.
bool isCountedCrewSeat(const AircraftConfigItem& item);
// B4 to B8, added into Galley/Closet.
bool isGalleyItem(const QString& code);

// Puts an aircraft file (`rs1`) on the sheet, row by row in file order and by code: Z2 the
// point-of-sale codes; W1 Basic Empty Weight as written; W2, W4, W5 the takeoff, ramp and landing
// limits (the whole text a number); W3 the zero-fuel limit (its leading number); P6, P7 and the
// seats P8 "Fwd Attendant", P9 "Aft Attendant", P10 "Observer" added into Crew Weight; B4 to B8
// added into Galley/Closet; F5 Taxi Burn as written; S1 the passenger seats (a whole number, for
// the plausibility checks). The last row wins for Z2, W1 to W5, F5 and S1.
// A limit the file does not give keeps its value. The sheet is not recalculated here.
AircraftFileApplied applyAircraftFile(const AircraftConfigTable& file, LoadSheet& sheet);

} // namespace volantix
