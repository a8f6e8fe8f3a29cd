// The main window's side of the personnel file: the routines the personnel screen and flight
// selection share.
#include "app/MainWindow.h"
#include "personnel/PersonnelFile.h"
#include "ui/personnel/PersonnelFrame.h"

#include "ui/mail/GlobalEmailFrames.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace volantix {

namespace {

std::optional<QString> selectedText(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->text();
}

constexpr int kExit = 0, kSave = 1, kManage = 2, kSendGlobal = 3;
const QString kPersonnelFile = QStringLiteral("Personnel.csv");
const QString kManageCaption = QStringLiteral("Manage Personnel");

} // namespace

void MainWindow::connectPersonnelScreen() {
    PersonnelFrame& f = *m_personnelFrame;
    connect(m_personnel, &QPushButton::clicked, this, &MainWindow::openPersonnelScreen);
    for (int i = 0; i < int(f.category.size()); ++i)
        connect(f.category[size_t(i)], &QRadioButton::clicked, this,
                [this, i] { onCategoryClicked(i); });
    for (QLineEdit* box : {f.firstName, f.lastName, f.phone, f.station, f.email})
        connect(box, &QLineEdit::textChanged, this,
                [this] { m_personnelFrame->buttons[kSave]->setEnabled(true); });
    for (int i = 0; i < int(f.buttons.size()); ++i)
        connect(f.buttons[size_t(i)], &QPushButton::clicked, this,
                [this, i] { onPersonnelButton(i); });
}

void MainWindow::openPersonnelScreen() {
    PersonnelFrame& f = *m_personnelFrame;
    f.raise();
    f.show();
    f.buttons[kSave]->setEnabled(false);
    if (m_rs3.empty())
        LoadPersonnelFromCSV(kPersonnelFile);
    f.buttons[kManage]->setEnabled(!m_rs3.empty());
}

void MainWindow::onCategoryClicked(int index) {
    PersonnelFrame& f = *m_personnelFrame;
    f.pilotFrame->setVisible(index == 0);
    f.stationFrame->setVisible(index == 1);
    f.carrierFrame->setVisible(index != 3);
    if (index == 3)
        f.phone->clear();
    f.phone->setVisible(index != 3);
    f.phoneLabel->setVisible(index != 3);
}

void MainWindow::onPersonnelButton(int index) {
    PersonnelFrame& f = *m_personnelFrame;
    QPushButton* save = f.buttons[kSave];
    switch (index) {
    case kExit:
        closePersonnelScreen();
        break;
    case kSave:
        SavePersonnelToCSV(kPersonnelFile);
        RefreshPersonnelList();
        save->setEnabled(false);
        break;
    case kManage:
        if (f.buttons[kManage]->text() == kManageCaption) {
            f.people->show();
            f.buttons[kManage]->setText(QStringLiteral("Delete Selected"));
            RefreshPersonnelList();
            save->setEnabled(false);
        } else {
            deleteSelectedPerson();
        }
        break;
    case kSendGlobal:
        m_emailFrames->contentFrame->raise();
        m_emailFrames->filterFrame->raise();
        m_emailFrames->contentFrame->show();
        m_emailFrames->filterFrame->show();
        f.buttons[kSendGlobal]->setEnabled(false);
        break;
    default:
        break;
    }
}

void MainWindow::deleteSelectedPerson() {
    PersonnelFrame& f = *m_personnelFrame;
    const QList<QListWidgetItem*> selected = f.people->selectedItems();
    if (selected.isEmpty()) {
        prompt().message(this, Prompt::Icon::Exclamation, windowTitle(),
                         QStringLiteral("Select a record to delete"));
        return;
    }
    const int line = f.people->row(selected.first());
    if (prompt().message(this, Prompt::Icon::Question, windowTitle(),
                         QStringLiteral("Delete selected record?"),
                         Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    deletePerson(line);
    RefreshPersonnelList();
    f.buttons[kSave]->setEnabled(false);
}

void MainWindow::closePersonnelScreen() {
    PersonnelFrame& f = *m_personnelFrame;
    for (QLineEdit* box : {f.firstName, f.lastName, f.station, f.email, f.phone})
        box->clear();
    f.buttons[kManage]->setText(kManageCaption);
    f.people->hide();
    f.hide();
    f.buttons[kSave]->setEnabled(false);
}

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
