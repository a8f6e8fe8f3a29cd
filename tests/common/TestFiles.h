#pragma once

// Small file helpers for tests. Header-only.

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace volantix::test {

inline QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Writes `bytes` to `path`, making its folder first.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace volantix::test
