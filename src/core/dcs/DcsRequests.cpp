/*
 * Builds the JSON bodies of the flight-list and manifest requests by filling fixed templates with
 * escaped values, wraps a body in the POST described by dcsRequest, and words the errors shown to
 * the agent. A caller makes a body first, then passes it with the URL and token to dcsRequest;
 * nothing is shared between calls.
 */
#include "dcs/DcsRequests.h"

#include <QCoreApplication>

namespace volantix {

QString jsonEscaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString dcsDate(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The multi-argument arg fills %1 to %6 in one pass, so a value that itself holds "%2" is not
// substituted again. The date comes from dcsDate and needs no escaping.
QByteArray flightListBody(const PointOfSale& pos, const QString& deptLocation,
                          const QString& arrvLocation, const QString& flightRegistration,
                          const QDate& departureDate) {
    return QStringLiteral(
               "{\"FlightList\":{\"point_of_sale\":{\"agentSine\":\"%1\",\"terminalID\":\"%2\"},"
               "\"flightsScheduleInformation\":{\"departureLocation\":\"%3\","
               "\"arrivalLocation\":\"%4\",\"flightRegistration\":\"%5\","
               "\"departureDate\":{\"date\":\"%6\",\"crossAllowedDateInd\":true}}}}")
        .arg(jsonEscaped(pos.agentSine), jsonEscaped(pos.terminalID), jsonEscaped(deptLocation),
             jsonEscaped(arrvLocation), jsonEscaped(flightRegistration), dcsDate(departureDate))
        .toUtf8();
}

// Same scheme as flightListBody, with the carrier code fixed in the template.
QByteArray manifestBody(const PointOfSale& pos, const QString& flightDeparture,
                        const QDate& departureDate, const QString& flightNumber) {
    return QStringLiteral(
               "{\"FlightManifest\":{\"point_of_sale\":{\"agentSine\":\"%1\",\"terminalID\":"
               "\"%2\"},\"airInformation\":{\"originDestinationInformation\":{"
               "\"departureLocation\":\"%3\",\"departureDate\":\"%4\",\"flightInformation\":{"
               "\"flightNumber\":\"%5\",\"flightCarrier\":\"WU\"}}}}}")
        .arg(jsonEscaped(pos.agentSine), jsonEscaped(pos.terminalID), jsonEscaped(flightDeparture),
             dcsDate(departureDate), jsonEscaped(flightNumber))
        .toUtf8();
}

// Method, headers and limits are set the same way for both request kinds; the token goes into its
// header as UTF-8.
HttpRequest dcsRequest(const QString& url, const QString& token, const QByteArray& body,
                       const HttpTimeouts& timeouts, qint64 maxBodyBytes, const QString& caBundle) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", "application/json"}, {"KIU-API-Token", token.toUtf8()}};
    request.body = body;
    request.timeouts = timeouts;
    request.maxBodyBytes = maxBodyBytes;
    request.caBundle = caBundle;
    request.keepAlive = true; // the agent's next click asks the same server
    return request;
}

namespace dcsmessages {

QString status(int code, const QString& responseText) {
    return QCoreApplication::translate(
               "DcsRequests",
               "Error: Status %1\r\nResponse: %2\r\nTip: Check JSON payload or token.")
        .arg(code)
        .arg(responseText);
}

QString transport(int errorNumber, const QString& description) {
    return QCoreApplication::translate(
               "DcsRequests", "Run-time error %1: %2\r\nTip: Run 'ipconfig /flushdns' in CMD.")
        .arg(errorNumber)
        .arg(description);
}

// Lines are separated by CR LF, as in the other messages here, and only the first 500 characters
// of the response are shown.
QString reading(const QString& description, const QString& responseText) {
    return QCoreApplication::translate(
               "DcsRequests", "JSON Parse Error: %1\r\n\r\nFirst 500 chars of response:\r\n%2")
        .arg(description, responseText.left(500));
}

} // namespace dcsmessages

} // namespace volantix
