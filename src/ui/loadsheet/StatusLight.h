#pragma once

#include <QColor>
#include <QFrame>

namespace volantix {

// The small report status light: neutral after a flight is selected, yellow after a change,
// green after a sent report, red after a failed one.
class StatusLight : public QFrame {
    Q_OBJECT
public:
    enum class State { Neutral, Changed, Sent, Failed };

    explicit StatusLight(QWidget* parent = nullptr);

    State state() const { return m_state; }
    void setState(State state);
    QColor color() const;

private:
    State m_state = State::Neutral;
};

} // namespace volantix
