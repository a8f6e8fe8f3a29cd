/*
 * A modal agency setup dialog with a folder tree and a drive list. The constructor lists ready
 * mounted volumes and shows folders only, by name. setFolderPath roots the tree at the path's
 * drive and selects the path, and setDrive selects or adds a drive.
 */
#include "setup/ui/AgencyWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTreeView>

namespace volantix {

AgencyWindow::AgencyWindow(const QString& programFolder, QWidget* parent)
    : QDialog(parent), m_programFolder(programFolder) {
    setObjectName(QStringLiteral("Agency"));
    setWindowTitle(tr("Agency Setup"));
    setModal(true);

    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive1"));
    // Volumes that are not ready, such as an empty removable drive, are left out.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            m_drive->addItem(volume.rootPath());
    }

    m_dirModel = new QFileSystemModel(this);
    m_dirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dir = new QTreeView(this);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    m_dir->setModel(m_dirModel);
    m_dir->setHeaderHidden(true);
    // Only the name column stays visible.
    for (int column = 1; column < m_dirModel->columnCount(); ++column)
        m_dir->hideColumn(column);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Data folder"), this), 0, 0);
    layout->addWidget(m_dir, 1, 0);
    layout->addWidget(m_drive, 1, 1, Qt::AlignTop);
}

void AgencyWindow::LoadFromCSV(AgencyTable& r, const QString& filename) {
    // The qualified call reaches the free function, not this member, which would call itself.
    volantix::LoadFromCSV(r, m_programFolder, filename);
}

void AgencyWindow::setFolderPath(const QString& path) {
    // The path is kept even when the folder does not exist; the tree only moves when it does.
    m_folder = path;
    if (QDir(path).exists()) {
        m_dirModel->setRootPath(driveOf(path));
        m_dir->setCurrentIndex(m_dirModel->index(path));
    }
}

QString AgencyWindow::drive() const {
    return m_drive->currentText();
}

void AgencyWindow::setDrive(const QString& drive) {
    // A fixed-string match ignores case, so "c:/" finds "C:/".
    int index = m_drive->findText(drive, Qt::MatchFixedString);
    if (index < 0) {
        // An unknown drive is appended so it can still be selected.
        m_drive->addItem(drive);
        index = m_drive->count() - 1;
    }
    m_drive->setCurrentIndex(index);
}

QString AgencyWindow::driveOf(const QString& path) {
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    // "d:\Data" gives "D:"; other paths give their volume's root, or the file system root when no
    // volume is found.
    if (driveLetter.match(path).hasMatch())
        return path.left(2).toUpper();
    const QStorageInfo volume(path);
    return volume.isValid() ? volume.rootPath() : QDir::rootPath();
}

} // namespace volantix
