#pragma once

#include <QObject>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace volantix {

// The two frames of the group e-mail, "Email Filter" and "Email Content", hidden at start. The
// widgets belong to `parent`; this object only keeps the pointers.
class GlobalEmailFrames : public QObject {
    Q_OBJECT
public:
    explicit GlobalEmailFrames(QWidget* parent);

    QGroupBox* filterFrame = nullptr;         // Frame4
    QGroupBox* contentFrame = nullptr;        // Frame3
    std::array<QCheckBox*, 4> groups{};       // Check3[0..3]: PIC, SIC, Line Crew, Operations
    QCheckBox* specificStation = nullptr;     // Check3[8]
    QRadioButton* anyAircraft = nullptr;      // Option1[2]
    QRadioButton* specificAircraft = nullptr; // Option1[1]
    QComboBox* aircraftType = nullptr;        // Combo3
    QLineEdit* station = nullptr;             // Text1[1]
    QPushButton* cancel = nullptr;            // Command12[0]
    QPushButton* send = nullptr;              // Command12[1]
    QLineEdit* subject = nullptr;             // Text3[0]
    QPlainTextEdit* message = nullptr;        // Text3[1]
};

} // namespace volantix
