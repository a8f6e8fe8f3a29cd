#include "ui/loadsheet/LoadSheetView.h"

#include "ui/loadsheet/StatusLight.h"

#include <QLineEdit>
#include <QPalette>

namespace volantix {

namespace {

const QColor kOverColor(192, 64, 0);
const QColor kUnderColor(0, 192, 0);
const QColor kProblemBase(255, 214, 214);

} // namespace

LoadSheetView::LoadSheetView(const std::array<QLineEdit*, LoadSheet::kFieldCount>& boxes,
                             StatusLight* light, QObject* parent)
    : QObject(parent), m_boxes(boxes), m_light(light) {
    for (int i = 0; i < LoadSheet::kFieldCount; ++i) {
        QLineEdit* box = m_boxes[static_cast<size_t>(i)];
        connect(box, &QLineEdit::textChanged, this, [this, i] { onTextChanged(i); });
        connect(box, &QLineEdit::editingFinished, this, [this, i] { onEditingFinished(i); });
    }
}

void LoadSheetView::setFieldText(int field, const QString& text) {
    m_boxes.at(static_cast<size_t>(field))->setText(text);
}

QString LoadSheetView::fieldText(int field) const {
    return m_boxes.at(static_cast<size_t>(field))->text();
}

void LoadSheetView::RecalculateWeightLimits() {
    recalculate(std::nullopt);
}

void LoadSheetView::onTextChanged(int field) {
    if (m_writing)
        return;
    // While the agent is still typing a crew or galley value, rewriting it as a whole number
    // would eat the decimal point under the cursor (180. would become 180, then 1805).
    const QLineEdit* box = m_boxes.at(static_cast<size_t>(field));
    const bool typing = box->isModified() &&
                        (field == LoadSheet::CrewWeightField || field == LoadSheet::GalleyCloset);
    recalculate(typing ? std::optional<int>(field) : std::nullopt);
}

void LoadSheetView::onEditingFinished(int field) {
    QLineEdit* box = m_boxes.at(static_cast<size_t>(field));
    if (!box->isModified())
        return;
    box->setModified(false);
    if (field == LoadSheet::CrewWeightField || field == LoadSheet::GalleyCloset)
        recalculate(std::nullopt);
}

void LoadSheetView::recalculate(std::optional<int> keepText) {
    ++m_passes;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i)
        m_sheet.setText(i, m_boxes[static_cast<size_t>(i)]->text());
    m_sheet.RecalculateWeightLimits(keepText);

    m_writing = true;
    for (int i = 0; i < LoadSheet::kFieldCount; ++i) {
        QLineEdit* box = m_boxes[static_cast<size_t>(i)];
        if (box->text() != m_sheet.text(i)) {
            const bool modified = box->isModified();
            box->setText(m_sheet.text(i));
            box->setModified(modified);
        }
    }
    m_writing = false;
    showResults();
    m_light->setState(StatusLight::State::Changed);
}

void LoadSheetView::showResults() {
    for (int m = 0; m < LoadSheet::kMarginCount; ++m) {
        QLineEdit* box =
            m_boxes[static_cast<size_t>(LoadSheet::kMarginFields[static_cast<size_t>(m)])];
        QPalette pal = box->palette();
        pal.setColor(QPalette::Text, m_sheet.isOver(m) ? kOverColor : kUnderColor);
        box->setPalette(pal);
    }
    for (const int field : {int(LoadSheet::CrewWeightField), int(LoadSheet::GalleyCloset)}) {
        QLineEdit* box = m_boxes[static_cast<size_t>(field)];
        const QString problem = m_sheet.problem(field);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base,
                     problem.isEmpty() ? QPalette().color(QPalette::Base) : kProblemBase);
        box->setPalette(pal);
        box->setToolTip(problem);
    }
}

} // namespace volantix
