/*
 * Runs the cell tools on a session that RenderedSession renders into a fresh test folder. The
 * tools covered describe a cell, change its photo under undo and redo, build and apply the
 * picker's candidate list, prepare a candidate's picture, and save edits that a reopened project
 * must reproduce. UseCounts snapshots are taken around each tool to show which tools count a
 * photo's use and which leave the counts alone. Point {50, 40} lands in cell {1, 22}, whose
 * top-left is x48 y36, and most tests work on that cell.
 */
#include "RenderedSession.h"

#include "matching/ChannelCorrection.h"
#include "matching/DifferenceMeasures.h"
#include "project/LayerFile.h"
#include "render/TileDrawing.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"
#include "workspace/CellTools.h"
#include "workspace/EditedProjectSave.h"
#include "workspace/TilePicker.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using qx::TCellRef;

// One UsedCount per photo in index order, so two snapshots can be compared whole.
std::vector<int> UseCounts(const qx::Session& s)
{
    std::vector<int> counts;
    for (int i = 0; i < s.PhotoIndex.TileInfoCount(); ++i)
        counts.push_back(s.PhotoIndex.TileInfo(i).UsedCount);
    return counts;
}

class CellToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = qx::test::FreshTestFolder("qx_celltools_");
        session_ = qx::test::RenderedSession(folder_);
        ASSERT_NE(session_, nullptr);
    }

    // A reference into the live project, so it reflects whatever the tools have just changed.
    qx::TMosaicCell& Cell(TCellRef ref) { return qx::CellAt(session_->CurrentProject, ref); }

    std::filesystem::path folder_;
    std::unique_ptr<qx::Session> session_;
};

TEST_F(CellToolsTest, CellInfoSelectsAndDescribesTheCell)
{
    const auto texts = qx::CellInfoAt(*session_, {50, 40});
    ASSERT_TRUE(texts);
    const qx::TMosaicCell& cell = Cell({1, 22});
    EXPECT_TRUE(cell.Selected);
    EXPECT_TRUE(cell.HasPhoto);
    EXPECT_EQ((*texts)[0], "Cell Position: x48 y36");
    // rfind at position 0 tests for a prefix, and 17 is the length of "Good pic count = ", so the
    // rest of the line is the number.
    EXPECT_EQ((*texts)[1].rfind("Good pic count = ", 0), 0u);
    EXPECT_GT(std::stoi((*texts)[1].substr(17)), 0);
    EXPECT_EQ((*texts)[2], "Final Difference: " + std::to_string(cell.FinalDifference));
    EXPECT_EQ((*texts)[3], "file name: " + session_->RenderCellImgList[static_cast<std::size_t>(cell.PhotoIndex)]);

    // With the photo list gone, the cell is still described and its file name shows a placeholder.
    session_->RenderCellImgList.clear();
    EXPECT_EQ((*qx::CellInfoAt(*session_, {50, 40}))[3], "file name: (photo list missing)");
    // A point outside every cell gives no description and clears the selection made before.
    EXPECT_FALSE(qx::CellInfoAt(*session_, {500, 40}));
    EXPECT_FALSE(Cell({1, 22}).Selected);
}

TEST_F(CellToolsTest, ChangeRedrawsTheCellCountsTheNewPhotoAndUndoRedoRestoreExactly)
{
    const TCellRef ref{1, 22};
    const qx::TBitmap32 original = session_->MosaicBitmap;
    const qx::TMosaicCell before = Cell(ref);
    qx::CellEditHistory history;
    // states[k] and counts[k] hold the bitmap and use counts after k edits; index 0 is before any
    // edit.
    std::vector<qx::TBitmap32> states{original};
    std::vector<std::vector<int>> counts{UseCounts(*session_)};
    for (int edit = 0; edit < 3; ++edit) {
        const std::vector<int> used = UseCounts(*session_);
        const auto changed = qx::ChangeCellAt(*session_, {50, 40});
        ASSERT_TRUE(changed);
        ASSERT_TRUE(Cell(ref).HasPhoto);
        std::vector<int> expected = used;
        // Each change adds one use to the new photo and leaves every other count, including the
        // old photo's, unchanged.
        ++expected[static_cast<std::size_t>(Cell(ref).PhotoIndex)];
        EXPECT_EQ(UseCounts(*session_), expected);
        // The cell's pixels are what drawing its new photo gives.
        qx::TBitmap32 redrawn = session_->MosaicBitmap;
        // Drawing the cell again over a copy must reproduce the changed bitmap exactly, so the
        // change redrew exactly what DrawCell gives.
        qx::DrawCell(*session_, 1, 22, redrawn, {0, 0, 240, 180});
        EXPECT_TRUE(qx::test::SamePixels(redrawn, session_->MosaicBitmap));
        history.Record(*changed);
        states.push_back(session_->MosaicBitmap);
        counts.push_back(UseCounts(*session_));
    }
    // Undo steps back from three edits to none, each step restoring the earlier bitmap and counts
    // and returning the cell it touched.
    for (int step = 3; step > 0; --step) {
        ASSERT_EQ(history.Undo(*session_), ref);
        EXPECT_TRUE(qx::test::SamePixels(session_->MosaicBitmap, states[static_cast<std::size_t>(step - 1)]));
        EXPECT_EQ(UseCounts(*session_), counts[static_cast<std::size_t>(step - 1)]);
    }
    EXPECT_FALSE(history.Undo(*session_));
    EXPECT_EQ(Cell(ref).PhotoIndex, before.PhotoIndex);
    EXPECT_EQ(Cell(ref).FinalDifference, before.FinalDifference);
    EXPECT_EQ(Cell(ref).CorrRed, before.CorrRed);
    // Redo re-applies the first edit only, so the bitmap matches states[1]; the history still
    // counts as unsaved.
    ASSERT_EQ(history.Redo(*session_), ref);
    EXPECT_TRUE(qx::test::SamePixels(session_->MosaicBitmap, states[1]));
    EXPECT_EQ(UseCounts(*session_), counts[1]);
    EXPECT_TRUE(history.Unsaved());
}

TEST_F(CellToolsTest, ChangeWithoutCandidatesLeavesTheCellEmptyAndThenUnclickable)
{
    // An empty tile index leaves no candidates. The change still gives an edit, but the cell loses
    // its photo and is no longer found by CellInfoAt.
    session_->PhotoIndex = qx::TileIndex{};
    const auto changed = qx::ChangeCellAt(*session_, {50, 40});
    ASSERT_TRUE(changed);
    EXPECT_FALSE(Cell({1, 22}).HasPhoto);
    EXPECT_FALSE(qx::CellInfoAt(*session_, {50, 40}));
}

TEST(PickerArithmeticTest, ShownDifferenceAndScrollRange)
{
    // The rows pin the boundaries: 6399 shows 9, while 6400 and 6463 show 10.
    for (const auto& [difference, shown] : {std::pair{6400, 10}, {6463, 10}, {6399, 9}, {0, 0}, {64, 1}})
        EXPECT_EQ(qx::ShownDifference(difference), shown) << difference;
    // The rows match the count minus three, never below zero: 4 gives 1, 10 gives 7, 100 gives 97.
    for (const auto& [count, maximum] : {std::pair{0, 0}, {2, 0}, {3, 0}, {4, 1}, {10, 7}, {100, 97}})
        EXPECT_EQ(qx::PickerScrollMaximum(count), maximum) << count;
}

TEST(ChannelCorrectionTest, CorrectionsTruncateTowardsZero)
{
    qx::TTileFeature photo;
    qx::TTileFeature cell;
    photo.Words[1] = qx::MakeBlockColor(90, 60, 140, 100);
    cell.Words[1] = qx::MakeBlockColor(0, 100, 100, 100);
    qx::TCurveTable table{};
    // Only entry 40 of the table is set, so the deltas of -40 and 40 give corrections of -20 and
    // 20, and blue's zero delta gives none.
    table[40] = 128;
    const qx::TChannelCorrection c = qx::ChannelCorrectionOf(photo, cell, false, table);
    EXPECT_EQ(c.DeltaRed, -40);
    EXPECT_EQ(c.CorrRed, -20);
    EXPECT_EQ(c.DeltaGreen, 40);
    EXPECT_EQ(c.CorrGreen, 20);
    EXPECT_EQ(c.CorrBlue, 0);
    const qx::TChannelCorrection mono = qx::ChannelCorrectionOf(photo, cell, true, table);
    EXPECT_EQ(mono.DeltaRed, -10);
    EXPECT_EQ(mono.DeltaBlue, -10);
}

TEST_F(CellToolsTest, PickListLeavesTheCellAndTheUseCountsAsTheyWere)
{
    const TCellRef ref{1, 22};
    const std::vector<int> used = UseCounts(*session_);
    // Building the list reads the cell without changing it or any use count; the entries come in
    // ascending order of difference.
    const qx::TCandidateList list = qx::BuildPickList(*session_, ref);
    EXPECT_GT(list.Count, 0);
    EXPECT_TRUE(Cell(ref).HasPhoto);
    EXPECT_EQ(UseCounts(*session_), used);
    for (int i = 1; i < list.Count; ++i)
        EXPECT_LE(list.Entries[static_cast<std::size_t>(i - 1)].Difference,
                  list.Entries[static_cast<std::size_t>(i)].Difference);
}

TEST_F(CellToolsTest, ApplyingACandidateStoresItsFiguresWithoutCountingIt)
{
    const TCellRef ref{1, 22};
    const qx::TCandidateList list = qx::BuildPickList(*session_, ref);
    ASSERT_GT(list.Count, 1);
    // Values set beforehand that ApplyCandidate must keep, showing that it writes only the photo
    // and its match figures.
    Cell(ref).RotationAngle = 30;
    Cell(ref).CandidateCount = 77;
    const std::vector<int> used = UseCounts(*session_);
    // The last entry is applied, then the first, so a second application must overwrite the
    // figures of the first.
    for (int k : {list.Count - 1, 0}) {
        const qx::TCandidate& e = list.Entries[static_cast<std::size_t>(k)];
        const qx::TCellEdit edit = qx::ApplyCandidate(*session_, ref, e);
        const qx::TMosaicCell& cell = Cell(ref);
        EXPECT_EQ(cell.PhotoIndex, e.PhotoIndex);
        EXPECT_EQ(cell.FlipH, e.FlipH);
        EXPECT_EQ(cell.MatchDifference, e.Difference);
        EXPECT_EQ(cell.DetailDifference,
                  qx::GridDifference(session_->PhotoIndex.TileInfo(e.PhotoIndex).Feature, cell.Feature, e.FlipV,
                                     false, e.FlipH)
                      .Difference);
        const qx::TChannelCorrection c = qx::ChannelCorrectionOf(session_->PhotoIndex.TileInfo(e.PhotoIndex).Feature,
                                                                 cell.Feature, false,
                                                                 session_->CurrentProject.EnhanceTable);
        EXPECT_EQ(cell.CorrGreen, c.CorrGreen);
        EXPECT_EQ(cell.RotationAngle, 30);
        EXPECT_EQ(cell.CandidateCount, 77);
        EXPECT_TRUE(cell.HasPhoto);
        EXPECT_EQ(UseCounts(*session_), used);
        EXPECT_EQ(edit.After.PhotoIndex, e.PhotoIndex);
    }
}

TEST_F(CellToolsTest, UnreadableCandidateShowsThePhotoLoadedBefore)
{
    const TCellRef ref{1, 22};
    qx::TCandidate good;
    good.PhotoIndex = 3;
    qx::TBitmap32 scratch;
    qx::TBitmap24 picture;
    // Overwriting photo 5's file with text makes it unreadable.
    std::ofstream(session_->RenderCellImgList[5]) << "gone";
    qx::TCandidate broken;
    broken.PhotoIndex = 5;
    // The scratch bitmap holds nothing yet, so the broken photo fails and the picture stays empty.
    EXPECT_FALSE(qx::PrepareCandidatePicture(*session_, ref, broken, scratch, picture));
    EXPECT_TRUE(picture.Empty());
    ASSERT_TRUE(qx::PrepareCandidatePicture(*session_, ref, good, scratch, picture));
    EXPECT_EQ(picture.Width(), 128);
    // Emptying the picture means the next call must fill it again by itself.
    picture.SetSize(0, 0);
    // The scratch bitmap still holds photo 3, which is shown for photo 5.
    ASSERT_TRUE(qx::PrepareCandidatePicture(*session_, ref, broken, scratch, picture));
    EXPECT_EQ(picture.Width(), 128);
}

TEST_F(CellToolsTest, SavedEditsAreWhatAReopenedProjectShows)
{
    // Two edits at different points, saved, are then compared with a session rebuilt from
    // project.QX8 in the same folder.
    ASSERT_TRUE(qx::ChangeCellAt(*session_, {50, 40}));
    ASSERT_TRUE(qx::ChangeCellAt(*session_, {150, 100}));
    const qx::TBitmap32 edited = session_->MosaicBitmap;
    const int photo = Cell({1, 22}).PhotoIndex;
    qx::SaveEditedProject(*session_);

    qx::Session reopened(QX_DATA_DIR, 1);
    ASSERT_TRUE(qx::LoadProjectFiles(reopened.CurrentProject, folder_ / "project.QX8", reopened.RenderCellImgList));
    qx::SilentReporter quiet;
    // The reopened session must load the saved mosaic. Its pixels and the edited cell's photo and
    // use count must match the edited session.
    ASSERT_EQ(qx::RunRenderJob(reopened, quiet).Outcome, qx::TRenderOutcome::Loaded);
    EXPECT_TRUE(qx::test::SamePixels(reopened.MosaicBitmap, edited));
    EXPECT_EQ(qx::CellAt(reopened.CurrentProject, {1, 22}).PhotoIndex, photo);
    EXPECT_EQ(reopened.PhotoIndex.TileInfo(photo).UsedCount, UseCounts(*session_)[static_cast<std::size_t>(photo)]);
}

} // namespace
