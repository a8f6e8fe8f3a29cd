#pragma once

#include <QObject>

#include <array>

class QLabel;
class QLineEdit;
class QTableView;

namespace volantix {

class EnvelopeChartWidget;
class ModelRelay;
class Station;

// Shows the balance of the flight on the sheet: the centres of gravity and %MAC at zero fuel,
// take-off and landing (green inside, red-orange outside, empty when not worked out), the
// verdict, the zones and holds the agent edits, and the envelope chart. Follows the station's
// current session: the tables are bound once, to relays of the session's models, when they are
// first shown or a flight is first selected (until then a session has no zones or holds); owns
// none of the widgets.
class BalanceView : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        std::array<QLineEdit*, 3> cg{};  // txtCgZfw, txtCgTow, txtCgLdw
        std::array<QLineEdit*, 3> mac{}; // txtMacZfw, txtMacTow, txtMacLdw
        QLabel* verdict = nullptr;       // lblBalance
        QLabel* cgCaption = nullptr;     // "CG (in)"
        QTableView* zones = nullptr;     // tblZones
        QTableView* holds = nullptr;     // tblHolds
        EnvelopeChartWidget* chart = nullptr;
    };

    BalanceView(const Widgets& widgets, Station& station, QObject* parent = nullptr);

    // Brings every widget up to date with the session's balance.
    void show();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void bindTables();

    Widgets m_w;
    Station& m_station;
    ModelRelay* m_zones = nullptr; // made with the binding
    ModelRelay* m_holds = nullptr;
};

} // namespace volantix
