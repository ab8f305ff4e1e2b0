/*
 * Renders the small project as four page files of 130 x 100 and checks the editing path over them.
 * A second load must read the pages back rather than draw them again. A cell lying over a page
 * border must change both pages, undo and redo must work, and saving must rewrite only those
 * pages, byte for byte as a fresh full draw would. Page files get a modification time a day old
 * before each save or reload. Any file whose time then differs counts as rewritten.
 */
#include "common/RenderReporter.h"
#include "project/LayerFile.h"
#include "project/ProjectFiles.h"
#include "render/MosaicOutput.h"
#include "render/RenderJob.h"
#include "session/Session.h"
#include "support/SmallProject.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"
#include "workspace/CellHitTest.h"
#include "workspace/CellTools.h"
#include "workspace/EditedProjectSave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty vector, since the stream's iterator starts at its
// end.
std::vector<char> BytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order is x0y0, x0y1, x1y0, x1y1, which the vectors from Rewritten follow. Index 2 is thus
// the top right page.
const std::vector<std::string> kPages = {"output_x0y0.bmp", "output_x0y1.bmp", "output_x1y0.bmp",
                                         "output_x1y1.bmp"};

// Returns nullptr when the project files fail to load.
std::unique_ptr<qx::Session> LoadedPagedProject(const fs::path& folder)
{
    auto session = std::make_unique<qx::Session>(QX_DATA_DIR, 3);
    if (!qx::LoadProjectFiles(session->CurrentProject, folder / "project.QX8", session->RenderCellImgList))
        return nullptr;
    return session;
}

// The small project of 240 x 180 pixels in cells of 24 x 18, rendered as
// pages of 130 x 100: 2 x 2 pages, the cells of column 5 and of row 5
// lying over the borders.
class PagedMosaicEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = qx::test::FreshTestFolder("qx_pagededit_");
        // Page size 130 x 100 over a 240 x 180 mosaic gives two page columns and two page rows.
        qx::test::WriteSmallProject(folder_, 130, 100);
        session_ = LoadedPagedProject(folder_);
        ASSERT_NE(session_, nullptr);
        qx::SilentReporter quiet;
        // A first render must report Created, which is what writes the four page files the tests
        // inspect.
        ASSERT_EQ(qx::RunRenderJob(*session_, quiet).Outcome, qx::TRenderOutcome::Created);
        ASSERT_TRUE(session_->MosaicPages);
    }

    void AgePages()
    {
        for (const std::string& page : kPages)
            fs::last_write_time(folder_ / page, old_);
    }
    // Any time other than old_ counts as rewritten, since old_ lies a day before the fixture was
    // made.
    std::vector<bool> Rewritten() const
    {
        std::vector<bool> rewritten;
        for (const std::string& page : kPages)
            rewritten.push_back(fs::last_write_time(folder_ / page) != old_);
        return rewritten;
    }
    // Reads the pages' full extent into one bitmap, so pixels can be compared across page borders.
    qx::TBitmap32 WholeExtent()
    {
        qx::TBitmap32 whole;
        session_->MosaicPages->CopyRect(session_->MosaicPages->Extent(), whole);
        return whole;
    }
    // Changes the cell until it shows another photo than it did.
    void ChangeToAnotherPhoto(qx::TCellRef cell, qx::CellEditHistory& history)
    {
        // ChangeCell may leave the same photo in place, so it is retried up to 30 times. Each
        // attempt is recorded, so undoing all of history walks back through every one.
        const int before = qx::CellAt(session_->CurrentProject, cell).PhotoIndex;
        for (int tries = 0; tries < 30 && qx::CellAt(session_->CurrentProject, cell).PhotoIndex == before; ++tries)
            history.Record(qx::ChangeCell(*session_, cell));
        ASSERT_NE(qx::CellAt(session_->CurrentProject, cell).PhotoIndex, before);
    }

    fs::path folder_;
    std::unique_ptr<qx::Session> session_;
    const fs::file_time_type old_ = fs::file_time_type::clock::now() - std::chrono::hours(24);
};

TEST_F(PagedMosaicEditTest, AReloadReadsThePagesInsteadOfDrawingThemAgain)
{
    EXPECT_EQ(session_->MosaicPages->Width(), 240);
    EXPECT_EQ(session_->MosaicPages->Height(), 180);
    // Only 130 pixels wide, one page's width, although the mosaic is 240.
    EXPECT_EQ(session_->MosaicBitmap.Width(), 130);
    AgePages();
    const qx::TBitmap32 rendered = WholeExtent();

    auto reloaded = LoadedPagedProject(folder_);
    ASSERT_NE(reloaded, nullptr);
    qx::SilentReporter quiet;
    // Loaded rather than Created means the existing pages were used. Rewritten then shows no file
    // touched and MosaicBitmap stays empty.
    ASSERT_EQ(qx::RunRenderJob(*reloaded, quiet).Outcome, qx::TRenderOutcome::Loaded);
    EXPECT_EQ(Rewritten(), std::vector<bool>(4, false));
    EXPECT_TRUE(reloaded->MosaicBitmap.Empty());
    ASSERT_TRUE(reloaded->MosaicPages);
    qx::TBitmap32 whole;
    reloaded->MosaicPages->CopyRect(reloaded->MosaicPages->Extent(), whole);
    EXPECT_TRUE(qx::test::SamePixels(whole, rendered));
}

TEST_F(PagedMosaicEditTest, ACellOverABorderChangesBothPagesAsAFreshRenderDrawsThem)
{
    // Cells are 24 wide, so x 130 falls in column 5 (120 to 144) across the first page border. y
    // 40 lies in the top page row.
    const auto cell = qx::HitTestCell(session_->CurrentProject, {130, 40});
    ASSERT_TRUE(cell);
    const qx::TRect r = qx::CellAt(session_->CurrentProject, *cell).CellRect;
    ASSERT_LT(r.Left, 130);
    ASSERT_GT(r.Right, 130);
    const qx::TBitmap32 before = WholeExtent();
    qx::CellEditHistory history;
    ChangeToAnotherPhoto(*cell, history);
    // Only the two top pages changed, which matches index 0 and 2 in Rewritten below.
    EXPECT_EQ(session_->MosaicPages->ChangedPages(), (std::vector<qx::TPageRef>{{0, 0}, {1, 0}}));

    // Undo puts both pages' pixels back; redo the edit again.
    while (history.CanUndo())
        history.Undo(*session_);
    EXPECT_TRUE(qx::test::SamePixels(WholeExtent(), before));
    while (history.CanRedo())
        history.Redo(*session_);

    AgePages();
    // After AgePages, the save shows by file time which pages it wrote.
    qx::SaveEditedProject(*session_);
    EXPECT_EQ(Rewritten(), (std::vector<bool>{true, false, true, false}));
    std::vector<std::vector<char>> saved;
    for (const std::string& page : kPages)
        saved.push_back(BytesOf(folder_ / page));

    qx::SilentReporter quiet;
    // Drawing and writing the whole mosaic afresh must reproduce the bytes the edited save wrote,
    // page by page.
    qx::DrawAndWriteMosaic(*session_, quiet);
    for (std::size_t k = 0; k < kPages.size(); ++k)
        EXPECT_EQ(BytesOf(folder_ / kPages[k]), saved[k]) << kPages[k];
}

} // namespace
