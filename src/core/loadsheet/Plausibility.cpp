/*
 * Builds the warning lists shown for the manifest and the sheet. `weightUnit` chooses the per-unit
 * thresholds, `manifestWarnings` checks passenger count against seats, each passenger's bags and
 * weight, repeated listings and the stated bag total, `paxWeightWarning` compares the Pax Weight
 * text with the manifest's passenger weight, and `sheetWarnings` checks typed rows, fuel, limits,
 * holds, zones, seating and the commander. Every message goes through `worded` with a
 * `QT_TRANSLATE_NOOP` source, so the `Wording` picks the translated or the English form. The three
 * functions only read their inputs and return text.
 */
#include "loadsheet/Plausibility.h"

#include "loadsheet/NumericText.h"

#include <QSet>

namespace volantix {

namespace {

QString who(const ManifestPassenger& p) {
    return QStringLiteral("%1 %2, %3").arg(p.record, p.surname, p.givenName);
}

// Marked with QT_TRANSLATE_NOOP where written: shown to the agent translated, kept in English.
QString say(Wording wording, const char* source) {
    return worded(wording, "Plausibility", source);
}

QString caption(const LoadSheet::Row& row, Wording wording) {
    // Trimmed because a caption can carry blanks, as "Enroute Fuel " does.
    return worded(wording, "LoadSheet", row.caption).trimmed();
}

} // namespace

WeightUnit weightUnit(const QString& name) {
    // Case and surrounding blanks are ignored; any other name, the empty one included, gives kg.
    if (name.trimmed().compare(u"lb", Qt::CaseInsensitive) == 0)
        return {QStringLiteral("lb"), 70, 550};
    return {QStringLiteral("kg"), 32, 250};
}

QStringList manifestWarnings(const ManifestFacts& facts, Wording wording) {
    QStringList warnings;
    // An unread manifest yields no warnings at all.
    if (!facts.read)
        return warnings;
    const int count = int(facts.passengers.size());
    if (facts.seats && count > *facts.seats)
        warnings << say(wording, QT_TRANSLATE_NOOP("Plausibility",
                                                   "%1 passengers in the manifest for %2 %3."))
                        .arg(count)
                        .arg(*facts.seats)
                        .arg(*facts.seats == 1
                                 ? say(wording, QT_TRANSLATE_NOOP("Plausibility", "seat"))
                                 : say(wording, QT_TRANSLATE_NOOP("Plausibility", "seats")));

    const QString& unit = facts.unit.name;
    QSet<QString> seen;
    seen.reserve(count);
    QSet<QString> told;
    qint64 bagSum = 0;
    for (const ManifestPassenger& p : facts.passengers) {
        // A missing bag count or bag weight counts as 0; the sum is kept in 64 bits.
        const qint64 bags = p.bags.value_or(0);
        const qint64 bagWeight = p.bagWeight.value_or(0);
        bagSum += bagWeight;
        // The two bag checks exclude each other, so a passenger with no counted bag gets only the
        // first one.
        if (bags == 0 && bagWeight > 0)
            warnings << say(wording, QT_TRANSLATE_NOOP("Plausibility",
                                                       "%1: %2 %3 of bags, but no bag counted."))
                            .arg(who(p))
                            .arg(bagWeight)
                            .arg(unit);
        else if (bags > 0 && bagWeight > facts.unit.maxBagAverage * bags)
            warnings << say(wording, QT_TRANSLATE_NOOP("Plausibility",
                                                       "%1: %2 %3 in %4 bags, over %5 %3 a bag."))
                            .arg(who(p))
                            .arg(bagWeight)
                            .arg(unit)
                            .arg(bags)
                            .arg(facts.unit.maxBagAverage);
        // A passenger without a weight is not checked.
        if (p.weight && *p.weight <= 0)
            warnings << say(wording, QT_TRANSLATE_NOOP("Plausibility", "%1 weighs %2 %3."))
                            .arg(who(p))
                            .arg(*p.weight)
                            .arg(unit);
        else if (p.weight && *p.weight > facts.unit.maxPassenger)
            warnings << say(wording, QT_TRANSLATE_NOOP("Plausibility", "%1 weighs %2 %3, over %4."))
                            .arg(who(p))
                            .arg(*p.weight)
                            .arg(unit)
                            .arg(facts.unit.maxPassenger);
        // One string and one look-up a passenger: the insert that leaves the set as it was
        // found a second listing.
        QString key;
        key.reserve(p.record.size() + p.surname.size() + p.givenName.size() + 2);
        // The line feed separates the parts, so record "AB" with surname "C" and record "A" with
        // surname "BC" give different keys.
        key.append(p.record).append(u'\n').append(p.surname).append(u'\n').append(p.givenName);
        const qsizetype known = seen.size();
        seen.insert(key);
        // `told` keeps a third listing of the same passenger from warning again.
        if (seen.size() == known && !told.contains(key)) {
            warnings << say(wording, QT_TRANSLATE_NOOP("Plausibility", "%1 is listed twice."))
                            .arg(who(p));
            told.insert(key);
        }
    }
    if (facts.totalBagWeight && *facts.totalBagWeight != bagSum)
        warnings << say(wording, QT_TRANSLATE_NOOP(
                                     "Plausibility",
                                     "Checked bags total %1 %3, but the passengers' bags add up to "
                                     "%2 %3."))
                        .arg(*facts.totalBagWeight)
                        .arg(bagSum)
                        .arg(unit);
    return warnings;
}

QString paxWeightWarning(const ManifestFacts& facts, const QString& paxWeightText,
                         Wording wording) {
    if (!facts.read)
        return {};
    // An exact comparison of the text's leading number with the manifest total: "12 500" matches
    // 12500, while any difference, a fraction included, warns.
    if (readLeadingNumber(paxWeightText) == double(facts.passengerWeight))
        return {};
    return say(wording,
               QT_TRANSLATE_NOOP("Plausibility",
                                 "Pax Weight reads %1, but the manifest's passengers weigh %2."))
        .arg(paxWeightText.trimmed())
        .arg(facts.passengerWeight);
}

QStringList sheetWarnings(const SheetCheck& check, Wording wording) {
    QStringList warnings;
    const LoadSheet& sheet = *check.sheet;
    const QString& unit = check.unit.name;
    // Reads the texts directly rather than `number`, so the checks see the boxes as they stand,
    // crew and galley unrounded, even before a recalculation.
    const auto value = [&](int field) { return readLeadingNumber(sheet.text(field)); };
    const auto weight = [&](double w) {
        return QStringLiteral("%1 %2").arg(formatPlainNumber(w), unit);
    };
    for (const LoadSheet::Row& row : LoadSheet::kRows) {
        // Totals are skipped, and so is any text that is a number as a whole; "1,200" warns that
        // it counts as 1.
        if (LoadSheet::marginOf(row.field) >= 0 || isNumberAsTyped(sheet.text(row.field)))
            continue;
        warnings << say(wording,
                        QT_TRANSLATE_NOOP("Plausibility", "%1 reads '%2', which counts as %3."))
                        .arg(caption(row, wording), sheet.text(row.field),
                             formatPlainNumber(value(row.field)));
    }
    const double fuel = value(LoadSheet::FuelWeight);
    const double needed = value(LoadSheet::TaxiBurn) + value(LoadSheet::EnrouteFuel);
    if (fuel < needed)
        warnings << say(wording,
                        QT_TRANSLATE_NOOP("Plausibility",
                                          "Fuel Weight %1 is less than Taxi Burn and Enroute Fuel "
                                          "together, %2."))
                        .arg(weight(fuel), weight(needed));
    if (check.balance && fuel > check.balance->fuelCapacity)
        warnings << say(wording,
                        QT_TRANSLATE_NOOP("Plausibility",
                                          "Fuel Weight %1 is over the fuel capacity of %2."))
                        .arg(weight(fuel), weight(check.balance->fuelCapacity));
    // Only with a known take-off limit; each typed row is compared on its own, not the totals.
    if (const qint32 limit = sheet.MaxTakeoffWeight; limit > 0) {
        for (const LoadSheet::Row& row : LoadSheet::kRows) {
            if (LoadSheet::marginOf(row.field) < 0 && value(row.field) > limit)
                warnings << say(wording,
                                QT_TRANSLATE_NOOP("Plausibility",
                                                  "%1 %2 is more than the take-off limit of %3."))
                                .arg(caption(row, wording), weight(value(row.field)),
                                     weight(limit));
        }
    }
    if (check.balance && check.load) {
        const BalanceData& data = *check.balance;
        const BalanceLoad& load = *check.load;
        // Bounded by both sizes, so only holds present in both the data and the load are checked.
        for (size_t h = 0; h < data.holds.size() && h < load.holds.size(); ++h) {
            if (load.holds[h] > data.holds[h].maximum)
                warnings << say(wording, QT_TRANSLATE_NOOP("Plausibility",
                                                           "%1 holds %2, over its maximum of %3."))
                                .arg(data.holds[h].name, weight(load.holds[h]),
                                     weight(data.holds[h].maximum));
        }
        // Counts only zones present in both, so the comparison with the manifest covers those
        // zones alone.
        int counted = 0;
        for (size_t z = 0; z < data.zones.size() && z < load.passengers.size(); ++z) {
            counted += load.passengers[z];
            if (load.passengers[z] > data.zones[z].seats)
                warnings << say(wording, QT_TRANSLATE_NOOP("Plausibility",
                                                           "%1 has %2 passengers for %3 seats."))
                                .arg(data.zones[z].name)
                                .arg(load.passengers[z])
                                .arg(data.zones[z].seats);
        }
        if (check.manifestPassengers && counted != *check.manifestPassengers)
            warnings << say(wording, QT_TRANSLATE_NOOP(
                                         "Plausibility",
                                         "The zones hold %1 passengers; the manifest lists %2."))
                            .arg(counted)
                            .arg(*check.manifestPassengers);
        // Only a worked-out balance whose seating matters, and only while no seating was entered.
        if (check.result && check.result->workedOut() && check.result->seatingMatters &&
            !check.seatingEntered)
            warnings << say(
                wording, QT_TRANSLATE_NOOP("Plausibility",
                                           "Seating matters: enter the passengers of each zone."));
    }
    // A commander given but blank warns; no commander value at all gives no warning.
    if (check.commander && check.commander->trimmed().isEmpty())
        warnings << say(wording, QT_TRANSLATE_NOOP("Plausibility", "No commander (PIC) chosen."));
    return warnings;
}

} // namespace volantix
