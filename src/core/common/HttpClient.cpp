#include "common/HttpClient.h"

#include "common/CurlHandle.h"

#include <QCoreApplication>
#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace volantix {

namespace {

using EasyHandle = CurlEasy;
using HeaderList = CurlList;

struct Transfer {
    HttpResponse* response;
    qint64 maxBodyBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    QByteArray& body = transfer->response->body;
    if (body.size() + qint64(bytes) > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    body.append(data, qsizetype(bytes));
    return bytes;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* response = static_cast<Transfer*>(user)->response;
    const size_t bytes = size * count;
    const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new response (after a redirect or an interim 1xx) replaces the previous headers.
        response->headerLines.clear();
        const QList<QByteArray> parts = line.split(' ');
        const int reasonAt = int(line.indexOf(' ', line.indexOf(' ') + 1));
        response->reason = reasonAt > 0 ? line.mid(reasonAt + 1) : QByteArray();
        if (parts.size() > 1)
            response->status = parts.at(1).toInt();
    } else if (!line.isEmpty()) {
        response->headerLines.append(line);
    }
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

// The calling thread's handle, kept for its next request: what stays is only its cache of open
// connections, TLS sessions and name lookups, so a request that keeps its connection alive lets
// the next one to that server go without a new connection and handshake. libcurl reuses a
// connection only for the same scheme, host, port and TLS settings (the trusted certificates
// among them), and sends the request again on a new connection when the server had closed the
// kept one before answering.
CURL* threadHandle(const Curl* lib) {
    thread_local EasyHandle handle;
    if (!handle)
        handle.reset(lib->easy_init());
    return handle.get();
}

// Puts the handle back to libcurl's defaults when a request is done, on every way out: no option
// of one request (trusted certificates, headers, time-outs) applies to the next, and the handle
// keeps no pointer to this call's buffers and callbacks.
struct ResetWhenDone {
    const Curl* lib;
    CURL* handle;
    ~ResetWhenDone() { lib->easy_reset(handle); }
};

} // namespace

HttpResponse performHttpRequest(const HttpRequest& request) {
    HttpResponse response;
    Transfer transfer{&response, request.maxBodyBytes, false, request.cancel};

    QString unavailable;
    const Curl* lib = curlLibrary(&unavailable);
    if (!lib) {
        response.failure = HttpResponse::Failure::Transport;
        response.errorCode = CURLE_FAILED_INIT;
        response.errorText = unavailable;
        return response;
    }
    CURL* h = threadHandle(lib);
    if (!h) {
        response.failure = HttpResponse::Failure::Transport;
        response.errorCode = CURLE_FAILED_INIT;
        response.errorText =
            QCoreApplication::translate("HttpClient", "The network library could not start.");
        return response;
    }
    const ResetWhenDone resetWhenDone{lib, h};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.trimmed().toUtf8();
    const bool secure = url.left(6).toLower() == "https:";
    const QByteArray caBundle = request.caBundle.toLocal8Bit();

    // Every option goes through one check: a request that cannot be set up as asked is not sent.
    CURLcode code = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK)
            code = lib->easy_setopt(h, option, value);
    };
    set(CURLOPT_URL, url.constData());
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, long(request.maxRedirects));
    // libcurl's default, spelled out because the callers rely on it: a custom Authorization
    // (and Cookie) header is dropped when a redirect leads to another scheme, host or port.
    set(CURLOPT_UNRESTRICTED_AUTH, 0L);
    if (request.http1Only)
        set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    if (!request.keepAlive) {
        set(CURLOPT_FRESH_CONNECT, 1L);
        set(CURLOPT_FORBID_REUSE, 1L);
    }
    if (code == CURLE_OK)
        code = setTlsPolicy(*lib, h, caBundle);

    // The four time-outs on libcurl's: name resolution and connection share the connect
    // time-out (it covers both, and the TLS handshake); sending and receiving have no time-outs
    // of their own, so a transfer that moves no byte for the receive time-out is given up
    // (low-speed limit of 1 byte/s); and the whole request is capped at the sum of all four
    // unless totalMs says otherwise.
    const HttpTimeouts& t = request.timeouts;
    set(CURLOPT_CONNECTTIMEOUT_MS, long(t.resolveMs) + long(t.connectMs));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, qMax(1L, long(t.receiveMs) / 1000));
    const long totalMs =
        t.totalMs == 0 ? long(t.resolveMs) + long(t.connectMs) + long(t.sendMs) + long(t.receiveMs)
                       : qMax(0L, long(t.totalMs)); // libcurl: 0 is no limit
    set(CURLOPT_TIMEOUT_MS, totalMs);

    // A header that could not be added (out of memory) would leave the token out unseen.
    HeaderList headers;
    bool headersComplete = true;
    const auto append = [&](const QByteArray& line) {
        if (curl_slist* head = lib->slist_append(headers.get(), line.constData())) {
            if (!headers)
                headers.reset(head);
        } else {
            headersComplete = false;
        }
    };
    for (const auto& [name, value] : request.headers)
        append(name + ": " + value);
    append("Expect:"); // no 100-continue round trip before the body
    if (!headersComplete) {
        response.failure = HttpResponse::Failure::Transport;
        response.errorCode = CURLE_OUT_OF_MEMORY;
        response.errorText = QCoreApplication::translate(
            "HttpClient", "The request could not be set up: out of memory.");
        return response;
    }
    set(CURLOPT_HTTPHEADER, headers.get());

    if (request.method == "POST") {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, request.body.constData());
        set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }

    set(CURLOPT_WRITEFUNCTION, onBody);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_HEADERFUNCTION, onHeader);
    set(CURLOPT_HEADERDATA, &transfer);
    set(CURLOPT_XFERINFOFUNCTION, onProgress);
    set(CURLOPT_XFERINFODATA, &transfer);
    set(CURLOPT_NOPROGRESS, 0L);
    if (code != CURLE_OK) {
        response.failure = HttpResponse::Failure::Transport;
        response.errorCode = int(code);
        response.errorText =
            QCoreApplication::translate("HttpClient", "The request could not be set up: %1")
                .arg(QString::fromUtf8(lib->easy_strerror(code)));
        return response;
    }

    code = lib->easy_perform(h);
    if (code == CURLE_OK)
        return response;

    response.errorCode = int(code);
    if (transfer.tooLarge) {
        response.failure = HttpResponse::Failure::TooLarge;
        response.errorText =
            QCoreApplication::translate("HttpClient", "The answer is larger than %1 bytes.")
                .arg(request.maxBodyBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.failure = HttpResponse::Failure::Cancelled;
        response.errorText = QCoreApplication::translate("HttpClient", "Cancelled.");
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        response.failure = HttpResponse::Failure::TooManyRedirects;
        response.errorText = QString::fromLocal8Bit(errorBuffer).trimmed();
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && response.status >= 300 &&
               response.status <= 399) {
        // libcurl refuses a Location whose scheme is not allowed this way; the redirect status
        // tells it apart from an address the caller got wrong.
        response.failure = HttpResponse::Failure::RedirectRefused;
        response.errorText = QString::fromLocal8Bit(errorBuffer).trimmed();
    } else {
        response.failure = HttpResponse::Failure::Transport;
        const QString detail = QString::fromLocal8Bit(errorBuffer).trimmed();
        response.errorText =
            detail.isEmpty() ? QString::fromUtf8(lib->easy_strerror(code)) : detail;
    }
    response.body.clear();
    return response;
}

} // namespace volantix
