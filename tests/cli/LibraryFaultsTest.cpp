/*
 * Tests how the library commands behave when interrupted, after killed runs and when run
 * concurrently. It starts the program with posix_spawn so the test can signal it and wait on it.
 * StartCli launches a run with stdout and stderr going to files, Catches reads /proc until the run
 * has installed its own handler, and ExitCodeOf reaps the run and reads its exit code. The checks
 * cover a stopped update keeping its progress in the cache, work folders of ended runs being
 * cleared, and two simultaneous additions both landing in the list.
 */
#include "CliProcess.h"

#include "library/PhotoListGrid.h"
#include "support/TestEncoders.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using qx::test::CliRun;
using qx::test::ShellQuoted;

// Starts quiltix-cli with the arguments, its output going to files in
// `folder`; returns its process number.
pid_t StartCli(const fs::path& folder, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = {QX_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into words, which stays alive until posix_spawn returns. The array ends with
    // nullptr as the exec call requires.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Opens descriptors 1 and 2 onto files in folder inside the child, truncating any earlier
    // run's output.
    posix_spawn_file_actions_addopen(&files, 1, (folder / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // The child inherits this process's environment. A failed spawn is recorded as a test failure
    // and the returned pid stays -1.
    EXPECT_EQ(posix_spawn(&pid, QX_CLI_PATH, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Whether the process has a handler of its own for the signal, as
// /proc/PID/status shows it.
bool Catches(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigCgt:"))
            return ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0;
    return false;
}

// The exit code; -1 when a signal ended the process.
int ExitCodeOf(pid_t pid)
{
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    // Waiting also reaps the child, so each pid can be passed here only once.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A dead process's number: a child that has ended and been reaped.
pid_t EndedProcess()
{
    // The child exits at once and is reaped, so the returned number names a process that has
    // already ended.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class LibraryFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = qx::test::FreshTestFolder("qx_cli_libfaults_");
        app_ = root_ / "app";
        fs::create_directories(app_);
    }

    // `count` copies of one large PNG, slow enough to decode that a job
    // over them can be interrupted.
    fs::path LargePhotos(const std::string& name, int count) const
    {
        const fs::path folder = root_ / name;
        // Encodes the 1600 by 1200 picture once and copies the file, so every photo costs the same
        // decode time.
        qx::TBitmap32 picture(1600, 1200);
        picture.Clear(qx::Color32(40, 90, 200));
        const qx::test::TEncoded png = qx::test::EncodePng(picture);
        qx::test::WriteTestFile(folder / "p0.png", std::string(png.begin(), png.end()));
        for (int i = 1; i < count; ++i)
            fs::copy_file(folder / "p0.png", folder / ("p" + std::to_string(i) + ".png"));
        return folder;
    }

    CliRun RunCli(const std::string& arguments) const
    {
        return qx::test::RunCli(root_, "--app-folder " + ShellQuoted(app_.string()) + " " + arguments);
    }

    fs::path root_;
    fs::path app_;
};

} // namespace

// SIGTERM (and SIGHUP) stop an update as Ctrl-C does: the photos indexed so
// far are kept in the cache and the next update takes them from there.
TEST_F(LibraryFaults, TerminatedUpdateKeepsThePhotosItIndexed)
{
    // Eighty large photos give the update enough work to still be running when the signal arrives.
    // The full update first checks that all 80 can be indexed.
    const fs::path photos = LargePhotos("photos", 80);
    const CliRun created = RunCli("library create Big " + ShellQuoted(photos.string()));
    ASSERT_EQ(created.ExitCode, 0) << created.Err;
    const CliRun full = RunCli("library update Big --full");
    ASSERT_EQ(full.ExitCode, 0) << full.Err;
    EXPECT_EQ(full.Out, "Library \"Big\": 80 photos, 80 indexed now, 0 from the cache, 0 no longer exist.\n");

    for (const int signal : {SIGTERM, SIGHUP}) {
        // Removing the cache makes the interrupted update start from nothing.
        fs::remove(app_ / "PhotoLibs" / "Big" / "photofeatures.cache");
        const pid_t pid = StartCli(root_, {"--app-folder", app_.string(), "library", "update", "Big"});
        // Waits until the run has its own handler for this signal, so the signal is not sent
        // before it can be caught. kill with 0 only asks whether the process can still be
        // signalled.
        while (!Catches(pid, signal) && ::kill(pid, 0) == 0)
            ::usleep(200);
        ::kill(pid, signal);
        // A stopped run exits with 130 for either signal.
        EXPECT_EQ(ExitCodeOf(pid), 130) << signal;
        EXPECT_NE(qx::test::FileText(root_ / "stderr.txt").find("was stopped; the photos indexed so far are kept."),
                  std::string::npos)
            << qx::test::FileText(root_ / "stderr.txt");
        const CliRun rest = RunCli("library update Big");
        ASSERT_EQ(rest.ExitCode, 0) << rest.Err;
        // If any photo came from the cache, the follow-up update cannot report all 80 as indexed
        // now.
        EXPECT_EQ(rest.Out.find("80 indexed now"), std::string::npos) << signal << ": " << rest.Out;
    }
}

// Work folders of killed runs go at the next run; a running one's stays.
TEST_F(LibraryFaults, WorkFoldersOfKilledRunsAreRemoved)
{
    const std::string dead = std::to_string(EndedProcess());
    const std::string live = ".Live.building-" + std::to_string(::getpid());
    // Creates a building folder and a removing folder of the ended process, one building folder of
    // this live test process, and a dot folder that matches neither pattern.
    for (const std::string& name : {".Trip.building-" + dead, ".Old.removing-" + dead, live, std::string(".notes")})
        qx::test::WriteTestFile(app_ / "PhotoLibs" / name / "filelist.lst", "3,2\r\n");
    const fs::path photos = LargePhotos("photos", 1);
    ASSERT_EQ(RunCli("library create Holiday " + ShellQuoted(photos.string())).ExitCode, 0);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(app_ / "PhotoLibs"))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Only the ended process's folders are cleared; the live one and .notes remain beside the new
    // library.
    EXPECT_EQ(left, (std::vector<std::string>{".Live.building-" + std::to_string(::getpid()), ".notes", "Holiday"}));
}

// Two additions to one library at once both stay listed.
TEST_F(LibraryFaults, ParallelAdditionsBothStay)
{
    const fs::path first = LargePhotos("first", 1);
    ASSERT_EQ(RunCli("library create Lib " + ShellQuoted(first.string())).ExitCode, 0);
    for (int round = 0; round < 3; ++round) {
        std::vector<fs::path> batches;
        for (int b = 0; b < 2; ++b) {
            const fs::path batch = root_ / ("batch" + std::to_string(round) + "-" + std::to_string(b));
            // Each batch holds 30 small files starting with the BMP signature, each filled with a
            // different byte.
            for (int i = 0; i < 30; ++i)
                qx::test::WriteTestFile(batch / ("p" + std::to_string(i) + ".bmp"),
                                        "BM" + std::string(60, static_cast<char>(i)));
            // out receives the spawned run's output. The add is not recursive, so out is not
            // scanned.
            fs::create_directories(batch / "out");
            batches.push_back(batch);
        }
        std::vector<pid_t> runs;
        // Both additions run at the same time against one library.
        for (const fs::path& batch : batches)
            runs.push_back(StartCli(batch / "out", {"--app-folder", app_.string(), "library", "add", "Lib",
                                                    batch.string()}));
        for (pid_t pid : runs)
            EXPECT_EQ(ExitCodeOf(pid), 0);
        const qx::PhotoListGrid list = qx::PhotoListGrid::Load(app_ / "PhotoLibs" / "Lib" / "filelist.lst");
        // The heading and empty last rows make 2, plus the first photo, plus 60 per round: 63
        // after round 0 and 183 after round 2, so neither addition's photos were lost.
        EXPECT_EQ(list.RowCount(), 2 + 1 + 60 * (round + 1)) << "round " << round;
    }
}
