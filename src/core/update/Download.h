#pragma once

#include "common/DataFileLock.h"
#include "common/HttpClient.h"

#include <QString>
#include <QStringList>

#include <atomic>

namespace volantix {

// The text's UTF-8 bytes in standard Base64 with "=" padding ("a:" gives "YTo=").
QString Base64Encode(const QString& text);

struct DownloadOptions {
    static constexpr int kMaxRedirects = 5;

    QString caBundle; // extra trusted certificates (PEM), beside the system's
    const std::atomic<bool>* cancel = nullptr; // set from another thread to give up
    qint64 maxBodyBytes = 256LL * 1024 * 1024; // a larger file fails
    // Connection and stall limits; a long file may take as long as bytes keep coming.
    HttpTimeouts timeouts{.totalMs = HttpTimeouts::kNoLimit};
    DataFileLockTimes locks; // waiting for another station replacing the same file
};

struct DownloadResult {
    bool ok = false;         // a 2xx answer, and its body is stored
    int status = 0;          // of the last answer; 0 when none came
    QString reason;          // its status text ("Not Found")
    QStringList headerLines; // its header lines as the server sent them
    QString message;         // for the user when !ok; never holds the password
};

// Fetches url with a GET and stores the body, byte for byte, at savePath.
//
// Sends User-Agent, Accept, Cache-Control and, when userName or password is not empty,
// "Authorization: Basic ...", in that order. https is verified and needs TLS 1.2 at least. Up to
// DownloadOptions::kMaxRedirects redirects are followed; never from https to http, and the
// credentials never go to another scheme, host or port.
//
// Only a complete 2xx body replaces savePath (through QSaveFile); on any failure an existing file
// stays as it was. An answer outside 2xx gives the message "HTTP <status> - <status text>" CR LF
// and the answer's header lines, each ending CR LF. Runs on the calling thread until the answer
// is in.
DownloadResult downloadFile(const QString& url, const QString& savePath, const QString& userName,
                            const QString& password, const DownloadOptions& options = {});

// The address of one file of the aircraft database: baseUrl (ending in "/Skyfolio/Users/"),
// the database name trimmed and in lower case, "/", the file name. Name and file name are each
// percent-encoded as one path segment, so neither can reach another folder.
QString aircraftDbFileUrl(const QString& baseUrl, const QString& databaseName,
                          const QString& fileName);

} // namespace volantix
