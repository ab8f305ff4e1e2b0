/*
 * Fills the library check list with the session's libraries of the panel's kind and keeps their
 * folders in liblisthide_, row for row, so every method can map a list row to its folder. Clicking
 * a row reads that library's config and shows its photos in the grid. Highlighting a row and
 * refreshing the list both end in Recount, which takes totals for the checked libraries and own
 * photos from counter_ and emits SelectedCountChanged. Clicking a grid row or an own photo
 * previews it, but a repeat of the same photo with the same options is skipped. Read or count
 * errors go to ShowError and leave the page usable.
 */
#include "panels/ui/CellPhotosPage.h"

#include "common/QuiltixError.h"
#include "library/PhotoLibrary.h"
#include "library/PhotoListGrid.h"
#include "library/ui/Tfphotolibs.h"
#include "panels/PanelLibraries.h"
#include "panels/ui/PhotoListModel.h"
#include "session/Session.h"
#include "workspace/ui/PhotoPreviewView.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <system_error>

namespace qx::ui {

namespace fs = std::filesystem;

namespace {

// List texts are 8-bit; names are shown as the file system would, and the
// bytes are kept beside them so a name Qt cannot show still opens.
QString Text(const std::string& text)
{
    // QFile::decodeName turns the 8-bit bytes into text with the local file-name encoding, the
    // inverse of the encodeName used for own photos.
    return QFile::decodeName(QByteArray::fromStdString(text));
}

} // namespace

void CellPhotosPage::FillLibraryList()
{
    // PanelLibraries runs before the assignment, so if it throws, liblisthide_ and the list both
    // keep their old contents.
    liblisthide_ = PanelLibraries(session_.PhotoLibs, panel_);
    // Blocking liblist's signals keeps clear and addItem from firing item or row signals while the
    // list is half rebuilt.
    const QSignalBlocker quiet(liblist);
    liblist->clear();
    for (const fs::path& library : liblisthide_) {
        auto* item = new QListWidgetItem(Text(PhotoDisplayName(library)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every item starts unchecked; RefreshLibraryList puts earlier marks back afterwards.
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(Text(library.string()));
        liblist->addItem(item);
    }
    // The hint shows exactly when no library of this kind exists.
    lbnolibs->setVisible(liblisthide_.empty());
}

void CellPhotosPage::RefreshLibraryList()
{
    // The checked folders are captured before the refill, because the refill clears every mark.
    const std::vector<fs::path> checked = CheckedLibraries();
    try {
        FillLibraryList();
    } catch (const QuiltixError& e) {
        ShowError(e.what());
    }
    {
        const QSignalBlocker quiet(liblist);
        // Marks are matched by folder, not by row. For example, if A and C were checked and the
        // new list is B, C, only row 1 gets checked, and A drops out.
        for (std::size_t i = 0; i < liblisthide_.size(); ++i)
            if (std::find(checked.begin(), checked.end(), liblisthide_[i]) != checked.end())
                liblist->item(static_cast<int>(i))->setCheckState(Qt::Checked);
    }
    // The highlighted library may be gone or changed: its photos are shown
    // again when it is clicked.
    photoRows_->SetList(PhotoListGrid{});
    // The grid, the session's count and the label are all zeroed together, so they agree until a
    // row is clicked again.
    session_.PhotoLibs.LibraryPhotoCount = 0;
    lblibitemcount1->setText(QStringLiteral("Photos in highlited library = 0"));
    Recount();
}

// The window opens with the panel's kind chosen for a new library; its
// closing brings the list up to date.
void CellPhotosPage::PhotoLibrariesButtonClick()
{
    // The window is made and connected only once, with the page as its Qt parent, so later clicks
    // reuse it without adding a second finished connection.
    if (librariesWindow_ == nullptr) {
        librariesWindow_ = new Tfphotolibs(session_, interaction_, this);
        connect(librariesWindow_, &QDialog::finished, this, &CellPhotosPage::RefreshLibraryList);
    }
    librariesWindow_->OpenFor(panel_ == TPanelKind::Tile ? TileLibraryKind : PhotoLibraryKind);
}

void CellPhotosPage::liblistClick()
{
    // currentRow is -1 when no row is current; the upper bound also guards a list that is out of
    // step with liblisthide_.
    const int index = liblist->currentRow();
    if (index < 0 || index >= static_cast<int>(liblisthide_.size()))
        return;
    ShowLibraryPhotos(index);
    Recount();
}

// The grid shows the list's photo rows (row 0 of the list is the heading,
// its last row is always empty).
void CellPhotosPage::ShowLibraryPhotos(int index)
{
    TPhotoLibState& libs = session_.PhotoLibs;
    PhotoListGrid grid;
    try {
        // On success the session's current library and index and highlighted_ all name the same
        // config, so grid names are later resolved against the library they came from.
        libs.CurrentLibrary = ReadLibraryConfig(liblisthide_[static_cast<std::size_t>(index)] / LibraryConfigFileName);
        libs.CurrentLibraryIndex = index;
        highlighted_ = libs.CurrentLibrary;
        LoadLibraryPhotoList(libs, liblisthide_, index, grid);
    } catch (const QuiltixError& e) {
        // Any grid rows loaded before the throw are discarded, so a half-read library is never
        // shown.
        highlighted_ = {};
        libs.LibraryPhotoCount = 0;
        grid = {};
        ShowError(e.what());
    }
    photoRows_->SetList(std::move(grid));
    // Forgetting the last preview key makes the next click draw again, even for the same photo.
    shownPreview_.clear();
    lblibitemcount1->setText(QStringLiteral("Photos in highlited library = %1").arg(libs.LibraryPhotoCount));
}

void CellPhotosPage::Recount()
{
    SelectedPhotoCounter::TCount count;
    try {
        // On failure the labels, selectedPhotoCount_ and listeners keep their last values, because
        // nothing is emitted.
        count = counter_.Count(CheckedLibraries(), OwnPhotos());
    } catch (const QuiltixError& e) {
        ShowError(e.what());
        return;
    }
    const int total = count.Total;
    lblibitemcountTotal->setText(QStringLiteral("Photo Count = %1").arg(count.Libraries));
    lballphoto->setText(QStringLiteral("Selected Photo Count = %1").arg(total));
    ColourSelectedCount(total);
    selectedPhotoCount_ = total;
    emit SelectedCountChanged(total);
}

void CellPhotosPage::PhotolistClick()
{
    const QModelIndex current = Photolist->currentIndex();
    if (!current.isValid())
        return;
    Photolist->horizontalScrollBar()->setValue(0);
    // The name is taken from column 0's UserRole bytes of the clicked row, whichever column was
    // clicked.
    const std::string name = photoRows_->index(current.row(), 0).data(Qt::UserRole).toByteArray().toStdString();
    TPhotoLibState resolver;
    resolver.CurrentLibrary = highlighted_;
    // With PathType 1 the name is resolved through a scratch TPhotoLibState that holds only the
    // highlighted config; otherwise the name is used as a path as it stands.
    Preview(highlighted_.PathType == 1 ? ResolvePhotoName(resolver, name) : fs::path(name));
}

void CellPhotosPage::myphotolistClick()
{
    // The Tile panel gives own photos no preview.
    if (panel_ == TPanelKind::Tile || myphotolist->currentItem() == nullptr)
        return;
    Preview(myphotolist->currentItem()->data(Qt::UserRole).toByteArray().toStdString());
}

void CellPhotosPage::Preview(const fs::path& file)
{
    // A click moves the current row first and clicks it then: one preview.
    const bool colourInfo = cbmorecolor->isChecked();
    // The key joins the path with the two box states; for example, "a.jpg" with grey on and info
    // off gives "a.jpg|grey|". Toggling a box therefore redraws the same photo.
    const std::string shown = file.string() + (cbmonocells->isChecked() ? "|grey" : "|") + (colourInfo ? "|info" : "|");
    if (shown == shownPreview_)
        return;
    shownPreview_ = shown;
    std::error_code ec;
    // The error code swallows stat failures. A missing or non-regular file skips drawing, so the
    // old picture stays, but the new name is still shown.
    if (fs::is_regular_file(file, ec)) {
        TPhotoPreviewControls controls{cellpicov, limgsize, limgaspect, {}};
        // The colour labels are handed over only when the box asks for colour info, so hidden
        // labels are not filled.
        if (colourInfo)
            controls.ColourInfo = {cellpiclevel, cinfo1, cinfo4, cinfo16, cinfo64};
        SetColourInfoVisible(colourInfo);
        try {
            ShowPhotoPreview(file, cbmonocells->isChecked(), controls);
        } catch (const QuiltixError& e) {
            // A failed draw blanks the picture so that a stale image does not sit under the new
            // name.
            cellpicov->clear();
            ShowError(e.what());
        }
    }
    limgname->setText(Text(PhotoDisplayName(file)));
}

void CellPhotosPage::SetColourInfoVisible(bool visible)
{
    for (QLabel* picture : {cellpiclevel, cinfo1, cinfo4, cinfo16, cinfo64})
        picture->setVisible(visible);
}

} // namespace qx::ui
