/*
 * Checks a layering rule on the source tree at `QX_SOURCE_DIR`. Each top-level folder has a rank
 * in `kFloors`, and a file may include quoted headers only from folders of equal or lower rank.
 * `UpwardIncludes` walks every file, matches include lines with a regex and collects those that
 * reach higher. One test requires every top-level folder to have a rank; the other fails once per
 * upward include.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of the source tree from the lowest floor up. A file may
// include from its own floor and the floors below it; the windows' ui/
// folders sit above the whole core and are not held to this.
constexpr std::array<const char*, 12> kFloors = {"common",   "imaging", "library",   "layout", "project", "session",
                                                 "matching", "render",  "workspace", "panels", "app",     "cli"};

// Returns the folder's index in `kFloors`, or -1 if it is not listed; for example "render" gives
// 7. An include from an unlisted folder scores -1 and so is never flagged.
int FloorOf(const std::string& folder)
{
    const auto it = std::find(kFloors.begin(), kFloors.end(), folder);
    return it == kFloors.end() ? -1 : static_cast<int>(it - kFloors.begin());
}

struct TUpwardInclude {
    std::string File;
    std::string Included;
};

std::vector<TUpwardInclude> UpwardIncludes(const fs::path& source)
{
    // Matches only quoted includes whose first path segment is lowercase letters followed by a
    // slash; angle-bracket includes and same-folder includes without a slash are ignored.
    const std::regex include(R"(^\s*#\s*include\s*"([a-z]+)/[^"]+")");
    std::vector<TUpwardInclude> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path relative = fs::relative(entry.path(), source);
        // Skips non-files and any file whose immediate folder is named `ui`.
        if (!entry.is_regular_file() || relative.begin() == relative.end() || relative.parent_path().filename() == "ui")
            continue;
        // The first path segment gives the file's floor. A file directly under the source root
        // scores -1, so any matched include of a listed folder counts as upward.
        const int own = FloorOf(relative.begin()->string());
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, include) && FloorOf(match[1]) > own)
                found.push_back({relative.generic_string(), line});
    }
    return found;
}

// Only directories are checked, so a new source folder must be added to `kFloors` before this test
// passes.
TEST(IncludeFloorsTest, EveryCoreFolderHasAFloor)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(QX_SOURCE_DIR))
        if (entry.is_directory())
            EXPECT_GE(FloorOf(entry.path().filename().string()), 0)
                << entry.path().filename() << " is a source folder without a place among the floors";
}

TEST(IncludeFloorsTest, NoFileIncludesFromAHigherFloor)
{
    for (const TUpwardInclude& up : UpwardIncludes(QX_SOURCE_DIR))
        ADD_FAILURE() << up.File << " reaches up: " << up.Included;
}

} // namespace
