/*
 * Links the sheet's text boxes to the station both ways. Each box's textChanged hands its text to
 * Station::setSheetText. Each sheetChanged from the station calls show(), which writes the
 * recalculated texts back, colours the margin boxes and the underload, and marks the crew and
 * galley boxes that have a problem. m_writing is set while show() writes, so those setText calls
 * do not go back to the station.
 */
#include "ui/loadsheet/LoadSheetView.h"

#include "station/Station.h"
#include "ui/common/Colours.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace volantix {

namespace {

const QColor kUnderColor(0, 192, 0);
const QColor kProblemBase(255, 214, 214);

void setColor(QLineEdit* box, QPalette::ColorRole role, const QColor& color) {
    if (box->palette().color(role) == color)
        return;
    QPalette pal = box->palette();
    pal.setColor(role, color);
    box->setPalette(pal);
}

} // namespace

LoadSheetView::LoadSheetView(const std::array<QLineEdit*, LoadSheet::kFieldCount>& boxes,
                             Underload underload, Station& station, QObject* parent)
    : QObject(parent), m_boxes(boxes), m_underload(underload), m_station(station) {
    // The index is captured by value, so each lambda reports its own field.
    for (int i = 0; i < LoadSheet::kFieldCount; ++i) {
        QLineEdit* box = m_boxes[static_cast<size_t>(i)];
        connect(box, &QLineEdit::textChanged, this, [this, i] { onTextChanged(i); });
        connect(box, &QLineEdit::editingFinished, this, [this, i] { onEditingFinished(i); });
    }
    connect(&m_station, &Station::sheetChanged, this, &LoadSheetView::show);
}

const LoadSheet& LoadSheetView::sheet() const {
    return m_station.sheet();
}

void LoadSheetView::setFieldText(int field, const QString& text) {
    m_boxes.at(static_cast<size_t>(field))->setText(text);
}

QString LoadSheetView::fieldText(int field) const {
    return m_boxes.at(static_cast<size_t>(field))->text();
}

void LoadSheetView::onTextChanged(int field) {
    // Changes made by show() itself are ignored. Typing and setFieldText both reach the station,
    // and isModified() tells them apart, since setText clears it.
    if (m_writing)
        return;
    const QLineEdit* box = m_boxes.at(static_cast<size_t>(field));
    m_station.setSheetText(field, box->text(), box->isModified());
}

void LoadSheetView::onEditingFinished(int field) {
    QLineEdit* box = m_boxes.at(static_cast<size_t>(field));
    // Only a box the user typed into is rewritten. The flag is cleared first, so a later
    // editingFinished without new typing does nothing.
    if (!box->isModified())
        return;
    box->setModified(false);
    // A crew or galley value kept as typed is written as a whole number now.
    if (field == LoadSheet::CrewWeightField || field == LoadSheet::GalleyCloset)
        m_station.setSheetText(field, box->text());
}

void LoadSheetView::show() {
    // Counts every call, whether or not any box changed.
    ++m_passes;
    const LoadSheet& sheet = m_station.sheet();
    m_writing = true;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i) {
        QLineEdit* box = m_boxes[static_cast<size_t>(i)];
        // Boxes already showing the sheet's text are left alone. For the others, setText would
        // clear the modified flag, so it is saved and put back; that keeps onEditingFinished's
        // test working.
        if (box->text() != sheet.text(i)) {
            const bool modified = box->isModified();
            box->setText(sheet.text(i));
            box->setModified(modified);
        }
    }
    m_writing = false;
    for (int m = 0; m < LoadSheet::kMarginCount; ++m) {
        QLineEdit* box =
            m_boxes[static_cast<size_t>(LoadSheet::kMarginFields[static_cast<size_t>(m)])];
        setColor(box, QPalette::Text, sheet.isOver(m) ? warningColour() : kUnderColor);
    }
    // Only value is checked, so caption and limitedBy must be given whenever value is.
    if (m_underload.value) {
        m_underload.value->setText(sheet.underloadText());
        m_underload.caption->setText(sheet.underloadCaption());
        m_underload.limitedBy->setText(LoadSheet::limitedByText(sheet.limitedBy()));
        // A negative underload is an overload; no underload at all counts as not over.
        const bool over = sheet.underload() && *sheet.underload() < 0;
        setColor(m_underload.value, QPalette::Text, over ? warningColour() : kUnderColor);
    }
    for (const int field : {int(LoadSheet::CrewWeightField), int(LoadSheet::GalleyCloset)}) {
        QLineEdit* box = m_boxes[static_cast<size_t>(field)];
        const QString problem = sheet.problem(field);
        // Without a problem the box looks as the others do, disabled ones included.
        if (problem.isEmpty()) {
            // Only a box whose Base brush was set before is reset, to each group's default from a
            // fresh QPalette, so a disabled box gets its disabled look back.
            if (box->palette().isBrushSet(QPalette::Active, QPalette::Base)) {
                QPalette pal = box->palette();
                for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                    pal.setColor(group, QPalette::Base, QPalette().color(group, QPalette::Base));
                box->setPalette(pal);
            }
        } else {
            setColor(box, QPalette::Base, kProblemBase);
        }
        // An empty problem also clears the tooltip.
        box->setToolTip(problem);
    }
}

} // namespace volantix
