/*
 * Builds the crew chooser lists from the personnel table in one pass, and maps a category choice
 * to the frames the personnel screen shows.
 */
#include "personnel/Crew.h"

namespace volantix {

CrewChoices crewChoices(const PersonnelTable& people, const QString& aircraftType,
                        const QString& station) {
    CrewChoices choices;
    for (const PersonnelRecord& person : people) {
        const QString shown = person.Last + QStringLiteral(", ") + person.First;
        // Category and type must match exactly, case included, so "pilot" does not count.
        const bool pilotOfType = person.Category == u"Pilot" && person.ACType == aircraftType;
        // A BOTH pilot goes into both the PIC and the SIC list.
        if (pilotOfType && (person.Position == u"PIC" || person.Position == u"BOTH"))
            choices.pic.append(shown);
        if (pilotOfType && (person.Position == u"SIC" || person.Position == u"BOTH"))
            choices.sic.append(shown);
        if (person.Category == u"Line" && person.Station == station)
            choices.lineCrew.append(shown);
    }
    return choices;
}

CategoryLayout categoryLayout(int category) {
    CategoryLayout layout;
    layout.pilotFrame = category == 0;
    layout.stationFrame = category == 1;
    // Any value but 3 shows the phone, out-of-range ones such as 4 or -1 included; those show
    // neither frame.
    layout.phone = category != 3;
    return layout;
}

} // namespace volantix
