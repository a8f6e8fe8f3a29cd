#pragma once

#include "loadsheet/LoadSheet.h"

#include <QObject>

#include <array>

class QLabel;
class QLineEdit;

namespace volantix {

class Station;

// Shows the station's sheet in the 18 boxes and hands every change of a box, typed or written by
// a caller, to the station, which recalculates once; the boxes then show the result, and those
// writes start nothing. Does not own the widgets or the station.
class LoadSheetView : public QObject {
    Q_OBJECT
public:
    // The underload's caption ("Underload" or "Overload"), its box and what limits it.
    struct Underload {
        QLabel* caption = nullptr;
        QLineEdit* value = nullptr;
        QLabel* limitedBy = nullptr;
    };

    LoadSheetView(const std::array<QLineEdit*, LoadSheet::kFieldCount>& boxes, Underload underload,
                  Station& station, QObject* parent = nullptr);

    const LoadSheet& sheet() const;

    // Writes a row through its box, as the agent would.
    void setFieldText(int field, const QString& text);
    QString fieldText(int field) const;

    // How many times the boxes were brought up to date with a recalculated sheet.
    quint64 recalculationPasses() const { return m_passes; }

    // Brings every box up to date with the station's sheet.
    void show();

private:
    void onTextChanged(int field);
    void onEditingFinished(int field);

    std::array<QLineEdit*, LoadSheet::kFieldCount> m_boxes;
    Underload m_underload;
    Station& m_station;
    bool m_writing = false;
    quint64 m_passes = 0;
};

} // namespace volantix
