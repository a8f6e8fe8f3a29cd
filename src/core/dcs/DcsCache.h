#pragma once

#include "common/Status.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace volantix {

// Which answer of the DCS: the flight list of a day and departure (`flight` empty; `registration`
// the aircraft the list was filtered to, or empty), or the manifest of one flight.
struct DcsAnswerKey {
    QString dcs; // the DCS address the answer came from
    QDate date;
    QString departure;
    QString registration;
    QString flight;

    bool isManifest() const { return !flight.isEmpty(); }
    bool operator==(const DcsAnswerKey&) const = default;
};

// The key as it is kept and compared: address and codes trimmed, codes in capitals (the DCS
// takes "pty" for "PTY").
DcsAnswerKey normalisedKey(DcsAnswerKey key);

// An answer as the DCS gave it, and when.
struct KeptAnswer {
    DcsAnswerKey key;
    QDateTime fetched; // UTC
    QString text;
};

// A kept file's bytes; fails on anything that is not a whole kept answer of this format.
Result<KeptAnswer> readKeptAnswer(const QByteArray& bytes);
QByteArray keptAnswerBytes(const KeptAnswer& answer);

// When a kept answer was fetched, in the agent's local time: "06:12", or "06:12 on 12 Dec" when
// that was another day than `now`'s.
QString fetchedAtText(const QDateTime& fetched, const QDateTime& now);
// How long before `now`: "35 min ago", "2 h 14 min ago", "3 d 2 h ago", "less than 1 min ago".
QString ageText(const QDateTime& fetched, const QDateTime& now);

// The DCS's last good answers, kept per station in a folder of its own (never the shared data
// folder) so that a flight list or a manifest can be offered when the DCS cannot be reached. One
// file per key, written through the safe writer; names made of the key's texts by the same
// name-part rule as the archive's, so nothing the DCS sends forms a path. Kept answers live
// for kMaxAgeDays.
class DcsCache {
public:
    static constexpr int kMaxAgeDays = 7;
    // A manifest is far smaller; a larger file is not one of ours and is not read.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

    explicit DcsCache(QString folder = {});
    const QString& folder() const { return m_folder; }

    // Keeps `text` as the answer for `key`, replacing the one kept before.
    Status keep(const DcsAnswerKey& key, const QString& text, const QDateTime& fetched);

    // What a lookup found.
    struct Lookup {
        std::optional<KeptAnswer> answer;
        QString problem; // a kept file that could not be read (and is now removed), else empty
    };
    // The answer kept for exactly this key and no more than kMaxAgeDays old at `now`. A file that
    // cannot be read is removed and named in `problem`.
    Lookup find(const DcsAnswerKey& key, const QDateTime& now) const;
    // Forgets the answer kept for `key` (one that turned out unusable).
    void forget(const DcsAnswerKey& key) const;

    // Removes the kept answers last written more than kMaxAgeDays before `now`; how many.
    int removeOld(const QDateTime& now) const;

    // The file an answer for `key` is kept in.
    QString pathOf(const DcsAnswerKey& key) const;

private:
    QString m_folder;
};

} // namespace volantix
