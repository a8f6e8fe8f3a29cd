/*
 * Builds the two group e-mail frames, "Email Filter" and "Email Content", as children of the given
 * parent widget and leaves both hidden. The constructor only creates, names and lays out the
 * widgets and sets their start states. It connects no signals, so whoever holds the public
 * pointers shows the frames and reacts to the controls.
 */
#include "ui/mail/GlobalEmailFrames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace volantix {

namespace {

// Formats an object name as name[index]; for example, ("Check3", 8) gives "Check3[8]".
QString indexed(const char* name, int index) {
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index);
}

} // namespace

GlobalEmailFrames::GlobalEmailFrames(QWidget* parent) : QObject(parent) {
    filterFrame = new QGroupBox(tr("Email Filter"), parent);
    filterFrame->setObjectName(QStringLiteral("Frame4"));
    filterFrame->setAutoFillBackground(true);
    auto* filter = new QGridLayout(filterFrame);
    const std::array<const char*, 4> captions = {"PIC", "SIC", "Line Crew", "Operations"};
    // The four group boxes fill column 0, rows 0 to 3. Their names Check3[0] to Check3[3] match
    // their slots in `groups`.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[size_t(i)]), filterFrame);
        box->setObjectName(indexed("Check3", i));
        groups[size_t(i)] = box;
        filter->addWidget(box, i, 0);
    }
    aircraftType = new QComboBox(filterFrame);
    aircraftType->setObjectName(QStringLiteral("Combo3"));
    station = new QLineEdit(filterFrame);
    station->setObjectName(indexed("Text1", 1));
    // The station box starts hidden in row 2, column 1, beside Specific Station in column 2.
    station->hide();
    filter->addWidget(aircraftType, 0, 1);
    filter->addWidget(station, 2, 1);

    specificAircraft = new QRadioButton(tr("Specific Aircraft Type"), filterFrame);
    specificAircraft->setObjectName(indexed("Option1", 1));
    anyAircraft = new QRadioButton(tr("Any Aircraft"), filterFrame);
    anyAircraft->setObjectName(indexed("Option1", 2));
    // Any Aircraft starts checked, and both aircraft choices and Specific Station start disabled.
    // The filter therefore opens with only the four group boxes, the type combo and the two
    // buttons usable.
    anyAircraft->setChecked(true);
    specificAircraft->setEnabled(false);
    anyAircraft->setEnabled(false);
    specificStation = new QCheckBox(tr("Specific Station"), filterFrame);
    specificStation->setObjectName(indexed("Check3", 8));
    specificStation->setEnabled(false);
    filter->addWidget(specificAircraft, 0, 2);
    filter->addWidget(anyAircraft, 1, 2);
    filter->addWidget(specificStation, 2, 2);

    cancel = new QPushButton(tr("Cancel"), filterFrame);
    cancel->setObjectName(indexed("Command12", 0));
    send = new QPushButton(tr("Send"), filterFrame);
    send->setObjectName(indexed("Command12", 1));
    // The buttons sit in row 4, one row below Operations, the last group box in row 3.
    filter->addWidget(cancel, 4, 1);
    filter->addWidget(send, 4, 2);
    filterFrame->hide();

    contentFrame = new QGroupBox(tr("Email Content"), parent);
    contentFrame->setObjectName(QStringLiteral("Frame3"));
    contentFrame->setAutoFillBackground(true);
    auto* content = new QGridLayout(contentFrame);
    auto* subjectLabel = new QLabel(tr("Subject"), contentFrame);
    subjectLabel->setObjectName(indexed("Label5", 0));
    auto* textLabel = new QLabel(tr("Text"), contentFrame);
    textLabel->setObjectName(indexed("Label5", 1));
    subject = new QLineEdit(contentFrame);
    subject->setObjectName(indexed("Text3", 0));
    message = new QPlainTextEdit(contentFrame);
    message->setObjectName(indexed("Text3", 1));
    content->addWidget(subjectLabel, 0, 0);
    content->addWidget(subject, 0, 1);
    // The Text label is aligned to the top so it stays level with the first line of the multi-line
    // message box.
    content->addWidget(textLabel, 1, 0, Qt::AlignTop);
    content->addWidget(message, 1, 1);
    contentFrame->hide();
}

} // namespace volantix
