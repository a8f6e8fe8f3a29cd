// Adds people to Personnel.csv one save at a time, as one station would, for the test of
// stations saving at once:
//   personnel_writer <program folder> <last name> <count>
// Prints why and exits with 1 when a save failed.
#include "station/Station.h"

#include <QCoreApplication>

#include <cstdio>

using namespace volantix;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    Station::Options options;
    options.programFolder = QString::fromLocal8Bit(argv[1]);
    options.secretService = QStringLiteral("VolantixTestWriter");
    options.locks.waitMs = 60000; // the other station may hold it for each of its saves
    Station station(options);
    station.load();
    station.personnel();
    const int count = QString::fromLatin1(argv[3]).toInt();
    for (int i = 1; i <= count; ++i) {
        PersonInput input;
        input.first = QStringLiteral("P%1").arg(i);
        input.last = QString::fromLocal8Bit(argv[2]);
        input.category = 1;
        input.categoryName = QStringLiteral("Line");
        input.station = QStringLiteral("PTY");
        input.phone = QStringLiteral("555");
        input.email = QStringLiteral("p%1@example.org").arg(i);
        if (const Status saved = station.addPerson(input); !saved) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.error));
            return 1;
        }
    }
    return 0;
}
