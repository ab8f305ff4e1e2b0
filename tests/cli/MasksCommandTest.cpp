/*
 * Tests the `masks` command by running the program as a child process against a chosen app folder
 * and checking its exit code, stdout lines and stderr text. Each test gets a fresh scratch folder
 * holding an empty `app` folder. Tests either point `--app-folder` at the shipped data folder or
 * at that scratch `app` folder. In the scratch case, `WriteDefinitions` supplies a hand-written
 * `masks/patterndefine.ini`, or the file is left absent on purpose.
 */
#include "CliProcess.h"

#include "common/FileIO.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using qx::test::CliRun;

// Passes `scratch` as RunCli's folder and shell-quotes the app folder, so a path with blanks stays
// one argument.
CliRun RunMasks(const fs::path& appFolder, const fs::path& scratch)
{
    return qx::test::RunCli(scratch, "--app-folder " + qx::test::ShellQuoted(appFolder.string()) + " masks");
}

class MasksCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The empty `app` folder lets `--app-folder` name a real folder that has no mask library
        // yet, which the missing-library test relies on.
        scratch_ = qx::test::FreshTestFolder("qx-masks-cli-");
        fs::create_directories(scratch_ / "app");
    }
    // Removes the whole scratch tree, including anything the program wrote there.
    void TearDown() override { fs::remove_all(scratch_); }

    void WriteDefinitions(const std::string& text)
    {
        // A fresh `app` folder has no `masks` folder, and `WriteFileAtomically` throws rather than
        // creating missing parents.
        fs::create_directories(scratch_ / "app" / "masks");
        qx::WriteFileAtomically(scratch_ / "app" / "masks" / "patterndefine.ini", text);
    }

    fs::path scratch_;
};

TEST_F(MasksCommandTest, ListsTheShippedMasksAndPatterns)
{
    // The expected list mirrors the shipped data folder's definitions, so changing those masks
    // means updating it; note "1 layer" singular against "2 layers".
    const CliRun run = RunMasks(QX_DATA_DIR, scratch_);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> expected{
        "1 square",
        "  1 grid (1 layer)",
        "  2 brick rows (2 layers)",
        "  3 shifted columns (2 layers)",
        "2 hexagon",
        "  1 honeycomb, aspect 1.15 (2 layers)",
        "  2 honeycomb rows, aspect 0.87 (2 layers)",
        "3 circle",
        "  1 grid (1 layer)",
        "  2 interleaved (2 layers)",
        "4 diamond",
        "  1 interleaved (2 layers)",
        "5 triangle",
        "  1 rows, aspect 1.15 (2 layers)",
        "  2 lattice, aspect 1.15 (4 layers)",
    };
    EXPECT_EQ(run.Lines, expected);
}

TEST_F(MasksCommandTest, ListsOnlyWhatTheDefinitionsCount)
{
    // The counts decide what is listed. `maskcount=2` hides `mask3`, and `patterncount=2` hides
    // `mask1,pat3` although both sections exist. `mask2` has no pattern count and is listed
    // without patterns.
    WriteDefinitions("[brief]\nmaskcount=2\n"
                     "[mask1]\nmaskname=star\npatterncount=2\n"
                     "[mask1,pat1]\npatternname=burst\nlayercount=1\n"
                     "[mask1,pat2]\npatternname=spiral\nlayercount=3\n"
                     "[mask1,pat3]\npatternname=uncounted\nlayercount=1\n"
                     "[mask2]\nmaskname=ring\n"
                     "[mask3]\nmaskname=uncounted\n");
    const CliRun run = RunMasks(scratch_ / "app", scratch_);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::vector<std::string> expected{"1 star", "  1 burst (1 layer)", "  2 spiral (3 layers)", "2 ring"};
    EXPECT_EQ(run.Lines, expected);
}

// Without masks every mosaic would come out white, so a command that makes
// or lists mosaics stops at once.
TEST_F(MasksCommandTest, MissingOrEmptyMaskLibraryIsAnError)
{
    const std::string file = (scratch_ / "app" / "masks" / "patterndefine.ini").string();
    const std::string missing = "The mask library \"" + file +
                                "\" is missing, so no mosaic can be made; the program's data folder is incomplete.\n";
    const std::string empty = "The mask library \"" + file + "\" defines no masks, so no mosaic can be made.\n";
    const std::string app = qx::test::ShellQuoted((scratch_ / "app").string());
    // Each command stops on the mask check before its own work, so `render nowhere` gives the mask
    // error rather than one about the missing folder, and stdout stays empty.
    for (const char* command : {"masks", "render nowhere", "demo"}) {
        SCOPED_TRACE(command);
        const CliRun run = qx::test::RunCli(scratch_, "--app-folder " + app + " " + command);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, missing);
    }
    // A library that exists but counts zero masks gets its own sentence, distinct from the missing
    // one.
    WriteDefinitions("[brief]\nmaskcount=0\n");
    const CliRun run = RunMasks(scratch_ / "app", scratch_);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, empty);
}

TEST_F(MasksCommandTest, MalformedDefinitionsFailWithOneSentence)
{
    // The unclosed section bracket makes parsing fail. The error must name the file and be one
    // sentence: its only newline is the last character.
    WriteDefinitions("[brief\nmaskcount=1\n");
    const CliRun run = RunMasks(scratch_ / "app", scratch_);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Lines.empty());
    EXPECT_NE(run.Err.find("patterndefine.ini"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
}

} // namespace
