// The personnel screen: its categories, "Save", "Manage Personnel", "Delete Selected", "Exit".
#include "app/MainWindow.h"
#include "personnel/Crew.h"
#include "ui/mail/GlobalEmailFrames.h"
#include "ui/personnel/PersonnelFrame.h"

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
const QString kManageCaption = QStringLiteral("Manage Personnel");

} // namespace

void MainWindow::connectPersonnelScreen(PersonnelFrame& f) {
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
    PersonnelFrame& f = personnelFrame();
    f.raise();
    f.show();
    f.buttons[kSave]->setEnabled(false);
    m_station->ensurePersonnel();
    f.buttons[kManage]->setEnabled(!m_station->rs3().empty());
}

void MainWindow::onCategoryClicked(int index) {
    PersonnelFrame& f = personnelFrame();
    const CategoryLayout layout = categoryLayout(index);
    f.pilotFrame->setVisible(layout.pilotFrame);
    f.stationFrame->setVisible(layout.stationFrame);
    f.carrierFrame->setVisible(layout.phone);
    if (!layout.phone)
        f.phone->clear();
    f.phone->setVisible(layout.phone);
    f.phoneLabel->setVisible(layout.phone);
}

void MainWindow::onPersonnelButton(int index) {
    PersonnelFrame& f = personnelFrame();
    QPushButton* save = f.buttons[kSave];
    switch (index) {
    case kExit:
        closePersonnelScreen();
        break;
    case kSave:
        SavePersonnelToCSV(QStringLiteral("Personnel.csv"));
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
    case kSendGlobal: {
        GlobalEmailFrames& e = emailFrames();
        e.contentFrame->raise();
        e.filterFrame->raise();
        e.contentFrame->show();
        e.filterFrame->show();
        f.buttons[kSendGlobal]->setEnabled(false);
        break;
    }
    default:
        break;
    }
}

void MainWindow::deleteSelectedPerson() {
    PersonnelFrame& f = personnelFrame();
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
    m_station->deletePerson(line);
    RefreshPersonnelList();
    f.buttons[kSave]->setEnabled(false);
}

void MainWindow::closePersonnelScreen() {
    PersonnelFrame& f = personnelFrame();
    for (QLineEdit* box : {f.firstName, f.lastName, f.station, f.email, f.phone})
        box->clear();
    f.buttons[kManage]->setText(kManageCaption);
    f.people->hide();
    f.hide();
    f.buttons[kSave]->setEnabled(false);
}

void MainWindow::SavePersonnelToCSV(const QString& filename) {
    const PersonnelFrame& f = personnelFrame();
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
    if (!m_station->addPerson(input, filename))
        return;
    for (QLineEdit* box : {f.firstName, f.lastName, f.station, f.email, f.phone})
        box->clear();
}

void MainWindow::RefreshPersonnelList() {
    QListWidget* list = personnelFrame().people;
    list->clear();
    m_station->ensurePersonnel();
    list->addItems(m_station->personnelListLines());
}

} // namespace volantix
