#pragma once

// Reads a PDF file back with poppler's tools, as a reader of the printed page would. Header-only
// test support.

#include <QList>
#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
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

// A word of the page and where it stands, in points from the top left.
struct PdfWord {
    QString text;
    QRectF box;
};

// Every word of the first page with its box, as `pdftotext -bbox` gives them.
inline QList<PdfWord> pdfWords(const QString& path) {
    const QString html =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The pairs of words that stand on each other (more than a sliver of a point shared), as
// "a | b"; none on a page laid out well.
inline QStringList overlappingWords(const QList<PdfWord>& words) {
    QStringList pairs;
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const QRectF shared = words[i].box.intersected(words[j].box);
            if (shared.width() > 0.5 && shared.height() > 0.5)
                pairs << words[i].text + QStringLiteral(" | ") + words[j].text;
        }
    }
    return pairs;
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
