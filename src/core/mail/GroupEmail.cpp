#include "mail/GroupEmail.h"

namespace volantix {

namespace {

bool selects(const PersonnelRecord& p, const GroupFilter& f) {
    const bool anyType = !f.specificAircraft;
    const bool typeMatches = f.specificAircraft && p.ACType == f.aircraftType;
    if (f.pic && p.Position == u"PIC" && (anyType || typeMatches))
        return true;
    if (f.sic && p.Position == u"SIC" && (anyType || typeMatches))
        return true;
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

} // namespace volantix
