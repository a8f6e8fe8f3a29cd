#pragma once

// The sheet of one fixture flight and what the windows show of it, for the documents made from
// it. Needs no widgets. Header-only test support.

#include "loadsheet/SheetDocument.h"

#include <QTimeZone>

namespace volantix::test {

// The fixture flight: totals 6100 zero-fuel, 7300 ramp, 7250 take-off, 6650 landing.
inline LoadSheet fixtureSheet() {
    LoadSheet sheet;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i)
        sheet.setText(i, QStringLiteral("0"));
    sheet.setText(LoadSheet::BasicEmptyWeight, QStringLiteral("4000"));
    sheet.setText(LoadSheet::PaxWeight, QStringLiteral("1700"));
    sheet.setText(LoadSheet::BagWeight, QStringLiteral("400"));
    sheet.setText(LoadSheet::FuelWeight, QStringLiteral("1200"));
    sheet.setText(LoadSheet::TaxiBurn, QStringLiteral("50"));
    sheet.setText(LoadSheet::EnrouteFuel, QStringLiteral("600"));
    sheet.MaxZeroFuelWeight = 6018; // over by 82
    sheet.MaxRampWeight = 8233;     // under by 933
    sheet.MaxTakeoffWeight = 7250;  // exactly at the limit
    sheet.MaxLandingWeight = 0;     // not in the aircraft file
    return sheet;
}

inline SheetDocumentInput fixtureInput(const LoadSheet& sheet) {
    SheetDocumentInput in;
    in.sheet = sheet;
    in.agencyName = QStringLiteral("Harbour Air Services");
    in.flightNumber = QStringLiteral("VX 101");
    in.date = QDate(2026, 12, 13);
    in.departure = QStringLiteral("KTN");
    in.shown = {QStringLiteral("N123VX"),      QStringLiteral("BE20"),
                QStringLiteral("Ames, Robin"), QStringLiteral("Bell, Kim"),
                QStringLiteral("Cruz, Ana"),   QStringLiteral("KTN")};
    in.preparedBy = QStringLiteral("Dana Ortiz");
    in.passengerCount = 3;
    PassengerRow a;
    a.record = QStringLiteral("ABC123");
    a.lastName = QStringLiteral("Berg");
    a.first = QStringLiteral("T");
    a.bags = 2;
    a.weight = 40;
    PassengerRow b = a;
    b.record = QStringLiteral("DEF456");
    b.lastName = QStringLiteral("Cole");
    b.bags = 1;
    b.weight = 23;
    PassengerRow c = a;
    c.record = QStringLiteral("GHI789");
    c.lastName = QStringLiteral("Dunn");
    c.bags = 3;
    c.weight = 55;
    in.withBags = {a, b, c};
    in.offloaded = {true, false, true};
    in.warnings = {QStringLiteral("ABC123 Berg, Tom: 40 kg in 1 bags, over 32 kg a bag."),
                   QStringLiteral("Pax Weight reads 1700, but the manifest's passengers weigh "
                                  "1650.")};
    // 05:41 at two hours east of Greenwich.
    in.issued = QDateTime(QDate(2026, 12, 13), QTime(5, 41, 7), QTimeZone(2 * 3600));
    in.program = QStringLiteral("Volantix 1.2.3");
    return in;
}

// The fixture aircraft's balance: empty at 100; two zones of four seats at 80 and 120; holds of
// 300 at 60 and 150; fuel at 110; MAC 40 long from 90; Fwd 90 at 5000 to 96 at 8000, Aft 110 at
// 5000 to 104 at 8000.
inline BalanceData fixtureBalance() {
    BalanceData data;
    data.emptyArm = 100;
    data.fuelCapacity = 2000;
    data.fuelArm = 110;
    data.zones = {{QStringLiteral("Rows 1-2"), 4, 80}, {QStringLiteral("Rows 3-4"), 4, 120}};
    data.holds = {{QStringLiteral("Pod A"), 300, 60}, {QStringLiteral("Pod B"), 300, 150}};
    data.armUnit = QStringLiteral("in");
    data.lemac = 90;
    data.macLength = 40;
    data.forward = {{5000, 90}, {8000, 96}};
    data.aft = {{5000, 110}, {8000, 104}};
    return data;
}

// The fixture flight with its balance: the three passengers two in front, one behind; 300 of
// the 400 of bags in Pod A, 100 in Pod B. Zero fuel 6100: (400000 + 1133.3 x 80 + 566.7 x 120 +
// 18000 + 15000) / 6100 = 97.0 (17.5 %MAC), inside 92.2 to 107.8; take-off 7250 at 99.1 (22.6 %)
// inside 94.5 to 105.5; landing 6650 at 98.1 (20.2 %) inside 93.3 to 106.7. All three seated in
// front (93.3, 95.9, 94.7) or behind (104.4, 105.3, 104.9) stay inside too.
inline SheetDocumentInput fixtureBalancedInput(LoadSheet sheet) {
    sheet.recalculate();
    SheetDocumentInput in = fixtureInput(sheet);
    in.balanceData = fixtureBalance();
    in.balanceLoad = {{2, 1}, {300, 100}};
    return in;
}

// The fixture flight's document made from `sheet`, after its recalculation.
inline SheetDocument documentOf(LoadSheet sheet) {
    sheet.recalculate();
    return makeSheetDocument(fixtureInput(sheet));
}

} // namespace volantix::test
