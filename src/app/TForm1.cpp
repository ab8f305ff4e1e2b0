/*
 * Builds and wires the main window around one Session and UserInteraction. It first creates the
 * render monitor, the panels and the tool windows, then the toolbar, menus, status bar and a
 * central area that stacks the MosaicView over the StartPage. Menu actions and start-page signals
 * mostly click the toolbar buttons themselves, so each command runs through one handler. The view
 * owns the scroll origin and extent: the scroll bars send positions in through ScrollHandler and
 * follow back through ScrollOriginChanged and SyncScrollBars, with signal blockers so neither side
 * echoes the other. A 100 ms timer refreshes the view's cell outlines while the window lives.
 */
#include "app/TForm1.h"

#include "app/StartPage.h"
#include "common/QuiltixVersion.h"
#include "common/ui/UserInteraction.h"
#include "common/ui/WindowPlacement.h"
#include "imaging/ui/Tfpedit.h"
#include "panels/ui/Tfbeginner.h"
#include "panels/ui/Tfinter.h"
#include "panels/ui/Tfselectnew.h"
#include "panels/ui/Tftilemode.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"
#include "workspace/ZoomText.h"
#include "workspace/ui/MosaicView.h"
#include "workspace/ui/Tfoverview.h"
#include "workspace/ui/Tftileimgpicker.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace qx::ui {

// Creation order matters: the monitor comes first because three panels take it by reference, the
// curve editor before the advanced panel that takes it, and the three panels before the chooser
// that holds all of them.
TForm1::TForm1(Session& session, UserInteraction& interaction, QWidget* parent)
    : QMainWindow(parent), session_(session), interaction_(interaction)
{
    setWindowTitle(QString::fromLatin1(QuiltixTitle));
    setAccessibleName(windowTitle());
    monitor_ = new Tfrendermonitor(session_, this);
    overview_ = new Tfoverview(interaction_, this);
    curveEditor_ = new Tfpedit(session_, interaction_, this);
    beginner_ = new Tfbeginner(session_, interaction_, *monitor_, this);
    advanced_ = new Tfinter(session_, interaction_, *monitor_, *curveEditor_, this);
    tile_ = new Tftilemode(session_, interaction_, *monitor_, this);
    chooser_ = new Tfselectnew(interaction_, QString::fromStdString(session_.AppFolder.string()), *beginner_,
                               *advanced_, *tile_, this);
    picker_ = new Tftileimgpicker(session_, interaction_, this);
    // The timer connection below reads view_, which only exists after BuildViewArea. Menus may
    // come before the view, because their handlers look up view_ only when triggered.
    BuildToolbar();
    BuildMenus();
    BuildStatusBar();
    BuildViewArea();
    ConnectMonitor();
    ShowSessionMosaic();
    FillRecentMenu();
    interfacetimer.setInterval(100);
    connect(&interfacetimer, &QTimer::timeout, view_, &MosaicView::RefreshOutlines);
    interfacetimer.start();
    // Pictures and projects dropped anywhere on the window are opened.
    setAcceptDrops(true);
    resize(870, 640);
    CentreOnScreen(*this);
}

// The body runs before QObject deletes the child widgets, so the monitor and the panels that share
// it still exist while a running job is stopped and waited for.
TForm1::~TForm1()
{
    monitor_->StopJob();
    monitor_->WaitForJob();
}

// The theme icon is looked up by name, and the style's standard pixmap, passed as a plain int and
// cast back, is used when the theme has none.
QToolButton* TForm1::AddToolButton(const QString& caption, const char* themeIcon, int fallbackIcon)
{
    auto* button = new QToolButton(this);
    const QIcon fallback = style()->standardIcon(static_cast<QStyle::StandardPixmap>(fallbackIcon));
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(themeIcon), fallback));
    button->setIconSize(QSize(32, 32));
    button->setText(caption);
    button->setAccessibleName(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // At least the 57 x 57 of the layout; a caption wider than that widens
    // its button rather than being cut.
    button->setMinimumSize(57, 57);
    return button;
}

void TForm1::BuildToolbar()
{
    auto* bar = new QToolBar(QStringLiteral("Toolbar"), this);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setMinimumHeight(73);
    bar->setAccessibleName(bar->windowTitle());
    addToolBar(Qt::TopToolBarArea, bar);
    SpeedButton1 = AddToolButton(QStringLiteral("New"), "document-new", QStyle::SP_FileIcon);
    SpeedButton3 = AddToolButton(QStringLiteral("Load"), "document-open", QStyle::SP_DialogOpenButton);
    SpeedButton4 = AddToolButton(QStringLiteral("Save"), "document-save", QStyle::SP_DialogSaveButton);
    SpeedButton5 = AddToolButton(QStringLiteral("Save .bmp"), "document-save-as", QStyle::SP_DriveHDIcon);
    sboverview = AddToolButton(QStringLiteral("Overview"), "zoom-fit-best", QStyle::SP_FileDialogContentsView);
    SpeedButton2 = AddToolButton(QStringLiteral("Show Files"), "folder-open", QStyle::SP_DirOpenIcon);
    btseltile = AddToolButton(QStringLiteral("Cell Info"), "dialog-information", QStyle::SP_MessageBoxInformation);
    btfastcg = AddToolButton(QStringLiteral("Change "), "view-refresh", QStyle::SP_BrowserReload);
    btcgtile = AddToolButton(QStringLiteral("Pick Cell"), "edit-find", QStyle::SP_FileDialogDetailedView);
    sbtool = AddToolButton(QStringLiteral("ToolBox"), "applications-graphics", QStyle::SP_DirHomeIcon);
    sbhelp = AddToolButton(QStringLiteral("Help Info"), "help-contents", QStyle::SP_DialogHelpButton);
    for (QToolButton* b : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton5, sboverview, SpeedButton2})
        bar->addWidget(b);
    bar->addSeparator();
    // A QButtonGroup is exclusive by default, so exactly one of the three tool buttons stays
    // checked and marks the active tool; btseltile starts checked.
    tools_ = new QButtonGroup(this);
    for (QToolButton* b : {btseltile, btfastcg, btcgtile}) {
        b->setCheckable(true);
        tools_->addButton(b);
        bar->addWidget(b);
    }
    // This runs before the group's toggled signal is connected below, so building the window does
    // not call ToolButtonClick.
    btseltile->setChecked(true);
    bar->addSeparator();
    bar->addWidget(sbtool);
    bar->addWidget(sbhelp);

    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(sboverview, &QToolButton::clicked, this, &TForm1::sboverviewClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    // The checked state, not the click, chooses the tool: a screen reader's
    // toggle action and the keyboard check a button without clicking it.
    connect(tools_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            ToolButtonClick();
    });
    connect(sbtool, &QToolButton::clicked, this, &TForm1::sbtoolClick);
    connect(sbhelp, &QToolButton::clicked, this, &TForm1::sbhelpClick);
}

void TForm1::BuildMenus()
{
    // One helper for both kinds of slot: a member-function pointer or a lambda is connected to
    // triggered, and the action is returned for its field.
    auto action = [this](QMenu* menu, const QString& caption, auto slot) {
        QAction* a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* projects = menuBar()->addMenu(QStringLiteral("Mosaic Projects    "));
    // New Project clicks the toolbar button, so menu, shortcut, start page and toolbar share
    // SpeedButton1Click.
    NewProject1 = action(projects, QStringLiteral("New Project"), [this] { SpeedButton1->click(); });
    OpenProject1 = action(projects, QStringLiteral("Open Project"), &TForm1::OpenProject1Click);
    OpenRecent1 = projects->addMenu(QStringLiteral("Open Recent"));
    // The submenu is refilled each time it is about to open, so it always lists what the settings
    // hold at that moment.
    connect(OpenRecent1, &QMenu::aboutToShow, this, &TForm1::FillRecentMenu);
    SaveProject1 = action(projects, QStringLiteral("Save Project"), &TForm1::SaveProject1Click);
    projects->addSeparator();
    SavePictureAs1 = action(projects, QStringLiteral("Save Picture As"), &TForm1::SpeedButton5Click);
    ExportDeepZoom1 = action(projects, QStringLiteral("Export Deep Zoom..."), &TForm1::ExportDeepZoom1Click);
    projects->addSeparator();
    // Exit calls close, taking the same path as the window's own close button.
    Exit1 = action(projects, QStringLiteral("Exit"), &QWidget::close);
    NewProject1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    OpenProject1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveProject1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    Undo1 = action(edit, QStringLiteral("Undo"), &TForm1::Undo1Click);
    Undo1->setShortcut(QKeySequence::Undo);
    Redo1 = action(edit, QStringLiteral("Redo"), &TForm1::Redo1Click);
    Redo1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Needs both Undo1 and Redo1, so it comes only after both actions exist.
    UpdateEditActions();

    BuildViewMenu();

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools      "));
    // Clicking a checkable tool button checks it and the group's toggled signal selects the tool;
    // choosing the tool that is already checked changes nothing and calls ToolButtonClick no
    // second time.
    Overview1 = action(tools, QStringLiteral("Overview"), [this] { sboverview->click(); });
    CellPicker1 = action(tools, QStringLiteral("Cell Picker"), [this] { btseltile->click(); });
    FastChangeCell1 = action(tools, QStringLiteral("Change Cell - Fast Mode"), [this] { btfastcg->click(); });
    NormalChangeCell1 = action(tools, QStringLiteral("Change Cell - Normal Mode"), [this] { btcgtile->click(); });
    tools->addSeparator();
    ImagePreprocessTools1 = action(tools, QStringLiteral("Image Preprocess Tools"), &TForm1::sbtoolClick);
    PhotoLibraries1 = action(tools, QStringLiteral("Photo Libraries..."), &TForm1::PhotoLibraries1Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    QuiltixHelp1 = action(help, QStringLiteral("Quiltix Help"), &TForm1::sbhelpClick);
    QuiltixHelp1->setShortcut(QKeySequence(Qt::Key_F1));
    ToolsHelp1 = action(help, QStringLiteral("Image Tools Help"), &TForm1::ToolsHelp1Click);
    About1 = action(help, QStringLiteral("About"), &TForm1::About1Click);
}

void TForm1::BuildViewMenu()
{
    QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
    // view_ is still null here, so the lambda captures this and the member pointer and reads view_
    // only when the action fires.
    auto action = [this, view](const QString& caption, QList<QKeySequence> keys, void (MosaicView::*slot)()) {
        QAction* a = view->addAction(caption);
        a->setShortcuts(keys);
        connect(a, &QAction::triggered, this, [this, slot] { (view_->*slot)(); });
        return a;
    };
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    ZoomIn1 = action(QStringLiteral("Zoom In"),
                     {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                     &MosaicView::ZoomIn);
    ZoomOut1 = action(QStringLiteral("Zoom Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &MosaicView::ZoomOut);
    ActualSize1 = action(QStringLiteral("Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, &MosaicView::ActualSize);
    FitToWindow1 =
        action(QStringLiteral("Fit to Window"), {QKeySequence(Qt::CTRL | Qt::Key_9)}, &MosaicView::FitToWindow);
}

void TForm1::BuildViewArea()
{
    auto* white = new QWidget(this);
    white->setAutoFillBackground(true);
    QPalette palette = white->palette();
    palette.setColor(QPalette::Window, Qt::white);
    white->setPalette(palette);
    Workpanel = new QWidget(white);
    Workpanel->setBackgroundRole(QPalette::Dark);
    Workpanel->setAutoFillBackground(true);
    view_ = new MosaicView(Workpanel);
    start_ = new StartPage(Workpanel);
    // The view is added first, so it is the current page until something switches the stack to the
    // start page.
    viewOrStart_ = new QStackedLayout(Workpanel);
    viewOrStart_->setContentsMargins(0, 0, 0, 0);
    viewOrStart_->addWidget(view_);
    viewOrStart_->addWidget(start_);
    connect(start_, &StartPage::NewChosen, this, [this] { SpeedButton1->click(); });
    connect(start_, &StartPage::LoadChosen, this, [this] { SpeedButton3->click(); });
    connect(start_, &StartPage::RecentChosen, this, &TForm1::OpenRecentProject);
    MMHScroll = new QScrollBar(Qt::Horizontal, white);
    MMVScroll = new QScrollBar(Qt::Vertical, white);
    for (QScrollBar* bar : {MMHScroll, MMVScroll}) {
        // The position can reach the mosaic's full side, the view's clamp
        // keeps the picture inside; an arrow steps one pixel and a click in
        // the trough a page (SyncScrollBars).
        bar->setRange(0, 0);
        bar->setSingleStep(1);
        bar->setPageStep(1);
    }
    MMHScroll->setAccessibleName(QStringLiteral("Horizontal scroll bar"));
    MMVScroll->setAccessibleName(QStringLiteral("Vertical scroll bar"));
    // The view area fills the top-left cell, the vertical bar sits to its right and the horizontal
    // bar below; the bottom-right corner stays empty.
    auto* grid = new QGridLayout(white);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(Workpanel, 0, 0);
    grid->addWidget(MMVScroll, 0, 1);
    grid->addWidget(MMHScroll, 1, 0);
    setCentralWidget(white);

    connect(MMHScroll, &QScrollBar::valueChanged, this, [this] { ScrollHandler(Qt::Horizontal); });
    connect(MMVScroll, &QScrollBar::valueChanged, this, [this] { ScrollHandler(Qt::Vertical); });
    // Blocking both bars keeps setValue from emitting valueChanged, which would send the origin
    // back to the view through ScrollHandler in a loop.
    connect(view_, &MosaicView::ScrollOriginChanged, this, [this](TPoint origin) {
        const QSignalBlocker h(MMHScroll), v(MMVScroll);
        MMHScroll->setValue(origin.X);
        MMVScroll->setValue(origin.Y);
    });
    connect(view_, &MosaicView::ExtentChanged, this, &TForm1::SyncScrollBars);
    connect(overview_, &Tfoverview::MoveViewTo, view_, &MosaicView::CentreOn);
    // The overview's rectangle is only updated while it is shown, so a hidden overview costs
    // nothing on each redraw.
    connect(view_, &MosaicView::Redrawn, this, [this] {
        if (overview_->isVisible())
            overview_->SetVisibleRect(view_->VisibleRect());
    });
    // The filter lets eventFilter see the view's resizes before the view handles them.
    view_->installEventFilter(this);
    // The keyboard starts on the mosaic, where the cell cursor works.
    view_->setFocus();
    connect(view_, &MosaicView::MouseOver, this, &TForm1::ViewMouseOver);
    connect(view_, &MosaicView::ToolClick, this, &TForm1::RunTool);
    connect(view_, &MosaicView::CellCursorMoved, this, &TForm1::MoveCellCursor);
    connect(view_, &MosaicView::CellCursorApplied, this, &TForm1::ApplyToolAtCursor);
    // An edit from the picker is passed to RecordEdit first, and then the status bar shows the
    // changed cell's photo.
    connect(picker_, &Tftileimgpicker::CellEdited, this, [this](const TCellEdit& edit) {
        RecordEdit(edit);
        ShowCellPhotoStatus(edit.Cell);
    });
}

void TForm1::BuildStatusBar()
{
    // Minimum widths of the four status panels in pixels.
    const int widths[4] = {200, 200, 150, 50};
    for (int i = 0; i < 4; ++i) {
        STbar[i] = new QLabel(this);
        STbar[i]->setMinimumWidth(widths[i]);
        STbar[i]->setAccessibleDescription(QStringLiteral("Status panel %1").arg(i + 1));
        // The last panel (a photo's file name) takes the rest of the bar.
        statusBar()->addWidget(STbar[i], i == 3 ? 1 : 0);
    }
    // Beside the panels, and still in sight while a save's message covers them.
    ZoomLabel = new QLabel(this);
    ZoomLabel->setAccessibleDescription(QStringLiteral("Zoom"));
    statusBar()->addPermanentWidget(ZoomLabel);
}

// The view applies the bar's position and clamps it itself; the bar only reports where the user
// put its thumb.
void TForm1::ScrollHandler(Qt::Orientation axis)
{
    view_->SetOriginFromScrollBar(axis, axis == Qt::Horizontal ? MMHScroll->value() : MMVScroll->value());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A resized view clamps its origin to the new size and redraws, unless
    // the window is closing.
    if (watched == view_ && event->type() == QEvent::Resize && !closing_) {
        // Both axes are sent, since one resize can change the clamp on either; SyncScrollBars then
        // fits ranges and page steps to the new size.
        ScrollHandler(Qt::Horizontal);
        ScrollHandler(Qt::Vertical);
        SyncScrollBars();
    }
    // The base call returns false, so the resize still reaches the view.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event)
{
    // The view is told on every activation change whether the window is now the active one.
    if (event->type() == QEvent::ActivationChange)
        view_->SetWindowActive(isActiveWindow());
    QMainWindow::changeEvent(event);
}

void TForm1::SyncScrollBars()
{
    // The view has clamped its origin already: the bars only follow. A
    // side of the mosaic the view shows whole has nothing to scroll, so
    // its bar's thumb fills the trough.
    const QSignalBlocker h(MMHScroll), v(MMVScroll);
    // The range runs to the whole content side, not content minus extent. For example, content
    // 8000 in a 1600 view gives range 0 to 8000, a page of 1600 and an enabled bar. Content 900 in
    // a 1600 view gives range 0 to 0 and a disabled bar. max keeps the page step at least 1 when
    // the view has no width yet.
    const auto follow = [](QScrollBar* bar, int content, int extent, int origin) {
        const bool scrolls = content > extent;
        bar->setRange(0, scrolls ? content : 0);
        bar->setPageStep(std::max(1, extent));
        bar->setValue(origin);
        bar->setEnabled(scrolls);
    };
    follow(MMHScroll, view_->ContentWidth(), view_->width(), view_->ScrollOrigin().X);
    follow(MMVScroll, view_->ContentHeight(), view_->height(), view_->ScrollOrigin().Y);
    // Without a picture the label is emptied rather than showing a zoom.
    ZoomLabel->setText(view_->HasPicture() ? QString::fromStdString(ZoomText(view_->Zoom(), view_->Fitted()))
                                           : QString());
    // The accessible name copies the text, so a screen reader reads the current zoom.
    ZoomLabel->setAccessibleName(ZoomLabel->text());
}

} // namespace qx::ui
