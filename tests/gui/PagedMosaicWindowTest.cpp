/*
 * Checks the main window on the small project rendered as 130 x 100 pages: the render writes four
 * page files, the view shows what they hold, a reopen uses them without rendering again, Save
 * Picture As writes the whole mosaic with its unsaved edits, and a save rewrites only the pages
 * under a changed cell. Each function opens the project in its own folder with that page size and
 * sizes the view to 400 x 300, larger than the whole mosaic at 1:1. Page files are compared by
 * bytes and by modification time, the times being set a day back first so that any rewrite shows.
 */
#include "OpenedSmallProject.h"
#include "ScriptedInteraction.h"

#include "app/TForm1.h"
#include "imaging/BmpCodec.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"
#include "support/TestPictures.h"
#include "workspace/CellHitTest.h"
#include "workspace/ui/MosaicView.h"
#include "workspace/ui/Tfoverview.h"

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace fs = std::filesystem;
using qx::test::OpenSmallProject;
using qx::test::ScriptedInteraction;

namespace {

// The small project's 240 x 180 mosaic of 24 x 18 cells, drawn as pages of
// 130 x 100: four pages, cells of column 5 and row 5 lying over borders.
constexpr int kPageWidth = 130;
constexpr int kPageHeight = 100;
// Page k lies in column k / 2 and row k % 2: page 1, output_x0y1, covers x 0..129, y 100..179.
const std::vector<std::string> kPages = {"output_x0y0.bmp", "output_x0y1.bmp", "output_x1y0.bmp",
                                         "output_x1y1.bmp"};

// Reads the whole file in binary; a file that cannot be opened gives an empty vector.
std::vector<char> BytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Lets QTest carry the rewritten flags as a data column.
Q_DECLARE_METATYPE(std::vector<bool>)

class PagedMosaicWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    fs::path folder_;
    std::unique_ptr<qx::Session> session_;
    std::unique_ptr<ScriptedInteraction> interaction_;
    std::unique_ptr<qx::ui::TForm1> window_;
    // One day before the test object was made.
    const fs::file_time_type old_ = fs::file_time_type::clock::now() - std::chrono::hours(24);

    // Clicks the Change tool at the view point until its cell shows
    // another photo, since a change may pick the same photo again.
    void ChangeUntilAnotherPhoto(qx::TCellRef cell, QPoint point)
    {
        const int photo = qx::CellAt(session_->CurrentProject, cell).PhotoIndex;
        window_->btfastcg->click();
        // Stops after 30 clicks even if the photo is unchanged; callers check the index
        // themselves.
        for (int tries = 0; tries < 30 && qx::CellAt(session_->CurrentProject, cell).PhotoIndex == photo; ++tries)
            QTest::mouseClick(window_->View(), Qt::LeftButton, {}, point);
    }

    // In kPages order, so entry k of two calls compares the same page.
    std::vector<std::vector<char>> PageBytes() const
    {
        std::vector<std::vector<char>> bytes;
        for (const std::string& page : kPages)
            bytes.push_back(BytesOf(folder_ / page));
        return bytes;
    }

    // Whether the view shows at 1:1 what the page files hold, the mosaic
    // read from them page by page; the cells' frames are cleared first, and
    // the view's own focus frame along its edge is left out.
    bool ViewShowsThePageFiles() const
    {
        // Frames of selected and hovered cells would cover pixels the page files do not hold.
        qx::ClearSelected(session_->CurrentProject);
        qx::ClearHovered(session_->CurrentProject);
        window_->View()->Redraw();
        const QImage shown = window_->View()->grab().toImage();
        constexpr int kFocusFrame = 3;
        for (std::size_t k = 0; k < kPages.size(); ++k) {
            const qx::TBitmap32 page = qx::LoadBmpFile(folder_ / kPages[k]);
            const int left = static_cast<int>(k / 2) * kPageWidth;
            const int top = static_cast<int>(k % 2) * kPageHeight;
            // The right and bottom pages reach past the mosaic (2 x 130 = 260 > 240, 2 x 100 = 200
            // > 180), so the loops stop at 240 and 180; starting at 3 skips the focus frame along
            // the left and top, and its other edges lie beyond 240 x 180 in the 400 x 300 view.
            for (int y = std::max(top, kFocusFrame); y < std::min(top + kPageHeight, 180); ++y)
                for (int x = std::max(left, kFocusFrame); x < std::min(left + kPageWidth, 240); ++x)
                    if ((shown.pixel(x, y) & 0xFFFFFFu) != (page.Pixel(x - left, y - top) & 0xFFFFFFu))
                        return false;
        }
        return true;
    }

private slots:
    void init()
    {
        folder_ = fs::path(dir_.path().toStdString()) / QTest::currentTestFunction();
        QVERIFY(OpenSmallProject(folder_, session_, interaction_, window_, kPageWidth, kPageHeight));
        // Large enough to show the whole 240 x 180 mosaic at 1:1.
        window_->View()->resize(400, 300);
        window_->View()->Redraw();
    }

    void cleanup()
    {
        interaction_->ThreeWay = qx::ui::TAnswer::No;
        window_.reset();
    }

    void theWholeMosaicOpensAfterARenderAndAfterAReload()
    {
        for (const std::string& page : kPages)
            QVERIFY(fs::exists(folder_ / page));
        QCOMPARE(window_->View()->ContentWidth(), 240);
        QCOMPARE(window_->View()->ContentHeight(), 180);
        QVERIFY(ViewShowsThePageFiles());
        window_->sboverview->click();
        QCOMPARE(window_->Overview()->Image1->Shrunk().Width() > 0, true);

        // Aged so that any rewrite during the reopen would show in the times.
        for (const std::string& page : kPages)
            fs::last_write_time(folder_ / page, old_);
        QSignalSpy ended(window_->RenderMonitor(), &qx::ui::Tfrendermonitor::JobEnded);
        QVERIFY(window_->OpenProjectPath(folder_));
        QVERIFY(ended.wait(60000));
        for (const std::string& page : kPages)
            QVERIFY(fs::last_write_time(folder_ / page) == old_);
        // After the reopen the mosaic is held only in the pages, yet the checks below find it all
        // shown.
        QVERIFY(session_->MosaicBitmap.Empty());
        QCOMPARE(window_->View()->ContentWidth(), 240);
        QCOMPARE(window_->View()->ContentHeight(), 180);
        window_->View()->resize(400, 300);
        QVERIFY(ViewShowsThePageFiles());
        QVERIFY(window_->btfastcg->isEnabled());
        QVERIFY(window_->SavePictureAs1->isEnabled());
    }

    void savePictureWritesTheWholeMosaicWithItsUnsavedEdits()
    {
        // Column 5 (x 120..143) and row 2 (y 36..53): the cell spans pages 0 and 2.
        const QPoint point(130, 40);
        const auto cell = qx::HitTestCell(session_->CurrentProject, {point.x(), point.y()});
        QVERIFY(cell);
        ChangeUntilAnotherPhoto(*cell, point);
        QVERIFY(window_->Edits().Unsaved());

        const fs::path file = folder_ / "whole.bmp";
        interaction_->FileToSave = QString::fromStdString(file.string());
        window_->SavePictureAs1->trigger();
        // No message means the save raised no error box.
        QVERIFY(interaction_->Messages.isEmpty());
        qx::TBitmap32 shown;
        // The mosaic as shown, edits included, read back from the pages in memory.
        session_->MosaicPages->CopyRect({0, 0, 240, 180}, shown);
        const qx::TBitmap32 saved = qx::LoadBmpFile(file);
        QVERIFY(qx::test::SamePixels(saved, shown));
        // The page file on disk still shows the cell as it was.
        QVERIFY(saved.Pixel(125, 45) != qx::LoadBmpFile(folder_ / kPages[0]).Pixel(125, 45));
    }

    void changeRewritesOnlyThePagesOfTheCellOnSave_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<std::vector<bool>>("rewritten");
        // (100, 130) is column 4, row 7, wholly inside x 0..129, y 100..179.
        QTest::newRow("inside the second page") << QPoint(100, 130) << std::vector<bool>{false, true, false, false};
        // (130, 40): column 5 spans x 120..143 across the border at 130, while row 2 stays above y
        // 100.
        QTest::newRow("over a column border") << QPoint(130, 40) << std::vector<bool>{true, false, true, false};
        // (130, 95): column 5 crosses x 130 and row 5 (y 90..107) crosses y 100.
        QTest::newRow("over the corner of four pages") << QPoint(130, 95) << std::vector<bool>{true, true, true, true};
    }

    void changeRewritesOnlyThePagesOfTheCellOnSave()
    {
        QFETCH(QPoint, point);
        QFETCH(std::vector<bool>, rewritten);
        for (const std::string& page : kPages)
            fs::last_write_time(folder_ / page, old_);
        const auto before = PageBytes();
        const auto cell = qx::HitTestCell(session_->CurrentProject, {point.x(), point.y()});
        QVERIFY(cell);
        const int photo = qx::CellAt(session_->CurrentProject, *cell).PhotoIndex;
        ChangeUntilAnotherPhoto(*cell, point);
        QVERIFY(qx::CellAt(session_->CurrentProject, *cell).PhotoIndex != photo);
        QVERIFY(interaction_->Messages.isEmpty());
        // A change alone writes no page; only the save does.
        QVERIFY(PageBytes() == before);

        window_->SaveProject1->trigger();
        QVERIFY(interaction_->Messages.isEmpty());
        QVERIFY(!window_->Edits().Unsaved());
        const auto after = PageBytes();
        for (std::size_t k = 0; k < kPages.size(); ++k) {
            // The message names the page that disagrees.
            QVERIFY2((after[k] != before[k]) == rewritten[k], kPages[k].c_str());
            QVERIFY2((fs::last_write_time(folder_ / kPages[k]) != old_) == rewritten[k], kPages[k].c_str());
        }
        // After the save the files hold the change the view shows.
        QVERIFY(ViewShowsThePageFiles());
    }
};

QTEST_MAIN(PagedMosaicWindowTest)
#include "PagedMosaicWindowTest.moc"
