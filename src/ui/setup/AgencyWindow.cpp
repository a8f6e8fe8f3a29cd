/*
 * Lays out the agency setup dialog in two columns: agency identity, category names and connection
 * settings on the left, and the mail account, data-folder browser and buttons on the right. Each
 * time the dialog is shown, activate reloads the boxes from the station's settings record, its
 * connection settings and the secret store. SAVE gathers the boxes back into both records and
 * passes them to the station; the dialog hides and emits saved only when the station reports
 * success. setFolderPath and setDrive keep the chosen data folder, its label, the directory tree
 * and the drive list in step. Test sends a message from the unsaved boxes.
 */
#include "ui/setup/AgencyWindow.h"

#include "common/TextFiles.h"
#include "mail/MailSender.h"
#include "mail/MailSettings.h"
#include "setup/Language.h"
#include "setup/ProgramFolder.h"
#include "setup/SecretStore.h"
#include "station/Station.h"
#include "ui/common/Keyboard.h"
#include "ui/common/ObjectNames.h"
#include "ui/common/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include <limits>

namespace volantix {

namespace {

// The box is owned by parent, which deletes it. An empty tip leaves the tooltip unset.
QLineEdit* box(QWidget* parent, const QString& name, const QString& tip = QString()) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (!tip.isEmpty())
        edit->setToolTip(tip);
    return edit;
}

// Fills a box from a settings field; a field without a value leaves the box as it was.
void fill(QLineEdit* edit, const QString& value) {
    if (!value.isEmpty())
        edit->setText(value);
}

// Used as the title of the warning prompts this window raises.
const QString kProgramTitle = QStringLiteral("Volantix");

} // namespace

// The station and the prompt are held by reference, so both must outlive the window.
AgencyWindow::AgencyWindow(Station& station, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_station(station), m_prompt(prompt) {
    setObjectName(QStringLiteral("Agency"));
    setWindowTitle(tr("Agency Setup"));
    setModal(true);
    // buildUi must run first, because setFolderPath writes to the folder label and directory model
    // that buildUi creates.
    buildUi();
    const QString folder = m_station.dataFolderSetting();
    setFolderPath(folder);
    // The drive list starts on the configured folder's drive. setDrive appends that drive when no
    // listed volume matches it.
    setDrive(driveOf(folder));
}

void AgencyWindow::buildUi() {
    resize(1268, 625);
    auto* columns = new QHBoxLayout(this);

    // Left: who the agency is, and its category names.
    auto* left = new QVBoxLayout;
    auto* identity = new QGridLayout;
    m_text1[0] = box(this, indexedName("Text1", 0));
    m_text2[0] = box(this, indexedName("Text2", 0), tr("Enter street address"));
    m_text2[1] = box(this, indexedName("Text2", 1), tr("Enter your addess 2"));
    m_text2[2] = box(this, indexedName("Text2", 2), tr("Enter your City, State and Zip"));
    m_text2[3] = box(this, indexedName("Text2", 3), tr("Enter your county name"));
    m_text3[0] = box(this, indexedName("Text3", 0), tr("Enter your phone number"));
    m_text3[1] = box(this, indexedName("Text3", 1));
    // Each caption is only marked by QT_TR_NOOP and is translated by tr in the loop. The row index
    // doubles as the grid row.
    const std::array<std::pair<const char*, QLineEdit*>, 7> rows = {{
        {QT_TR_NOOP("Name*"), m_text1[0]},
        {QT_TR_NOOP("Address"), m_text2[0]},
        {"", m_text2[1]},
        {QT_TR_NOOP("Database"), m_text2[2]},
        {QT_TR_NOOP("Home Office /Hangar"), m_text2[3]},
        {QT_TR_NOOP("Phone"), m_text3[0]},
        {QT_TR_NOOP("Email*"), m_text3[1]},
    }};
    for (int r = 0; r < int(rows.size()); ++r) {
        // The address's second line shares the first one's caption.
        auto* caption =
            new QLabel(*rows[size_t(r)].first ? tr(rows[size_t(r)].first) : QString(), this);
        // The box with an empty caption still gets an accessible name, so the second address line
        // is announced as Address.
        rows[size_t(r)].second->setAccessibleName(*rows[size_t(r)].first ? caption->text()
                                                                         : tr("Address"));
        identity->addWidget(caption, r, 0);
        identity->addWidget(rows[size_t(r)].second, r, 1);
    }
    left->addLayout(identity);

    auto* categories = new QGroupBox(tr("Attendee Categories"), this);
    auto* categoryGrid = new QGridLayout(categories);
    const std::array<const char*, 4> captions = {
        QT_TR_NOOP("Primary (1)"), QT_TR_NOOP("Secondary (1)"), QT_TR_NOOP("Primary (2)"),
        QT_TR_NOOP("Secondary (2)")};
    // The category boxes start with these fixed names. activate later replaces them, either with
    // the saved categories or by clearing the boxes when there is no record.
    const std::array<const char*, 4> names = {"Pilot", "Line", "Operations", "Archive"};
    for (int i = 0; i < 4; ++i) {
        m_text4[size_t(i)] = box(categories, indexedName("Text4", i));
        m_text4[size_t(i)]->setText(QString::fromLatin1(names[size_t(i)]));
        // Each pair of categories takes two grid rows: the caption goes on row i/2*2, the box one
        // row below, in column i%2. For i = 3 the caption is at row 2, column 1 and the box at row
        // 3, column 1.
        categoryGrid->addWidget(
            nameAfter(m_text4[size_t(i)], new QLabel(tr(captions[size_t(i)]), categories)),
            i / 2 * 2, i % 2);
        categoryGrid->addWidget(m_text4[size_t(i)], i / 2 * 2 + 1, i % 2);
    }
    left->addWidget(categories);

    auto* connections = new QGroupBox(tr("Connections"), this);
    connections->setObjectName(QStringLiteral("Connections"));
    auto* connectionGrid = new QGridLayout(connections);
    m_dcsBaseUrl = box(connections, QStringLiteral("dcsBaseUrl"),
                       tr("Scheme and host of the DCS web API, for example "
                          "https://dcs.example.com"));
    m_dcsToken = box(connections, QStringLiteral("dcsToken"), tr("Kept in the credential store"));
    // The token is masked like the passwords. Only the mail password box can be unmasked by
    // double-click.
    m_dcsToken->setEchoMode(QLineEdit::Password);
    m_siteHost = box(connections, QStringLiteral("siteHost"),
                     tr("Host of the maker's web site, for the version check"));
    m_dbBaseUrl = box(connections, QStringLiteral("aircraftDbBaseUrl"),
                      tr("Address of the aircraft database folder, ending in /Skyfolio/Users/"));
    m_dbUser = box(connections, QStringLiteral("aircraftDbUser"));
    m_dbPassword =
        box(connections, QStringLiteral("aircraftDbPassword"), tr("Kept in the credential store"));
    m_dbPassword->setEchoMode(QLineEdit::Password);
    m_caBundle = box(connections, QStringLiteral("caBundle"),
                     tr("Extra trusted certificates (PEM), beside the system's"));
    m_preparedBy = box(connections, QStringLiteral("txtPreparedBy"),
                       tr("The agent's name, printed on the sheet as \"Prepared by\""));
    m_unit = new QComboBox(connections);
    m_unit->setObjectName(QStringLiteral("cmbUnit"));
    m_unit->addItems({QStringLiteral("kg"), QStringLiteral("lb")});
    m_unit->setToolTip(tr("The unit of every weight on the sheet, in the warnings and on the "
                          "printed page; from the next flight selected on"));
    // These eight rows take grid rows 0 to 7, so the unit combo lands on row 8 and the language
    // row on row 9.
    const std::array<std::pair<QString, QLineEdit*>, 8> connectionRows = {{
        {tr("DCS web API address"), m_dcsBaseUrl},
        {tr("DCS API token"), m_dcsToken},
        {tr("Maker's web site"), m_siteHost},
        {tr("Aircraft database address"), m_dbBaseUrl},
        {tr("Aircraft database user"), m_dbUser},
        {tr("Aircraft database password"), m_dbPassword},
        {tr("Extra CA certificates"), m_caBundle},
        {tr("Prepared by"), m_preparedBy},
    }};
    for (int r = 0; r < int(connectionRows.size()); ++r) {
        connectionGrid->addWidget(
            nameAfter(connectionRows[size_t(r)].second,
                      new QLabel(connectionRows[size_t(r)].first, connections)),
            r, 0);
        connectionGrid->addWidget(connectionRows[size_t(r)].second, r, 1);
    }
    connectionGrid->addWidget(nameAfter(m_unit, new QLabel(tr("Weight unit"), connections)),
                              int(connectionRows.size()), 0);
    connectionGrid->addWidget(m_unit, int(connectionRows.size()), 1, Qt::AlignLeft);
    // Each language by its own name; read once at the start, so a change waits for the next.
    m_language = new QComboBox(connections);
    m_language->setObjectName(QStringLiteral("cmbLanguage"));
    // The System entry carries an empty code. activate selects it when the saved language matches
    // no entry.
    m_language->addItem(tr("System"), QString());
    m_language->addItem(QStringLiteral("English"), QString::fromLatin1(kEnglish));
    m_language->addItem(QStringLiteral("Español"), QString::fromLatin1(kSpanish));
    m_language->setToolTip(tr("The language of the windows and the printed page; System follows "
                              "the computer's language"));
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(m_language);
    languageRow->addWidget(new QLabel(tr("The language changes at the next start."), connections));
    languageRow->addStretch(1);
    connectionGrid->addWidget(nameAfter(m_language, new QLabel(tr("Language"), connections)),
                              int(connectionRows.size()) + 1, 0);
    connectionGrid->addLayout(languageRow, int(connectionRows.size()) + 1, 1);
    left->addWidget(connections);
    left->addStretch(1);
    columns->addLayout(left, 1);

    // Right: the mail account, the data folder, and the buttons.
    auto* right = new QVBoxLayout;
    auto* mail = new QGroupBox(tr("Email / Messaging Setup (optional)"), this);
    auto* mailGrid = new QGridLayout(mail);
    m_text1[2] = box(mail, indexedName("Text1", 2), tr("Typically mail.example.org"));
    m_text1[3] = box(mail, indexedName("Text1", 3), tr("Enter even is sending does not require"));
    m_text1[4] = box(mail, indexedName("Text1", 4));
    m_text1[4]->setEchoMode(QLineEdit::Password);
    m_text1[5] =
        box(mail, indexedName("Text1", 5), tr("This will be the FROM address of sent messages"));
    m_text1[6] = box(mail, indexedName("Text1", 6), tr("Normally 25 or 465"));
    // The second member indexes m_text1; it is not a grid row.
    const std::array<std::pair<const char*, int>, 5> mailRows = {{
        {QT_TR_NOOP("SMTP Server (mail.example.org)"), 2},
        {QT_TR_NOOP("User Name"), 3},
        {QT_TR_NOOP("Server Password"), 4},
        {QT_TR_NOOP("From Email Address"), 5},
        {QT_TR_NOOP("SMTP Port (465 => SSL or 587 => TLS)"), 6},
    }};
    // Each caption stands under its box.
    for (int r = 0; r < int(mailRows.size()); ++r) {
        // Each box goes on row r*2 and its caption on r*2+1, both spanning two columns. The port
        // (r = 4) takes rows 8 and 9, so the checkbox and Test sit on row 10 and the store note on
        // row 11.
        mailGrid->addWidget(m_text1[size_t(mailRows[size_t(r)].second)], r * 2, 0, 1, 2);
        mailGrid->addWidget(nameAfter(m_text1[size_t(mailRows[size_t(r)].second)],
                                      new QLabel(tr(mailRows[size_t(r)].first), mail)),
                            r * 2 + 1, 0, 1, 2);
    }
    m_authentication = new QCheckBox(tr("Authentication"), mail);
    m_authentication->setObjectName(QStringLiteral("Check2"));
    m_testButton = new QPushButton(tr("Test"), mail);
    m_testButton->setObjectName(QStringLiteral("Command2"));
    mailGrid->addWidget(m_authentication, int(mailRows.size()) * 2, 0);
    mailGrid->addWidget(m_testButton, int(mailRows.size()) * 2, 1, Qt::AlignRight);
    m_storeNote = new QLabel(mail);
    m_storeNote->setObjectName(QStringLiteral("StoreNote"));
    m_storeNote->setWordWrap(true);
    mailGrid->addWidget(m_storeNote, int(mailRows.size()) * 2 + 1, 0, 1, 2);
    right->addWidget(mail);

    auto* folderRow = new QHBoxLayout;
    m_dirModel = new QFileSystemModel(this);
    // Only folders are listed, without the . and .. entries.
    m_dirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dir = new QTreeView(this);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    m_dir->setModel(m_dirModel);
    m_dir->setHeaderHidden(true);
    // Column 0 holds the name; hiding the other columns leaves a plain folder tree.
    for (int column = 1; column < m_dirModel->columnCount(); ++column)
        m_dir->hideColumn(column);
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive1"));
    // Only valid and ready volumes are offered, each by its root path. setDrive can still add a
    // drive that is not in this list.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            m_drive->addItem(volume.rootPath());
    }
    m_dir->setAccessibleName(tr("Data folder"));
    m_drive->setAccessibleName(tr("Drive"));
    folderRow->addWidget(m_dir, 1);
    folderRow->addWidget(m_drive, 0, Qt::AlignTop);
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("FolderNote"));
    m_folderLabel->setWordWrap(true);
    right->addLayout(folderRow, 1);
    right->addWidget(m_folderLabel);

    auto* buttons = new QHBoxLayout;
    m_light = new QFrame(this);
    m_light->setObjectName(QStringLiteral("Picture1"));
    m_light->setFrameShape(QFrame::Panel);
    m_light->setFrameShadow(QFrame::Sunken);
    m_light->setFixedSize(22, 22);
    // Without background filling, the frame would not paint the Window colour that
    // setDownloadLight puts in its palette.
    m_light->setAutoFillBackground(true);
    m_downloadButton = new QPushButton(tr("Download DB"), this);
    m_downloadButton->setObjectName(QStringLiteral("btnDowmload"));
    m_saveButton = new QPushButton(tr("SAVE"), this);
    m_saveButton->setObjectName(QStringLiteral("Command1"));
    buttons->addStretch(1);
    buttons->addWidget(m_light);
    buttons->addWidget(m_downloadButton);
    buttons->addWidget(m_saveButton);
    right->addLayout(buttons);
    columns->addLayout(right, 1);

    connect(m_saveButton, &QPushButton::clicked, this, &AgencyWindow::save);
    connect(m_testButton, &QPushButton::clicked, this, &AgencyWindow::test);
    // When no handler has been set, the button does nothing.
    connect(m_downloadButton, &QPushButton::clicked, this, [this] {
        if (m_download)
            m_download();
    });
    // activated fires only on a user's choice, not on setCurrentIndex, so the setDrive call inside
    // onDriveChosen does not re-enter this slot.
    connect(m_drive, &QComboBox::activated, this, &AgencyWindow::onDriveChosen);
    // Clicking a folder makes it the data folder at once, but it is stored only by SAVE.
    connect(m_dir, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { setFolderPath(m_dirModel->filePath(index)); });
    // The filter watches the mail boxes for double-clicks. The null slot at index 1 is skipped.
    for (QLineEdit* edit : m_text1) {
        if (edit)
            edit->installEventFilter(this);
    }
}

// m_folder keeps the path exactly as given. Only the copy resolved against the program folder is
// used to find the folder on disk.
void AgencyWindow::setFolderPath(const QString& path) {
    m_folder = path;
    m_folderLabel->setText(tr("Data folder: %1").arg(QDir::toNativeSeparators(path)));
    const QString shown = resolveDataFolder(m_station.programFolder(), path);
    // A folder that does not exist still updates m_folder and the label, but the tree stays where
    // it was.
    if (!QDir(shown).exists())
        return;
    // The list opens at the folder: current, and in view with its parents unfolded.
    m_dirModel->setRootPath(driveOf(shown));
    const QModelIndex folder = m_dirModel->index(shown);
    m_dir->setCurrentIndex(folder);
    m_dir->scrollTo(folder, QAbstractItemView::PositionAtCenter);
}

QString AgencyWindow::databaseName() const {
    return m_text2[2]->text();
}

QString AgencyWindow::drive() const {
    return m_drive->currentText();
}

void AgencyWindow::setDrive(const QString& drive) {
    // MatchFixedString compares whole strings without regard to case, so d: finds D:. An unknown
    // drive is appended rather than refused.
    int index = m_drive->findText(drive, Qt::MatchFixedString);
    if (index < 0) {
        m_drive->addItem(drive);
        index = m_drive->count() - 1;
    }
    m_drive->setCurrentIndex(index);
}

void AgencyWindow::onDriveChosen(int index) {
    QString root = m_drive->itemText(index);
    // A drive-letter root is normalised: d:/ becomes d:, then D:, then D:\. Roots such as / or
    // /media/usb have no colon in second place and pass through unchanged.
    if (root.size() >= 2 && root.at(1) == u':') {
        root = root.left(2).toUpper();
        if (!root.endsWith(u'\\'))
            root += u'\\';
    }
    const QStorageInfo volume(root);
    // An unusable drive leaves m_folder untouched and turns the list back to the folder's own
    // drive.
    if (!volume.isValid() || !volume.isReady() || !QDir(root).exists()) {
        m_prompt.message(this, Prompt::Icon::Exclamation, kProgramTitle,
                         tr("The drive %1 is not ready; the folder stays %2.")
                             .arg(root, QDir::toNativeSeparators(m_folder)));
        setDrive(driveOf(m_folder));
        return;
    }
    // A usable drive makes its root the data folder.
    setFolderPath(root);
}

void AgencyWindow::setDownloadLight(Light light) {
    QPalette pal = m_light->palette();
    // Success paints the frame yellow and Failure red. ButtonFace uses the dialog's own button
    // colour, so the frame looks blank.
    pal.setColor(QPalette::Window, light == Light::Success   ? QColor(255, 255, 0)
                                   : light == Light::Failure ? QColor(255, 0, 0)
                                                             : palette().color(QPalette::Button));
    m_light->setPalette(pal);
    // The state is also stored as a dynamic property, as 0, 1 or 2 in enum order.
    m_light->setProperty("state", int(light));
}

void AgencyWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Because the boxes reload on every show, edits left unsaved when the dialog was last closed
    // are dropped.
    activate();
}

void AgencyWindow::activate() {
    setDownloadLight(Light::ButtonFace);
    // These sixteen boxes are all the identity, mail and category boxes. The connection boxes are
    // left out because they are set unconditionally below.
    const std::array<QLineEdit*, 16> boxes = {m_text1[0], m_text1[2], m_text1[3], m_text1[4],
                                              m_text1[5], m_text1[6], m_text2[0], m_text2[1],
                                              m_text2[2], m_text2[3], m_text3[0], m_text3[1],
                                              m_text4[0], m_text4[1], m_text4[2], m_text4[3]};
    // With no settings record, every listed box is emptied, the category names included. The
    // folder becomes the program folder and authentication starts checked.
    if (!m_station.agencySettings()) {
        for (QLineEdit* edit : boxes)
            edit->clear();
        setFolderPath(m_station.programFolder());
        m_authentication->setChecked(true);
    } else {
        const AgencySettings& s = *m_station.agencySettings();
        // fill skips empty fields, so an empty saved field keeps whatever the box held before,
        // such as a category default or a value from an earlier showing.
        fill(m_text1[0], s.AgencyName);
        fill(m_text1[2], s.SMTPServer);
        fill(m_text1[3], s.EmailUser);
        // An older settings file may still hold the password; the store wins once it has one.
        fill(m_text1[4], m_station.smtpPassword());
        fill(m_text1[5], s.FromAddress);
        fill(m_text1[6], s.SMTPport);
        fill(m_text2[0], s.AgencyAdd1);
        fill(m_text2[1], s.AgencyAdd2);
        fill(m_text2[2], s.dataName);
        fill(m_text2[3], s.AgencyCounty);
        fill(m_text3[0], s.Phone);
        fill(m_text3[1], s.Email);
        // The same rule applies to the folder: an empty saved path keeps the folder that is
        // already shown.
        if (!s.NetworkPath.isEmpty())
            setFolderPath(s.NetworkPath);
        fill(m_text4[0], s.PersonCat1);
        fill(m_text4[1], s.PersonCat2);
        fill(m_text4[2], s.PersonCat3);
        fill(m_text4[3], s.PersonCat4);
        // An absent Authorization leaves the checkbox as it was. A stored 1 checks it, and any
        // other number clears it.
        if (s.Authorization)
            m_authentication->setChecked(*s.Authorization == 1);
    }
    // Secrets are loaded before connection() is read, so the read sees whatever loadSecrets placed
    // there.
    m_station.loadSecrets();
    const ConnectionSettings& connection = m_station.connection();
    m_dcsBaseUrl->setText(connection.dcsBaseUrl);
    m_dcsToken->setText(connection.dcsToken);
    m_siteHost->setText(connection.updateSiteHost);
    m_dbBaseUrl->setText(connection.aircraftDbBaseUrl);
    m_dbUser->setText(connection.aircraftDbUser);
    m_dbPassword->setText(connection.aircraftDbPassword);
    m_caBundle->setText(connection.caBundle);
    m_preparedBy->setText(connection.preparedBy);
    // findText returns -1 for a unit that is not in the list, which leaves the combo with no
    // selection.
    m_unit->setCurrentIndex(m_unit->findText(connection.unit));
    // The code is lower-cased before the lookup. An unmatched code gives -1, which qMax turns into
    // 0, the System entry.
    m_language->setCurrentIndex(qMax(0, m_language->findData(connection.language.toLower())));
    // An empty note means the credential store can be reached.
    m_storeNote->setText(m_station.secrets().available()
                             ? QString()
                             : tr("The system's credential store cannot be reached: passwords "
                                  "and the token are kept for this session only and must be "
                                  "entered again at the next start."));
}

void AgencyWindow::save() {
    // Every field is taken from its box as typed, empty or not, unlike activate, which skips empty
    // fields.
    AgencySettings typed;
    typed.AgencyName = m_text1[0]->text();
    typed.SMTPServer = m_text1[2]->text();
    typed.EmailUser = m_text1[3]->text();
    typed.EmailPassword = m_text1[4]->text();
    typed.FromAddress = m_text1[5]->text();
    typed.SMTPport = m_text1[6]->text();
    typed.AgencyAdd1 = m_text2[0]->text();
    typed.AgencyAdd2 = m_text2[1]->text();
    typed.dataName = m_text2[2]->text();
    typed.AgencyCounty = m_text2[3]->text();
    typed.Phone = m_text3[0]->text();
    typed.Email = m_text3[1]->text();
    typed.NetworkPath = m_folder;
    typed.PersonCat1 = m_text4[0]->text();
    typed.PersonCat2 = m_text4[1]->text();
    typed.PersonCat3 = m_text4[2]->text();
    typed.PersonCat4 = m_text4[3]->text();
    // Stored as 1 or 0, the form that activate compares with 1.
    typed.Authorization = m_authentication->isChecked() ? 1 : 0;

    // Starts from the station's current connection, so any field this dialog does not show keeps
    // its value.
    ConnectionSettings connection = m_station.connection();
    // Addresses, hosts, the CA path and the agent's name are trimmed. The token, the user name and
    // the password are kept exactly as typed.
    connection.dcsBaseUrl = m_dcsBaseUrl->text().trimmed();
    connection.dcsToken = m_dcsToken->text();
    connection.updateSiteHost = m_siteHost->text().trimmed();
    connection.aircraftDbBaseUrl = m_dbBaseUrl->text().trimmed();
    connection.aircraftDbUser = m_dbUser->text();
    connection.aircraftDbPassword = m_dbPassword->text();
    connection.caBundle = m_caBundle->text().trimmed();
    connection.preparedBy = m_preparedBy->text().trimmed();
    connection.unit = m_unit->currentText();
    connection.language = m_language->currentData().toString();

    const CheckedAgencySettings checked = m_station.saveSettings(typed, connection);
    // The port the save made usable shows, saved or not.
    m_text1[6]->setText(checked.settings.SMTPport);
    // On failure the dialog stays open with every box as typed, except the port box.
    if (!checked.status)
        return;
    // On success the dialog is hidden before saved is emitted, so listeners of saved run with it
    // already hidden.
    hide();
    emit saved();
}

void AgencyWindow::test() {
    // The last address typed is offered again as the default.
    const std::optional<QString> answer =
        m_prompt.askText(this, tr("What email address should we send the test to?"),
                         tr("Use a different address than listed in this setup "
                            "section."),
                         m_testAddress);
    // Cancelling yields no value. That clears the remembered address and ends the test.
    m_testAddress = answer.value_or(QString());
    if (m_testAddress.isEmpty())
        return;
    // The port is checked before any account is built. A missing or non-numeric port gets the
    // range warning.
    const std::optional<quint16> port = smtpPortNumber(m_text1[6]->text());
    if (!port) {
        m_prompt.message(this, Prompt::Icon::Exclamation, kProgramTitle,
                         tr("The SMTP port must be a whole number from 1 to 65535."));
        return;
    }
    // What the boxes hold now, saved or not.
    const SmtpAccount account =
        smtpAccount(m_text1[2]->text(), m_text1[3]->text(), m_text1[4]->text(), *port,
                    m_authentication->isChecked() ? 1 : 0, m_station.connection().caBundle);
    // The message carries the From box, the typed address, an empty string, and a fixed subject
    // and body.
    const Status sent = m_station.sendMail(account, {m_text1[5]->text(), m_testAddress, QString(),
                                                     QStringLiteral("Test Message"),
                                                     QStringLiteral("This is a test message")});
    // Only failure is reported, and the prompt's answer is not read.
    if (!sent)
        m_prompt.message(this, Prompt::Icon::Exclamation, tr("Message Not Sent"),
                         tr("There is something wrong with your email settings"),
                         Prompt::Buttons::OkCancel);
}

bool AgencyWindow::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on any mail box, not only the password box, toggles the password's mask.
    if (event->type() == QEvent::MouseButtonDblClick &&
        std::find(m_text1.begin(), m_text1.end(), watched) != m_text1.end())
        togglePasswordMask();
    // Passing the event on to the base class lets the double-click still reach the box itself.
    return QDialog::eventFilter(watched, event);
}

void AgencyWindow::togglePasswordMask() {
    // Only the mail password box changes. The token and the database password stay masked.
    QLineEdit* password = m_text1[4];
    password->setEchoMode(password->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                      : QLineEdit::Password);
}

} // namespace volantix
