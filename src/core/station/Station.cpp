/*
 * Links the station's settings, the DCS web API, the offline answer cache, the sheet session,
 * personnel, mail, the archive and downloads into one object that the windows drive. load() comes
 * first: it reads the settings, chooses the data folder and refills the fleet, and later calls
 * work on that state. Network work runs through m_runner with a cancel flag. Problems reach the
 * windows as notice() signals, and are held back while selectFlight() builds a new session. Each
 * new session is swapped in by replaceSession(), which moves the signal connections. Clean DCS
 * answers are written to the cache on a one-thread pool and offered back when the DCS cannot be
 * reached.
 */
#include "station/Station.h"

#include "Version.h"
#include "archive/SheetArchive.h"
#include "common/HttpClient.h"
#include "common/TextFiles.h"
#include "dcs/DcsAnswers.h"
#include "dcs/FlightDate.h"
#include "mail/CarrierGateways.h"
#include "mail/MailSettings.h"
#include "mail/ReportMail.h"
#include "setup/ProgramFolder.h"
#include "setup/SecretStore.h"
#include "update/DatabaseDownload.h"
#include "update/Download.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace volantix {

namespace {

const QString kSettingsFile = QLatin1String(kAgencyFile);
const QString kFleetFile = QStringLiteral("ACInfo");

// The point-of-sale codes of every request until an aircraft file's Z2 replaces them.
const PointOfSale kDefaultPointOfSale{QStringLiteral("HZK07WUAG"), QStringLiteral("HZK07WUT05")};

} // namespace

// An empty cacheFolder option falls back to programFolder/Cache. The first session holds the
// default point-of-sale codes and no sheet settings; load() replaces it with one that uses the
// configured weight unit.
Station::Station(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)),
      m_cache(m_options.cacheFolder.isEmpty()
                  ? QDir(m_options.programFolder).filePath(QStringLiteral("Cache"))
                  : m_options.cacheFolder),
      m_secrets(std::make_unique<SecretStore>(m_options.secretService)),
      m_session(std::make_unique<SheetSession>(CarriedOver{kDefaultPointOfSale, {}})),
      m_personnel(std::make_unique<PersonnelList>()) {
    // Registering Notice lets it be queued, for example through the queued call that keepAnswer()
    // posts from the pool thread.
    qRegisterMetaType<volantix::Notice>();
    // With one thread, answers are written in the order keepAnswer() queued them, and
    // waitForDone() in finishKeeping() covers every write still pending.
    m_keeping.setMaxThreadCount(1);
}

Station::~Station() = default;

void Station::setRunner(Runner runner) {
    // An empty runner becomes runHere, so every later m_runner call has a target.
    m_runner = runner ? std::move(runner) : Runner(runHere);
}

void Station::setQuestion(Question question) {
    m_question = std::move(question);
}

void Station::tell(Notice::Kind kind, const QString& text, const QString& title) {
    // While selectFlight() has pointed m_heldNotices at its local list, notices wait there.
    // selectFlight() emits them once the new session is in place.
    if (m_heldNotices) {
        m_heldNotices->append(Notice{kind, text, title});
        return;
    }
    emit notice(Notice{kind, text, title});
}

// ---------------------------------------------------------------------------------------------
// The start

StartReport Station::load() {
    StartReport report;
    // This version string goes onto issued sheets and is compared by checkVersion().
    m_version = QStringLiteral("%1.%2").arg(kVersionMajor).arg(kVersionMinor);
    m_flightDate = QDate::currentDate();
    // The table is cleared because readAgencyFile() appends. Without this, a second load() would
    // stack the records and a stale first record would stay in force.
    m_agency.clear();
    m_connection = ConnectionSettings::read(m_options.programFolder);
    // The session is rebuilt after the connection settings are read, so that sheetSettings() takes
    // its weight unit from sheet/unit.
    replaceSession(
        std::make_unique<SheetSession>(CarriedOver{kDefaultPointOfSale, {}}, sheetSettings()));
    readAgencyFile(m_agency, m_options.programFolder, kSettingsFile);
    // This step must come after the agency file is read, because the data folder comes from the
    // first record's NetworkPath.
    chooseDataFolder(report.notices);
    m_cache.removeOld(m_options.now());
    // The personnel list is rebuilt for the chosen data folder. It reads its file only when
    // personnel() first asks for it.
    m_personnel = std::make_unique<PersonnelList>(m_dataFolder, m_options.locks);
    m_carrierGateways = CarrierGateways();
    report.fleet = refillFleet(FleetRefillFrom::Start);
    // leftOut counts the aircraft that did not fit the slots. If the list holds kCount + 3
    // aircraft, the notice gives kCount + 3, kCount and 3.
    if (report.fleet.leftOut > 0)
        report.notices.append(
            tr("The fleet list holds %1 aircraft; only the first %2 are used, %3 left out.")
                .arg(report.fleet.leftOut + FleetSlots::kCount)
                .arg(FleetSlots::kCount)
                .arg(report.fleet.leftOut));
    return report;
}

void Station::chooseDataFolder(QStringList& notices) {
    const QString& home = m_options.programFolder;
    // With no agency record, the program folder also serves as the data folder.
    if (m_agency.empty()) {
        m_dataFolder = home;
    } else {
        m_dataFolder = resolveDataFolder(home, m_agency.front().NetworkPath);
    }
    // A missing folder only adds a notice to the start report. Loading goes on with that path, and
    // the reads from it that follow find nothing.
    if (!QFileInfo(m_dataFolder).isDir())
        notices.append(
            tr("Data folder not found: %1. Fleet, aircraft and personnel files cannot be read "
               "until it exists; choose another in Agency Setup.")
                .arg(QDir::toNativeSeparators(m_dataFolder)));
}

// Null when no record was read; otherwise the first record, which is the one in force.
const AgencySettings* Station::agencySettings() const {
    return m_agency.empty() ? nullptr : &m_agency.front();
}

// Returns the setting as stored, not resolved, for the setup window. With no record, it returns
// the program folder.
QString Station::dataFolderSetting() const {
    return m_agency.empty() ? m_options.programFolder : m_agency.front().NetworkPath;
}

FleetRefill Station::refillFleet(FleetRefillFrom from) {
    // Cleared because readFleetList() appends, so a second refill does not list each aircraft
    // twice.
    m_fleetList.clear();
    readFleetList(m_fleetList, m_dataFolder, kFleetFile);
    FleetRefill refill;
    // fill() puts the list into the fixed slots and returns how many entries did not fit.
    refill.leftOut = m_fleet.fill(m_fleetList);
    if (refill.leftOut > 0) {
        // At start, load() reports the overflow in its start report; only a download warns here.
        if (from == FleetRefillFrom::Download)
            tell(Notice::Kind::Exclamation,
                 tr("The fleet list holds %1 aircraft more than the %2 this program keeps; only "
                    "the first %2 are used.")
                     .arg(refill.leftOut)
                     .arg(FleetSlots::kCount));
        // Cutting the list to kCount keeps m_fleetList in step with the slots. Later tail lists
        // and aircraftFilesOf() then cover only the aircraft that are in use.
        m_fleetList.resize(FleetSlots::kCount);
    }
    for (const FleetEntry& entry : m_fleetList)
        refill.tails.append(entry.ACtail);
    // The personnel screen offers the types of the fleet it started with; a download that
    // leaves no fleet takes them away.
    if (from == FleetRefillFrom::Start || m_fleetList.empty()) {
        // Each type appears once, in the order it first occurs in the fleet. For example, fleet
        // types A, B, A give [A, B].
        m_personnelTypes.clear();
        for (const FleetEntry& entry : m_fleetList) {
            if (!m_personnelTypes.contains(entry.ACtype))
                m_personnelTypes.append(entry.ACtype);
        }
    }
    return refill;
}

// ---------------------------------------------------------------------------------------------
// The working day and the DCS

void Station::setFlightDay(int daysFromToday) {
    // The offset counts from today's date at the time of the call, not from the current flight
    // date, so calling setFlightDay(1) twice still means tomorrow.
    m_flightDate = QDate::currentDate().addDays(daysFromToday);
}

QString Station::flightDateText() const {
    return formatFlightDate(m_flightDate);
}

void Station::loadSecrets() {
    // Read on first use, not at start: the credential store costs a start-up several round
    // trips.
    if (m_secretsLoaded)
        return;
    // The flag is set before the reads, so a read that fails is not tried again on the next call.
    m_secretsLoaded = true;
    // When the store has no entry or cannot be read, each secret keeps the value already held: the
    // token keeps the INI's or built-in value, and the database password keeps its default.
    m_connection.dcsToken =
        m_secrets->read(QLatin1String(SecretStore::kDcsToken)).value_or(m_connection.dcsToken);
    m_connection.aircraftDbPassword =
        m_secrets->read(QLatin1String(SecretStore::kAircraftDbPassword))
            .value_or(m_connection.aircraftDbPassword);
    // Without a stored SMTP password, the first agency record's EmailPassword is used, or an empty
    // one when there is no record.
    m_smtpPassword = m_secrets->read(QLatin1String(SecretStore::kSmtpPassword))
                         .value_or(m_agency.empty() ? QString() : m_agency.front().EmailPassword);
}

QString Station::smtpPassword() {
    loadSecrets();
    return m_smtpPassword;
}

Station::DcsOutcome Station::postToDcs(const char* path, const QByteArray& body) {
    loadSecrets();
    const QString base = m_connection.dcsBaseUrl.trimmed();
    const QString token = m_connection.dcsToken;
    // Without a base URL or a token, nothing is sent and the agent is told. The default outcome is
    // returned, which callers tell apart from Unanswered and Answered.
    if (base.isEmpty() || token.isEmpty()) {
        tell(Notice::Kind::Error, QString::fromLatin1(dcsmessages::kNotConfigured));
        return {};
    }
    const HttpRequest request =
        dcsRequest(base + QLatin1String(path), token, body, m_connection.dcsTimeouts,
                   m_connection.maxBodyBytes, m_connection.caBundle);
    DcsOutcome outcome;
    // The outcome stays Unanswered when the agent cancels or the transport fails, and becomes
    // Answered only once a response has arrived.
    outcome.kind = DcsOutcome::Kind::Unanswered;
    HttpResponse& response = outcome.response;
    // The request copy points at the runner's cancel flag, so the agent can stop the wait.
    // response is read only after m_runner returns, so the runner must have finished the work by
    // then.
    m_runner(tr("Waiting for the DCS…"), [&](const std::atomic<bool>& cancel) {
        HttpRequest cancellable = request;
        cancellable.cancel = &cancel;
        response = performHttpRequest(cancellable);
    });
    // No notice on cancel. requestFlightList() still goes on to offer a kept list.
    if (response.failure == HttpResponse::Failure::Cancelled)
        return outcome; // the agent chose to stop; nothing to report
    if (!response.transportOk()) {
        tell(Notice::Kind::Error, dcsmessages::transport(response.errorCode, response.errorText));
        return outcome;
    }
    // A status other than 200 is warned about but still counts as Answered. Callers check the
    // status before they keep the answer.
    if (response.status != 200)
        tell(Notice::Kind::Warning,
             dcsmessages::status(response.status, QString::fromUtf8(response.body)));
    outcome.kind = DcsOutcome::Kind::Answered;
    return outcome;
}

// ---------------------------------------------------------------------------------------------
// Working without the DCS

DcsAnswerKey Station::answerKey(const QDate& date, const QString& departure,
                                const QString& registration, const QString& flight) const {
    // The DCS base URL is part of the key, so answers kept from one DCS are never offered while
    // another is configured.
    return normalisedKey({m_connection.dcsBaseUrl, date, departure, registration, flight});
}

void Station::keepAnswer(const DcsAnswerKey& key, const QString& text) {
    // A file written and synced to disk is no reason to keep the list or the sheet waiting.
    const QDateTime fetched = m_options.now();
    // The task captures copies, because it runs later on the pool thread, after the caller's
    // values may be gone.
    m_keeping.start([this, key, text, fetched] {
        const Status kept = m_cache.keep(key, text, fetched);
        if (!kept)
            QMetaObject::invokeMethod(
                this,
                [this, error = kept.error] {
                    tell(Notice::Kind::Line,
                         tr("The DCS's answer was not kept for working offline: %1").arg(error));
                },
                Qt::QueuedConnection);
    });
}

void Station::finishKeeping() {
    m_keeping.waitForDone();
}

std::optional<KeptAnswer> Station::offerKept(const DcsAnswerKey& key, const QString& question) {
    // Waiting first lets an answer that is still being written be found.
    finishKeeping();
    const QDateTime now = m_options.now();
    DcsCache::Lookup found = m_cache.find(key, now);
    // A problem with the cache is told even when an answer is found, before the question is asked.
    if (!found.problem.isEmpty())
        tell(Notice::Kind::Line, found.problem);
    if (!found.answer)
        return std::nullopt;
    // What went wrong is told first; the question follows it.
    if (!m_question || !m_question(question.arg(fetchedAtText(found.answer->fetched, now),
                                                ageText(found.answer->fetched, now))))
        return std::nullopt;
    return std::move(found.answer);
}

QString Station::offlineText() const {
    const QDateTime now = m_options.now();
    QStringList parts;
    // Either part may be missing, and with neither the result is empty. With only kept flights, it
    // reads "Offline: flights as fetched at …".
    if (m_flightsKeptAt)
        parts << tr("flights as fetched at %1").arg(fetchedAtText(*m_flightsKeptAt, now));
    if (const std::optional<QDateTime>& manifest = m_session->manifestKeptAt())
        parts << tr("manifest as fetched at %1").arg(fetchedAtText(*manifest, now));
    return parts.isEmpty() ? QString() : tr("Offline: %1").arg(parts.join(QStringLiteral(", ")));
}

void Station::setFlightsKeptAt(std::optional<QDateTime> fetched) {
    m_flightsKeptAt = std::move(fetched);
    emit offlineChanged();
}

// ---------------------------------------------------------------------------------------------
// The day's flights

void Station::importFlights(const QString& registration, const QString& departure) {
    // The list is emptied before the request, so a failed request shows no rows from the last
    // list.
    m_flights.clear();
    // No flight of the new list is selected yet: nothing of the last one may be printed or
    // reported as if it belonged to it.
    replaceSession(std::make_unique<SheetSession>(m_session->carriedOver(), sheetSettings()));
    // The new list is not from the cache until offerKeptFlights() says so.
    setFlightsKeptAt(std::nullopt);
    emit crewChoicesChanged();
    requestFlightList(registration, departure);
}

namespace {

// The list ends sorted by departure time, rows of the same time in answer order.
void sortByTime(std::vector<FlightRow>& rows) {
    // stable_sort keeps the answer order for rows with equal times.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FlightRow& a, const FlightRow& b) { return a.time < b.time; });
}

} // namespace

void Station::requestFlightList(const QString& registration, const QString& departure) {
    const QByteArray body =
        flightListBody(pointOfSale(), departure, QString(), registration, m_flightDate);
    const DcsOutcome outcome = postToDcs(kFlightListPath, body);
    // When nothing was sent because the DCS is not configured, no kept list is offered; the agent
    // has already been told.
    if (outcome.kind == DcsOutcome::Kind::NotSent)
        return;
    if (outcome.kind == DcsOutcome::Kind::Answered) {
        const QString text = QString::fromUtf8(outcome.response.body);
        FlightListReading reading = readFlightList(text);
        // Rows are shown whenever there are any, even alongside a reading failure. For example, a
        // failed reading with 3 rows shows the 3 rows and the error. A failed reading with no rows
        // leaves the list empty.
        if (!reading.rows.empty() || !reading.failure) {
            sortByTime(reading.rows);
            m_flights.setRows(std::move(reading.rows));
        }
        if (reading.failure)
            tell(Notice::Kind::Error, dcsmessages::reading(*reading.failure, text));
        // Only a clean 200 answer is kept and ends the request here. A status other than 200, an
        // unreadable answer or a request with no answer goes on to the kept list.
        if (outcome.response.status == 200 && !reading.failure) {
            keepAnswer(answerKey(m_flightDate, departure, registration, {}), text);
            return;
        }
    }
    // Also reached after a cancelled request or a transport failure.
    offerKeptFlights(registration, departure);
}

void Station::offerKeptFlights(const QString& registration, const QString& departure) {
    const QString question =
        tr("The DCS could not be reached. Show the flights as fetched at %1 (%2)?");
    const DcsAnswerKey key = answerKey(m_flightDate, departure, registration, {});
    std::optional<KeptAnswer> kept;
    // Pending writes are finished before the cache is searched below.
    finishKeeping();
    // A list for one aircraft can also come from the whole day's list kept earlier.
    bool filter = false;
    // An aircraft's own kept list comes first. Only when none is kept for it is the whole day's
    // list for that departure offered, and then filtered to that aircraft.
    if (key.registration.isEmpty() || m_cache.find(key, m_options.now()).answer) {
        kept = offerKept(key, question);
    } else {
        filter = true;
        kept = offerKept(answerKey(m_flightDate, departure, {}, {}), question);
    }
    if (!kept)
        return;
    FlightListReading reading = readFlightList(kept->text);
    if (reading.failure) {
        // A kept answer that cannot be read is removed, so it is not offered again.
        m_cache.forget(kept->key);
        tell(Notice::Kind::Line, tr("The kept flight list could not be read; it was removed."));
        return;
    }
    if (filter)
        std::erase_if(reading.rows, [&key](const FlightRow& row) {
            // Each row's aircraft is trimmed and upper-cased before it is compared with the key's
            // registration as answerKey() produced it.
            return row.aircraft.trimmed().toUpper() != key.registration;
        });
    sortByTime(reading.rows);
    m_flights.setRows(std::move(reading.rows));
    // The kept list's fetch time feeds offlineText() and emits offlineChanged().
    setFlightsKeptAt(kept->fetched);
}

std::optional<ManifestReading> Station::requestManifest(const SelectedFlight& flight,
                                                        const PointOfSale& pointOfSale,
                                                        bool& failed) {
    const QByteArray body =
        manifestBody(pointOfSale, flight.departure, flight.date, flight.flightNumber);
    const DcsOutcome outcome = postToDcs(kManifestPath, body);
    // failed tells selectFlight() whether to offer a kept manifest. It starts true for Unanswered
    // and Answered and false when nothing was sent, and only a clean 200 answer clears it.
    failed = outcome.kind != DcsOutcome::Kind::NotSent;
    if (outcome.kind != DcsOutcome::Kind::Answered)
        return std::nullopt;
    const QString text = QString::fromUtf8(outcome.response.body);
    ManifestReading reading = readManifest(text);
    // Each failure is told on its own, together with the answer text.
    for (const QString& failure : reading.failures)
        tell(Notice::Kind::Error, dcsmessages::reading(failure, text));
    if (outcome.response.status == 200 && reading.failures.isEmpty()) {
        failed = false;
        keepAnswer(answerKey(flight.date, flight.departure, {}, flight.flightNumber), text);
    }
    // The reading is returned even with failures or a status other than 200, so its readable part
    // still goes on the sheet.
    return reading;
}

void Station::offerKeptManifest() {
    // By now finish() in selectFlight() has made the new session current, so this is the newly
    // selected flight.
    const SelectedFlight& flight = m_session->flight();
    const std::optional<KeptAnswer> kept =
        offerKept(answerKey(flight.date, flight.departure, {}, flight.flightNumber),
                  tr("Use the manifest as fetched at %1 (%2)?"));
    if (!kept)
        return;
    ManifestReading reading = readManifest(kept->text);
    if (!reading.failures.isEmpty()) {
        m_cache.forget(kept->key);
        tell(Notice::Kind::Line, tr("The kept manifest could not be read; it was removed."));
        return;
    }
    // The manifest's fetch time is stored in the session, which makes it show in offlineText();
    // offlineChanged() then updates the windows.
    m_session->applyManifest(std::move(reading), kept->fetched);
    m_session->finishSelection(LightState::Neutral);
    emit offlineChanged();
}

// ---------------------------------------------------------------------------------------------
// The flight on the sheet

void Station::replaceSession(std::unique_ptr<SheetSession> session) {
    // last lives until the function returns, so the old session outlasts every emit below.
    const std::unique_ptr<SheetSession> last = std::exchange(m_session, std::move(session));
    // disconnect(this) cuts every connection from the old session to the Station, so its signals
    // no longer reach the windows.
    if (last)
        last->disconnect(this);
    connect(m_session.get(), &SheetSession::sheetChanged, this, &Station::sheetChanged);
    connect(m_session.get(), &SheetSession::lightChanged, this, &Station::lightChanged);
    // The windows let go of the last session's passengers before they are gone.
    emit sessionChanged();
    emit offlineChanged();
    emit sheetChanged();
    // The new session's light is announced with an empty tooltip.
    emit lightChanged(m_session->light(), QString());
}

bool Station::selectFlight(int row) {
    // All rows are unchecked first, so a row out of range leaves no row checked.
    m_flights.uncheckAll();
    if (row < 0 || row >= m_flights.rowCount())
        return false;
    const FlightRow& chosen = m_flights.row(row);
    // The new session takes the row's flight, the current flight date and the carried-over codes.
    // It is not made current until finish() runs.
    auto session = std::make_unique<SheetSession>(
        SelectedFlight{chosen.aircraft, m_fleet.typeOf(chosen.aircraft), chosen.flightNumber,
                       chosen.departure, m_flightDate},
        m_session->carriedOver(), sheetSettings());
    m_flights.setChecked(row, true);
    const QString tail = chosen.aircraft;

    // The new flight goes on the sheet whole, once the selection is done: the window shows no
    // half-selected flight while the manifest is on its way, the sheet is recalculated once
    // whichever way the selection ends, and what went wrong is told after.
    QList<Notice> held;
    // m_heldNotices points at a local list. Every return below goes through finish(), which clears
    // the pointer before held goes out of scope.
    m_heldNotices = &held;
    // finish() returns crewRefilled, so selectFlight() returns false when the aircraft file was
    // refused or missing. It returns true once the crew came from personnel.
    const auto finish = [&](LightState light, bool crewRefilled) {
        session->finishSelection(light);
        replaceSession(std::move(session));
        if (crewRefilled)
            emit crewChoicesChanged();
        m_heldNotices = nullptr;
        for (const Notice& n : held)
            emit notice(n);
        return crewRefilled;
    };
    // The tail comes from the DCS and becomes part of a file name: it must name a file in the
    // data folder and nothing else.
    // Without the aircraft's file the crew choosers keep what they offered.
    session->setCrewChoices(m_session->crewChoices());
    if (!isPlainFileName(tail)) {
        tell(Notice::Kind::Exclamation,
             tr("The aircraft registration \"%1\" cannot name an aircraft file, so the sheet "
                "stays empty for this flight.")
                 .arg(tail));
        // A refused tail gives the Changed light, an empty sheet and no manifest request.
        return finish(LightState::Changed, false);
    }
    AircraftConfigTable file;
    readAircraftFile(file, m_dataFolder, tail);
    // An empty table means there is no aircraft file for the tail, or nothing in it could be read.
    // The flight still goes on the sheet, empty, with no manifest request.
    if (file.empty())
        return finish(LightState::Changed, false);
    // Bad values and bad balance rows do not stop the selection; they are told together in one
    // notice.
    const AircraftFileProblems problems = session->applyAircraftFile(std::move(file));
    QStringList told;
    if (!problems.values.isEmpty())
        told << tr("The aircraft file EFB_AC_%1.cdb has values that are not numbers:\n%2")
                    .arg(tail, problems.values.join(u'\n'));
    if (!problems.balance.isEmpty())
        told << tr("The aircraft file EFB_AC_%1.cdb has balance rows that cannot be used, so "
                   "balance is not worked out:\n%2")
                    .arg(tail, problems.balance.join(u'\n'));
    if (!told.isEmpty())
        tell(Notice::Kind::Exclamation, told.join(QStringLiteral("\n\n")));

    // Crew choices now come from personnel, matched on the aircraft type and the departure, in
    // place of the choices carried over from the last flight.
    session->setCrewChoices(volantix::crewChoices(personnel(), session->flight().aircraftType,
                                                  session->flight().departure));
    // The manifest request carries the codes this aircraft's file set.
    bool failed = false;
    if (std::optional<ManifestReading> manifest =
            requestManifest(session->flight(), session->carriedOver().pointOfSale, failed))
        session->applyManifest(std::move(*manifest));
    finish(LightState::Neutral, true);
    // The flight is on the sheet and what went wrong told; then the kept manifest is offered.
    if (failed)
        offerKeptManifest();
    return true;
}

void Station::setSheetText(int field, const QString& text, bool stillTyping) {
    m_session->setSheetText(field, text, stillTyping);
}

void Station::toggleRush(int row) {
    m_session->toggleRush(row);
}

void Station::crewChosen() {
    m_session->crewChosen();
}

QString Station::logoPath() const {
    // The logo is found in any letter case; the result is empty when there is no logo file.
    return findFileNoCase(m_options.programFolder, QStringLiteral("Logo.jpg")).value_or(QString());
}

SheetSettings Station::sheetSettings() const {
    // The weight unit comes from sheet/unit, which read() limits to "kg" or "lb".
    return {weightUnit(m_connection.unit)};
}

IssueContext Station::issueContext() const {
    // The agency name is empty when there is no agency record.
    return {m_agency.empty() ? QString() : m_agency.front().AgencyName, logoPath(),
            m_connection.preparedBy, QStringLiteral("Volantix %1").arg(m_version)};
}

SheetDocumentInput Station::issue(const ShownFlight& shown, const QDateTime& issued) const {
    return m_session->issue(shown, issueContext(), issued);
}

// ---------------------------------------------------------------------------------------------
// The archive

SheetArchive Station::archive() const {
    return SheetArchive(m_dataFolder);
}

void Station::setPdfRenderer(PdfRenderer renderer) {
    m_pdfRenderer = std::move(renderer);
}

Status Station::keepRecord(SheetRecord record) {
    // The station is named after the program folder's last path component; for example,
    // /srv/stations/North gives "North".
    record.station = QFileInfo(m_options.programFolder).fileName();
    // The PDF is drawn from the same input as the record, so the two say the same.
    QByteArray pdf;
    QString pdfProblem;
    // Without a renderer, pdf stays empty, and only the archive's own PDF problem, if any, is
    // reported.
    if (m_pdfRenderer) {
        const Result<QByteArray> drawn = m_pdfRenderer(makeSheetDocument(record.sheet));
        if (drawn)
            pdf = *drawn;
        else
            pdfProblem = drawn.error();
    }
    const Result<ArchivedRecord> kept = archive().write(record, pdf);
    if (!kept) {
        tell(Notice::Kind::Warning,
             tr("The record of this sheet was not kept in the archive.\n%1").arg(kept.error()),
             tr("Archive"));
        // When the record itself failed, the warning above is the only one; no PDF warning
        // follows.
        return kept.status();
    }
    if (pdfProblem.isEmpty())
        pdfProblem = kept->pdfProblem;
    if (!pdfProblem.isEmpty()) {
        tell(Notice::Kind::Warning,
             tr("The record of this sheet was kept, but not its PDF.\n%1").arg(pdfProblem),
             tr("Archive"));
        // Returns a failure even though the record was kept, so callers learn that the PDF is
        // missing.
        return Status::failure(pdfProblem);
    }
    return Status::success();
}

Status Station::keepIssued(const SheetDocumentInput& issued, SheetAction action,
                           const QString& savedTo) {
    SheetRecord record;
    record.action = action;
    record.savedTo = savedTo;
    record.sheet = issued;
    return keepRecord(std::move(record));
}

// ---------------------------------------------------------------------------------------------
// Personnel

const PersonnelTable& Station::personnel() {
    // The personnel file is read on first use, from the data folder chosen at load().
    m_personnel->ensureRead();
    return m_personnel->people();
}

Status Station::addPerson(const PersonInput& input) {
    // Input that fails the check is told with its own title, and nothing is written.
    if (const Status checked = checkPersonInput(input); !checked) {
        tell(Notice::Kind::Exclamation, checked.error, checked.title);
        return checked;
    }
    return toldOfChange(m_personnel->add(recordFromInput(input)),
                        tr("The person was not saved.\n%1"));
}

Status Station::deletePerson(const PersonnelRecord& person) {
    return toldOfChange(m_personnel->remove(person), tr("The person was not deleted.\n%1"));
}

Status Station::toldOfChange(const PersonnelList::Changed& changed, const QString& notDone) {
    // When the change failed, the error is put into the caller's "%1" message.
    if (!changed) {
        tell(Notice::Kind::Error, notDone.arg(changed.error()));
        return changed.status();
    }
    // A true value means another station had changed the file since it was read here.
    if (*changed)
        tell(Notice::Kind::Information,
             tr("Another station changed %1 since it was read here; the list now shows its "
                "changes too.")
                 .arg(QFileInfo(m_personnel->path()).fileName()));
    return Status::success();
}

// ---------------------------------------------------------------------------------------------
// Mail

Status Station::sendMail(const SmtpAccount& account, const EmailMessage& message) {
    Status sent;
    // sent is read only after the runner returns, which depends on the same rule as postToDcs().
    m_runner(tr("Sending mail…"),
             [&](const std::atomic<bool>& cancel) { sent = sendEmail(account, message, &cancel); });
    return sent;
}

Status Station::sendWithLight(const SmtpAccount& account, const EmailMessage& message) {
    const Status sent = sendMail(account, message);
    // The light says whether; its tooltip says why, for the agent who asks.
    if (sent)
        m_session->setLight(LightState::Sent);
    else
        m_session->setLight(LightState::Failed, tr("Not sent: %1").arg(sent.error));
    return sent;
}

Result<MailSettings> Station::usableMailSettings() {
    Result<MailSettings> settings =
        readMailSettings(m_agency, smtpPassword(), m_connection.caBundle);
    if (!settings) {
        // Set to Failed without a tooltip; the notice carries the reason.
        m_session->setLight(LightState::Failed);
        tell(Notice::Kind::Exclamation, tr("Nothing was sent. %1").arg(settings.error()));
    }
    return settings;
}

Status Station::sendReport(const ShownFlight& shown) {
    // Sent or not, the sheet as it stood at the click is kept; keeping it comes after the mail,
    // so a record that cannot be written never holds the report back.
    SheetRecord record;
    // The sheet is issued with the UTC time of the click, before any mail is sent.
    record.sheet = issue(shown, QDateTime::currentDateTimeUtc());
    Status sent;
    if (const Result<MailSettings> settings = usableMailSettings(); !settings) {
        sent = settings.status();
    } else {
        // Each message goes through sendWithLight(), so the light follows each send.
        const MailSend send = [this](const SmtpAccount& account, const EmailMessage& message) {
            return sendWithLight(account, message);
        };
        const ReportSending sending =
            sendBaggageReport(reportInputOf(record.sheet, m_flightDate), personnel(), *settings,
                              send, m_options.reportLocale);
        sent = sending.status;
        record.mailTo = sending.to;
        record.mailBcc = sending.bcc;
        record.mailSubject = sending.subject;
        record.mailBody = sending.htmlBody;
        // When the report is refused, the light is forced to Failed and the agent is told here.
        if (sending.refused) {
            m_session->setLight(LightState::Failed);
            tell(Notice::Kind::Exclamation, tr("The report was not sent. %1").arg(sent.error));
        }
    }
    // The recorded action and reason follow the final status, including a refusal by the mail
    // settings.
    record.action = sent ? SheetAction::Sent : SheetAction::Failed;
    record.reason = sent ? QString() : sent.error;
    // The record's own Status is not returned; keepRecord() has already told the agent of any
    // problem.
    keepRecord(std::move(record));
    return sent;
}

Status Station::sendGroupEmail(const GroupFilter& filter, const QString& subject,
                               const QString& message) {
    // Both fields are checked before the mail settings, so an empty subject never touches the
    // credential store.
    if (subject.isEmpty() || message.isEmpty()) {
        const QString title = tr("Missing Subject or Message");
        const QString text = tr("Enter a Subject and Message");
        tell(Notice::Kind::Plain, text, title);
        return Status::failure(text, title);
    }
    const Result<MailSettings> settings = usableMailSettings();
    if (!settings)
        return settings.status();
    // One refused address does not stop the walk; the agent is told afterwards who did not get
    // the message, and the light stays red even when the last one went out.
    QStringList failed;
    const PersonnelTable& people = personnel();
    for (const size_t index : groupRecipients(people, filter)) {
        const QString& address = people[index].Email;
        const EmailMessage mail{settings->from, address, QString(), subject,
                                preformattedHtml(message)};
        // Each send sets the light. A later success turns it green again until the final check
        // below sets it to Failed.
        if (const Status sent = sendWithLight(settings->account, mail); !sent)
            failed.append(tr("%1: %2").arg(address, sent.error));
    }
    if (failed.isEmpty())
        return Status::success();
    // For example, two refused addresses give "Not sent to: a@x: reason; b@y: reason" as the
    // tooltip.
    m_session->setLight(LightState::Failed,
                        tr("Not sent to: %1").arg(failed.join(QStringLiteral("; "))));
    const QString text = tr("The message was not sent to:\n%1").arg(failed.join(u'\n'));
    tell(Notice::Kind::Exclamation, text);
    return Status::failure(text);
}

// ---------------------------------------------------------------------------------------------
// Settings

CheckedAgencySettings Station::saveSettings(const AgencySettings& typed,
                                            const ConnectionSettings& connection) {
    // On refusal, checked still carries the port made usable, so the window can show it.
    CheckedAgencySettings checked = checkAgencySettings(typed);
    if (!checked.status) {
        tell(Notice::Kind::Exclamation, checked.status.error, checked.status.title);
        return checked;
    }
    // This marks the secrets as loaded, so a later first use does not read the store over the
    // values this save puts in place.
    loadSecrets();
    // The secrets first: a settings file that no longer holds the password is only written once
    // the password is kept elsewhere (or, without a store, for this session).
    m_secrets->write(QLatin1String(SecretStore::kSmtpPassword), checked.settings.EmailPassword);
    m_secrets->write(QLatin1String(SecretStore::kDcsToken), connection.dcsToken);
    m_secrets->write(QLatin1String(SecretStore::kAircraftDbPassword),
                     connection.aircraftDbPassword);

    // The work is done on a copy, so a failed write leaves m_agency as it was. Records after the
    // first are written back unchanged.
    AgencyTable updated = m_agency;
    if (updated.empty())
        updated.emplace_back();
    // storedAgencySettings() leaves the password out of the file.
    updated.front() = storedAgencySettings(checked.settings);
    if (const Status stored = writeAgencyFile(updated, m_options.programFolder, kSettingsFile);
        !stored) {
        tell(Notice::Kind::Error, tr("The settings were not saved.\n%1").arg(stored.error));
        checked.status = stored;
        return checked;
    }
    // The agency file may already be written when this fails; the Station then keeps its old
    // settings in memory.
    if (const Status stored = connection.write(m_options.programFolder); !stored) {
        tell(Notice::Kind::Error,
             tr("The connection settings were not saved.\n%1").arg(stored.error));
        checked.status = stored;
        return checked;
    }
    // The Station switches only after both files are written.
    m_agency = std::move(updated);
    m_connection = connection;
    // The typed password is used from now on, without reading the store again.
    m_smtpPassword = checked.settings.EmailPassword;
    return checked;
}

// ---------------------------------------------------------------------------------------------
// The version check and downloads

std::optional<VersionDecision> Station::checkVersion(const PageText& pageText) {
    const QString host = m_connection.updateSiteHost;
    // Without a host, no check is made; the result is the same as for a page that could not be
    // read.
    if (host.isEmpty())
        return std::nullopt;
    const HttpRequest request = versionPageRequest(host, m_connection.caBundle);
    HttpResponse response;
    m_runner(tr("Looking for a new version…"), [&](const std::atomic<bool>& cancel) {
        HttpRequest cancellable = request;
        cancellable.cancel = &cancel;
        response = performHttpRequest(cancellable);
    });
    const std::optional<QString> markup = versionPageMarkup(response);
    if (!markup)
        return std::nullopt;
    // The caller's pageText() turns the page markup into text before the version is decided.
    return decideVersion(pageText(*markup), m_version, host);
}

bool Station::download(const QString& url, const QString& savePath, const QString& userName,
                       const QString& password) {
    DownloadResult result;
    m_runner(tr("Downloading %1…").arg(QUrl(url).fileName()), [&](const std::atomic<bool>& cancel) {
        DownloadOptions options;
        options.caBundle = m_connection.caBundle;
        options.cancel = &cancel;
        result = downloadFile(url, savePath, userName, password, options);
    });
    // A failure without a message is not told.
    if (!result.ok && !result.message.isEmpty())
        tell(Notice::Kind::Exclamation, result.message);
    return result.ok;
}

Result<QString> Station::downloadInstaller(const QString& installerUrl, const QString& folder) {
    const QString target = QDir(folder).filePath(QLatin1String(kInstallerFileName));
    // A user's download folder need not exist yet (a fresh account, a desktop without one).
    if (!QDir().mkpath(folder)) {
        const QString why = tr("The installer was not saved: the folder %1 cannot be made.")
                                .arg(QDir::toNativeSeparators(folder));
        tell(Notice::Kind::Exclamation, why);
        return Status::failure(why);
    }
    if (!download(installerUrl, target, QString(), QString()))
        return Status::failure(tr("The installer was not saved."));
    // The installer is saved for the agent to run; nothing downloaded is started.
    tell(Notice::Kind::Information,
         tr("The installer was saved as %1. Close Volantix before you run it.")
             .arg(QDir::toNativeSeparators(target)));
    return target;
}

DatabaseDownloadOutcome Station::downloadAircraftDatabase(const QString& databaseName,
                                                          const QString& folder) {
    // The aircraft database password may come from the store.
    loadSecrets();
    DatabaseDownloadOutcome outcome;
    const Result<DatabaseDownloadPlan> plan =
        planDatabaseDownload(m_connection.aircraftDbBaseUrl, databaseName, folder);
    if (!plan) {
        outcome.lastOk = false;
        tell(Notice::Kind::Exclamation, plan.error());
        return outcome;
    }
    const auto fetch = [&](const QString& file) {
        // Each fetch replaces lastOk, so the outcome reflects the last file fetched.
        outcome.lastOk = download(plan->fileUrl(file), plan->savePath(file),
                                  m_connection.aircraftDbUser, m_connection.aircraftDbPassword);
    };
    // The fleet list comes first, because the aircraft files to fetch are read from it.
    fetch(QLatin1String(kFleetListFile));

    // The fleet is read again from the data folder in force since start, from empty, so a
    // second download does not list every aircraft twice.
    outcome.fleet = refillFleet(FleetRefillFrom::Download);
    outcome.fleetRefilled = true;
    for (const AircraftFileToFetch& file : aircraftFilesOf(m_fleetList)) {
        if (!file.refusal.isEmpty()) {
            // A refused aircraft sets lastOk to false, but the loop goes on, and a later fetch
            // sets lastOk again.
            outcome.lastOk = false;
            tell(Notice::Kind::Exclamation, file.refusal);
            continue;
        }
        fetch(file.file);
    }
    return outcome;
}

} // namespace volantix
