#pragma once

#include "dcs/DcsAnswers.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace volantix {

// What a flight's figures are checked against: the aircraft's seats and the last manifest.
struct ManifestFacts {
    std::optional<int> seats; // S1 of the aircraft file
    bool read = false;        // a manifest answer was read
    std::vector<ManifestPassenger> passengers;
    std::optional<qint64> totalBagWeight; // the flight's checked bags, as the summary gives them
    qint64 passengerWeight = 0;           // the sum the manifest gave Pax Weight
};

inline constexpr int kMaxAverageBagWeight = 32; // kg a bag, for one passenger's bags
inline constexpr int kMaxPassengerWeight = 250; // kg

// One short line for each thing in the manifest a load controller would question: more
// passengers than seats, a passenger's bags over 32 kg each on average or weighed with no bag
// counted, a passenger weight of 0 or less or over 250, a record locator and name listed twice,
// a checked-bag total that is not the sum of the passengers' bags. None blocks anything.
QStringList manifestWarnings(const ManifestFacts& facts);

// Pax Weight typed over so that it no longer says what the manifest's passengers weigh; empty
// when it does or when no manifest was read.
QString paxWeightWarning(const ManifestFacts& facts, const QString& paxWeightText);

} // namespace volantix
