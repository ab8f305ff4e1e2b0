#include "CreateTestFixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

// Renders mid-size mosaics (thousands of cells, hundreds to thousands of photos) through
// quiltix-cli with a fixed seed and pins every file the render writes by a
// checked-in digest, so a faster assignment or drawing cannot change a
// single byte. Each case runs once on all cores and once held to one core
// (taskset), which must give the same bytes. QX_UPDATE_GOLDEN=1 rewrites
// the expected digests instead.

namespace qx::test {

namespace {

namespace fs = std::filesystem;

struct DeterminismCase {
    const char* name;
    const char* options;
    int photos = 300;
};

// The files whose bytes are pinned: the cells, the mosaic and the reports.
const char* const kPinnedFiles[] = {"project.LYS", "output.bmp", "FileUsageCounter.txt", "stat.bmp"};

// Photos with distinct colours and a gradient in each, so cells have many
// close but unequal candidates and ties and limits both come up.
void Photo(const fs::path& file, int index)
{
    std::uint32_t seed = static_cast<std::uint32_t>(index) * 2654435761u + 12345u;
    auto next = [&seed](unsigned range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    const unsigned r = next(256), g = next(256), b = next(256);
    const unsigned dx = next(5), dy = next(5);
    TBitmap32 photo(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            photo.SetPixel(x, y, Color32((r + dx * x) % 256, (g + dy * y) % 256, (b + (x ^ y)) % 256));
    SaveBmp32(file, photo);
}

void MainPicture(const fs::path& file)
{
    TBitmap32 main(480, 360);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 480; ++x) {
            const int dx = x - 240;
            const int dy = y - 180;
            const int ring = (dx * dx + dy * dy) / 900 % 4;
            main.SetPixel(x, y, Color32((x * 255 / 480 + ring * 40) % 256, (y * 255 / 360) % 256, (ring * 70) % 256));
        }
    SaveBmp32(file, main);
}

// 64-bit FNV-1a: enough to tell any changed byte, and short to check in.
std::string Digest(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class Determinism : public CreateTestFixture, public ::testing::WithParamInterface<DeterminismCase> {
protected:
    // "digest  file" lines of the pinned files of the one project the run
    // made, with its folder and the test's folder written as {project} and
    // {root}, then removes the project.
    std::string RenderDigests(const std::string& launcher)
    {
        const CliRun run = Run(std::string("create --main '{root}/Target.bmp' --photos '{root}/generated' "
                                           "--projects-dir '{root}/projects' --seed 5 ") +
                                   GetParam().options,
                               launcher);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        const std::vector<fs::path> folders = ProjectFolders();
        if (folders.size() != 1) {
            ADD_FAILURE() << folders.size() << " project folders";
            return {};
        }
        std::ostringstream digests;
        for (const char* name : kPinnedFiles) {
            const fs::path file = folders[0] / name;
            EXPECT_TRUE(fs::exists(file)) << file;
            std::string bytes = fs::exists(file) ? FileText(file) : std::string();
            bytes = Replaced(Replaced(bytes, folders[0].string(), "{project}"), root_.string(), "{root}");
            digests << Digest(bytes) << "  " << name << "\n";
        }
        fs::remove_all(folders[0]);
        return digests.str();
    }
};

} // namespace

TEST_P(Determinism, RenderedFilesMatchThePinnedDigestsOnAllCoresAndOnOne)
{
    fs::create_directories(root_ / "generated");
    for (int i = 0; i < GetParam().photos; ++i)
        Photo(root_ / "generated" / ("photo" + std::to_string(i) + ".bmp"), i);
    MainPicture(root_ / "Target.bmp");

    const fs::path expectedFile = fs::path(QX_FIXTURES_DIR) / "determinism" / (std::string(GetParam().name) + ".digests");
    const std::string allCores = RenderDigests("");
    const char* update = std::getenv("QX_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        WriteFileAtomically(expectedFile, allCores);
        GTEST_SKIP() << "rewrote " << expectedFile;
    }
    ASSERT_TRUE(fs::exists(expectedFile)) << "no expected digests; run with QX_UPDATE_GOLDEN=1";
    EXPECT_EQ(allCores, FileText(expectedFile));
    EXPECT_EQ(RenderDigests("taskset -c 0"), FileText(expectedFile));
}

INSTANTIATE_TEST_SUITE_P(
    MidSize, Determinism,
    ::testing::Values(DeterminismCase{"advanced_honeycomb", "--mode advanced --paper custom --custom 6x4.5 --ppi 96 "
                                                            "--cell 12x10 --mask 2 --pattern 1 --hflip --vflip "
                                                            "--limit-repeat --min-repeat 2 --max-repeat 12 "
                                                            "--repeat-radius 3"},
                      // All cells placed together, near ties shuffled by the random level.
                      DeterminismCase{"advanced_honeycomb_best_overall",
                                      "--mode advanced --paper custom --custom 6x4.5 --ppi 96 --cell 12x10 --mask 2 "
                                      "--pattern 1 --hflip --vflip --limit-repeat --min-repeat 2 --max-repeat 12 "
                                      "--repeat-radius 3 --placement best --random-level 8"},
                      DeterminismCase{"beginner_grid_mono", "--paper custom --custom 6x4.5 --ppi 96 --cell 12x9 "
                                                            "--mono-cell --use-all"},
                      // Photo numbers past the thousands reach every file.
                      DeterminismCase{"advanced_grid_2500_photos",
                                      "--mode advanced --paper custom --custom 8x6 --ppi 96 --cell 12x10 --hflip "
                                      "--limit-repeat --max-repeat 3 --repeat-radius 2",
                                      2500},
                      // Enough photos for the bounded search, with masks and mirrors.
                      DeterminismCase{"advanced_honeycomb_3500_photos",
                                      "--mode advanced --paper custom --custom 8x6 --ppi 96 --cell 12x10 --mask 2 "
                                      "--pattern 1 --hflip --vflip --repeat-radius 1",
                                      3500}),
    [](const ::testing::TestParamInfo<DeterminismCase>& param) { return std::string(param.param.name); });

} // namespace qx::test
