#include "CreateTestFixture.h"

#include "common/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fs = std::filesystem;
using qx::test::CliRun;
using qx::test::FileText;

namespace {

class RenderCommand : public qx::test::CreateTestFixture {};

TEST_F(RenderCommand, ForeignProjectFileIsRefusedAndLeftAlone)
{
    const fs::path folder = root_ / "garbage";
    fs::create_directories(folder);
    const fs::path file = folder / "project.QX8";
    const struct {
        std::string Bytes;
        std::string Reason;
    } rows[] = {
        {"", "empty"},
        {"hello", "text"},
        {std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10) + std::string(500, '\x01'), "JPEG"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Reason);
        qx::WriteFileAtomically(file, row.Bytes);
        const CliRun run = Run("render '" + folder.string() + "'");
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err, "The file \"" + file.string() + "\" is not a Quiltix project.\n");
        EXPECT_EQ(FileText(file), row.Bytes);
        EXPECT_FALSE(fs::exists(folder / "project.LYS"));
        EXPECT_FALSE(fs::exists(folder / "project.ini"));
    }
}

// A photo deleted after creation is counted in the log and named on
// stderr; the render still succeeds without it.
TEST_F(RenderCommand, DeletedPhotoIsCountedInTheLogAndNamedOnStderr)
{
    const CliRun created = CreateOnly("--custom 2x2 --ppi 72 --fit stretch --cell 48x48");
    ASSERT_EQ(created.ExitCode, 0) << created.Err;
    const fs::path folder = ProjectFolders().at(0);
    fs::remove(PhotosDir() / "p1.bmp");
    const CliRun run = Run("render '" + folder.string() + "' --seed 3");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("Initalize image lib.............Done\n1 photos could not be read and were left out\n"),
              std::string::npos)
        << run.Out;
    EXPECT_TRUE(run.Err.starts_with("The photo \"" + (PhotosDir() / "p1.bmp").string() +
                                    "\" could not be read and was left out.\n"))
        << run.Err;

    // The project keeps the count and the names: info gives the count, and
    // loading the finished project again says it in the log.
    EXPECT_EQ(FileText(folder / "LeftOutPhotos.txt"),
              "The photo \"" + (PhotosDir() / "p1.bmp").string() + "\" could not be read and was left out.\r\n");
    const CliRun info = qx::test::RunCli(folder, "info " + qx::test::ShellQuoted(folder.string()));
    ASSERT_EQ(info.ExitCode, 0) << info.Err;
    EXPECT_NE(std::find(info.Lines.begin(), info.Lines.end(), "PhotosLeftOut = 1"), info.Lines.end()) << info.Out;
    const CliRun reloaded = Run("render '" + folder.string() + "'");
    ASSERT_EQ(reloaded.ExitCode, 0) << reloaded.Err;
    EXPECT_NE(reloaded.Out.find("1 photo could not be read when the mosaic was made and was left out; "
                                "LeftOutPhotos.txt names them\n"),
              std::string::npos)
        << reloaded.Out;
}

// Pages of a few pixels would fill the disk with page files; the count is
// refused before anything is made.
TEST_F(RenderCommand, PagesOfAFewPixelsAreRefusedBeforeTheJob)
{
    const std::pair<const char*, const char*> rows[] = {{"2x2", "2 x 2"}, {"1x1", "1 x 1"}, {"10x2000", "10 x 2000"}};
    for (const auto& [pages, size] : rows) {
        SCOPED_TRACE(pages);
        const CliRun run = CreateOnly("--mode advanced --pages " + std::string(pages));
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_TRUE(run.Err.starts_with("Pages of " + std::string(size) + " pixels ")) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
        EXPECT_TRUE(ProjectFolders().empty());
    }
}

// A missing projects folder is made with its parents, as the default one is.
TEST_F(RenderCommand, MissingProjectsFolderIsMadeWithItsParents)
{
    const CliRun run = Run("create --no-render --main '{root}/Lake.bmp' --photos '{root}/photos' --projects-dir "
                           "'{root}/new/deeper'");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(fs::path(run.Out.substr(0, run.Out.find('\n'))).parent_path(), root_ / "new" / "deeper");
}

} // namespace
