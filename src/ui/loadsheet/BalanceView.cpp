/*
 * Keeps the balance widgets in step with the station. The constructor watches the zones table for
 * its first Show. follow() repoints or first binds the zone and hold relays when the session
 * changes. show() rewrites figures, colours, tooltips, verdict, caption and chart after each sheet
 * change. The two relays are made once, in bindTables(); afterwards only their sources move, so
 * the tables keep their header set-up from one session to the next.
 */
#include "ui/loadsheet/BalanceView.h"

#include "loadsheet/NumericText.h"
#include "station/Station.h"
#include "ui/common/Colours.h"
#include "ui/common/ModelRelay.h"
#include "ui/loadsheet/EnvelopeChart.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace volantix {

namespace {

// Both roles are set because a line edit draws its text in Text and a label in WindowText, so one
// call colours either kind.
void setTextColor(QWidget* widget, const QColor& color) {
    // A new palette travels to the widget's children and repaints it: only when it changes.
    if (widget->palette().color(QPalette::Text) == color &&
        widget->palette().color(QPalette::WindowText) == color)
        return;
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
}

// The figures are as wide as they are; the name takes what is left.
void bind(QTableView* view, ModelRelay* rows) {
    view->setModel(rows);
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A model with no columns yet has no section 0 to stretch, so the stretch is set only when the
    // header has sections.
    if (header->count() > 0)
        header->setSectionResizeMode(0, QHeaderView::Stretch);
}

} // namespace

BalanceView::BalanceView(const Widgets& widgets, Station& station, QObject* parent)
    : QObject(parent), m_w(widgets), m_station(station) {
    // The tables lie on a tab of their own: a start, which has no flight, does not bind them.
    m_w.zones->installEventFilter(this);
    connect(&m_station, &Station::sessionChanged, this, &BalanceView::follow);
    connect(&m_station, &Station::sheetChanged, this, &BalanceView::show);
    show();
}

bool BalanceView::eventFilter(QObject* watched, QEvent* event) {
    // The first Show of the zones table binds both tables. bindTables() then removes this filter,
    // so later shows pass straight through.
    if (watched == m_w.zones && event->type() == QEvent::Show)
        bindTables();
    return QObject::eventFilter(watched, event);
}

void BalanceView::bindTables() {
    // Binding happens once; m_zones being set is what marks that it has happened.
    if (m_zones)
        return;
    m_w.zones->removeEventFilter(this);
    m_zones = new ModelRelay(this);
    m_holds = new ModelRelay(this);
    m_zones->setSource(&m_station.session().zones());
    m_holds->setSource(&m_station.session().holds());
    bind(m_w.zones, m_zones);
    bind(m_w.holds, m_holds);
}

// On a new session, relays already made are pointed at that session's models. Otherwise the tables
// are bound now only if a flight is selected, since before that a session has no zones or holds.
// Either way the figures are then redrawn.
void BalanceView::follow() {
    if (m_zones) {
        SheetSession& session = m_station.session();
        m_zones->setSource(&session.zones());
        m_holds->setSource(&session.holds());
    } else if (m_station.hasSelectedFlight()) {
        bindTables();
    }
    show();
}

void BalanceView::show() {
    const SheetSession& session = m_station.session();
    const BalanceResult& result = session.balance();
    for (size_t p = 0; p < m_w.cg.size(); ++p) {
        const PhaseBalance& at = result.at(Phase(p));
        // When the balance is not worked out, the boxes are emptied but their colour still follows
        // the phase's verdict.
        const bool shown = result.workedOut();
        m_w.cg[p]->setText(shown ? balanceFigure(at.cg) : QString());
        // %MAC is optional for each phase; without it the box stays empty even when the CG is
        // shown.
        m_w.mac[p]->setText(shown && at.mac ? balanceFigure(*at.mac) : QString());
        const QColor color = at.verdict == Verdict::Within ? insideColour() : warningColour();
        setTextColor(m_w.cg[p], color);
        setTextColor(m_w.mac[p], color);
        m_w.cg[p]->setToolTip(
            shown
                ? tr("%1 at %2: limits %3 to %4")
                      .arg(verdictText(at.verdict), formatPlainNumber(at.weight),
                           at.forwardLimit ? balanceFigure(*at.forwardLimit) : QStringLiteral("-"),
                           at.aftLimit ? balanceFigure(*at.aftLimit) : QStringLiteral("-"))
                : QString());
    }
    m_w.verdict->setText(balanceSummary(result));
    const QString unit = session.balanceData() ? session.balanceData()->armUnit : QString();
    m_w.cgCaption->setText(unit.isEmpty() ? tr("CG") : tr("CG (%1)").arg(unit));
    // A verdict within limits gets the inside colour, and one worked out but not within gets the
    // warning colour. With nothing worked out, the verdict takes the palette's default window
    // text.
    setTextColor(m_w.verdict, result.within()      ? insideColour()
                              : result.workedOut() ? warningColour()
                                                   : QPalette().color(QPalette::WindowText));
    m_w.chart->setChart(session.balanceData() ? envelopeChart(*session.balanceData(), result,
                                                              session.settings().unit.name)
                                              : EnvelopeChart{});
}

} // namespace volantix
