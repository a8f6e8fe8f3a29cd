#pragma once

#include "common/Status.h"

#include <QString>

#include <optional>
#include <vector>

namespace volantix {

// The agency settings file in the program folder.
inline constexpr const char* kAgencyFile = "AgencyInfo.csv";

// The agency's settings: one record of AgencyInfo.csv. Every field may be empty.
struct AgencySettings {
    QString AgencyName;
    QString SMTPServer;
    QString EmailUser;
    QString EmailPassword;
    QString FromAddress;
    QString SMTPport;
    QString AgencyAdd1;
    QString AgencyAdd2;
    QString dataName;
    QString AgencyCounty;
    QString Phone;
    QString Email;
    QString NetworkPath;
    QString PersonCat1;
    QString PersonCat2;
    QString PersonCat3;
    QString PersonCat4;
    std::optional<qint32> Authorization;

    bool operator==(const AgencySettings&) const = default;
};

// `rs`: the settings table. In normal use it holds exactly one record, the first is in force.
using AgencyTable = std::vector<AgencySettings>;

// One text field of the record with its file position (0-based), name, width in characters and
// the caption the setup window gives its box.
struct AgencyTextField {
    int position;
    const char* name;
    int width;
    QString AgencySettings::*member;
    const char* label;
};

// The 17 text fields in file order; Authorization is the 18th field, at position 17.
const std::vector<AgencyTextField>& agencyTextFields();

inline constexpr int kAgencyFieldCount = 18;

// Reads one line: pieces split at every comma, a missing or unfit piece leaves its field empty.
AgencySettings parseAgencyLine(const QString& line);
// Writes one record as its 18 values joined by commas, without the line ending.
QString formatAgencyLine(const AgencySettings& record);

// Appends one record per line of `folder`/`filename` (letter case of the name ignored) to `r`.
// A missing or unreadable file leaves `r` unchanged, silently.
void readAgencyFile(AgencyTable& r, const QString& folder, const QString& filename);

// Rewrites `folder`/`filename` from `r`, one CR LF line per record; an empty table gives an empty
// file. On failure the previous file stays whole and the error names the path and the reason.
Status writeAgencyFile(const AgencyTable& r, const QString& folder, const QString& filename);

// What "SAVE" of the setup window does with what it holds. `typed` is the record as typed: the
// password and the chosen data folder included.
//
// The port kept: the typed text when it is a whole number, else "465".
QString agencyPortOrDefault(const QString& typed);
// Whether the agency's e-mail has one of the endings ".com", ".net", ".org", ".edu" or ".us"
// somewhere in it (letter case as written).
bool hasAgencyEmailEnding(const QString& email);
// The record "SAVE" stores, and whether it may: the port made usable first (it counts even when
// the save is refused, and the window shows it), then the e-mail's ending, then the first value
// the file cannot hold, in the order of the file (a comma or a line break would shift every later
// field; more characters than its field takes), named by its caption.
struct CheckedAgencySettings {
    AgencySettings settings;
    Status status;
};
CheckedAgencySettings checkAgencySettings(AgencySettings typed);
// The record as stored: the typed one without the password, which goes to the credential store.
AgencySettings storedAgencySettings(AgencySettings typed);

} // namespace volantix
