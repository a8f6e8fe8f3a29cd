#pragma once

// Reads a PDF file back with poppler's tools, as a reader of the printed page would. Header-only
// test support.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace volantix::test {

// The output of `tool args...`, or a text beginning "<failed" when it did not run cleanly.
inline QString runTool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("<failed %1: %2>")
            .arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text with its layout kept: what stands side by side on the page stays on one line.
inline QString pdfText(const QString& path) {
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// `pdfinfo`'s fields: "Pages", "Page size", "Title", ...
inline QMap<QString, QString> pdfInfo(const QString& path) {
    QMap<QString, QString> info;
    const QString text = runTool(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

// The first line of `text` holding `first`, or an empty string.
inline QString lineWith(const QString& text, const QString& first) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(first))
            return line;
    return {};
}

// True when `parts` stand on `line` in this order, each after the one before.
inline bool inOrder(const QString& line, const QStringList& parts) {
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = line.indexOf(part, from);
        if (at < 0)
            return false;
        from = at + part.size();
    }
    return true;
}

} // namespace volantix::test
