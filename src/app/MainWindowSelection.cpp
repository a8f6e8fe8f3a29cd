// Selecting a flight: the sheet filled from the aircraft's file, the crew choosers, the manifest;
// and the rush-bag marks of the passenger list.
#include "app/MainWindow.h"
#include "common/TextFiles.h"
#include "loadsheet/LoadSheet.h"
#include "loadsheet/NumericText.h"
#include "ui/loadsheet/LoadSheetView.h"
#include "ui/loadsheet/StatusLight.h"
#include "personnel/PersonnelFile.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <cmath>
#include <limits>

namespace volantix {

namespace {

constexpr int kDepartureColumn = 1;
constexpr int kFlightNumberColumn = 3;
constexpr int kAircraftColumn = 5;
constexpr int kWeightColumn = 5;
const QString kPersonnelFile = QStringLiteral("Personnel.csv");

std::optional<qint32> toLimit(double value) {
    const double rounded = roundHalfEven(value);
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(rounded);
}

// A passenger's bag weight as the list shows it: a whole number, blanks around it allowed.
std::optional<qint64> bagWeightOf(const QString& text) {
    const std::optional<double> value = readWholeNumberText(text);
    if (!value || *value != std::floor(*value) || std::abs(*value) > 1e9)
        return std::nullopt;
    return qint64(*value);
}

} // namespace

void MainWindow::onFlightClicked(QTreeWidgetItem* item) {
    for (int i = 0; i < m_flights->topLevelItemCount(); ++i)
        m_flights->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    if (!item)
        return;
    m_passengers->clear();
    m_reportedWeights.clear();
    for (int field = 0; field < LoadSheet::kFieldCount; ++field)
        m_sheet->setFieldText(field, QStringLiteral("0"));

    const QString tail = item->text(kAircraftColumn);
    m_flightNumber = item->text(kFlightNumberColumn);
    const QString departure = item->text(kDepartureColumn);
    m_aircraft->setEditText(tail);
    m_header[0]->setText(tail);
    m_header[1]->setText(m_fleet.typeOf(tail));
    m_departure->setText(departure);
    item->setCheckState(0, Qt::Checked);

    m_rs1.clear();
    // The tail comes from the DCS and becomes part of a file name: it must name a file in the
    // data folder and nothing else.
    if (!isPlainFileName(tail)) {
        prompt().message(this, Prompt::Icon::Exclamation, windowTitle(),
                         tr("The aircraft registration \"%1\" cannot name an aircraft file, so "
                            "the sheet stays empty for this flight.")
                             .arg(tail));
        return;
    }
    LoadEFBACFromCSV(m_rs1, m_networkPath, tail);
    if (m_rs1.empty())
        return;

    applyAircraftFile(tail);
    m_sheet->RecalculateWeightLimits();
    fillCrewChoosers();
    KIUManifestRequest(m_flightNumber, m_flightDate, m_departure->text());
    m_light->setState(StatusLight::State::Neutral);
}

void MainWindow::applyAircraftFile(const QString& tail) {
    LoadSheet& sheet = m_sheet->sheet();
    sheet.CrewWeight = 0;
    sheet.GalleyWeight = 0;
    // Sums in a wider number: one that does not fit the sheet's field shows there as typed and
    // is flagged by the recalculation.
    qint64 crew = 0;
    qint64 galley = 0;
    QStringList problems;
    const auto limitFrom = [&](const AircraftConfigItem& item, qint32& limit, const char* what) {
        const std::optional<double> number = readWholeNumberText(item.Value1);
        const std::optional<qint32> value = number ? toLimit(*number) : std::nullopt;
        if (value)
            limit = *value;
        else
            problems.append(tr("%1 \"%2\" is not a number; the %3 limit stays at %4.")
                                .arg(item.Code, item.Value1, QLatin1String(what))
                                .arg(limit));
    };

    for (const AircraftConfigItem& item : m_rs1) {
        const QString& code = item.Code;
        if (code == u"Z2") {
            m_agentSine = item.Value1;
            m_terminalID = item.Value2;
        } else if (code == u"W1") {
            m_sheet->setFieldText(LoadSheet::BasicEmptyWeight, item.Value1);
        } else if (code == u"W2") {
            limitFrom(item, sheet.MaxTakeoffWeight, "takeoff");
        } else if (code == u"W3") {
            if (const std::optional<qint32> value = toLimit(readLeadingNumber(item.Value1)))
                sheet.MaxZeroFuelWeight = *value;
        } else if (code == u"W4") {
            limitFrom(item, sheet.MaxRampWeight, "ramp");
        } else if (code == u"W5") {
            limitFrom(item, sheet.MaxLandingWeight, "landing");
        } else if (code == u"P6" || code == u"P7" ||
                   (code == u"P8" && item.Name == u"Fwd Attendant") ||
                   (code == u"P9" && item.Name == u"Aft Attendant") ||
                   (code == u"P10" && item.Name == u"Observer")) {
            crew += qint64(roundHalfEven(readLeadingNumber(item.Value1)));
            m_sheet->setFieldText(LoadSheet::CrewWeightField, QString::number(crew));
        } else if (code == u"B4" || code == u"B5" || code == u"B6" || code == u"B7" ||
                   code == u"B8") {
            galley += qint64(roundHalfEven(readLeadingNumber(item.Value1)));
            m_sheet->setFieldText(LoadSheet::GalleyCloset, QString::number(galley));
        } else if (code == u"F5") {
            m_sheet->setFieldText(LoadSheet::TaxiBurn, item.Value1);
        }
    }
    if (!problems.isEmpty())
        prompt().message(this, Prompt::Icon::Exclamation, windowTitle(),
                         tr("The aircraft file EFB_AC_%1.cdb has values that are not numbers:\n%2")
                             .arg(tail, problems.join(u'\n')));
}

void MainWindow::fillCrewChoosers() {
    for (QComboBox* chooser : m_crew)
        chooser->clear();
    if (m_rs3.empty())
        LoadPersonnelFromCSV(kPersonnelFile);
    const QString type = m_header[1]->text();
    const QString station = m_departure->text();
    for (const PersonnelRecord& person : m_rs3) {
        const QString shown = person.Last + QStringLiteral(", ") + person.First;
        const bool pilotOfType = person.Category == u"Pilot" && person.ACType == type;
        if (pilotOfType && (person.Position == u"PIC" || person.Position == u"BOTH"))
            m_crew[0]->addItem(shown);
        if (pilotOfType && (person.Position == u"SIC" || person.Position == u"BOTH"))
            m_crew[1]->addItem(shown);
        if (person.Category == u"Line" && person.Station == station)
            m_crew[2]->addItem(shown);
    }
    // Nobody is chosen until the agent chooses: a pre-selected first entry would send the
    // report to whoever happens to stand first in the file.
    for (QComboBox* chooser : m_crew)
        chooser->setCurrentIndex(-1);
}

void MainWindow::onAircraftChosen(int index) {
    if (!m_manifest->isVisible())
        return;
    m_header[0]->setText(m_aircraft->itemText(index));
    m_header[1]->setText(index >= 1 && index <= FleetSlots::kCount
                             ? m_fleet.FleetType[size_t(index - 1)]
                             : QString());
}

void MainWindow::onPassengerDoubleClicked() {
    QTreeWidgetItem* selected = m_passengers->currentItem();
    if (!selected || !selected->isSelected())
        return;
    selected->setCheckState(0,
                            selected->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    qint64 sum = 0;
    QStringList unreadable;
    for (int i = 0; i < m_passengers->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_passengers->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        const QString weight = row->text(kWeightColumn).trimmed();
        if (const std::optional<qint64> value = bagWeightOf(weight)) {
            sum += *value;
        } else if (!m_reportedWeights.contains(row)) {
            // Told once per row: later double-clicks count it as 0 without another box.
            m_reportedWeights.insert(row);
            unreadable.append(tr("%1 %2 (\"%3\")").arg(row->text(1), row->text(2), weight));
        }
    }
    m_removeRushBags = qint32(qBound(qint64(std::numeric_limits<qint32>::min()), sum,
                                     qint64(std::numeric_limits<qint32>::max())));
    m_sheet->setFieldText(LoadSheet::RushBags, QString::number(-qint64(m_removeRushBags)));
    for (int i = 0; i < m_passengers->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_passengers->topLevelItem(i);
        row->setSelected(row->checkState(0) == Qt::Checked);
    }
    if (!unreadable.isEmpty())
        prompt().message(this, Prompt::Icon::Exclamation, windowTitle(),
                         tr("These bag weights are not whole numbers and count as 0 in \"Rush "
                            "Bags\":\n%1")
                             .arg(unreadable.join(u'\n')));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The selected flight stays highlighted while the focus is elsewhere.
    if (watched == m_flights && event->type() == QEvent::FocusOut) {
        if (QTreeWidgetItem* current = m_flights->currentItem();
            current && current->checkState(0) == Qt::Checked)
            current->setSelected(true);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::LoadPersonnelFromCSV(const QString& filename) {
    volantix::LoadPersonnelFromCSV(m_rs3, m_networkPath, filename);
}

} // namespace volantix
