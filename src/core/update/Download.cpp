#include "update/Download.h"

#include "common/DataFileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace volantix {

namespace {

QString transportMessage(const HttpResponse& response, const DownloadOptions& options) {
    switch (response.failure) {
    case HttpResponse::Failure::Cancelled:
        return QCoreApplication::translate("Download", "The download was cancelled.");
    case HttpResponse::Failure::TooLarge:
        return QCoreApplication::translate("Download",
                                           "The download failed: the file is larger than %1 bytes.")
            .arg(options.maxBodyBytes);
    case HttpResponse::Failure::TooManyRedirects:
        return QCoreApplication::translate(
                   "Download", "The download failed: the server redirected more than %1 times.")
            .arg(DownloadOptions::kMaxRedirects);
    case HttpResponse::Failure::RedirectRefused:
        return QCoreApplication::translate(
            "Download", "The download failed: the server redirected to an address that "
                        "is not allowed (a secure download never continues over http).");
    case HttpResponse::Failure::None:
    case HttpResponse::Failure::Transport:
        break;
    }
    // libcurl's text names the host or the file, never the request headers.
    return QCoreApplication::translate("Download", "The download failed: ") + response.errorText;
}

// One path segment: everything but letters, digits and "-._~" percent-encoded, and a segment of
// dots only ("." or "..") too, since it would otherwise climb a folder.
QString pathSegment(const QString& text) {
    const bool dotsOnly = !text.isEmpty() && text.count(QLatin1Char('.')) == text.size();
    return QString::fromLatin1(
        QUrl::toPercentEncoding(text, QByteArray(), dotsOnly ? QByteArray(".") : QByteArray()));
}

} // namespace

QString Base64Encode(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toBase64());
}

DownloadResult downloadFile(const QString& url, const QString& savePath, const QString& userName,
                            const QString& password, const DownloadOptions& options) {
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers = {{"User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64)"},
                       {"Accept", "*/*"},
                       {"Cache-Control", "no-cache"}};
    // A header of our own rather than libcurl's user name and password, which it would place
    // before User-Agent. libcurl keeps it from other hosts on a redirect (see HttpClient).
    if (!userName.isEmpty() || !password.isEmpty())
        request.headers.append(
            {"Authorization",
             "Basic " + Base64Encode(userName + QLatin1Char(':') + password).toLatin1()});
    request.timeouts = options.timeouts;
    request.maxBodyBytes = options.maxBodyBytes;
    request.caBundle = options.caBundle;
    request.maxRedirects = DownloadOptions::kMaxRedirects;
    request.http1Only = true; // so that an error answer has its status text
    request.cancel = options.cancel;

    const HttpResponse response = performHttpRequest(request);

    DownloadResult result;
    result.status = response.status;
    result.reason = QString::fromUtf8(response.reason);
    for (const QByteArray& line : response.headerLines)
        result.headerLines.append(QString::fromUtf8(line));

    if (!response.transportOk()) {
        result.message = transportMessage(response, options);
        return result;
    }
    if (response.status < 200 || response.status > 299) {
        result.message = QStringLiteral("HTTP %1 - %2\r\n").arg(response.status).arg(result.reason);
        for (const QString& line : std::as_const(result.headerLines))
            result.message += line + QStringLiteral("\r\n");
        return result;
    }

    // Written beside the target and renamed over it only when complete; a failure leaves the
    // previous file as it was (QSaveFile drops the partial copy). The file may sit in the data
    // folder several stations share: it is replaced under that folder's lock.
    // (A folder that is not there has nobody to share it with; saving then says why it fails.)
    Result<std::shared_ptr<QLockFile>> lock = std::shared_ptr<QLockFile>();
    if (QFileInfo(savePath).dir().exists())
        lock = lockDataFile(savePath, options.locks);
    if (!lock) {
        result.message = lock.error();
        return result;
    }
    QSaveFile file(savePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size() ||
        !file.commit()) {
        result.message = QCoreApplication::translate("Download", "Cannot save %1: %2")
                             .arg(QDir::toNativeSeparators(savePath), file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

QString aircraftDbFileUrl(const QString& baseUrl, const QString& databaseName,
                          const QString& fileName) {
    QString url = baseUrl;
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url + pathSegment(databaseName.trimmed().toLower()) + QLatin1Char('/') +
           pathSegment(fileName);
}

} // namespace volantix
