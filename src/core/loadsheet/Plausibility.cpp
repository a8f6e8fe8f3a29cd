#include "loadsheet/Plausibility.h"

#include "loadsheet/NumericText.h"

#include <QSet>

namespace volantix {

namespace {

QString who(const ManifestPassenger& p) {
    return QStringLiteral("%1 %2, %3").arg(p.record, p.surname, p.givenName);
}

} // namespace

QStringList manifestWarnings(const ManifestFacts& facts) {
    QStringList warnings;
    if (!facts.read)
        return warnings;
    const int count = int(facts.passengers.size());
    if (facts.seats && count > *facts.seats)
        warnings << QStringLiteral("%1 passengers in the manifest for %2 %3.")
                        .arg(count)
                        .arg(*facts.seats)
                        .arg(*facts.seats == 1 ? QStringLiteral("seat") : QStringLiteral("seats"));

    QSet<QString> seen;
    QSet<QString> told;
    qint64 bagSum = 0;
    for (const ManifestPassenger& p : facts.passengers) {
        const qint64 bags = p.bags.value_or(0);
        const qint64 bagWeight = p.bagWeight.value_or(0);
        bagSum += bagWeight;
        if (bags == 0 && bagWeight > 0)
            warnings << QStringLiteral("%1: %2 kg of bags, but no bag counted.")
                            .arg(who(p))
                            .arg(bagWeight);
        else if (bags > 0 && bagWeight > kMaxAverageBagWeight * bags)
            warnings << QStringLiteral("%1: %2 kg in %3 bags, over %4 kg a bag.")
                            .arg(who(p))
                            .arg(bagWeight)
                            .arg(bags)
                            .arg(kMaxAverageBagWeight);
        if (p.weight && *p.weight <= 0)
            warnings << QStringLiteral("%1 weighs %2 kg.").arg(who(p)).arg(*p.weight);
        else if (p.weight && *p.weight > kMaxPassengerWeight)
            warnings << QStringLiteral("%1 weighs %2 kg, over %3.")
                            .arg(who(p))
                            .arg(*p.weight)
                            .arg(kMaxPassengerWeight);
        const QString key = p.record + u'\n' + p.surname + u'\n' + p.givenName;
        if (seen.contains(key) && !told.contains(key)) {
            warnings << QStringLiteral("%1 is listed twice.").arg(who(p));
            told.insert(key);
        }
        seen.insert(key);
    }
    if (facts.totalBagWeight && *facts.totalBagWeight != bagSum)
        warnings << QStringLiteral("Checked bags total %1 kg, but the passengers' bags add up to "
                                   "%2 kg.")
                        .arg(*facts.totalBagWeight)
                        .arg(bagSum);
    return warnings;
}

QString paxWeightWarning(const ManifestFacts& facts, const QString& paxWeightText) {
    if (!facts.read)
        return {};
    if (readLeadingNumber(paxWeightText) == double(facts.passengerWeight))
        return {};
    return QStringLiteral("Pax Weight reads %1, but the manifest's passengers weigh %2.")
        .arg(paxWeightText.trimmed())
        .arg(facts.passengerWeight);
}

} // namespace volantix
