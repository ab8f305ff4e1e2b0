/*
 * Drives the main window to check how the mosaic view zooms and scrolls: the View menu and its
 * shortcuts, a fit to the window that follows resizes, cell tools hit-testing at fit, a 1:2 view
 * showing the mosaic's 2 x 2 means, Ctrl+wheel zooming about the pointer, page steps from the
 * scroll bars and keys, and the overview window moving the view. Before each test function, init
 * opens the small project in a folder of its own under one temporary directory and sizes the view
 * to 100 x 80, and every zoom and page below is worked from those sizes. cleanup sets the scripted
 * three-way answer to No before the window is destroyed.
 */
#include "OpenedSmallProject.h"
#include "ScriptedInteraction.h"
#include "support/SmallProject.h"

#include "app/TForm1.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"
#include "workspace/CellHitTest.h"
#include "workspace/ui/MosaicView.h"
#include "workspace/ui/Tfoverview.h"
#include "workspace/ui/Tftileimgpicker.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

namespace fs = std::filesystem;
using qx::test::OpenSmallProject;
using qx::test::ScriptedInteraction;

namespace {

// The small project's mosaic is 240 x 180 (10 x 10 cells of 24 x 18); a
// 100 x 80 view fits it at 100 / 240 = 5 / 12.
constexpr int kViewWidth = 100;
// The height alone would allow 80 / 180 = 4 / 9, more than 5 / 12, so the width decides the fit.
constexpr int kViewHeight = 80;

// The rounded mean of the 2 x 2 block, channel by channel: what a view at
// 1:2 shows of the mosaic.
QRgb BlockMean(const qx::TBitmap32& m, int x, int y)
{
    int sum[3] = {};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            // View pixel (3, 12) covers mosaic pixels x 6..7, y 24..25.
            const qx::TColor32 c = m.Pixel(2 * x + dx, 2 * y + dy);
            sum[0] += qx::RedOf(c);
            // Green is taken from bits 8..15 and blue from the low byte; only red goes through
            // RedOf.
            sum[1] += (c >> 8) & 0xFF;
            sum[2] += c & 0xFF;
        }
    // Adding 2 before dividing by 4 rounds halves up: a total of 6 gives 2, a total of 5 gives 1.
    return qRgb((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4);
}

} // namespace

class MosaicViewZoomTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    fs::path folder_;
    std::unique_ptr<qx::Session> session_;
    std::unique_ptr<ScriptedInteraction> interaction_;
    // Built on session_ and interaction_; cleanup destroys it first, and as the last member
    // declared it would also be destroyed first.
    std::unique_ptr<qx::ui::TForm1> window_;

    qx::ui::MosaicView* View() { return window_->View(); }

private slots:
    void init()
    {
        // Naming the folder after the function keeps each function's project files apart.
        folder_ = fs::path(dir_.path().toStdString()) / QTest::currentTestFunction();
        QVERIFY(OpenSmallProject(folder_, session_, interaction_, window_));
        View()->resize(kViewWidth, kViewHeight);
    }

    void cleanup()
    {
        // Set before the reset so that any three-way question the window asks while closing is
        // answered No.
        interaction_->ThreeWay = qx::ui::TAnswer::No;
        window_.reset();
    }

    void viewMenuStepsTheZoom()
    {
        QMenu* menu = nullptr;
        for (QAction* a : window_->menuBar()->actions())
            if (a->text() == QStringLiteral("View"))
                menu = a->menu();
        QVERIFY(menu != nullptr);
        QStringList captions;
        for (QAction* a : menu->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"Zoom In", "Zoom Out", "Actual Size", "Fit to Window"}));
        QCOMPARE(View()->Zoom(), qx::kActualSize);
        QCOMPARE(window_->ZoomLabel->text(), QStringLiteral("Zoom: 100%"));

        // Fitted, the mosaic has nothing to scroll: the thumbs fill their troughs.
        QTest::keyClick(window_.get(), Qt::Key_9, Qt::ControlModifier);
        // Ctrl+9 fits: min(100 / 240, 80 / 180) = 5 / 12.
        QCOMPARE(View()->Zoom(), (qx::TViewZoom{5, 12}));
        QCOMPARE(View()->VisibleRect(), (qx::TRect{0, 0, 240, 180}));
        for (QScrollBar* bar : {window_->MMHScroll, window_->MMVScroll}) {
            QCOMPARE(bar->maximum(), 0);
            QVERIFY(!bar->isEnabled());
        }
        // 5 / 12 is 41.7%, shown rounded as 42%, with the fit noted.
        QCOMPARE(window_->ZoomLabel->text(), QStringLiteral("Zoom: 42% (fit to window)"));

        // Ctrl+= from the fit goes to the next step above it, 1:2, not back to 1:1.
        QTest::keyClick(window_.get(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(View()->Zoom(), (qx::TViewZoom{1, 2}));
        QTest::keyClick(window_.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(View()->Zoom(), qx::kActualSize);
        // At 1:1 the horizontal maximum is the mosaic width, 240; at 4:1 below it is 4 x 240 =
        // 960.
        QCOMPARE(window_->MMHScroll->maximum(), 240);
        window_->ZoomIn1->trigger();
        window_->ZoomIn1->trigger();
        window_->ZoomIn1->trigger();
        // Three steps in from 1:1 end at 4:1, and the one step out below lands on 2:1.
        QCOMPARE(View()->Zoom(), (qx::TViewZoom{4, 1}));
        QCOMPARE(window_->MMHScroll->maximum(), 960);
        QVERIFY(window_->MMHScroll->isEnabled());
        QCOMPARE(window_->ZoomLabel->text(), QStringLiteral("Zoom: 400%"));
        QTest::keyClick(window_.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(View()->Zoom(), (qx::TViewZoom{2, 1}));

        // A project opens 1:1 at its corner, whatever the zoom before.
        QSignalSpy ended(window_->RenderMonitor(), &qx::ui::Tfrendermonitor::JobEnded);
        QVERIFY(window_->OpenProjectPath(folder_));
        QVERIFY(ended.wait(60000));
        QCOMPARE(View()->Zoom(), qx::kActualSize);
        QCOMPARE(View()->ScrollOrigin(), (qx::TPoint{0, 0}));
    }

    void fittedViewStaysFittedWhenResized()
    {
        window_->FitToWindow1->trigger();
        // 60 / 240 = 1 / 4 is smaller than 200 / 180, so the refit gives 1:4 and the whole mosaic
        // stays visible.
        View()->resize(60, 200);
        QCOMPARE(View()->Zoom(), (qx::TViewZoom{1, 4}));
        QCOMPARE(View()->VisibleRect(), (qx::TRect{0, 0, 240, 180}));
        QCOMPARE(window_->MMHScroll->pageStep(), 60);
        // Another zoom ends the fit: resizing then keeps the zoom.
        window_->ZoomIn1->trigger();
        View()->resize(100, 80);
        QCOMPARE(View()->Zoom(), (qx::TViewZoom{1, 2}));
    }

    void toolsHitTheCellUnderThePointerAtFit_data()
    {
        // Tool 5, 6 or 7 picks Cell Info, Change or Pick Cell from the buttons array below, by
        // index tool - 5.
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QString>("position");
        // At 5 / 12 the pointer shows mosaic pixel pointer * 12 / 5.
        QTest::newRow("cell info") << 5 << QPoint(30, 20) << QStringLiteral("Cell Position: x72 y36");
        QTest::newRow("change") << 6 << QPoint(60, 45) << QStringLiteral("Cell Position: x144 y108");
        QTest::newRow("pick cell") << 7 << QPoint(99, 74) << QStringLiteral("Cell Position: x216 y162");
    }

    void toolsHitTheCellUnderThePointerAtFit()
    {
        QFETCH(int, tool);
        QFETCH(QPoint, pointer);
        QFETCH(QString, position);
        QToolButton* buttons[] = {window_->btseltile, window_->btfastcg, window_->btcgtile};
        buttons[tool - 5]->click();
        window_->FitToWindow1->trigger();
        QTest::mouseClick(View(), Qt::LeftButton, {}, pointer);
        QCOMPARE(window_->STbar[0]->text(), position);
        // Only the Change tool leaves an edit to undo, and only Pick Cell shows the tile picker.
        QCOMPARE(window_->Edits().CanUndo(), tool == 6);
        QCOMPARE(window_->TilePicker()->isVisible(), tool == 7);
    }

    void reducedViewShowsHalvingsAndFollowsAnEdit()
    {
        window_->ZoomOut1->trigger();
        QCOMPARE(View()->Zoom(), (qx::TViewZoom{1, 2}));
        // A reference, so the BlockMean calls after the edit read the changed pixels.
        const qx::TBitmap32& mosaic = session_->MosaicBitmap;
        // The grab is the view as drawn now; the masks below drop the alpha byte before comparing.
        QImage shown = View()->grab().toImage();
        // Inside cell 0 of row 1 (x 0..23, y 18..35 in the mosaic), clear of
        // any frame.
        for (const QPoint p : {QPoint(3, 12), QPoint(8, 15), QPoint(50, 40)})
            QCOMPARE(shown.pixel(p) & 0xFFFFFFu, BlockMean(mosaic, p.x(), p.y()) & 0xFFFFFFu);

        // Change the cell under (50, 40), i.e. mosaic (100, 80), and see
        // the view show the new pixels' halving.
        window_->btfastcg->click();
        // View (50, 40) at 1:2 is mosaic (100, 80).
        const auto cell = qx::HitTestCell(session_->CurrentProject, {100, 80});
        QVERIFY(cell.has_value());
        const int before = qx::CellAt(session_->CurrentProject, *cell).PhotoIndex;
        // A change may draw the same photo again, so the click repeats, up to 30 times, until the
        // index differs.
        for (int attempt = 0; attempt < 30 && qx::CellAt(session_->CurrentProject, *cell).PhotoIndex == before;
             ++attempt)
            QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(50, 40));
        QVERIFY(qx::CellAt(session_->CurrentProject, *cell).PhotoIndex != before);
        shown = View()->grab().toImage();
        for (const QPoint p : {QPoint(50, 40), QPoint(49, 38), QPoint(52, 42)})
            QCOMPARE(shown.pixel(p) & 0xFFFFFFu, BlockMean(mosaic, p.x(), p.y()) & 0xFFFFFFu);
    }

    void ctrlWheelZoomsAboutThePointer()
    {
        // An origin away from the corner, so zooming about the pointer has to move it.
        View()->SetScrollOrigin({50, 40});
        const QPoint pointer(30, 20);
        // The mosaic point under the pointer, which each wheel step below must leave under it.
        const qx::TPoint before = View()->MosaicPointAt({pointer.x(), pointer.y()});
        // An angle delta of +120 with Ctrl held zooms in one step, here from 1:1 to 2:1; -120
        // below zooms back out.
        QWheelEvent in(QPointF(pointer), View()->mapToGlobal(QPointF(pointer)), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &in);
        QCOMPARE(View()->Zoom(), (qx::TViewZoom{2, 1}));
        QCOMPARE(View()->MosaicPointAt({pointer.x(), pointer.y()}), before);
        // The scroll bar takes the origin the zoom set.
        QCOMPARE(window_->MMHScroll->value(), View()->ScrollOrigin().X);
        QWheelEvent out(QPointF(pointer), View()->mapToGlobal(QPointF(pointer)), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &out);
        QCOMPARE(View()->Zoom(), qx::kActualSize);
        QCOMPARE(View()->MosaicPointAt({pointer.x(), pointer.y()}), before);
    }

    void troughAndPageKeysMoveByAPage()
    {
        QScrollBar* h = window_->MMHScroll;
        QCOMPARE(h->pageStep(), kViewWidth);
        // A click in the trough right of the thumb.
        QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(h->width() - h->height() - 3, h->height() / 2));
        QCOMPARE(View()->ScrollOrigin().X, kViewWidth);

        QTest::keyClick(View(), Qt::Key_PageDown);
        // PageDown moves the origin down by the view height, 80.
        QCOMPARE(View()->ScrollOrigin().Y, kViewHeight);
        QCOMPARE(window_->MMVScroll->value(), kViewHeight);
        QTest::keyClick(View(), Qt::Key_PageDown);
        // A second PageDown would reach 160, but the origin stops at 180 - 80 = 100, where the
        // mosaic's bottom meets the view's.
        QCOMPARE(View()->ScrollOrigin().Y, 180 - kViewHeight);
        QTest::keyClick(View(), Qt::Key_PageUp);
        // PageUp from 100 gives 100 - 80 = 20.
        QCOMPARE(View()->ScrollOrigin().Y, 180 - 2 * kViewHeight);

        // At 2:1 a page is still the view's extent, in zoomed pixels.
        window_->ZoomIn1->trigger();
        // The zoom moves the origin, so the next page is measured from its new value.
        const int y = View()->ScrollOrigin().Y;
        QTest::keyClick(View(), Qt::Key_PageDown);
        QCOMPARE(View()->ScrollOrigin().Y, y + kViewHeight);
    }

    void overviewClickAndDragMoveTheView()
    {
        window_->sboverview->click();
        qx::ui::Tfoverview* overview = window_->Overview();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        qx::ui::OverviewPicture* picture = overview->Image1;
        // The mosaic's 240 x 180 fitted into the overview picture; clicks on the picture are
        // mapped through it.
        const qx::TOverviewFit fit = qx::FitOverview(picture->width(), picture->height(), 240, 180);
        QVERIFY(fit.Width > 100);

        // Three quarters across and halfway down is about mosaic (180, 90); centring there puts
        // the view at about x 130..230, y 50..130, inside the mosaic, so no clamping affects the
        // checks.
        const QPoint target(fit.Width * 3 / 4, fit.Height / 2);
        QTest::mouseClick(picture, Qt::LeftButton, {}, target);
        const qx::TPoint centre = qx::OverviewToMosaic({target.x(), target.y()}, fit);
        const qx::TRect visible = View()->VisibleRect();
        QCOMPARE(visible.Left, centre.X - kViewWidth / 2);
        QCOMPARE(visible.Top, centre.Y - kViewHeight / 2);
        // The frame drawn on the overview is the visible rectangle mapped through the same fit.
        QCOMPARE(picture->IndicatorFrame(), qx::OverviewIndicator(visible, fit));

        // A drag to the picture's far corner takes the view to the mosaic's.
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(5, 5));
        // The move carries the left button in its buttons state, so it counts as a drag, and it
        // ends 20 pixels beyond the fitted picture.
        QMouseEvent drag(QEvent::MouseMove, QPointF(fit.Width + 20, fit.Height + 20),
                         picture->mapToGlobal(QPointF(fit.Width + 20, fit.Height + 20)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(picture, &drag);
        // Centring past the corner clamps the view to the mosaic's last 100 x 80: x 140..240, y
        // 100..180.
        QCOMPARE(View()->VisibleRect(), (qx::TRect{240 - kViewWidth, 180 - kViewHeight, 240, 180}));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(fit.Width + 20, fit.Height + 20));
    }
};

QTEST_MAIN(MosaicViewZoomTest)
#include "MosaicViewZoomTest.moc"
