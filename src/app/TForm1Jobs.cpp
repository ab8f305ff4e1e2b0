/*
 * Keeps the main window in step with the render monitor's job lifecycle. ConnectMonitor routes the
 * monitor's signals to the handlers here. OnJobStarted disables project commands and detaches the
 * view and overview from the session's bitmaps. OnPictureHandedOver shows the pictures the running
 * job passes on. OnJobEnded records whether the mosaic was finished, shows the session mosaic and,
 * after a delay, reports through CloseJob. closeEvent stops a running job before closing the tool
 * windows. jobLeftMosaicUnfinished_ is shared between the handlers and gates the commands that
 * need a finished mosaic; closing_ is shared too, and once set it keeps OnJobEnded from showing
 * message boxes.
 */
#include "app/TForm1.h"

#include "app/StartPage.h"
#include "common/ui/UserInteraction.h"
#include "imaging/ui/Tfpedit.h"
#include "panels/ui/Tfbeginner.h"
#include "panels/ui/Tfinter.h"
#include "panels/ui/Tfselectnew.h"
#include "panels/ui/Tftilemode.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"
#include "workspace/ui/MosaicView.h"
#include "workspace/ui/Tfoverview.h"
#include "workspace/ui/Tftileimgpicker.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

namespace qx::ui {

void TForm1::ConnectMonitor()
{
    connect(monitor_, &Tfrendermonitor::JobStarted, this, &TForm1::OnJobStarted);
    connect(monitor_, &Tfrendermonitor::JobEnded, this, &TForm1::OnJobEnded);
    connect(monitor_, &Tfrendermonitor::PictureHandedOver, this, &TForm1::OnPictureHandedOver);
    // A refused request only produces a caution box; no job state changes.
    connect(monitor_, &Tfrendermonitor::RequestRefused, this,
            [this](const QString& message) { interaction_.ShowMessage(this, QStringLiteral("Caution"), message); });
}

// idle gates every command that starts, opens or replaces a project; saving additionally needs a
// project path and a finished mosaic. SpeedButton2 depends only on a project path, so it stays
// usable while a job runs.
void TForm1::SetProjectCommandsEnabled(bool idle)
{
    const bool hasProject = !session_.CurrentProject.Projectpath.empty();
    const bool hasMosaic = HasFinishedMosaic();
    for (QToolButton* b : {SpeedButton1, SpeedButton3})
        b->setEnabled(idle);
    for (QAction* a : {NewProject1, OpenProject1})
        a->setEnabled(idle);
    OpenRecent1->menuAction()->setEnabled(idle);
    SpeedButton4->setEnabled(idle && hasProject && hasMosaic);
    SaveProject1->setEnabled(idle && hasProject && hasMosaic);
    SpeedButton2->setEnabled(hasProject);
    SpeedButton5->setEnabled(idle && hasMosaic);
    SavePictureAs1->setEnabled(idle && hasMosaic);
    ExportDeepZoom1->setEnabled(idle && hasMosaic);
    for (QToolButton* b : {btseltile, btfastcg, btcgtile})
        b->setEnabled(idle && hasMosaic);
    for (QAction* a : {CellPicker1, FastChangeCell1, NormalChangeCell1})
        a->setEnabled(idle && hasMosaic);
}

// A mosaic counts as present with paged storage or with a bitmap of nonzero width and height; a 0
// x N bitmap does not count.
bool TForm1::HasMosaic() const
{
    return session_.MosaicPages.has_value() ||
           (session_.MosaicBitmap.Width() > 0 && session_.MosaicBitmap.Height() > 0);
}

bool TForm1::HasFinishedMosaic() const
{
    // A mosaic counts as finished only if it exists, the project stage is at least 2 and the last
    // job did not leave it unfinished.
    return HasMosaic() && session_.CurrentProject.ProjectStage >= 2 && !jobLeftMosaicUnfinished_;
}

void TForm1::OnJobStarted()
{
    // The flag stays set until OnJobEnded judges the outcome, so a stopped or failed job keeps
    // save and the cell tools disabled.
    jobLeftMosaicUnfinished_ = true;
    SetProjectCommandsEnabled(false);
    // The cell the panels described belongs to the mosaic being replaced.
    for (QLabel* panel : STbar)
        panel->clear();
    statusBar()->clearMessage();
    // A render lays the cells out anew: earlier edits cannot be undone.
    edits_.Clear();
    UpdateEditActions();
    picker_->hide();
    // The job owns the session's bitmaps now: the view shows only what the
    // job hands over.
    view_->ShowHandedOver(nullptr);
    overview_->SetMosaic(nullptr);
    shownMosaic_.reset();
    // A project opens 1:1 at its top-left corner.
    view_->ActualSize();
    view_->SetScrollOrigin({0, 0});
    UpdateStartPage();
    // An empty project path is skipped by RememberProject, so a job without a project folder adds
    // nothing to the recent list.
    RememberProject(session_.CurrentProject.Projectpath);
}

void TForm1::OnPictureHandedOver(std::shared_ptr<const TBitmap32> picture)
{
    // A hand-over that arrives after the job has ended is dropped, so it cannot replace the
    // session mosaic that OnJobEnded showed.
    if (!monitor_->JobRunning())
        return;
    view_->ShowHandedOver(picture);
    overview_->SetMosaic(&view_->Picture());
}

void TForm1::ShowSessionMosaic()
{
    // The view leaves the old source only once it shows the new one.
    auto shown = std::make_unique<SessionMosaic>(session_);
    view_->ShowMosaic(&shown->Pixels(), &session_.CurrentProject);
    // Assigning here destroys the previous SessionMosaic only after the view already points at the
    // new pixels.
    shownMosaic_ = std::move(shown);
    overview_->SetMosaic(&view_->Picture());
    // While a job still runs, the commands stay disabled even though a mosaic is shown.
    SetProjectCommandsEnabled(!monitor_->JobRunning());
    UpdateStartPage();
}

void TForm1::OnJobEnded(const TRenderResult& result)
{
    // Only Created and Loaded clear the flag; for example, a Stopped outcome sets it to true and
    // keeps saving disabled.
    jobLeftMosaicUnfinished_ =
        result.Outcome != TRenderOutcome::Created && result.Outcome != TRenderOutcome::Loaded;
    UpdateEditActions();
    ShowSessionMosaic();
    // While quitting, the mosaic is still shown, but no error or completion box opens.
    if (closing_)
        return;
    if (result.Outcome == TRenderOutcome::Failed) {
        ShowError(QString::fromStdString(result.Message));
        return;
    }
    if (result.Outcome == TRenderOutcome::Stopped)
        return;
    // Only Created and Loaded reach this point; the result is copied into the lambda because the
    // reference does not outlive this call.
    QTimer::singleShot(closingDelay_, this, [this, result] { CloseJob(result); });
}

void TForm1::CloseJob(const TRenderResult& result)
{
    const bool created = result.Outcome == TRenderOutcome::Created;
    interaction_.ShowMessage(this, QStringLiteral("Done"),
                             created ? QStringLiteral("Mosaic Created") : QStringLiteral("Mosaic Loaded"));
    // A courtesy: where no program opens folders, the box above has said
    // what matters, and Show Files names the folder.
    if (created)
        interaction_.OpenWithDesktop(QString::fromStdString(session_.CurrentProject.Projectpath), nullptr);
    // Clicks the overview button as if the user had, once the message box is closed.
    sboverview->click();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // With no job running, unsaved edits must be settled first; if the user declines, the window
    // stays open.
    if (!monitor_->JobRunning() && !SettleUnsavedEdits()) {
        event->ignore();
        return;
    }
    if (monitor_->JobRunning()) {
        if (!interaction_.AskYesNo(this, QStringLiteral("Confirm"),
                                   QStringLiteral("A mosaic is being rendered. Stop it and quit?"))) {
            event->ignore();
            return;
        }
        monitor_->StopJob();
        // Waiting after the stop ensures the job has ended before any window it might use is
        // closed.
        monitor_->WaitForJob();
    }
    // Set before the windows close, so any OnJobEnded handled from here on skips its message
    // boxes.
    closing_ = true;
    interfacetimer.stop();
    overview_->close();
    picker_->close();
    monitor_->close();
    chooser_->close();
    for (QWidget* window : {static_cast<QWidget*>(beginner_), static_cast<QWidget*>(advanced_),
                            static_cast<QWidget*>(tile_), static_cast<QWidget*>(curveEditor_)})
        window->close();
    event->accept();
}

} // namespace qx::ui
