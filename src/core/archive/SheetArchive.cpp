#include "archive/SheetArchive.h"

#include "common/Sha256.h"
#include "common/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace volantix {

namespace {

constexpr int kMaxSuffix = 999;
constexpr int kNameTimeLength = 16; // "yyyyMMdd-HHmmssZ"
// Fewer files than this a thread are read by the calling thread alone.
constexpr size_t kFilesPerHelper = 64;

Status couldNotKeep(const QString& path, const QString& why) {
    return Status::failure(QCoreApplication::translate("SheetArchive", "Could not save %1: %2")
                               .arg(QDir::toNativeSeparators(path), why));
}

// A file in the archive folder under a name of its own, removed again unless moved into place.
class PartFile {
public:
    explicit PartFile(const QString& folder) {
        m_path = QDir(folder).filePath(
            QStringLiteral(".vx-%1-%2.part")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
    }
    ~PartFile() {
        if (!m_placed)
            QFile::remove(m_path);
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // Writes the bytes, to the disk and not only to its cache, and makes the file read-only:
    // a record is not to be changed, and every station sharing the folder may read it.
    Status write(const QByteArray& bytes) {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return couldNotKeep(m_path, file.errorString());
        if (file.write(bytes) != bytes.size() || !file.flush())
            return couldNotKeep(m_path, file.errorString());
#ifdef Q_OS_UNIX
        if (::fsync(file.handle()) != 0)
            return couldNotKeep(m_path, QString::fromLocal8Bit(std::strerror(errno)));
#endif
        file.close();
        if (file.error() != QFileDevice::NoError)
            return couldNotKeep(m_path, file.errorString());
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther);
        return Status::success();
    }

    enum class Move { Placed, Taken, Failed };
    // Moves the file to `target` unless a file of that name is there: never replaces one, also
    // when another station takes the name at the same moment.
    Move moveTo(const QString& target, QString* why) {
        const Move move = moveOnce(target, why);
        m_placed = move == Move::Placed;
        return move;
    }
    // Takes the file placed at `target` back under its own name, to be removed with it.
    void takeBack(const QString& target) {
        if (!m_placed)
            return;
        if (!QFile::rename(target, m_path))
            QFile::remove(target);
        m_placed = false;
    }

private:
    Move moveOnce(const QString& target, QString* why) const {
#ifdef Q_OS_UNIX
        const QByteArray from = QFile::encodeName(m_path);
        const QByteArray to = QFile::encodeName(target);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0)
            return Move::Placed;
        if (errno == EEXIST)
            return Move::Taken;
        // File systems without that rename (some network shares) still refuse a second link.
        if (errno == EINVAL || errno == ENOSYS) {
            if (::link(from.constData(), to.constData()) == 0) {
                ::unlink(from.constData());
                return Move::Placed;
            }
            if (errno == EEXIST)
                return Move::Taken;
        }
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return Move::Failed;
#else
        if (QFileInfo::exists(target))
            return Move::Taken;
        QFile file(m_path);
        if (file.rename(target))
            return Move::Placed;
        if (QFileInfo::exists(target))
            return Move::Taken;
        *why = file.errorString();
        return Move::Failed;
#endif
    }

    QString m_path;
    bool m_placed = false;
};

constexpr const char* kNameTimeFormat = "yyyyMMdd-HHmmss";

// True when a name starts the way a record's does: digits, "-", digits, "Z".
bool hasTimeName(const QString& name) {
    if (name.size() < kNameTimeLength || name.at(kNameTimeLength - 1) != u'Z')
        return false;
    for (int i = 0; i < kNameTimeLength - 1; ++i)
        if (i == 8 ? name.at(i) != u'-' : !name.at(i).isDigit())
            return false;
    return true;
}

// The time a file's name starts with ("20261213-034107Z_..."), or nothing.
std::optional<QDateTime> nameTime(const QString& name) {
    if (!hasTimeName(name))
        return std::nullopt;
    QDateTime time =
        QDateTime::fromString(name.left(kNameTimeLength - 1), QLatin1String(kNameTimeFormat));
    if (!time.isValid()) // digits that are no date, such as a 13th month
        return std::nullopt;
    time.setTimeZone(QTimeZone::utc());
    return time;
}

// A file of the archive's bytes, or why they were not read: records are small, so a file far
// larger is none.
Result<QByteArray> readArchiveFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(file.errorString());
    if (file.size() > SheetArchive::kMaxRecordBytes)
        return Status::failure(
            QCoreApplication::translate("SheetArchive", "Too large for a record."));
    return file.readAll();
}

HistoryEntry entryOf(const QString& path, RecordSummary s) {
    return {path,
            s.time,
            std::move(s.flight),
            std::move(s.registration),
            std::move(s.action),
            std::move(s.preparedBy),
            s.check,
            std::move(s.problem)};
}

// One file of the archive read for the list. A file that is no record (or names no time) keeps
// its place by its name's time, or else by its own.
HistoryEntry readEntry(const QString& path) {
    HistoryEntry entry;
    entry.path = path;
    if (const Result<QByteArray> bytes = readArchiveFile(path))
        entry = entryOf(path, readRecordSummary(*bytes));
    else
        entry.problem = bytes.error();
    if (!entry.time.isValid())
        entry.time =
            nameTime(QFileInfo(path).fileName()).value_or(QFileInfo(path).lastModified().toUTC());
    return entry;
}

// The names of the files QDir::Files lists in a folder (plain files and links to them, hidden
// ones left out), in the folder's own order, PDFs left out. On Unix straight from readdir, which
// gives each entry's type with its name: a busy month's ten thousand entries, records and their
// PDFs, then cost no stat and no QFileInfo each, and only the ones in range become paths.
std::vector<QString> recordNames(const QString& folder) {
    std::vector<QString> names;
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(folder);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') // ".", ".." and hidden files, as QDir::Files leaves them
            continue;
        const QLatin1StringView bytes(entry->d_name);
        if (bytes.endsWith(QLatin1StringView(".pdf"), Qt::CaseInsensitive))
            continue; // half of them, known without decoding the name
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            file = ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (file) // the archive's own names are ASCII, which Latin-1 reads as UTF-8 would
            names.push_back(
                std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; })
                    ? QString(bytes)
                    : QFile::decodeName(entry->d_name));
    }
    ::closedir(dir);
#else
    QDirIterator files(folder, QDir::Files);
    while (files.hasNext()) {
        files.next();
        if (!files.fileName().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            names.push_back(files.fileName());
    }
#endif
    return names;
}

bool matches(const QString& value, const QString& wanted) {
    return wanted.trimmed().isEmpty() || value.contains(wanted.trimmed(), Qt::CaseInsensitive);
}

} // namespace

SheetArchive::SheetArchive(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

QString SheetArchive::root() const {
    return QDir(m_dataFolder).filePath(QStringLiteral("Archive"));
}

QString SheetArchive::folderFor(const QDateTime& time) const {
    return QDir(root()).filePath(time.toUTC().toString(QStringLiteral("yyyy/MM")));
}

QString SheetArchive::baseName(const QDateTime& time, const QString& flight,
                               const QString& registration) {
    return QStringLiteral("%1Z_%2_%3")
        .arg(time.toUTC().toString(QLatin1String(kNameTimeFormat)), fileNamePart(flight),
             fileNamePart(registration));
}

QString SheetArchive::pdfPathOf(const QString& recordPath) {
    const QFileInfo info(recordPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

Result<ArchivedRecord> SheetArchive::write(SheetRecord record, const QByteArray& pdf) const {
    // Without one, the archive would land wherever the program happens to run.
    if (m_dataFolder.isEmpty())
        return Status::failure(
            QCoreApplication::translate("SheetArchive", "No data folder is set for the archive."));
    const QDateTime& time = record.sheet.issued;
    const QString folder = folderFor(time);
    if (!QDir().mkpath(folder))
        return couldNotKeep(
            folder, QCoreApplication::translate("SheetArchive", "the folder cannot be made"));

    ArchivedRecord kept;
    // A PDF that cannot be kept never holds the record back; the record then names none.
    std::optional<PartFile> pdfPart;
    if (!pdf.isEmpty()) {
        pdfPart.emplace(folder);
        if (const Status written = pdfPart->write(pdf); !written) {
            kept.pdfProblem = written.error;
            pdfPart.reset();
        }
    }
    std::optional<PartFile> recordPart;
    const auto writeRecord = [&]() -> Status {
        record.pdfSha256 = pdfPart ? QString::fromLatin1(sha256Hex({pdf})) : QString();
        recordPart.emplace(folder);
        return recordPart->write(recordFileBytes(record));
    };
    if (const Status written = writeRecord(); !written)
        return written;

    // The PDF's name is the claim, and then the record's: whoever moves a file there first owns
    // the base name, so a record is never paired with another station's PDF.
    const QString base = baseName(time, record.sheet.flightNumber, record.sheet.shown.tail);
    const QDir dir(folder);
    for (int n = 1; n <= kMaxSuffix; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
        const QString target = dir.filePath(name + QStringLiteral(".json"));
        const QString pdfTarget = dir.filePath(name + QStringLiteral(".pdf"));
        QString why;
        if (!pdfPart) {
            if (QFileInfo::exists(pdfTarget)) // a PDF without its record: not ours to pair with
                continue;
        } else {
            const PartFile::Move move = pdfPart->moveTo(pdfTarget, &why);
            if (move == PartFile::Move::Taken)
                continue;
            if (move == PartFile::Move::Failed) {
                kept.pdfProblem = couldNotKeep(pdfTarget, why).error;
                pdfPart.reset();
                if (const Status written = writeRecord(); !written)
                    return written;
            }
        }
        switch (recordPart->moveTo(target, &why)) {
        case PartFile::Move::Taken:
            // A record without a PDF took the name meanwhile: ours moves on, its PDF with it.
            if (pdfPart)
                pdfPart->takeBack(pdfTarget);
            continue;
        case PartFile::Move::Failed:
            if (pdfPart)
                pdfPart->takeBack(pdfTarget);
            return couldNotKeep(target, why);
        case PartFile::Move::Placed:
            break;
        }
        kept.path = target;
        return kept;
    }
    return couldNotKeep(dir.filePath(base + QStringLiteral(".json")),
                        QCoreApplication::translate("SheetArchive", "every name up to -%1 is taken")
                            .arg(kMaxSuffix));
}

std::vector<HistoryEntry> SheetArchive::list(const HistoryFilter& filter,
                                             const QTimeZone& zone) const {
    const QDateTime start = QDateTime(filter.from, QTime(0, 0), zone).toUTC();
    const QDateTime end = QDateTime(filter.to.addDays(1), QTime(0, 0), zone).toUTC();
    const bool anyText =
        !filter.flight.trimmed().isEmpty() || !filter.registration.trimmed().isEmpty();
    const auto inRange = [&](const QDateTime& t) { return t >= start && t < end; };

    std::vector<HistoryEntry> entries;
    if (!start.isValid() || !end.isValid() || end <= start)
        return entries;
    // A record's name starts with its time: most files are ruled in or out by comparing names.
    const QString first = start.toString(QLatin1String(kNameTimeFormat));
    const QString last = end.toString(QLatin1String(kNameTimeFormat));
    std::vector<QString> candidates;
    for (QDate month(start.date().year(), start.date().month(), 1); month <= end.date();
         month = month.addMonths(1)) {
        const QString folder = QDir(root()).filePath(month.toString(QStringLiteral("yyyy/MM")));
        for (const QString& name : recordNames(folder)) {
            if (hasTimeName(name)) {
                const QStringView stamp = QStringView(name).left(kNameTimeLength - 1);
                if (stamp < first || stamp >= last)
                    continue;
            } else if (!inRange(QFileInfo(folder + u'/' + name).lastModified().toUTC())) {
                continue;
            }
            candidates.push_back(folder + u'/' + name);
        }
    }

    // Reading and checking the files is most of the work, and each file stands alone: on a
    // network share the waits overlap, on a local disk the hashing shares out over the cores.
    std::vector<HistoryEntry> read(candidates.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < candidates.size(); i = next++)
            read[i] = readEntry(candidates[i]);
    };
    const size_t helpers = std::min<size_t>(size_t(std::max(QThread::idealThreadCount(), 1)) - 1,
                                            candidates.size() / kFilesPerHelper);
    std::vector<std::thread> threads;
    for (size_t h = 0; h < helpers; ++h)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();

    for (HistoryEntry& entry : read) {
        if (entry.check == RecordCheck::Unreadable
                ? anyText
                : !matches(entry.flight, filter.flight) ||
                      !matches(entry.registration, filter.registration))
            continue;
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HistoryEntry& a, const HistoryEntry& b) { return a.time > b.time; });
    return entries;
}

RecordReading SheetArchive::read(const QString& path) {
    const Result<QByteArray> bytes = readArchiveFile(path);
    if (!bytes)
        return {RecordCheck::Unreadable, {}, bytes.error()};
    return readRecordBytes(*bytes);
}

PdfCheck SheetArchive::checkPdf(const QString& recordPath, const SheetRecord& record) {
    if (record.pdfSha256.isEmpty())
        return PdfCheck::NoneKept;
    QFile file(pdfPathOf(recordPath));
    if (!file.open(QIODevice::ReadOnly))
        return PdfCheck::Missing;
    return QString::fromLatin1(sha256Hex({file.readAll()})) == record.pdfSha256 ? PdfCheck::Matches
                                                                                : PdfCheck::Differs;
}

QStringList describeRecord(const RecordReading& reading, PdfCheck pdf, const QTimeZone& zone) {
    if (reading.check == RecordCheck::Unreadable)
        return {QCoreApplication::translate("SheetArchive",
                                            "Unreadable: this file is not a sheet record. %1")
                    .arg(reading.problem)
                    .trimmed()};
    const SheetRecord& r = reading.record;
    const QDateTime& time = r.sheet.issued;
    const QString when =
        QStringLiteral("%1 (%2 UTC)")
            .arg(time.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 time.toUTC().toString(QStringLiteral("HH:mm")));
    QStringList lines;
    QString action = sheetActionText(r.action, Wording::Shown);
    action[0] = action[0].toUpper();
    QString done = QStringLiteral("%1 %2 at station %3").arg(action, when, r.station);
    if (r.action == SheetAction::Failed)
        done += QStringLiteral(": ") + r.reason;
    if (r.action == SheetAction::Saved)
        done += QCoreApplication::translate("SheetArchive", " to ") + r.savedTo;
    lines << done;
    lines << QCoreApplication::translate("SheetArchive", "Flight %1 of %2, %3 %4, from %5")
                 .arg(r.sheet.flightNumber, r.sheet.date.toString(Qt::ISODate), r.sheet.shown.tail,
                      r.sheet.shown.aircraftType, r.sheet.departure);
    lines << QCoreApplication::translate("SheetArchive", "Prepared by %1").arg(r.sheet.preparedBy);
    if (!r.mailTo.isEmpty() || !r.mailBcc.isEmpty())
        lines << QStringLiteral("To: %1; Bcc: %2").arg(r.mailTo, r.mailBcc);
    lines
        << (reading.check == RecordCheck::Intact
                ? QCoreApplication::translate(
                      "SheetArchive", "Record intact: its content matches the SHA-256 kept in it.")
                : QCoreApplication::translate("SheetArchive", "ALTERED: %1").arg(reading.problem));
    switch (pdf) {
    case PdfCheck::Matches:
        lines << QCoreApplication::translate("SheetArchive",
                                             "The PDF beside it is the one written with it.");
        break;
    case PdfCheck::Differs:
        lines << QCoreApplication::translate("SheetArchive",
                                             "The PDF beside it was changed since it was written.");
        break;
    case PdfCheck::Missing:
        lines << QCoreApplication::translate("SheetArchive", "The PDF written with it is missing.");
        break;
    case PdfCheck::NoneKept:
        lines << QCoreApplication::translate("SheetArchive", "No PDF was kept with it.");
        break;
    }
    return lines;
}

} // namespace volantix
