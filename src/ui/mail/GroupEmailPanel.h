#pragma once

#include "mail/GroupEmail.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace volantix {

// The group e-mail: the frames "Email Filter" (Frame4) and "Email Content" (Frame3), laid over
// the sheet together. It lays out the filter and the message, keeps the filter's controls usable
// as the core's groupFilterControls says, and asks for "Send" and "Cancel" with typed requests.
class GroupEmailPanel : public QWidget {
    Q_OBJECT
public:
    explicit GroupEmailPanel(QWidget* parent = nullptr);

    // The types "Specific Aircraft Type" offers when it is chosen.
    void setAircraftTypes(const QStringList& types);
    GroupFilter filter() const;

signals:
    void sendRequested(const volantix::GroupFilter& filter, const QString& subject,
                       const QString& message);
    void cancelled();

private:
    enum class AircraftChoice { Specific, Any };
    void onFilterChecked();
    void onAircraftChoice(AircraftChoice choice);

    QStringList m_aircraftTypes;

    QGroupBox* m_filterFrame = nullptr;         // Frame4
    QGroupBox* m_contentFrame = nullptr;        // Frame3
    QCheckBox* m_pic = nullptr;                 // Check3[0]
    QCheckBox* m_sic = nullptr;                 // Check3[1]
    QCheckBox* m_lineCrew = nullptr;            // Check3[2]
    QCheckBox* m_operations = nullptr;          // Check3[3]
    QCheckBox* m_specificStation = nullptr;     // Check3[8]
    QRadioButton* m_specificAircraft = nullptr; // Option1[1]
    QRadioButton* m_anyAircraft = nullptr;      // Option1[2]
    QComboBox* m_aircraftType = nullptr;        // Combo3
    QLineEdit* m_station = nullptr;             // Text1[1]
    QPushButton* m_cancel = nullptr;            // Command12[0]
    QPushButton* m_send = nullptr;              // Command12[1]
    QLineEdit* m_subject = nullptr;             // Text3[0]
    QPlainTextEdit* m_message = nullptr;        // Text3[1]
};

} // namespace volantix
