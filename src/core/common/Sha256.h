#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>

namespace volantix {

// SHA-256 of the parts one after the other, in lower-case hex. OpenSSL's, which uses the
// processor's SHA instructions where there are some: listing the archive hashes every record.
QByteArray sha256Hex(std::initializer_list<QByteArrayView> parts);

} // namespace volantix
