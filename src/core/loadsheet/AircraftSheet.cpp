/*
 * Puts an aircraft file's rows on a load sheet in one pass. Weights written as text go to sheet
 * fields through setText, and limits are parsed into the sheet's integer members. The
 * point-of-sale codes, the seat count and a text for each value that could not be used come back
 * in AircraftFileApplied.
 */
#include "loadsheet/AircraftSheet.h"

#include "loadsheet/NumericText.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace volantix {

namespace {

// Rounds half to even and refuses anything outside qint32; the negated test also refuses a NaN,
// which fails both comparisons.
std::optional<qint32> toLimit(double value) {
    const double rounded = roundHalfEven(value);
    if (!(rounded >= std::numeric_limits<qint32>::min() &&
          rounded <= std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(rounded);
}

} // namespace

bool isCountedCrewSeat(const AircraftConfigItem& item) {
    const QString& code = item.Code;
    return code == u"P6" || code == u"P7" || (code == u"P8" && item.Name == u"Fwd Attendant") ||
           (code == u"P9" && item.Name == u"Aft Attendant") ||
           (code == u"P10" && item.Name == u"Observer");
}

bool isGalleyItem(const QString& code) {
    return code == u"B4" || code == u"B5" || code == u"B6" || code == u"B7" || code == u"B8";
}

AircraftFileApplied applyAircraftFile(const AircraftConfigTable& file, LoadSheet& sheet) {
    AircraftFileApplied applied;
    // Both sums start at zero for each file; the crew and galley text fields are written only when
    // a counted row turns up.
    sheet.CrewWeight = 0;
    sheet.GalleyWeight = 0;
    // Sums in a wider number: one that does not fit the sheet's field shows there as written and
    // is flagged by the recalculation.
    qint64 crew = 0;
    qint64 galley = 0;
    // The limit changes only when the whole Value1 reads as a number that fits qint32; otherwise
    // the problem text quotes the value the limit keeps, so W2 "abc" names the present takeoff
    // limit.
    const auto limitFrom = [&](const AircraftConfigItem& item, qint32& limit, const char* what) {
        const std::optional<double> number = readWholeNumberText(item.Value1);
        if (const std::optional<qint32> value = number ? toLimit(*number) : std::nullopt)
            limit = *value;
        else
            applied.problems.append(
                QCoreApplication::translate("AircraftSheet",
                                            "%1 \"%2\" is not a number; the %3 limit stays at %4.")
                    .arg(item.Code, item.Value1, QCoreApplication::translate("AircraftSheet", what))
                    .arg(limit));
    };

    for (const AircraftConfigItem& item : file) {
        const QString& code = item.Code;
        if (code == u"Z2") {
            applied.pointOfSale = PointOfSale{item.Value1, item.Value2};
        } else if (code == u"W1") {
            sheet.setText(LoadSheet::BasicEmptyWeight, item.Value1);
        } else if (code == u"W2") {
            limitFrom(item, sheet.MaxTakeoffWeight, QT_TRANSLATE_NOOP("AircraftSheet", "takeoff"));
        } else if (code == u"W3") {
            // W3 takes only the number its text begins with and adds no problem text; a value
            // outside qint32 leaves the limit as it was.
            if (const std::optional<qint32> value = toLimit(readLeadingNumber(item.Value1)))
                sheet.MaxZeroFuelWeight = *value;
        } else if (code == u"W4") {
            limitFrom(item, sheet.MaxRampWeight, QT_TRANSLATE_NOOP("AircraftSheet", "ramp"));
        } else if (code == u"W5") {
            limitFrom(item, sheet.MaxLandingWeight, QT_TRANSLATE_NOOP("AircraftSheet", "landing"));
        } else if (isCountedCrewSeat(item)) {
            // Each counted row adds its rounded weight and the field is rewritten with the running
            // total: P6 84.5 rounds to 84, and a following P7 of 80 makes the field show 164.
            crew += qint64(roundHalfEven(readLeadingNumber(item.Value1)));
            sheet.setText(LoadSheet::CrewWeightField, QString::number(crew));
        } else if (isGalleyItem(code)) {
            galley += qint64(roundHalfEven(readLeadingNumber(item.Value1)));
            sheet.setText(LoadSheet::GalleyCloset, QString::number(galley));
        } else if (code == u"F5") {
            sheet.setText(LoadSheet::TaxiBurn, item.Value1);
        } else if (code == u"S1") {
            const std::optional<double> number = readWholeNumberText(item.Value1);
            // Only a whole number from 0 to 10000 is a seat count; 12.5 or -1 adds a problem text
            // and leaves seats as an earlier S1 set it, or unset.
            if (number && *number >= 0 && *number <= 10000 && *number == std::floor(*number))
                applied.seats = int(*number);
            else
                applied.problems.append(
                    QCoreApplication::translate(
                        "AircraftSheet",
                        "S1 \"%1\" is not a number of seats; the passengers are not "
                        "counted against the seats.")
                        .arg(item.Value1));
        }
    }
    return applied;
}

} // namespace volantix
