#include "app/TForm1.h"

#include "common/ui/WindowPlacement.h"

#include "common/QuiltixError.h"
#include "common/ui/UserInteraction.h"
#include "render/MosaicOutput.h"
#include "render/Session.h"
#include "render/ui/Tfrendermonitor.h"
#include "workspace/CellHitTest.h"
#include "workspace/ui/MosaicView.h"
#include "workspace/ui/Tfoverview.h"
#include "workspace/ui/Tftileimgpicker.h"

#include <QAction>
#include <QLabel>

namespace qx::ui {

void TForm1::ViewMouseOver(TPoint mosaicPoint)
{
    // While a job runs the cells belong to it.
    if (!monitor_->JobRunning())
        HoverAt(session_.CurrentProject, mosaicPoint);
}

void TForm1::RunTool(TPoint mosaicPoint)
{
    if (monitor_->JobRunning())
        return;
    // The mosaic bitmap of a mosaic of several pages holds its last page
    // only, so cells cannot be found or drawn in it by mosaic position.
    if (!SinglePageMosaic(session_.CurrentProject)) {
        interaction_.ShowMessage(this, QStringLiteral("Caution"),
                                 QStringLiteral("The cell tools work on mosaics of one page; this mosaic is drawn "
                                                "as several pages."));
        return;
    }
    view_->Redraw();
    try {
        if (tool_ == TCellTool::Change) {
            if (const auto edit = ChangeCellAt(session_, mosaicPoint))
                RecordEdit(*edit);
        } else if (tool_ == TCellTool::PickCell) {
            if (const auto target = PickTargetAt(session_, mosaicPoint)) {
                picker_->PrepareFor(*target);
                picker_->show();
                PlaceBeside(*picker_, GlobalCellRect(*target));
                picker_->raise();
            }
        }
    } catch (const QuiltixError& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    CellInfo(mosaicPoint);
}

QRect TForm1::GlobalCellRect(TCellRef cell) const
{
    const TRect& r = CellAt(session_.CurrentProject, cell).CellRect;
    const TPoint origin = view_->ScrollOrigin();
    return {view_->mapToGlobal(QPoint(r.Left - origin.X, r.Top - origin.Y)), QSize(r.Width(), r.Height())};
}

void TForm1::CellInfo(TPoint mosaicPoint)
{
    const std::optional<TStatusTexts> texts = CellInfoAt(session_, mosaicPoint);
    if (!texts)
        return;
    for (std::size_t i = 0; i < texts->size(); ++i)
        SetStatusText(static_cast<int>(i), (*texts)[i]);
}

void TForm1::SetStatusText(int panel, const std::string& text)
{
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
    if (const auto cell = edits_.Undo(session_)) {
        RedrawCell(*cell);
        ShowCellPhotoStatus(*cell);
    }
    UpdateEditActions();
}

void TForm1::Redo1Click()
{
    if (const auto cell = edits_.Redo(session_)) {
        RedrawCell(*cell);
        ShowCellPhotoStatus(*cell);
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
