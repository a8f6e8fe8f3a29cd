#pragma once

#include "station/Station.h"

#include <QColor>
#include <QFrame>

namespace volantix {

// The small report status light (Picture1): it shows the station's LightState, and on its
// tooltip why a report was not sent and how many warnings the flight's figures gave.
class StatusLight : public QFrame {
    Q_OBJECT
public:
    using State = LightState;

    explicit StatusLight(QWidget* parent = nullptr);

    State state() const { return m_state; }
    // `reason`, when given, is the tooltip instead of the state's own words.
    void setState(State state, const QString& reason = {});
    QColor color() const;
    void setWarningCount(int count);

private:
    void showToolTip();

    State m_state = State::Neutral;
    QString m_reason;
    int m_warnings = 0;
};

} // namespace volantix
