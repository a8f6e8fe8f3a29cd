// The HTTP client against volantix-sim: a thread's requests share their connection to a server,
// never the settings of one request.
#include "SimServer.h"
#include "common/HttpClient.h"
#include "dcs/DcsRequests.h"

#include <QDate>
#include <QTest>

#include <curl/curl.h>

using namespace volantix;

class TestHttpClient : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachRequestTrustsOnlyTheCertificatesItNames();

private:
    HttpResponse postFlightList(const QString& caBundle);

    SimServer sim_;
};

void TestHttpClient::initTestCase() {
    QVERIFY2(sim_.start({QStringLiteral("--flights-per-day"), QStringLiteral("3")}),
             qPrintable(sim_.errorString()));
}

HttpResponse TestHttpClient::postFlightList(const QString& caBundle) {
    const PointOfSale pos{QStringLiteral("HZK07WUAG"), QStringLiteral("HZK07WUT05")};
    return performHttpRequest(
        dcsRequest(sim_.baseUrl() + QLatin1String(SimServer::kFlightListPath),
                   QString::fromLatin1(SimServer::kToken),
                   flightListBody(pos, QStringLiteral("PTY"), {}, {}, QDate(2026, 12, 5)),
                   HttpTimeouts{}, 1 << 20, caBundle));
}

void TestHttpClient::eachRequestTrustsOnlyTheCertificatesItNames() {
    // The first request trusts the server's CA and leaves its connection open; the second names
    // no certificate of its own, so neither that connection nor the first one's settings may
    // carry it past the check against the system's certificates alone.
    QCOMPARE(postFlightList(sim_.caFile()).status, 200);
    const HttpResponse untrusted = postFlightList(QString());
    QVERIFY(!untrusted.transportOk());
    QCOMPARE(untrusted.errorCode, int(CURLE_PEER_FAILED_VERIFICATION));
    QCOMPARE(untrusted.status, 0);
    // A failed request leaves the thread's handle fit for the next one.
    QCOMPARE(postFlightList(sim_.caFile()).status, 200);
}

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
