#pragma once

#include "loadsheet/LoadSheet.h"

#include <QObject>

#include <array>

class QLineEdit;

namespace volantix {

class StatusLight;

// Binds the sheet's 18 boxes to a LoadSheet: every change of a box, typed or written by the
// program, runs one recalculation and turns the status light yellow. The recalculation's own
// writes do not start another one. Does not own the widgets.
class LoadSheetView : public QObject {
    Q_OBJECT
public:
    LoadSheetView(const std::array<QLineEdit*, LoadSheet::kFieldCount>& boxes, StatusLight* light,
                  QObject* parent = nullptr);

    LoadSheet& sheet() { return m_sheet; }
    const LoadSheet& sheet() const { return m_sheet; }

    // Writes a row as the program does: through its box, so the sheet recalculates.
    void setFieldText(int field, const QString& text);
    QString fieldText(int field) const;

    // Runs the recalculation over the boxes as they stand.
    void RecalculateWeightLimits();

    // How many recalculation passes have run since the window was made.
    quint64 recalculationPasses() const { return m_passes; }

private:
    void onTextChanged(int field);
    void onEditingFinished(int field);
    void recalculate(std::optional<int> keepText);
    void showResults();

    std::array<QLineEdit*, LoadSheet::kFieldCount> m_boxes;
    StatusLight* m_light;
    LoadSheet m_sheet;
    bool m_writing = false;
    quint64 m_passes = 0;
};

} // namespace volantix
