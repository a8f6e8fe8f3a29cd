#pragma once

#include "models/PersonnelListModel.h"
#include "personnel/PersonnelFile.h"

#include <QGroupBox>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace volantix {

class Prompt;

// The personnel screen: the frame "Personnel Information" (Frame2), laid over the sheet when it
// is opened. It lays out the person being entered and the list of people, and asks for what the
// agent does with typed requests; the station decides and stores. Shows `people`, which it does
// not own.
class PersonnelPanel : public QGroupBox {
    Q_OBJECT
public:
    // Entry: a person is typed in; Managing: the list is shown and the middle button deletes.
    enum class Mode { Entry, Managing };

    PersonnelPanel(PersonnelListModel& people, Prompt& prompt, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // Brings the screen to the front; "Manage Personnel" only when there is someone to manage.
    void open(bool anyoneListed);
    // The agency's names for the four categories; an empty one keeps the caption it has.
    void setCategoryNames(const std::array<QString, 4>& names);
    // The types "Pilot Qualifications" offers.
    void setAircraftTypes(const QStringList& types);
    // While the group e-mail is open, "Send Global Email" waits.
    void setGroupEmailOpen(bool open);

    // What the screen holds, as "Save" hands it on.
    PersonInput input() const;
    // The person was saved: the boxes start empty for the next.
    void clearPerson();

signals:
    void saveRequested(const volantix::PersonInput& input);
    void deleteRequested(const volantix::PersonnelRecord& person);
    void groupEmailRequested();

private:
    void showCategory(int category);
    void save();
    void manageOrDelete();
    void exit();

    PersonnelListModel& m_model;
    Prompt& m_prompt;
    Mode m_mode = Mode::Entry;

    std::array<QRadioButton*, 4> m_category{}; // Option2[0..3]
    std::array<QRadioButton*, 14> m_carrier{}; // Option5[0..13], by carrier code
    QLineEdit* m_firstName = nullptr;          // Text2[0]
    QLineEdit* m_lastName = nullptr;           // Text2[1]
    QLineEdit* m_phone = nullptr;              // Text2[6]
    QLabel* m_phoneLabel = nullptr;
    QLineEdit* m_station = nullptr;      // Text2[7]
    QLineEdit* m_email = nullptr;        // Text2[8]
    QGroupBox* m_pilotFrame = nullptr;   // Frame1
    QGroupBox* m_stationFrame = nullptr; // Frame7
    QGroupBox* m_carrierFrame = nullptr; // Frame2A
    QListWidget* m_types = nullptr;      // List1[0]
    QListWidget* m_positions = nullptr;  // List1[1]
    QCheckBox* m_active = nullptr;       // Check2
    QListView* m_people = nullptr;       // List2
    QPushButton* m_exit = nullptr;       // Command4[0]
    QPushButton* m_save = nullptr;       // Command4[1]
    QPushButton* m_manage = nullptr;     // Command4[2]: "Manage Personnel" or "Delete Selected"
    QPushButton* m_groupEmail = nullptr; // Command4[3]
};

} // namespace volantix
