/*
 * Checks the wording of the command line tool. Help texts must carry none of the parser's type
 * tags, and out-of-range values must be refused with their range in words. It also checks the
 * version line, an app folder option given after the subcommand, and the sentences a finished
 * render prints on stderr. Each test runs the tool through the fixture and compares the stdout or
 * stderr text. The render tests build projects under the test folder and remove each one before
 * the next create, so ProjectFolders().at(0) names the project just made.
 */
#include "CreateTestFixture.h"

#include "common/QuiltixVersion.h"

#include <regex>

namespace qx::test {

namespace {

class PlainWords : public CreateTestFixture {};

// CLI11's own tags for value types and checks, which mean nothing to
// someone who has not read its manual.
const std::regex kTypeTag(R"(\b(TEXT|INT|UINT|FLOAT|NUMBER|NONNEGATIVE|POSITIVE|BOOLEAN)\b|:[A-Z]{2,})");

TEST_F(PlainWords, HelpTextsCarryNoTypeTags)
{
    // The empty entry checks the top-level help; the two-word entries are nested subcommands.
    for (const char* command : {"", "create", "render", "export", "info", "feature", "libraries", "library create",
                                "library add", "library remove", "library update", "masks", "demo"}) {
        const CliRun run = Run(std::string(command) + " --help");
        EXPECT_EQ(run.ExitCode, 0) << command;
        std::smatch tag;
        // On a match, the tag found is printed with the command so the offending help text is easy
        // to find.
        EXPECT_FALSE(std::regex_search(run.Out, tag, kTypeTag)) << command << ": " << tag.str();
    }
}

TEST_F(PlainWords, AValueOutOfRangeIsRefusedWithItsRangeInWords)
{
    // Each row pairs an out-of-range option with the range sentence its refusal must contain.
    const struct {
        const char* Option;
        const char* Range;
    } rows[] = {
        {"--mode advanced --max-repeat -1", "give a whole number of at least 0."},
        {"--border 21", "give a whole number from 0 to 20."},
        {"--random-level 0", "give a whole number from 1 to 100."},
        {"--mask 99999999999", "give a whole number of at least 1."},
    };
    for (const auto& row : rows) {
        const CliRun run = CreateOnly(row.Option);
        EXPECT_NE(run.ExitCode, 0) << row.Option;
        EXPECT_NE(run.Err.find(row.Range), std::string::npos) << row.Option << ": " << run.Err;
        // Besides the range in words, the message may contain no run of twelve digits.
        EXPECT_FALSE(std::regex_search(run.Err, std::regex("[0-9]{12}"))) << row.Option << ": " << run.Err;
    }
}

TEST_F(PlainWords, VersionAndTheAppFolderAfterTheSubcommand)
{
    const CliRun version = RunCli(root_, "--version");
    EXPECT_EQ(version.ExitCode, 0);
    // The one version the build sets, which the About box shows too.
    EXPECT_EQ(version.Out, std::string("quiltix-cli ") + qx::QuiltixVersion + "\n");
    // The version must be two dot-separated numbers and nothing more.
    EXPECT_TRUE(std::regex_match(version.Out, std::regex("quiltix-cli [0-9]+\\.[0-9]+\n"))) << version.Out;
    const CliRun before = Run("masks");
    // Passing --app-folder after the subcommand must give the same mask list as the fixture's own
    // run.
    const CliRun after = RunCli(root_, "masks --app-folder " + ShellQuoted(AppFolder().string()));
    EXPECT_EQ(after.ExitCode, 0) << after.Err;
    EXPECT_EQ(after.Out, before.Out);
    EXPECT_NE(after.Out.find("square"), std::string::npos);
}

TEST_F(PlainWords, AFinishedRenderSaysWhatItMadeAndWhere)
{
    const std::string create = "create --main '{root}/Lake.bmp' --photos '{root}/photos' --projects-dir "
                               "'{root}/projects' --seed 5 --paper custom --custom 4x3 --ppi 72 --cell 24x18 ";
    const CliRun single = Run(create);
    ASSERT_EQ(single.ExitCode, 0) << single.Err;
    const std::filesystem::path folder = ProjectFolders().at(0);
    // 4 x 3 inches at 72 PPI is 288 x 216 pixels; 24 x 18 cells give 12 x 12 = 144 cells; 4 inches
    // is 10.16 cm, printed as 10.2, and 3 inches is 7.62, printed as 7.6.
    const std::string size = ": 288 x 216 pixels, 4.0 x 3.0 inches (10.2 x 7.6 cm) at 72 PPI, 144 cells.\n";
    EXPECT_EQ(single.Err, "Mosaic written to " + (folder / "output.bmp").string() + size + "Tile plan: " +
                              (folder / "TilePlan.txt").string() +
                              ", 12 x 12 tiles covering 4.0 x 3.0 inches (10.2 x 7.6 cm).\n");
    // Rendering the finished project again opens with a different sentence but must report the
    // same size.
    const CliRun again = Run("render '" + folder.string() + "'");
    EXPECT_EQ(again.ExitCode, 0) << again.Err;
    // rfind with a start of 0 returning 0 is a starts-with check.
    EXPECT_EQ(again.Err.rfind("The mosaic of this project is in " + (folder / "output.bmp").string() + size, 0), 0u)
        << again.Err;

    std::filesystem::remove_all(folder);
    // 100 x 100 pages over 288 x 216 pixels need ceil(288/100) = 3 by ceil(216/100) = 3, giving 9
    // pages named x0y0 to x2y2.
    const CliRun paged = Run(create + "--mode advanced --pages 100x100");
    ASSERT_EQ(paged.ExitCode, 0) << paged.Err;
    const std::filesystem::path pagedFolder = ProjectFolders().at(0);
    EXPECT_EQ(paged.Err.rfind("Mosaic written to 9 pages " + (pagedFolder / "output_x0y0.bmp").string() +
                                  " to output_x2y2.bmp" + size,
                              0),
              0u)
        << paged.Err;
}

// A tile mosaic's plan is sized in tiles and in the unit its wall was given
// in; rendering the finished project again says where its mosaic and plan
// are, with the wall in inches and cm, since the project keeps no unit.
TEST_F(PlainWords, TilePlanIsSizedInTilesAndInTheWallsUnit)
{
    const struct {
        const char* Options;
        const char* Created;
        const char* Reloaded;
    } rows[] = {
        {"--wall 10x5 --wall-unit cm --tile 10x10 --tile-unit mm", "10 x 5 tiles covering 10.0 x 5.0 cm",
         "10 x 5 tiles covering 3.9 x 2.0 inches (10.0 x 5.0 cm)"},
        {"--wall 4x2 --tile 1x1", "4 x 2 tiles covering 4.0 x 2.0 inches",
         "4 x 2 tiles covering 4.0 x 2.0 inches (10.2 x 5.1 cm)"},
        {"--wall 3x2 --tile 0.5x1", "6 x 2 tiles covering 3.0 x 2.0 inches",
         "6 x 2 tiles covering 3.0 x 2.0 inches (7.6 x 5.1 cm)"},
    };
    // For example, a 10 x 5 cm wall in 10 mm tiles gives 10 x 5 tiles, reported in inches on
    // reload as 10/2.54 = 3.9 by 5/2.54 = 2.0; a 3 x 2 inch wall in 0.5 x 1 tiles gives 6 x 2.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Options);
        const CliRun created = Run("create --mode tile --main '{root}/Lake.bmp' --photos '{root}/photos' "
                                   "--projects-dir '{root}/projects' --seed 5 --fit stretch " +
                                   std::string(row.Options));
        ASSERT_EQ(created.ExitCode, 0) << created.Err;
        const std::filesystem::path folder = ProjectFolders().at(0);
        // The expected tail starts inside the cells sentence, so the plan sentence is matched
        // whole and must end stderr.
        const std::string plan = "cells.\nTile plan: " + (folder / "TilePlan.txt").string() + ", ";
        EXPECT_TRUE(created.Err.ends_with(plan + row.Created + ".\n")) << created.Err;
        const CliRun reloaded = Run("render '" + folder.string() + "'");
        EXPECT_TRUE(reloaded.Err.starts_with("The mosaic of this project is in " + (folder / "output.bmp").string()))
            << reloaded.Err;
        EXPECT_TRUE(reloaded.Err.ends_with(plan + row.Reloaded + ".\n")) << reloaded.Err;
        // Removing the folder keeps at(0) pointing at the next row's project.
        std::filesystem::remove_all(folder);
    }
}

} // namespace

} // namespace qx::test
