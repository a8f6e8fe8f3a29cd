/*
 * Runs volantix-sim as a child process and drives its control endpoints over HTTPS. start launches
 * it on a port of its choosing and learns the base URL from the line it prints once it is
 * listening. control then sends libcurl requests to the "/__sim/" paths, trusting the CA file in
 * the temporary folder, and setFault, reset and requests are all built on control. error_ holds
 * the message of the last failure. Because isRunning needs both a running process and a known base
 * URL, control refuses to send before a successful start or after stop.
 */
#include "SimServer.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <curl/curl.h>

#include <memory>

namespace {

// Used both for the process to start and for the listening line, so a start can wait up to about
// twice this.
constexpr int kStartTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 5000;

// libcurl's write callback; returning the full byte count tells libcurl that everything was taken,
// and any other count makes it abort the transfer.
size_t appendToByteArray(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// Deleters let control free the handle and the header list on each of its return paths.
struct CurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

SimServer::SimServer() {
    // Its messages belong in the test log; nothing reads them here, so the pipe cannot fill up.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SimServer::~SimServer() {
    stop();
}

QString SimServer::caFile() const {
    return dir_.filePath(QStringLiteral("ca.pem"));
}

bool SimServer::isRunning() const {
    return process_.state() == QProcess::Running && !baseUrl_.isEmpty();
}

bool SimServer::start(const QStringList& extraArguments) {
    error_.clear();
    baseUrl_.clear();
    // Both fields are cleared first, so a failed start leaves no stale URL or error behind.
    if (process_.state() != QProcess::NotRunning) {
        error_ = QStringLiteral("volantix-sim is already running");
        return false;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("cannot make a temporary folder: ") + dir_.errorString();
        return false;
    }
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--exit-on-stdin-eof")};
    // The sim is asked to write its CA here only when the caller passes no "--cert" of its own;
    // control always trusts this file.
    if (!extraArguments.contains(QStringLiteral("--cert"))) {
        arguments << QStringLiteral("--ca-out") << caFile();
    }
    arguments << extraArguments;

    process_.start(QStringLiteral(VOLANTIX_SIM_PATH), arguments);
    if (!process_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("cannot start %1: %2")
                     .arg(QStringLiteral(VOLANTIX_SIM_PATH), process_.errorString());
        return false;
    }

    static const QRegularExpression listening(
        QStringLiteral("^volantix-sim listening on (https://\\S+:\\d+)\\s*$"));
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        // Only stdout is read here, because the error channel is forwarded; lines other than the
        // listening line are dropped.
        while (process_.canReadLine()) {
            const auto match = listening.match(QString::fromUtf8(process_.readLine()));
            if (match.hasMatch()) {
                baseUrl_ = match.captured(1);
                return true;
            }
        }
        // An early exit leaves the loop, and the exit code is reported below.
        if (process_.state() == QProcess::NotRunning) {
            break;
        }
        // Waits at least 1 ms, so a deadline that has almost run out still waits briefly instead
        // of passing 0.
        process_.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    }
    if (process_.state() == QProcess::NotRunning) {
        error_ = QStringLiteral("volantix-sim ended with code %1 before listening (its "
                                "messages are above)")
                     .arg(process_.exitCode());
    } else {
        error_ = QStringLiteral("volantix-sim did not report listening within %1 ms")
                     .arg(kStartTimeoutMs);
        // A sim that never reported is killed so that no process outlives the failed start.
        process_.kill();
        process_.waitForFinished(kStopTimeoutMs);
    }
    return false;
}

bool SimServer::stop() {
    if (process_.state() == QProcess::NotRunning) {
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
    // Clearing the URL first makes isRunning false at once, so control refuses while the process
    // is stopping.
    baseUrl_.clear();
    // A stop counts as clean only when the process exits normally with code 0.
    process_.terminate();
    if (process_.waitForFinished(kStopTimeoutMs)) {
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
    error_ = QStringLiteral("volantix-sim did not stop on SIGTERM; killed");
    process_.kill();
    process_.waitForFinished(kStopTimeoutMs);
    return false;
}

bool SimServer::setFault(const QString& path, const QString& mode, const QString& arg, int count) {
    QJsonObject fault{{QStringLiteral("path"), path},
                      {QStringLiteral("mode"), mode},
                      {QStringLiteral("arg"), arg}};
    // count is sent only when positive; otherwise the field is left out.
    if (count > 0) {
        fault.insert(QStringLiteral("count"), count);
    }
    return control("POST", QStringLiteral("/__sim/fault"),
                   QJsonDocument(fault).toJson(QJsonDocument::Compact));
}

bool SimServer::reset() {
    return control("POST", QStringLiteral("/__sim/reset"), "{}");
}

QJsonArray SimServer::requests() {
    QByteArray answer;
    if (!control("GET", QStringLiteral("/__sim/requests"), {}, &answer)) {
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
    // A reply that is not a JSON array counts as a failure, and error_ gets the parser's message.
    if (!document.isArray()) {
        error_ = QStringLiteral("/__sim/requests: ") + parseError.errorString();
        return {};
    }
    return document.array();
}

bool SimServer::control(const char* method, const QString& path, const QByteArray& body,
                        QByteArray* answer) {
    if (!isRunning()) {
        error_ = QStringLiteral("volantix-sim is not running");
        return false;
    }
    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    // The header list is made for every method but attached only to POST.
    std::unique_ptr<curl_slist, SlistFree> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"));
    if (!curl || !headers) {
        error_ = QStringLiteral("cannot set up libcurl");
        return false;
    }
    const QByteArray url = (baseUrl_ + path).toUtf8();
    const QByteArray ca = caFile().toLocal8Bit();
    QByteArray received;
    char errorText[CURL_ERROR_SIZE] = "";
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    // Restricts the transfer to the https scheme.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    // Keeps libcurl from using signals for its 10 s timeout.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method);
    if (qstrcmp(method, "POST") == 0) {
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
        // The size is set before the body is copied, so libcurl copies exactly body.size() bytes
        // instead of measuring the body as a C string.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.constData());
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendToByteArray);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &received);

    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // Any status other than 200 is a failure; for example, a 400 gives "POST /__sim/fault: status
    // 400, " followed by the reply body.
    if (code != CURLE_OK || status != 200) {
        error_ = QStringLiteral("%1 %2: %3")
                     .arg(QString::fromLatin1(method), path,
                          code != CURLE_OK ? QString::fromUtf8(errorText)
                                           : QStringLiteral("status %1, %2")
                                                 .arg(status)
                                                 .arg(QString::fromUtf8(received)));
        return false;
    }
    // The reply body is handed back only to callers that ask for it; requests is one of them.
    if (answer != nullptr) {
        *answer = received;
    }
    return true;
}
