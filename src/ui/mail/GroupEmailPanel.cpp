/*
 * Lays out the group e-mail filter and message as one panel and reports Send and Cancel through
 * signals. Any click on a group box or on Specific Station runs onFilterChecked, which rereads the
 * boxes and applies what groupFilterControls returns. Each aircraft radio button runs
 * onAircraftChoice, which refills or hides the type combo from the list that setAircraftTypes
 * stored. filter() reads the widgets at the moment it is called, so Send carries whatever the
 * controls show when it is clicked.
 */
#include "ui/mail/GroupEmailPanel.h"

#include "ui/common/Keyboard.h"
#include "ui/common/ObjectNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace volantix {

GroupEmailPanel::GroupEmailPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GroupEmail"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_filterFrame = new QGroupBox(tr("Email Filter"), this);
    m_filterFrame->setObjectName(QStringLiteral("Frame4"));
    m_filterFrame->setAutoFillBackground(true);
    auto* grid = new QGridLayout(m_filterFrame);
    // Every box made here is wired to onFilterChecked, Specific Station included. The wiring uses
    // clicked, so setChecked from code does not rerun the rule.
    const auto check = [this](const QString& caption, int index) {
        auto* box = new QCheckBox(caption, m_filterFrame);
        box->setObjectName(indexedName("Check3", index));
        connect(box, &QCheckBox::clicked, this, &GroupEmailPanel::onFilterChecked);
        return box;
    };
    m_pic = check(tr("PIC"), 0);
    m_sic = check(tr("SIC"), 1);
    m_lineCrew = check(tr("Line Crew"), 2);
    m_operations = check(tr("Operations"), 3);
    for (int row = 0; QCheckBox * box : {m_pic, m_sic, m_lineCrew, m_operations})
        grid->addWidget(box, row++, 0);
    m_aircraftType = new QComboBox(m_filterFrame);
    m_aircraftType->setObjectName(QStringLiteral("Combo3"));
    m_station = new QLineEdit(m_filterFrame);
    m_station->setObjectName(indexedName("Text1", 1));
    m_station->hide();
    grid->addWidget(m_aircraftType, 0, 1);
    grid->addWidget(m_station, 2, 1);

    m_specificAircraft = new QRadioButton(tr("Specific Aircraft Type"), m_filterFrame);
    m_specificAircraft->setObjectName(indexedName("Option1", 1));
    m_anyAircraft = new QRadioButton(tr("Any Aircraft"), m_filterFrame);
    m_anyAircraft->setObjectName(indexedName("Option1", 2));
    // Both choices stay disabled until onFilterChecked enables them. Until one is clicked, the
    // type combo is visible but holds no items.
    m_anyAircraft->setChecked(true);
    m_specificAircraft->setEnabled(false);
    m_anyAircraft->setEnabled(false);
    m_specificStation = check(tr("Specific Station"), 8);
    m_specificStation->setEnabled(false);
    grid->addWidget(m_specificAircraft, 0, 2);
    grid->addWidget(m_anyAircraft, 1, 2);
    grid->addWidget(m_specificStation, 2, 2);
    // The boxes have no caption of their own: the choices they serve name them.
    m_aircraftType->setAccessibleName(m_specificAircraft->text());
    m_station->setAccessibleName(m_specificStation->text());
    connect(m_specificAircraft, &QRadioButton::clicked, this,
            [this] { onAircraftChoice(AircraftChoice::Specific); });
    connect(m_anyAircraft, &QRadioButton::clicked, this,
            [this] { onAircraftChoice(AircraftChoice::Any); });

    m_cancel = new QPushButton(tr("Cancel"), m_filterFrame);
    m_cancel->setObjectName(indexedName("Command12", 0));
    m_send = new QPushButton(tr("Send"), m_filterFrame);
    m_send->setObjectName(indexedName("Command12", 1));
    grid->addWidget(m_cancel, 4, 1);
    grid->addWidget(m_send, 4, 2);
    layout->addWidget(m_filterFrame);

    m_contentFrame = new QGroupBox(tr("Email Content"), this);
    m_contentFrame->setObjectName(QStringLiteral("Frame3"));
    m_contentFrame->setAutoFillBackground(true);
    auto* content = new QGridLayout(m_contentFrame);
    auto* subjectLabel = new QLabel(tr("Subject"), m_contentFrame);
    subjectLabel->setObjectName(indexedName("Label5", 0));
    auto* textLabel = new QLabel(tr("Text"), m_contentFrame);
    textLabel->setObjectName(indexedName("Label5", 1));
    m_subject = new QLineEdit(m_contentFrame);
    m_subject->setObjectName(indexedName("Text3", 0));
    m_message = new QPlainTextEdit(m_contentFrame);
    m_message->setObjectName(indexedName("Text3", 1));
    content->addWidget(nameAfter(m_subject, subjectLabel), 0, 0);
    content->addWidget(m_subject, 0, 1);
    content->addWidget(nameAfter(m_message, textLabel), 1, 0, Qt::AlignTop);
    content->addWidget(m_message, 1, 1);
    // Stretch 1 gives any spare height to the content frame, so the message box grows while the
    // filter keeps its size.
    layout->addWidget(m_contentFrame, 1);

    // Send neither hides the panel nor clears the message. Only Cancel hides it, and it does so
    // before emitting cancelled.
    connect(m_send, &QPushButton::clicked, this,
            [this] { emit sendRequested(filter(), m_subject->text(), m_message->toPlainText()); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        hide();
        emit cancelled();
    });
    pressButtonsOnEnter(this);
}

// The list is only stored here. The combo picks it up on the next click of Specific Aircraft Type,
// so a combo that is already filled keeps the old types.
void GroupEmailPanel::setAircraftTypes(const QStringList& types) {
    m_aircraftTypes = types;
}

// After Any Aircraft the combo has been cleared, so aircraftType is an empty string. station is
// read even while its box is hidden.
GroupFilter GroupEmailPanel::filter() const {
    GroupFilter filter;
    filter.pic = m_pic->checkState() == Qt::Checked;
    filter.sic = m_sic->checkState() == Qt::Checked;
    filter.lineCrew = m_lineCrew->checkState() == Qt::Checked;
    filter.operations = m_operations->checkState() == Qt::Checked;
    filter.specificAircraft = m_specificAircraft->isChecked();
    filter.aircraftType = m_aircraftType->currentText();
    filter.specificStation = m_specificStation->checkState() == Qt::Checked;
    filter.station = m_station->text();
    return filter;
}

// The rule takes PIC, SIC, Line Crew and Specific Station as inputs. Operations is read only by
// filter().
void GroupEmailPanel::onFilterChecked() {
    const GroupFilterControls controls =
        groupFilterControls(m_pic->isChecked(), m_sic->isChecked(), m_lineCrew->isChecked(),
                            m_specificStation->isChecked());
    m_anyAircraft->setEnabled(controls.aircraftChoice);
    m_specificAircraft->setEnabled(controls.aircraftChoice);
    m_specificStation->setEnabled(controls.specificStation);
    m_station->setVisible(controls.stationBox);
}

// Each call starts from an empty combo. Any leaves it empty and hidden; Specific refills it in
// list order and shows it, so currentText becomes the first type, or stays empty if the list is
// empty.
void GroupEmailPanel::onAircraftChoice(AircraftChoice choice) {
    m_aircraftType->clear();
    if (choice == AircraftChoice::Any) {
        m_aircraftType->hide();
        return;
    }
    m_aircraftType->addItems(m_aircraftTypes);
    m_aircraftType->show();
}

} // namespace volantix
