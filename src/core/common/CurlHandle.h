#pragma once

#include <curl/curl.h>

#include <QByteArray>
#include <QString>

#include <memory>

namespace volantix {

// libcurl, loaded the first time the program talks to a server instead of at start: the
// libraries it brings along (TLS, Kerberos, LDAP, SSH, ...) would cost every start-up several
// milliseconds and megabytes before the window shows. One instance for the process, with
// curl_global_init done; libcurl is called through it and nowhere else.
struct Curl {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_reset) easy_reset;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_version_info) version_info;
};

// The loaded library, or nullptr when it cannot be loaded; then *why says so.
const Curl* curlLibrary(QString* why = nullptr);

// The TLS policy of every connection the program makes, HTTPS and SMTP alike: the peer's
// certificate and host name verified, TLS 1.2 at least, and the CA bundle (PEM) of the settings
// trusted beside the system's certificates when one is given. The first option libcurl refuses
// comes back; CURLE_OK when all were set.
CURLcode setTlsPolicy(const Curl& lib, CURL* handle, const QByteArray& caBundle);

// One owner for each libcurl object, freed on every path out.
struct CurlEasyDeleter {
    void operator()(CURL* curl) const { curlLibrary()->easy_cleanup(curl); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curlLibrary()->slist_free_all(list); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

} // namespace volantix
