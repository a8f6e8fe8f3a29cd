#pragma once

#include "archive/SheetArchive.h"
#include "models/HistoryListModel.h"

#include <QWidget>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QPushButton;
class QTreeView;

namespace volantix {

class Prompt;
class SheetOutput;
class Station;

// "History": the archive's records of the chosen days, newest first, filtered by flight and
// registration; an opened record shows its sheet as it was issued, read-only, and can be printed
// or saved as PDF again. The station's archive is read anew on every search, so records other
// stations added show up.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    HistoryWindow(Station& station, SheetOutput& output, Prompt& prompt, QWidget* parent = nullptr);

    // Lists the archive again with the filters as they stand.
    void refresh();
    // Shows the record of list row `row`.
    void openRow(int row);
    HistoryListModel& model() { return m_model; }

private:
    void printAgain();
    void saveAgain();

    Station& m_station;
    SheetOutput& m_output;
    Prompt& m_prompt;
    HistoryListModel m_model;
    std::optional<SheetRecord> m_open; // the opened record, when it may be issued again
    QString m_openPath;

    QDateEdit* m_from = nullptr;         // dtHistoryFrom
    QDateEdit* m_to = nullptr;           // dtHistoryTo
    QLineEdit* m_flight = nullptr;       // txtHistoryFlight
    QLineEdit* m_registration = nullptr; // txtHistoryRegistration
    QPushButton* m_find = nullptr;       // btnHistoryFind
    QTreeView* m_list = nullptr;         // HistoryList
    QLabel* m_count = nullptr;           // lblHistoryCount
    QLabel* m_details = nullptr;         // lblHistoryRecord
    QLabel* m_page = nullptr;            // imgHistorySheet
    QTextBrowser* m_mail = nullptr;      // txtHistoryMail: the mail as the crew read it
    QPushButton* m_print = nullptr;      // btnHistoryPrint
    QPushButton* m_save = nullptr;       // btnHistorySavePdf
};

} // namespace volantix
