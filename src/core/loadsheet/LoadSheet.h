#pragma once

#include "common/Wording.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>

namespace volantix {

// The weight-and-balance sheet of the selected flight: 18 numeric texts, the four limits and
// the crew and galley sums. The texts are the sheet's only inputs; the recalculation derives the
// totals and margins from them, as the window shows them.
class LoadSheet {
public:
    // Indices of the `Text7` boxes.
    enum Field {
        BasicEmptyWeight = 0,
        CrewWeightField = 1,
        GalleyCloset = 2,
        PaxWeight = 3,
        BagWeight = 4,
        AddtlWeight = 5,
        RushBags = 6,
        ZeroFuelWeight = 7,
        FuelWeight = 8,
        RampWeight = 9,
        TaxiBurn = 10,
        TakeoffWeight = 11,
        EnrouteFuel = 12,
        LandingWeight = 13,
        ZeroFuelMargin = 14,
        RampMargin = 15,
        TakeoffMargin = 16,
        LandingMargin = 17,
    };
    static constexpr int kFieldCount = 18;
    static constexpr int kMarginCount = 4;

    const QString& text(int field) const { return m_text.at(static_cast<size_t>(field)); }
    void setText(int field, const QString& text) { m_text.at(static_cast<size_t>(field)) = text; }

    qint32 MaxZeroFuelWeight = 0;
    qint32 MaxRampWeight = 0;
    qint32 MaxTakeoffWeight = 0;
    qint32 MaxLandingWeight = 0;
    qint16 CrewWeight = 0;
    qint32 GalleyWeight = 0;

    // The four limits in margin order: zero-fuel, ramp, take-off, landing.
    using Limits = std::array<qint32, kMarginCount>;
    Limits limits() const {
        return {MaxZeroFuelWeight, MaxRampWeight, MaxTakeoffWeight, MaxLandingWeight};
    }
    void setLimits(const Limits& limits);

    // Rewrites the crew and galley boxes as whole numbers and recomputes the four totals and
    // their margins. `keepText`, when given, is a box the user is still typing in: its value is
    // used but its text is left alone until the typing ends.
    void recalculate(std::optional<int> keepText = std::nullopt);

    // A sheet as it was kept: the texts and the four limits as they stood, with the over marks
    // and the underload worked out from those texts again; no text is rewritten.
    static LoadSheet recorded(const std::array<QString, kFieldCount>& texts, const Limits& limits);

    // True when the total beside margin `margin` (0 zero-fuel, 1 ramp, 2 takeoff, 3 landing) is
    // over its limit, after the last recalculation.
    bool isOver(int margin) const { return m_over.at(static_cast<size_t>(margin)); }

    // What the sheet counts a typed row as, after the last recalculation (crew and galley as the
    // whole numbers written back, when they fit); 0 for a total or a margin.
    double number(int field) const { return m_numbers.at(static_cast<size_t>(field)); }

    // Why a box's value cannot be kept (crew beyond 16 bits, galley beyond 32 bits), or empty.
    QString problem(int field) const;

    // The limit that decides how heavy the aircraft may take off.
    enum class Limit { None, ZeroFuel, Takeoff, Landing, Ramp };
    // How much more may board, after the last recalculation: the allowed take-off weight is the
    // least of the zero-fuel limit + take-off fuel, the take-off limit, the landing limit + trip
    // fuel and the ramp limit - Taxi Burn, over the limits the aircraft file gave (0 is not
    // known); on a tie the first in that order governs. The underload is the allowed take-off
    // weight less Takeoff Weight, negative for an overload; nothing when no limit is known.
    std::optional<double> underload() const { return m_underload; }
    std::optional<double> allowedTakeoffWeight() const { return m_allowedTakeoff; }
    Limit limitedBy() const { return m_limitedBy; }
    // Fuel Weight - Taxi Burn, and Enroute Fuel, as the sheet's values read.
    double takeoffFuel() const;
    double tripFuel() const;
    // "limited by ZeroFuel Weight", ... ; empty for None.
    static QString limitedByText(Limit limit, Wording wording = Wording::Shown);
    // What the sheet shows for the underload: "0.0" like the margins, without a sign (the
    // caption says under or over); empty when there is none.
    QString underloadText() const;
    // "Underload", or "Overload" when negative.
    QString underloadCaption(Wording wording = Wording::Shown) const;

    // The fourteen rows as the sheet shows them, top to bottom: the box, its caption, and whether
    // the caption stands out (the empty weight and the four totals).
    struct Row {
        Field field;
        const char* caption;
        bool emphasised;
    };
    static constexpr std::array<Row, 14> kRows = {{
        {BasicEmptyWeight, QT_TRANSLATE_NOOP("LoadSheet", "Basic Empty Weight"), true},
        {CrewWeightField, QT_TRANSLATE_NOOP("LoadSheet", "Crew Weight"), false},
        {GalleyCloset, QT_TRANSLATE_NOOP("LoadSheet", "Galley/Closet"), false},
        {PaxWeight, QT_TRANSLATE_NOOP("LoadSheet", "Pax Weight"), false},
        {BagWeight, QT_TRANSLATE_NOOP("LoadSheet", "Bag Weight"), false},
        {AddtlWeight, QT_TRANSLATE_NOOP("LoadSheet", "Addtl Weight"), false},
        {RushBags, QT_TRANSLATE_NOOP("LoadSheet", "Rush Bags"), false},
        {ZeroFuelWeight, QT_TRANSLATE_NOOP("LoadSheet", "ZeroFuel Weight"), true},
        {FuelWeight, QT_TRANSLATE_NOOP("LoadSheet", "Fuel Weight"), false},
        {RampWeight, QT_TRANSLATE_NOOP("LoadSheet", "Ramp Weight"), true},
        {TaxiBurn, QT_TRANSLATE_NOOP("LoadSheet", "Taxi Burn"), false},
        {TakeoffWeight, QT_TRANSLATE_NOOP("LoadSheet", "Takeoff Weight"), true},
        {EnrouteFuel, QT_TRANSLATE_NOOP("LoadSheet", "Enroute Fuel "), false},
        {LandingWeight, QT_TRANSLATE_NOOP("LoadSheet", "Landing Weight"), true},
    }};
    // For a total: its margin (0 zero-fuel, 1 ramp, 2 take-off, 3 landing), or -1.
    static int marginOf(int field);
    // The limit checked against margin `margin`.
    qint32 limitOf(int margin) const { return limits().at(static_cast<size_t>(margin)); }

    // Margin box of each total, top to bottom.
    static constexpr std::array<int, kMarginCount> kMarginFields = {ZeroFuelMargin, RampMargin,
                                                                    TakeoffMargin, LandingMargin};
    // The total beside each margin, in the same order.
    static constexpr std::array<int, kMarginCount> kTotalFields = {ZeroFuelWeight, RampWeight,
                                                                   TakeoffWeight, LandingWeight};
    // A total or a margin: worked out by the recalculation, never typed.
    static bool isComputed(int field) {
        return std::find(kTotalFields.begin(), kTotalFields.end(), field) != kTotalFields.end() ||
               std::find(kMarginFields.begin(), kMarginFields.end(), field) != kMarginFields.end();
    }

private:
    double value(int field) const;
    void readInputs();
    void writeTotal(int totalField, int marginIndex, double total, qint32 limit);
    void computeUnderload();

    std::array<QString, kFieldCount> m_text;
    std::array<double, kFieldCount> m_numbers{};
    std::array<bool, kMarginCount> m_over{};
    std::optional<double> m_underload;
    std::optional<double> m_allowedTakeoff;
    Limit m_limitedBy = Limit::None;
    QString m_crewProblem;
    QString m_galleyProblem;
};

} // namespace volantix
