#include "common/Sha256.h"

#include "common/LibraryFunction.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

namespace volantix {

namespace {

// The few functions of libcrypto the hash needs, loaded when first hashing so that starting the
// program does not wait for the library.
struct Crypto {
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_DigestInit_ex) init = nullptr;
    decltype(&EVP_DigestUpdate) update = nullptr;
    decltype(&EVP_DigestFinal_ex) final = nullptr;
    // Fetched once: EVP_sha256() makes every init look the implementation up again, about 7%
    // of hashing a record of 8 KB.
    const EVP_MD* sha256 = nullptr;
};

const Crypto* crypto() {
    static const Crypto* const loaded = [] {
        static QLibrary library(QStringLiteral("crypto"), 3);
        static Crypto c;
        decltype(&EVP_MD_fetch) fetch = nullptr;
        const bool all = library.load() &&
                         resolveFunction(library, "EVP_MD_CTX_new", c.newContext) &&
                         resolveFunction(library, "EVP_MD_CTX_free", c.freeContext) &&
                         resolveFunction(library, "EVP_MD_fetch", fetch) &&
                         resolveFunction(library, "EVP_DigestInit_ex", c.init) &&
                         resolveFunction(library, "EVP_DigestUpdate", c.update) &&
                         resolveFunction(library, "EVP_DigestFinal_ex", c.final);
        if (all)
            c.sha256 = fetch(nullptr, "SHA256", nullptr); // kept for the rest of the run
        return all && c.sha256 ? &c : nullptr;
    }();
    return loaded;
}

} // namespace

QByteArray sha256HexPortable(std::initializer_list<QByteArrayView> parts) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArrayView part : parts)
        hash.addData(part);
    return hash.result().toHex();
}

QByteArray sha256Hex(std::initializer_list<QByteArrayView> parts) {
    const Crypto* c = crypto();
    if (!c)
        return sha256HexPortable(parts);
    EVP_MD_CTX* context = c->newContext();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    bool ok = context && c->init(context, c->sha256, nullptr) == 1;
    for (const QByteArrayView part : parts)
        ok = ok && c->update(context, part.data(), size_t(part.size())) == 1;
    ok = ok && c->final(context, digest, &length) == 1;
    c->freeContext(context);
    if (!ok) // only when memory ran out
        return sha256HexPortable(parts);
    return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
}

} // namespace volantix
