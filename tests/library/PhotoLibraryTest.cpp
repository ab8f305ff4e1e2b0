/*
 * Checks how photo libraries are found and read. InitPhotoLibs picks the library roots, and
 * ListLibraries appends the library folders under them, filtered by kind. ReadLibraryConfig and
 * WriteLibraryConfig handle each library's libcfg.cfg. LoadLibraryPhotoList and LibraryPhotoPaths
 * read its filelist.lst into a grid, a photo count and resolved paths. A list file starts with a
 * "columns,rows" line, followed by "column,row,text" cells; the first and last of the declared
 * rows never count as photos.
 */
#include "library/PhotoLibrary.h"
#include "common/IniFile.h"
#include "common/QuiltixError.h"
#include "library/PhotoListGrid.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using qx::test::WriteTestFile;

// An app folder of its own per test, with the library state pointing at it.
class PhotoLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // InitPhotoLibs must run before Library, which builds its folders under the
        // PhotoLibsFolder that InitPhotoLibs sets.
        app_ = qx::test::FreshTestFolder("qx_photolib_");
        qx::InitPhotoLibs(state_, app_);
    }

    // An empty cfg writes no libcfg.cfg, which the readers treat as all defaults and kind 0.
    fs::path Library(const std::string& name, const std::string& cfg)
    {
        const fs::path folder = state_.PhotoLibsFolder / name;
        fs::create_directories(folder);
        if (!cfg.empty())
            WriteTestFile(folder / "libcfg.cfg", cfg);
        return folder;
    }

    fs::path app_;
    qx::TPhotoLibState state_;
};

// A list that declares `rows` rows and names a photo in every row,
// the trailing row included, so a reader that takes one row too many shows.
std::string ListWithRows(int rows)
{
    // Worked example: ListWithRows(3) gives "3,3", then "0,1,p1.jpg" and "0,2,p2.jpg". Row 2 is
    // the trailing row, so one photo counts.
    std::string text = "3," + std::to_string(rows) + "\r\n";
    for (int r = 1; r < rows; ++r)
        text += "0," + std::to_string(r) + ",p" + std::to_string(r) + ".jpg\r\n";
    return text;
}

} // namespace

TEST_F(PhotoLibraryTest, InitPointsAtPhotoLibsAndForgetsTheCount)
{
    // A second init must reset a count left from earlier use.
    state_.LibraryPhotoCount = 7;
    qx::InitPhotoLibs(state_, app_);
    EXPECT_EQ(state_.PhotoLibsFolder, app_ / "PhotoLibs");
    EXPECT_EQ(state_.LibraryPhotoCount, 0);
}

TEST_F(PhotoLibraryTest, KindFilterSelectsTileLibraries)
{
    // B is a tile library with coltype 30, while A has no coltype and is kind 0. The stray file
    // and the dot folder are never listed.
    const fs::path b = Library("B", "[LibCFG07]\r\ncoltype=30\r\nPhotoCount=3\r\n");
    const fs::path a = Library("A", "[LibCFG07]\r\ncolname=Holiday\r\n");
    WriteTestFile(state_.PhotoLibsFolder / "stray.txt", "not a library");
    Library(".hidden", "");

    const struct {
        int Filter;
        std::vector<fs::path> Expected;
    } cases[] = {{-1, {a, b}}, {30, {b}}, {0, {a}}, {5, {}}};
    for (const auto& c : cases) {
        // ListLibraries appends to what the vector already holds, so "kept" must stay first.
        std::vector<fs::path> paths{"kept"};
        qx::ListLibraries(state_, paths, c.Filter);
        std::vector<fs::path> expected{"kept"};
        expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
        EXPECT_EQ(paths, expected) << "filter " << c.Filter;
    }
}

TEST_F(PhotoLibraryTest, LibrariesAreListedInNameOrder)
{
    // The order ignores case: Alpha sorts before bravo, though a byte compare would put every
    // capital first.
    for (const char* name : {"delta", "Alpha", "charlie", "bravo"})
        Library(name, "");
    std::vector<fs::path> paths;
    qx::ListLibraries(state_, paths, -1);
    std::vector<std::string> names;
    for (const fs::path& p : paths)
        names.push_back(qx::PhotoDisplayName(p));
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"}));
}

TEST_F(PhotoLibraryTest, MissingRootListsNothing)
{
    // The fixture never creates PhotoLibs, so no root folder exists and the vector stays empty.
    std::vector<fs::path> paths;
    qx::ListLibraries(state_, paths, -1);
    EXPECT_TRUE(paths.empty());
}

TEST_F(PhotoLibraryTest, PhotoCountIsRowsMinusHeadingAndTrailingRow)
{
    const struct {
        int Rows;
        int Photos;
    } cases[] = {{2, 0}, {12, 10}, {3, 1}, {1, 0}};
    for (const auto& c : cases) {
        const fs::path lib = Library("L" + std::to_string(c.Rows), "");
        WriteTestFile(lib / "filelist.lst", ListWithRows(c.Rows));
        const std::vector<fs::path> libraries{lib};
        qx::PhotoListGrid grid;
        // LoadLibraryPhotoList sets the count. LibraryPhotoPaths must agree and return the names
        // in row order, and with the default PathType 0 the names stay as listed.
        qx::LoadLibraryPhotoList(state_, libraries, 0, grid);
        EXPECT_EQ(state_.LibraryPhotoCount, c.Photos) << c.Rows << " rows";
        const std::vector<fs::path> photos = qx::LibraryPhotoPaths(state_, libraries, 0);
        ASSERT_EQ(static_cast<int>(photos.size()), c.Photos) << c.Rows << " rows";
        for (int i = 0; i < c.Photos; ++i)
            EXPECT_EQ(photos[static_cast<std::size_t>(i)], fs::path("p" + std::to_string(i + 1) + ".jpg"));
    }
}

TEST_F(PhotoLibraryTest, RowsWithoutANameAreNoPhotos)
{
    const fs::path lib = Library("gaps", "");
    // Row 2 has text only in column 1, so it is no photo. Of the 1000000 declared rows, only a.jpg
    // at row 1 and c.jpg at row 3 count.
    WriteTestFile(lib / "filelist.lst", "3,1000000\r\n0,1,a.jpg\r\n1,2,12 KB\r\n0,3,c.jpg\r\n");
    const std::vector<fs::path> libraries{lib};
    qx::PhotoListGrid grid;
    qx::LoadLibraryPhotoList(state_, libraries, 0, grid);
    EXPECT_EQ(state_.LibraryPhotoCount, 2);
    EXPECT_EQ(qx::LibraryPhotoPaths(state_, libraries, 0), (std::vector<fs::path>{"a.jpg", "c.jpg"}));
}

TEST_F(PhotoLibraryTest, RelativeLibraryResolvesToItsOwnFolderWhateverPathSays)
{
    // PathType 1 makes photo names relative to the library's own folder, and its Path is not used.
    const fs::path rel = Library("rel", "[LibCFG07]\r\nPathType=1\r\nPath=/somewhere/else\r\n");
    WriteTestFile(rel / "filelist.lst", "3,4\r\n0,1,N.jpg\r\n0,2,sub/M.bmp\r\n");
    const fs::path full = Library("full", "[LibCFG07]\r\nPathType=0\r\nPath=/somewhere/else\r\n");
    WriteTestFile(full / "filelist.lst", "3,3\r\n0,1,/photos/x.jpg\r\n");
    const std::vector<fs::path> libraries{full, rel};

    // Index 1 selects rel and makes it the current library, so its names are joined onto rel's
    // folder.
    EXPECT_EQ(qx::LibraryPhotoPaths(state_, libraries, 1), (std::vector<fs::path>{rel / "N.jpg", rel / "sub/M.bmp"}));
    EXPECT_EQ(state_.CurrentLibraryIndex, 1);
    EXPECT_EQ(state_.CurrentLibrary.Path, rel.string());
    // A leading slash does not escape: the name is still joined under the library folder.
    EXPECT_EQ(qx::ResolvePhotoName(state_, "/escape.jpg"), rel / "escape.jpg");

    // Switching to index 0, a PathType 0 library, returns the names as listed and keeps the
    // configured Path.
    EXPECT_EQ(qx::LibraryPhotoPaths(state_, libraries, 0), (std::vector<fs::path>{"/photos/x.jpg"}));
    EXPECT_EQ(state_.CurrentLibraryIndex, 0);
    EXPECT_EQ(state_.CurrentLibrary.Path, "/somewhere/else");
}

TEST_F(PhotoLibraryTest, MissingConfigReadsAsDefaults)
{
    const fs::path bare = Library("bare", "");
    // These keys sit under a section other than LibCFG07 and are not read, so this file reads like
    // a missing one.
    const fs::path other = Library("other", "[Elsewhere]\r\ncoltype=30\r\nPathType=1\r\n");
    for (const fs::path& cfg : {bare / "libcfg.cfg", other / "libcfg.cfg"}) {
        const qx::Tlibcfg config = qx::ReadLibraryConfig(cfg);
        EXPECT_EQ(config.colname, "NONAME");
        EXPECT_EQ(config.coltype, 0);
        EXPECT_EQ(config.PhotoCount, 0);
        EXPECT_EQ(config.PathType, 0);
        EXPECT_EQ(config.Path, "NOFONT");
        EXPECT_EQ(config.CharFont, "NOFONT");
        EXPECT_EQ(qx::LibraryKind(cfg), 0);
    }
}

TEST_F(PhotoLibraryTest, ConfigKeysAreReadWhateverTheirCase)
{
    // The section name and every key differ in case from the written ones and are still read.
    const fs::path lib = Library("keys", "[libcfg07]\r\nCOLNAME=Tiles\r\ncoltype=30\r\nphotocount=120\r\n"
                                         "pathtype=0\r\npath=/pics\r\ncharfont=Arial\r\n");
    const qx::Tlibcfg config = qx::ReadLibraryConfig(lib / "libcfg.cfg");
    EXPECT_EQ(config.colname, "Tiles");
    EXPECT_EQ(config.coltype, 30);
    EXPECT_EQ(config.PhotoCount, 120);
    EXPECT_EQ(config.PathType, 0);
    EXPECT_EQ(config.Path, "/pics");
    EXPECT_EQ(config.CharFont, "Arial");
    EXPECT_EQ(qx::LibraryKind(lib / "libcfg.cfg"), 30);
}

TEST_F(PhotoLibraryTest, WrittenConfigReadsBackAndKeepsForeignKeys)
{
    // The file already holds a key and a section that Tlibcfg has no field for, and writing must
    // keep both.
    const fs::path cfg = Library("w", "[LibCFG07]\r\nOwnerNote=keep me\r\n[Extra]\r\nx=1\r\n") / "libcfg.cfg";
    qx::Tlibcfg written;
    written.colname = "Beach";
    written.coltype = 30;
    written.PhotoCount = 9;
    written.Path = "/photos/beach";
    qx::WriteLibraryConfig(cfg, written);
    const qx::Tlibcfg read = qx::ReadLibraryConfig(cfg);
    EXPECT_EQ(read.colname, "Beach");
    EXPECT_EQ(read.coltype, 30);
    EXPECT_EQ(read.PhotoCount, 9);
    EXPECT_EQ(read.Path, "/photos/beach");
    const qx::IniFile ini = qx::IniFile::Load(cfg);
    EXPECT_EQ(ini.ReadString("LibCFG07", "OwnerNote", ""), "keep me");
    EXPECT_EQ(ini.ReadInteger("Extra", "x", 0), 1);
}

TEST_F(PhotoLibraryTest, LoadingEmptiesTheGridToHeadingsWhenThereIsNoList)
{
    const fs::path nolist = Library("nolist", "");
    const std::vector<fs::path> libraries{nolist};
    // Whether the index names the one library or lies outside the list, the load ends in the same
    // emptied grid.
    for (int index : {0, -1, 1}) {
        // The grid starts larger than needed, with a stale cell and a stale count, so the test
        // shows that the load resets all three.
        qx::PhotoListGrid grid(5, 9);
        grid.SetCell(0, 3, "stale");
        state_.LibraryPhotoCount = 42;
        qx::LoadLibraryPhotoList(state_, libraries, index, grid);
        // After the reset the grid has 3 columns, 2 rows and headings such as File Name and Type.
        EXPECT_EQ(grid.RowCount(), 2) << "index " << index;
        EXPECT_EQ(grid.ColCount(), 3);
        EXPECT_EQ(grid.Cell(0, 0), "File Name");
        EXPECT_EQ(grid.Cell(2, 0), "Type");
        EXPECT_EQ(grid.Cell(0, 3), "");
        EXPECT_EQ(state_.LibraryPhotoCount, 0);
    }
}

TEST_F(PhotoLibraryTest, MalformedListFailsTheLoadAndCountsNothing)
{
    const fs::path lib = Library("broken", "");
    // The third line's row field is "x", not a number, so the load throws a sentence that names
    // the file and the line.
    WriteTestFile(lib / "filelist.lst", "3,12\r\n0,1,a.jpg\r\n0,x,b.jpg\r\n");
    const std::vector<fs::path> libraries{lib};
    qx::PhotoListGrid grid;
    state_.LibraryPhotoCount = 5;
    try {
        qx::LoadLibraryPhotoList(state_, libraries, 0, grid);
        FAIL() << "the malformed list was loaded";
    } catch (const qx::QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()), "The list file \"" + (lib / "filelist.lst").string() +
                                             "\" is malformed at line 3: the row \"x\" is not a number.");
    }
    // A failed load leaves a count of 0 and a grid of two rows rather than a partly loaded list.
    EXPECT_EQ(state_.LibraryPhotoCount, 0);
    EXPECT_EQ(grid.RowCount(), 2);
}

TEST(PhotoDisplayName, IsTheFileNamePart)
{
    // Only the last path part is kept, spaces included.
    EXPECT_EQ(qx::PhotoDisplayName("/lib/sub/a b.jpg"), "a b.jpg");
    EXPECT_EQ(qx::PhotoDisplayName("plain.bmp"), "plain.bmp");
}

// An installed copy lists the libraries it ships and the user's own; a user's
// library hides a shipped one of the same name.
TEST(PhotoLibraryRoots, InstalledCopyListsShippedAndUserLibrariesOnce)
{
    // app lies under prefix/share/quiltix, which marks an installed copy. user is the PhotoLibs
    // folder under XDG_DATA_HOME/quiltix.
    const fs::path root = qx::test::FreshTestFolder("qx_photolib_roots_");
    const fs::path app = root / "prefix" / "share" / "quiltix";
    const fs::path user = root / "data" / "quiltix" / "PhotoLibs";
    for (const fs::path& folder : {app / "PhotoLibs" / "flowers", app / "PhotoLibs" / "tiles", user / "beach",
                                   user / "tiles", app / "PhotoLibs" / ".partial"})
        fs::create_directories(folder);
    WriteTestFile(app / "PhotoLibs" / "tiles" / "libcfg.cfg", "[LibCFG07]\r\ncoltype=30\r\n");
    WriteTestFile(user / "tiles" / "libcfg.cfg", "[LibCFG07]\r\ncoltype=30\r\n");

    qx::TPhotoLibState state;
    // This lookup answers only XDG_DATA_HOME.
    qx::InitPhotoLibs(state, app, [&](std::string_view name) -> std::optional<std::string> {
        return name == "XDG_DATA_HOME" ? std::optional((root / "data").string()) : std::nullopt;
    });
    EXPECT_EQ(qx::LibraryRoots(state), (std::vector<fs::path>{app / "PhotoLibs", user}));

    std::vector<fs::path> all;
    qx::ListLibraries(state, all, -1);
    // Listed by name across both roots. The user's tiles hides the shipped tiles, and .partial is
    // skipped as a dot folder.
    EXPECT_EQ(all, (std::vector<fs::path>{user / "beach", app / "PhotoLibs" / "flowers", user / "tiles"}));
    std::vector<fs::path> tiles;
    qx::ListLibraries(state, tiles, 30);
    // Both tiles libraries are kind 30, yet only the user's is listed.
    EXPECT_EQ(tiles, (std::vector<fs::path>{user / "tiles"}));
}

TEST(PhotoLibraryRoots, AppFolderBesideTheProgramIsTheOnlyRoot)
{
    const fs::path app = qx::test::FreshTestFolder("qx_photolib_roots_");
    qx::TPhotoLibState state;
    // Every variable reads /elsewhere, yet an app folder not under share/quiltix keeps its own
    // PhotoLibs as the only root.
    qx::InitPhotoLibs(state, app, [](std::string_view) { return std::optional<std::string>("/elsewhere"); });
    EXPECT_EQ(qx::LibraryRoots(state), (std::vector<fs::path>{app / "PhotoLibs"}));
}
