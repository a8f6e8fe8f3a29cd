// Adds records to an archive as one station would, for the test of stations writing at once:
//   archive_writer <data folder> <label> <count>
// Every record has the same time, flight and registration, so each one after the first clashes.
// Prints why and exits with 1 when a record was not kept.
#include "ArchiveFixture.h"
#include "archive/SheetArchive.h"

#include <cstdio>

using namespace volantix;

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const SheetArchive archive(QString::fromLocal8Bit(argv[1]));
    const QString label = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLatin1(argv[3]).toInt();
    for (int i = 1; i <= count; ++i) {
        SheetRecord record = test::fixtureRecord();
        record.sheet.preparedBy = QStringLiteral("%1 #%2").arg(label).arg(i);
        const Result<ArchivedRecord> kept =
            archive.write(record, QByteArrayLiteral("%PDF-1.4 stand-in"));
        if (!kept) {
            std::fprintf(stderr, "%s\n", qPrintable(kept.error()));
            return 1;
        }
    }
    return 0;
}
