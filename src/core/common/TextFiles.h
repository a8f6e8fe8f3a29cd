#pragma once

#include "common/Status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace volantix {

// Turns the bytes of a data file into text: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is dropped), otherwise Windows-1252, the code page older files were written in.
QString decodeDataText(const QByteArray& bytes);

// Splits text into lines. A line ends at CR LF, at a lone CR or at a lone LF (files edited by
// hand on other systems); a last line without an ending counts, an ending at the very end does
// not start another line.
QStringList splitLines(const QString& text);

// Finds `name` in `folder` without regard to letter case, on every file system. An exact match
// wins over a case-insensitive one. Returns the full path of a regular file, or nothing.
std::optional<QString> findFileNoCase(const QString& folder, const QString& name);

// Reads a whole data file as text. Nothing when the file does not exist or cannot be read.
std::optional<QString> readDataFile(const QString& path);

// The lines of `folder`/`name` (letter case of the name ignored); nothing when the file is
// missing or cannot be read.
std::optional<QStringList> readDataLines(const QString& folder, const QString& name);

// Rewrites `folder`/`name` (the file of that name in any letter case, if there is one) with one
// CR LF line per entry, through writeDataFile.
Status writeDataLines(const QString& folder, const QString& name, const QStringList& lines);

// True when `name` can stand alone as a file name inside a folder: not empty, no path separator,
// no drive, no "..", no control character. Text from outside (a tail from the DCS) is checked
// with this before it becomes part of a path.
bool isPlainFileName(const QString& name);

// A part of a file name made from outside text (a flight number, a registration): anything but
// letters, digits, "-" and "_" becomes "-", and it is cut to `maxLength` characters, so it is safe
// on any file system and can never climb out of its folder. An empty part is "-".
QString fileNamePart(const QString& text, int maxLength = 40);

// `From` with every character of `What` removed, one character of `What` at a time.
QString StripOut(const QString& From, const QString& What);
// True when `Fname` names an existing regular, non-hidden file, or when a name with * or ?
// matches a file of its folder; false for an empty name or a name ending in a backslash.
bool FileExists(const QString& Fname);

// The drive a path lies on, as the setup window's drive list shows it: "D:" for a path with a
// drive letter, else the root of the mounted volume that holds it.
QString driveOf(const QString& path);

// Writes `text` as UTF-8 through a temporary file that replaces `path` only when complete, so a
// crash or a full disk leaves the previous file whole. The error names the path and the reason.
Status writeDataFile(const QString& path, const QString& text);

} // namespace volantix
