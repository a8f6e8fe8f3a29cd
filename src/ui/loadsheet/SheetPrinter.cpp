/*
 * Lays out the one-page load sheet in points and sends it to a printer, a PDF or an image.
 * drawSheetDocument() works on a copy of the document, cuts its blank change lines to make room,
 * and draws top to bottom through PageWriters whose y each section moves down. Header and flight
 * boxes come first, then weights with fuel and load below them, or in two columns when the balance
 * is shown. Warnings and offloaded bags follow, and the foot is pinned to the bottom. The device
 * functions only set up the device and its scale to points before drawing.
 */
#include "ui/loadsheet/SheetPrinter.h"

#include "ui/loadsheet/EnvelopeChart.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace volantix {

namespace {

constexpr double kRow = 13.5;       // a table row
constexpr double kChangeRow = 18.0; // a blank line to write on
const QColor kOver(190, 0, 0);
const QColor kUnder(0, 110, 0);
const QColor kShade(232, 232, 232);

// Sizes are in points: the painter is scaled so that one unit is one point, and a font's pixel
// size is then its size in points. No hinting, so text measures the same on every device.
QFont font(int points, bool bold = false) {
    QFont f;
    f.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: the text of the PDF must read and search as typed ("offloaded", not a glyph).
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPixelSize(points);
    f.setBold(bold);
    return f;
}

// The page, drawn top to bottom.
class PageWriter {
public:
    // y starts at the area's top; it is the cursor that every draw function reads and moves down.
    // The painter and the area stay fixed.
    PageWriter(QPainter& painter, const QRectF& area) : p(painter), a(area), y(area.top()) {}

    QPainter& p;
    const QRectF a;
    double y;

    // One line of text in `r`. What does not fit is set smaller, down to 60 %, before it is cut
    // short with an ellipsis: another language's longer words are still the page's content.
    void text(const QRectF& r, const QString& s, const QFont& f,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
              const QColor& colour = Qt::black) {
        QFont fitted = f;
        // The text shrinks one pixel at a time while it is too wide and above the floor. Example:
        // 10 gives a floor of max(5, 6) = 6, so it may go down to 6; 8 gives max(5, 4) = 5.
        const int smallest = std::max(5, f.pixelSize() * 6 / 10);
        for (int size = f.pixelSize();
             size > smallest && QFontMetricsF(fitted).horizontalAdvance(s) > r.width();)
            fitted.setPixelSize(--size);
        p.setFont(fitted);
        p.setPen(colour);
        // Text that still does not fit at the smallest size ends in an ellipsis; text that fits is
        // unchanged.
        const QString shown = QFontMetricsF(fitted).elidedText(s, Qt::ElideRight, r.width());
        p.drawText(r, int(align), shown);
    }

    // A full-width horizontal line at atY; it does not move y.
    void rule(double atY, double width = 0.5) {
        p.setPen(QPen(Qt::black, width));
        p.drawLine(QPointF(a.left(), atY), QPointF(a.right(), atY));
    }

    void heading(const QString& s, double left, double width) {
        // Headings are bold 10 in a 14-unit row; the callers move y past it themselves.
        text(QRectF(left, y, width, 14), s, font(10, true));
    }

    // Columns are given as fractions of the width, so the same table fits both the full area and
    // the narrower left one.
    double x(double fraction) const { return a.left() + a.width() * fraction; }
};

// A table's column: where it stands, as fractions of the width, its alignment and its title.
struct Column {
    double from;
    double to;
    Qt::Alignment align;
    // The title is a source text marked with QT_TRANSLATE_NOOP and translated when drawn; the
    // empty default suits columns built on the spot for a single cell.
    const char* title = "";
};

QRectF cell(const PageWriter& w, const Column& c, double top, double height) {
    // Three units of padding on each side keep the text of neighbouring cells apart.
    constexpr double pad = 3;
    return QRectF(w.x(c.from) + pad, top, w.x(c.to) - w.x(c.from) - 2 * pad, height);
}

// The columns' titles on one line, and the line below them.
template <size_t N> void drawTitles(PageWriter& w, const std::array<Column, N>& cols) {
    // The titles are translated in the SheetPrinter context, the context they were marked in.
    for (const Column& c : cols)
        w.text(cell(w, c, w.y, kRow), QCoreApplication::translate("SheetPrinter", c.title),
               font(8, true), c.align | Qt::AlignVCenter);
    w.y += kRow;
}

void drawHeader(PageWriter& w, const SheetDocument& d) {
    const double height = 46;
    double left = w.a.left();
    if (!d.logoPath.isEmpty()) {
        // The logo is read from its file at draw time, turned by the image's own orientation. A
        // missing or unreadable file gives a null image, and the names then start at the left
        // edge.
        QImageReader reader(d.logoPath);
        reader.setAutoTransform(true);
        const QImage logo = reader.read();
        if (!logo.isNull()) {
            const QSizeF room(100, height);
            // The logo is scaled to fit 100 by 46 keeping its shape and centred in height; the
            // names start 12 units after it.
            const QSizeF size = QSizeF(logo.size()).scaled(room, Qt::KeepAspectRatio);
            w.p.drawImage(QRectF(QPointF(left, w.y + (height - size.height()) / 2), size), logo);
            left += size.width() + 12;
        }
    }
    // The names take the width up to 63 %; the document number and issue time sit right-aligned in
    // the rest.
    const double right = w.x(0.63);
    w.text(QRectF(left, w.y + 2, right - left, 18), d.agencyName, font(13, true));
    w.text(QRectF(left, w.y + 22, right - left, 20), d.title, font(13, true));
    const QRectF info(right, w.y + 4, w.a.right() - right, 13);
    const Qt::Alignment r = Qt::AlignRight | Qt::AlignVCenter;
    w.text(info, QCoreApplication::translate("SheetPrinter", "Document %1").arg(d.documentNumber),
           font(8), r);
    w.text(info.translated(0, 14),
           QCoreApplication::translate("SheetPrinter", "Issued %1").arg(d.issuedUtc), font(8), r);
    // The header takes 46 units plus rule and spacing whether or not there is a logo.
    w.y += height + 4;
    w.rule(w.y, 1.2);
    w.y += 6;
    if (!d.offline.isEmpty()) {
        // Figures that are not the DCS's latest say so before anything else.
        w.text(QRectF(w.a.left(), w.y, w.a.width(), 13), d.offline, font(9, true));
        w.y += 15;
    }
}

// Boxes of caption over value, side by side across the page.
void drawBoxes(PageWriter& w, const std::vector<std::pair<QString, QString>>& boxes) {
    const double height = 29;
    // The boxes are equal shares of the width, so the list must not be empty; both callers pass
    // fixed lists of four or five.
    const double width = w.a.width() / double(boxes.size());
    w.p.setPen(QPen(Qt::black, 0.5));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QRectF box(w.a.left() + width * double(i), w.y, width, height);
        // The pen is set again for each box because text() leaves the pen in its text colour.
        w.p.setPen(QPen(Qt::black, 0.5));
        w.p.setBrush(Qt::NoBrush);
        w.p.drawRect(box);
        const QRectF inner = box.adjusted(4, 2, -4, -2);
        w.text(QRectF(inner.left(), inner.top(), inner.width(), 10), boxes[i].first, font(7));
        w.text(QRectF(inner.left(), inner.top() + 10, inner.width(), 15), boxes[i].second,
               font(10, true));
    }
    w.y += height;
}

void drawFlight(PageWriter& w, const SheetDocument& d) {
    drawBoxes(
        w, {{QCoreApplication::translate("SheetPrinter", "Flight"), d.flightNumber},
            {QCoreApplication::translate("SheetPrinter", "Date"), d.date},
            {QCoreApplication::translate("SheetPrinter", "Departure"), d.departure},
            {QCoreApplication::translate("SheetPrinter", "Registration"), d.shown.tail},
            {QCoreApplication::translate("SheetPrinter", "Aircraft type"), d.shown.aircraftType}});
    drawBoxes(w, {{QCoreApplication::translate("SheetPrinter", "Commander (PIC)"), d.shown.pic},
                  {QCoreApplication::translate("SheetPrinter", "SIC"), d.shown.sic},
                  {QCoreApplication::translate("SheetPrinter", "Line crew"), d.shown.lineCrew},
                  {QCoreApplication::translate("SheetPrinter", "Prepared by"), d.preparedBy}});
    w.y += 10;
}

void drawWeights(PageWriter& w, const SheetDocument& d) {
    w.heading(d.unit.isEmpty()
                  ? QCoreApplication::translate("SheetPrinter", "Weights")
                  : QCoreApplication::translate("SheetPrinter", "Weights (%1)").arg(d.unit),
              w.a.left(), w.a.width());
    w.y += 15;
    // Beside the fuel column the table is narrower: the captions keep their room.
    const bool narrow = w.a.width() < 400;
    const std::array<Column, 5> cols =
        narrow ? std::array<Column, 5>{{{0.00, 0.34, Qt::AlignLeft,
                                         QT_TRANSLATE_NOOP("SheetPrinter", "Item")},
                                        {0.34, 0.48, Qt::AlignRight,
                                         QT_TRANSLATE_NOOP("SheetPrinter", "Weight")},
                                        {0.48, 0.62, Qt::AlignRight,
                                         QT_TRANSLATE_NOOP("SheetPrinter", "Limit")},
                                        {0.62, 0.76, Qt::AlignRight,
                                         QT_TRANSLATE_NOOP("SheetPrinter", "Margin")},
                                        {0.78, 1.00, Qt::AlignLeft,
                                         QT_TRANSLATE_NOOP("SheetPrinter", "Check")}}}
               : std::array<Column, 5>{
                     {{0.00, 0.27, Qt::AlignLeft, QT_TRANSLATE_NOOP("SheetPrinter", "Item")},
                      {0.27, 0.42, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "Weight")},
                      {0.42, 0.57, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "Limit")},
                      {0.57, 0.71, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "Margin")},
                      {0.73, 1.00, Qt::AlignLeft, QT_TRANSLATE_NOOP("SheetPrinter", "Check")}}};
    drawTitles(w, cols);
    w.rule(w.y);
    // Only total rows are shaded and carry a limit, margin and check mark; the others show caption
    // and value alone.
    for (const SheetDocument::WeightRow& row : d.rows) {
        if (row.total) {
            w.p.setPen(Qt::NoPen);
            w.p.setBrush(kShade);
            w.p.drawRect(QRectF(w.a.left(), w.y, w.a.width(), kRow));
            w.p.setBrush(Qt::NoBrush);
        }
        const QFont f = font(9, row.total);
        const Qt::Alignment v = Qt::AlignVCenter;
        w.text(cell(w, cols[0], w.y, kRow), row.caption, f, cols[0].align | v);
        // A value that is not a number is printed as typed with an asterisk, which the note under
        // the table explains.
        w.text(cell(w, cols[1], w.y, kRow),
               row.notANumber ? row.value + QStringLiteral(" *") : row.value, f, cols[1].align | v);
        if (row.total) {
            w.text(cell(w, cols[2], w.y, kRow), row.limit, font(9), cols[2].align | v);
            w.text(cell(w, cols[3], w.y, kRow), row.margin, font(9), cols[3].align | v);
            // Black when no check was made, else the over or under colour; an over mark is also
            // bold.
            const QColor colour = !row.checked ? QColor(Qt::black) : row.over ? kOver : kUnder;
            w.text(cell(w, cols[4], w.y, kRow), row.mark, font(9, row.over), cols[4].align | v,
                   colour);
        }
        w.y += kRow;
    }
    w.rule(w.y);
    w.y += 3;
    if (d.anyNotANumber) {
        QStringList counted;
        for (const SheetDocument::WeightRow& row : d.rows)
            if (row.notANumber)
                counted << QCoreApplication::translate("SheetPrinter", "%1 as %2")
                               .arg(row.caption, row.counted);
        w.p.setFont(font(8));
        w.p.setPen(Qt::black);
        const QRectF room(w.a.left(), w.y, w.a.width(), 22);
        QRectF used;
        // The note wraps inside a 22-unit room, and the height it actually took, in `used`, moves
        // y.
        w.p.drawText(room, Qt::TextWordWrap,
                     QCoreApplication::translate(
                         "SheetPrinter",
                         "* Not a number as typed; printed as typed. The sheet counts "
                         "%1.")
                         .arg(counted.join(QStringLiteral(", "))),
                     &used);
        w.y += used.height();
    }
    w.y += 8;
}

// Two columns of caption and value: fuel and what may still board, and the load.
void drawFuelAndLoad(PageWriter& w, const SheetDocument& d) {
    const double half = w.a.width() / 2;
    w.heading(QCoreApplication::translate("SheetPrinter", "Fuel and allowed weight"), w.a.left(),
              half);
    w.heading(QCoreApplication::translate("SheetPrinter", "Load"), w.a.left() + half + 6, half);
    w.y += 15;
    // The caption takes 55 % of the half and the value the next 25 %, right-aligned. line counts
    // rows from the section's top, so y moves once after every pair is drawn.
    const auto pair = [&](double left, int line, const QString& caption, const QString& value,
                          const QFont& valueFont = font(9), const QColor& colour = Qt::black) {
        const double top = w.y + kRow * line;
        w.text(QRectF(left, top, half * 0.55, kRow), caption, font(9));
        w.text(QRectF(left + half * 0.55, top, half * 0.25, kRow), value, valueFont,
               Qt::AlignRight | Qt::AlignVCenter, colour);
    };
    const double left = w.a.left();
    const QString notKnown = QCoreApplication::translate("SheetPrinter", "not known");
    pair(left, 0, QCoreApplication::translate("SheetPrinter", "Takeoff fuel"), d.takeoffFuel);
    pair(left, 1, QCoreApplication::translate("SheetPrinter", "Trip fuel"), d.tripFuel);
    pair(left, 2, QCoreApplication::translate("SheetPrinter", "Allowed takeoff weight"),
         d.allowedTakeoffWeight.isEmpty() ? notKnown : d.allowedTakeoffWeight);
    // The caption comes from the document as it is. An empty underload reads "not known" in black.
    pair(left, 3, d.underloadCaption, d.underload.isEmpty() ? notKnown : d.underload, font(9, true),
         d.underload.isEmpty() ? QColor(Qt::black)
         : d.overload          ? kOver
                               : kUnder);
    w.text(QRectF(left, w.y + kRow * 4, half, kRow),
           d.limitedBy.isEmpty()
               ? QCoreApplication::translate("SheetPrinter", "no limit known in the aircraft file")
               : d.limitedBy,
           font(8), Qt::AlignLeft | Qt::AlignVCenter);

    const double right = w.a.left() + half + 6;
    pair(right, 0, QCoreApplication::translate("SheetPrinter", "Passengers"),
         QString::number(d.passengerCount));
    pair(right, 1, QCoreApplication::translate("SheetPrinter", "Passenger weight"),
         d.passengerWeight);
    pair(right, 2, QCoreApplication::translate("SheetPrinter", "Bags"),
         QString::number(d.bagCount));
    pair(right, 3, QCoreApplication::translate("SheetPrinter", "Bag weight"), d.bagWeight);
    // Four rows of pairs, the limit line, then 8 of spacing.
    w.y += kRow * 5 + 8;
}

// Fuel and what may still board above the load, in one column beside the weights: the page
// keeps the room for the balance below them.
void drawFuelAndLoadStacked(PageWriter& w, const SheetDocument& d) {
    const double width = w.a.width();
    const auto pair = [&](const QString& caption, const QString& value,
                          const QFont& valueFont = font(9), const QColor& colour = Qt::black) {
        w.text(QRectF(w.a.left(), w.y, width * 0.66, kRow), caption, font(9));
        w.text(QRectF(w.a.left() + width * 0.66, w.y, width * 0.34, kRow), value, valueFont,
               Qt::AlignRight | Qt::AlignVCenter, colour);
        w.y += kRow;
    };
    const QString notKnown = QCoreApplication::translate("SheetPrinter", "not known");
    w.heading(QCoreApplication::translate("SheetPrinter", "Fuel and allowed weight"), w.a.left(),
              width);
    w.y += 15;
    pair(QCoreApplication::translate("SheetPrinter", "Takeoff fuel"), d.takeoffFuel);
    pair(QCoreApplication::translate("SheetPrinter", "Trip fuel"), d.tripFuel);
    pair(QCoreApplication::translate("SheetPrinter", "Allowed takeoff weight"),
         d.allowedTakeoffWeight.isEmpty() ? notKnown : d.allowedTakeoffWeight);
    pair(d.underloadCaption, d.underload.isEmpty() ? notKnown : d.underload, font(9, true),
         d.underload.isEmpty() ? QColor(Qt::black)
         : d.overload          ? kOver
                               : kUnder);
    w.text(QRectF(w.a.left(), w.y, width, kRow),
           d.limitedBy.isEmpty()
               ? QCoreApplication::translate("SheetPrinter", "no limit known in the aircraft file")
               : d.limitedBy,
           font(8), Qt::AlignLeft | Qt::AlignVCenter);
    // Past the limit line, plus spacing before the load.
    w.y += kRow + 8;
    w.heading(QCoreApplication::translate("SheetPrinter", "Load"), w.a.left(), width);
    w.y += 15;
    pair(QCoreApplication::translate("SheetPrinter", "Passengers"),
         QString::number(d.passengerCount));
    pair(QCoreApplication::translate("SheetPrinter", "Passenger weight"), d.passengerWeight);
    pair(QCoreApplication::translate("SheetPrinter", "Bags"), QString::number(d.bagCount));
    pair(QCoreApplication::translate("SheetPrinter", "Bag weight"), d.bagWeight);
}

// Lines of small text wrapped to the width; the room they took.
void drawParagraph(PageWriter& w, const QString& text, const QFont& f) {
    if (text.isEmpty())
        return;
    w.p.setFont(f);
    w.p.setPen(Qt::black);
    QRectF used;
    // The paragraph is capped at 60 units high, and the height it took moves y. Empty text returns
    // earlier, so it adds nothing.
    w.p.drawText(QRectF(w.a.left(), w.y, w.a.width(), 60), Qt::TextWordWrap, text, &used);
    w.y += used.height() + 1;
}

// The centre of gravity at zero fuel, take-off and landing with the limits at their weights,
// %MAC and a word for each; the passengers of each zone and the weight of each hold; whether any
// seating of the passengers holds.
void drawBalance(PageWriter& w, const SheetDocument& d) {
    w.heading(d.armUnit.isEmpty()
                  ? QCoreApplication::translate("SheetPrinter", "Balance")
                  : QCoreApplication::translate("SheetPrinter", "Balance (arm: %1)").arg(d.armUnit),
              w.a.left(), w.a.width());
    w.y += 15;
    const Qt::Alignment v = Qt::AlignVCenter;
    // The phase table is drawn only when there are phases; the summary line below is drawn either
    // way.
    if (!d.balancePhases.empty()) {
        const std::array<Column, 7> cols = {
            {{0.00, 0.17, Qt::AlignLeft, QT_TRANSLATE_NOOP("SheetPrinter", "Moment")},
             {0.17, 0.29, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "Weight")},
             {0.29, 0.39, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "CG")},
             {0.39, 0.54, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "Fwd limit")},
             {0.54, 0.68, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "Aft limit")},
             {0.68, 0.79, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "%MAC")},
             {0.81, 1.00, Qt::AlignLeft, QT_TRANSLATE_NOOP("SheetPrinter", "Check")}}};
        drawTitles(w, cols);
        w.rule(w.y);
        for (const SheetDocument::BalancePhase& phase : d.balancePhases) {
            // The first six columns take these values in order; the seventh, the check, is drawn
            // apart in its colour.
            const std::array<QString, 6> values = {phase.name,         phase.weight,   phase.cg,
                                                   phase.forwardLimit, phase.aftLimit, phase.mac};
            for (size_t c = 0; c < values.size(); ++c)
                w.text(cell(w, cols[c], w.y, kRow), values[c], font(9), cols[c].align | v);
            w.text(cell(w, cols[6], w.y, kRow), phase.mark, font(9, !phase.within),
                   cols[6].align | v, phase.within ? kUnder : kOver);
            w.y += kRow;
        }
        w.rule(w.y);
        w.y += 2;
    }
    w.text(QRectF(w.a.left(), w.y, w.a.width(), kRow), d.balanceSummary, font(9, true),
           Qt::AlignLeft | v);
    w.y += kRow;
    QStringList zones;
    for (const SheetDocument::BalanceLine& z : d.zones)
        zones << QStringLiteral("%1: %2 (%3)").arg(z.name, z.count, z.weight);
    QStringList holds;
    for (const SheetDocument::BalanceLine& h : d.holds)
        holds << QStringLiteral("%1: %2").arg(h.name, h.weight);
    if (!zones.isEmpty())
        drawParagraph(w,
                      QCoreApplication::translate("SheetPrinter", "Passengers by zone: ") +
                          zones.join(QStringLiteral("; ")),
                      font(8));
    if (!holds.isEmpty())
        drawParagraph(w,
                      QCoreApplication::translate("SheetPrinter", "Holds: ") +
                          holds.join(QStringLiteral("; ")),
                      font(8));
    drawParagraph(w, d.seating, font(8));
}

// What the figures gave to question, in small type. The offloaded bags below keep room for a
// few rows: warnings beyond what fits are counted in one line ("and N more").
void drawWarnings(PageWriter& w, const SheetDocument& d, double bottom) {
    if (d.warnings.isEmpty())
        return;
    constexpr double kLine = 11;
    // 15 for the heading, four rows for titles, two rows and the total, and 8 of spacing: 15 + 54
    // + 8 = 77 units.
    constexpr double kOffloadedRoom = 15 + kRow * 4 + 8; // heading, titles, 2 rows, total
    w.heading(
        QCoreApplication::translate("SheetPrinter", "Warnings: %1 to check").arg(d.warnings.size()),
        w.a.left(), w.a.width());
    w.y += 14;
    const int count = int(d.warnings.size());
    // The lines that fit between y and the room kept for the offloaded bags, at least 1. Example:
    // bottom 700, y 560: (700 - 77 - 560) / 11 = 5.7, so 5 lines fit.
    const int room = std::max(1, int((bottom - kOffloadedRoom - w.y) / kLine));
    // When not all fit, one line is kept for the count. Eight warnings in room 5 show 4 and "and 4
    // more"; in room 1, only the count line is shown.
    const int shown = count <= room ? count : std::max(0, room - 1);
    const auto line = [&](const QString& text) {
        w.text(QRectF(w.a.left(), w.y, w.a.width(), kLine), QStringLiteral("! ") + text, font(8),
               Qt::AlignLeft | Qt::AlignVCenter);
        w.y += kLine;
    };
    for (int i = 0; i < shown; ++i)
        line(d.warnings.at(i));
    if (shown < count)
        line(QCoreApplication::translate("SheetPrinter", "and %1 more").arg(count - shown));
    w.y += 6;
}

// The rush bags taken off, in the room `bottom` leaves; what does not fit is summed on one line.
void drawOffloaded(PageWriter& w, const SheetDocument& d, double bottom) {
    w.heading(QCoreApplication::translate("SheetPrinter", "Rush bags offloaded"), w.a.left(),
              w.a.width());
    w.y += 15;
    // With no bags the section is still drawn, as a single "None" row.
    if (d.offloaded.empty()) {
        w.text(QRectF(w.a.left(), w.y, w.a.width(), kRow),
               QCoreApplication::translate("SheetPrinter", "None"), font(9));
        w.y += kRow + 8;
        return;
    }
    const std::array<Column, 4> cols = {
        {{0.00, 0.18, Qt::AlignLeft, QT_TRANSLATE_NOOP("SheetPrinter", "Record")},
         {0.18, 0.62, Qt::AlignLeft, QT_TRANSLATE_NOOP("SheetPrinter", "Name")},
         {0.62, 0.74, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "Bags")},
         {0.74, 0.88, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "Weight")}}};
    const Qt::Alignment v = Qt::AlignVCenter;
    drawTitles(w, cols);
    w.rule(w.y);
    // Room for the rows and the total line; when some must go, one line sums them.
    const int room = std::max(1, int((bottom - w.y) / kRow) - 1);
    const int rows = int(d.offloaded.size());
    // Five bags in room 3 list 2 and one summing line; in room 1 only the summing line is shown.
    const int shown = rows <= room ? rows : room - 1;
    for (int i = 0; i < shown; ++i) {
        const SheetDocument::Offloaded& o = d.offloaded[size_t(i)];
        const std::array<QString, 4> values = {o.record, o.name, o.bags, o.weight};
        for (size_t c = 0; c < cols.size(); ++c)
            w.text(cell(w, cols[c], w.y, kRow), values[c], font(9), cols[c].align | v);
        w.y += kRow;
    }
    if (shown < rows) {
        w.text(cell(w, {0.0, 0.62, Qt::AlignLeft}, w.y, kRow),
               QCoreApplication::translate("SheetPrinter", "and %1 more passengers' bags")
                   .arg(rows - shown),
               font(9, false), Qt::AlignLeft | v);
        // The weight of the rows not listed, from the first index left out.
        w.text(cell(w, cols[3], w.y, kRow), d.offloadedWeightFrom(size_t(shown)), font(9),
               cols[3].align | v);
        w.y += kRow;
    }
    w.rule(w.y);
    w.text(cell(w, {0.0, 0.62, Qt::AlignLeft}, w.y, kRow),
           QCoreApplication::translate("SheetPrinter", "Total offloaded"), font(9, true),
           Qt::AlignLeft | v);
    w.text(cell(w, cols[3], w.y, kRow), d.offloadedWeight, font(9, true), cols[3].align | v);
    w.y += kRow + 8;
}

// Height of what stands at the foot of the page: changes, signatures, note and footer.
double footHeight(const SheetDocument& d) {
    // 15 for the heading, a row of titles, 18 per blank change line, 10 of space, 54 for the
    // signatures and 18 for the footer. With 2 change lines: 15 + 13.5 + 36 + 10 + 54 + 18 =
    // 146.5.
    return 15 + kRow + kChangeRow * d.changeLines + 10 + 54 + 18;
}

void drawFoot(PageWriter& w, const SheetDocument& d) {
    // The foot is placed from the bottom of the area, not from y. drawSheetDocument stops warnings
    // and offloaded bags above it using the same footHeight().
    w.y = w.a.bottom() - footHeight(d);
    w.heading(QCoreApplication::translate("SheetPrinter", "Last-minute changes"), w.a.left(),
              w.a.width());
    w.y += 15;
    const std::array<Column, 4> cols = {
        {{0.00, 0.45, Qt::AlignLeft, QT_TRANSLATE_NOOP("SheetPrinter", "Item")},
         {0.45, 0.55, Qt::AlignHCenter, QT_TRANSLATE_NOOP("SheetPrinter", "+/-")},
         {0.55, 0.72, Qt::AlignRight, QT_TRANSLATE_NOOP("SheetPrinter", "Weight")},
         {0.72, 1.00, Qt::AlignLeft, QT_TRANSLATE_NOOP("SheetPrinter", "By whom")}}};
    drawTitles(w, cols);
    w.p.setPen(QPen(Qt::black, 0.5));
    for (int line = 0; line < d.changeLines; ++line) {
        // Each blank line is drawn at the foot of its row, one segment per column, with 3 units
        // cut from each end so the columns read apart.
        w.y += kChangeRow;
        for (size_t c = 0; c < cols.size(); ++c)
            w.p.drawLine(QPointF(w.x(cols[c].from) + 3, w.y), QPointF(w.x(cols[c].to) - 3, w.y));
    }
    w.y += 10;

    // Two signature lines, each with its caption and the name it belongs to.
    const double half = w.a.width() / 2;
    const std::array<std::pair<QString, QString>, 2> signatures = {
        {{QCoreApplication::translate("SheetPrinter", "Prepared by"), d.preparedBy},
         {QCoreApplication::translate("SheetPrinter", "Commander's acceptance"), d.shown.pic}}};
    for (size_t i = 0; i < signatures.size(); ++i) {
        const double left = w.a.left() + half * double(i);
        // The line sits 24 units into the 54-unit block, with the caption and the name under it.
        const double lineY = w.y + 24;
        w.p.setPen(QPen(Qt::black, 0.7));
        w.p.drawLine(QPointF(left + 3, lineY), QPointF(left + half - 18, lineY));
        w.text(QRectF(left + 3, lineY + 2, half - 21, 11), signatures[i].first, font(8, true));
        w.text(QRectF(left + 3, lineY + 13, half - 21, 11), signatures[i].second, font(8));
    }
    w.y += 54;

    w.rule(w.y + 2);
    const QRectF foot(w.a.left(), w.y + 4, w.a.width(), 12);
    w.text(foot, d.footer, font(7));
    // Drawn in the same rect as the footer, right-aligned.
    w.text(foot,
           QCoreApplication::translate("SheetPrinter", "%1   page 1 of 1").arg(d.documentNumber),
           font(7), Qt::AlignRight | Qt::AlignVCenter);
}

// Paints on a page device whose painter starts at the printable area, in device pixels.
Status paintDocument(QPagedPaintDevice& device, double resolution, const SheetDocument& d) {
    QPainter painter;
    // A device that cannot be begun gives a failure status and no drawing.
    if (!painter.begin(&device))
        return Status::failure(
            QCoreApplication::translate("SheetPrinter", "The page could not be drawn."));
    painter.setRenderHint(QPainter::Antialiasing);
    // Device pixels are scaled to points. At 1200 dpi, one point is 1200 / 72 ≈ 16.7 pixels. The
    // painter already starts at the printable area, so the area is the paint rect's size at the
    // origin.
    painter.scale(resolution / 72.0, resolution / 72.0);
    const QRectF area(QPointF(0, 0), device.pageLayout().paintRect(QPageLayout::Point).size());
    drawSheetDocument(painter, area, d);
    if (!painter.end())
        return Status::failure(
            QCoreApplication::translate("SheetPrinter", "The page could not be finished."));
    return Status::success();
}

} // namespace

QPageLayout sheetPageLayout(bool letterPaper) {
    // Half-inch margins of 36 points on every side, portrait, A4 or Letter.
    return QPageLayout(QPageSize(letterPaper ? QPageSize::Letter : QPageSize::A4),
                       QPageLayout::Portrait, QMarginsF(36, 36, 36, 36), QPageLayout::Point);
}

void drawSheetDocument(QPainter& painter, const QRectF& area, const SheetDocument& document) {
    // Warnings take the room of two of the blank change lines, so that the offloaded bags keep
    // theirs on Letter paper too.
    SheetDocument d = document;
    if (!d.warnings.isEmpty())
        d.changeLines = std::min(d.changeLines, 2);
    if (d.balanceShown)
        d.changeLines = std::min(d.changeLines, 2);
    // The line of a kept manifest takes the room of one more.
    if (!d.offline.isEmpty())
        d.changeLines = std::max(1, d.changeLines - 1);
    PageWriter w(painter, area);
    drawHeader(w, d);
    drawFlight(w, d);
    if (d.balanceShown) {
        // The weights with fuel and load beside them, then the balance with its chart.
        const double split = area.width() * 0.64;
        const double gap = area.width() * 0.03;
        const QRectF leftArea(area.left(), area.top(), split, area.height());
        const QRectF rightArea(area.left() + split + gap, area.top(), area.width() - split - gap,
                               area.height());
        PageWriter weights(painter, leftArea);
        // Both columns start at the same y, below the flight boxes; each writer moves its own y.
        weights.y = w.y;
        drawWeights(weights, d);
        PageWriter fuel(painter, rightArea);
        fuel.y = w.y;
        drawFuelAndLoadStacked(fuel, d);
        // The balance under the weights; its chart under the fuel, as tall as the room allows.
        PageWriter balance(painter, leftArea);
        balance.y = weights.y;
        drawBalance(balance, d);
        const double chartTop = fuel.y + 10;
        // The chart is at least 150 units tall, and otherwise reaches down to where the balance
        // ended.
        const double chartBottom = std::max(balance.y, chartTop + 150);
        drawEnvelopeChart(
            painter, QRectF(rightArea.left(), chartTop, rightArea.width(), chartBottom - chartTop),
            d.chart, 7);
        // Everything after starts below the chart, which ends at or below the balance.
        w.y = chartBottom + 8;
    } else {
        drawWeights(w, d);
        drawFuelAndLoad(w, d);
    }
    // Warnings and offloaded bags must stop 6 units above the foot.
    const double foot = area.bottom() - footHeight(d) - 6;
    drawWarnings(w, d, foot);
    drawOffloaded(w, d, foot);
    drawFoot(w, d);
}

Result<QByteArray> sheetPdfBytes(const SheetDocument& d, bool letterPaper) {
    QByteArray bytes;
    // The PDF is built in memory, so a file is written only once the whole page has been drawn.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer's life before the bytes are returned.
        QPdfWriter pdf(&buffer);
        // The PDF's title is the document title, flight number and date; the footer becomes its
        // creator.
        pdf.setTitle(QStringLiteral("%1 %2 %3").arg(d.title, d.flightNumber, d.date));
        pdf.setCreator(d.footer);
        pdf.setPageLayout(sheetPageLayout(letterPaper));
        if (const Status drawn = paintDocument(pdf, pdf.resolution(), d); !drawn)
            return drawn;
    }
    return bytes;
}

Status writeSheetPdf(const SheetDocument& d, const QString& path, bool letterPaper) {
    const auto failed = [&](const QString& why) {
        return Status::failure(QCoreApplication::translate("SheetPrinter", "Could not save %1: %2")
                                   .arg(QDir::toNativeSeparators(path), why),
                               QCoreApplication::translate("SheetPrinter", "Save PDF"));
    };
    const Result<QByteArray> pdf = sheetPdfBytes(d, letterPaper);
    if (!pdf)
        return failed(pdf.error());
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // A short write counts as a failure too; the error is read before cancelWriting().
    if (file.write(*pdf) != pdf->size() || !file.commit()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    return Status::success();
}

QImage sheetPageImage(const SheetDocument& d, bool letterPaper, double dotsPerInch) {
    const QPageLayout layout = sheetPageLayout(letterPaper);
    const double scale = dotsPerInch / 72.0;
    // The image covers the whole page, margins included, at dotsPerInch. Example: A4 at 96 dpi is
    // about 595 by 842 points times 1.333, so about 794 by 1123 pixels.
    QImage image((layout.fullRect(QPageLayout::Point).size() * scale).toSize(),
                 QImage::Format_RGB32);
    // Filled white first, since a new QImage's pixels are not set.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const QRectF area = layout.paintRect(QPageLayout::Point);
    // Moved to the printable area's corner, so the drawing starts where a printer's painter does.
    painter.translate(area.topLeft());
    drawSheetDocument(painter, QRectF(QPointF(0, 0), area.size()), d);
    return image;
}

void prepareSheetPrinter(QPrinter& printer, const SheetDocument& d, bool letterPaper) {
    // The same layout the PDF uses, set before the print dialog opens.
    printer.setPageLayout(sheetPageLayout(letterPaper));
    printer.setDocName(QStringLiteral("%1 %2 %3").arg(d.title, d.flightNumber, d.date));
    printer.setCreator(d.footer);
}

Status printSheet(const SheetDocument& d, QPrinter& printer) {
    // The printer's own resolution sets the scale to points; a failure is reworded under a print
    // title for the prompt.
    if (const Status drawn = paintDocument(printer, printer.resolution(), d); !drawn)
        return Status::failure(
            QCoreApplication::translate("SheetPrinter", "Could not print the sheet: %1")
                .arg(drawn.error),
            QCoreApplication::translate("SheetPrinter", "Print Sheet"));
    return Status::success();
}

} // namespace volantix
