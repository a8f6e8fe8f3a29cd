/*
 * Reads the comma-separated .cdb tables of the fleet and of one aircraft into rows of four text
 * fields, and keeps up to 51 fleet rows in fixed slots. Both readers go through readCdbFile, which
 * adds the .cdb extension and takes the lines readDataLines gives. They split those lines with
 * parseCdbRows and check each field against its column width with storable. The slots give nothing
 * but empty text until fill has run.
 */
#include "loadsheet/AircraftFiles.h"

#include "common/TextFiles.h"

#include <algorithm>

namespace volantix {

namespace {

const QString kDataRowMarker = QStringLiteral("0x00000000");

// A value over its width is emptied rather than cut: with width 2, "AB" stays and "ABC" becomes
// "".
QString storable(const QString& value, int width) {
    return value.size() <= width ? value : QString();
}

std::optional<QStringList> readCdbFile(const QString& dataFolder, const QString& baseName) {
    return readDataLines(dataFolder, baseName + QStringLiteral(".cdb"));
}

} // namespace

std::vector<std::array<QString, 4>> parseCdbRows(const QString& text) {
    return parseCdbRows(splitLines(text));
}

std::vector<std::array<QString, 4>> parseCdbRows(const QStringList& lines) {
    std::vector<std::array<QString, 4>> rows;
    for (const QString& line : lines) {
        if (!line.startsWith(kDataRowMarker))
            continue;
        const QStringList fields = line.split(u',');
        // The prefix test alone would also pass a line such as "0x000000001,..."; only a first
        // field exactly equal to the marker makes a data row.
        if (fields.first() != kDataRowMarker)
            continue;
        std::array<QString, 4> row;
        // Fields 0 and 1 are skipped, so `0x00000000,7,"A1","N123"` gives the row {"A1", "N123",
        // "", ""}.
        for (int i = 0; i < 4 && i + 2 < fields.size(); ++i)
            row[static_cast<size_t>(i)] = QString(fields.at(i + 2)).remove(u'"');
        rows.push_back(std::move(row));
    }
    return rows;
}

void readFleetList(FleetTable& r, const QString& dataFolder, const QString& filename) {
    const std::optional<QStringList> lines = readCdbFile(dataFolder, filename);
    if (!lines)
        return;
    for (const auto& row : parseCdbRows(*lines)) {
        r.push_back({storable(row[0], FleetWidths::Code), storable(row[1], FleetWidths::ACtail),
                     storable(row[2], FleetWidths::ACtype), storable(row[3], FleetWidths::ACflap)});
    }
}

void readAircraftFile(AircraftConfigTable& r, const QString& dataFolder, const QString& tail) {
    if (!isPlainFileName(tail))
        return;
    const std::optional<QStringList> lines =
        readCdbFile(dataFolder, QStringLiteral("EFB_AC_") + tail);
    if (!lines)
        return;
    for (const auto& row : parseCdbRows(*lines)) {
        r.push_back({storable(row[0], AircraftConfigWidths::Code),
                     storable(row[1], AircraftConfigWidths::Name),
                     storable(row[2], AircraftConfigWidths::Value1),
                     storable(row[3], AircraftConfigWidths::Value2)});
    }
}

int FleetSlots::fill(const FleetTable& fleet) {
    for (int i = 0; i < kCount; ++i) {
        const bool filled = i < static_cast<int>(fleet.size());
        const auto at = static_cast<size_t>(i);
        FleetTail[at] = filled ? fleet[at].ACtail : QString();
        FleetType[at] = filled ? fleet[at].ACtype : QString();
        FleetFlap[at] = filled ? fleet[at].ACflap : QString();
    }
    // With 60 rows the slots take rows 0 to 50 and 9 is returned; with 10 rows, slots 10 to 50 are
    // emptied and 0 is returned.
    return std::max(0, static_cast<int>(fleet.size()) - kCount);
}

QString FleetSlots::typeOf(const QString& tail) const {
    for (int i = 0; i < kCount; ++i) {
        if (FleetTail[static_cast<size_t>(i)] == tail)
            return FleetType[static_cast<size_t>(i)];
    }
    return {};
}

QString FleetSlots::typeAt(int slot) const {
    return slot >= 0 && slot < kCount ? FleetType[static_cast<size_t>(slot)] : QString();
}

} // namespace volantix
