/*
 * Runs the personnel screen: it lays out the entry fields and the people list, and turns the
 * agent's actions into saveRequested, deleteRequested and groupEmailRequested rather than storing
 * anything itself. It has two modes. In Entry a person is typed in. The first click of the middle
 * button switches to Managing, shows the list over the model and relabels the button; later clicks
 * delete the selected person after a confirmation. Only exit returns to Entry. Any edit of the
 * five text boxes enables Save, and open, save, delete and exit disable it again.
 */
#include "ui/personnel/PersonnelPanel.h"

#include "personnel/Crew.h"
#include "ui/common/Keyboard.h"
#include "ui/common/ObjectNames.h"
#include "ui/common/Prompt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace volantix {

namespace {

// Gives the first selected item's text, or nullopt when nothing is selected, so an unchosen
// aircraft type or position reaches PersonInput as an empty optional rather than an empty string.
std::optional<QString> selectedText(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->text();
}

QLineEdit* namedBox(QWidget* parent, int index) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(indexedName("Text2", index));
    return box;
}

} // namespace

PersonnelPanel::PersonnelPanel(PersonnelListModel& people, Prompt& prompt, QWidget* parent)
    : QGroupBox(tr("Personnel Information"), parent), m_model(people), m_prompt(prompt) {
    setObjectName(QStringLiteral("Frame2"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);

    auto* categories = new QHBoxLayout;
    // The categories' names as Personnel.csv keeps them (or the agency's own): data, not captions.
    const std::array<const char*, 4> categoryCaptions = {"Pilot", "Line", "Operations", "Archive"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(categoryCaptions[size_t(i)]), this);
        option->setObjectName(indexedName("Option2", i));
        categories->addWidget(option);
        m_category[size_t(i)] = option;
        // Clicking a category button applies that category's layout through showCategory with the
        // button's index.
        connect(option, &QRadioButton::clicked, this, [this, i] { showCategory(i); });
    }
    m_category[0]->setChecked(true);
    layout->addLayout(categories);

    auto* names = new QGridLayout;
    m_firstName = namedBox(this, 0);
    m_lastName = namedBox(this, 1);
    names->addWidget(nameAfter(m_firstName, new QLabel(tr("First Name"), this)), 0, 0);
    names->addWidget(m_firstName, 0, 1);
    names->addWidget(nameAfter(m_lastName, new QLabel(tr("Last Name"), this)), 1, 0);
    names->addWidget(m_lastName, 1, 1);
    layout->addLayout(names);

    auto* middle = new QHBoxLayout;
    m_pilotFrame = new QGroupBox(tr("Pilot Qualifications"), this);
    m_pilotFrame->setObjectName(QStringLiteral("Frame1"));
    auto* pilotLayout = new QGridLayout(m_pilotFrame);
    m_types = new QListWidget(m_pilotFrame);
    m_types->setObjectName(indexedName("List1", 0));
    m_positions = new QListWidget(m_pilotFrame);
    m_positions->setObjectName(indexedName("List1", 1));
    m_positions->addItems({QStringLiteral("PIC"), QStringLiteral("SIC"), QStringLiteral("BOTH")});
    pilotLayout->addWidget(nameAfter(m_types, new QLabel(tr("Aircraft Type"), m_pilotFrame)), 0, 0);
    pilotLayout->addWidget(nameAfter(m_positions, new QLabel(tr("Position"), m_pilotFrame)), 0, 1);
    pilotLayout->addWidget(m_types, 1, 0);
    pilotLayout->addWidget(m_positions, 1, 1);
    middle->addWidget(m_pilotFrame);

    m_stationFrame = new QGroupBox(tr("Station"), this);
    m_stationFrame->setObjectName(QStringLiteral("Frame7"));
    auto* stationLayout = new QVBoxLayout(m_stationFrame);
    m_station = namedBox(m_stationFrame, 7);
    stationLayout->addWidget(m_station);
    m_station->setAccessibleName(m_stationFrame->title());
    m_stationFrame->hide();
    middle->addWidget(m_stationFrame);

    m_carrierFrame = new QGroupBox(tr("Carrier"), this);
    m_carrierFrame->setObjectName(QStringLiteral("Frame2A"));
    auto* carrierLayout = new QVBoxLayout(m_carrierFrame);
    // Each carrier button is named and stored by its code, so m_carrier[code] and Option5[code]
    // stay in step even where the screen order differs.
    for (int code = 0; code < kCarrierCount; ++code) {
        auto* option =
            new QRadioButton(QString::fromLatin1(kCarrierCaptions[size_t(code)]), m_carrierFrame);
        option->setObjectName(indexedName("Option5", code));
        m_carrier[size_t(code)] = option;
    }
    // On screen "Republic Wireless" (5) stands above "Google Project " (4).
    for (const int code : {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13})
        carrierLayout->addWidget(m_carrier[size_t(code)]);
    m_carrier[0]->setChecked(true);
    m_carrierFrame->hide();
    middle->addWidget(m_carrierFrame);
    layout->addLayout(middle);

    auto* contact = new QGridLayout;
    m_phone = namedBox(this, 6);
    m_email = namedBox(this, 8);
    m_active = new QCheckBox(tr("Active"), this);
    m_active->setObjectName(QStringLiteral("Check2"));
    m_active->setChecked(true);
    m_phoneLabel = new QLabel(tr("Phone Number"), this);
    contact->addWidget(nameAfter(m_phone, m_phoneLabel), 0, 0);
    contact->addWidget(m_phone, 0, 1);
    contact->addWidget(nameAfter(m_email, new QLabel(tr("Email Address"), this)), 1, 0);
    contact->addWidget(m_email, 1, 1);
    contact->addWidget(m_active, 2, 1);
    layout->addLayout(contact);

    auto* note = new QLabel(tr("This feature is currently disabled"), this);
    note->setObjectName(QStringLiteral("Label9"));
    layout->addWidget(note);

    m_people = new QListView(this);
    m_people->setObjectName(QStringLiteral("List2"));
    m_people->setAccessibleName(title());
    m_people->setModel(&m_model);
    m_people->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_people->hide();
    layout->addWidget(m_people, 1);

    auto* row = new QHBoxLayout;
    const auto button = [this](const QString& caption, int index) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(indexedName("Command4", index));
        return b;
    };
    m_exit = button(tr("Exit"), 0);
    m_save = button(tr("Save"), 1);
    m_manage = button(tr("Manage Personnel"), 2);
    m_groupEmail = button(tr("Send Global Email"), 3);
    // On screen the row reads Exit, Send Global Email, Manage Personnel, Save, while the Command4
    // indexes stay 0 Exit, 1 Save, 2 Manage, 3 Send.
    for (QPushButton* b : {m_exit, m_groupEmail, m_manage, m_save})
        row->addWidget(b);
    m_save->setEnabled(false);
    layout->addLayout(row);

    // textChanged also fires when code changes the text, so clearing or filling a box from code
    // enables Save too. Methods that must leave Save off therefore disable it after their own
    // edits.
    for (QLineEdit* box : {m_firstName, m_lastName, m_phone, m_station, m_email})
        connect(box, &QLineEdit::textChanged, m_save, [this] { m_save->setEnabled(true); });
    connect(m_exit, &QPushButton::clicked, this, &PersonnelPanel::exit);
    connect(m_save, &QPushButton::clicked, this, &PersonnelPanel::save);
    connect(m_manage, &QPushButton::clicked, this, &PersonnelPanel::manageOrDelete);
    // The button disables itself before asking and stays disabled until the owner calls
    // setGroupEmailOpen(false).
    connect(m_groupEmail, &QPushButton::clicked, this, [this] {
        setGroupEmailOpen(true);
        emit groupEmailRequested();
    });
    pressButtonsOnEnter(this);
}

// Opening neither changes the mode nor clears the boxes.
void PersonnelPanel::open(bool anyoneListed) {
    raise();
    show();
    m_save->setEnabled(false);
    m_manage->setEnabled(anyoneListed);
}

void PersonnelPanel::setCategoryNames(const std::array<QString, 4>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].isEmpty())
            m_category[i]->setText(names[i]);
    }
}

// The whole list is replaced, so any selected type is lost.
void PersonnelPanel::setAircraftTypes(const QStringList& types) {
    m_types->clear();
    m_types->addItems(types);
}

void PersonnelPanel::setGroupEmailOpen(bool open) {
    m_groupEmail->setEnabled(!open);
}

void PersonnelPanel::showCategory(int category) {
    const CategoryLayout shown = categoryLayout(category);
    m_pilotFrame->setVisible(shown.pilotFrame);
    m_stationFrame->setVisible(shown.stationFrame);
    // The carrier frame follows the same flag as the phone box. A phone box about to be hidden is
    // cleared first, so input() carries no number for a category that hides it; that clear can
    // itself enable Save through textChanged.
    m_carrierFrame->setVisible(shown.phone);
    if (!shown.phone)
        m_phone->clear();
    m_phone->setVisible(shown.phone);
    m_phoneLabel->setVisible(shown.phone);
}

// Category and carrier take the first checked button; if none is checked, the field keeps
// PersonInput's default. Hidden boxes are still read, so station text typed under another category
// is carried along.
PersonInput PersonnelPanel::input() const {
    PersonInput input;
    for (int i = 0; i < int(m_category.size()); ++i) {
        if (m_category[size_t(i)]->isChecked()) {
            input.category = i;
            input.categoryName = m_category[size_t(i)]->text();
            break;
        }
    }
    for (int code = 0; code < int(m_carrier.size()); ++code) {
        if (m_carrier[size_t(code)]->isChecked()) {
            input.carrier = code;
            break;
        }
    }
    input.acType = selectedText(m_types);
    input.position = selectedText(m_positions);
    input.first = m_firstName->text();
    input.last = m_lastName->text();
    input.station = m_station->text();
    input.phone = m_phone->text();
    input.email = m_email->text();
    input.active = m_active->isChecked();
    return input;
}

void PersonnelPanel::clearPerson() {
    for (QLineEdit* box : {m_firstName, m_lastName, m_station, m_email, m_phone})
        box->clear();
}

// The emit comes first. If a directly connected slot clears the boxes during it, textChanged
// enables Save again, and the next line turns it back off.
void PersonnelPanel::save() {
    emit saveRequested(input());
    m_save->setEnabled(false);
}

// In Entry this only enters Managing and returns without deleting. In Managing each call deletes
// at most one record, the first selected row.
void PersonnelPanel::manageOrDelete() {
    if (m_mode == Mode::Entry) {
        m_mode = Mode::Managing;
        m_people->show();
        m_manage->setText(tr("Delete Selected"));
        m_save->setEnabled(false);
        return;
    }
    const QModelIndexList selected = m_people->selectionModel()->selectedRows();
    // With no selection the agent is told to select a record, and nothing is emitted.
    if (selected.isEmpty()) {
        m_prompt.message(this, Prompt::Icon::Exclamation, window()->windowTitle(),
                         tr("Select a record to delete"));
        return;
    }
    // The record is held as a local value before the question is asked, and that value is what
    // deleteRequested carries.
    const PersonnelRecord person = m_model.person(selected.first().row());
    // Any answer other than Yes cancels the delete.
    if (m_prompt.message(this, Prompt::Icon::Question, window()->windowTitle(),
                         tr("Delete selected record?"),
                         Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // The mode stays Managing after a delete, so the next click deletes again.
    emit deleteRequested(person);
    m_save->setEnabled(false);
}

void PersonnelPanel::exit() {
    // clearPerson has to run before Save is disabled, because clearing the boxes fires textChanged
    // and would otherwise leave Save enabled.
    clearPerson();
    m_mode = Mode::Entry;
    m_manage->setText(tr("Manage Personnel"));
    m_people->hide();
    hide();
    m_save->setEnabled(false);
}

} // namespace volantix
