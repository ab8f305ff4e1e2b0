/*
 * The main window's project and file commands: new, load, open, save, save picture, overview,
 * folders, help, photo libraries and about. Loading goes through LoadProjectFile, which runs the
 * optional version test and the load, then asks the render monitor for a render. Saving goes
 * through SaveProject, which writes either the edited cells and mosaic or only the settings,
 * depending on the edit history's unsaved flag, then marks the history saved. New, Load and Open
 * Project first call SettleUnsavedEdits, so a cancel there leaves the current project as it is.
 * Failures arrive as QuiltixError and end in an error box through ShowError.
 */
#include "app/TForm1.h"

#include "common/QuiltixError.h"
#include "common/QuiltixVersion.h"
#include "common/ui/UserInteraction.h"
#include "common/ui/WindowPlacement.h"
#include "library/LibraryConfig.h"
#include "library/ui/Tfphotolibs.h"
#include "panels/ui/CellPhotosPage.h"
#include "panels/ui/Tfbeginner.h"
#include "panels/ui/Tfinter.h"
#include "panels/ui/Tfselectnew.h"
#include "panels/ui/Tftilemode.h"
#include "project/ProjectFiles.h"
#include "project/ProjectsFolder.h"
#include "render/MosaicExport.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"
#include "workspace/EditedProjectSave.h"
#include "workspace/PictureSaveName.h"
#include "workspace/SessionMosaic.h"
#include "workspace/ui/MosaicView.h"
#include "workspace/ui/Tfoverview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QStatusBar>
#include <QToolButton>

namespace qx::ui {

namespace fs = std::filesystem;

namespace {

// The filter both load dialogs pass; it lists the extension in both cases.
const QString kProjectFilter = QStringLiteral("Quiltix8 Project file (*.qx8 *.QX8)");

struct TPictureFilter {
    const char* Filter;
    TPictureFormat Format;
};

// The order sets both the dialog's list and the fallback: FormatOfFilter returns the first entry,
// Bmp, for any text it does not match.
constexpr TPictureFilter kPictureFilters[] = {
    {"Bitmaps (*.bmp)", TPictureFormat::Bmp},
    {"PNG pictures (*.png)", TPictureFormat::Png},
    {"JPEG pictures (*.jpg *.jpeg)", TPictureFormat::Jpeg},
    {"TIFF pictures (*.tif *.tiff)", TPictureFormat::Tiff},
};

// Joins the entries with ";;", the separator Qt file dialogs split a filter list on, e.g. "Bitmaps
// (*.bmp);;PNG pictures (*.png);;...".
QString PictureFilter()
{
    QStringList filters;
    for (const TPictureFilter& f : kPictureFilters)
        filters << QString::fromLatin1(f.Filter);
    return filters.join(QStringLiteral(";;"));
}

// A dialog that names no filter of its own offers the first.
TPictureFormat FormatOfFilter(const QString& filter)
{
    // Only an exact match of the whole filter text counts.
    for (const TPictureFilter& f : kPictureFilters)
        if (filter == QLatin1String(f.Filter))
            return f.Format;
    return kPictureFilters[0].Format;
}

QString PathText(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

fs::path PathOf(const QString& text)
{
    return fs::path(text.toStdString());
}

// An empty path is refused before the file system is asked, and the error_code form turns a
// failing query into false instead of a thrown filesystem_error.
bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

} // namespace

void TForm1::ShowError(const QString& text)
{
    interaction_.ShowMessage(this, QStringLiteral("Error"), text);
}

bool TForm1::SaveProject()
{
    // The flag is taken once, before the save, so the kind of save and the message below agree.
    const bool edited = edits_.Unsaved();
    const QString folder = PathText(session_.CurrentProject.Projectpath);
    try {
        if (edited)
            SaveEditedProject(session_);
        else
            SaveProjectFiles(session_.CurrentProject);
    } catch (const QuiltixError& e) {
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
    // Reached only when neither save threw; a failed save leaves the history as it was.
    edits_.MarkSaved();
    ShowStatusMessage(edited ? QStringLiteral("Saved the project with your cell changes in \"%1\".").arg(folder)
                             : QStringLiteral("Saved the project's settings in \"%1\".").arg(folder));
    return true;
}

void TForm1::ShowStatusMessage(const QString& text)
{
    statusBar()->showMessage(text);
    // Shown at once, also when a long save follows before the next paint.
    statusBar()->repaint();
}

// True when there is nothing to save, on No, or on Yes with a successful save; false on Cancel or
// a failed save, and the callers then stop.
bool TForm1::SettleUnsavedEdits()
{
    if (!edits_.Unsaved())
        return true;
    switch (interaction_.AskYesNoCancel(this, QStringLiteral("Caution"),
                                        QStringLiteral("Save changes to current project?"))) {
    case TAnswer::Yes:
        return SaveProject();
    case TAnswer::No:
        return true;
    case TAnswer::Cancel:
        break;
    }
    return false;
}

void TForm1::SpeedButton1Click()
{
    if (!SettleUnsavedEdits())
        return;
    if (!interaction_.AskYesNo(this, QStringLiteral("Confirm"), QStringLiteral("Start New Mosaic Project?")))
        return;
    // An empty path gives the chooser no main image, unlike a dropped picture.
    chooser_->StartWithMainImage({});
    chooser_->show();
    chooser_->raise();
    chooser_->activateWindow();
}

void TForm1::SpeedButton3Click()
{
    if (!SettleUnsavedEdits())
        return;
    QString folder;
    try {
        // If the projects folder cannot be found, the error is shown and the dialog still opens,
        // with an empty start folder.
        folder = PathText(ProjectsFolder()) + QLatin1Char('/');
    } catch (const QuiltixError& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    const QString file = interaction_.ChooseFileToOpen(this, folder, kProjectFilter);
    if (!file.isEmpty())
        LoadProjectFile(PathOf(file), true);
    // The view is redrawn whether or not a project loaded, also after a cancel.
    view_->Redraw();
}

void TForm1::OpenProject1Click()
{
    if (!SettleUnsavedEdits())
        return;
    // The "projects" folder beside the program; no existence check, the dialog gets the path as it
    // is.
    const QString folder = PathText(session_.AppFolder / "projects");
    const QString file = interaction_.ChooseFileToOpen(this, folder, kProjectFilter);
    if (!file.isEmpty())
        LoadProjectFile(PathOf(file), false);
    view_->Redraw();
}

bool TForm1::OpenProjectPath(const fs::path& path)
{
    // ProjectFileOf takes either a project folder or its file.
    const bool opened = LoadProjectFile(ProjectFileOf(path), true);
    view_->Redraw();
    return opened;
}

bool TForm1::LoadProjectFile(const fs::path& file, bool versionTest)
{
    // The version test comes first, so a refused version never reaches LoadProjectFiles; both
    // refusals give the same message.
    try {
        // A file that is not there counts as no project, as a "ver" out of
        // range does.
        if ((versionTest && !ProjectVersionAccepted(file)) ||
            !LoadProjectFiles(session_.CurrentProject, file, session_.RenderCellImgList)) {
            ShowError(QStringLiteral("This is not a Quiltix project"));
            return false;
        }
    } catch (const QuiltixError& e) {
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
    // A render is requested only after a load that succeeded; the callers redraw the view.
    monitor_->RequestRender();
    return true;
}

void TForm1::SpeedButton4Click()
{
    // Without an existing project folder the command returns without a word.
    if (!IsFolder(session_.CurrentProject.Projectpath))
        return;
    if (interaction_.AskYesNo(this, QStringLiteral("Caution"), QStringLiteral("Save changes to current project?")))
        SaveProject();
}

void TForm1::SaveProject1Click()
{
    // Only an empty path is refused here; whether the folder exists is left to the save itself.
    if (session_.CurrentProject.Projectpath.empty()) {
        interaction_.ShowMessage(this, QStringLiteral("Caution"), QStringLiteral("There is no project to save."));
        return;
    }
    SaveProject();
}

std::optional<std::pair<fs::path, TPictureFormat>> TForm1::AskPictureFile()
{
    const TSaveChoice choice = interaction_.ChooseFileToSave(this, PictureFilter());
    // An empty name means the dialog was cancelled.
    if (choice.File.isEmpty())
        return std::nullopt;
    const fs::path typed = PathOf(choice.File);
    const TPictureSavePlan plan = PlanPictureSave(typed, FormatOfFilter(choice.Filter));
    std::pair<fs::path, TPictureFormat> chosen{plan.File, plan.Format};
    // TypedFile is set when the name as typed disagrees with the chosen type: Yes keeps the typed
    // name and its format, No keeps the fitted plan, Cancel drops the save.
    if (plan.TypedFile) {
        switch (interaction_.AskYesNoCancel(this, QStringLiteral("Choose"),
                                            QString::fromStdString(PictureTypeQuestion(plan)))) {
        case TAnswer::Yes:
            chosen = {*plan.TypedFile, *plan.TypedFormat};
            break;
        case TAnswer::No:
            break;
        case TAnswer::Cancel:
            return std::nullopt;
        }
    }
    // The dialog asked about the name as typed, not about the one an
    // extension was added to.
    std::error_code ec;
    // An error from exists counts as no existing file.
    if (chosen.first != typed && fs::exists(chosen.first, ec) &&
        !interaction_.AskYesNo(this, QStringLiteral("Confirm"),
                               QStringLiteral("The file \"%1\" already exists. Replace it?")
                                   .arg(PathText(chosen.first))))
        return std::nullopt;
    return chosen;
}

void TForm1::SpeedButton5Click()
{
    const auto chosen = AskPictureFile();
    if (!chosen)
        return;
    // The format serves only the closing message; ExportMosaic is given the file.
    const auto& [file, format] = *chosen;
    ShowStatusMessage(QStringLiteral("Saving the mosaic as \"%1\"...").arg(PathText(file)));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A mosaic of pages goes out with its unsaved edits.
        SessionMosaic mosaic(session_);
        TSourceRows rows(mosaic.Pixels());
        ExportMosaic(rows, file, kDefaultJpegQuality, session_.CurrentProject.PPI);
        QApplication::restoreOverrideCursor();
        ShowStatusMessage(
            QString::fromStdString(PictureSavedText(file, format, mosaic.Pixels().Width(), mosaic.Pixels().Height())));
    } catch (const QuiltixError& e) {
        // The wait cursor is restored on the error path as on the success path.
        QApplication::restoreOverrideCursor();
        // Removes the "Saving..." message so it does not outlive a failed save.
        statusBar()->clearMessage();
        ShowError(QString::fromUtf8(e.what()));
    }
}

void TForm1::sboverviewClick()
{
    overview_->show();
    // The monitor's log and its Hide button stay in sight after a job.
    if (monitor_->isVisible())
        PlaceBeside(*overview_, monitor_->frameGeometry());
    overview_->raise();
    // The overview gets the view's visible rectangle each time it is shown.
    overview_->SetVisibleRect(view_->VisibleRect());
}

void TForm1::SpeedButton2Click()
{
    if (IsFolder(session_.CurrentProject.Projectpath))
        OpenOrSayWhere(interaction_, this, QString::fromStdString(session_.CurrentProject.Projectpath));
}

void TForm1::ToolButtonClick()
{
    // Change is checked first, then PickCell; any other state of the buttons means CellInfo.
    if (btfastcg->isChecked())
        tool_ = TCellTool::Change;
    else if (btcgtile->isChecked())
        tool_ = TCellTool::PickCell;
    else
        tool_ = TCellTool::CellInfo;
}

void TForm1::sbtoolClick()
{
    // The "toolkit" folder beside the program; nothing happens when it is absent.
    const fs::path toolkit = session_.AppFolder / "toolkit";
    if (IsFolder(toolkit.string()))
        OpenOrSayWhere(interaction_, this, PathText(toolkit));
}

void TForm1::OpenFromAppFolder(const char* name, const QString& missingMessage)
{
    OpenAppFolderFile(interaction_, this, PathText(session_.AppFolder), QString::fromLatin1(name), missingMessage);
}

void TForm1::sbhelpClick()
{
    OpenFromAppFolder("qx8help.pdf", QStringLiteral("qx8help.pdf file is missing."));
}

void TForm1::ToolsHelp1Click()
{
    OpenFromAppFolder("toolhelp.txt", QStringLiteral("Toolhelp.txt file is missing."));
}

// The panels' library lists follow what was changed in the window once it
// closes.
void TForm1::PhotoLibraries1Click()
{
    // Created on first use and kept as a child of the main window, so the finished connection is
    // made only once.
    if (libraries_ == nullptr) {
        libraries_ = new Tfphotolibs(session_, interaction_, this);
        connect(libraries_, &QDialog::finished, this, [this] {
            // Refreshes the photo page of each of the three mode panels.
            for (ModePanel* panel : std::initializer_list<ModePanel*>{beginner_, advanced_, tile_})
                panel->Photos->RefreshLibraryList();
        });
    }
    libraries_->OpenFor(PhotoLibraryKind);
}

void TForm1::About1Click()
{
    // The title and release date come from the version header.
    interaction_.ShowMessage(this, QStringLiteral("About Quiltix"),
                             QStringLiteral("%1\nA photo-mosaic maker.\nReleased %2.")
                                 .arg(QString::fromLatin1(QuiltixTitle), QString::fromLatin1(QuiltixReleaseDate)));
}

} // namespace qx::ui
