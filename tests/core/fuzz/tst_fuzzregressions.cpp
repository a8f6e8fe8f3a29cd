// Replays every input that once broke a fuzz harness, and the starting corpora, through the same
// harness functions the fuzzers run. A harness aborts on a broken invariant, so a regression
// ends this test.

#include "Harnesses.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace volantix;

class TestFuzzRegressions : public QObject {
    Q_OBJECT

private slots:
    void replay_data();
    void replay();
};

void TestFuzzRegressions::replay_data() {
    QTest::addColumn<int>("harness");
    QTest::addColumn<QString>("path");
    const QDir fuzzDir(QStringLiteral(VOLANTIX_FUZZ_DIR));
    for (int h = 0; h < int(std::size(fuzz::kHarnesses)); ++h) {
        const QString name = QString::fromLatin1(fuzz::kHarnesses[h].name);
        int seeds = 0;
        for (const char* kind : {"corpus", "regressions"}) {
            QDirIterator files(fuzzDir.filePath(QString::fromLatin1(kind) + u'/' + name),
                               QDir::Files | QDir::Hidden);
            while (files.hasNext()) {
                const QString path = files.next();
                if (path.endsWith(u"/.keep"))
                    continue;
                if (kind == QByteArrayView("corpus"))
                    ++seeds;
                QTest::newRow(qPrintable(name + u' ' + fuzzDir.relativeFilePath(path)))
                    << h << path;
            }
        }
        // Every harness has seeds; a missing folder would make this table silently shorter.
        QVERIFY2(seeds > 0, qPrintable(name));
        // The empty input is where many readers first go wrong.
        QTest::newRow(qPrintable(name + QStringLiteral(" empty input"))) << h << QString();
    }
}

void TestFuzzRegressions::replay() {
    QFETCH(int, harness);
    QFETCH(QString, path);
    QByteArray bytes;
    if (!path.isEmpty()) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        bytes = file.readAll();
    }
    fuzz::kHarnesses[harness].run(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  std::size_t(bytes.size()));
}

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
