#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <utility>

namespace volantix {

// Time-outs of one request, in milliseconds.
struct HttpTimeouts {
    static constexpr int kNoLimit = -1;

    int resolveMs = 30000;
    int connectMs = 30000;
    int sendMs = 60000;
    int receiveMs = 120000;
    // The whole request: 0 caps it at the sum of the four above; kNoLimit lets a long transfer
    // run as long as bytes keep coming (a stall still ends it after receiveMs).
    int totalMs = 0;
};

struct HttpRequest {
    QByteArray method = "GET"; // GET or POST
    QString url;               // http:// or https:// only
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body; // sent with POST
    HttpTimeouts timeouts;
    qint64 maxBodyBytes = 32 * 1024 * 1024; // a larger answer is a transport failure
    QString caBundle;                       // extra trusted certificates (PEM), beside the system's
    // Redirects followed; https never follows to http, and an Authorization header goes only
    // to the first scheme, host and port.
    int maxRedirects = 0;
    bool http1Only = false; // HTTP/1.1 even where HTTP/2 is offered: answers keep their reason
    // The connection stays open for the thread's next request to the same server (the DCS, asked
    // again at every click); otherwise each request has a connection of its own.
    bool keepAlive = false;
    const std::atomic<bool>* cancel = nullptr; // set from another thread to give up
};

struct HttpResponse {
    enum class Failure {
        None,
        Transport,
        TooLarge,
        Cancelled,
        TooManyRedirects, // more than HttpRequest::maxRedirects
        RedirectRefused,  // to a scheme that is not allowed (https to http)
    };

    Failure failure = Failure::None;
    int errorCode = 0;             // libcurl's code when the transport failed
    QString errorText;             // what went wrong, for the user
    int status = 0;                // of the last response
    QByteArray reason;             // its reason phrase ("Not Found")
    QList<QByteArray> headerLines; // its header lines as sent, without the status line
    QByteArray body;

    bool transportOk() const { return failure == Failure::None; }
};

// Performs one request synchronously on the calling thread, with certificate and host-name
// verification always on and TLS 1.2 at least. A thread's requests share one handle, and with it
// the connections of those that keep theirs alive; no setting of one request carries over.
HttpResponse performHttpRequest(const HttpRequest& request);

} // namespace volantix
