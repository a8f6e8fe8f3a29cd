#pragma once

#include "common/Status.h"
#include "personnel/PersonnelRecord.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace volantix {

// Field widths in characters; a longer value cannot be stored.
struct PersonnelWidths {
    static constexpr int Last = 30, First = 20, Category = 10, ACType = 20, Position = 4,
                         Station = 4, Email = 100, Phone = 20;
};

// Reads one line of Personnel.csv: pieces split at every comma, double quotes removed, the
// first ten stored in field order. A piece a field cannot take (too long, not a number for
// Carrier, not a truth value for Active) leaves that field empty.
PersonnelRecord parsePersonnelLine(const QString& line);
// One line without its ending: the ten values joined by commas, Carrier in digits, Active as
// True or False.
QString formatPersonnelLine(const PersonnelRecord& record);

// Appends the people of `folder`/`filename` (letter case of the name ignored) to `r`, skipping
// empty lines. A missing or unreadable file leaves `r` unchanged, silently.
void readPersonnelFile(PersonnelTable& r, const QString& folder, const QString& filename);

// Rewrites `folder`/`filename` from `r`, one CR LF line per person. On failure the previous file
// stays whole and the error names the path and the reason.
Status writePersonnelFile(const PersonnelTable& r, const QString& folder, const QString& filename);

// This station's changes to the people since its last save: those added, and those deleted, each
// known by its whole record (another station may have moved them to another line).
struct PersonnelChanges {
    PersonnelTable added;
    PersonnelTable deleted;
};
// The table after `changes` are made to what the file holds now: each deleted record takes out
// the first equal one (none, when another station took it out already), then the added ones
// follow in order.
PersonnelTable mergePersonnel(PersonnelTable onDisk, const PersonnelChanges& changes);

// What the personnel screen holds when "Save" is pressed.
struct PersonInput {
    QString first;        // Text2[0]
    QString last;         // Text2[1]
    int category = 0;     // the checked category choice: 0 Pilot, 1 Line, 2 Operations, 3 Archive
    QString categoryName; // its caption, as the agency names it
    std::optional<QString> acType;   // selected item of the aircraft-type list, if any
    std::optional<QString> position; // selected item of the position list, if any
    QString station;                 // Text2[7]
    QString phone;                   // Text2[6]
    QString email;                   // Text2[8]
    int carrier = 0;                 // index of the checked carrier choice
    bool active = true;
};

inline constexpr const char* kMissingInformationTitle = "Missing Information";

// The first reason the input cannot be saved, in the order the screen checks it, with the title
// of its box: the four "Missing Information" checks of what the category shows (categoryLayout),
// then values the file cannot hold (a comma or line break, which would shift every later field,
// or a value longer than its field).
Status checkPersonInput(const PersonInput& input);

// The record a valid input makes: a pilot keeps type and position and no station; anyone else
// keeps the station and no type or position.
PersonnelRecord recordFromInput(const PersonInput& input);

// One line of the screen's list of people: "Last, First", then category, type, position,
// station and e-mail, separated by tabs.
QString personnelListLine(const PersonnelRecord& record);

} // namespace volantix
