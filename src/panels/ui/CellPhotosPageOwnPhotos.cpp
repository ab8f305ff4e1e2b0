/*
 * Manages the user's own photo list: it adds chosen files or a folder's pictures, deletes selected
 * or all entries, and saves or loads the list as a file. Paths pass between Qt text and 8-bit
 * bytes through QFile's file-name encoding, and each item keeps its bytes in UserRole. Each of
 * these actions that goes ahead ends in OwnPhotosChanged, which updates the count label and
 * recounts the whole selection through Recount.
 */
#include "panels/ui/CellPhotosPage.h"

#include "common/QuiltixError.h"
#include "common/ui/UserInteraction.h"
#include "panels/OwnPhotoListFile.h"
#include "panels/PhotoFolderScan.h"
#include "project/ImageListFile.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>

namespace qx::ui {

namespace {

const QString kPhotoListFilter = QStringLiteral("Photo List (*.lst *.txt);;All Files (*)");

// encodeName gives the local file-name bytes, the inverse of the decodeName used to display them.
std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

// Each entry keeps the path's bytes beside the text shown, so a name the
// display cannot spell still reaches the project as it is on disk.
void CellPhotosPage::AppendOwnPhotos(const std::vector<std::string>& photos)
{
    for (const std::string& photo : photos) {
        const QByteArray bytes = QByteArray::fromStdString(photo);
        auto* item = new QListWidgetItem(QFile::decodeName(bytes));
        item->setData(Qt::UserRole, bytes);
        myphotolist->addItem(item);
    }
}

// Qt's list widens its scroll range to the longest entry by itself.
void CellPhotosPage::OwnPhotosChanged()
{
    lbmyphotoct->setText(QStringLiteral("Photo Count = %1").arg(myphotolist->count()));
    Recount();
}

void CellPhotosPage::AddFilesClick()
{
    const QStringList files = interaction_.ChooseFilesToOpen(this, QString(), PanelPictureFilter());
    // A cancelled dialog returns an empty list, and the page is left untouched without a recount.
    if (files.isEmpty())
        return;
    std::vector<std::string> photos;
    for (const QString& file : files)
        photos.push_back(LocalPath(file));
    AppendOwnPhotos(photos);
    OwnPhotosChanged();
}

void CellPhotosPage::SpeedButton1Click()
{
    const QString folder = interaction_.ChooseFolder(this, QString());
    if (folder.isEmpty())
        return;
    const bool subFolders = interaction_.AskYesNo(this, QStringLiteral("Choose"),
                                                  QStringLiteral("Do you want load pictures in sub directory?"));
    std::vector<std::string> photos;
    // The user's answer decides whether AppendPhotoFolder descends into sub-folders.
    AppendPhotoFolder(LocalPath(folder), subFolders, photos);
    AppendOwnPhotos(photos);
    OwnPhotosChanged();
}

void CellPhotosPage::SpeedButton2Click()
{
    // The selected items are deleted outright, which removes them from the list; an empty
    // selection deletes nothing but still recounts.
    qDeleteAll(myphotolist->selectedItems());
    OwnPhotosChanged();
}

void CellPhotosPage::SpeedButton3Click()
{
    myphotolist->clear();
    OwnPhotosChanged();
}

void CellPhotosPage::SpeedButton4Click()
{
    const QString file = interaction_.ChooseFileToSaveIn(this, QString(), kPhotoListFilter, QStringLiteral("lst"));
    if (file.isEmpty())
        return;
    try {
        // A failed write is only reported; the list is unchanged either way, and the recount still
        // runs.
        WriteImageListFile(LocalPath(file), OwnPhotos());
    } catch (const QuiltixError& e) {
        ShowError(e.what());
    }
    OwnPhotosChanged();
}

void CellPhotosPage::SpeedButton5Click()
{
    const QString file = interaction_.ChooseFileToOpen(this, QString(), kPhotoListFilter);
    if (file.isEmpty())
        return;
    try {
        const std::vector<std::string> photos = ReadOwnPhotoList(LocalPath(file));
        // The list is cleared only after the file has been read, so an unreadable file leaves the
        // current entries in place.
        myphotolist->clear();
        AppendOwnPhotos(photos);
    } catch (const QuiltixError& e) {
        ShowError(e.what());
        // Returning here skips the recount, since the list did not change.
        return;
    }
    OwnPhotosChanged();
}

} // namespace qx::ui
