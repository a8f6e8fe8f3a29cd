#pragma once

#include "common/Status.h"
#include "loadsheet/SheetDocument.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace volantix {

// What became of an issued sheet.
enum class SheetAction { Sent, Failed, Printed, Saved };
// "sent", "failed", "printed", "saved": the record's own words (English), or as shown.
QString sheetActionText(SheetAction action, Wording wording);

// One issued sheet as the archive keeps it: everything its document was made from, what was
// done with it, and for a report the mail as it went out. Written once, never changed.
struct SheetRecord {
    QString station; // the program folder's name
    SheetAction action = SheetAction::Printed;
    QString reason;           // why a report was not sent
    QString savedTo;          // where the agent saved the PDF
    SheetDocumentInput sheet; // its `issued` is the record's time; the logo is not kept
    QString mailTo;           // the crew's addresses, joined by ","
    QString mailBcc;          // operations and archive, joined by ","
    QString mailSubject;
    QString mailBody;  // exactly as handed to the mail server
    QString pdfSha256; // of the PDF kept beside it, in hex; empty when none was kept
};

// The file's bytes in UTF-8: "sha256" first, the SHA-256 in hex of the canonical content (the
// record without its hash, written indented with its members sorted by name, as QJsonObject
// keeps them), then that content's members, indented for a person who opens it. A file laid out
// anew with the same content still checks as intact.
QByteArray recordFileBytes(const SheetRecord& record);

// What a file in the archive turned out to be.
enum class RecordCheck {
    Intact,     // a record whose stored hash matches its content
    Altered,    // a record whose content no longer matches its hash (or has none)
    Unreadable, // not a record: foreign, cut off, not JSON
};
// "intact", "altered", "unreadable".
QString recordCheckText(RecordCheck check);

// A file read back: the record (for Intact and Altered), and why it is altered or unreadable.
struct RecordReading {
    RecordCheck check = RecordCheck::Unreadable;
    SheetRecord record;
    QString problem;
};
RecordReading readRecordBytes(const QByteArray& bytes);

// What the history list shows of a file, without building the whole record.
struct RecordSummary {
    RecordCheck check = RecordCheck::Unreadable;
    QString problem;
    QDateTime time; // UTC; invalid when unreadable
    QString flight;
    QString registration;
    QString action; // as the record says it
    QString preparedBy;
};
RecordSummary readRecordSummary(const QByteArray& bytes);

// The document the record was made for, drawn again from what it keeps.
SheetDocument documentOf(const SheetRecord& record, const QString& logoPath = {});

} // namespace volantix
