#pragma once

// A program folder and a stand-in DCS answering from fixtures written by the test, and the
// JSON of flight-list and manifest answers. Needs no widgets. Header-only test support.

#include "SimServer.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace volantix::test {

// A small aircraft file with every limit, one crew seat and a taxi burn.
inline const QByteArray kSmallCaravanFile =
    "0x00000000,0,W1,BEW,5320,\r\n0x00000000,0,W2,MTOW,8750,\r\n"
    "0x00000000,0,W3,MZFW,8000,\r\n0x00000000,0,W4,MRW,8785,\r\n"
    "0x00000000,0,W5,MLW,8500,\r\n0x00000000,0,P6,Captain,190,\r\n"
    "0x00000000,0,F5,Taxi,35,\r\n";

// The fleet list of a Caravan and an Islander.
inline const QByteArray kFleetOfTwo = "0x00000000,0,01,HP-1501,C208,20\r\n"
                                      "0x00000000,0,02,HP-1610,BN2,25\r\n";

// The people of station PTY: a captain, a pilot for either seat of the Caravan, a line agent and
// operations.
inline const QByteArray kCrewOfPty = "Rivera,Ana,Pilot,C208,PIC,,ana@example.org,1,0,True\r\n"
                                     "Soto,Ben,Pilot,C208,BOTH,,ben@example.org,2,0,True\r\n"
                                     "Diaz,Luis,Line,,,PTY,luis@example.org,5,8,True\r\n"
                                     "Ruiz,Fe,Operations,,,PTY,ops@example.org,7,0,True\r\n";

// One flight of a flight-list answer.
inline QByteArray flightJson(const QString& number, const QString& from, const QString& to,
                             const QString& time, const QString& tail) {
    return QStringLiteral("{\"flightNumber\":\"%1\",\"flightLegs\":[{\"departureAirport\":\"%2\","
                          "\"arrivalAirport\":\"%3\",\"departureTime\":\"%4\","
                          "\"flightRegistration\":\"%5\"}]}")
        .arg(number, from, to, time, tail)
        .toUtf8();
}

inline QByteArray flightListJson(const QList<QByteArray>& flights) {
    QByteArray joined;
    for (const QByteArray& f : flights)
        joined += (joined.isEmpty() ? "" : ",") + f;
    return "{\"flightList\":{\"flights\":[" + joined + "]}}";
}

// One passenger of a manifest answer.
inline QByteArray passengerJson(const QString& surname, const QString& given, const QString& record,
                                int weight, int bagWeight, int bags) {
    return QStringLiteral("{\"surname\":\"%1\",\"givenName\":\"%2\",\"recordLocator\":\"%3\","
                          "\"passengerWeight\":%4,\"baggageInformation\":{\"totalBaggageWeight\":"
                          "%5,\"baggageQuantity\":%6}}")
        .arg(surname, given, record)
        .arg(weight)
        .arg(bagWeight)
        .arg(bags)
        .toUtf8();
}

inline QByteArray manifestJson(int totalBagWeight, const QList<QByteArray>& passengers) {
    QByteArray joined;
    for (const QByteArray& p : passengers)
        joined += (joined.isEmpty() ? "" : ",") + p;
    return QStringLiteral("{\"flightManifestInformation\":{\"flightLegs\":[{\"flightSummary\":{"
                          "\"baggageInformation\":{\"passengerBaggage\":{\"totalBaggageWeight\":"
                          "%1}}},\"passengerInfoList\":[")
               .arg(totalBagWeight)
               .toUtf8() +
           joined + "]}]}}";
}

// Flight 301's manifest: four passengers, three of them with bags (GOMEZ 145 kg in three, OLSEN
// 30 in two, PEREZ 23 in one; LEE none), 305 kg of passengers and 198 kg checked in all.
inline QByteArray flight301Manifest() {
    return manifestJson(198, {passengerJson("OLSEN", "KARI", "OL0001", 70, 30, 2),
                              passengerJson("PEREZ", "MARIA JOSE", "PE0002", 60, 23, 1),
                              passengerJson("LEE", "ANN", "LE0003", 85, 0, 0),
                              passengerJson("GOMEZ", "LUIS", "GO0004", 90, 145, 3)});
}

// A program folder (with its data folder "data" beside the settings) and a stand-in DCS.
struct Setup {
    QTemporaryDir home;
    QTemporaryDir fixtures;
    SimServer sim;

    QString data() const { return home.filePath(QStringLiteral("data")); }
    void dataFile(const QString& name, const QByteArray& bytes) {
        QVERIFY(writeFile(data() + u'/' + name, bytes));
    }
    void settingsLine(const QByteArray& line) {
        QVERIFY(writeFile(home.filePath(QStringLiteral("AgencyInfo.csv")), line));
    }
    // AgencyInfo.csv with the data folder and the mail account of a local server.
    void agency(const QString& smtpPort = QStringLiteral("25")) {
        settingsLine("Isthmus Air,127.0.0.1,ops,secret,dispatch@example.org," + smtpPort.toUtf8() +
                     ",Hangar 4,,skyblue,,,station@example.org," + data().toUtf8() +
                     ",Pilot,Line,Operations,Archive,0\r\n");
    }
    void fixture(const QString& name, const QByteArray& body) {
        QVERIFY(writeFile(fixtures.filePath(name), body));
    }
    void ini(const QString& baseUrl, const QString& caBundle,
             const QList<std::pair<QString, QVariant>>& more = {}) {
        QSettings settings(home.filePath(QStringLiteral("Volantix.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("dcs/baseUrl"), baseUrl);
        settings.setValue(QStringLiteral("tls/caBundle"), caBundle);
        for (const auto& [key, value] : more)
            settings.setValue(key, value);
    }
    bool startSim(const QStringList& extra = {}) {
        if (!sim.start(QStringList{QStringLiteral("--fixtures"), fixtures.path()} + extra)) {
            qWarning("volantix-sim: %s", qPrintable(sim.errorString()));
            return false;
        }
        ini(sim.baseUrl(), sim.caFile());
        return true;
    }
};

} // namespace volantix::test
