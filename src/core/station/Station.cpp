#include "station/Station.h"

#include "Version.h"
#include "archive/SheetArchive.h"
#include "common/DataFileLock.h"
#include "common/HttpClient.h"
#include "common/TextFiles.h"
#include "dcs/DcsAnswers.h"
#include "dcs/FlightDate.h"
#include "loadsheet/AircraftSheet.h"
#include "loadsheet/Plausibility.h"
#include "mail/BaggageReport.h"
#include "mail/CarrierGateways.h"
#include "mail/MailSettings.h"
#include "setup/SecretStore.h"
#include "update/DatabaseDownload.h"
#include "update/Download.h"
#include "update/VersionCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace volantix {

namespace {

const QString kSettingsFile = QLatin1String(kAgencyFile);
const QString kFleetFile = QStringLiteral("ACInfo");
const QString kPersonnelFile = QStringLiteral("Personnel.csv");

// What the aircraft box says when there is no fleet to filter the day's flights by.
bool namesNoAircraft(const QString& text) {
    return text == u"No Aircraft" || text == u"Not found";
}

} // namespace

Station::Station(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)),
      m_secrets(std::make_unique<SecretStore>(m_options.secretService)) {
    qRegisterMetaType<volantix::Notice>();
}

Station::~Station() = default;

void Station::setRunner(Runner runner) {
    m_runner = runner ? std::move(runner) : Runner(runHere);
}

void Station::tell(Notice::Kind kind, const QString& text, const QString& title) {
    if (m_heldNotices) {
        m_heldNotices->append(Notice{kind, text, title});
        return;
    }
    emit notice(Notice{kind, text, title});
}

void Station::setLight(LightState state, const QString& reason) {
    m_light = state;
    emit lightChanged(state, reason);
}

// ---------------------------------------------------------------------------------------------
// The start

void Station::load() {
    m_appVersion = QStringLiteral("%1.%2").arg(kVersionMajor).arg(kVersionMinor);
    m_flightDate = QDate::currentDate();
    m_pos = {QStringLiteral("HZK07WUAG"), QStringLiteral("HZK07WUT05")};
    m_startNotices.clear();

    m_rs.clear();
    m_connection = ConnectionSettings::read(m_options.programFolder);
    LoadFromCSV(m_rs, m_options.programFolder, kSettingsFile);
    chooseDataFolder();
    m_carrierGateways = CarrierGateways();
    refillFleet(FleetRefillFrom::Start);
}

void Station::chooseDataFolder() {
    const QString& home = m_options.programFolder;
    if (m_rs.empty()) {
        m_networkPath = home;
    } else {
        const QString& stored = m_rs.front().NetworkPath;
        // A relative data folder (the demo's ".") is taken from the program folder.
        m_networkPath =
            QDir::isRelativePath(stored) ? QDir::cleanPath(QDir(home).filePath(stored)) : stored;
    }
    if (!QFileInfo(m_networkPath).isDir())
        m_startNotices.append(
            tr("Data folder not found: %1. Fleet, aircraft and personnel files cannot be read "
               "until it exists; choose another in Agency Setup.")
                .arg(QDir::toNativeSeparators(m_networkPath)));
}

QString Station::dataFolderSetting() const {
    return m_rs.empty() ? m_options.programFolder : m_rs.front().NetworkPath;
}

FleetRefill Station::refillFleet(FleetRefillFrom from) {
    m_rs2.clear();
    LoadACInfoFromCSV(m_rs2, m_networkPath, kFleetFile);
    FleetRefill refill;
    refill.leftOut = m_fleet.fill(m_rs2);
    if (refill.leftOut > 0) {
        if (from == FleetRefillFrom::Start)
            m_startNotices.append(
                tr("The fleet list holds %1 aircraft; only the first %2 are used, %3 left out.")
                    .arg(m_rs2.size())
                    .arg(FleetSlots::kCount)
                    .arg(refill.leftOut));
        else
            tell(Notice::Kind::Exclamation,
                 tr("The fleet list holds %1 aircraft more than the %2 this program keeps; only "
                    "the first %2 are used.")
                     .arg(refill.leftOut)
                     .arg(FleetSlots::kCount));
        m_rs2.resize(FleetSlots::kCount);
    }
    for (const FleetEntry& entry : m_rs2)
        refill.tails.append(entry.ACtail);
    // The personnel screen offers the types of the fleet it started with; a download that
    // leaves no fleet takes them away.
    if (from == FleetRefillFrom::Start || m_rs2.empty()) {
        m_personnelTypes.clear();
        for (const FleetEntry& entry : m_rs2) {
            if (!m_personnelTypes.contains(entry.ACtype))
                m_personnelTypes.append(entry.ACtype);
        }
    }
    return refill;
}

// ---------------------------------------------------------------------------------------------
// The working day and the DCS

void Station::setFlightDay(int daysFromToday) {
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
    m_secretsLoaded = true;
    m_connection.dcsToken =
        m_secrets->read(QLatin1String(SecretStore::kDcsToken)).value_or(m_connection.dcsToken);
    m_connection.aircraftDbPassword =
        m_secrets->read(QLatin1String(SecretStore::kAircraftDbPassword))
            .value_or(m_connection.aircraftDbPassword);
    m_smtpPassword = m_secrets->read(QLatin1String(SecretStore::kSmtpPassword))
                         .value_or(m_rs.empty() ? QString() : m_rs.front().EmailPassword);
}

QString Station::smtpPassword() {
    loadSecrets();
    return m_smtpPassword;
}

std::optional<HttpResponse> Station::postToDcs(const char* path, const QByteArray& body) {
    loadSecrets();
    const QString base = m_connection.dcsBaseUrl.trimmed();
    const QString token = m_connection.dcsToken;
    if (base.isEmpty() || token.isEmpty()) {
        tell(Notice::Kind::Error, QString::fromLatin1(dcsmessages::kNotConfigured));
        return std::nullopt;
    }
    const HttpRequest request =
        dcsRequest(base + QLatin1String(path), token, body, m_connection.dcsTimeouts,
                   m_connection.maxBodyBytes, m_connection.caBundle);
    HttpResponse response;
    m_runner(tr("Waiting for the DCS…"), [&](const std::atomic<bool>& cancel) {
        HttpRequest cancellable = request;
        cancellable.cancel = &cancel;
        response = performHttpRequest(cancellable);
    });
    if (response.failure == HttpResponse::Failure::Cancelled)
        return std::nullopt; // the agent chose to stop; nothing to report
    if (!response.transportOk()) {
        tell(Notice::Kind::Error, dcsmessages::transport(response.errorCode, response.errorText));
        return std::nullopt;
    }
    if (response.status != 200)
        tell(Notice::Kind::Warning,
             dcsmessages::status(response.status, QString::fromUtf8(response.body)));
    return response;
}

void Station::importFlights(const QString& aircraftBoxText, const QString& departure) {
    m_crew = {};
    emit crewChoicesChanged();
    m_flights.clear();
    m_passengers.clear();
    const QString registration = namesNoAircraft(aircraftBoxText) ? QString() : aircraftBoxText;
    KIUFlightsRequest(registration, m_flightDate, departure, QString());
}

void Station::KIUFlightsRequest(const QString& flightRegistration, const QDate& departureDate,
                                const QString& deptLocation, const QString& arrvLocation) {
    const QByteArray body =
        flightListBody(m_pos, deptLocation, arrvLocation, flightRegistration, departureDate);
    const std::optional<HttpResponse> response = postToDcs(kFlightListPath, body);
    if (!response)
        return;
    const QString text = QString::fromUtf8(response->body);
    FlightListReading reading = readFlightList(text);
    if (!reading.rows.empty() || !reading.failure) {
        // The list ends sorted by departure time, rows of the same time in answer order.
        std::stable_sort(reading.rows.begin(), reading.rows.end(),
                         [](const FlightRow& a, const FlightRow& b) { return a.time < b.time; });
        m_flights.setRows(std::move(reading.rows));
        m_passengers.clear();
    }
    if (reading.failure)
        tell(Notice::Kind::Error, dcsmessages::reading(*reading.failure, text));
}

void Station::readManifestAnswer(const QString& flightNumber, const QDate& departureDate,
                                 const QString& flightDeparture, std::vector<PassengerRow>& rows) {
    const QByteArray body = manifestBody(m_pos, flightDeparture, departureDate, flightNumber);
    const std::optional<HttpResponse> response = postToDcs(kManifestPath, body);
    if (!response)
        return;
    const QString text = QString::fromUtf8(response->body);
    ManifestReading reading = readManifest(text);
    m_sheet.setText(LoadSheet::BagWeight, QString::number(reading.totalBagWeight));
    if (!reading.rows.empty()) {
        rows.insert(rows.end(), std::make_move_iterator(reading.rows.begin()),
                    std::make_move_iterator(reading.rows.end()));
        // Heaviest bags load first; equal weights keep the manifest's order.
        std::stable_sort(
            rows.begin(), rows.end(),
            [](const PassengerRow& a, const PassengerRow& b) { return a.weight > b.weight; });
    }
    m_sheet.setText(LoadSheet::PaxWeight, QString::number(reading.passengerWeight));
    m_passengerCount = reading.passengerCount;
    m_facts.read = true;
    m_facts.passengers = std::move(reading.passengers);
    m_facts.totalBagWeight =
        reading.totalBagWeightRead ? std::optional<qint64>(reading.totalBagWeight) : std::nullopt;
    m_facts.passengerWeight = reading.passengerWeight;
    m_manifestWarnings = manifestWarnings(m_facts);
    for (const QString& failure : reading.failures)
        tell(Notice::Kind::Error, dcsmessages::reading(failure, text));
}

void Station::KIUManifestRequest(const QString& flightNumber, const QDate& departureDate,
                                 const QString& flightDeparture) {
    std::vector<PassengerRow> rows = m_passengers.rows();
    const size_t before = rows.size();
    readManifestAnswer(flightNumber, departureDate, flightDeparture, rows);
    if (rows.size() != before)
        m_passengers.setRows(std::move(rows));
    recalculate(std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// The selected flight and its sheet

bool Station::selectFlight(int row) {
    m_flights.uncheckAll();
    if (row < 0 || row >= m_flights.rowCount())
        return false;
    for (int field = 0; field < LoadSheet::kFieldCount; ++field)
        m_sheet.setText(field, QStringLiteral("0"));
    m_passengerCount = 0;
    m_facts = {};
    m_manifestWarnings.clear();

    const FlightRow& flight = m_flights.row(row);
    m_selected = {flight.aircraft, m_fleet.typeOf(flight.aircraft), flight.flightNumber,
                  flight.departure};
    m_hasSelection = true;
    m_flights.setChecked(row, true);
    const QString tail = m_selected.tail;

    // The passengers, the crew and the sheet change together when the selection is done, so
    // the window shows no half-selected flight while the manifest is on its way, and the sheet
    // is recalculated once, whichever way the selection ends; what went wrong is told after.
    std::vector<PassengerRow> passengers;
    QList<Notice> held;
    m_heldNotices = &held;
    const auto finish = [&](LightState light) {
        m_passengers.setRows(std::move(passengers));
        recalculate(std::nullopt);
        setLight(light);
        m_heldNotices = nullptr;
        for (const Notice& n : held)
            emit notice(n);
    };
    m_rs1.clear();
    // The tail comes from the DCS and becomes part of a file name: it must name a file in the
    // data folder and nothing else.
    if (!isPlainFileName(tail)) {
        tell(Notice::Kind::Exclamation,
             tr("The aircraft registration \"%1\" cannot name an aircraft file, so the sheet "
                "stays empty for this flight.")
                 .arg(tail));
        finish(LightState::Changed);
        return false;
    }
    LoadEFBACFromCSV(m_rs1, m_networkPath, tail);
    if (m_rs1.empty()) {
        finish(LightState::Changed);
        return false;
    }

    const AircraftFileApplied applied = applyAircraftFile(m_rs1, m_sheet);
    if (applied.pointOfSale)
        m_pos = *applied.pointOfSale;
    m_facts.seats = applied.seats;
    if (!applied.problems.isEmpty())
        tell(Notice::Kind::Exclamation,
             tr("The aircraft file EFB_AC_%1.cdb has values that are not numbers:\n%2")
                 .arg(tail, applied.problems.join(u'\n')));

    ensurePersonnel();
    m_crew = volantix::crewChoices(m_rs3, m_selected.aircraftType, m_selected.departure);
    readManifestAnswer(m_selected.flightNumber, m_flightDate, m_selected.departure, passengers);
    emit crewChoicesChanged();
    finish(LightState::Neutral);
    return true;
}

void Station::recalculate(std::optional<int> keepText) {
    m_sheet.RecalculateWeightLimits(keepText);
    emit sheetChanged();
    setLight(LightState::Changed);
}

void Station::RecalculateWeightLimits() {
    recalculate(std::nullopt);
}

void Station::setSheetText(int field, const QString& text, bool stillTyping) {
    m_sheet.setText(field, text);
    // Rewriting a crew or galley value as a whole number while it is typed would eat the decimal
    // point under the cursor (180. would become 180, then 1805).
    const bool keep =
        stillTyping && (field == LoadSheet::CrewWeightField || field == LoadSheet::GalleyCloset);
    recalculate(keep ? std::optional<int>(field) : std::nullopt);
}

void Station::toggleRush(int row) {
    if (row < 0 || row >= m_passengers.rowCount())
        return;
    m_passengers.setChecked(row, !m_passengers.isChecked(row));
    qint64 sum = 0;
    for (int r = 0; r < m_passengers.rowCount(); ++r) {
        if (m_passengers.isChecked(r))
            sum += m_passengers.row(r).weight;
    }
    m_removeRushBags = qint32(qBound(qint64(std::numeric_limits<qint32>::min()), sum,
                                     qint64(std::numeric_limits<qint32>::max())));
    setSheetText(LoadSheet::RushBags, QString::number(-qint64(m_removeRushBags)));
}

void Station::crewChosen() {
    setLight(LightState::Changed);
}

QStringList Station::warnings() const {
    QStringList all = m_manifestWarnings;
    if (const QString pax = paxWeightWarning(m_facts, m_sheet.text(LoadSheet::PaxWeight));
        !pax.isEmpty())
        all << pax;
    return all;
}

QString Station::logoPath() const {
    return findFileNoCase(m_options.programFolder, QStringLiteral("Logo.jpg")).value_or(QString());
}

SheetDocumentInput Station::issue(const ShownFlight& shown, const QDateTime& issued) const {
    SheetDocumentInput in;
    in.sheet = m_sheet;
    in.agencyName = m_rs.empty() ? QString() : m_rs.front().AgencyName;
    in.logoPath = logoPath();
    in.flightNumber = m_selected.flightNumber;
    in.date = m_flightDate;
    in.shown = shown;
    in.preparedBy = m_connection.preparedBy;
    in.passengerCount = m_passengerCount;
    in.withBags = m_passengers.rows();
    for (int r = 0; r < m_passengers.rowCount(); ++r)
        in.offloaded.push_back(m_passengers.isChecked(r));
    in.warnings = warnings();
    in.issued = issued;
    in.program = QStringLiteral("Volantix %1").arg(m_appVersion);
    return in;
}

// ---------------------------------------------------------------------------------------------
// The archive

SheetArchive Station::archive() const {
    return SheetArchive(m_networkPath);
}

void Station::setPdfRenderer(PdfRenderer renderer) {
    m_pdfRenderer = std::move(renderer);
}

Status Station::keepRecord(SheetRecord record) {
    record.station = QFileInfo(m_options.programFolder).fileName();
    // The PDF is drawn from the same input as the record, so the two say the same.
    QByteArray pdf;
    QString pdfProblem;
    if (m_pdfRenderer) {
        const Result<QByteArray> drawn = m_pdfRenderer(makeSheetDocument(record.sheet));
        if (drawn)
            pdf = *drawn;
        else
            pdfProblem = drawn.error();
    }
    const Result<QString> kept = archive().write(record, pdf);
    if (!kept) {
        tell(Notice::Kind::Warning,
             tr("The record of this sheet was not kept in the archive.\n%1").arg(kept.error()),
             tr("Archive"));
        return kept.status();
    }
    if (!pdfProblem.isEmpty()) {
        tell(Notice::Kind::Warning,
             tr("The record of this sheet was kept, but not its PDF.\n%1").arg(pdfProblem),
             tr("Archive"));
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

void Station::LoadPersonnelFromCSV(const QString& filename) {
    volantix::LoadPersonnelFromCSV(m_rs3, m_networkPath, filename);
    m_personnelBase = m_rs3;
}

void Station::ensurePersonnel() {
    if (m_rs3.empty())
        LoadPersonnelFromCSV(kPersonnelFile);
}

Status Station::addPerson(const PersonInput& input, const QString& filename) {
    if (const Status checked = checkPersonInput(input); !checked) {
        tell(Notice::Kind::Exclamation, checked.error, checked.title);
        return checked;
    }
    const auto notSaved = [this](const Status& why) {
        tell(Notice::Kind::Error, tr("The person was not saved.\n%1").arg(why.error));
        return why;
    };
    // Other stations may have saved since this one read the file: under the lock, their table
    // is read again and only this station's own changes are made to it.
    const QString path =
        findFileNoCase(m_networkPath, filename).value_or(QDir(m_networkPath).filePath(filename));
    const Result<std::shared_ptr<QLockFile>> lock = lockDataFile(path, m_options.locks);
    if (!lock)
        return notSaved(lock.status());
    PersonnelTable onDisk;
    volantix::LoadPersonnelFromCSV(onDisk, m_networkPath, filename);
    PersonnelTable merged = mergePersonnel(onDisk, {{recordFromInput(input)}, m_personnelDeleted});
    if (const Status saved = writePersonnelFile(merged, m_networkPath, filename); !saved)
        return notSaved(saved); // the table and the pending deletions stay as they were
    const bool othersSaved = onDisk != m_personnelBase;
    m_rs3 = std::move(merged);
    m_personnelBase = m_rs3;
    m_personnelDeleted.clear();
    if (othersSaved)
        tell(Notice::Kind::Information,
             tr("Another station changed %1 since it was read here; the list now shows its "
                "changes too.")
                 .arg(QFileInfo(path).fileName()));
    return Status::success();
}

void Station::deletePerson(int index) {
    if (index >= 0 && index < int(m_rs3.size())) {
        m_personnelDeleted.push_back(m_rs3.at(size_t(index)));
        m_rs3.erase(m_rs3.begin() + index);
    }
}

QStringList Station::personnelListLines() const {
    QStringList lines;
    for (const PersonnelRecord& person : m_rs3)
        lines.append(personnelListLine(person));
    return lines;
}

// ---------------------------------------------------------------------------------------------
// Mail

Status Station::sendMail(const SmtpAccount& account, const EmailMessage& message) {
    Status sent;
    m_runner(tr("Sending mail…"),
             [&](const std::atomic<bool>& cancel) { sent = sendEmail(account, message, &cancel); });
    return sent;
}

Status Station::EmailSend(const QString& smtpserver, const QString& sendusername,
                          const QString& sendpassword, quint16 smtpserverport, qint16 Auth,
                          const QString& From, const QString& SendTo, const QString& BCC,
                          const QString& Subject, const QString& TextMessage) {
    const Status sent = sendMail(smtpAccount(smtpserver, sendusername, sendpassword, smtpserverport,
                                             Auth, m_connection.caBundle),
                                 {From, SendTo, BCC, Subject, preformattedHtml(TextMessage)});
    // The light says whether; its tooltip says why, for the agent who asks.
    if (sent)
        setLight(LightState::Sent);
    else
        setLight(LightState::Failed, tr("Not sent: %1").arg(sent.error));
    return sent;
}

Result<MailSettings> Station::usableMailSettings() {
    Result<MailSettings> settings = readMailSettings(m_rs, smtpPassword(), m_connection.caBundle);
    if (!settings) {
        setLight(LightState::Failed);
        tell(Notice::Kind::Exclamation, tr("Nothing was sent. %1").arg(settings.error()));
    }
    return settings;
}

Status Station::sendWithSettings(const MailSettings& settings, const QString& sendTo,
                                 const QString& bcc, const QString& subject, const QString& text) {
    const SmtpAccount& a = settings.account;
    return EmailSend(a.server, a.user, a.password, quint16(a.port), qint16(a.auth), settings.from,
                     sendTo, bcc, subject, text);
}

Status Station::sendReport(const ShownFlight& shown) {
    // Sent or not, the sheet as it stood at the click is kept; keeping it comes after the mail,
    // so a record that cannot be written never holds the report back.
    SheetRecord record;
    record.sheet = issue(shown, QDateTime::currentDateTimeUtc());
    const Status sent = sendReportOf(record);
    record.action = sent ? SheetAction::Sent : SheetAction::Failed;
    record.reason = sent ? QString() : sent.error;
    keepRecord(std::move(record));
    return sent;
}

Status Station::sendReportOf(SheetRecord& record) {
    const Result<MailSettings> settings = usableMailSettings();
    if (!settings)
        return settings.status();
    const SheetDocumentInput& issued = record.sheet;
    const LoadSheet& sheet = issued.sheet;
    ReportInput in;
    in.date = issued.date;
    in.flightNumber = issued.flightNumber;
    in.tail = issued.shown.tail;
    in.aircraftType = issued.shown.aircraftType;
    in.pic = issued.shown.pic;
    in.sic = issued.shown.sic;
    in.lineCrew = issued.shown.lineCrew;
    in.departing = issued.shown.departing;
    in.addtlWeight = sheet.text(LoadSheet::AddtlWeight);
    in.rushBags = sheet.text(LoadSheet::RushBags);
    in.zeroFuelWeight = sheet.text(LoadSheet::ZeroFuelWeight);
    in.fuelWeight = sheet.text(LoadSheet::FuelWeight);
    in.rampWeight = sheet.text(LoadSheet::RampWeight);
    in.takeoffWeight = sheet.text(LoadSheet::TakeoffWeight);
    in.enrouteFuel = sheet.text(LoadSheet::EnrouteFuel);
    in.landingWeight = sheet.text(LoadSheet::LandingWeight);
    for (size_t r = 0; r < issued.withBags.size(); ++r) {
        if (!issued.offloaded.at(r))
            continue;
        const PassengerRow& p = issued.withBags[r];
        using Column = PassengerListModel::Column;
        in.removed.push_back({p.record, p.lastName, p.first,
                              PassengerListModel::text(p, Column::Bags),
                              PassengerListModel::text(p, Column::Weight)});
    }

    const auto refuse = [this](const Status& why) {
        setLight(LightState::Failed);
        tell(Notice::Kind::Exclamation, tr("The report was not sent. %1").arg(why.error));
        return why;
    };
    const Result<QString> report = buildBaggageReport(in);
    if (!report)
        return refuse(report.status());
    const Result<ReportRecipients> recipients =
        reportRecipients(m_rs3, in.pic, in.sic, in.lineCrew);
    if (!recipients)
        return refuse(recipients.status());
    record.mailTo = recipients->to;
    record.mailBcc = recipients->bcc;
    record.mailSubject = QString::fromLatin1(kReportSubject);
    record.mailBody = preformattedHtml(*report);
    return sendWithSettings(*settings, recipients->to, recipients->bcc, record.mailSubject,
                            *report);
}

Status Station::sendGroupEmail(const GroupFilter& filter, const QString& subject,
                               const QString& message) {
    if (subject.isEmpty() || message.isEmpty()) {
        const QString title = QStringLiteral("Missing Subject or Message");
        const QString text = QStringLiteral("Enter a Subject and Message");
        tell(Notice::Kind::Plain, text, title);
        return Status::failure(text, title);
    }
    const Result<MailSettings> settings = usableMailSettings();
    if (!settings)
        return settings.status();
    // One refused address does not stop the walk; the agent is told afterwards who did not get
    // the message, and the light stays red even when the last one went out.
    QStringList failed;
    for (const size_t index : groupRecipients(m_rs3, filter)) {
        const QString& address = m_rs3[index].Email;
        if (const Status sent = sendWithSettings(*settings, address, QString(), subject, message);
            !sent)
            failed.append(tr("%1: %2").arg(address, sent.error));
    }
    if (failed.isEmpty())
        return Status::success();
    setLight(LightState::Failed, tr("Not sent to: %1").arg(failed.join(QStringLiteral("; "))));
    const QString text = tr("The message was not sent to:\n%1").arg(failed.join(u'\n'));
    tell(Notice::Kind::Exclamation, text);
    return Status::failure(text);
}

// ---------------------------------------------------------------------------------------------
// Settings

Status Station::saveSettings(const AgencySettings& typed, const ConnectionSettings& connection) {
    if (const Status checked = checkAgencySettings(typed); !checked) {
        tell(Notice::Kind::Exclamation, checked.error, checked.title);
        return checked;
    }
    loadSecrets();
    // The secrets first: a settings file that no longer holds the password is only written once
    // the password is kept elsewhere (or, without a store, for this session).
    m_secrets->write(QLatin1String(SecretStore::kSmtpPassword), typed.EmailPassword);
    m_secrets->write(QLatin1String(SecretStore::kDcsToken), connection.dcsToken);
    m_secrets->write(QLatin1String(SecretStore::kAircraftDbPassword),
                     connection.aircraftDbPassword);

    AgencyTable updated = m_rs;
    if (updated.empty())
        updated.emplace_back();
    updated.front() = storedAgencySettings(typed);
    if (const Status stored = SaveToCSV(updated, m_options.programFolder, kSettingsFile); !stored) {
        tell(Notice::Kind::Error, tr("The settings were not saved.\n%1").arg(stored.error));
        return stored;
    }
    if (const Status stored = connection.write(m_options.programFolder); !stored) {
        tell(Notice::Kind::Error,
             tr("The connection settings were not saved.\n%1").arg(stored.error));
        return stored;
    }
    m_rs = std::move(updated);
    m_connection = connection;
    m_smtpPassword = typed.EmailPassword;
    return Status::success();
}

// ---------------------------------------------------------------------------------------------
// Downloads

bool Station::DownloadFile(const QString& URL, const QString& SavePath, const QString& UserName,
                           const QString& Password) {
    DownloadResult result;
    m_runner(tr("Downloading %1…").arg(QUrl(URL).fileName()), [&](const std::atomic<bool>& cancel) {
        DownloadOptions options;
        options.caBundle = m_connection.caBundle;
        options.cancel = &cancel;
        result = volantix::DownloadFile(URL, SavePath, UserName, Password, options);
    });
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
    if (!DownloadFile(installerUrl, target, QString(), QString()))
        return Status::failure(tr("The installer was not saved."));
    // The installer is saved for the agent to run; nothing downloaded is started.
    tell(Notice::Kind::Information,
         tr("The installer was saved as %1. Close Volantix before you run it.")
             .arg(QDir::toNativeSeparators(target)));
    return target;
}

DatabaseDownloadOutcome Station::downloadAircraftDatabase(const QString& databaseName,
                                                          const QString& folder) {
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
        outcome.lastOk = DownloadFile(plan->fileUrl(file), plan->savePath(file),
                                      m_connection.aircraftDbUser, m_connection.aircraftDbPassword);
    };
    fetch(QLatin1String(kFleetListFile));

    // The fleet is read again from the data folder in force since start, from empty, so a
    // second download does not list every aircraft twice.
    outcome.fleet = refillFleet(FleetRefillFrom::Download);
    outcome.fleetRefilled = true;
    for (const AircraftFileToFetch& file : aircraftFilesOf(m_rs2)) {
        if (!file.refusal.isEmpty()) {
            outcome.lastOk = false;
            tell(Notice::Kind::Exclamation, file.refusal);
            continue;
        }
        fetch(file.file);
    }
    return outcome;
}

} // namespace volantix
