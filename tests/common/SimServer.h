#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs volantix-sim (the stand-in DCS web API) on a free loopback port for a test.
//
// start() launches the built server with --port 0 and its CA certificate written into a
// temporary folder, and waits at most 10 s for it to listen; it returns false and sets
// errorString() when it did not come up. The destructor stops the server. The server also
// exits by itself when the test process dies (it watches its standard input).
//
// Control calls (setFault, reset, requests) go over HTTPS, verified against caFile().
class SimServer {
public:
    static constexpr const char* kFlightListPath =
        "/norvane/dcs/flights/weight_balance_flight_list";
    static constexpr const char* kManifestPath =
        "/norvane/dcs/flights/weight_balance_flight_manifest";
    static constexpr const char* kToken = "9C41E07A2B5D8F3316AE0C72D94B1F68";

    SimServer();
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Extra volantix-sim options, e.g. {"--fixtures", dir} or {"--cert-mode", "expired"}.
    bool start(const QStringList& extraArguments = {});
    // SIGTERM, then kill after 5 s. True when the server exited by itself with code 0.
    bool stop();
    bool isRunning() const;

    QString errorString() const { return error_; }
    QString baseUrl() const { return baseUrl_; } // "https://127.0.0.1:PORT"
    QString caFile() const;                      // PEM of the CA that signed the server

    // Fault on one request path ("*": all paths); mode and arg as in --fault MODE[:ARG].
    // count > 0 clears the fault after that many requests. False when the server refused it.
    bool setFault(const QString& path, const QString& mode, const QString& arg = {}, int count = 0);
    // Removes all faults and forgets the logged requests.
    bool reset();
    // The last requests received (oldest first): objects with method, path, target, headers
    // (an object) and body. Empty when the call failed (see errorString()).
    QJsonArray requests();

private:
    // One HTTPS call to the control endpoints; true on status 200.
    bool control(const char* method, const QString& path, const QByteArray& body,
                 QByteArray* answer = nullptr);

    QTemporaryDir dir_;
    QProcess process_;
    QString baseUrl_;
    QString error_;
};
