#pragma once

#include "ui/common/Prompt.h"
#include "loadsheet/AircraftFiles.h"
#include "personnel/PersonnelRecord.h"
#include "setup/AgencySettings.h"
#include "setup/ConnectionSettings.h"

#include <QDate>
#include <QMainWindow>
#include <QSet>

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTextBrowser;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace volantix {

struct FlightRow;
struct MailSettings;
struct HttpResponse;
struct PassengerRow;
class AgencyWindow;
class GlobalEmailFrames;
class LoadSheetView;
class PersonnelFrame;
class SecretStore;
class StatusLight;

// How the program was started.
struct StartOptions {
    QString programFolder;          // holds AgencyInfo.csv and Logo.jpg
    std::shared_ptr<Prompt> prompt; // message boxes; the real ones when empty
    bool checkVersion = true;
    QString downloadFolder; // where a new installer goes; the user's when empty
    QString secretService = QStringLiteral("Volantix"); // the credential store's service name
};

// The main window: the whole working surface. Creating it runs the load step; it owns the
// in-memory tables, the fleet slots, the sheet and the status light for the whole run.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(StartOptions options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // `From` with every character of `What` removed, one character of `What` at a time.
    static QString StripOut(const QString& From, const QString& What);
    // True when `Fname` names an existing regular, non-hidden file; false for an empty name or a
    // name ending in a backslash.
    static bool FileExists(const QString& Fname);

    const QString& programFolder() const { return m_options.programFolder; }
    const QString& NetworkPath() const { return m_networkPath; }
    const QString& AppVersion() const { return m_appVersion; }
    QDate FlightDate() const { return m_flightDate; }
    const AgencyTable& rs() const { return m_rs; }
    const AircraftConfigTable& rs1() const { return m_rs1; }
    const FleetTable& rs2() const { return m_rs2; }
    const PersonnelTable& rs3() const { return m_rs3; }
    const FleetSlots& fleet() const { return m_fleet; }
    // Each carrier's e-mail-to-text gateway, by carrier code; filled at load.
    const std::array<QString, kCarrierCount>& carrierGateways() const { return m_carrierGateways; }
    const QString& agentSine() const { return m_agentSine; }
    const QString& terminalID() const { return m_terminalID; }

    LoadSheetView& loadSheet() { return *m_sheet; }
    StatusLight& statusLight() { return *m_light; }
    AgencyWindow& agencyWindow() { return *m_agency; }
    SecretStore& secrets() { return *m_secrets; }
    Prompt& prompt() { return *m_options.prompt; }

    // Asks the DCS web API for the day's flights and fills the flight list.
    void KIUFlightsRequest(const QString& flightRegistration, const QDate& departureDate,
                           const QString& deptLocation, const QString& arrvLocation);
    // Asks the DCS web API for a flight's manifest: fills the passenger list and writes the
    // "Pax Weight" and "Bag Weight" rows.
    void KIUManifestRequest(const QString& flightNumber, const QDate& departureDate,
                            const QString& flightDeparture);

    // Fills the passenger list's rush-bag marks into "Rush Bags" after a double-click.
    qint32 RemoveRushBags() const { return m_removeRushBags; }

    // Personnel: reads Personnel.csv into `rs3`; checks the personnel screen's input, adds the
    // person and rewrites the file; fills the screen's list of people.
    void LoadPersonnelFromCSV(const QString& filename);
    void SavePersonnelToCSV(const QString& filename);
    void RefreshPersonnelList();
    // Deletes person `index` of `rs3` (line `index` of the screen's list); the file changes at
    // the next save.
    void deletePerson(int index);

    // The mail sender's main-window copy: the text goes as preformatted HTML; the status light
    // turns green when the server took the message, red when it did not.
    Status EmailSend(const QString& smtpserver, const QString& sendusername,
                     const QString& sendpassword, quint16 smtpserverport, qint16 Auth,
                     const QString& From, const QString& SendTo, const QString& BCC,
                     const QString& Subject, const QString& TextMessage);

    // Fetches one file (see the logic's DownloadFile) with the window busy; tells the user why
    // when it fails. True when the file was stored.
    bool DownloadFile(const QString& URL, const QString& SavePath, const QString& UserName,
                      const QString& Password);
    // Compares the running version with the one the maker's web site publishes, and offers the
    // installer when they differ. Skipped when no site is set.
    void CheckVersion();
    // "Download DB" of the setup window: fetches the fleet list and every aircraft file into
    // the setup window's folder and refills the fleet from the data folder.
    void downloadAircraftDatabase();

    const ConnectionSettings& connection() const { return m_connection; }

    // The notice line under the window: problems met while starting that need no answer.
    QString notice() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    void buildTopArea(QWidget* top);
    void buildManifestFrame();
    void load();
    void chooseDataFolder();
    void loadSecrets();
    void loadLogo();
    void layOutFlightList();
    void layOutPassengerList();
    void loadFleet();
    void showFlightDate();
    void activate();
    void addNotice(const QString& text);
    void onImport();
    void onDayScrolled(int days);
    // Posts to the DCS; shows the failure and gives nothing when no answer came.
    std::optional<HttpResponse> postToDcs(const char* path, const QByteArray& body);
    void addFlightRow(const FlightRow& row);
    void addPassengerRow(const PassengerRow& row);
    void onFlightClicked(QTreeWidgetItem* item);
    void applyAircraftFile(const QString& tail);
    void fillCrewChoosers();
    void onAircraftChosen(int index);
    void onPassengerDoubleClicked();
    // The personnel screen.
    void connectPersonnelScreen();
    void openPersonnelScreen();
    void onCategoryClicked(int index);
    void onPersonnelButton(int index);
    void deleteSelectedPerson();
    void closePersonnelScreen();
    void onEmailReport();
    // The agency's mail settings; nothing (after telling the agent) when they are not usable.
    std::optional<MailSettings> usableMailSettings();
    Status sendWithSettings(const MailSettings& settings, const QString& sendTo, const QString& bcc,
                            const QString& subject, const QString& text);
    QString smtpPassword() const;
    // The group e-mail frames.
    void connectGroupEmail();
    void onFilterChecked();
    void onAircraftFilterClicked(int index);
    void sendGroupEmail();
    void closeGroupEmail();
    bool eventFilter(QObject* watched, QEvent* event) override;

    StartOptions m_options;

    // Tables and state owned for the whole run.
    AgencyTable m_rs;
    AircraftConfigTable m_rs1;
    FleetTable m_rs2;
    PersonnelTable m_rs3;
    FleetSlots m_fleet;
    std::array<QString, kCarrierCount> m_carrierGateways;
    ConnectionSettings m_connection;
    std::unique_ptr<SecretStore> m_secrets;
    bool m_secretsLoaded = false;
    QString m_token;
    QString m_networkPath;
    QString m_appVersion;
    QDate m_flightDate;
    QString m_agentSine;
    QString m_terminalID;
    QString m_flightNumber; // of the selected flight
    qint32 m_removeRushBags = 0;
    QSet<const QTreeWidgetItem*> m_reportedWeights; // bag weights already reported unreadable
    QStringList m_notices;

    // Widgets, named as their objectName says.
    QLabel* m_logo = nullptr;                   // Picture2
    QLineEdit* m_dateBox = nullptr;             // Text6[0]
    QScrollBar* m_dayScroll = nullptr;          // VScroll1
    QComboBox* m_aircraft = nullptr;            // Combo1
    QLineEdit* m_departure = nullptr;           // Text6[2]
    QPushButton* m_import = nullptr;            // Command1
    QPushButton* m_setup = nullptr;             // btnSetup
    QPushButton* m_personnel = nullptr;         // btnPersonnel
    QPushButton* m_email = nullptr;             // btnEmail
    QTreeWidget* m_flights = nullptr;           // ListView1
    QGroupBox* m_manifest = nullptr;            // Frame6
    QTreeWidget* m_passengers = nullptr;        // ListView2
    std::array<QComboBox*, 3> m_crew{};         // Combo2[0..2]
    std::array<QLineEdit*, 2> m_header{};       // Text4[0..1]
    std::array<QLineEdit*, 18> m_sheetBoxes{};  // Text7[0..17]
    StatusLight* m_light = nullptr;             // Picture1
    QTextBrowser* m_webBrowser = nullptr;       // WebBrowser1
    QLabel* m_versionText = nullptr;            // Label12
    QTimer* m_timer = nullptr;                  // Timer1
    PersonnelFrame* m_personnelFrame = nullptr; // Frame2
    GlobalEmailFrames* m_emailFrames = nullptr; // Frame4, Frame3
    LoadSheetView* m_sheet = nullptr;
    AgencyWindow* m_agency = nullptr;
};

} // namespace volantix
