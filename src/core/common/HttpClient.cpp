#include "common/HttpClient.h"

#include "common/CurlHandle.h"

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

} // namespace

HttpResponse performHttpRequest(const HttpRequest& request) {
    initCurlOnce();
    HttpResponse response;
    Transfer transfer{&response, request.maxBodyBytes, false, request.cancel};

    EasyHandle curl(curl_easy_init());
    if (!curl) {
        response.failure = HttpResponse::Failure::Transport;
        response.errorCode = CURLE_FAILED_INIT;
        response.errorText = QStringLiteral("The network library could not start.");
        return response;
    }
    CURL* h = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.trimmed().toUtf8();
    const bool secure = url.left(6).toLower() == "https:";
    const QByteArray caBundle = request.caBundle.toLocal8Bit();

    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(request.maxRedirects));
    // libcurl's default, spelled out because the callers rely on it: a custom Authorization
    // (and Cookie) header is dropped when a redirect leads to another scheme, host or port.
    curl_easy_setopt(h, CURLOPT_UNRESTRICTED_AUTH, 0L);
    if (request.http1Only)
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!caBundle.isEmpty()) {
        // CAINFO replaces the default bundle; the system's certificates stay trusted through
        // the certificate folder.
        curl_easy_setopt(h, CURLOPT_CAINFO, caBundle.constData());
        if (const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
            info && info->capath)
            curl_easy_setopt(h, CURLOPT_CAPATH, info->capath);
    }

    // The four time-outs on libcurl's: name resolution and connection share the connect
    // time-out (it covers both, and the TLS handshake); sending and receiving have no time-outs
    // of their own, so a transfer that moves no byte for the receive time-out is given up
    // (low-speed limit of 1 byte/s); and the whole request is capped at the sum of all four
    // unless totalMs says otherwise.
    const HttpTimeouts& t = request.timeouts;
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(t.resolveMs) + long(t.connectMs));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, qMax(1L, long(t.receiveMs) / 1000));
    const long totalMs =
        t.totalMs == 0 ? long(t.resolveMs) + long(t.connectMs) + long(t.sendMs) + long(t.receiveMs)
                       : qMax(0L, long(t.totalMs)); // libcurl: 0 is no limit
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, totalMs);

    HeaderList headers;
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers)
        list = curl_slist_append(list, QByteArray(name + ": " + value).constData());
    list = curl_slist_append(list, "Expect:"); // no 100-continue round trip before the body
    headers.reset(list);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    if (request.method == "POST") {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(h);
    if (code == CURLE_OK)
        return response;

    response.errorCode = int(code);
    if (transfer.tooLarge) {
        response.failure = HttpResponse::Failure::TooLarge;
        response.errorText =
            QStringLiteral("The answer is larger than %1 bytes.").arg(request.maxBodyBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.failure = HttpResponse::Failure::Cancelled;
        response.errorText = QStringLiteral("Cancelled.");
    } else {
        response.failure = HttpResponse::Failure::Transport;
        const QString detail = QString::fromLocal8Bit(errorBuffer).trimmed();
        response.errorText =
            detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
    }
    response.body.clear();
    return response;
}

} // namespace volantix
