#pragma once

#include "archive/SheetArchive.h"
#include "archive/SheetRecord.h"
#include "common/DataFileLock.h"
#include "common/Runner.h"
#include "common/Status.h"
#include "dcs/DcsRequests.h"
#include "loadsheet/AircraftFiles.h"
#include "loadsheet/LoadSheet.h"
#include "loadsheet/Plausibility.h"
#include "loadsheet/SheetDocument.h"
#include "loadsheet/ShownFlight.h"
#include "mail/GroupEmail.h"
#include "mail/MailSender.h"
#include "models/FlightListModel.h"
#include "models/PassengerListModel.h"
#include "personnel/Crew.h"
#include "personnel/PersonnelFile.h"
#include "setup/AgencySettings.h"
#include "setup/ConnectionSettings.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace volantix {

class SecretStore;
struct HttpResponse;
struct MailSettings;

// The report status light: neutral after a flight is selected, yellow after any change of the
// sheet or the crew, green after a sent report, red after a failed one.
enum class LightState { Neutral, Changed, Sent, Failed };

// A message for the agent, which the windows show as a box.
struct Notice {
    enum class Kind { Plain, Information, Exclamation, Warning, Error };
    Kind kind = Kind::Exclamation;
    QString text;
    QString title; // empty: the program's name
};

// The flight chosen in the flight list.
struct SelectedFlight {
    QString tail;
    QString aircraftType; // of the tail's fleet slot; empty when the fleet does not know it
    QString flightNumber;
    QString departure;
};

// The fleet as the windows offer it after a refill.
struct FleetRefill {
    QStringList tails; // the aircraft box's entries after its empty first one; none: "No Aircraft"
    int leftOut = 0;   // aircraft beyond the slots
};
// Where a refill comes from: the start tells of aircraft left out in the notice line and offers
// the fleet's types on the personnel screen; a database download tells in a box.
enum class FleetRefillFrom { Start, Download };

// What "Download DB" left behind, for the setup window's light: whether the last file fetched
// (or refused) went well; nothing when nothing was tried.
struct DatabaseDownloadOutcome {
    std::optional<bool> lastOk;
    FleetRefill fleet;
    bool fleetRefilled = false;
};

// The station's whole working state and every rule the windows act on: the four tables, the
// fleet, the connection settings and one cache of the secrets, the working day, the point-of-sale
// codes, the day's flights, the selected flight with its sheet, passengers and rush-bag marks, and
// the report light. Owned by the main window for the whole run; the windows show it and forward
// the agent's actions to it.
//
// Operations return a Status (or a result) and tell the agent through notice(); blocking network
// work goes through the runner (the windows' busy runner; by default on the calling thread).
class Station : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString programFolder; // holds AgencyInfo.csv, Volantix.ini and Logo.jpg
        QString secretService = QStringLiteral("Volantix"); // the credential store's service
        DataFileLockTimes locks; // how long a save waits for another station's lock
    };

    explicit Station(Options options, QObject* parent = nullptr);
    ~Station() override;

    void setRunner(Runner runner);

    // The start: today, the default point-of-sale codes, the settings (AgencyInfo.csv), the
    // connection settings, the data folder, the carrier gateways and the fleet. What needs no
    // answer but should be known comes back in startNotices().
    void load();
    const QStringList& startNotices() const { return m_startNotices; }

    // --- What it owns.
    const QString& programFolder() const { return m_options.programFolder; }
    // The program folder's Logo.jpg in any letter case; empty when there is none.
    QString logoPath() const;
    const QString& NetworkPath() const { return m_networkPath; }
    // The data folder the setup window shows: the stored one as written, or the program folder.
    QString dataFolderSetting() const;
    const QString& AppVersion() const { return m_appVersion; }
    const AgencyTable& rs() const { return m_rs; }
    const AircraftConfigTable& rs1() const { return m_rs1; }
    const FleetTable& rs2() const { return m_rs2; }
    const PersonnelTable& rs3() const { return m_rs3; }
    const FleetSlots& fleet() const { return m_fleet; }
    // The aircraft types the personnel screen offers, each once, in fleet order.
    const QStringList& personnelAircraftTypes() const { return m_personnelTypes; }
    const std::array<QString, kCarrierCount>& carrierGateways() const { return m_carrierGateways; }
    const ConnectionSettings& connection() const { return m_connection; }
    SecretStore& secrets() { return *m_secrets; }
    const PointOfSale& pointOfSale() const { return m_pos; }
    FlightListModel& flights() { return m_flights; }
    PassengerListModel& passengers() { return m_passengers; }
    const LoadSheet& sheet() const { return m_sheet; }
    const SelectedFlight& selected() const { return m_selected; }
    // True once a flight was selected: there is a sheet to print.
    bool hasSelectedFlight() const { return m_hasSelection; }
    const CrewChoices& crewChoices() const { return m_crew; }
    qint32 RemoveRushBags() const { return m_removeRushBags; }
    LightState light() const { return m_light; }
    // What a load controller would question in the selected flight's figures: the manifest's
    // (checked when it arrives) and a Pax Weight typed over (checked as the sheet stands).
    QStringList warnings() const;

    // --- The working day.
    QDate FlightDate() const { return m_flightDate; }
    void setFlightDay(int daysFromToday);
    QString flightDateText() const;

    // --- The DCS.
    // "Import": empties the flight, passenger and crew lists and asks for the day's flights of
    // the departure station, filtered by the aircraft box's tail unless it says there is none.
    void importFlights(const QString& aircraftBoxText, const QString& departure);
    void KIUFlightsRequest(const QString& flightRegistration, const QDate& departureDate,
                           const QString& deptLocation, const QString& arrvLocation);
    // Adds the flight's passengers with bags to the passenger list and writes "Pax Weight" and
    // "Bag Weight", recalculating once.
    void KIUManifestRequest(const QString& flightNumber, const QDate& departureDate,
                            const QString& flightDeparture);

    // --- The selected flight and its sheet.
    // Makes row `row` of the flight list the selected flight: an empty sheet filled from the
    // aircraft's file, the crew on offer, the manifest; one recalculation in all. True when the
    // crew choosers were refilled (the aircraft file was there).
    bool selectFlight(int row);
    // A row of the sheet as typed or written; `stillTyping` keeps a crew or galley text as it
    // stands until the typing ends. One recalculation.
    void setSheetText(int field, const QString& text, bool stillTyping = false);
    void RecalculateWeightLimits();
    // Marks or unmarks a passenger's bags as rush bags and writes minus the marked weight into
    // "Rush Bags".
    void toggleRush(int row);
    // A crew choice was made: changed since the last report.
    void crewChosen();
    // What the selected flight's document is made from as the windows show it, issued at
    // `issued` (makeSheetDocument makes the document of it).
    SheetDocumentInput issue(const ShownFlight& shown, const QDateTime& issued) const;

    // --- The archive.
    // Archive/ in the data folder.
    SheetArchive archive() const;
    // Draws a document as PDF for the archive; the windows give it, since drawing needs them.
    // Without one, records are kept without their PDF.
    using PdfRenderer = std::function<Result<QByteArray>(const SheetDocument&)>;
    void setPdfRenderer(PdfRenderer renderer);
    // Keeps the record of a document printed or saved (to `savedTo`); tells the agent when it
    // could not be kept.
    Status keepIssued(const SheetDocumentInput& issued, SheetAction action,
                      const QString& savedTo = {});

    // --- Personnel.
    void LoadPersonnelFromCSV(const QString& filename);
    // Personnel.csv is read when the table is still empty.
    void ensurePersonnel();
    // Checks the input, then under the data folder's lock reads Personnel.csv again, makes this
    // station's changes to it (the person added, the people deleted since the last save) and
    // writes it; the table becomes what was written, and the agent is told when another
    // station's changes came in. On any failure the table and the file stay as they were.
    Status addPerson(const PersonInput& input,
                     const QString& filename = QStringLiteral("Personnel.csv"));
    // Removes person `index`; the file changes at the next save.
    void deletePerson(int index);
    QStringList personnelListLines() const;

    // --- Mail.
    // One message through the runner.
    Status sendMail(const SmtpAccount& account, const EmailMessage& message);
    // The mail sender's main copy: the text as preformatted HTML; green or red light.
    Status EmailSend(const QString& smtpserver, const QString& sendusername,
                     const QString& sendpassword, quint16 smtpserverport, qint16 Auth,
                     const QString& From, const QString& SendTo, const QString& BCC,
                     const QString& Subject, const QString& TextMessage);
    // "Email Report": the selected flight's report to its crew, operations and archive in blind
    // copy. Sent or failed, the archive keeps its record afterwards.
    Status sendReport(const ShownFlight& shown);
    // "Send" of the group e-mail: one message to each person the filter selects; a refused one
    // does not stop the others, and each failure is told afterwards.
    Status sendGroupEmail(const GroupFilter& filter, const QString& subject,
                          const QString& message);

    // --- Settings.
    // Reads the secrets from the credential store on first use (a token or password an older
    // version left in a file counts until the next save).
    void loadSecrets();
    QString smtpPassword();
    // "SAVE" of the setup window: checks the typed record, keeps the secrets in the store, then
    // writes AgencyInfo.csv (without the password) and Volantix.ini.
    Status saveSettings(const AgencySettings& typed, const ConnectionSettings& connection);

    // --- Downloads.
    FleetRefill refillFleet(FleetRefillFrom from);
    // Fetches one file with the runner; tells the agent when it fails. True when it was stored.
    bool DownloadFile(const QString& URL, const QString& SavePath, const QString& UserName,
                      const QString& Password);
    // The installer the version check offers, saved in `folder`; its path.
    Result<QString> downloadInstaller(const QString& installerUrl, const QString& folder);
    // "Download DB": the fleet list, then every aircraft's file, into `folder`.
    DatabaseDownloadOutcome downloadAircraftDatabase(const QString& databaseName,
                                                     const QString& folder);

signals:
    void sheetChanged();
    void lightChanged(volantix::LightState state, const QString& reason);
    void notice(const volantix::Notice& notice);
    // The crew choosers' lists were emptied or refilled.
    void crewChoicesChanged();

private:
    void tell(Notice::Kind kind, const QString& text, const QString& title = {});
    void setLight(LightState state, const QString& reason = {});
    void recalculate(std::optional<int> keepText);
    void chooseDataFolder();
    std::optional<HttpResponse> postToDcs(const char* path, const QByteArray& body);
    // Writes "Pax Weight" and "Bag Weight" and adds the passengers with bags to `rows`.
    void readManifestAnswer(const QString& flightNumber, const QDate& departureDate,
                            const QString& flightDeparture, std::vector<PassengerRow>& rows);
    Result<MailSettings> usableMailSettings();
    // Builds and sends the report of the sheet in `record`, writing the mail into it.
    Status sendReportOf(SheetRecord& record);
    // Writes the record and its PDF; tells the agent when it could not.
    Status keepRecord(SheetRecord record);
    Status sendWithSettings(const MailSettings& settings, const QString& sendTo, const QString& bcc,
                            const QString& subject, const QString& text);

    Options m_options;
    Runner m_runner = runHere;
    PdfRenderer m_pdfRenderer;
    std::unique_ptr<SecretStore> m_secrets;
    bool m_secretsLoaded = false;
    QString m_smtpPassword;

    AgencyTable m_rs;
    AircraftConfigTable m_rs1;
    FleetTable m_rs2;
    PersonnelTable m_rs3;
    PersonnelTable m_personnelBase;    // Personnel.csv as last read or written here
    PersonnelTable m_personnelDeleted; // people deleted here since then
    FleetSlots m_fleet;
    QStringList m_personnelTypes;
    std::array<QString, kCarrierCount> m_carrierGateways;
    ConnectionSettings m_connection;
    QString m_networkPath;
    QString m_appVersion;
    QStringList m_startNotices;

    QDate m_flightDate;
    PointOfSale m_pos;
    FlightListModel m_flights;
    PassengerListModel m_passengers;
    SelectedFlight m_selected;
    bool m_hasSelection = false;
    CrewChoices m_crew;
    LoadSheet m_sheet;
    qint32 m_removeRushBags = 0;
    int m_passengerCount = 0;       // every passenger of the last manifest
    ManifestFacts m_facts;          // the aircraft's seats and the last manifest
    QStringList m_manifestWarnings; // what the last manifest gave to question
    LightState m_light = LightState::Neutral;
    QList<Notice>* m_heldNotices = nullptr; // while set, notices wait there
};

} // namespace volantix

Q_DECLARE_METATYPE(volantix::Notice)
