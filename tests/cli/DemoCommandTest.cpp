/*
 * Runs the demo subcommand through the fixture in two situations. With no sample photo library it
 * must fail with exit code 1 and one sentence on stderr, and it must not create the output folder.
 * Once that library is built from the fixture's photos, it renders one project folder under the
 * given output path. It then ends stdout with the path of that folder's output.bmp.
 */
#include "CreateTestFixture.h"

#include <gtest/gtest.h>

namespace qx::test {
namespace {

namespace fs = std::filesystem;

using DemoCommand = CreateTestFixture;

TEST_F(DemoCommand, RefusesWithoutTheSampleLibrary)
{
    const CliRun run = Run("demo --main Lake.bmp --out out");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, Expand("The sample photo library \"{app}/PhotoLibs/sample\" does not exist; make it with "
                              "\"quiltix-cli library create sample FOLDER\" from a folder of photos (scripts/demo "
                              "does this in the source tree).\n"));
    // The refusal comes before anything is written, so the out folder named on the command line
    // must still be absent.
    EXPECT_FALSE(fs::exists(root_ / "out"));
}

TEST_F(DemoCommand, RendersTheSampleAndEndsWithTheMosaicsPath)
{
    // Builds the library named sample under the app folder's photo-libraries folder, which is
    // where the refusal message says the demo looks.
    BuildPhotoLibrary(AppFolder() / PhotoLibsFolderName, {"sample", PhotosDir()});

    const CliRun run = Run("demo --main Lake.bmp --out out/demo --seed 3");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The demo makes its own subfolder under out/demo, so the test lists the entries instead of
    // naming the folder.
    const std::vector<fs::path> folders = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(root_ / "out/demo"))
            found.push_back(entry.path());
        return found;
    }();
    ASSERT_EQ(folders.size(), 1u);
    const fs::path output = folders[0] / "output.bmp";
    EXPECT_TRUE(run.Out.ends_with("All Job Done\nMosaic written to " + output.string() + "\n")) << run.Out;
    const TBitmap32 mosaic = LoadBmpFile(output);
    // A3 at 96 PPI, landscape, filled by the main image.
    EXPECT_EQ(mosaic.Width(), 1584);
    EXPECT_EQ(mosaic.Height(), 1128);

    TqxProject07 project;
    std::vector<std::string> cells;
    // The project file also yields the cell file names, so both the demo's cell size and its cell
    // count can be checked.
    ASSERT_TRUE(LoadProjectFiles(project, folders[0] / "project.QX8", cells));
    EXPECT_EQ(project.CellWidth, 24);
    EXPECT_EQ(project.CellHeight, 24);
    EXPECT_EQ(cells.size(), 3u);
}

} // namespace
} // namespace qx::test
