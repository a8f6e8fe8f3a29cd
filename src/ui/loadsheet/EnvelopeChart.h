#pragma once

#include "loadsheet/SheetDocument.h"

#include <QRectF>
#include <QWidget>

class QPainter;

namespace volantix {

// Draws the envelope to scale in `area`: weight up, arm across, the Fwd and Aft lines, and the
// centres of gravity at zero fuel, take-off and landing joined by the fuel line. A point inside
// is a filled dot; one outside a cross in red, so that black and white keeps the difference.
// Sizes are in the painter's units, with `fontSize` for the labels. One drawing for the window
// and the printed page.
void drawEnvelopeChart(QPainter& painter, const QRectF& area, const EnvelopeChart& chart,
                       double fontSize);

// The chart on screen (chartEnvelope).
class EnvelopeChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit EnvelopeChartWidget(QWidget* parent = nullptr);

    void setChart(EnvelopeChart chart);
    const EnvelopeChart& chart() const { return m_chart; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EnvelopeChart m_chart;
};

} // namespace volantix
