#include "dcs/DcsAnswers.h"

#include "dcs/json/JsonConverter.h"
#include "loadsheet/NumericText.h"

#include <QCoreApplication>
#include <QHash>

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
        throw JsonAccessError(
            QCoreApplication::translate("DcsAnswers", "\"%1\" is missing").arg(key));
    if (value.isNull())
        throw JsonAccessError(QCoreApplication::translate("DcsAnswers", "\"%1\" is null").arg(key));
    return value;
}

// The first element of an array member; an empty array is a failure.
const JsonValue& firstOf(const JsonValue& parent, Key key) {
    const JsonArray& array = required(parent, key).toArray();
    if (array.size() == 0)
        throw JsonAccessError(
            QCoreApplication::translate("DcsAnswers", "\"%1\" is empty").arg(key));
    return array.at(1);
}

QString text(const JsonValue& parent, Key key) {
    const JsonValue& value = parent[key];
    if (value.isNull())
        throw JsonAccessError(QCoreApplication::translate("DcsAnswers", "\"%1\" is null").arg(key));
    return value.toText();
}

// One QString for each distinct text of an answer: a day's flights name the same few airports,
// aircraft and times over and over, and a copy in every row would cost thousands of allocations
// to make and, at the next import, to free.
class SharedTexts {
public:
    QString operator()(QStringView text) {
        auto it = m_texts.constFind(text);
        if (it == m_texts.cend()) {
            const QString kept = text.toString();
            it = m_texts.insert(QStringView(kept), kept); // the key views the value's own text
        }
        return *it;
    }

    // What text() reads, at most `length` characters of it, shared with the rows before.
    QString member(const JsonValue& parent, Key key, qsizetype length = -1) {
        const JsonValue& value = parent[key];
        if (const std::optional<QStringView> view = value.textView())
            return (*this)(length < 0 ? *view : view->left(length));
        const QString read = text(parent, key);
        return length < 0 ? read : read.left(length);
    }

private:
    QHash<QStringView, QString> m_texts;
};

// "Key1", "Key2", ... as the rows are counted; QString::arg would parse its pattern each time.
QString rowKey(qsizetype n) {
    constexpr int kRoom = 24;
    char16_t text[kRoom] = {u'K', u'e', u'y'};
    char16_t digits[kRoom];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0 && count < kRoom - 3);
    for (int k = 0; k < count; ++k)
        text[3 + k] = digits[count - 1 - k];
    return QString(reinterpret_cast<const QChar*>(text), 3 + count);
}

// A member read as a whole number (halves to even); missing reads as 0.
qint64 whole(const JsonValue& parent, Key key) {
    const JsonValue& value = parent[key];
    if (value.isNull())
        throw JsonAccessError(QCoreApplication::translate("DcsAnswers", "\"%1\" is null").arg(key));
    const double rounded = roundHalfEven(value.toNumber());
    if (!(rounded >= std::numeric_limits<qint32>::min() &&
          rounded <= std::numeric_limits<qint32>::max()))
        throw JsonAccessError(
            QCoreApplication::translate("DcsAnswers", "\"%1\" is out of range: %2")
                .arg(key, value.toText()));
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
        reading.rows.reserve(size_t(flights.size()));
        SharedTexts shared;
        int n = 0;
        for (const JsonValue& flight : flights) {
            ++n;
            FlightRow row;
            row.key = rowKey(n);
            row.flightNumber = text(flight, u"flightNumber");
            const JsonValue& leg = firstOf(flight, u"flightLegs");
            row.departure = shared.member(leg, u"departureAirport");
            row.arrival = shared.member(leg, u"arrivalAirport");
            row.time = shared.member(leg, u"departureTime", 5);
            row.aircraft = shared.member(leg, u"flightRegistration");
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
        SharedTexts shared;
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
                skipped.append(
                    QCoreApplication::translate("DcsAnswers", "passenger %1 weight not counted: %2")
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
                    row.key = rowKey(qsizetype(reading.rows.size()) + 1);
                    row.first = shared(QStringView(givenName).left(1));
                    row.bags = quantity;
                    row.weight = bagWeight;
                    reading.rows.push_back(std::move(row));
                }
            } catch (const JsonError& error) {
                // What could be read of this one still goes to the checks.
                reading.passengers.push_back(manifestPassenger(passenger));
                skipped.append(QCoreApplication::translate("DcsAnswers",
                                                           "passenger %1 left out of the list: %2")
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
