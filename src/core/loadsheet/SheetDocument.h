#pragma once

#include "dcs/DcsAnswers.h"
#include "loadsheet/Balance.h"
#include "loadsheet/LoadSheet.h"
#include "loadsheet/ShownFlight.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace volantix {

// What a mass-and-balance document is made from: the sheet, the selected flight and what the
// windows show of it at one moment.
struct SheetDocumentInput {
    LoadSheet sheet; // after its recalculation
    QString agencyName;
    QString logoPath; // empty: none
    // The selected flight's own, as it was when it was chosen.
    QString flightNumber;
    QDate date;
    QString departure;
    ShownFlight shown; // crew, registration and type as shown (the mail's departing too)
    QString preparedBy;
    int passengerCount = 0;             // every passenger of the manifest
    std::vector<PassengerRow> withBags; // the passenger list's rows
    std::vector<bool> offloaded;        // their rush-bag marks, row by row
    QStringList warnings;               // what the figures gave to question
    // The same in English, as the archive keeps them; empty: `warnings` are kept as they are.
    QStringList keptWarnings;
    QDateTime issued;                       // the moment of issue
    QString program;                        // "Volantix 1.0"
    QString unit = QStringLiteral("kg");    // the weights' unit
    std::optional<BalanceData> balanceData; // none: the aircraft file gives no balance
    BalanceLoad balanceLoad;                // where passengers and bags were
    // The manifest was a kept answer fetched then (UTC), the DCS not reached; none: a fresh one.
    std::optional<QDateTime> manifestKeptAt;
};

// The envelope as a chart draws it: the Fwd and Aft lines, and the centres of gravity at zero
// fuel, take-off and landing joined by the fuel line, each marked inside or out.
struct EnvelopeChart {
    std::vector<EnvelopePoint> forward;
    std::vector<EnvelopePoint> aft;
    struct Point {
        QString label; // "ZFW", "TOW", "LDW"
        double weight = 0;
        double cg = 0;
        bool inside = false;
    };
    std::vector<Point> points; // none when the balance was not worked out
    QString armUnit;
    QString weightUnit;
};

// Everything the printed document says, as text, so that it is drawn and kept exactly as built.
struct SheetDocument {
    // One row of the weights as the sheet shows them.
    struct WeightRow {
        QString caption;
        QString value;           // as typed or computed
        bool notANumber = false; // the text is no number as a whole: printed as typed, flagged
        QString counted;         // what the sheet counts a flagged text as
        bool total = false;      // a total checked against a limit
        QString limit;           // for a total: its limit, or "not known"
        QString margin;          // for a total: the margin as the sheet shows it, "-" unknown
        QString mark;            // for a total: "OVER by 82", "under by 933", "not checked"
        bool checked = false;    // the limit is known and the total was checked against it
        bool over = false;
    };
    struct Offloaded {
        QString record;
        QString name; // "Last, F"
        QString bags;
        QString weight;
        qint64 weightValue = 0;
    };

    QString title;
    QString fileName; // offered when saving: see proposedPdfName
    QString agencyName;
    QString logoPath;
    QString documentNumber;
    QString issuedUtc; // "2026-12-13 04:41 UTC"
    // "Manifest as fetched at 06:40 UTC, DCS not reached" for a sheet made from a kept manifest;
    // else empty.
    QString offline;
    QString flightNumber;
    QString date; // "13 Dec 2026"
    QString departure;
    ShownFlight shown;
    QString preparedBy;
    std::vector<WeightRow> rows; // the fourteen rows, top to bottom
    QString takeoffFuel;
    QString tripFuel;
    QString allowedTakeoffWeight; // empty when no limit is known
    QString underloadCaption;     // "Underload" or "Overload"
    bool overload = false;        // the allowed take-off weight is exceeded
    QString underload;
    QString limitedBy;
    int passengerCount = 0;
    QString passengerWeight;
    int bagCount = 0;
    QString bagWeight;
    std::vector<Offloaded> offloaded;
    QString offloadedWeight;
    // The weight of the offloaded rows from `first` on, for a page that has no room for them.
    QString offloadedWeightFrom(size_t first) const;
    QStringList warnings; // what the figures gave to question, a line each
    QString unit;         // the weights' unit, for the headings

    // The balance block; `balanceShown` is false without balance data.
    struct BalancePhase {
        QString name; // "ZeroFuel", "Takeoff", "Landing"
        QString weight;
        QString cg;
        QString forwardLimit; // at this weight; "-" outside the line's weights
        QString aftLimit;
        QString mac;  // empty without C1
        QString mark; // "within", "OUT fwd", "OUT aft", "weight outside"
        bool within = false;
    };
    struct BalanceLine {
        QString name;
        QString count; // a zone's passengers; empty for a hold
        QString weight;
    };
    bool balanceShown = false;
    QString balanceSummary; // as the balance area says it
    QString armUnit;
    std::vector<BalancePhase> balancePhases; // empty when not worked out
    std::vector<BalanceLine> zones;
    std::vector<BalanceLine> holds; // the last one "Not loaded" when the holds do not hold it all
    QString seating;                // "Balance holds for any seating of 4 passengers.", or empty
    EnvelopeChart chart;
    int changeLines = 4; // blank lines for last-minute changes
    QString footer;      // the program's name and version
    bool anyNotANumber = false;
};

// Builds the document.
SheetDocument makeSheetDocument(const SheetDocumentInput& input);

// The chart of the envelope with the balance worked out on it.
EnvelopeChart envelopeChart(const BalanceData& data, const BalanceResult& result,
                            const QString& weightUnit);

// The file name the agent is offered: "<yyyy-MM-dd>_<flight>_<registration>.pdf", each part
// made safe for any file system (anything but letters, digits, "-" and "_" becomes "-").
QString proposedPdfName(const QDate& date, const QString& flightNumber,
                        const QString& registration);

// Letter paper where the locale measures in the US way, A4 elsewhere.
bool usesLetterPaper(const QLocale& locale);

} // namespace volantix
