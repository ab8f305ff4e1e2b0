/*
 * Tests the main window's cell tools on a small rendered project, opened fresh for each test
 * function. Clicks on the mosaic view select a cell and fill the four status-bar panels. Fast
 * change and the tile picker swap the cell's photo, and undo, redo, save and close must follow
 * those edits. kCell and kCellPoint name the same cell, one as a reference into the project and
 * one as a view position, so Cell() reads the data a click changes. cleanup sets the three-way
 * answer to No before destroying the window.
 */
#include "OpenedSmallProject.h"
#include "ScriptedInteraction.h"
#include "support/SmallProject.h"

#include "app/TForm1.h"
#include "project/LayerFile.h"
#include "project/ProjectFiles.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"
#include "workspace/TilePicker.h"
#include "workspace/ui/MosaicView.h"
#include "workspace/ui/Tfoverview.h"
#include "workspace/ui/Tftileimgpicker.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace fs = std::filesystem;
using qx::test::OpenSmallProject;
using qx::test::ScriptedInteraction;

namespace {

// The middle of cell 22 of the 10 x 10 grid of 24 x 18 cells.
const QPoint kCellPoint(60, 45);
// Cell 22 is at column 2, row 2: 60 / 24 and 45 / 18 both give 2.5, and 2 * 10 + 2 = 22.
const qx::TCellRef kCell{1, 22};

// Inside the cell's one-pixel frame, which the selection outline covers.
bool SameArea(const QImage& shown, const qx::TBitmap32& mosaic, const qx::TRect& r)
{
    // Compares view and mosaic at the same coordinates, so the view must show the mosaic
    // unscrolled from its origin; the alpha byte is masked off on both sides.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
        for (int x = r.Left + 1; x < r.Right - 1; ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != (mosaic.Pixel(x, y) & 0xFFFFFFu))
                return false;
    return true;
}

} // namespace

class CellToolsWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    fs::path folder_;
    std::unique_ptr<qx::Session> session_;
    // Filled in by OpenSmallProject together with the session and the window.
    std::unique_ptr<ScriptedInteraction> interaction_;
    std::unique_ptr<qx::ui::TForm1> window_;

    // A reference into the current project, so writes such as HasPhoto = false change what the
    // window reads on the next click.
    qx::TMosaicCell& Cell() { return qx::CellAt(session_->CurrentProject, kCell); }
    void Click(QPoint p = kCellPoint) { QTest::mouseClick(window_->View(), Qt::LeftButton, {}, p); }

private slots:
    void init()
    {
        folder_ = fs::path(dir_.path().toStdString()) / QTest::currentTestFunction();
        // OpenSmallProject must succeed, or the test stops here.
        QVERIFY(OpenSmallProject(folder_, session_, interaction_, window_));
        // 400 x 300 leaves room beyond the 240 x 180 mosaic (10 cells of 24 by 18), where (390,
        // 290) misses every cell.
        window_->View()->resize(400, 300);
    }

    void cleanup()
    {
        // Replaces any Cancel left by a test, so a save question during teardown does not keep the
        // window open.
        interaction_->ThreeWay = qx::ui::TAnswer::No;
        window_.reset();
    }

    void cellInfoDescribesTheClickedCell()
    {
        Click();
        QVERIFY(Cell().Selected);
        // x48 y36 is the top-left corner of column 2, row 2: 2 * 24 and 2 * 18.
        QCOMPARE(window_->STbar[0]->text(), QStringLiteral("Cell Position: x48 y36"));
        QVERIFY(window_->STbar[1]->text().startsWith(QStringLiteral("Good pic count = ")));
        QCOMPARE(window_->STbar[2]->text(), QStringLiteral("Final Difference: %1").arg(Cell().FinalDifference));
        QCOMPARE(window_->STbar[3]->text(),
                 QStringLiteral("file name: ") +
                     QString::fromStdString(session_->RenderCellImgList[static_cast<std::size_t>(Cell().PhotoIndex)]));
        // A middle click acts as the left one; the status bar stays when no cell is hit.
        QTest::mouseClick(window_->View(), Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(window_->STbar[0]->text(), QStringLiteral("Cell Position: x0 y0"));
        // Outside the mosaic, so the status bar keeps x0 y0.
        QTest::mouseClick(window_->View(), Qt::LeftButton, {}, QPoint(390, 290));
        QCOMPARE(window_->STbar[0]->text(), QStringLiteral("Cell Position: x0 y0"));
    }

    // A cell no photo qualified for is skipped by the tools, but Cell Info
    // says what it is; a new render starts with an empty status bar.
    void anEmptyCellSaysSoAndANewRenderClearsTheStatusBar()
    {
        Click();
        Cell().HasPhoto = false;
        Click();
        QCOMPARE(window_->STbar[0]->text(), QStringLiteral("Cell Position: x48 y36"));
        QCOMPARE(window_->STbar[1]->text(), QStringLiteral("This cell has no photo."));
        QVERIFY(window_->STbar[2]->text().isEmpty());
        QVERIFY(window_->STbar[3]->text().isEmpty());

        QSignalSpy started(window_->RenderMonitor(), &qx::ui::Tfrendermonitor::JobStarted);
        // Reopening starts a render. The status bar must be empty once it starts, and the test
        // then waits for it to end before teardown.
        QVERIFY(window_->OpenProjectPath(folder_));
        QVERIFY(started.wait(5000));
        for (QLabel* panel : window_->STbar)
            QVERIFY2(panel->text().isEmpty(), qPrintable(panel->text()));
        QSignalSpy ended(window_->RenderMonitor(), &qx::ui::Tfrendermonitor::JobEnded);
        QVERIFY(ended.wait(60000));
    }

    void changeRedrawsTheCellAndUndoRedoFollow()
    {
        window_->FastChangeCell1->trigger();
        QVERIFY(window_->btfastcg->isChecked());
        const qx::TBitmap32 before = session_->MosaicBitmap;
        const int photo = Cell().PhotoIndex;
        // Up to 30 clicks, stopping at the first one that gives the cell a different photo.
        for (int attempt = 0; attempt < 30 && Cell().PhotoIndex == photo; ++attempt)
            Click();
        QVERIFY(Cell().PhotoIndex != photo);
        const qx::TRect r = Cell().CellRect;
        QImage shown = window_->View()->grab().toImage();
        // The view's cell interior must match the new mosaic, and a pixel inside the cell must
        // differ from before.
        QVERIFY(SameArea(shown, session_->MosaicBitmap, r));
        QVERIFY(session_->MosaicBitmap.Pixel(r.Left + 5, r.Top + 5) != before.Pixel(r.Left + 5, r.Top + 5));
        QVERIFY(window_->Undo1->isEnabled());

        while (window_->Undo1->isEnabled())
            QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell().PhotoIndex, photo);
        shown = window_->View()->grab().toImage();
        QVERIFY(SameArea(shown, before, r));
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        // Earlier clicks in the loop left the photo unchanged. If they recorded steps, one redo
        // can return the original photo with more redo still available, so either outcome passes.
        QVERIFY(Cell().PhotoIndex != photo || window_->Redo1->isEnabled());
    }

    void pickerShowsCandidatesAndAppliesTheClickedOne()
    {
        window_->btcgtile->click();
        Click();
        qx::ui::Tftileimgpicker* picker = window_->TilePicker();
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->windowTitle(), QStringLiteral("Select one form these images."));
        const qx::TCandidateList& list = picker->Candidates();
        QVERIFY(list.Count > 1);
        QCOMPARE(picker->lbtotalcount->text(), QStringLiteral("Total Count =%1").arg(list.Count));
        // The scroll range comes from PickerScrollMaximum, and each label prints ShownDifference
        // of its entry.
        QCOMPARE(picker->ScrollBar1->maximum(), qx::PickerScrollMaximum(list.Count));
        QCOMPARE(picker->Labels[0]->text(),
                 QStringLiteral("Absolute Difference: %1").arg(qx::ShownDifference(list.Entries[0].Difference)));

        // Clicking the second image must apply entry 1 and name its file in the status bar.
        QTest::mouseClick(picker->Images[1], Qt::LeftButton);
        QCOMPARE(Cell().PhotoIndex, list.Entries[1].PhotoIndex);
        QCOMPARE(window_->STbar[3]->text(),
                 QStringLiteral("file name: ") +
                     QString::fromStdString(session_->RenderCellImgList[static_cast<std::size_t>(Cell().PhotoIndex)]));

        picker->ScrollBar1->setValue(picker->ScrollBar1->maximum());
        const int first = picker->FirstShown();
        // At full scroll, label k is empty exactly when first + k runs past the candidate count.
        for (int k = 0; k < 4; ++k)
            QCOMPARE(picker->Labels[static_cast<std::size_t>(k)]->text().isEmpty(), first + k >= list.Count);
        picker->close();
        QVERIFY(!picker->isVisible());
    }

    // After Undo and Redo the status bar names the photo the cell shows
    // then, whole in its tip however long the path.
    void statusBarFollowsUndoAndRedo()
    {
        // Reads the cell's current photo on every call, so it follows undo and redo.
        const auto fileText = [this] {
            return QStringLiteral("file name: ") +
                   QString::fromStdString(session_->RenderCellImgList[static_cast<std::size_t>(Cell().PhotoIndex)]);
        };
        window_->FastChangeCell1->trigger();
        const int photo = Cell().PhotoIndex;
        for (int attempt = 0; attempt < 30 && Cell().PhotoIndex == photo; ++attempt)
            Click();
        QVERIFY(Cell().PhotoIndex != photo);
        const QString changed = fileText();
        QCOMPARE(window_->STbar[3]->text(), changed);

        window_->Undo1->trigger();
        QCOMPARE(Cell().PhotoIndex, photo);
        QCOMPARE(window_->STbar[3]->text(), fileText());
        // The tooltip holds the same full text, so a long path can still be read whole.
        QCOMPARE(window_->STbar[3]->toolTip(), fileText());
        QCOMPARE(window_->STbar[2]->text(), QStringLiteral("Final Difference: %1").arg(Cell().FinalDifference));
        window_->Redo1->trigger();
        QCOMPARE(window_->STbar[3]->text(), changed);
    }

    // The picker and the overview open beside what the user is looking at.
    void pickerOpensBesideTheCellAndTheOverviewBesideTheMonitor()
    {
        window_->btcgtile->click();
        Click();
        qx::ui::Tftileimgpicker* picker = window_->TilePicker();
        QVERIFY(picker->isVisible());
        const qx::TRect& r = Cell().CellRect;
        // Converts the cell rectangle to global coordinates by taking away the scroll origin
        // before mapping.
        const QPoint origin(window_->View()->ScrollOrigin().X, window_->View()->ScrollOrigin().Y);
        const QRect cell(window_->View()->mapToGlobal(QPoint(r.Left, r.Top) - origin), QSize(r.Width(), r.Height()));
        QVERIFY(!picker->frameGeometry().intersects(cell));

        // The offscreen screen has room beside a monitor in its corner only.
        window_->RenderMonitor()->show();
        // Placed in the screen's corner so the overview has room beside it.
        window_->RenderMonitor()->move(0, 0);
        window_->sboverview->click();
        QVERIFY(!window_->Overview()->frameGeometry().intersects(window_->RenderMonitor()->frameGeometry()));
    }

    void savedEditsAreOnDiskAndClosingAsksFirst()
    {
        window_->btfastcg->click();
        Click();
        QVERIFY(window_->Edits().Unsaved());
        interaction_->ThreeWay = qx::ui::TAnswer::Cancel;
        // Cancel keeps the window open while edits are unsaved.
        QVERIFY(!window_->close());
        QCOMPARE(interaction_->Questions.constLast(), QStringLiteral("Caution|Save changes to current project?"));

        const qx::TBitmap32 edited = session_->MosaicBitmap;
        const int photo = Cell().PhotoIndex;
        window_->SaveProject1->trigger();
        QVERIFY(!window_->Edits().Unsaved());
        QVERIFY(interaction_->Messages.isEmpty());

        // A separate session reads the saved files back from disk.
        qx::Session reopened(QX_DATA_DIR, 1);
        QVERIFY(qx::LoadProjectFiles(reopened.CurrentProject, folder_ / "project.QX8", reopened.RenderCellImgList));
        QVERIFY(qx::LoadLayerFile(reopened.CurrentProject, reopened.MainImageBitmap, reopened.Masks,
                                  static_cast<int>(reopened.RenderCellImgList.size())));
        QCOMPARE(qx::CellAt(reopened.CurrentProject, kCell).PhotoIndex, photo);
        const qx::TBitmap32 output = qx::LoadBmpFile(folder_ / "output.bmp");
        // The saved output.bmp must hold the edited pixel at kCellPoint.
        QCOMPARE(output.Pixel(60, 45), edited.Pixel(60, 45));
        // With the edits saved, close succeeds even though the answer is still Cancel.
        QVERIFY(window_->close());
    }
};

QTEST_MAIN(CellToolsWindowTest)
#include "CellToolsWindowTest.moc"
