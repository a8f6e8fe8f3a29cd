#include "ui/loadsheet/StatusLight.h"

#include <QPalette>

namespace volantix {

StatusLight::StatusLight(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setFixedSize(22, 22);
    setAutoFillBackground(true);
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
    return QPalette().color(QPalette::Light);
}

void StatusLight::setState(State state, const QString& reason) {
    m_state = state;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color());
    setPalette(pal);
    if (!reason.isEmpty()) {
        setToolTip(reason);
        return;
    }
    setToolTip(state == State::Sent      ? tr("Report sent")
               : state == State::Failed  ? tr("Report not sent")
               : state == State::Changed ? tr("Changed since the last report")
                                         : QString());
}

} // namespace volantix
