#pragma once

#include "imaging/TBitmap32.h"
#include "render/MosaicExport.h"
#include "render/RenderJob.h"
#include "workspace/CellTools.h"
#include "workspace/SessionMosaic.h"

#include <QMainWindow>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QScrollBar;
class QStackedLayout;
class QToolButton;

namespace qx {
struct Session;
}

namespace qx::ui {

class MosaicView;
class StartPage;
class Tfoverview;
class Tfrendermonitor;
class Tfbeginner;
class Tfinter;
class Tfpedit;
class Tfselectnew;
class Tftilemode;
class Tftileimgpicker;
class Tfphotolibs;
class UserInteraction;

// Cell tools of the view, by the codes the tool buttons set.
enum class TCellTool { CellInfo = 5, Change = 6, PickCell = 7 };

// The main window: toolbar, menus, the mosaic view with its scroll bars, the
// status bar, and the project commands. It owns the other windows and hands
// the session to the render monitor's job; while a job runs, the commands
// that would touch the project or the mosaic are disabled.
class TForm1 final : public QMainWindow {
    Q_OBJECT
public:
    TForm1(Session& session, UserInteraction& interaction, QWidget* parent = nullptr);
    ~TForm1() override;

    // Opens a project file or folder as Load does, without the dialog: the
    // version test, then the load and the render request. False (after the
    // message box) when the path is not a project.
    bool OpenProjectPath(const std::filesystem::path& path);

    // Shows the session's mosaic at the view's zoom with its cells' frames,
    // sets the scroll bars to its size and enables the commands the project
    // and the mosaic allow. Only between jobs.
    void ShowSessionMosaic();

    TCellTool CurrentTool() const { return tool_; }
    // Wait before the closing box of a finished job; the job's steps give
    // one second.
    void SetClosingDelay(int milliseconds) { closingDelay_ = milliseconds; }

    Tfrendermonitor* RenderMonitor() const { return monitor_; }
    Tfoverview* Overview() const { return overview_; }
    Tfselectnew* ModeChooser() const { return chooser_; }
    Tfbeginner* BeginnerPanel() const { return beginner_; }
    Tfinter* AdvancedPanel() const { return advanced_; }
    Tftilemode* TilePanel() const { return tile_; }
    Tfpedit* CurveEditor() const { return curveEditor_; }
    Tftileimgpicker* TilePicker() const { return picker_; }
    Tfphotolibs* PhotoLibraries() const { return libraries_; }
    const CellEditHistory& Edits() const { return edits_; }
    MosaicView* View() const { return view_; }
    // Shown in place of the view while there is no mosaic.
    StartPage* Start() const { return start_; }
    // Opens what was dropped on the window: a project folder or file as
    // Load opens it, a picture as the main image of a new project (after
    // New's question); anything else is refused in a box.
    void OpenDroppedPath(const std::filesystem::path& path);

    QToolButton *SpeedButton1 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *sboverview = nullptr, *SpeedButton2 = nullptr, *btseltile = nullptr,
                *btfastcg = nullptr, *btcgtile = nullptr, *sbtool = nullptr, *sbhelp = nullptr;
    QAction *NewProject1 = nullptr, *OpenProject1 = nullptr, *SaveProject1 = nullptr, *SavePictureAs1 = nullptr,
            *Exit1 = nullptr, *Overview1 = nullptr, *CellPicker1 = nullptr, *FastChangeCell1 = nullptr,
            *NormalChangeCell1 = nullptr, *ImagePreprocessTools1 = nullptr, *QuiltixHelp1 = nullptr,
            *ToolsHelp1 = nullptr, *About1 = nullptr, *PhotoLibraries1 = nullptr, *Undo1 = nullptr, *Redo1 = nullptr,
            *ZoomIn1 = nullptr, *ZoomOut1 = nullptr, *ActualSize1 = nullptr, *FitToWindow1 = nullptr;
    QAction* ExportDeepZoom1 = nullptr;
    QMenu* OpenRecent1 = nullptr; // "Open Recent": the last projects, newest first
    QScrollBar *MMHScroll = nullptr, *MMVScroll = nullptr;
    QLabel* STbar[4] = {};
    QLabel* ZoomLabel = nullptr; // the view's zoom, beside the status panels
    QTimer interfacetimer;

public slots:
    // "New" (and the menu's "New Project"): asks, then shows the mode chooser.
    void SpeedButton1Click();
    // "Load": starts in the user's projects folder and refuses a project
    // whose version is out of range; its twin "Open Project" does neither.
    void SpeedButton3Click();
    // "Open Project": starts in the "projects" folder beside the program
    // and skips the version test; otherwise as "Load".
    void OpenProject1Click();
    // "Save": asks first and says nothing without a project folder; its
    // twin "Save Project" saves without asking and says when there is none.
    void SpeedButton4Click();
    // "Save Project": saves at once; see "Save".
    void SaveProject1Click();
    // "Save .bmp" and the menu's "Save Picture As": the mosaic as a picture.
    void SpeedButton5Click();
    void ExportDeepZoom1Click();
    // "Overview" (button and menu).
    void sboverviewClick();
    // "Show Files": opens the project folder.
    void SpeedButton2Click();
    // "Cell Info", "Change " and "Pick Cell": which tool a click applies.
    void ToolButtonClick();
    // "ToolBox" and the menu's "Image Preprocess Tools": opens the toolkit folder.
    void sbtoolClick();
    // "Help Info" and the menu's "Quiltix Help": the manual.
    void sbhelpClick();
    // "Image Tools Help": the tools' text file.
    void ToolsHelp1Click();
    void About1Click();
    void PhotoLibraries1Click();
    void Undo1Click();
    void Redo1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolbar();
    void BuildMenus();
    void BuildViewMenu();
    void BuildViewArea();
    void BuildStatusBar();
    void ConnectMonitor();

    QToolButton* AddToolButton(const QString& caption, const char* themeIcon, int fallbackIcon);
    // The version test when asked, the load and the render request; false
    // after an error box.
    bool LoadProjectFile(const std::filesystem::path& file, bool versionTest);
    void OpenFromAppFolder(const char* name, const QString& missingMessage);
    void ShowError(const QString& text);
    // The recent projects that still exist; the settings forget the others.
    std::vector<std::string> RecentProjects();
    // The project just loaded or created goes first in the recent list.
    void RememberProject(const std::string& folder);
    void FillRecentMenu();
    void OpenRecentProject(const QString& folder);
    // The start page in place of the view while there is nothing to show.
    void UpdateStartPage();

    void OnJobStarted();
    void OnJobEnded(const TRenderResult& result);
    void OnPictureHandedOver(std::shared_ptr<const TBitmap32> picture);
    void CloseJob(const TRenderResult& result);
    // Commands act only where they can: saving needs a project, the picture
    // and the cell tools a mosaic, and none of them may run during a job.
    void SetProjectCommandsEnabled(bool idle);
    // The scroll bars take the view's zoomed mosaic size, its origin, and
    // the view's extent as the page a trough click moves by.
    void SyncScrollBars();
    void ScrollHandler(Qt::Orientation axis);

    void ViewMouseOver(TPoint mosaicPoint);
    void RunTool(TPoint mosaicPoint);
    void MoveCellCursor(int dx, int dy);
    void ApplyToolAtCursor();
    // False, after telling why when it is the mosaic's fault, while the
    // tools cannot act.
    bool CellToolsUsable();
    void RunToolOn(TCellRef cell);
    void RecordEdit(const TCellEdit& edit);
    void RedrawCell(TCellRef cell);
    void SetStatusText(int panel, const std::string& text);
    void ShowStatusTexts(const TStatusTexts& texts);
    // The status panels of a cell's photo: its final difference and file.
    void ShowCellPhotoStatus(TCellRef cell);
    // Where a cell lies on the screen, so windows can open beside it.
    QRect GlobalCellRect(TCellRef cell) const;
    void UpdateEditActions();
    // Runs an undo or redo step and shows the cell it put back.
    void ApplyHistoryStep(const std::function<std::optional<TCellRef>()>& step);
    // A mosaic is there to show: in memory or in pages.
    bool HasMosaic() const;
    // A mosaic is there to save and edit: one a job finished or loaded,
    // not the unfinished canvas of a job that was stopped or failed.
    bool HasFinishedMosaic() const;
    // Saves the settings, and the edited cells and mosaic when there are
    // edits not yet saved. False after an error box.
    bool SaveProject();
    // The picture file Save Picture As writes and its type: the name typed
    // fitted to the type chosen, after the questions a disagreement or an
    // existing file raise. Nothing when the user cancels.
    std::optional<std::pair<std::filesystem::path, TPictureFormat>> AskPictureFile();
    // What a save or an export wrote and where, in the status bar until the
    // cell panels are next written.
    void ShowStatusMessage(const QString& text);
    // Asks to save edits not yet saved; false when the user cancels.
    bool SettleUnsavedEdits();
    Session& session_;
    UserInteraction& interaction_;
    TCellTool tool_ = TCellTool::CellInfo;
    bool closing_ = false;
    int closingDelay_ = 1000;
    QButtonGroup* tools_ = nullptr;
    QWidget* Workpanel = nullptr;
    MosaicView* view_ = nullptr;
    StartPage* start_ = nullptr;
    QStackedLayout* viewOrStart_ = nullptr;
    Tfrendermonitor* monitor_ = nullptr;
    Tfoverview* overview_ = nullptr;
    Tfselectnew* chooser_ = nullptr;
    Tfpedit* curveEditor_ = nullptr;
    Tfbeginner* beginner_ = nullptr;
    Tfinter* advanced_ = nullptr;
    Tftilemode* tile_ = nullptr;
    Tftileimgpicker* picker_ = nullptr;
    Tfphotolibs* libraries_ = nullptr;
    CellEditHistory edits_;
    // What the view shows between jobs.
    std::unique_ptr<SessionMosaic> shownMosaic_;
    // The last job was stopped or failed, so what it drew is no finished
    // mosaic, whatever stage the project reached.
    bool jobLeftMosaicUnfinished_ = false;
};

} // namespace qx::ui
