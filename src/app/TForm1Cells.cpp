#include "app/TForm1.h"

#include "common/ui/WindowPlacement.h"

#include "common/QuiltixError.h"
#include "common/ui/UserInteraction.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"
#include "workspace/CellCursor.h"
#include "workspace/CellHitTest.h"
#include "workspace/ui/MosaicView.h"
#include "workspace/ui/Tfoverview.h"
#include "workspace/ui/Tftileimgpicker.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

namespace qx::ui {

void TForm1::ViewMouseOver(TPoint mosaicPoint)
{
    // While a job runs the cells belong to it.
    if (CellToolsUsable())
        HoverAt(session_.CurrentProject, mosaicPoint);
}

void TForm1::RunTool(TPoint mosaicPoint)
{
    if (!CellToolsUsable())
        return;
    if (const auto hit = HitTestCell(session_.CurrentProject, mosaicPoint)) {
        RunToolOn(*hit);
        return;
    }
    ClearSelected(session_.CurrentProject);
    view_->Redraw();
    if (const auto empty = HitTestEmptyCell(session_.CurrentProject, mosaicPoint))
        ShowStatusTexts(EmptyCellInfo(session_, *empty));
}

void TForm1::MoveCellCursor(int dx, int dy)
{
    if (!CellToolsUsable())
        return;
    TqxProject07& project = session_.CurrentProject;
    const auto next = NextCellInDirection(project, SelectedCell(project), dx, dy);
    if (!next)
        return;
    MoveSelectionTo(project, *next);
    view_->ScrollToShow(CellAt(project, *next).CellRect);
    view_->Redraw();
    // The frame shows a sighted user where the cursor went; the position
    // panel says it to a screen reader (a label announces its new text).
    SetStatusText(0, CellPositionText(CellAt(project, *next)));
}

void TForm1::ApplyToolAtCursor()
{
    if (!CellToolsUsable())
        return;
    if (const auto cell = SelectedCell(session_.CurrentProject))
        RunToolOn(*cell);
}

bool TForm1::CellToolsUsable()
{
    return !monitor_->JobRunning() && HasFinishedMosaic();
}

void TForm1::RunToolOn(TCellRef cell)
{
    view_->Redraw();
    try {
        if (tool_ == TCellTool::Change) {
            RecordEdit(ChangeCell(session_, cell));
        } else if (tool_ == TCellTool::PickCell) {
            const TCellRef target = PickTarget(session_, cell);
            picker_->PrepareFor(target);
            picker_->show();
            PlaceBeside(*picker_, GlobalCellRect(target));
            picker_->raise();
            picker_->activateWindow();
        }
    } catch (const QuiltixError& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    // A changed cell for which no photo qualified is no longer one the
    // tools act on; the status bar says so.
    if (!CellAt(session_.CurrentProject, cell).HasPhoto)
        ShowStatusTexts(EmptyCellInfo(session_, cell));
    else
        ShowStatusTexts(qx::CellInfo(session_, cell));
}

void TForm1::ShowStatusTexts(const TStatusTexts& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        SetStatusText(static_cast<int>(i), texts[i]);
}

QRect TForm1::GlobalCellRect(TCellRef cell) const
{
    const TRect r = view_->Mapping().ViewRectOf(CellAt(session_.CurrentProject, cell).CellRect);
    return {view_->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height())};
}

void TForm1::SetStatusText(int panel, const std::string& text)
{
    // A save's message covers the panels until they say something new.
    statusBar()->clearMessage();
    const QString shown = QString::fromStdString(text);
    STbar[panel]->setText(shown);
    // A long file name is cut by the bar's edge; the tip shows it whole.
    STbar[panel]->setToolTip(shown);
}

void TForm1::ShowCellPhotoStatus(TCellRef cell)
{
    const TMosaicCell& shown = CellAt(session_.CurrentProject, cell);
    SetStatusText(2, FinalDifferenceText(shown));
    SetStatusText(3, FileNameText(session_, shown.PhotoIndex));
}

void TForm1::RecordEdit(const TCellEdit& edit)
{
    edits_.Record(edit);
    RedrawCell(edit.Cell);
    UpdateEditActions();
}

void TForm1::RedrawCell(TCellRef cell)
{
    view_->RedrawMosaicRect(CellAt(session_.CurrentProject, cell).CellRect);
    overview_->MosaicPixelsChanged();
}

void TForm1::Undo1Click()
{
    ApplyHistoryStep([this] { return edits_.Undo(session_); });
}

void TForm1::Redo1Click()
{
    ApplyHistoryStep([this] { return edits_.Redo(session_); });
}

void TForm1::ApplyHistoryStep(const std::function<std::optional<TCellRef>()>& step)
{
    // Pages saved since the edit are read again to put it back.
    try {
        if (const auto cell = step()) {
            RedrawCell(*cell);
            ShowCellPhotoStatus(*cell);
        }
    } catch (const QuiltixError& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    UpdateEditActions();
}

void TForm1::UpdateEditActions()
{
    const bool idle = !monitor_->JobRunning();
    Undo1->setEnabled(idle && edits_.CanUndo());
    Redo1->setEnabled(idle && edits_.CanRedo());
}

} // namespace qx::ui
