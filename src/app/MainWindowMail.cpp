// "Email Report" and the group e-mail frames.
#include "app/MainWindow.h"
#include "mail/GroupEmail.h"
#include "ui/mail/GlobalEmailFrames.h"
#include "ui/personnel/PersonnelFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace volantix {

void MainWindow::onEmailReport() {
    m_station->sendReport(shownFlight());
}

void MainWindow::connectGroupEmail(GlobalEmailFrames& f) {
    for (QCheckBox* box : f.groups)
        connect(box, &QCheckBox::clicked, this, &MainWindow::onFilterChecked);
    connect(f.specificStation, &QCheckBox::clicked, this, &MainWindow::onFilterChecked);
    connect(f.specificAircraft, &QRadioButton::clicked, this,
            [this] { onAircraftFilterClicked(1); });
    connect(f.anyAircraft, &QRadioButton::clicked, this, [this] { onAircraftFilterClicked(2); });
    connect(f.send, &QPushButton::clicked, this, &MainWindow::sendGroupEmail);
    connect(f.cancel, &QPushButton::clicked, this, &MainWindow::closeGroupEmail);
}

void MainWindow::onFilterChecked() {
    GlobalEmailFrames& f = emailFrames();
    const GroupFilterControls controls =
        groupFilterControls(f.groups[0]->isChecked(), f.groups[1]->isChecked(),
                            f.groups[2]->isChecked(), f.specificStation->isChecked());
    f.anyAircraft->setEnabled(controls.aircraftChoice);
    f.specificAircraft->setEnabled(controls.aircraftChoice);
    f.specificStation->setEnabled(controls.specificStation);
    f.station->setVisible(controls.stationBox);
}

void MainWindow::onAircraftFilterClicked(int index) {
    QComboBox* types = emailFrames().aircraftType;
    types->clear();
    if (index == 2) {
        types->hide();
        return;
    }
    types->addItems(groupAircraftTypes(m_station->fleet()));
    types->show();
}

void MainWindow::sendGroupEmail() {
    GlobalEmailFrames& f = emailFrames();
    GroupFilter filter;
    filter.pic = f.groups[0]->checkState() == Qt::Checked;
    filter.sic = f.groups[1]->checkState() == Qt::Checked;
    filter.lineCrew = f.groups[2]->checkState() == Qt::Checked;
    filter.operations = f.groups[3]->checkState() == Qt::Checked;
    filter.specificAircraft = f.specificAircraft->isChecked();
    filter.aircraftType = f.aircraftType->currentText();
    filter.specificStation = f.specificStation->checkState() == Qt::Checked;
    filter.station = f.station->text();
    m_station->sendGroupEmail(filter, f.subject->text(), f.message->toPlainText());
}

void MainWindow::closeGroupEmail() {
    GlobalEmailFrames& f = emailFrames();
    f.contentFrame->hide();
    f.filterFrame->hide();
    personnelFrame().buttons[3]->setEnabled(true);
}

} // namespace volantix
