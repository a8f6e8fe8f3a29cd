#pragma once

#include "setup/AgencySettings.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace volantix {

// The agency setup window. Created hidden at start-up, which already points its drive and folder
// lists at the data folder; shown modally from the main window.
class AgencyWindow : public QDialog {
    Q_OBJECT
public:
    AgencyWindow(const QString& programFolder, QWidget* parent = nullptr);

    // Reads the settings file of the program folder into `r` (see LoadFromCSV).
    void LoadFromCSV(AgencyTable& r, const QString& filename);

    // The folder list: the data folder it shows.
    QString folderPath() const { return m_folder; }
    void setFolderPath(const QString& path);
    // The drive list: "D:" for a path with a drive letter, else the root of the mounted volume.
    QString drive() const;
    void setDrive(const QString& drive);

    // The drive a path lies on, as the drive list shows it.
    static QString driveOf(const QString& path);

private:
    QString m_programFolder;
    QString m_folder;
    QComboBox* m_drive;
    QTreeView* m_dir;
    QFileSystemModel* m_dirModel;
};

} // namespace volantix
