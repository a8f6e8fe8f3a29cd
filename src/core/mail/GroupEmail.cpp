/*
 * Selects personnel for a group e-mail from the filter boxes, works out which filter controls are
 * enabled, and lists the aircraft types offered. A person is selected by the first rule they meet,
 * so each index appears once.
 */
#include "mail/GroupEmail.h"

namespace volantix {

namespace {

bool selects(const PersonnelRecord& p, const GroupFilter& f) {
    const bool anyType = !f.specificAircraft;
    // A type can only match while "Specific Aircraft" is on; otherwise every pilot's type passes.
    const bool typeMatches = f.specificAircraft && p.ACType == f.aircraftType;
    if (f.pic && p.Position == u"PIC" && (anyType || typeMatches))
        return true;
    if (f.sic && p.Position == u"SIC" && (anyType || typeMatches))
        return true;
    // The station filter narrows line crew only, never pilots or operations.
    if (f.lineCrew && p.Category == u"Line" && (!f.specificStation || p.Station == f.station))
        return true;
    return f.operations && p.Category == u"Operations";
}

} // namespace

std::vector<size_t> groupRecipients(const PersonnelTable& people, const GroupFilter& filter) {
    std::vector<size_t> selected;
    for (size_t i = 0; i < people.size(); ++i) {
        if (selects(people[i], filter))
            selected.push_back(i);
    }
    return selected;
}

GroupFilterControls groupFilterControls(bool pic, bool sic, bool lineCrew,
                                        bool specificStationChecked) {
    return {pic || sic, lineCrew, specificStationChecked};
}

QStringList groupAircraftTypes(const FleetSlots& fleet) {
    QStringList types;
    // Stops one slot short of kCount, so the last slot is never offered. Repeats, empty texts
    // among them, are kept only at their first slot.
    for (int slot = 0; slot < FleetSlots::kCount - 1; ++slot) {
        const QString& type = fleet.FleetType[size_t(slot)];
        if (!types.contains(type))
            types.append(type);
    }
    return types;
}

} // namespace volantix
