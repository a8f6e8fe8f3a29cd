#pragma once

#include "common/HttpClient.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace volantix {

inline constexpr const char* kFlightListPath = "/norvane/dcs/flights/weight_balance_flight_list";
inline constexpr const char* kManifestPath = "/norvane/dcs/flights/weight_balance_flight_manifest";

// The point-of-sale codes sent in every request body.
struct PointOfSale {
    QString agentSine;
    QString terminalID;
};

// A text as the inside of a JSON string: quotes, backslashes and control characters escaped, so
// a value typed by the agent cannot change the shape of the body. Plain text is unchanged.
QString jsonEscaped(const QString& value);

// "2026-12-05"
QString dcsDate(const QDate& date);

QByteArray flightListBody(const PointOfSale& pos, const QString& deptLocation,
                          const QString& arrvLocation, const QString& flightRegistration,
                          const QDate& departureDate);

QByteArray manifestBody(const PointOfSale& pos, const QString& flightDeparture,
                        const QDate& departureDate, const QString& flightNumber);

// The POST both requests make: JSON body, the token header, the DCS time-outs, the connection
// kept for the next request.
HttpRequest dcsRequest(const QString& url, const QString& token, const QByteArray& body,
                       const HttpTimeouts& timeouts, qint64 maxBodyBytes, const QString& caBundle);

// The messages the requests show.
namespace dcsmessages {
inline constexpr const char* kNotConfigured = "Set apiUrl and token first!";
QString status(int code, const QString& responseText);
QString transport(int errorNumber, const QString& description);
QString reading(const QString& description, const QString& responseText);
} // namespace dcsmessages

} // namespace volantix
