/*
 * Draws the weight-and-balance envelope with QPainter and wraps that drawing in a widget.
 * drawEnvelopeChart() first gathers the range of every limit point and every CG point. It rounds
 * that range outward to steps of 1, 2 or 5 times a power of ten, then maps arm to x and weight to
 * y inside a plot rectangle that leaves room for labels. It paints grid, frame, labels, limit
 * lines, closing dashes, fuel line and points, in that order. The painter's state is saved on
 * entry and restored on every return.
 */
#include "ui/loadsheet/EnvelopeChart.h"

#include "loadsheet/NumericText.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace volantix {

namespace {

const QColor kOutside(190, 0, 0);

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` pieces.
double niceStep(double span, int parts) {
    // parts is clamped to at least 1 so the division is defined; span must be above zero for
    // log10, which the callers ensure with a floor of 1e-6. Example: span 37 in 4 parts gives raw
    // 9.25 and power 1, and 1, 2 and 5 fall short, so the step is 10.
    const double raw = span / std::max(1, parts);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw)
            return m * power;
    }
    return 10 * power;
}

struct Range {
    double low = 0;
    double high = 0;
    // The caller owns `first`, so one flag can span calls over several lists; the first value sets
    // both ends.
    void take(double v, bool& first) {
        if (first) {
            low = high = v;
            first = false;
        } else {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    // Widened a little, so nothing sits on the frame, and to whole steps.
    void pad(double fraction, double step) {
        // The margin is at least half a step, so a range of one single value still gets width.
        // Example: low 20, high 40, fraction 0.06, step 10: margin max(1.2, 5) = 5, low
        // floor(15/10)*10 = 10, high ceil(45/10)*10 = 50.
        const double margin = std::max((high - low) * fraction, step / 2);
        low = std::floor((low - margin) / step) * step;
        high = std::ceil((high + margin) / step) * step;
    }
};

QFont chartFont(double size) {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setHintingPreference(QFont::PreferNoHinting);
    // The size is rounded and kept at 1 or more, since a pixel size below 1 is not valid.
    f.setPixelSize(std::max(1, int(std::round(size))));
    return f;
}

} // namespace

void drawEnvelopeChart(QPainter& p, const QRectF& area, const EnvelopeChart& chart,
                       double fontSize) {
    p.save();
    const QFont font = chartFont(fontSize);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    // Each limit line needs at least two points to be a line and to have distinct front and back
    // ends for the closing dashes.
    if (chart.forward.size() < 2 || chart.aft.size() < 2) {
        p.setPen(Qt::darkGray);
        p.drawText(area, Qt::AlignCenter,
                   QCoreApplication::translate("EnvelopeChart", "No balance data"));
        p.restore();
        return;
    }
    Range arms;
    Range weights;
    bool firstArm = true;
    bool firstWeight = true;
    for (const std::vector<EnvelopePoint>* line : {&chart.forward, &chart.aft}) {
        for (const EnvelopePoint& e : *line) {
            arms.take(e.arm, firstArm);
            weights.take(e.weight, firstWeight);
        }
    }
    for (const EnvelopeChart::Point& point : chart.points) {
        arms.take(point.cg, firstArm);
        weights.take(point.weight, firstWeight);
    }
    // The 1e-6 floor keeps niceStep's logarithm finite when every point shares one arm or one
    // weight.
    const double armStep = niceStep(std::max(arms.high - arms.low, 1e-6), 4);
    const double weightStep = niceStep(std::max(weights.high - weights.low, 1e-6), 4);
    arms.pad(0.06, armStep);
    weights.pad(0.06, weightStep);

    // Room for the weights' labels on the left and the arms' below.
    const QString widest = formatPlainNumber(weights.high);
    // The left margin is measured from the label of the highest padded weight, plus a little
    // space.
    const double left = metrics.horizontalAdvance(widest) + fontSize * 0.8;
    const double bottom = metrics.height() * 2.7;
    const double top = metrics.height() * 1.8;
    const QRectF plot(area.left() + left, area.top() + top, area.width() - left - fontSize,
                      area.height() - top - bottom);
    // An area too small for the labels leaves no plot, and nothing is drawn.
    if (plot.width() <= 0 || plot.height() <= 0) {
        p.restore();
        return;
    }
    // x grows with arm and y is flipped, so heavier points sit higher. pad() always leaves high
    // above low, so both divisions have a span above zero.
    const auto at = [&](double arm, double weight) {
        return QPointF(plot.left() + (arm - arms.low) / (arms.high - arms.low) * plot.width(),
                       plot.bottom() -
                           (weight - weights.low) / (weights.high - weights.low) * plot.height());
    };

    // The grid and its labels.
    p.setPen(QPen(QColor(215, 215, 215), 0));
    // The half-step slack lets the line at arms.high be drawn despite rounding in the repeated
    // additions; the same holds for the three loops below.
    for (double a = arms.low; a <= arms.high + armStep / 2; a += armStep) {
        const QPointF x = at(a, weights.low);
        p.drawLine(x, QPointF(x.x(), plot.top()));
    }
    for (double w = weights.low; w <= weights.high + weightStep / 2; w += weightStep) {
        const QPointF y = at(arms.low, w);
        p.drawLine(y, QPointF(plot.right(), y.y()));
    }
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(plot);
    for (double a = arms.low; a <= arms.high + armStep / 2; a += armStep) {
        const QPointF x = at(a, weights.low);
        // Half a line down: clear of the lowest weight's label at the corner.
        p.drawText(QRectF(x.x() - 40, plot.bottom() + metrics.height() * 0.5, 80, metrics.height()),
                   Qt::AlignCenter, formatPlainNumber(a));
    }
    for (double w = weights.low; w <= weights.high + weightStep / 2; w += weightStep) {
        const QPointF y = at(arms.low, w);
        p.drawText(QRectF(area.left(), y.y() - metrics.height() / 2, left - fontSize * 0.4,
                          metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, formatPlainNumber(w));
    }
    p.drawText(
        QRectF(plot.left(), plot.bottom() + metrics.height() * 1.6, plot.width(), metrics.height()),
        Qt::AlignRight | Qt::AlignVCenter,
        chart.armUnit.isEmpty()
            ? QCoreApplication::translate("EnvelopeChart", "arm")
            : QCoreApplication::translate("EnvelopeChart", "arm (%1)").arg(chart.armUnit));
    p.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("EnvelopeChart", "weight (%1)").arg(chart.weightUnit));

    // The limit lines, and their ends joined where the envelope closes.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, fontSize * 0.18));
    for (const std::vector<EnvelopePoint>* line : {&chart.forward, &chart.aft}) {
        QPainterPath path(at(line->front().arm, line->front().weight));
        for (const EnvelopePoint& e : *line)
            path.lineTo(at(e.arm, e.weight));
        p.drawPath(path);
    }
    p.setPen(QPen(Qt::black, fontSize * 0.1, Qt::DashLine));
    // The dashes join the first points of the two lines and their last points, closing the
    // envelope at both ends.
    p.drawLine(at(chart.forward.front().arm, chart.forward.front().weight),
               at(chart.aft.front().arm, chart.aft.front().weight));
    p.drawLine(at(chart.forward.back().arm, chart.forward.back().weight),
               at(chart.aft.back().arm, chart.aft.back().weight));

    // The fuel line through the three moments, then the moments themselves.
    if (chart.points.size() >= 2) {
        p.setPen(QPen(QColor(70, 70, 70), fontSize * 0.12));
        for (size_t i = 1; i < chart.points.size(); ++i)
            p.drawLine(at(chart.points[i - 1].cg, chart.points[i - 1].weight),
                       at(chart.points[i].cg, chart.points[i].weight));
    }
    const double r = fontSize * 0.4;
    // Take-off stands highest, zero fuel lowest: their labels go above and below, so they stay
    // apart when the points meet (a sheet without fuel).
    const std::array<double, 3> labelShift = {0.7, -0.7, 0};
    for (size_t i = 0; i < chart.points.size(); ++i) {
        const EnvelopeChart::Point& point = chart.points[i];
        const QPointF c = at(point.cg, point.weight);
        if (point.inside) {
            // Pen width 0 is Qt's one-pixel cosmetic pen, the same on screen and on paper.
            p.setPen(QPen(Qt::black, 0));
            p.setBrush(Qt::black);
            p.drawEllipse(c, r, r);
        } else {
            p.setPen(QPen(kOutside, fontSize * 0.22));
            p.drawLine(c + QPointF(-r * 1.4, -r * 1.4), c + QPointF(r * 1.4, r * 1.4));
            p.drawLine(c + QPointF(-r * 1.4, r * 1.4), c + QPointF(r * 1.4, -r * 1.4));
        }
        // The brush is cleared so the label and any later shape are not filled.
        p.setBrush(Qt::NoBrush);
        p.setPen(point.inside ? QColor(Qt::black) : kOutside);
        const double shift = i < labelShift.size() ? labelShift[i] * metrics.height() : 0;
        p.drawText(QRectF(c.x() + r * 2, c.y() - metrics.height() / 2 + shift,
                          metrics.horizontalAdvance(point.label) + 2, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, point.label);
    }
    p.restore();
}

EnvelopeChartWidget::EnvelopeChartWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chartEnvelope"));
    setMinimumSize(180, 140);
}

// The chart is taken by value and moved in; update() schedules one repaint rather than painting
// now.
void EnvelopeChartWidget::setChart(EnvelopeChart chart) {
    m_chart = std::move(chart);
    update();
}

void EnvelopeChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is filled here because drawEnvelopeChart() paints only lines and text.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // Leaves a 4-unit border and sets the chart's label size at three quarters of the widget
    // font's line height.
    drawEnvelopeChart(painter, QRectF(rect()).adjusted(4, 4, -4, -4), m_chart,
                      QFontMetricsF(font()).height() * 0.75);
}

} // namespace volantix
