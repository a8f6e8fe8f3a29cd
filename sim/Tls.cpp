/*
 * Makes a CA and a server certificate signed by it, both in memory on fresh EC P-256 keys, with
 * the server certificate shaped by CertMode as valid, expired, or naming another host. makeCert
 * fills and signs one certificate from a CertRequest. makeTlsMaterial calls it for the CA first,
 * because the server certificate needs the CA's name, certificate and key, then returns the server
 * pair with the CA certificate as PEM.
 */
#include "Tls.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <vector>

namespace sim {

namespace {

// Seconds in a day; every validity offset below is counted in these.
constexpr long kDay = 24L * 60 * 60;

// Reads only the oldest queued OpenSSL error code; when none is queued the text is "no detail".
std::string openSslError(const std::string& what) {
    const unsigned long code = ERR_get_error();
    char text[256] = "no detail";
    if (code != 0) {
        ERR_error_string_n(code, text, sizeof text);
    }
    return what + ": " + text;
}

// Yields null on failure, which makeTlsMaterial checks.
PkeyPtr makeKey() {
    return PkeyPtr(EVP_EC_gen("P-256"));
}

// Length -1 reads value up to its NUL, and location -1 appends, so entries keep the order in which
// they are added.
bool addName(X509_NAME* name, const char* field, const std::string& value) {
    return X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char*>(value.c_str()), -1, -1,
                                      0) == 1;
}

bool addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Naming both issuer and subject lets values such as "hash" and "keyid:always" be computed
    // from the certificate's and the issuer's keys.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_nconf_nid(nullptr, &ctx, nid, value.c_str());
    if (ext == nullptr) {
        return false;
    }
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

struct CertRequest {
    std::string commonName;
    // Offsets in seconds from the moment of the call; negative values lie in the past.
    long notBefore = 0; // seconds from now
    long notAfter = 0;
    std::vector<std::pair<int, std::string>> extensions;
};

// Builds a certificate for key, signed by issuerKey; issuer null means self-signed.
X509Ptr makeCert(const CertRequest& request, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey) {
    X509Ptr cert(X509_new());
    if (!cert) {
        return nullptr;
    }
    std::uint64_t serial = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) != 1) {
        return nullptr;
    }
    serial >>= 1; // keep it positive
    X509_NAME* name = X509_get_subject_name(cert.get());
    // Version value 2 means X.509 v3, which extensions need. The public key is set here, before
    // the extensions, because a "hash" subject key identifier is computed from it. Without an
    // issuer the subject name doubles as the issuer name.
    const bool ok =
        X509_set_version(cert.get(), 2) == 1 &&
        ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert.get()), serial) == 1 &&
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), request.notBefore) &&
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), request.notAfter) &&
        X509_set_pubkey(cert.get(), key) == 1 && addName(name, "O", "Volantix") &&
        addName(name, "CN", request.commonName) &&
        X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name) == 1;
    if (!ok) {
        return nullptr;
    }
    // A self-signed certificate serves as its own issuer in the extension context, so a CA's
    // identifiers come from its own key.
    X509* signer = issuer ? issuer : cert.get();
    for (const auto& [nid, value] : request.extensions) {
        if (!addExtension(cert.get(), signer, nid, value)) {
            return nullptr;
        }
    }
    // For the CA, issuerKey is its own key; the digest is SHA-256.
    if (X509_sign(cert.get(), issuerKey, EVP_sha256()) == 0) {
        return nullptr;
    }
    return cert;
}

} // namespace

std::optional<TlsMaterial> makeTlsMaterial(CertMode mode, std::string& error) {
    PkeyPtr caKey = makeKey();
    PkeyPtr serverKey = makeKey();
    if (!caKey || !serverKey) {
        error = openSslError("cannot make an EC key");
        return std::nullopt;
    }

    CertRequest caRequest;
    caRequest.commonName = "Volantix Sim Throw-away CA";
    // Valid from a day ago for a year, so a client whose clock is less than a day behind still
    // accepts it; pathlen:0 lets it sign only end-entity certificates.
    caRequest.notBefore = -kDay;
    caRequest.notAfter = 365 * kDay;
    caRequest.extensions = {{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"},
                            {NID_key_usage, "critical,keyCertSign,cRLSign"},
                            {NID_subject_key_identifier, "hash"}};
    X509Ptr ca = makeCert(caRequest, caKey.get(), nullptr, caKey.get());
    if (!ca) {
        error = openSslError("cannot make the CA certificate");
        return std::nullopt;
    }

    CertRequest serverRequest;
    // Only the server certificate depends on mode; e.g. Expired runs from 30 days ago to 1 day
    // ago, while Good and WrongHost run from 1 day ago to 30 days ahead.
    serverRequest.commonName = mode == CertMode::WrongHost ? "wrong.example" : "localhost";
    serverRequest.notBefore = mode == CertMode::Expired ? -30 * kDay : -kDay;
    serverRequest.notAfter = mode == CertMode::Expired ? -kDay : 30 * kDay;
    serverRequest.extensions = {{NID_basic_constraints, "critical,CA:FALSE"},
                                {NID_key_usage, "critical,digitalSignature"},
                                {NID_ext_key_usage, "serverAuth"},
                                {NID_subject_key_identifier, "hash"},
                                {NID_authority_key_identifier, "keyid:always"},
                                {NID_subject_alt_name, mode == CertMode::WrongHost
                                                           ? "DNS:wrong.example"
                                                           : "IP:127.0.0.1,DNS:localhost"}};
    // The server is signed with caKey, and its authority key identifier is read from the CA
    // certificate's subject key identifier.
    X509Ptr server = makeCert(serverRequest, serverKey.get(), ca.get(), caKey.get());
    if (!server) {
        error = openSslError("cannot make the server certificate");
        return std::nullopt;
    }

    // data points into the memory BIO, so caPem must be filled from it before the BIO is freed at
    // scope end.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_X509(bio.get(), ca.get()) != 1) {
        error = openSslError("cannot write the CA certificate");
        return std::nullopt;
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);

    // ca and caKey are freed on return; only the CA's PEM remains, so nothing further can be
    // signed by this CA.
    TlsMaterial material;
    material.serverCert = std::move(server);
    material.serverKey = std::move(serverKey);
    material.caPem.assign(data, static_cast<std::size_t>(size));
    return material;
}

} // namespace sim
