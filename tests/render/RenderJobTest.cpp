/*
 * Tests run the whole render job on a small project made from ten flat-coloured BMP photos, and
 * check the exact log lines, the files left in the project folder and the stage that is saved. The
 * fixture writes the photos and a main image for each test. It then either builds a new project
 * session or reloads one from the saved files, as the main window's Open does. Jobs run through
 * RunRenderJob with a reporter that records lines or asks for a stop. Cases cover a first render,
 * reloading a finished project, resuming from the assigned stage, damaged and deleted photos,
 * stops at chosen log lines, a held project lock and stale temporary files.
 */
#include "render/RenderJob.h"
#include "common/FileIO.h"
#include "imaging/BmpCodec.h"
#include "project/ImageListFile.h"
#include "project/ProjectFiles.h"
#include "project/ProjectLock.h"
#include "session/Session.h"
#include "support/RecordingReporter.h"
#include "support/SmallProject.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

using LogRecorder = qx::test::RecordingReporter;

// Files of a folder with their sizes and modification times, to tell
// whether a job wrote anything.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const fs::path& dir)
{
    // Keyed by file name, so two snapshots are equal only when the same files exist with the same
    // sizes and write times; the iterator does not descend into subfolders.
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
    return files;
}

class RenderJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // root_ holds everything a test writes: the ten photos directly inside it and the project
        // in its "project" subfolder.
        root_ = qx::test::FreshTestFolder("qx_renderjob_");
        fs::create_directories(root_ / "project");
        for (int i = 0; i < 10; ++i) {
            qx::TBitmap32 photo(40, 30);
            // Photo i is flat with red 25*i and green 255-25*i, so all ten differ: photo 0 is
            // (0,255,120) and photo 9 is (225,30,120).
            photo.Clear(qx::Color32(25 * i, 255 - 25 * i, 120));
            photos_.push_back((root_ / ("photo" + std::to_string(i) + ".bmp")).string());
            qx::SaveBmp32(photos_.back(), photo);
        }
        qx::test::WriteSmallMainImage(root_ / "project");
    }

    // A fresh session holding a new 10 x 10 cell project of the plain grid.
    std::unique_ptr<qx::Session> NewProjectSession()
    {
        auto session = std::make_unique<qx::Session>(QX_DATA_DIR, 7);
        qx::test::SetSmallProject(session->CurrentProject, root_ / "project", "job-test");
        // The list goes into the session and into imglist.lst, and the project files are saved, so
        // a later LoadedSession has the same project on disk to read.
        session->RenderCellImgList = photos_;
        qx::WriteImageListFile(root_ / "project" / "imglist.lst", photos_);
        qx::SaveProjectFiles(session->CurrentProject);
        return session;
    }

    // What the main window's Open does: a new session loading the files.
    std::unique_ptr<qx::Session> LoadedSession()
    {
        auto session = std::make_unique<qx::Session>(QX_DATA_DIR, 7);
        // EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
        // returning void; a failed load is recorded and the session is still returned.
        EXPECT_TRUE(qx::LoadProjectFiles(session->CurrentProject, root_ / "project" / "project.QX8",
                                         session->RenderCellImgList));
        return session;
    }

    fs::path root_;
    std::vector<std::string> photos_;
};

// The lines every job logs right after "Processing Project:", whether it creates the project or
// loads it; the last one ends with a space.
const std::vector<std::string> kCanvasLines = {
    "Init render.............Done", "Init MainImage.............Done", "Step1 -- Init Canvas.............Done",
    "Step2 -- Background............Done", "Step3 -- Rendering Mosaic "};

std::vector<std::string> Slice(const std::vector<std::string>& v, std::size_t from, std::size_t count)
{
    return {v.begin() + static_cast<std::ptrdiff_t>(from),
            v.begin() + static_cast<std::ptrdiff_t>(std::min(v.size(), from + count))};
}

} // namespace

TEST_F(RenderJobTest, NewProjectLogsEveryStepAndLeavesAFinishedProject)
{
    auto session = NewProjectSession();
    LogRecorder log;
    const qx::TRenderResult result = qx::RunRenderJob(*session, log);
    ASSERT_EQ(result.Outcome, qx::TRenderOutcome::Created) << result.Message;

    const fs::path output = root_ / "project" / "output.bmp";
    std::vector<std::string> expected = {"Processing Project: job-test"};
    expected.insert(expected.end(), kCanvasLines.begin(), kCanvasLines.end());
    for (const char* line : {"Initalize image lib.............Start", "Initalize image lib.............Done",
                             "apply pattern", "apply pattern..............DONE",
                             "============rendering pattern============", "Active Layers count:1",
                             "Init Layers .............Done", "1st Render Procedure. (CycleLib) ",
                             "2nd Render Procedure. (CycleTile) ", "Render Layers .............Done",
                             "============Pattern Rendered============", "============saving pattern============",
                             "============Project Saved============", "Draw Mosaics", "Clearning Main Mosaic Canvas",
                             "drawing tiles", "Draw Mosaics.......................Done"})
        expected.emplace_back(line);
    expected.push_back("PhotoMosaic Saved to " + output.string());
    expected.push_back("     Pattern cells count: 100");
    expected.push_back("     Pictures count: 10");
    // The log must start with exactly these lines and then have three more: a "usedpic " line
    // whose rest is not fixed, then the two closing lines.
    ASSERT_EQ(Slice(log.Lines, 0, expected.size()), expected);
    ASSERT_EQ(log.Lines.size(), expected.size() + 3);
    EXPECT_EQ(log.Lines[expected.size()].rfind("usedpic ", 0), 0u);
    EXPECT_EQ(Slice(log.Lines, expected.size() + 1, 2), (std::vector<std::string>{"Project Rendered", "All Job Done"}));

    EXPECT_EQ(session->CurrentProject.ProjectStage, 2);
    for (const char* file : {"project.ini", "project.QX8", "project.LYS", "LibInfo.cls", "LibInfo_R.cls",
                             "output.bmp", "FileUsageCounter.txt", "stat.bmp", "TilePlan.txt"})
        EXPECT_TRUE(fs::exists(root_ / "project" / file)) << file;
    // The expected size is 28 bytes plus 576 for each of the 100 cells: 57,628 bytes.
    EXPECT_EQ(fs::file_size(root_ / "project" / "project.LYS"), 28u + 100 * 576);
    const qx::TBitmap32 mosaic = qx::LoadBmpFile(output);
    EXPECT_EQ(mosaic.Width(), 240);
    EXPECT_EQ(mosaic.Height(), 180);
    auto reloaded = LoadedSession();
    // Stage 2 was saved to disk, not only set in memory, because a fresh load reads it back.
    EXPECT_EQ(reloaded->CurrentProject.ProjectStage, 2);
}

TEST_F(RenderJobTest, FinishedProjectReloadsWithoutWritingAFile)
{
    // The weights are copied out before the first session goes out of scope, so they can be
    // compared with those the reloaded session rebuilds.
    qx::TLayerWeights rendered{};
    {
        auto session = NewProjectSession();
        LogRecorder log;
        ASSERT_EQ(qx::RunRenderJob(*session, log).Outcome, qx::TRenderOutcome::Created);
        rendered = session->LayerWeights;
    }
    // The snapshot is taken after the first job has finished, so the comparison below covers only
    // what the second job does.
    const auto before = Snapshot(root_ / "project");
    auto session = LoadedSession();
    LogRecorder log;
    const qx::TRenderResult result = qx::RunRenderJob(*session, log);
    ASSERT_EQ(result.Outcome, qx::TRenderOutcome::Loaded) << result.Message;
    std::vector<std::string> expected = {"Processing Project: job-test"};
    expected.insert(expected.end(), kCanvasLines.begin(), kCanvasLines.end());
    expected.insert(expected.end(), {"Project Loaded", "All Job Done"});
    // A loaded project logs only the canvas lines, with no image library or pattern steps.
    EXPECT_EQ(log.Lines, expected);
    // Equal snapshots mean the load rewrote no file, since every size and write time is unchanged.
    EXPECT_EQ(Snapshot(root_ / "project"), before);
    EXPECT_EQ(session->MosaicBitmap.Width(), 240);
    EXPECT_EQ(session->PhotoIndex.TileInfoCount(), 10);
    EXPECT_GT(session->PhotoIndex.UsedPhotoCount(), 0);
    // The cell tools rank candidates after a reload as the render did.
    EXPECT_EQ(session->LayerWeights, rendered);
    // A nonzero weight shows that the compared weights are not all default zeros, so the equality
    // above is not trivially true.
    EXPECT_GT(session->LayerWeights[1][30], 0.0f);
}

TEST_F(RenderJobTest, AssignedProjectIsDrawnFromItsSavedCellsAndCountsTheirPhotos)
{
    std::string firstPlan;
    {
        auto session = NewProjectSession();
        LogRecorder log;
        ASSERT_EQ(qx::RunRenderJob(*session, log).Outcome, qx::TRenderOutcome::Created);
        // The stage goes back to 1 and is saved, so the reload sees a project whose cells are
        // assigned but not yet drawn.
        session->CurrentProject.ProjectStage = 1;
        qx::SaveProjectFiles(session->CurrentProject);
    }
    const auto plan = [&] {
        std::ifstream in(root_ / "project" / "TilePlan.txt", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The plan is kept, and then the plan and the output are removed, so their reappearance proves
    // the resumed job wrote them.
    firstPlan = plan();
    fs::remove(root_ / "project" / "output.bmp");
    fs::remove(root_ / "project" / "TilePlan.txt");

    auto session = LoadedSession();
    LogRecorder log;
    const qx::TRenderResult result = qx::RunRenderJob(*session, log);
    ASSERT_EQ(result.Outcome, qx::TRenderOutcome::Created) << result.Message;
    std::vector<std::string> head = {"Processing Project: job-test"};
    head.insert(head.end(), kCanvasLines.begin(), kCanvasLines.end());
    // From an assigned project the job goes from the library lines straight to drawing, with no
    // pattern steps.
    head.insert(head.end(), {"Initalize image lib.............Start", "Initalize image lib.............Done",
                             "Draw Mosaics"});
    EXPECT_EQ(Slice(log.Lines, 0, head.size()), head);
    EXPECT_EQ(log.Lines.back(), "All Job Done");
    EXPECT_TRUE(fs::exists(root_ / "project" / "output.bmp"));
    // The resumed job describes the same cells, so it writes the same plan.
    EXPECT_EQ(plan(), firstPlan);
    EXPECT_EQ(session->CurrentProject.ProjectStage, 2);
}

namespace {

// The parameter names a damaged file in the fixtures' "bad" folder.
class BadPhotoTest : public RenderJobTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

// A damaged photo among good ones is left out of the project with the
// decoder's reason; the mosaic is made of the others.
TEST_P(BadPhotoTest, IsLeftOutWithItsReasonAndTheMosaicIsMade)
{
    const fs::path bad = root_ / GetParam();
    fs::copy_file(fs::path(QX_FIXTURES_DIR) / "bad" / GetParam(), bad);
    auto session = NewProjectSession();
    // Inserting at position 3 makes the damaged file photo number 3 and shifts the good ones after
    // it, so no cell may use index 3.
    session->RenderCellImgList.insert(session->RenderCellImgList.begin() + 3, bad.string());
    LogRecorder log;
    const qx::TRenderResult result = qx::RunRenderJob(*session, log);
    ASSERT_EQ(result.Outcome, qx::TRenderOutcome::Created) << result.Message;
    const auto done = std::find(log.Lines.begin(), log.Lines.end(), "Initalize image lib.............Done");
    ASSERT_NE(done, log.Lines.end());
    // At least three lines from "Done" onward, so done[1] and done[2] can be read.
    ASSERT_GE(log.Lines.end() - done, 3);
    EXPECT_EQ(done[1], "1 photos could not be read and were left out");
    EXPECT_EQ(done[2].rfind("The ", 0), 0u) << done[2];
    EXPECT_NE(done[2].find(qx::QuotedPath(bad)), std::string::npos) << done[2];
    // 24 is the length of " The photo was left out.", so the line must end with exactly that
    // sentence.
    EXPECT_EQ(done[2].substr(done[2].size() - 24), " The photo was left out.") << done[2];
    for (const qx::TQXLayer& layer : session->CurrentProject.Layers)
        for (const qx::TMosaicCell& cell : layer.Cells)
            EXPECT_NE(cell.PhotoIndex, 3);
    // More than five of the remaining photos must still appear in the mosaic.
    EXPECT_GT(session->PhotoIndex.UsedPhotoCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, BadPhotoTest,
                         ::testing::Values("png_truncated.png", "webp_damaged_bitstream.webp",
                                           "tiff_truncated_strip.tif", "heif_truncated.heic",
                                           "bmp_truncated_pixels.bmp", "jpeg_not_a_jpeg_body.jpg",
                                           "png_huge_dimensions.png", "jpeg_too_many_megapixels.jpg"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // gtest test names allow only letters, digits and underscores, so
                             // "png_truncated.png" becomes "png_truncated_png".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

namespace {

// Asks for a stop as soon as a given line has been logged.
class StoppingReporter final : public qx::RenderReporter {
public:
    explicit StoppingReporter(std::string stopAfter) : stopAfter_(std::move(stopAfter)) {}
    void AddLogLine(const std::string& line) override
    {
        Lines.push_back(line);
        // The flag latches: once the chosen line has been logged, every later StopRequested
        // returns true.
        stop_ = stop_ || line == stopAfter_;
    }
    void SetProgress(int) override {}
    void ShowJobLabel(const std::string&) override {}
    void HideJobLabel() override {}
    bool StopRequested() const override { return stop_; }

    std::vector<std::string> Lines;

private:
    std::string stopAfter_;
    bool stop_ = false;
};

struct StopCase {
    const char* StopAfter;
    int StageOnDisk;
    bool CellsOnDisk;
};

class RenderStopTest : public RenderJobTest, public ::testing::WithParamInterface<StopCase> {};

} // namespace

TEST_P(RenderStopTest, StopKeepsTheLastSavedStageAndTheNextJobFinishesIt)
{
    const StopCase c = GetParam();
    auto session = NewProjectSession();
    StoppingReporter stopper(c.StopAfter);
    const qx::TRenderResult result = qx::RunRenderJob(*session, stopper);
    ASSERT_EQ(result.Outcome, qx::TRenderOutcome::Stopped) << result.Message;
    EXPECT_EQ(stopper.Lines.back(), "Render stopped");
    // The stop line appears only once, so the job did not repeat the step before it stopped.
    EXPECT_EQ(std::count(stopper.Lines.begin(), stopper.Lines.end(), c.StopAfter), 1);

    const fs::path folder = root_ / "project";
    EXPECT_EQ(LoadedSession()->CurrentProject.ProjectStage, c.StageOnDisk);
    EXPECT_EQ(fs::exists(folder / "project.LYS"), c.CellsOnDisk);
    EXPECT_FALSE(fs::exists(folder / "output.bmp"));
    // No name in the folder contains ".tmp", so the stopped job left no temporary files.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

    // A fresh load, as after a restart, must finish the project from whatever the stop left on
    // disk.
    auto resumed = LoadedSession();
    LogRecorder log;
    EXPECT_EQ(qx::RunRenderJob(*resumed, log).Outcome, qx::TRenderOutcome::Created);
    EXPECT_TRUE(fs::exists(folder / "output.bmp"));
    EXPECT_EQ(LoadedSession()->CurrentProject.ProjectStage, 2);
}

// A stop before the pattern has been saved leaves stage 0 and no cells file; a stop while drawing
// tiles comes after "Project Saved", so stage 1 and project.LYS remain.
INSTANTIATE_TEST_SUITE_P(StopPoints, RenderStopTest,
                         ::testing::Values(StopCase{"Initalize image lib.............Start", 0, false},
                                           StopCase{"apply pattern", 0, false},
                                           StopCase{"drawing tiles", 1, true}));

// Two jobs writing one project would interleave its files, so the second is
// refused while the first holds the folder's lock; it writes nothing.
TEST_F(RenderJobTest, SecondJobOnALockedProjectIsRefused)
{
    auto session = NewProjectSession();
    const auto before = Snapshot(root_ / "project");
    {
        // The lock is held by this scope in the same process, standing in for another job on the
        // folder.
        const qx::ProjectLock running(root_ / "project");
        LogRecorder log;
        const qx::TRenderResult result = qx::RunRenderJob(*session, log);
        EXPECT_EQ(result.Outcome, qx::TRenderOutcome::Failed);
        EXPECT_EQ(result.Message, "The project in " + qx::QuotedPath(root_ / "project") +
                                      " is being rendered by another job; wait until it has finished.");
        // The refusal comes right after the first log line, before anything else is logged.
        EXPECT_EQ(log.Lines, std::vector<std::string>{"Processing Project: job-test"});
        auto after = Snapshot(root_ / "project");
        // The lock's own file did not exist when the "before" snapshot was taken, so it is dropped
        // before the comparison.
        after.erase("render.lock");
        EXPECT_EQ(after, before);
    }
    LogRecorder log;
    // Leaving the scope released the lock, so the same session now renders normally.
    EXPECT_EQ(qx::RunRenderJob(*session, log).Outcome, qx::TRenderOutcome::Created) << "the lock went with its holder";
}

// A job killed while writing leaves its temporary files behind; the next
// job removes those of our naming and nothing else.
TEST_F(RenderJobTest, StaleTemporaryFilesOfAKilledJobAreRemoved)
{
    auto session = NewProjectSession();
    const fs::path folder = root_ / "project";
    // Each removed name has a name, then ".tmp", digits, a dash and digits; each kept name lacks
    // one of those parts.
    const std::vector<std::string> stale = {"output_x11y33.bmp.tmp4242-0", "project.QX8.tmp17-3", "project.LYS.tmp1-12"};
    const std::vector<std::string> kept = {"notes.tmp", "photo.tmp12", "holiday.tmp-1", ".tmp1-2"};
    for (const auto& names : {stale, kept})
        for (const std::string& name : names)
            std::ofstream(folder / name) << "left over";
    LogRecorder log;
    ASSERT_EQ(qx::RunRenderJob(*session, log).Outcome, qx::TRenderOutcome::Created);
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
}

// A photo deleted after the project was made is never given to a cell; the
// job says how many were left out, right after the index lines, and names
// them.
TEST_F(RenderJobTest, UnreadablePhotosAreLeftOutAndNamed)
{
    auto session = NewProjectSession();
    const std::string gone = photos_[3];
    // The photo is deleted after the project files were saved, so the project's list still names
    // it.
    fs::remove(gone);
    LogRecorder log;
    ASSERT_EQ(qx::RunRenderJob(*session, log).Outcome, qx::TRenderOutcome::Created);
    const auto done = std::find(log.Lines.begin(), log.Lines.end(), "Initalize image lib.............Done");
    ASSERT_NE(done, log.Lines.end());
    ASSERT_GE(log.Lines.end() - done, 3);
    EXPECT_EQ(done[1], "1 photos could not be read and were left out");
    EXPECT_EQ(done[2], "The photo " + qx::QuotedPath(gone) + " could not be read and was left out.");
    int cells = 0;
    for (const qx::TQXLayer& layer : session->CurrentProject.Layers)
        for (const qx::TMosaicCell& cell : layer.Cells) {
            EXPECT_NE(cell.PhotoIndex, 3);
            // HasPhoto adds 1 for each cell that was given a photo.
            cells += cell.HasPhoto;
        }
    // Cells still received the remaining photos, so leaving one out did not empty the mosaic.
    EXPECT_GT(cells, 0);
}
