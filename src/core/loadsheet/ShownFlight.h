#pragma once

#include <QString>

namespace volantix {

// What the windows show of the selected flight besides the sheet. The agent may type over any of
// it; the report and the printed sheet take it as shown.
struct ShownFlight {
    QString tail;         // Text4[0]
    QString aircraftType; // Text4[1]
    QString pic;          // Combo2[0]
    QString sic;          // Combo2[1]
    QString lineCrew;     // Combo2[2]
    QString departing;    // Text6[2]
};

} // namespace volantix
