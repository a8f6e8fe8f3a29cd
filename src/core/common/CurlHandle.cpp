/*
 * Loads libcurl on first use and hands out one table of its functions, and applies the program's
 * TLS options to each handle. curlLibrary runs load once through a function-local static. It
 * returns the table only when the library loaded, every listed symbol resolved and
 * curl_global_init succeeded. A failure is kept as well, so it is never retried, and each later
 * caller gets the same reason. setTlsPolicy needs the table that curlLibrary returned.
 */
#include "common/CurlHandle.h"

#include "common/LibraryFunction.h"

#include <QCoreApplication>
#include <QLibrary>

#include <mutex>

namespace volantix {

namespace {

// Outcome of the one load attempt: the function table, whether it may be used, and the reason when
// it may not.
struct Loaded {
    Curl api{};
    bool ok = false;
    QString why;
};

Loaded load() {
    Loaded loaded;
    // The library stays loaded for the rest of the run: handles and the global state live on.
    static QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load()) {
        loaded.why = library.errorString();
        return loaded;
    }
    Curl& c = loaded.api;
    decltype(&curl_global_init) globalInit = nullptr;
    // The && chain stops at the first symbol that does not resolve, so the table is complete only
    // when all is true; globalInit is kept out of the table because it is called just here.
    const bool all = resolveFunction(library, "curl_global_init", globalInit) &&
                     resolveFunction(library, "curl_easy_init", c.easy_init) &&
                     resolveFunction(library, "curl_easy_setopt", c.easy_setopt) &&
                     resolveFunction(library, "curl_easy_perform", c.easy_perform) &&
                     resolveFunction(library, "curl_easy_cleanup", c.easy_cleanup) &&
                     resolveFunction(library, "curl_easy_reset", c.easy_reset) &&
                     resolveFunction(library, "curl_easy_strerror", c.easy_strerror) &&
                     resolveFunction(library, "curl_slist_append", c.slist_append) &&
                     resolveFunction(library, "curl_slist_free_all", c.slist_free_all) &&
                     resolveFunction(library, "curl_version_info", c.version_info);
    if (!all) {
        loaded.why = library.errorString();
        return loaded;
    }
    // curl_global_init runs once, before any handle exists; its failure text comes from
    // easy_strerror, which is already resolved at this point.
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        loaded.why = QString::fromUtf8(c.easy_strerror(code));
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

} // namespace

const Curl* curlLibrary(QString* why) {
    static const Loaded loaded = load(); // once, safe from any thread
    if (!loaded.ok) {
        if (why)
            *why = QCoreApplication::translate(
                       "CurlHandle", "The network library libcurl could not be loaded: %1")
                       .arg(loaded.why);
        return nullptr;
    }
    return &loaded.api;
}

CURLcode setTlsPolicy(const Curl& lib, CURL* handle, const QByteArray& caBundle) {
    CURLcode code = CURLE_OK;
    // Once an option is refused, the rest are skipped, so the returned code is that first refusal.
    const auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK)
            code = lib.easy_setopt(handle, option, value);
    };
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!caBundle.isEmpty()) {
        // CAINFO replaces the default bundle; the system's certificates stay trusted through
        // the certificate folder.
        set(CURLOPT_CAINFO, caBundle.constData());
        // CAPATH is the certificate folder reported by libcurl itself; when it reports none, only
        // the given bundle is trusted.
        if (const curl_version_info_data* info = lib.version_info(CURLVERSION_NOW);
            info && info->capath)
            set(CURLOPT_CAPATH, info->capath);
    }
    return code;
}

} // namespace volantix
