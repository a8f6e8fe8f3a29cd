#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace volantix {

// One row of the flight list.
struct FlightRow {
    QString key; // "Key1", "Key2", ... in answer order
    QString departure;
    QString arrival;
    QString flightNumber;
    QString time; // first five characters of the first leg's departure time
    QString aircraft;
};

// One row of the passenger and baggage list: a passenger with checked bags.
struct PassengerRow {
    QString key; // "Key1", ... counting the rows of this manifest
    QString record;
    QString lastName;
    QString first;     // first character of the given name
    qint64 bags = 0;   // number of bags
    qint64 weight = 0; // bag weight, more than 0; the list shows it through padWeight
};

// What a flight-list answer gave: the rows read until the first failure, and that failure's
// description (a JSON syntax error with its caret excerpt, or a member missing or of the wrong
// kind).
struct FlightListReading {
    std::vector<FlightRow> rows;
    std::optional<QString> failure;
};
FlightListReading readFlightList(const QString& responseText);

// Every passenger of a manifest as the DCS listed them, bags or not, for the plausibility checks;
// a member that could not be read is left out.
struct ManifestPassenger {
    QString record;
    QString surname;
    QString givenName;
    std::optional<qint64> weight;
    std::optional<qint64> bags;
    std::optional<qint64> bagWeight;
};

// What a manifest answer gave. A part that fails is reported and the reading goes on with the
// next part; a passenger whose record fails part-way is left out of the list, never filled from
// the one before. Each entry of `failures` is the description of one failed part.
struct ManifestReading {
    qint64 totalBagWeight = 0; // 0 when it could not be read
    bool totalBagWeightRead = false;
    qint64 passengerWeight = 0;
    int passengerCount = 0; // every passenger listed, with bags or without
    std::vector<PassengerRow> rows;
    std::vector<ManifestPassenger> passengers;
    QStringList failures;
};
ManifestReading readManifest(const QString& responseText);

// The "Weight" column text: the last three characters of three blanks and the digits ("  5",
// " 45", "145").
QString padWeight(qint64 weight);

} // namespace volantix
