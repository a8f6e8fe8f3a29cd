#pragma once

#include "app/MainWindowLayout.h"
#include "station/Station.h"
#include "ui/common/Prompt.h"

#include <QLocale>
#include <QMainWindow>
#include <QSize>
#include <QThreadPool>

#include <array>
#include <memory>

class QImage;
class QModelIndex;

namespace volantix {

class AgencyWindow;
class BalanceView;
class GroupEmailPanel;
class HistoryWindow;
class LoadSheetView;
class ModelRelay;
class PersonnelPanel;
class SheetOutput;

// How the program was started.
struct StartOptions {
    QString programFolder;          // holds AgencyInfo.csv and Logo.jpg
    std::shared_ptr<Prompt> prompt; // message boxes; the real ones when empty
    bool checkVersion = true;
    QString downloadFolder; // where a new installer goes; the user's when empty
    QString secretService = QStringLiteral("Volantix"); // the credential store's service name
    QString cacheFolder;  // the DCS's kept answers; the program folder's Cache/ when empty
    QLocale reportLocale; // the baggage report's date, whatever the windows' language
};

// The main window: the whole working surface. It owns the station and shows it; its handlers
// forward the agent's actions there and show what comes back. Its widgets come from
// MainWindowLayout, and it wires them to the station. The personnel screen, the group e-mail,
// the setup window and the history window are built the first time they are needed.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(StartOptions options, QWidget* parent = nullptr);
    ~MainWindow() override;

    Station& station() { return *m_station; }
    LoadSheetView& loadSheet() { return *m_sheet; }
    StatusLight& statusLight() { return *m_ui->light; }
    AgencyWindow& agencyWindow();
    PersonnelPanel& personnelPanel();
    GroupEmailPanel& groupEmailPanel();
    Prompt& prompt() { return *m_options.prompt; }
    // The history window, once opened.
    HistoryWindow* historyWindow() const { return m_history; }

    // Compares the running version with the one the maker's web site publishes, and offers the
    // installer when they differ. Skipped when no site is set.
    void checkVersion();

    // The notice line under the window: problems met while starting that need no answer.
    QString notice() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widgets wired to the station.
    void wireUi();
    // Start and activation.
    void showLogo(const QImage& image);
    void showFleet(const FleetRefill& fleet);
    void activate();
    void addNotice(const QString& text);
    void showNotice(const Notice& notice);
    void showOffline();
    // The day, the flights, the selection.
    void onImport();
    void onDayScrolled(int days);
    void onFlightClicked(const QModelIndex& index);
    void showSession();
    void showCrewChoices();
    void onAircraftChosen(int index);
    void onPassengerDoubleClicked();
    void toggleRushBags(const QModelIndex& row);
    void showRushMarks();
    void showWarnings();
    // Personnel and the group e-mail.
    void openPersonnelScreen();
    void openGroupEmail();
    // What the sheet's header and crew choosers show.
    ShownFlight shownFlight() const;
    // Printing and saving the sheet as a document, and the archive of those sent and printed.
    void onPrintSheet();
    void onSavePdf();
    void openHistory();
    // Mail.
    void onEmailReport();
    // Setup and downloads.
    void openSetup();
    void downloadAircraftDatabase();

    StartOptions m_options;
    QThreadPool m_worker; // the one thread blocking work runs on
    // Before the station: the lists, which see its sessions' rows go, are still named then.
    std::unique_ptr<MainWindowLayout> m_ui;
    std::unique_ptr<Station> m_station;
    QStringList m_notices;
    QStringList m_groupAircraftTypes; // what the group e-mail's type choice offers

    PersonnelPanel* m_personnelPanel = nullptr;   // Frame2, built on first use
    GroupEmailPanel* m_groupEmailPanel = nullptr; // Frame4 and Frame3, built on first use
    ModelRelay* m_passengerRows = nullptr; // the session's passengers, as ListView2 shows them
    LoadSheetView* m_sheet = nullptr;
    BalanceView* m_balance = nullptr;
    AgencyWindow* m_agency = nullptr;   // built on first use
    HistoryWindow* m_history = nullptr; // History, built on first use
    std::unique_ptr<SheetOutput> m_output;
};

} // namespace volantix
