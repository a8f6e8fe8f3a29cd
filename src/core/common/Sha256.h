#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>

namespace volantix {

// SHA-256 of the parts one after the other, in lower-case hex. OpenSSL's libcrypto, loaded on
// first use, uses the processor's SHA instructions where there are some (listing the archive
// hashes every record); without it, Qt's own hash gives the same result more slowly.
QByteArray sha256Hex(std::initializer_list<QByteArrayView> parts);
// The same with Qt's own hash alone.
QByteArray sha256HexPortable(std::initializer_list<QByteArrayView> parts);

} // namespace volantix
