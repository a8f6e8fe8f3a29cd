#pragma once

#include "archive/SheetRecord.h"
#include "common/Status.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <vector>

namespace volantix {

// What the history window asks for: the days from..to (both included, in the agent's time
// zone), and parts of a flight number and a registration (letter case ignored; empty: any).
struct HistoryFilter {
    QDate from;
    QDate to;
    QString flight;
    QString registration;
};

// One file of the archive as the history list shows it.
struct HistoryEntry {
    QString path;
    QDateTime time; // UTC: the record's time, or for an unreadable file its name's or its own
    QString flight;
    QString registration;
    QString action;
    QString preparedBy;
    RecordCheck check = RecordCheck::Unreadable;
    QString problem; // why it is altered or unreadable
};

// A record kept in the archive: where, and why its PDF was not kept with it (empty when it was,
// or when there was none to keep).
struct ArchivedRecord {
    QString path;
    QString pdfProblem;
};

// Whether the PDF beside a record is the one written with it.
enum class PdfCheck { Matches, Differs, Missing, NoneKept };

// The archive of issued sheets in the data folder: Archive/<yyyy>/<mm>/ by the record's UTC
// time, one JSON record and its PDF per sheet under one base name. A record is written once under
// a name no other writer holds and is never rewritten or deleted; the folders are the only index,
// so stations sharing the data folder add to it without a lock and without a shared file.
class SheetArchive {
public:
    // Larger than any record a flight could make; a larger file is not read.
    static constexpr qint64 kMaxRecordBytes = 16 * 1024 * 1024;

    explicit SheetArchive(QString dataFolder);

    QString root() const;
    QString folderFor(const QDateTime& time) const;
    // "<yyyyMMdd-HHmmss>Z_<flight>_<registration>" in UTC, the parts through fileNamePart.
    static QString baseName(const QDateTime& time, const QString& flight,
                            const QString& registration);

    // Writes the record, and `pdf` beside it when not empty, each to a temporary name in the
    // folder first and then moved to a name nobody holds: a base name already taken gets "-2",
    // "-3", ... The PDF takes the name first, so a record names (by its hash) only a PDF that is
    // there. A PDF that cannot be kept does not hold the record back: it is kept without one, and
    // says so. The record's path, or why it was not kept (path and reason), with nothing of it
    // left behind.
    Result<ArchivedRecord> write(SheetRecord record, const QByteArray& pdf) const;

    // The files whose time falls in the filter's days, newest first. Only the months those days
    // touch are opened, and only files whose name says they are in range are read; a file that
    // is not a record is listed as unreadable (unless a flight or registration is asked for).
    std::vector<HistoryEntry> list(const HistoryFilter& filter,
                                   const QTimeZone& zone = QTimeZone::systemTimeZone()) const;

    static RecordReading read(const QString& path);
    static PdfCheck checkPdf(const QString& recordPath, const SheetRecord& record);
    // The PDF's path beside a record.
    static QString pdfPathOf(const QString& recordPath);

private:
    QString m_dataFolder;
};

// What the history window says of an opened file, a line each: what was done when and by which
// station, who prepared it, the mail's recipients, whether the record and its PDF are as written.
QStringList describeRecord(const RecordReading& reading, PdfCheck pdf,
                           const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace volantix
