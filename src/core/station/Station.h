#pragma once

#include "archive/SheetArchive.h"
#include "archive/SheetRecord.h"
#include "common/DataFileLock.h"
#include "common/Runner.h"
#include "common/Status.h"
#include "dcs/DcsAnswers.h"
#include "dcs/DcsCache.h"
#include "dcs/DcsRequests.h"
#include "loadsheet/AircraftFiles.h"
#include "loadsheet/LoadSheet.h"
#include "loadsheet/SheetDocument.h"
#include "loadsheet/SheetSession.h"
#include "loadsheet/ShownFlight.h"
#include "mail/GroupEmail.h"
#include "mail/MailSender.h"
#include "models/FlightListModel.h"
#include "personnel/Crew.h"
#include "personnel/PersonnelFile.h"
#include "personnel/PersonnelList.h"
#include "setup/AgencySettings.h"
#include "setup/ConnectionSettings.h"
#include "update/VersionCheck.h"

#include <QDate>
#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace volantix {

class SecretStore;
struct HttpResponse;
struct MailSettings;

// A message for the agent, which the windows show as a box.
struct Notice {
    // Line: one line in the window's notice line, no box (what needs no answer now).
    enum class Kind { Plain, Information, Exclamation, Warning, Error, Line };
    Kind kind = Kind::Exclamation;
    QString text;
    QString title; // empty: the program's name
};

// The fleet as the windows offer it after a refill.
struct FleetRefill {
    QStringList tails; // the aircraft box's entries after its empty first one; none: "No Aircraft"
    int leftOut = 0;   // aircraft beyond the slots
};
// Where a refill comes from: the start tells of aircraft left out in the notice line and offers
// the fleet's types on the personnel screen; a database download tells in a box.
enum class FleetRefillFrom { Start, Download };

// What the start found: the fleet the aircraft box offers, and what needs no answer but should
// be known (a data folder that is not there, aircraft beyond the fleet's slots).
struct StartReport {
    FleetRefill fleet;
    QStringList notices;
};

// What "Download DB" left behind, for the setup window's light: whether the last file fetched
// (or refused) went well; nothing when nothing was tried.
struct DatabaseDownloadOutcome {
    std::optional<bool> lastOk;
    FleetRefill fleet;
    bool fleetRefilled = false;
};

// The station: the one object the windows talk to. It holds the settings, the fleet, the
// connection settings and one cache of the secrets, the working day and its flights, and owns
// one object for each job: the flight on the sheet (a SheetSession, made anew for every
// selection), the personnel list, the archive. Owned by the main window for the whole run.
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
        // Where the DCS's answers are kept for offline use; empty: the program folder's Cache/.
        QString cacheFolder;
        // The time now, UTC; tests set another.
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
        // The baggage report's date: as the crew have always read it, whatever language the
        // windows speak.
        QLocale reportLocale;
    };

    explicit Station(Options options, QObject* parent = nullptr);
    ~Station() override;

    void setRunner(Runner runner);
    // Asks the agent a yes-or-no question (the windows ask through their prompt); true for yes.
    // Without one every answer is no, so nothing kept is ever used unasked.
    using Question = std::function<bool(const QString& text)>;
    void setQuestion(Question question);

    // The start: today, the default point-of-sale codes, the settings (AgencyInfo.csv), the
    // connection settings, the data folder, the carrier gateways and the fleet.
    StartReport load();

    // --- What it holds.
    const QString& programFolder() const { return m_options.programFolder; }
    // The program folder's Logo.jpg in any letter case; empty when there is none.
    QString logoPath() const;
    const QString& dataFolder() const { return m_dataFolder; }
    // The data folder the setup window shows: the stored one as written, or the program folder.
    QString dataFolderSetting() const;
    const QString& version() const { return m_version; }
    // The agency's settings (the first record of AgencyInfo.csv); nullptr when there are none.
    const AgencySettings* agencySettings() const;
    const FleetTable& fleetList() const { return m_fleetList; }
    const FleetSlots& fleet() const { return m_fleet; }
    // The aircraft types the personnel screen offers, each once, in fleet order.
    const QStringList& personnelAircraftTypes() const { return m_personnelTypes; }
    const std::array<QString, kCarrierCount>& carrierGateways() const { return m_carrierGateways; }
    const ConnectionSettings& connection() const { return m_connection; }
    SecretStore& secrets() { return *m_secrets; }
    // The codes every DCS request carries: the defaults, or an aircraft file's Z2.
    PointOfSale pointOfSale() const { return m_session->carriedOver().pointOfSale; }
    FlightListModel& flights() { return m_flights; }

    // --- The working day.
    QDate flightDate() const { return m_flightDate; }
    void setFlightDay(int daysFromToday);
    QString flightDateText() const;

    // --- The day's flights.
    // "Import": empties the flight list, the passengers and the crew choosers, leaves no flight
    // selected, and asks the DCS for the day's flights of the departure station; `registration`
    // filters them to one aircraft unless it is empty.
    void importFlights(const QString& registration, const QString& departure);

    // --- Working without the DCS.
    // While the flights or the manifest on screen are kept answers: "Offline: flights as fetched
    // at 06:12, manifest as fetched at 06:40"; else empty.
    QString offlineText() const;
    const DcsCache& dcsCache() const { return m_cache; }
    // Answers are kept on a thread of their own; this waits until every one handed over is on
    // disk. Every offer of a kept answer waits first.
    void finishKeeping();

    // --- The flight on the sheet.
    SheetSession& session() { return *m_session; }
    const SheetSession& session() const { return *m_session; }
    const LoadSheet& sheet() const { return m_session->sheet(); }
    const SelectedFlight& selected() const { return m_session->flight(); }
    // True while a flight of the list is selected: there is a sheet to print and to report.
    bool hasSelectedFlight() const { return m_session->hasFlight(); }
    const CrewChoices& crewChoices() const { return m_session->crewChoices(); }
    LightState light() const { return m_session->light(); }
    QStringList warnings() const { return m_session->warnings(); }
    // Makes row `row` of the flight list the selected flight: a new sheet filled from the
    // aircraft's file, the crew on offer, the manifest; one recalculation in all. True when the
    // crew choosers were refilled (the aircraft file was there).
    bool selectFlight(int row);
    void setSheetText(int field, const QString& text, bool stillTyping = false);
    void toggleRush(int row);
    void crewChosen();
    // What the selected flight's document is made from, with what the windows show, issued at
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
    // could not be kept whole.
    Status keepIssued(const SheetDocumentInput& issued, SheetAction action,
                      const QString& savedTo = {});

    // --- Personnel.
    PersonnelList& personnelList() { return *m_personnel; }
    // Personnel.csv is read when the list is still empty.
    const PersonnelTable& personnel();
    // Checks the input and adds the person to Personnel.csv (see PersonnelList); the agent is
    // told what went wrong, and when another station's changes came in.
    Status addPerson(const PersonInput& input);
    // Deletes the person from Personnel.csv at once, in the same way.
    Status deletePerson(const PersonnelRecord& person);

    // --- Mail.
    // One message through the runner.
    Status sendMail(const SmtpAccount& account, const EmailMessage& message);
    // "Email Report": the selected flight's report to its crew, operations and archive in blind
    // copy; green or red light. Sent or failed, the archive keeps its record afterwards.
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
    // "SAVE" of the setup window: checks the typed record (checkAgencySettings), keeps the secrets
    // in the store, then writes AgencyInfo.csv (without the password) and Volantix.ini. The
    // record comes back as checked (its port made usable), with whether it was stored.
    CheckedAgencySettings saveSettings(const AgencySettings& typed,
                                       const ConnectionSettings& connection);

    // --- The version check and downloads.
    // The maker's version page through the runner, its text as a browser shows it (`pageText`
    // turns markup into that text), compared with this version. Nothing when the check is not
    // set up or the page did not come.
    using PageText = std::function<QString(const QString& markup)>;
    std::optional<VersionDecision> checkVersion(const PageText& pageText);
    FleetRefill refillFleet(FleetRefillFrom from);
    // Fetches one file with the runner; tells the agent when it fails. True when it was stored.
    bool download(const QString& url, const QString& savePath, const QString& userName,
                  const QString& password);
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
    // Another flight is on the sheet (or none): its passenger model replaces the last one's.
    void sessionChanged();
    // What offlineText() says has changed.
    void offlineChanged();

private:
    void tell(Notice::Kind kind, const QString& text, const QString& title = {});
    void chooseDataFolder(QStringList& notices);
    // Puts `session` on the sheet in place of the current one.
    void replaceSession(std::unique_ptr<SheetSession> session);
    // How a request to the DCS ended: not sent (not set up), no answer (the line, a time-out,
    // the agent stopping the wait), or an answer of any status.
    struct DcsOutcome {
        enum class Kind { NotSent, Unanswered, Answered } kind = Kind::NotSent;
        HttpResponse response;
    };
    DcsOutcome postToDcs(const char* path, const QByteArray& body);
    DcsAnswerKey answerKey(const QDate& date, const QString& departure, const QString& registration,
                           const QString& flight) const;
    // Keeps a good answer for offline use; a failure is told in the notice line.
    void keepAnswer(const DcsAnswerKey& key, const QString& text);
    // The answer kept for `key`, offered with `question` (%1 the time, %2 the age); nothing when
    // none is kept or the agent says no.
    std::optional<KeptAnswer> offerKept(const DcsAnswerKey& key, const QString& question);
    void requestFlightList(const QString& registration, const QString& departure);
    void offerKeptFlights(const QString& registration, const QString& departure);
    // The manifest of the flight, or nothing when no answer could be read at all; `failed`: the
    // DCS was asked and gave no good answer.
    std::optional<ManifestReading> requestManifest(const SelectedFlight& flight,
                                                   const PointOfSale& pointOfSale, bool& failed);
    void offerKeptManifest();
    void setFlightsKeptAt(std::optional<QDateTime> fetched);
    IssueContext issueContext() const;
    SheetSettings sheetSettings() const;
    // Tells the agent how a change of the personnel list went: why it was not made (`notDone`,
    // with the reason for %1), or that another station's changes came in with it.
    Status toldOfChange(const PersonnelList::Changed& changed, const QString& notDone);
    Result<MailSettings> usableMailSettings();
    // Sends a prepared message with the agency's account; the light says whether, its tooltip
    // why not.
    Status sendWithLight(const SmtpAccount& account, const EmailMessage& message);
    // Writes the record and its PDF; tells the agent when it could not keep them whole.
    Status keepRecord(SheetRecord record);

    Options m_options;
    Runner m_runner = runHere;
    Question m_question;
    DcsCache m_cache;
    QThreadPool m_keeping; // one thread: answers written in the order they came; after m_cache,
                           // so it is done before the cache goes
    std::optional<QDateTime> m_flightsKeptAt; // the flight list on screen is a kept answer
    PdfRenderer m_pdfRenderer;
    std::unique_ptr<SecretStore> m_secrets;
    bool m_secretsLoaded = false;
    QString m_smtpPassword;

    AgencyTable m_agency;
    FleetTable m_fleetList;
    FleetSlots m_fleet;
    QStringList m_personnelTypes;
    std::array<QString, kCarrierCount> m_carrierGateways;
    ConnectionSettings m_connection;
    QString m_dataFolder;
    QString m_version;

    QDate m_flightDate;
    FlightListModel m_flights;
    std::unique_ptr<SheetSession> m_session;
    std::unique_ptr<PersonnelList> m_personnel;
    QList<Notice>* m_heldNotices = nullptr; // while set, notices wait there
};

} // namespace volantix

Q_DECLARE_METATYPE(volantix::Notice)
