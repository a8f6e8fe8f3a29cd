/*
 * Reads and writes the program's data files as text. Bytes are decoded as UTF-8 or, failing that,
 * Windows-1252, split into lines at any line ending, and found by name regardless of letter case.
 * readDataLines chains findFileNoCase, readDataFile and splitLines; writeDataLines joins lines
 * with CR LF and passes the text to writeDataFile, which writes UTF-8 through QSaveFile. The other
 * helpers check or shape file names and paths before they are used.
 */
#include "common/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringDecoder>

#include <array>

namespace volantix {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unused bytes map to themselves.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeCp1252(const QByteArray& bytes) {
    // Every byte yields exactly one character, so the string is sized to bytes.size() up front and
    // filled through a raw pointer.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

} // namespace

QString decodeDataText(const QByteArray& bytes) {
    // Stateless, so hasError reports only this call. A single invalid sequence sends the whole
    // file down the Windows-1252 path, not just the bad bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeCp1252(bytes);
    // The byte-order mark is dropped only on the UTF-8 path.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        // For "a\r\nb\n", i=1 appends "a" and skips the LF, so start=3. Then i=4 appends "b" and
        // start=5 equals n, so no empty last line follows. Empty text gives an empty list, while
        // "\n\n" gives two empty lines.
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

std::optional<QString> findFileNoCase(const QString& folder, const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    const QDir dir(folder);
    const QFileInfo exact(dir.filePath(name));
    if (exact.isFile())
        return exact.filePath();
    // Hidden files are included. When several case variants exist, the first in QDir::Name order
    // is returned.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return std::nullopt;
}

std::optional<QString> readDataFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read error partway through yields nothing rather than partial text.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodeDataText(bytes);
}

std::optional<QStringList> readDataLines(const QString& folder, const QString& name) {
    const std::optional<QString> path = findFileNoCase(folder, name);
    if (!path)
        return std::nullopt;
    const std::optional<QString> text = readDataFile(*path);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

Status writeDataLines(const QString& folder, const QString& name, const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    // A file already present in another letter case is rewritten under its own name. Every line,
    // the last included, ends in CR LF, and an empty list writes an empty file.
    const QString path = findFileNoCase(folder, name).value_or(QDir(folder).filePath(name));
    return writeDataFile(path, text);
}

bool isPlainFileName(const QString& name) {
    // Any "..", even inside a name such as "a..b", is refused.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'/' || c == u'\\' || c == u':')
            return false;
    }
    return true;
}

QString fileNamePart(const QString& text, int maxLength) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    // The text is trimmed and cut before replacing, and each replacement is one character for one,
    // so the length holds. For example, " AB 12/3 " becomes "AB-12-3".
    QString part = text.trimmed().left(maxLength);
    part.replace(unsafe, QStringLiteral("-"));
    return part.isEmpty() ? QStringLiteral("-") : part;
}

Status writeDataFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QCoreApplication::translate("TextFiles", "Could not save %1: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = text.toUtf8();
    // After a short write or a failed commit, cancelWriting discards the temporary file and leaves
    // the existing one as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return Status::failure(QCoreApplication::translate("TextFiles", "Could not save %1: %2")
                                   .arg(QDir::toNativeSeparators(path), why));
    }
    return Status::success();
}

QString driveOf(const QString& path) {
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    // "d:\data" gives "D:". Other paths use their volume's root, or the file system root when no
    // volume is found.
    if (driveLetter.match(path).hasMatch())
        return path.left(2).toUpper();
    const QStorageInfo volume(path);
    return volume.isValid() ? volume.rootPath() : QDir::rootPath();
}

QString StripOut(const QString& From, const QString& What) {
    QString result = From;
    // Removal is case-sensitive, so removing "a" leaves "A".
    for (const QChar c : What)
        result.remove(c, Qt::CaseSensitive);
    return result;
}

bool FileExists(const QString& Fname) {
    if (Fname.isEmpty() || Fname.endsWith(u'\\'))
        return false;
    const QFileInfo info(Fname);
    // The wildcard branch also skips hidden files, because QDir::Hidden is not among its filters.
    if (Fname.contains(u'*') || Fname.contains(u'?')) {
        const QDir dir = info.dir();
        return !dir.entryList({info.fileName()}, QDir::Files).isEmpty();
    }
    return info.isFile() && !info.isHidden();
}

} // namespace volantix
