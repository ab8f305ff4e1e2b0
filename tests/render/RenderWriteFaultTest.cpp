#include "common/FileIO.h"
#include "imaging/BmpCodec.h"
#include "project/ProjectFiles.h"
#include "render/RenderJob.h"
#include "session/Session.h"
#include "support/DiskFullAt.h"
#include "support/RecordingReporter.h"
#include "support/SmallProject.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<qx::Session> LoadedSession(const fs::path& folder)
{
    auto session = std::make_unique<qx::Session>(QX_DATA_DIR, 7);
    EXPECT_TRUE(qx::LoadProjectFiles(session->CurrentProject, folder / "project.QX8", session->RenderCellImgList));
    return session;
}

qx::TRenderResult RenderLoaded(const fs::path& folder)
{
    auto session = LoadedSession(folder);
    qx::test::RecordingReporter log;
    return qx::RunRenderJob(*session, log);
}

// A mosaic of ten differently coloured photos shows many colours; a mosaic
// drawn without its cells shows only the ground.
std::size_t ColoursOf(const fs::path& picture)
{
    const qx::TBitmap32 mosaic = qx::LoadBmpFile(picture);
    std::set<qx::TColor32> colours;
    for (int y = 0; y < mosaic.Height(); ++y)
        for (int x = 0; x < mosaic.Width(); ++x)
            colours.insert(mosaic.Pixel(x, y) & 0xFFFFFF);
    return colours.size();
}

// The project loads as a finished mosaic of its photos, with every file a
// later load reads.
void ExpectFinishedMosaic(const fs::path& folder)
{
    for (const char* file : {"project.LYS", "LibInfo.cls", "LibInfo_R.cls", "output.bmp", "FileUsageCounter.txt",
                             "stat.bmp", "TilePlan.txt"})
        EXPECT_TRUE(fs::exists(folder / file)) << file;
    EXPECT_GT(ColoursOf(folder / "output.bmp"), 5u);
    auto session = LoadedSession(folder);
    EXPECT_EQ(session->CurrentProject.ProjectStage, 2);
    qx::test::RecordingReporter log;
    const qx::TRenderResult reload = qx::RunRenderJob(*session, log);
    EXPECT_EQ(reload.Outcome, qx::TRenderOutcome::Loaded) << reload.Message;
    EXPECT_GT(session->PhotoIndex.UsedPhotoCount(), 5);
}

struct TWriteFaultCase {
    const char* File;
    int Occurrence;
    int StageOnDisk;
};

class RenderWriteFaultTest : public ::testing::TestWithParam<TWriteFaultCase> {};

} // namespace

// A disk that fills at any write of the job ends the job with a sentence
// that says so; the record on disk never claims more than the files hold,
// and the next render finishes the mosaic.
TEST_P(RenderWriteFaultTest, FullDiskLeavesAProjectTheNextRenderFinishes)
{
    const TWriteFaultCase c = GetParam();
    const fs::path folder = qx::test::FreshTestFolder("qx_writefault_");
    qx::test::WriteSmallProject(folder);
    {
        const qx::test::DiskFullAt full(c.File, c.Occurrence);
        const qx::TRenderResult result = RenderLoaded(folder);
        ASSERT_EQ(result.Outcome, qx::TRenderOutcome::Failed);
        EXPECT_NE(result.Message.find("The disk holding the file " + qx::QuotedPath(folder / c.File) +
                                      " is full; free some space on it and try again."),
                  std::string::npos)
            << result.Message;
    }
    EXPECT_EQ(LoadedSession(folder)->CurrentProject.ProjectStage, c.StageOnDisk);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    const qx::TRenderResult resumed = RenderLoaded(folder);
    EXPECT_NE(resumed.Outcome, qx::TRenderOutcome::Failed) << resumed.Message;
    ExpectFinishedMosaic(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryWriteOfANewProject, RenderWriteFaultTest,
                         ::testing::Values(TWriteFaultCase{"project.LYS", 1, 0}, TWriteFaultCase{"project.ini", 1, 0},
                                           TWriteFaultCase{"project.QX8", 1, 0}, TWriteFaultCase{"output.bmp", 1, 1},
                                           TWriteFaultCase{"project.LYS", 2, 1}, TWriteFaultCase{"LibInfo.cls", 1, 1},
                                           TWriteFaultCase{"LibInfo_R.cls", 1, 1},
                                           TWriteFaultCase{"project.QX8", 2, 1},
                                           TWriteFaultCase{"FileUsageCounter.txt", 1, 2},
                                           TWriteFaultCase{"stat.bmp", 1, 2}, TWriteFaultCase{"TilePlan.txt", 1, 2}));

struct TMissingFileCase {
    const char* File;
    int Stage;
};

class MissingDerivedFileTest : public ::testing::TestWithParam<TMissingFileCase> {};

// A project whose record is ahead of its files (made by an older version
// that saved the record first, or a file removed by hand) is never drawn
// as empty cells nor refused for good: what is missing is made again.
TEST_P(MissingDerivedFileTest, RenderRebuildsWhatIsMissing)
{
    const TMissingFileCase c = GetParam();
    const fs::path folder = qx::test::FreshTestFolder("qx_missingfile_");
    qx::test::WriteSmallProject(folder);
    ASSERT_EQ(RenderLoaded(folder).Outcome, qx::TRenderOutcome::Created);
    {
        auto session = LoadedSession(folder);
        session->CurrentProject.ProjectStage = c.Stage;
        qx::SaveProjectFiles(session->CurrentProject);
    }
    fs::remove(folder / c.File);
    fs::remove(folder / "output.bmp");

    auto session = LoadedSession(folder);
    qx::test::RecordingReporter log;
    const qx::TRenderResult result = qx::RunRenderJob(*session, log);
    EXPECT_NE(result.Outcome, qx::TRenderOutcome::Failed) << result.Message;
    bool named = false;
    for (const std::string& line : log.Lines)
        named = named || line.find(qx::QuotedPath(folder / c.File)) != std::string::npos;
    EXPECT_TRUE(named) << "the log names the missing file";
    ExpectFinishedMosaic(folder);
}

INSTANTIATE_TEST_SUITE_P(DerivedFiles, MissingDerivedFileTest,
                         ::testing::Values(TMissingFileCase{"project.LYS", 1}, TMissingFileCase{"project.LYS", 2},
                                           TMissingFileCase{"LibInfo.cls", 2}, TMissingFileCase{"LibInfo_R.cls", 2}));
