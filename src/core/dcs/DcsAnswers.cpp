#include "dcs/DcsAnswers.h"

#include "dcs/json/JsonConverter.h"
#include "loadsheet/NumericText.h"

#include <limits>

namespace volantix {

using namespace volantix::json;

namespace {

// Keys are looked up as UTF-16 views: a key converted from Latin-1 at every lookup would cost a
// busy day's answer thousands of allocations.
using Key = QStringView;

// The value at `key` of an object that must be there on the way to what is read.
const JsonValue& required(const JsonValue& parent, Key key) {
    const JsonValue& value = parent[key];
    if (value.isEmpty())
        throw JsonAccessError(QStringLiteral("\"%1\" is missing").arg(key));
    if (value.isNull())
        throw JsonAccessError(QStringLiteral("\"%1\" is null").arg(key));
    return value;
}

// The first element of an array member; an empty array is a failure.
const JsonValue& firstOf(const JsonValue& parent, Key key) {
    const JsonArray& array = required(parent, key).toArray();
    if (array.size() == 0)
        throw JsonAccessError(QStringLiteral("\"%1\" is empty").arg(key));
    return array.at(1);
}

QString text(const JsonValue& parent, Key key) {
    const JsonValue& value = parent[key];
    if (value.isNull())
        throw JsonAccessError(QStringLiteral("\"%1\" is null").arg(key));
    return value.toText();
}

// A member read as a whole number (halves to even); missing reads as 0.
qint64 whole(const JsonValue& parent, Key key) {
    const JsonValue& value = parent[key];
    if (value.isNull())
        throw JsonAccessError(QStringLiteral("\"%1\" is null").arg(key));
    const double rounded = roundHalfEven(value.toNumber());
    if (!(rounded >= std::numeric_limits<qint32>::min() &&
          rounded <= std::numeric_limits<qint32>::max()))
        throw JsonAccessError(
            QStringLiteral("\"%1\" is out of range: %2").arg(key, value.toText()));
    return qint64(rounded);
}

// Each member on its own: a broken one does not hide the others from the checks.
ManifestPassenger manifestPassenger(const JsonValue& passenger) {
    ManifestPassenger p;
    const auto read = [](auto&& member) -> decltype(std::optional(member())) {
        try {
            return member();
        } catch (const JsonError&) {
            return std::nullopt;
        }
    };
    p.record = read([&] { return text(passenger, u"recordLocator"); }).value_or(QString());
    p.surname = read([&] { return text(passenger, u"surname"); }).value_or(QString());
    p.givenName = read([&] { return text(passenger, u"givenName"); }).value_or(QString());
    p.weight = read([&] { return whole(passenger, u"passengerWeight"); });
    p.bags =
        read([&] { return whole(required(passenger, u"baggageInformation"), u"baggageQuantity"); });
    p.bagWeight = read(
        [&] { return whole(required(passenger, u"baggageInformation"), u"totalBaggageWeight"); });
    return p;
}

} // namespace

QString padWeight(qint64 weight) {
    return (QStringLiteral("   ") + QString::number(weight)).right(3);
}

FlightListReading readFlightList(const QString& responseText) {
    FlightListReading reading;
    try {
        const JsonValue root = ReadJson(responseText);
        const JsonArray& flights = required(required(root, u"flightList"), u"flights").toArray();
        int n = 0;
        for (const JsonValue& flight : flights) {
            ++n;
            FlightRow row;
            row.key = QStringLiteral("Key%1").arg(n);
            row.flightNumber = text(flight, u"flightNumber");
            const JsonValue& leg = firstOf(flight, u"flightLegs");
            row.departure = text(leg, u"departureAirport");
            row.arrival = text(leg, u"arrivalAirport");
            row.time = text(leg, u"departureTime").left(5);
            row.aircraft = text(leg, u"flightRegistration");
            reading.rows.push_back(std::move(row));
        }
    } catch (const JsonError& error) {
        reading.failure = error.description();
    }
    return reading;
}

ManifestReading readManifest(const QString& responseText) {
    ManifestReading reading;
    JsonValue root;
    try {
        root = ReadJson(responseText);
    } catch (const JsonError& error) {
        // Nothing below can be read without the tree; one message says so.
        reading.failures.append(error.description());
        return reading;
    }

    const JsonValue* leg = nullptr;
    try {
        leg = &firstOf(required(root, u"flightManifestInformation"), u"flightLegs");
    } catch (const JsonError& error) {
        reading.failures.append(error.description());
        return reading;
    }

    try {
        const JsonValue& bags = required(
            required(required(*leg, u"flightSummary"), u"baggageInformation"), u"passengerBaggage");
        reading.totalBagWeight = whole(bags, u"totalBaggageWeight");
        reading.totalBagWeightRead = true;
    } catch (const JsonError& error) {
        reading.failures.append(error.description());
    }

    try {
        const JsonArray& passengers = required(*leg, u"passengerInfoList").toArray();
        QStringList skipped;
        int position = 0;
        reading.passengerCount = int(passengers.size());
        reading.passengers.reserve(passengers.size());
        for (const JsonValue& passenger : passengers) {
            ++position;
            // The passenger's own weight counts even when the bag record is broken: leaving it
            // out would make the sheet lighter than the aircraft.
            std::optional<qint64> weight;
            try {
                weight = whole(passenger, u"passengerWeight");
                reading.passengerWeight += *weight;
            } catch (const JsonError& error) {
                skipped.append(QStringLiteral("passenger %1 weight not counted: %2")
                                   .arg(position)
                                   .arg(error.description()));
            }
            try {
                PassengerRow row;
                row.lastName = text(passenger, u"surname");
                const QString givenName = text(passenger, u"givenName");
                const JsonValue& baggage = required(passenger, u"baggageInformation");
                const qint64 bagWeight = whole(baggage, u"totalBaggageWeight");
                row.record = text(passenger, u"recordLocator");
                const qint64 quantity = whole(baggage, u"baggageQuantity");
                reading.passengers.push_back(
                    {row.record, row.lastName, givenName, weight, quantity, bagWeight});
                if (bagWeight > 0) {
                    row.key = QStringLiteral("Key%1").arg(reading.rows.size() + 1);
                    row.first = givenName.left(1);
                    row.bags = quantity;
                    row.weight = bagWeight;
                    reading.rows.push_back(std::move(row));
                }
            } catch (const JsonError& error) {
                // What could be read of this one still goes to the checks.
                reading.passengers.push_back(manifestPassenger(passenger));
                skipped.append(QStringLiteral("passenger %1 left out of the list: %2")
                                   .arg(position)
                                   .arg(error.description()));
            }
        }
        if (!skipped.isEmpty())
            reading.failures.append(skipped.join(QStringLiteral("; ")));
    } catch (const JsonError& error) {
        reading.failures.append(error.description());
    }
    return reading;
}

} // namespace volantix
