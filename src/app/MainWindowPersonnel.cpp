// The main window's side of the personnel file: the routines the personnel screen and flight
// selection share.
#include "app/MainWindow.h"
#include "personnel/PersonnelFile.h"
#include "personnel/ui/PersonnelFrame.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace volantix {

namespace {

std::optional<QString> selectedText(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->text();
}

} // namespace

void MainWindow::SavePersonnelToCSV(const QString& filename) {
    const PersonnelFrame& f = *m_personnelFrame;
    PersonInput input;
    for (QRadioButton* choice : f.category) {
        if (choice->isChecked()) {
            input.category = choice->text();
            break;
        }
    }
    for (int code = 0; code < int(f.carrier.size()); ++code) {
        if (f.carrier[size_t(code)]->isChecked()) {
            input.carrier = code;
            break;
        }
    }
    input.archiveChecked = f.category[3]->isChecked();
    input.pilotFrameShown = !f.pilotFrame->isHidden();
    input.stationFrameShown = !f.stationFrame->isHidden();
    input.acType = selectedText(f.aircraftTypes);
    input.position = selectedText(f.positions);
    input.first = f.firstName->text();
    input.last = f.lastName->text();
    input.station = f.station->text();
    input.phone = f.phone->text();
    input.email = f.email->text();
    input.active = f.active->isChecked();

    if (const std::optional<InputProblem> problem = checkPersonInput(input)) {
        prompt().message(this, Prompt::Icon::Exclamation, problem->title, problem->text);
        return;
    }
    m_rs3.push_back(recordFromInput(input));
    if (const Status saved = writePersonnelFile(m_rs3, m_networkPath, filename); !saved) {
        // Nothing was stored: the table goes back to what the file holds.
        m_rs3.pop_back();
        prompt().message(this, Prompt::Icon::Error, windowTitle(),
                         tr("The person was not saved.\n%1").arg(saved.error));
        return;
    }
    for (QLineEdit* box : {f.firstName, f.lastName, f.station, f.email, f.phone})
        box->clear();
}

void MainWindow::RefreshPersonnelList() {
    QListWidget* list = m_personnelFrame->people;
    list->clear();
    if (m_rs3.empty())
        LoadPersonnelFromCSV(QStringLiteral("Personnel.csv"));
    for (const PersonnelRecord& person : m_rs3)
        list->addItem(personnelListLine(person));
}

void MainWindow::deletePerson(int index) {
    if (index >= 0 && index < int(m_rs3.size()))
        m_rs3.erase(m_rs3.begin() + index);
}

} // namespace volantix
