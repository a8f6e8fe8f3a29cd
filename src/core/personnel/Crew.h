#pragma once

#include "personnel/PersonnelRecord.h"

#include <QStringList>

namespace volantix {

// Who the three crew choosers offer for a flight, as "Last, First", in table order: pilots of the
// aircraft's type whose position is PIC or BOTH (PIC), SIC or BOTH (SIC), and the line crew of the
// departure station. Comparisons are exact; Active plays no part.
struct CrewChoices {
    QStringList pic;
    QStringList sic;
    QStringList lineCrew;
};
CrewChoices crewChoices(const PersonnelTable& people, const QString& aircraftType,
                        const QString& station);

// Which parts of the personnel screen a category choice (0 Pilot, 1 Line, 2 Operations,
// 3 Archive) shows: the pilot frame for pilots, the station frame for line crew, the phone and
// its carrier for everyone but the archive, whose phone is emptied.
struct CategoryLayout {
    bool pilotFrame = false;
    bool stationFrame = false;
    bool phone = true; // the phone box, its caption and the carrier frame
};
CategoryLayout categoryLayout(int category);

} // namespace volantix
