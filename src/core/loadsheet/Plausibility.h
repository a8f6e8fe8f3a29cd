#pragma once

#include "dcs/DcsAnswers.h"
#include "loadsheet/Balance.h"
#include "loadsheet/LoadSheet.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace volantix {

// The weight unit the sheet is kept in (the setting sheet/unit), and the limits the warnings
// question in it: a bag of one passenger's on average, a passenger.
struct WeightUnit {
    QString name;           // "kg" or "lb"
    int maxBagAverage = 32; // 32 kg, 70 lb
    int maxPassenger = 250; // 250 kg, 550 lb
};
// "lb" in any letter case gives pounds; anything else kilograms.
WeightUnit weightUnit(const QString& name);

// What a flight's figures are checked against: the aircraft's seats and the last manifest.
struct ManifestFacts {
    std::optional<int> seats; // S1 of the aircraft file
    bool read = false;        // a manifest answer was read
    std::vector<ManifestPassenger> passengers;
    std::optional<qint64> totalBagWeight; // the flight's checked bags, as the summary gives them
    qint64 passengerWeight = 0;           // the sum the manifest gave Pax Weight
    WeightUnit unit = weightUnit(QStringLiteral("kg"));
};

// One short line for each thing in the manifest a load controller would question: more
// passengers than seats, a passenger's bags over 32 kg (70 lb) each on average or weighed with no
// bag counted, a passenger weight of 0 or less or over 250 kg (550 lb), a record locator and name
// listed twice, a checked-bag total that is not the sum of the passengers' bags. None blocks
// anything.
QStringList manifestWarnings(const ManifestFacts& facts, Wording wording = Wording::Shown);

// Pax Weight typed over so that it no longer says what the manifest's passengers weigh; empty
// when it does or when no manifest was read.
QString paxWeightWarning(const ManifestFacts& facts, const QString& paxWeightText,
                         Wording wording = Wording::Shown);

// What the sheet as it stands is checked against besides the manifest.
struct SheetCheck {
    const LoadSheet* sheet = nullptr; // after its recalculation
    WeightUnit unit;
    const BalanceData* balance = nullptr; // none: the aircraft file gives no balance
    const BalanceLoad* load = nullptr;
    const BalanceResult* result = nullptr;
    std::optional<int> manifestPassengers; // every passenger of the manifest, when one was read
    bool seatingEntered = false;           // the agent changed a zone's passengers
    std::optional<QString> commander;      // the PIC chosen when the sheet is issued
};

// One short line for each thing of the sheet a load controller would question: a typed box that
// is no number ("Fuel Weight reads 'abc', which counts as 0"), less fuel than taxi and trip need,
// more fuel than the tanks take, a single row heavier than the take-off limit, a hold over its
// maximum, a zone with more passengers than seats, zones that do not hold the manifest's
// passengers, a seating that matters while the agent has not entered one, a sheet issued with no
// commander chosen.
// None blocks anything.
QStringList sheetWarnings(const SheetCheck& check, Wording wording = Wording::Shown);

} // namespace volantix
