#pragma once

#include "personnel/PersonnelRecord.h"

#include <QGroupBox>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace volantix {

// The frame "Personnel Information", laid over the sheet when the personnel screen is open.
// It holds the widgets in their start states; the main window drives them.
class PersonnelFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit PersonnelFrame(QWidget* parent = nullptr);

    std::array<QRadioButton*, 4> category{}; // Option2[0..3]
    std::array<QRadioButton*, 14> carrier{}; // Option5[0..13], by carrier code
    QLineEdit* firstName = nullptr;          // Text2[0]
    QLineEdit* lastName = nullptr;           // Text2[1]
    QLineEdit* phone = nullptr;              // Text2[6]
    QLabel* phoneLabel = nullptr;
    QLineEdit* station = nullptr;          // Text2[7]
    QLineEdit* email = nullptr;            // Text2[8]
    QGroupBox* pilotFrame = nullptr;       // Frame1
    QGroupBox* stationFrame = nullptr;     // Frame7
    QGroupBox* carrierFrame = nullptr;     // Frame2A
    QListWidget* aircraftTypes = nullptr;  // List1[0]
    QListWidget* positions = nullptr;      // List1[1]
    QCheckBox* active = nullptr;           // Check2
    QListWidget* people = nullptr;         // List2
    std::array<QPushButton*, 4> buttons{}; // Command4[0..3]: Exit, Save, Manage, Send Global
};

} // namespace volantix
