/*
 * Provides the base of the mode control panels: a tab widget of pages around a panel project,
 * project_, that the pages write into. A subclass calls BuildSharedPages, calls BuildCellSizePage
 * when it needs it, creates its own pages and then calls AddPages, which adds the tabs and wires
 * the shared pages. Changes to the main image, size controls, pattern or cell size run a chain:
 * MainImageShown writes the image choice, then cbpsiChange recomputes the mosaic size, preview and
 * labels, then ecwChange applies the cell size and refreshes the cell count. Opening the output
 * tab runs the subclass's Update and shows the summary. The create button checks the state,
 * creates the project, requests a render and closes the panel.
 */
#include "panels/ui/ModePanel.h"

#include "common/QuiltixError.h"
#include "common/ui/UserInteraction.h"
#include "common/ui/WindowPlacement.h"
#include "panels/CellLabels.h"
#include "panels/CellSize.h"
#include "panels/PagePreview.h"
#include "panels/PatternChoice.h"
#include "panels/ProjectCreation.h"
#include "panels/ui/CellPhotosPage.h"
#include "panels/ui/CellSizePage.h"
#include "panels/ui/MainImagePage.h"
#include "panels/ui/MosaicSizePage.h"
#include "panels/ui/OutputPage.h"
#include "panels/ui/PictureView.h"
#include "panels/ui/ShapeChoice.h"
#include "project/ProjectsFolder.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <ctime>
#include <utility>

namespace qx::ui {

namespace {

// localtime_r is the reentrant POSIX form, filling a local std::tm rather than a shared static
// one.
std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

QString Text(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

ModePanel::ModePanel(Session& session, UserInteraction& interaction, Tfrendermonitor& monitor, TPanelKind panel,
                     const QString& title, Qt::WindowFlags flags, QWidget* parent)
    : QWidget(parent, flags), session_(session), interaction_(interaction), monitor_(monitor), kind_(panel)
{
    setWindowTitle(title);
    setAccessibleName(title);
    Pages = new QTabWidget(this);
    Pages->setAccessibleName(QStringLiteral("Pages"));
    // Every page's tab stays in sight; the window widens instead.
    Pages->setUsesScrollButtons(false);
    (new QVBoxLayout(this))->addWidget(Pages);
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages from anywhere in the panel,
    // also from a control that keeps those keys or from a page's own tabs.
    const std::pair<QKeySequence, int> turns[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1}};
    // The init-capture copies each step into its slot, giving one forward and one backward
    // shortcut.
    for (const auto& [keys, step] : turns) {
        auto* shortcut = new QShortcut(keys, this);
        // This context makes the keys work whenever focus is anywhere inside the panel, not only
        // on the panel widget itself.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { TurnPage(step); });
    }
}

void ModePanel::TurnPage(int step)
{
    const int count = Pages->count();
    // With no pages there is nothing to turn to, and the modulo below would divide by zero.
    if (count == 0)
        return;
    // Adding count before the modulo keeps the index non-negative. With 5 pages on page 0, step -1
    // gives (0 - 1 + 5) % 5 = 4, the last page; from page 4, step +1 gives 0.
    Pages->setCurrentIndex((Pages->currentIndex() + step + count) % count);
    // On the tab bar a screen reader names the page now shown.
    Pages->tabBar()->setFocus(Qt::TabFocusReason);
}

void ModePanel::BuildSharedPages(const QString& photosCaption)
{
    // The pages are parented to Pages but get no tab until AddPages, so the subclass decides their
    // order.
    MainImage = new MainImagePage(interaction_, Pages);
    Photos = new CellPhotosPage(session_, interaction_, kind_, Pages);
    Photos->setAccessibleName(photosCaption);
    Size = new MosaicSizePage(kind_, Pages);
    Output = new OutputPage(interaction_, kind_, Pages);
}

CellSizePage* ModePanel::BuildCellSizePage()
{
    // The default Shape() and ecwChange dereference cells_. A panel that does not override them
    // must build this page before AddPages, because ConnectSharedPages already calls Shape().
    cells_ = new CellSizePage(session_.Masks, Pages);
    connect(cells_, &CellSizePage::CellSizeChanged, this, [this] { ecwChange(); });
    return cells_;
}

void ModePanel::AddPages(std::initializer_list<std::pair<QWidget*, QString>> pages, QSize size)
{
    for (const auto& [page, caption] : pages)
        Pages->addTab(page, caption);
    // Wiring needs MainImage, Size, Photos and Output, so BuildSharedPages must have run before
    // this call.
    ConnectSharedPages();
    // With scroll buttons off, the minimum size hint covers every tab, so the window opens at
    // least wide enough to show them all.
    resize(size.expandedTo(minimumSizeHint()));
    CentreOnScreen(*this);
}

void ModePanel::ConnectSharedPages()
{
    connect(MainImage, &MainImagePage::MainImageShown, this, &ModePanel::MainImageShown);
    connect(Size, &MosaicSizePage::SizeControlsChanged, this, &ModePanel::cbpsiChange);
    // The box writes the panel project at once; the next update takes the
    // render option's box instead.
    connect(Photos, &CellPhotosPage::MonoCellsClicked, this, [this](bool checked) { project_.MonoCellImage = checked; });
    connect(&Shape(), &ShapeChoice::PatternChosen, this, &ModePanel::cbpatternChange);
    connect(Output->sboutput, &QPushButton::clicked, this, &ModePanel::sboutputClick);
    // Opening the Output tab runs the update and refreshes the summary there; other tabs trigger
    // nothing.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (Pages->widget(index) == Output)
            TabSheet5Show();
    });
    // The preview shows the starting paper before any recomputation; the
    // project itself changes only when the user does something.
    const TMosaicSizeInput start{kind_, Size->Controls(), PageOutput(), false, 0, 0, project_.MosaicWidth,
                                 project_.MosaicHeight, project_.CropMainImage};
    DrawPagePreview(ComputeMosaicSize(start));
}

void ModePanel::OpenForNewProject()
{
    show();
    raise();
    activateWindow();
    ResetProjectDirectory();
    FillShapeList();
}

void ModePanel::ResetProjectDirectory()
{
    try {
        // ProjectsFolder can throw QuiltixError when there is no documents folder; the catch below
        // handles that case.
        Output->SetProjectDirectory(ProjectsFolder());
    } catch (const QuiltixError&) {
        // Without a documents folder the user chooses one with Browse Directory.
        Output->Eprjdir->clear();
    }
}

bool ModePanel::FillShapeList()
{
    // When the fill fails, the current page stays as it is.
    if (!Shape().Fill())
        return false;
    Pages->setCurrentIndex(0);
    return true;
}

void ModePanel::MainImageShown()
{
    // The image choice goes into project_ before the size recomputation, so the recomputation uses
    // the new picture's size.
    ApplyMainImageChoice(MainImage->Choice(), project_);
    cbpsiChange();
}

void ModePanel::cbpsiChange()
{
    // A subclass can hold off the whole chain, including the cell recomputation, while an edit it
    // needs is empty.
    if (!SizeInputsComplete())
        return;
    const TMainImageChoice main = MainImage->Choice();
    try {
        // On an error the box is shown and the cell recomputation is skipped, so cell labels keep
        // their previous values.
        ShowSizeResult(RecomputeMosaicSize(kind_, Size->Controls(), PageOutput(), main.Width, main.Height, project_));
    } catch (const QuiltixError& error) {
        ShowError(QStringLiteral("Error"), Text(error));
        return;
    }
    ecwChange();
}

void ModePanel::ShowSizeResult(const TMosaicSizeResult& result)
{
    Size->ShowResult(result);
    DrawPagePreview(result);
    ShowPageLabels(result);
}

void ModePanel::DrawPagePreview(const TMosaicSizeResult& result)
{
    // The preview is drawn at the label's current size, so it follows any resizing of the page.
    const QSize area = Size->PreviewSize();
    const TPagePreviewLayout layout =
        LayOutPagePreview(area.width(), area.height(), result.PaperWidth, result.PaperHeight, project_.MosaicWidth,
                          project_.MosaicHeight, project_.MainImageLoaded);
    // The preview uses the page's thumbnail, not the full picture; the thumbnail is empty before
    // any load.
    const TPagePreviewPicture picture{&MainImage->Thumbnail(), project_.MonoMainImage, project_.CropMainImage,
                                      project_.MosaicWidth, project_.MosaicHeight};
    ShowBitmap(*Size->imgPGPV, qx::DrawPagePreview(area.width(), area.height(), layout, picture));
}

void ModePanel::cbpatternChange()
{
    ApplyPatternChoice(Shape().Choice(), project_);
    ecwChange();
}

void ModePanel::ecwChange()
{
    const int width = cells_->CellWidth();
    const int height = cells_->CellHeight();
    // A cell size below 1 in either direction is not written into the project. The labels are
    // still computed from the raw values, and the count shows 0.
    const bool usable = width >= 1 && height >= 1;
    if (usable)
        ApplyCellSize(width, height, project_);
    cells_->ShowLabels(ComputeCellLabels(width, height, project_.PPI));
    cells_->ShowCellCount(CellCountText(usable ? ChosenCellCount() : 0));
}

ShapeChoice& ModePanel::Shape() const
{
    return *cells_->Shape;
}

std::pair<QString, QString> ModePanel::SummaryCellSize() const
{
    return cells_->CellSizeTexts();
}

std::int64_t ModePanel::ChosenCellCount() const
{
    const TPatternChoice choice = Shape().Choice();
    // A missing mask or pattern, or an unset cell size, counts as 0 cells. A counting error also
    // gives 0 rather than an error box, so the labels and the summary never stop on it.
    if (choice.MaskNumber < 1 || choice.PatternNumber < 1 || project_.CellWidth < 1 || project_.CellHeight < 1)
        return 0;
    try {
        return CountChosenCells(session_.Masks, choice, project_);
    } catch (const QuiltixError&) {
        return 0;
    }
}

bool ModePanel::RunUpdate()
{
    try {
        // Update comes from the subclass; what it recomputes is shown on the size page and in the
        // preview like any other size change.
        ShowSizeResult(Update(project_));
    } catch (const QuiltixError& error) {
        ShowError(QStringLiteral("Error"), Text(error));
        return false;
    }
    return true;
}

TProjectSummary ModePanel::Summary() const
{
    TProjectSummary summary;
    summary.Panel = kind_;
    // The summary takes its texts from the pages as they are displayed, and the counts from
    // project_ and the photos page.
    summary.MainImageName = MainImage->FileNameText().toStdString();
    summary.MosaicSize = Size->MosaicSizeText();
    const auto [width, height] = SummaryCellSize();
    summary.CellWidth = width.toStdString();
    summary.CellHeight = height.toStdString();
    summary.MaskName = Shape().ShapeText().toStdString();
    summary.PatternName = Shape().PatternText().toStdString();
    summary.CellCount = ChosenCellCount();
    summary.Edges = project_.EdgeFit;
    summary.UncoveredWidth = UncoveredStrip(project_.MosaicWidth, project_.CellWidth);
    summary.UncoveredHeight = UncoveredStrip(project_.MosaicHeight, project_.CellHeight);
    summary.SelectedPhotoCount = Photos->SelectedPhotoCount();
    summary.CheckedLibraries = Photos->CheckedLibraryNames();
    summary.OwnPhotoCount = static_cast<int>(Photos->OwnPhotos().size());
    AddToSummary(summary);
    return summary;
}

void ModePanel::TabSheet5Show()
{
    // The summary is shown even when the update failed; it then reflects the project as it stood
    // before.
    RunUpdate();
    Output->ShowSummary(ProjectSummaryLines(Summary()));
}

void ModePanel::sboutputClick()
{
    TProjectCreation request;
    // The time is taken at the click, before any of the checks below.
    request.LocalTime = LocalTimeNow();
    // The checks run in this order: a running render, the safe-mode setting, the update, the
    // selected photos, then the project folder. Each failure shows a box and leaves the panel
    // open.
    if (monitor_.JobRunning()) {
        ShowError(QStringLiteral("Caution!"),
                  QStringLiteral("A mosaic is being rendered. Wait until it is finished before you create another."));
        return;
    }
    // When SafeMode has a value, true sets one index thread and false sets 0. With no value, the
    // thread setting is left untouched.
    if (const std::optional<bool> safe = Output->SafeMode())
        session_.PhotoIndex.IndexThreads = *safe ? 1 : 0;
    if (!RunUpdate())
        return;
    if (Photos->SelectedPhotoCount() <= 0) {
        ShowError(QStringLiteral("Caution!"), QStringLiteral("You have not load any images for cells"));
        return;
    }
    request.ProjectsDirectory = Output->ProjectDirectory();
    if (request.ProjectsDirectory.empty()) {
        ShowError(QStringLiteral("Caution!"),
                  QStringLiteral("Choose the folder for the project with \"Browse Directory\" first."));
        return;
    }
    request.Libraries = Photos->CheckedLibraries();
    request.OwnPhotos = Photos->OwnPhotos();
    std::vector<std::string> notes;
    try {
        // Notes collected during creation are shown only after it succeeds; a throw shows only the
        // error.
        CreateProject(session_, project_, request, &notes);
    } catch (const QuiltixError& error) {
        ShowError(QStringLiteral("Caution!"), Text(error));
        return;
    }
    // Each note gets its own box before the render is requested.
    for (const std::string& note : notes)
        ShowError(QStringLiteral("Note"), QString::fromStdString(note));
    monitor_.RequestRender();
    close();
}

void ModePanel::keyPressEvent(QKeyEvent* event)
{
    // Every other key goes to the base class, so normal key handling still applies.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void ModePanel::ShowError(const QString& caption, const QString& text)
{
    interaction_.ShowMessage(this, caption, text);
}

} // namespace qx::ui
