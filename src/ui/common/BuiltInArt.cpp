/*
 * Draws the program's own logo and balance picture with QPainter onto transparent pixmaps, every
 * shape scaled from the requested size, so either can be made at any size without a file.
 */
#include "ui/common/BuiltInArt.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace volantix {

QPixmap builtInLogo(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel all round so the antialiased edge stays inside the pixmap; the corner
    // radius is 18% of the height.
    const QRectF frame(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 42, 92));
    p.drawRoundedRect(frame, size.height() * 0.18, size.height() * 0.18);

    // A swept wing rising to the right.
    const qreal h = size.height();
    QPainterPath wing;
    // The wing's points are all fractions of the height, so it fits a square at the left; the name
    // starts after it at 1.05 times the height.
    wing.moveTo(h * 0.18, h * 0.72);
    wing.lineTo(h * 0.95, h * 0.22);
    wing.lineTo(h * 0.78, h * 0.62);
    wing.closeSubpath();
    p.setBrush(QColor(250, 176, 40));
    p.drawPath(wing);

    QFont font;
    font.setBold(true);
    // 42% of the height, never below 8 pixels: a 10-pixel-high logo still gets an 8-pixel font.
    font.setPixelSize(qMax(8, int(h * 0.42)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(h * 1.05, 0, size.width() - h * 1.1, h), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("VOLANTIX"));
    return pixmap;
}

QPixmap builtInBalancePicture(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    p.setPen(QPen(QColor(16, 42, 92), qMax(1.0, s / 16)));
    p.drawLine(QPointF(s / 2, s * 0.15), QPointF(s / 2, s * 0.85));
    p.drawLine(QPointF(s * 0.15, s * 0.3), QPointF(s * 0.85, s * 0.3));
    p.drawLine(QPointF(s * 0.3, s * 0.85), QPointF(s * 0.7, s * 0.85));
    p.setBrush(QColor(250, 176, 40));
    // Angles are in sixteenths of a degree: starting at 180° and sweeping 180° draws the lower
    // half of each circle, a pan under each end of the beam.
    p.drawChord(QRectF(s * 0.02, s * 0.3, s * 0.26, s * 0.26), 180 * 16, 180 * 16);
    p.drawChord(QRectF(s * 0.72, s * 0.3, s * 0.26, s * 0.26), 180 * 16, 180 * 16);
    return pixmap;
}

} // namespace volantix
