// Every text marked for translation in src/ has a finished Spanish translation in
// translations/volantix_es.ts: lupdate reads the sources as they are now into a temporary file,
// and each of its texts must be there, finished, with the same placeholders.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <map>

namespace {

// One catalogue entry: the translated text and whether it counts as done. finished starts false,
// so an entry is finished only after readTs has checked both its type attribute and its text.
struct Entry {
    QString translation;
    bool finished = false;
};
using Catalogue = std::map<std::pair<QString, QString>, Entry>; // (context, source)

// The text of <source> or <translation>; lupdate writes a carriage return as <byte value="xd"/>.
QString elementText(QXmlStreamReader& xml) {
    QString text;
    // The element's own name is kept so that the loop stops at its matching end tag. A nested byte
    // element ends earlier under another name, so it does not stop the reading.
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        // Character data is appended as read. For a byte element, mid(1) drops the leading "x" and
        // the rest is read as hexadecimal, so "xd" gives 13, a carriage return.
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == u"byte")
            text +=
                QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    // If the document ends before the end tag, the text gathered so far is returned.
    return text;
}

// Reads a .ts file into a map keyed by (context, source). An unopenable file only warns and yields
// an empty map, which the caller tests for.
Catalogue readTs(const QString& path) {
    Catalogue entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot open %s", qPrintable(path));
        return entries;
    }
    QXmlStreamReader xml(&file);
    // Both values carry over between elements: each translation is paired with the latest name and
    // source read before it.
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = elementText(xml);
        } else if (xml.name() == u"translation") {
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            Entry e;
            // A missing type attribute is unequal to all three marks, so it counts as finished.
            e.finished = type != u"unfinished" && type != u"obsolete" && type != u"vanished";
            e.translation = elementText(xml);
            // An empty text is never finished, whatever its type says.
            e.finished = e.finished && !e.translation.isEmpty();
            // A repeated (context, source) pair overwrites the earlier entry.
            entries[{context, source}] = e;
        }
    }
    // A malformed file only warns; the entries read before the error are still returned.
    if (xml.hasError())
        qWarning("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return entries;
}

// Collects the distinct numbered markers as a set, so order and repetition do not count. "%1 of
// %2" and "%2, %1, %1" give equal sets. The \d+ is greedy, so "%12" is one marker, not "%1".
QSet<QString> placeholders(const QString& text) {
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : marker.globalMatch(text))
        found.insert(m.captured());
    return found;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void everyMarkedTextHasSpanish();
};

void TestTranslations::everyMarkedTextHasSpanish() {
    const QDir top(QStringLiteral(VOLANTIX_SOURCE_DIR));
    const Catalogue committed = readTs(top.filePath(QStringLiteral("translations/volantix_es.ts")));
    // An empty committed catalogue means the file was not read, so the test stops here instead of
    // reporting every text as missing.
    QVERIFY(!committed.empty());

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString fresh = temp.filePath(QStringLiteral("volantix_es.ts"));
    QProcess lupdate;
    // The channels are merged so that, on a non-zero exit, readAll returns lupdate's messages and
    // errors together for the failure text.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(VOLANTIX_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   top.filePath(QStringLiteral("src")), QStringLiteral("-ts"), fresh});
    // Waits at most two minutes; on a timeout or a failed start the process error string explains
    // why.
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());
    const Catalogue marked = readTs(fresh);
    // The sources hold hundreds of marked texts; a handful means lupdate read the wrong place.
    QVERIFY2(marked.size() > 400, qPrintable(QString::number(marked.size())));

    QStringList problems;
    // Only the freshly extracted keys are walked. Texts that remain in the committed file but are
    // no longer in the sources are not reported.
    for (const auto& [key, unused] : marked) {
        const auto& [context, source] = key;
        const auto found = committed.find(key);
        // The checks run in order: missing or unfinished, then different placeholder sets, then a
        // different count of CR LF pairs. Each text reports only the first check it fails.
        if (found == committed.end() || !found->second.finished)
            problems << QStringLiteral("no Spanish for [%1] \"%2\"").arg(context, source);
        else if (placeholders(found->second.translation) != placeholders(source))
            problems << QStringLiteral("placeholders differ in [%1] \"%2\": \"%3\"")
                            .arg(context, source, found->second.translation);
        else if (source.count(QLatin1String("\r\n")) !=
                 found->second.translation.count(QLatin1String("\r\n")))
            problems << QStringLiteral("line breaks differ in [%1] \"%2\"").arg(context, source);
    }
    // Problems are gathered before a single check, so one run lists every text that needs work.
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("\nRun lupdate as CONTRIBUTING.md says and translate:\n") +
                        problems.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
