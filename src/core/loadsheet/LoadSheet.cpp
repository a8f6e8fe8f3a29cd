/*
 * Recomputes the sheet from its texts. `readInputs` caches each typed row's leading number in
 * `m_numbers`; `recalculate` rounds crew and galley to whole numbers, sums the typed rows Basic
 * Empty Weight to Rush Bags into the zero-fuel total, and derives ramp, take-off and landing each
 * from the text of the total before it, with `writeTotal` setting every total's margin and over
 * mark. `computeUnderload` runs last because it reads Takeoff Weight's text and the cached fuel
 * numbers. `recorded` rebuilds the cached numbers, over marks and underload from stored texts and
 * rewrites no text.
 */
#include "loadsheet/LoadSheet.h"

#include "loadsheet/NumericText.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <limits>

namespace volantix {

namespace {

// Rounds half to even before the range check, so 32767.4 becomes 32767 and fits a qint16, while
// 32767.6 rounds to 32768 and gives nothing.
template <typename Int> std::optional<Int> toWhole(double value) {
    const double rounded = roundHalfEven(value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

// Parses the box's current text rather than the cached number; the totals are read back through
// this, so they count exactly as written by `formatPlainNumber`.
double LoadSheet::value(int field) const {
    return readLeadingNumber(text(field));
}

QString LoadSheet::problem(int field) const {
    if (field == CrewWeightField)
        return m_crewProblem;
    if (field == GalleyCloset)
        return m_galleyProblem;
    return {};
}

// The margin is always the non-negative distance to the limit, and `m_over` says on which side:
// total 5200 against limit 5000 is over with "200.0"; a total equal to its limit is not over and
// shows "0.0".
void LoadSheet::writeTotal(int totalField, int marginIndex, double total, qint32 limit) {
    setText(totalField, formatPlainNumber(total));
    const bool over = total > limit;
    m_over.at(static_cast<size_t>(marginIndex)) = over;
    setText(kMarginFields.at(static_cast<size_t>(marginIndex)),
            formatMargin(over ? total - limit : limit - total));
}

void LoadSheet::setLimits(const Limits& limits) {
    MaxZeroFuelWeight = limits[0];
    MaxRampWeight = limits[1];
    MaxTakeoffWeight = limits[2];
    MaxLandingWeight = limits[3];
}

void LoadSheet::readInputs() {
    // Only rows without a margin are cached; `kRows` holds no margin box, so totals and margins
    // stay at the 0 the zero-initialised array gives them.
    for (const Row& row : kRows) {
        if (marginOf(row.field) < 0)
            m_numbers.at(size_t(row.field)) = value(row.field);
    }
}

void LoadSheet::recalculate(std::optional<int> keepText) {
    // Each typed row is read once; the totals below and the balance count what it says.
    readInputs();
    // A crew or galley value that does not fit its sum keeps the typed text, so the agent sees
    // what was entered; the totals still count it as typed.
    const std::optional<qint16> crew = toWhole<qint16>(number(CrewWeightField));
    const std::optional<qint32> galley = toWhole<qint32>(number(GalleyCloset));
    // Both problem texts are set afresh each recalculation, so a value that fits again clears
    // them.
    m_crewProblem = crew ? QString()
                         : QCoreApplication::translate(
                               "LoadSheet", "Crew Weight must lie between -32768 and 32767.");
    m_galleyProblem = galley ? QString()
                             : QCoreApplication::translate(
                                   "LoadSheet", "Galley/Closet must lie between -2147483648 and "
                                                "2147483647.");
    // The sums count as written back, also while the box still shows what is being typed.
    if (crew) {
        // When the value does not fit, `CrewWeight` keeps its previous value and `m_numbers` keeps
        // the unrounded typed value, which the sums then use.
        CrewWeight = *crew;
        m_numbers.at(CrewWeightField) = *crew;
        // An empty `keepText` never equals a field, so the text is rewritten.
        if (keepText != CrewWeightField)
            setText(CrewWeightField, QString::number(CrewWeight));
    }
    if (galley) {
        GalleyWeight = *galley;
        m_numbers.at(GalleyCloset) = *galley;
        if (keepText != GalleyCloset)
            setText(GalleyCloset, QString::number(GalleyWeight));
    }
    double zeroFuel = 0;
    // Depends on the enum order: the typed rows of the zero-fuel sum are fields 0 to 6.
    for (int field = BasicEmptyWeight; field <= RushBags; ++field)
        zeroFuel += number(field);
    writeTotal(ZeroFuelWeight, 0, zeroFuel, MaxZeroFuelWeight);

    // Each later total reads the one before it back from its box, as the window shows it.
    writeTotal(RampWeight, 1, value(ZeroFuelWeight) + number(FuelWeight), MaxRampWeight);
    writeTotal(TakeoffWeight, 2, value(RampWeight) - number(TaxiBurn), MaxTakeoffWeight);
    writeTotal(LandingWeight, 3, value(TakeoffWeight) - number(EnrouteFuel), MaxLandingWeight);
    computeUnderload();
}

// The stored total texts are taken as they stand, not recomputed; the over marks compare those
// texts with the stored limits.
LoadSheet LoadSheet::recorded(const std::array<QString, kFieldCount>& texts, const Limits& limits) {
    LoadSheet sheet;
    sheet.m_text = texts;
    sheet.setLimits(limits);
    sheet.readInputs();
    for (int margin = 0; margin < kMarginCount; ++margin) {
        const int total = kTotalFields.at(size_t(margin));
        sheet.m_over.at(size_t(margin)) = sheet.value(total) > sheet.limitOf(margin);
    }
    sheet.computeUnderload();
    return sheet;
}

int LoadSheet::marginOf(int field) {
    for (int margin = 0; margin < kMarginCount; ++margin)
        if (kTotalFields.at(size_t(margin)) == field)
            return margin;
    return -1;
}

double LoadSheet::takeoffFuel() const {
    return number(FuelWeight) - number(TaxiBurn);
}

double LoadSheet::tripFuel() const {
    return number(EnrouteFuel);
}

// Example: zero-fuel limit 4000 with take-off fuel 800 allows 4800, take-off limit 5000, landing
// limit 4600 with trip fuel 300 allows 4900, ramp 5050 with taxi burn 30 allows 5020; the least is
// 4800, limited by ZeroFuel, and Takeoff Weight 4700 leaves an underload of 100.
void LoadSheet::computeUnderload() {
    // In the order that decides a tie.
    const std::array<std::pair<Limit, std::pair<qint32, double>>, 4> candidates = {{
        {Limit::ZeroFuel, {MaxZeroFuelWeight, takeoffFuel()}},
        {Limit::Takeoff, {MaxTakeoffWeight, 0.0}},
        {Limit::Landing, {MaxLandingWeight, tripFuel()}},
        {Limit::Ramp, {MaxRampWeight, -number(TaxiBurn)}},
    }};
    m_allowedTakeoff.reset();
    m_underload.reset();
    m_limitedBy = Limit::None;
    for (const auto& [limit, candidate] : candidates) {
        const auto& [known, allowance] = candidate;
        // A limit of 0 is unknown and takes no part.
        if (known == 0)
            continue;
        const double allowed = double(known) + allowance;
        // Strict less-than keeps the earlier candidate on a tie.
        if (!m_allowedTakeoff || allowed < *m_allowedTakeoff) {
            m_allowedTakeoff = allowed;
            m_limitedBy = limit;
        }
    }
    if (m_allowedTakeoff)
        m_underload = *m_allowedTakeoff - value(TakeoffWeight);
}

QString LoadSheet::limitedByText(Limit limit, Wording wording) {
    switch (limit) {
    case Limit::ZeroFuel:
        return worded(wording, "LoadSheet",
                      QT_TRANSLATE_NOOP("LoadSheet", "limited by ZeroFuel Weight"));
    case Limit::Takeoff:
        return worded(wording, "LoadSheet",
                      QT_TRANSLATE_NOOP("LoadSheet", "limited by Takeoff Weight"));
    case Limit::Landing:
        return worded(wording, "LoadSheet",
                      QT_TRANSLATE_NOOP("LoadSheet", "limited by Landing Weight"));
    case Limit::Ramp:
        return worded(wording, "LoadSheet",
                      QT_TRANSLATE_NOOP("LoadSheet", "limited by Ramp Weight"));
    case Limit::None:
        break;
    }
    return {};
}

QString LoadSheet::underloadText() const {
    // Shows the size only; the sign goes into the caption, and `formatMargin` keeps a tiny
    // negative from showing "-0.0".
    return m_underload ? formatMargin(std::abs(*m_underload)) : QString();
}

QString LoadSheet::underloadCaption(Wording wording) const {
    return worded(wording, "LoadSheet",
                  m_underload && *m_underload < 0 ? QT_TRANSLATE_NOOP("LoadSheet", "Overload")
                                                  : QT_TRANSLATE_NOOP("LoadSheet", "Underload"));
}

} // namespace volantix
