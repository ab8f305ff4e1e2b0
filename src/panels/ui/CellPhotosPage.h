#pragma once

#include "library/LibraryConfig.h"
#include "panels/PanelVariant.h"
#include "panels/SelectedPhotos.h"

#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QListWidget;
class QTableView;
class QTabWidget;

namespace qx {
struct Session;
}

namespace qx::ui {

class PhotoListModel;
class Tfphotolibs;
class UserInteraction;

// The panels' "Cell Photos" page (the Tile panel's "Mosaic Tiles"): the
// photo libraries to check, the highlighted library's photos, the user's
// own photos, the selected photo count and the preview of a clicked photo.
// The panel reads the choice back when it creates the project.
class CellPhotosPage final : public QWidget {
    Q_OBJECT
public:
    // Lists the libraries of the panel's kind (Tile: tile libraries only) at once.
    CellPhotosPage(Session& session, UserInteraction& interaction, TPanelKind panel, QWidget* parent = nullptr);

    std::vector<std::filesystem::path> CheckedLibraries() const; // library folders, list order
    std::vector<std::string> CheckedLibraryNames() const;        // their names as the list shows them
    std::vector<std::string> OwnPhotos() const;                  // myphotolist, in order
    int SelectedPhotoCount() const { return selectedPhotoCount_; } // as last recounted
    bool MonoCellPreview() const;                                // cbmonocells checked
    // Lists the libraries anew, keeping the check marks of those still
    // there, and recounts.
    void RefreshLibraryList();
    // The "Photo Libraries" window the page's button opens; made on first use.
    Tfphotolibs* LibrariesWindow() const { return librariesWindow_; }

    QTabWidget* PageControl2 = nullptr; // the two sub-pages
    QListWidget* liblist = nullptr;
    QTableView* Photolist = nullptr; // over PhotoListModel
    QListWidget* myphotolist = nullptr;
    QCheckBox* cbmonocells = nullptr;
    QCheckBox* cbmorecolor = nullptr;
    QAbstractButton* PhotoLibrariesButton = nullptr;
    QLabel* lbnolibs = nullptr; // the hint shown while the library list is empty
    QLabel *lblibitemcountTotal = nullptr, *lblibitemcount1 = nullptr, *lballphoto = nullptr,
           *lbmyphotoct = nullptr, *limgname = nullptr, *limgsize = nullptr, *limgaspect = nullptr,
           *cellpicov = nullptr;
    QLabel *cellpiclevel = nullptr, *cinfo1 = nullptr, *cinfo4 = nullptr, *cinfo16 = nullptr, *cinfo64 = nullptr;
    QAbstractButton *AddFilesButton = nullptr, *SpeedButton1 = nullptr /*Add Folder*/,
                    *SpeedButton2 = nullptr /*Delete Selected*/, *SpeedButton3 = nullptr /*Clear All*/,
                    *SpeedButton4 = nullptr /*Save FileList*/, *SpeedButton5 = nullptr /*Load Filelist*/;

signals:
    void SelectedCountChanged(int count); // after every recount
    // The "Monochrome (Gray Scale )" box was clicked; the panel writes its
    // MonoCellImage (the panel's update overwrites it later).
    void MonoCellsClicked(bool checked);

public slots:
    void liblistClick();
    void PhotoLibrariesButtonClick();
    void PhotolistClick();
    void myphotolistClick();
    void cbmonocellsClick();
    void AddFilesClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();

private:
    QWidget* MakeLibraryPage();
    QWidget* MakeOwnPhotoPage();
    QWidget* MakePreview();
    void ShowStartingCaptions();
    void FillLibraryList();
    void ShowLibraryPhotos(int index);
    void Recount();
    void ColourSelectedCount(int count);
    void Preview(const std::filesystem::path& file);
    void SetColourInfoVisible(bool visible);
    void AppendOwnPhotos(const std::vector<std::string>& photos);
    void OwnPhotosChanged();
    void ShowError(const std::string& sentence);

    Session& session_;
    UserInteraction& interaction_;
    TPanelKind panel_;
    std::vector<std::filesystem::path> liblisthide_; // library folders, liblist's order
    Tlibcfg highlighted_;                            // resolves the grid's names
    PhotoListModel* photoRows_ = nullptr;            // Photolist's rows
    int selectedPhotoCount_ = 0;
    SelectedPhotoCounter counter_; // keeps the checked libraries' lists between recounts
    std::string shownPreview_;     // the photo and options the preview shows
    Tfphotolibs* librariesWindow_ = nullptr;
};

// The picture filter of the panels' open dialogs, in Qt's form.
QString PanelPictureFilter();

} // namespace qx::ui
