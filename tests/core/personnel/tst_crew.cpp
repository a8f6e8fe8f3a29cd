// Who the crew choosers offer for a flight, and what each category shows on the personnel screen.
#include "personnel/Crew.h"
#include "personnel/PersonnelFile.h"

#include <QTest>

using namespace volantix;

// Registers PersonnelTable so QTest data columns can hold whole tables.
Q_DECLARE_METATYPE(volantix::PersonnelTable)

namespace {

// Parses each line with parsePersonnelLine and keeps the lines in the order given.
PersonnelTable people(std::initializer_list<const char*> lines) {
    PersonnelTable table;
    for (const char* line : lines)
        table.push_back(parsePersonnelLine(QString::fromUtf8(line)));
    return table;
}

} // namespace

class TestCrew : public QObject {
    Q_OBJECT
private slots:
    void choosersOffer_data();
    void choosersOffer();
    void categoryShowsItsFrames_data();
    void categoryShowsItsFrames();
};

// Each row gives a table, an aircraft type and a station, followed by the expected PIC, SIC and
// line crew names in "Last, First" form.
void TestCrew::choosersOffer_data() {
    QTest::addColumn<PersonnelTable>("table");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QStringList>("pic");
    QTest::addColumn<QStringList>("sic");
    QTest::addColumn<QStringList>("line");

    // Lima is inactive but still offered as SIC, Soto's BOTH puts him in both pilot lists, and
    // Ruiz, in Operations, appears in no list.
    const PersonnelTable crew = people(
        {"Rivera,Ana,Pilot,C208,PIC,,a@x.org,1,0,True",
         "Soto,Ben,Pilot,C208,BOTH,,b@x.org,2,0,True",
         "Lima,Cruz,Pilot,C208,SIC,,c@x.org,3,0,False", "Vega,Dora,Pilot,BN2,PIC,,d@x.org,4,0,True",
         "Diaz,Luis,Line,,,PTY,l@x.org,5,8,True", "Ortiz,Eva,Line,,,DAV,e@x.org,6,8,True",
         "Ruiz,Fe,Operations,,,PTY,o@x.org,7,0,True"});
    QTest::newRow("BOTH in both, inactive too, line crew of the station")
        << crew << "C208"
        << "PTY" << QStringList{"Rivera, Ana", "Soto, Ben"}
        << QStringList{"Soto, Ben", "Lima, Cruz"} << QStringList{"Diaz, Luis"};
    QTest::newRow("another type and station")
        << crew << "BN2"
        << "DAV" << QStringList{"Vega, Dora"} << QStringList{} << QStringList{"Ortiz, Eva"};
    // Lower-case "c208" and "pty" match nothing, so the type and station comparisons are
    // case-sensitive.
    QTest::newRow("comparisons are exact")
        << crew << "c208"
        << "pty" << QStringList{} << QStringList{} << QStringList{};
    // An empty type matches only pilots whose type is empty, so Rivera's C208 keeps him out.
    QTest::newRow("a tail the fleet does not know offers pilots without a type")
        << people({"Gil,Ana,Pilot,,PIC,,g@x.org,1,0,True",
                   "Rivera,Ana,Pilot,C208,PIC,,a@x.org,1,0,True"})
        << ""
        << "" << QStringList{"Gil, Ana"} << QStringList{} << QStringList{};
    // Diaz carries a C208 type and a PIC position, but his Line category puts him only in the line
    // crew list for his station.
    QTest::newRow("a line person's station only, never as a pilot")
        << people({"Diaz,Luis,Line,C208,PIC,PTY,l@x.org,5,8,True",
                   "Paz,Ines,Pilot,C208,PIC,PTY,p@x.org,5,8,True"})
        << "C208"
        << "PTY" << QStringList{"Paz, Ines"} << QStringList{} << QStringList{"Diaz, Luis"};
    QTest::newRow("nobody") << PersonnelTable{} << "C208"
                            << "PTY" << QStringList{} << QStringList{} << QStringList{};
}

// Runs crewChoices once per data row and compares the three lists, which must match in both
// content and order.
void TestCrew::choosersOffer() {
    QFETCH(PersonnelTable, table);
    QFETCH(QString, type);
    QFETCH(QString, station);
    const CrewChoices choices = crewChoices(table, type, station);
    QTEST(choices.pic, "pic");
    QTEST(choices.sic, "sic");
    QTEST(choices.lineCrew, "line");
}

// Category numbers 0 to 3 stand for pilot, line, operations and archive. Only a pilot shows the
// pilot frame and only line crew shows the station frame.
void TestCrew::categoryShowsItsFrames_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("pilotFrame");
    QTest::addColumn<bool>("stationFrame");
    QTest::addColumn<bool>("phone");
    QTest::newRow("pilot") << 0 << true << false << true;
    QTest::newRow("line") << 1 << false << true << true;
    QTest::newRow("operations") << 2 << false << false << true;
    // Archive is the one category that hides the phone field.
    QTest::newRow("archive: no phone") << 3 << false << false << false;
}

void TestCrew::categoryShowsItsFrames() {
    QFETCH(int, category);
    const CategoryLayout layout = categoryLayout(category);
    QTEST(layout.pilotFrame, "pilotFrame");
    QTEST(layout.stationFrame, "stationFrame");
    QTEST(layout.phone, "phone");
}

QTEST_GUILESS_MAIN(TestCrew)
#include "tst_crew.moc"
