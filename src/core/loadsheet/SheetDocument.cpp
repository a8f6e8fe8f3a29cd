/*
 * Builds the printed mass-and-balance document as finished text from one SheetDocumentInput, so
 * that what is drawn and what is kept come from the same strings. makeSheetDocument fills the
 * heading, the sheet's fourteen weight rows with their limits and margins, the fuel and underload
 * figures, the passenger and offloaded lists and the warnings. When the input carries balance
 * data, describeBalance adds the zone and hold lines, the phase table and the chart that
 * envelopeChart builds. proposedPdfName and usesLetterPaper give the file name and the paper size
 * for saving and printing.
 */
#include "loadsheet/SheetDocument.h"

#include "common/TextFiles.h"
#include "loadsheet/NumericText.h"

#include <QCoreApplication>

namespace volantix {

namespace {

QString number(double value) {
    return formatPlainNumber(value);
}

// An absent limit prints as "-", which the phase table uses for a weight outside the line's
// weights.
QString plainOrDash(const std::optional<double>& value) {
    return value ? balanceFigure(*value) : QStringLiteral("-");
}

// Works the balance out again from the data, the sheet and the load rather than taking a result,
// so the document always matches the sheet it was given.
void describeBalance(SheetDocument& doc, const BalanceData& data, const LoadSheet& sheet,
                     const BalanceLoad& load) {
    const BalanceResult result = workOutBalance(data, sheet, load);
    doc.balanceShown = true;
    doc.balanceSummary = balanceSummary(result);
    doc.armUnit = data.armUnit;
    doc.chart = envelopeChart(data, result, doc.unit);
    // Each zone's line gets a share of Pax Weight in proportion to its passengers: Pax Weight 400
    // with zones of 3 and 1 gives 300 and 100. With no passenger seated, every zone gets 0 instead
    // of a division by zero.
    const double pax = readLeadingNumber(sheet.text(LoadSheet::PaxWeight));
    int counted = 0;
    for (const int seated : load.passengers)
        counted += seated;
    // Both loops stop at the shorter of the aircraft's list and the load's, so a load of another
    // length lists only the pairs both have.
    for (size_t z = 0; z < data.zones.size() && z < load.passengers.size(); ++z)
        doc.zones.push_back({data.zones[z].name, QString::number(load.passengers[z]),
                             weightFigure(counted > 0 ? pax * load.passengers[z] / counted : 0)});
    for (size_t h = 0; h < data.holds.size() && h < load.holds.size(); ++h)
        doc.holds.push_back({data.holds[h].name, QString(), weightFigure(load.holds[h])});
    // Pushed after every hold, so "Not loaded" is always the last hold line.
    if (result.state == BalanceResult::State::NotLoaded)
        doc.holds.push_back({QCoreApplication::translate("SheetDocument", "Not loaded"), QString(),
                             weightFigure(result.notLoaded)});
    // Zones and holds are listed either way, but the phase rows and the seating line need a
    // worked-out result.
    if (!result.workedOut())
        return;
    for (int p = 0; p < kPhaseCount; ++p) {
        const PhaseBalance& at = result.at(Phase(p));
        doc.balancePhases.push_back({phaseName(Phase(p)), weightFigure(at.weight),
                                     balanceFigure(at.cg), plainOrDash(at.forwardLimit),
                                     plainOrDash(at.aftLimit),
                                     at.mac ? balanceFigure(*at.mac) : QString(),
                                     verdictText(at.verdict), at.verdict == Verdict::Within});
    }
    // `counted` is the zones' sum, so the sentence names the passengers actually seated.
    if (result.anySeatingHolds)
        doc.seating = QCoreApplication::translate("SheetDocument",
                                                  "Balance holds for any seating of %1 passengers.")
                          .arg(counted);
}

} // namespace

// Points are added only for a worked-out result, one per phase in phase order, labelled by the
// same index.
EnvelopeChart envelopeChart(const BalanceData& data, const BalanceResult& result,
                            const QString& weightUnit) {
    EnvelopeChart chart;
    chart.forward = data.forward;
    chart.aft = data.aft;
    chart.armUnit = data.armUnit;
    chart.weightUnit = weightUnit;
    if (result.workedOut()) {
        const std::array<const char*, kPhaseCount> labels = {"ZFW", "TOW", "LDW"};
        for (int p = 0; p < kPhaseCount; ++p) {
            const PhaseBalance& at = result.at(Phase(p));
            chart.points.push_back({QLatin1String(labels.at(size_t(p))), at.weight, at.cg,
                                    at.verdict == Verdict::Within});
        }
    }
    return chart;
}

SheetDocument makeSheetDocument(const SheetDocumentInput& in) {
    const LoadSheet& sheet = in.sheet;
    SheetDocument doc;
    doc.title = QCoreApplication::translate("SheetDocument", "Mass and Balance Document");
    // The file name uses the shown registration, not the selected flight's own.
    doc.fileName = proposedPdfName(in.date, in.flightNumber, in.shown.tail);
    doc.agencyName = in.agencyName;
    doc.logoPath = in.logoPath;
    const QDateTime utc = in.issued.toUTC();
    doc.issuedUtc = utc.toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"));
    // The number is unique to the second of issue: issued 2026-12-13 04:41:07 UTC for flight AB12
    // gives "VX-20261213-044107-AB12".
    doc.documentNumber =
        QStringLiteral("VX-%1-%2")
            .arg(utc.toString(QStringLiteral("yyyyMMdd-HHmmss")), fileNamePart(in.flightNumber));
    if (in.manifestKeptAt) {
        const QDateTime fetched = in.manifestKeptAt->toUTC();
        // The day too when it is not the day of issue.
        const QString at = fetched.date() == utc.date()
                               ? fetched.toString(QStringLiteral("HH:mm 'UTC'"))
                               : fetched.toString(QCoreApplication::translate(
                                     "SheetDocument", "HH:mm 'UTC on' yyyy-MM-dd"));
        doc.offline = QCoreApplication::translate("SheetDocument",
                                                  "Manifest as fetched at %1, DCS not reached")
                          .arg(at);
    }
    doc.flightNumber = in.flightNumber;
    // The month's name in the language the page is printed in; the figures stay the sheet's own.
    doc.date = QLocale().toString(in.date, QStringLiteral("dd MMM yyyy"));
    doc.departure = in.departure;
    doc.shown = in.shown;
    doc.preparedBy = in.preparedBy;

    for (const LoadSheet::Row& r : LoadSheet::kRows) {
        SheetDocument::WeightRow row;
        row.caption = QCoreApplication::translate("LoadSheet", r.caption).trimmed();
        row.value = sheet.text(r.field);
        // A text that is not a number as a whole is printed as typed, with beside it what the
        // sheet counts it as, and the whole document is flagged through anyNotANumber.
        row.notANumber = !isNumberAsTyped(row.value);
        if (row.notANumber)
            row.counted = number(readLeadingNumber(row.value));
        doc.anyNotANumber = doc.anyNotANumber || row.notANumber;
        // A negative margin index marks a row that is no total, and such a row keeps only its
        // caption and value.
        if (const int margin = LoadSheet::marginOf(r.field); margin >= 0) {
            row.total = true;
            const qint32 limit = sheet.limitOf(margin);
            const QString marginText = sheet.text(LoadSheet::kMarginFields[size_t(margin)]);
            // A limit the aircraft file did not give is not known: the total was not checked,
            // and a margin against 0 would say nothing.
            if (limit == 0) {
                row.limit = QCoreApplication::translate("SheetDocument", "not known");
                row.margin = QStringLiteral("-");
                row.mark = QCoreApplication::translate("SheetDocument", "not checked");
            } else {
                row.limit = QString::number(limit);
                row.margin = marginText;
                row.checked = true;
                row.over = sheet.isOver(margin);
                // The mark repeats the margin's figure as the sheet counts it, printed plainly,
                // under the sheet's own over or under verdict.
                const QString by = number(readLeadingNumber(marginText));
                row.mark =
                    row.over ? QCoreApplication::translate("SheetDocument", "OVER by %1").arg(by)
                             : QCoreApplication::translate("SheetDocument", "under by %1").arg(by);
            }
        }
        doc.rows.push_back(row);
    }

    doc.takeoffFuel = number(sheet.takeoffFuel());
    doc.tripFuel = number(sheet.tripFuel());
    if (const std::optional<double> allowed = sheet.allowedTakeoffWeight())
        doc.allowedTakeoffWeight = number(*allowed);
    doc.underloadCaption = sheet.underloadCaption();
    // Overload only when an underload figure exists and is below zero; no figure counts as no
    // overload.
    doc.overload = sheet.underload() && *sheet.underload() < 0;
    doc.underload = sheet.underloadText();
    doc.limitedBy = LoadSheet::limitedByText(sheet.limitedBy());

    doc.passengerCount = in.passengerCount;
    doc.passengerWeight = sheet.text(LoadSheet::PaxWeight);
    doc.bagWeight = sheet.text(LoadSheet::BagWeight);
    qint64 offloadedWeight = 0;
    // A row counts as offloaded only where the marks list reaches it and is set. Bags are counted
    // for every row, offloaded or not.
    for (size_t i = 0; i < in.withBags.size(); ++i) {
        const PassengerRow& p = in.withBags[i];
        doc.bagCount += int(p.bags);
        if (i < in.offloaded.size() && in.offloaded[i]) {
            doc.offloaded.push_back({p.record, p.lastName + QStringLiteral(", ") + p.first,
                                     QString::number(p.bags), QString::number(p.weight), p.weight});
            offloadedWeight += p.weight;
        }
    }
    doc.offloadedWeight = QString::number(offloadedWeight);
    doc.warnings = in.warnings;
    doc.footer = in.program;
    doc.unit = in.unit;
    // Without balance data, balanceShown stays false and the balance block stays empty.
    if (in.balanceData)
        describeBalance(doc, *in.balanceData, sheet, in.balanceLoad);
    return doc;
}

// A `first` at or past the end gives "0".
QString SheetDocument::offloadedWeightFrom(size_t first) const {
    qint64 weight = 0;
    for (size_t i = first; i < offloaded.size(); ++i)
        weight += offloaded[i].weightValue;
    return QString::number(weight);
}

QString proposedPdfName(const QDate& date, const QString& flightNumber,
                        const QString& registration) {
    return QStringLiteral("%1_%2_%3.pdf")
        .arg(date.toString(QStringLiteral("yyyy-MM-dd")), fileNamePart(flightNumber),
             fileNamePart(registration));
}

bool usesLetterPaper(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem;
}

} // namespace volantix
