#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace volantix {

class Prompt;
class Station;

// The agency setup window: edits the station's settings record and connection settings, stores
// them with "SAVE", sends a test message with "Test". Built the first time it is needed, its drive
// and folder lists pointing at the data folder; shown modally by the main window. Does not own
// the station or the prompt.
class AgencyWindow : public QDialog {
    Q_OBJECT
public:
    AgencyWindow(Station& station, Prompt& prompt, QWidget* parent = nullptr);

    // The folder list: the data folder it shows.
    QString folderPath() const { return m_folder; }
    void setFolderPath(const QString& path);
    // The drive list: "D:" for a path with a drive letter, else the root of the mounted volume.
    QString drive() const;
    void setDrive(const QString& drive);

    // The "Database" box as it stands, saved or not.
    QString databaseName() const;

    // The address typed for the last test message; kept for the whole run.
    const QString& testAddress() const { return m_testAddress; }

    // "Download DB" is run by the main window, which owns the fleet; the window only reports.
    void setDownloadHandler(std::function<void()> handler) { m_download = std::move(handler); }
    enum class Light { ButtonFace, Success, Failure };
    void setDownloadLight(Light light);

signals:
    // The settings were stored: the main window takes up the new names.
    void saved();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void activate();
    void save();
    // "Test": a test message with what the boxes hold; "Message Not Sent" when it fails.
    void test();
    void onDriveChosen(int index);
    void togglePasswordMask();

    Station& m_station;
    Prompt& m_prompt;
    QString m_folder;
    QString m_testAddress;
    std::function<void()> m_download;

    std::array<QLineEdit*, 7> m_text1{};     // Text1[0], [2]..[6] (index 1 unused)
    std::array<QLineEdit*, 4> m_text2{};     // Text2[0..3]
    std::array<QLineEdit*, 2> m_text3{};     // Text3[0..1]
    std::array<QLineEdit*, 4> m_text4{};     // Text4[0..3]
    QCheckBox* m_authentication = nullptr;   // Check2
    QPushButton* m_testButton = nullptr;     // Command2
    QPushButton* m_saveButton = nullptr;     // Command1
    QPushButton* m_downloadButton = nullptr; // btnDowmload
    QFrame* m_light = nullptr;               // Picture1
    QComboBox* m_drive = nullptr;            // Drive1
    QTreeView* m_dir = nullptr;              // Dir1
    QFileSystemModel* m_dirModel = nullptr;
    QLabel* m_folderLabel = nullptr;
    QLabel* m_storeNote = nullptr;
    // Connection settings.
    QLineEdit* m_dcsBaseUrl = nullptr;
    QLineEdit* m_dcsToken = nullptr;
    QLineEdit* m_siteHost = nullptr;
    QLineEdit* m_dbBaseUrl = nullptr;
    QLineEdit* m_dbUser = nullptr;
    QLineEdit* m_dbPassword = nullptr;
    QLineEdit* m_caBundle = nullptr;
    QLineEdit* m_preparedBy = nullptr;
    QComboBox* m_unit = nullptr;     // cmbUnit: the weights' unit, "kg" or "lb"
    QComboBox* m_language = nullptr; // cmbLanguage: ui/language
};

} // namespace volantix
