#pragma once

#include "loadsheet/LoadSheet.h"
#include "ui/common/Keyboard.h"
#include "ui/loadsheet/BalanceView.h"
#include "ui/loadsheet/LoadSheetView.h"

#include <QCoreApplication>
#include <QSize>

#include <array>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTreeView;

namespace volantix {

class StatusLight;

// The main window's widgets, laid out and named, and nothing more: no model, no data, no
// connection. Built into a window, which owns every widget; MainWindow wires them to the station.
class MainWindowLayout {
    // The captions keep the main window's translation context.
    Q_DECLARE_TR_FUNCTIONS(volantix::MainWindow)

public:
    explicit MainWindowLayout(QMainWindow& window);

    // Shares out each list's width among its columns: again whenever a list's width or its
    // model changes.
    void layOutLists() const;

    static constexpr QSize kLogoSize{220, 56};

    // Widgets, named as their objectName says.
    QLabel* logo = nullptr;                                      // Picture2
    QLineEdit* dateBox = nullptr;                                // Text6[0]
    QScrollBar* dayScroll = nullptr;                             // VScroll1
    QComboBox* aircraft = nullptr;                               // Combo1
    QLineEdit* departure = nullptr;                              // Text6[2]
    QPushButton* import = nullptr;                               // Command1
    QPushButton* setup = nullptr;                                // btnSetup
    QPushButton* personnel = nullptr;                            // btnPersonnel
    QPushButton* email = nullptr;                                // btnEmail
    QPushButton* history = nullptr;                              // btnHistory
    QLabel* offline = nullptr;                                   // lblOffline
    ReportList* flights = nullptr;                               // ListView1
    QGroupBox* manifest = nullptr;                               // Frame6
    ReportList* passengers = nullptr;                            // ListView2
    std::array<QComboBox*, 3> crew{};                            // Combo2[0..2]
    std::array<QLineEdit*, 2> header{};                          // Text4[0..1]
    std::array<QLineEdit*, LoadSheet::kFieldCount> sheetBoxes{}; // Text7[0..17]
    LoadSheetView::Underload underload; // lblUnderload, txtUnderload, lblLimitedBy
    BalanceView::Widgets balance;       // tabsManifest's Balance page and the verdict
    StatusLight* light = nullptr;       // Picture1
    QPushButton* print = nullptr;       // btnPrint
    QPushButton* savePdf = nullptr;     // btnSavePdf
    QListWidget* warnings = nullptr;    // lstWarnings
    QGridLayout* panels = nullptr;      // where the panels lie over the sheet
    QTabWidget* tabs = nullptr;         // tabsManifest: the passengers and the balance

private:
    void buildTopArea(QWidget* top);
    void chainTabs() const;
    void buildManifestFrame();
    QWidget* buildBalancePage();
    QGridLayout* buildBalanceVerdict();
};

} // namespace volantix
