#pragma once

#include <memory>
#include <optional>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace sim {

struct X509Free {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

enum class CertMode {
    Good,      // valid now, for IP 127.0.0.1 and DNS localhost
    Expired,   // validity entirely in the past
    WrongHost, // names only wrong.example
};

// A throw-away CA and a server certificate it signed, made in memory at start.
struct TlsMaterial {
    X509Ptr serverCert;
    PkeyPtr serverKey;
    std::string caPem; // the CA certificate, for clients to trust
};

// Returns nullopt and sets error when OpenSSL fails.
std::optional<TlsMaterial> makeTlsMaterial(CertMode mode, std::string& error);

} // namespace sim
