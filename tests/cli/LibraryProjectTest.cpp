#include "CreateTestFixture.h"


// Projects made from a photo library through the command line.

namespace qx::test {

namespace {

namespace fs = std::filesystem;

// The files a render writes whose bytes depend on the photos' features.
const char* const kComparedFiles[] = {"project.LYS", "output.bmp", "FileUsageCounter.txt", "stat.bmp",
                                      "TilePlan.txt", "LibInfo.cls", "LibInfo_R.cls"};

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class LibraryProject : public CreateTestFixture {
protected:
    // Photos with a colour and a gradient each, so cells have close but
    // unequal candidates.
    void MakeLibrary()
    {
        const fs::path folder = root_ / "generated";
        fs::create_directories(folder);
        for (unsigned i = 0; i < 40; ++i) {
            TBitmap32 photo(40, 30);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    photo.SetPixel(x, y,
                                   Color32((i * 53 + x * 3) % 256, (i * 97 + y * 5) % 256, (i * 31 + x * y) % 256));
            SaveBmp32(folder / ("photo" + std::to_string(i) + ".bmp"), photo);
        }
        const CliRun made = Run("library create Generated '{root}/generated'");
        ASSERT_EQ(made.ExitCode, 0) << made.Err;
    }

    fs::path CacheFile() const { return AppFolder() / "PhotoLibs" / "Generated" / "photofeatures.cache"; }

    // The compared files of the one project a render made, its folder
    // written as {project}; the project is removed afterwards.
    std::map<std::string, std::string> Render()
    {
        const CliRun run = Run("create --main '{root}/Lake.bmp' --library Generated --projects-dir '{root}/projects' "
                               "--seed 5 --paper custom --custom 6x4.5 --ppi 96 --cell 12x9");
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        std::map<std::string, std::string> files;
        const std::vector<fs::path> folders = ProjectFolders();
        if (folders.size() != 1) {
            ADD_FAILURE() << folders.size() << " project folders";
            return files;
        }
        for (const char* name : kComparedFiles) {
            EXPECT_TRUE(fs::exists(folders[0] / name)) << name;
            if (fs::exists(folders[0] / name))
                files[name] = Replaced(FileText(folders[0] / name), folders[0].string(), "{project}");
        }
        fs::remove_all(folders[0]);
        return files;
    }
};

} // namespace

// Photos taken from the library's feature cache must give the very project
// a full decode gives: every file the render writes, byte for byte.
TEST_F(LibraryProject, ARenderFromAWarmCacheWritesTheBytesOfOneFromAColdCache)
{
    MakeLibrary();
    ASSERT_TRUE(fs::exists(CacheFile())) << "library create indexes the new library";
    fs::remove(CacheFile());

    const std::map<std::string, std::string> cold = Render();
    ASSERT_TRUE(fs::exists(CacheFile())) << "the cold render fills the cache";
    // A warm render that decoded anything would rewrite the cache.
    const auto filled = fs::last_write_time(CacheFile());
    const auto cacheBytes = FileText(CacheFile());

    const std::map<std::string, std::string> warm = Render();
    ASSERT_EQ(warm.size(), std::size(kComparedFiles));
    for (const auto& [name, bytes] : cold)
        EXPECT_TRUE(warm.at(name) == bytes) << name << " differs";
    EXPECT_EQ(fs::last_write_time(CacheFile()), filled);
    EXPECT_EQ(FileText(CacheFile()), cacheBytes);
}

TEST_F(LibraryProject, LibraryPhotosThatVanishedAreLeftOutAndCounted)
{
    MakeLibrary();
    for (const char* gone : {"photo3.bmp", "photo17.bmp"})
        fs::remove(root_ / "generated" / gone);
    const CliRun run = CreateOnly("--library Generated");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "2 photos of the chosen libraries no longer exist and were left out.\n");
    const Created created = LoadPrinted(run);
    EXPECT_EQ(created.Cells.size(), 38u + 3u) << "the library's photos and the fixture's own";
}

} // namespace qx::test
