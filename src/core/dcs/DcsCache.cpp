/*
 * Keeps the DCS's last answers as one compact JSON file per normalised key in a single folder, and
 * words how old such an answer is. keep normalises the key, serialises it with the answer and the
 * UTC fetch time through keptAnswerBytes, and writes it to the file pathOf names. find goes the
 * other way through readKeptAnswer, then checks the stored key and the age, and removes files it
 * cannot use. The folder given at construction is the only state; when it is empty, keep fails and
 * find, forget and removeOld do nothing.
 */
#include "dcs/DcsCache.h"

#include "common/Sha256.h"
#include "common/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

namespace volantix {

namespace {

// Written into every file; readKeptAnswer refuses any other value, so find removes files of
// another format as unreadable.
constexpr int kFormat = 1;

const QString kFlightsPrefix = QStringLiteral("flights_");
const QString kManifestPrefix = QStringLiteral("manifest_");
const QString kSuffix = QStringLiteral(".json");

// Hash input only: all five fields with a newline between them, so the hash still tells apart keys
// whose file-name parts come out alike.
QString keyText(const DcsAnswerKey& key) {
    return key.dcs + u'\n' + key.date.toString(Qt::ISODate) + u'\n' + key.departure + u'\n' +
           key.registration + u'\n' + key.flight;
}

} // namespace

// Only local calendar days are compared: an answer fetched at 23:50 and viewed at 00:10 the next
// local day gets the day and abbreviated month after its time.
QString fetchedAtText(const QDateTime& fetched, const QDateTime& now) {
    const QDateTime local = fetched.toLocalTime();
    const QString time = local.toString(QStringLiteral("HH:mm"));
    if (local.date() == now.toLocalTime().date())
        return time;
    return QCoreApplication::translate("DcsCache", "%1 on %2")
        .arg(time, QLocale().toString(local.date(), QStringLiteral("d MMM")));
}

QString ageText(const QDateTime& fetched, const QDateTime& now) {
    // Whole minutes, truncated and never below 0, so a fetch time after `now` reads as less than a
    // minute. For 8000 s this gives 133 min and 2 h, so "2 h 13 min ago"; for 100000 s it gives
    // 1666 min and 27 h, so "1 d 3 h ago".
    const qint64 minutes = std::max<qint64>(0, fetched.secsTo(now) / 60);
    const qint64 hours = minutes / 60;
    if (minutes < 1)
        return QCoreApplication::translate("DcsCache", "less than 1 min ago");
    if (hours < 1)
        return QCoreApplication::translate("DcsCache", "%1 min ago").arg(minutes);
    if (hours < 24)
        return QCoreApplication::translate("DcsCache", "%1 h %2 min ago")
            .arg(hours)
            .arg(minutes % 60);
    return QCoreApplication::translate("DcsCache", "%1 d %2 h ago").arg(hours / 24).arg(hours % 24);
}

// The date is kept as given, and the address is only trimmed, not put in capitals.
DcsAnswerKey normalisedKey(DcsAnswerKey key) {
    key.dcs = key.dcs.trimmed();
    key.departure = key.departure.trimmed().toUpper();
    key.registration = key.registration.trimmed().toUpper();
    key.flight = key.flight.trimmed().toUpper();
    return key;
}

QByteArray keptAnswerBytes(const KeptAnswer& answer) {
    QJsonObject o;
    o.insert(QStringLiteral("format"), kFormat);
    o.insert(QStringLiteral("dcs"), answer.key.dcs);
    o.insert(QStringLiteral("date"), answer.key.date.toString(Qt::ISODate));
    o.insert(QStringLiteral("departure"), answer.key.departure);
    o.insert(QStringLiteral("registration"), answer.key.registration);
    o.insert(QStringLiteral("flight"), answer.key.flight);
    o.insert(QStringLiteral("fetched"), answer.fetched.toUTC().toString(Qt::ISODate));
    o.insert(QStringLiteral("answer"), answer.text);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

Result<KeptAnswer> readKeptAnswer(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Status::failure(
            QCoreApplication::translate("DcsCache", "not JSON: %1").arg(error.errorString()));
    if (!doc.isObject())
        return Status::failure(QCoreApplication::translate("DcsCache", "not a kept answer"));
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toInt(-1) != kFormat)
        return Status::failure(
            QCoreApplication::translate("DcsCache", "not a kept answer of this version"));
    KeptAnswer kept;
    // Returns false for a member that is absent or not a JSON string; `into` is set only on
    // success.
    const auto text = [&o](const char* name, QString& into) {
        const QJsonValue v = o.value(QLatin1String(name));
        if (!v.isString())
            return false;
        into = v.toString();
        return true;
    };
    QString date;
    QString fetched;
    if (!text("dcs", kept.key.dcs) || !text("date", date) ||
        !text("departure", kept.key.departure) || !text("registration", kept.key.registration) ||
        !text("flight", kept.key.flight) || !text("fetched", fetched) || !text("answer", kept.text))
        return Status::failure(QCoreApplication::translate("DcsCache", "a member is missing"));
    kept.key.date = QDate::fromString(date, Qt::ISODate);
    kept.fetched = QDateTime::fromString(fetched, Qt::ISODate);
    // An empty or malformed date text parses to an invalid value, so both are checked after
    // parsing.
    if (!kept.key.date.isValid() || !kept.fetched.isValid())
        return Status::failure(QCoreApplication::translate("DcsCache", "a date cannot be read"));
    kept.fetched = kept.fetched.toUTC();
    return kept;
}

DcsCache::DcsCache(QString folder) : m_folder(std::move(folder)) {}

QString DcsCache::pathOf(const DcsAnswerKey& raw) const {
    const DcsAnswerKey key = normalisedKey(raw);
    // The texts make the name readable; the hash of the whole key keeps two keys that the
    // name-part rule makes alike apart.
    const QString hash = QString::fromLatin1(sha256Hex({keyText(key).toUtf8()}).left(16));
    const QString date = key.date.toString(QStringLiteral("yyyyMMdd"));
    // The name is a kind prefix, the date as yyyyMMdd, the departure part, then the flight part
    // for a manifest or the registration part ("all" when empty) for a flight list, then the first
    // 16 hex characters of the key text's SHA-256.
    const QString name =
        key.isManifest() ? kManifestPrefix + date + u'_' + fileNamePart(key.departure, 8) + u'_' +
                               fileNamePart(key.flight, 12) + u'_' + hash + kSuffix
                         : kFlightsPrefix + date + u'_' + fileNamePart(key.departure, 8) + u'_' +
                               (key.registration.isEmpty() ? QStringLiteral("all")
                                                           : fileNamePart(key.registration, 12)) +
                               u'_' + hash + kSuffix;
    return QDir(m_folder).filePath(name);
}

Status DcsCache::keep(const DcsAnswerKey& key, const QString& text, const QDateTime& fetched) {
    if (m_folder.isEmpty())
        return Status::failure(
            QCoreApplication::translate("DcsCache", "No folder is set for kept DCS answers."));
    if (!QDir().mkpath(m_folder))
        return Status::failure(
            QCoreApplication::translate("DcsCache", "The folder %1 cannot be made.").arg(m_folder));
    // The key is stored normalised so that find can compare it with its own normalised key; pathOf
    // normalises again, so both give the same file.
    const KeptAnswer kept{normalisedKey(key), fetched.toUTC(), text};
    return writeDataFile(pathOf(key), QString::fromUtf8(keptAnswerBytes(kept)));
}

DcsCache::Lookup DcsCache::find(const DcsAnswerKey& raw, const QDateTime& now) const {
    Lookup found;
    if (m_folder.isEmpty())
        return found;
    const QString path = pathOf(raw);
    QFile file(path);
    if (!file.exists())
        return found;
    // Removes the file first, then fills `problem`; the Lookup it returns has no answer.
    const auto unusable = [&](const QString& why) {
        QFile::remove(path);
        found.problem = QCoreApplication::translate(
                            "DcsCache", "The kept DCS answer %1 could not be read (%2); it was "
                                        "removed.")
                            .arg(QDir::toNativeSeparators(path), why);
        return found;
    };
    // Checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > kMaxFileBytes)
        return unusable(QCoreApplication::translate("DcsCache", "too large"));
    if (!file.open(QIODevice::ReadOnly))
        return unusable(file.errorString());
    Result<KeptAnswer> kept = readKeptAnswer(file.readAll());
    file.close();
    if (!kept)
        return unusable(kept.error());
    // A readable file whose stored key differs from this one is removed like an unreadable one.
    if (kept->key != normalisedKey(raw))
        return unusable(QCoreApplication::translate("DcsCache", "it holds another answer"));
    // The comparison is strict, so an answer exactly kMaxAgeDays old is still returned. An older
    // one is not returned but is left on disk.
    if (kept->fetched.addDays(kMaxAgeDays) < now)
        return found;
    found.answer = *kept;
    return found;
}

void DcsCache::forget(const DcsAnswerKey& key) const {
    if (!m_folder.isEmpty())
        QFile::remove(pathOf(key));
}

// Age here is the file's last modification time, not the fetch time stored inside. Only files
// matching the two name patterns are looked at, hidden and system ones included, and a removal
// that fails is not counted.
int DcsCache::removeOld(const QDateTime& now) const {
    if (m_folder.isEmpty())
        return 0;
    int removed = 0;
    const QDateTime oldest = now.addDays(-kMaxAgeDays);
    const QFileInfoList files = QDir(m_folder).entryInfoList(
        {kFlightsPrefix + u'*' + kSuffix, kManifestPrefix + u'*' + kSuffix},
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& info : files) {
        if (info.lastModified() < oldest && QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace volantix
