#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace volantix {

// One row of the fleet list ACinfo.cdb (`rs2`).
struct FleetEntry {
    QString Code;
    QString ACtail;
    QString ACtype;
    QString ACflap;
};

// One row of an aircraft file EFB_AC_<tail>.cdb (`rs1`).
struct AircraftConfigItem {
    QString Code;
    QString Name;
    QString Value1;
    QString Value2;
};

using FleetTable = std::vector<FleetEntry>;
using AircraftConfigTable = std::vector<AircraftConfigItem>;

// Column widths in characters. A longer value cannot be stored and leaves its column empty.
// The aircraft file's Code column takes three characters so that "P10" keeps its code.
struct FleetWidths {
    static constexpr int Code = 2, ACtail = 10, ACtype = 20, ACflap = 2;
};
struct AircraftConfigWidths {
    static constexpr int Code = 3, Name = 20, Value1 = 20, Value2 = 20;
};

// The data fields 2 to 5 of every data row of a .cdb text, double quotes deleted. A data row is
// a line whose field 0 is exactly "0x00000000"; any other line is skipped. Missing fields of a
// short row are empty.
std::vector<std::array<QString, 4>> parseCdbRows(const QString& text);
std::vector<std::array<QString, 4>> parseCdbRows(const QStringList& lines);

// Appends the fleet list `dataFolder`/`filename`.cdb to `r`; the name's letter case is ignored.
// A missing or unreadable file leaves `r` unchanged, silently.
void readFleetList(FleetTable& r, const QString& dataFolder, const QString& filename);

// Appends the aircraft file `dataFolder`/EFB_AC_`tail`.cdb to `r`. A tail that is not a plain
// file name (a separator, "..", a drive, a control character) is never looked up.
void readAircraftFile(AircraftConfigTable& r, const QString& dataFolder, const QString& tail);

// The fleet as the window keeps it: slots 0 to 50.
struct FleetSlots {
    static constexpr int kCount = 51;
    std::array<QString, kCount> FleetTail;
    std::array<QString, kCount> FleetType;
    std::array<QString, kCount> FleetFlap;

    // Copies the first 51 rows of `fleet` into the slots, emptying the rest; returns how many
    // rows did not fit.
    int fill(const FleetTable& fleet);
    // Type of the first slot whose tail is exactly `tail`, or empty text.
    QString typeOf(const QString& tail) const;
    // Type of slot `slot`, or empty text outside 0 to 50.
    QString typeAt(int slot) const;
};

} // namespace volantix
