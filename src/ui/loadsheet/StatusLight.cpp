/*
 * Colours a small sunken square by its report state and builds its tooltip from a reason or the
 * state's own words, plus a warning count. Both setters rebuild the tooltip; setState replaces the
 * reason on every call, so omitting one clears it.
 */
#include "ui/loadsheet/StatusLight.h"

#include <QPalette>

namespace volantix {

StatusLight::StatusLight(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setFixedSize(22, 22);
    setAutoFillBackground(true);
    // Applying Neutral here fills the background and sets an empty tooltip.
    setState(State::Neutral);
}

QColor StatusLight::color() const {
    switch (m_state) {
    case State::Changed:
        return QColor(255, 255, 0);
    case State::Sent:
        return QColor(0, 255, 0);
    case State::Failed:
        return QColor(255, 0, 0);
    case State::Neutral:
        break;
    }
    // Neutral uses the default palette's Light colour, not the widget's own palette.
    return QPalette().color(QPalette::Light);
}

void StatusLight::setState(State state, const QString& reason) {
    m_state = state;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color());
    setPalette(pal);
    m_reason = reason;
    showToolTip();
}

void StatusLight::setWarningCount(int count) {
    m_warnings = count;
    showToolTip();
}

void StatusLight::showToolTip() {
    QString tip = !m_reason.isEmpty()         ? m_reason
                  : m_state == State::Sent    ? tr("Report sent")
                  : m_state == State::Failed  ? tr("Report not sent")
                  : m_state == State::Changed ? tr("Changed since the last report")
                                              : QString();
    // Example: Failed, no reason, 2 warnings gives "Report not sent", a newline, then "2 warnings
    // about this flight's figures"; when Neutral, the warning line stands alone.
    if (m_warnings > 0)
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) +
               (m_warnings == 1 ? tr("1 warning about this flight's figures")
                                : tr("%1 warnings about this flight's figures").arg(m_warnings));
    setToolTip(tip);
}

} // namespace volantix
