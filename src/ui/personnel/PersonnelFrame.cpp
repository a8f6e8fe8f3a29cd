/*
 * Builds the "Personnel Information" frame with every widget in its start state and exposes the
 * widgets as public pointers. The constructor connects no signals, so the frame's owner shows,
 * hides, fills and reads them. From top to bottom it stacks the category row, the name grid, a
 * middle row holding the pilot, station and carrier frames, the contact grid, a note, the people
 * list and the button row. The station frame, carrier frame and people list start hidden, and Save
 * starts disabled.
 */
#include "ui/personnel/PersonnelFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace volantix {

namespace {

// Formats an object name as name[index]; for example, ("Option5", 13) gives "Option5[13]".
QString indexed(const char* name, int index) {
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index);
}

// Every text box is named Text2[index], and each field has a fixed index: 0 first name, 1 last
// name, 6 phone, 7 station and 8 email.
QLineEdit* namedBox(QWidget* parent, int index) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(indexed("Text2", index));
    return box;
}

} // namespace

PersonnelFrame::PersonnelFrame(QWidget* parent) : QGroupBox(tr("Personnel Information"), parent) {
    setObjectName(QStringLiteral("Frame2"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);

    auto* categories = new QHBoxLayout;
    const std::array<const char*, 4> categoryCaptions = {"Pilot", "Line", "Operations", "Archive"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(categoryCaptions[size_t(i)]), this);
        option->setObjectName(indexed("Option2", i));
        categories->addWidget(option);
        category[size_t(i)] = option;
    }
    // Pilot starts checked, and of the three middle frames only the pilot frame starts shown.
    category[0]->setChecked(true);
    layout->addLayout(categories);

    auto* names = new QGridLayout;
    firstName = namedBox(this, 0);
    lastName = namedBox(this, 1);
    names->addWidget(new QLabel(tr("First Name"), this), 0, 0);
    names->addWidget(firstName, 0, 1);
    names->addWidget(new QLabel(tr("Last Name"), this), 1, 0);
    names->addWidget(lastName, 1, 1);
    layout->addLayout(names);

    auto* middle = new QHBoxLayout;
    pilotFrame = new QGroupBox(tr("Pilot Qualifications"), this);
    pilotFrame->setObjectName(QStringLiteral("Frame1"));
    auto* pilotLayout = new QGridLayout(pilotFrame);
    aircraftTypes = new QListWidget(pilotFrame);
    aircraftTypes->setObjectName(indexed("List1", 0));
    positions = new QListWidget(pilotFrame);
    positions->setObjectName(indexed("List1", 1));
    // The positions list gets three fixed entries, while the aircraft type list starts empty.
    positions->addItems({QStringLiteral("PIC"), QStringLiteral("SIC"), QStringLiteral("BOTH")});
    pilotLayout->addWidget(new QLabel(tr("Aircraft Type"), pilotFrame), 0, 0);
    pilotLayout->addWidget(new QLabel(tr("Position"), pilotFrame), 0, 1);
    pilotLayout->addWidget(aircraftTypes, 1, 0);
    pilotLayout->addWidget(positions, 1, 1);
    middle->addWidget(pilotFrame);

    stationFrame = new QGroupBox(tr("Station"), this);
    stationFrame->setObjectName(QStringLiteral("Frame7"));
    auto* stationLayout = new QVBoxLayout(stationFrame);
    station = namedBox(stationFrame, 7);
    stationLayout->addWidget(station);
    stationFrame->hide();
    middle->addWidget(stationFrame);

    carrierFrame = new QGroupBox(tr("Carrier"), this);
    carrierFrame->setObjectName(QStringLiteral("Frame2A"));
    auto* carrierLayout = new QVBoxLayout(carrierFrame);
    // Each carrier button is named and stored by its code, so carrier[code] and Option5[code] stay
    // in step even where the screen order below differs.
    for (int code = 0; code < 14; ++code) {
        auto* option =
            new QRadioButton(QString::fromLatin1(kCarrierCaptions[size_t(code)]), carrierFrame);
        option->setObjectName(indexed("Option5", code));
        carrier[size_t(code)] = option;
    }
    // On screen "Republic Wireless" (5) stands above "Google Project " (4).
    for (const int code : {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13})
        carrierLayout->addWidget(carrier[size_t(code)]);
    // Carrier code 0 starts checked.
    carrier[0]->setChecked(true);
    carrierFrame->hide();
    middle->addWidget(carrierFrame);
    layout->addLayout(middle);

    auto* contact = new QGridLayout;
    phone = namedBox(this, 6);
    email = namedBox(this, 8);
    active = new QCheckBox(tr("Active"), this);
    active->setObjectName(QStringLiteral("Check2"));
    active->setChecked(true);
    phoneLabel = new QLabel(tr("Phone Number"), this);
    contact->addWidget(phoneLabel, 0, 0);
    contact->addWidget(phone, 0, 1);
    contact->addWidget(new QLabel(tr("Email Address"), this), 1, 0);
    contact->addWidget(email, 1, 1);
    contact->addWidget(active, 2, 1);
    layout->addLayout(contact);

    auto* note = new QLabel(tr("This feature is currently disabled"), this);
    note->setObjectName(QStringLiteral("Label9"));
    layout->addWidget(note);

    people = new QListWidget(this);
    people->setObjectName(QStringLiteral("List2"));
    people->hide();
    // Stretch 1 gives the people list the spare height once it is shown.
    layout->addWidget(people, 1);

    auto* row = new QHBoxLayout;
    const std::array<const char*, 4> captions = {"Exit", "Save", "Manage Personnel",
                                                 "Send Global Email"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[size_t(i)]), this);
        button->setObjectName(indexed("Command4", i));
        buttons[size_t(i)] = button;
    }
    // On screen the buttons read Exit, Send Global Email, Manage Personnel, Save. buttons[] and
    // the Command4 names keep index order instead (0 Exit, 1 Save, 2 Manage, 3 Send), so
    // buttons[1] is Save.
    for (const int i : {0, 3, 2, 1})
        row->addWidget(buttons[size_t(i)]);
    buttons[1]->setEnabled(false);
    layout->addLayout(row);
}

} // namespace volantix
