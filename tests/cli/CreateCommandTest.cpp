/*
 * Drives quiltix-cli's create command in the fixture's own folder and checks what it leaves
 * behind: the project's fields as the listing prints them, its cell photos, stderr sentences, the
 * rendered picture and the usage report. Most tests go through CreateOnly or Run and then
 * LoadPrinted, which loads the single project a run made. Refusals are checked by exit code 1, an
 * empty stdout, an exact one-line stderr and an empty projects folder. A loop that makes a project
 * removes it before its next row, because LoadPrinted expects the projects folder to hold just the
 * new project.
 */
#include "CreateTestFixture.h"

#include "imaging/BmpCodec.h"
#include "imaging/CurveFile.h"
#include "library/TileIndex.h"
#include "support/PathsToOnePicture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qx::test {
namespace {

namespace fs = std::filesystem;

using CreateCommand = CreateTestFixture;

// The beginner-mode curves as ListProjectFields prints them; the bare create row below expects
// them in EnhanceCurve and AlphaCurve.
const char* const kDefaultEnhance = "(9,255) (50,190) (101,141) (151,108) (212,90)";
const char* const kDefaultAlpha = "(9,0) (20,20) (36,39) (51,50) (121,69)";
// Tile mode's curves: five identical points, as the --mode tile row expects for both curves.
const char* const kFlatCurve = "(0,5) (0,5) (0,5) (0,5) (0,5)";

// What each panel's options give a project made from the 400 x 300 main
// image; sizes are the worked values of the panels' size computations.
const struct {
    // Appended to CreateOnly's fixed main image, photos folder and projects folder; empty means
    // the defaults alone.
    const char* Arguments;
    // Only the names listed here are compared; any other field of the project may hold anything.
    std::map<std::string, std::string> Fields;
} kMappingRows[] = {
    {"",
     {{"MainImageLoaded", "1"}, {"PPI", "96"}, {"MosaicWidth", "2112"}, {"MosaicHeight", "1584"},
      {"PageWidth", "2112"}, {"PageHeight", "1584"}, {"CellWidth", "48"}, {"CellHeight", "36"},
      {"MaskIndex", "1"}, {"PatternIndex", "1"}, {"CropCellImage", "1"}, {"MonoCellImage", "0"},
      {"MonoMainImage", "0"}, {"BorderSize", "0"}, {"BorderColor", "0x00FFFFFF"}, {"RandomLevel", "20"},
      {"LimitRepeat", "0"}, {"EnhanceCurve", kDefaultEnhance}, {"AlphaCurve", kDefaultAlpha}, {"Edges", "keep"},
      {"Placement", "scan"}}},
    {"--edges centre", {{"Edges", "centre"}, {"MosaicWidth", "2112"}, {"MosaicHeight", "1584"}}},
    {"--edges trim --cell 50x50",
     {{"Edges", "trim"}, {"MosaicWidth", "2100"}, {"MosaicHeight", "1550"}, {"PageWidth", "2100"},
      {"PageHeight", "1550"}}},
    // The 4:3 main image fits the 20 x 10 inch wall as 1280 x 960 pixels.
    {"--mode tile --edges trim --wall 20x10",
     {{"Edges", "trim"}, {"MosaicWidth", "1248"}, {"MosaicHeight", "960"}, {"CellWidth", "96"}}},
    {"--paper A4 --ppi 72 --orientation portrait --fit stretch",
     {{"PPI", "72"}, {"MosaicWidth", "594"}, {"MosaicHeight", "846"}, {"CropMainImage", "0"}}},
    {"--paper b3 --ppi 72 --fit crop",
     {{"MosaicWidth", "1422"}, {"MosaicHeight", "999"}, {"PageWidth", "1422"}, {"CropMainImage", "1"}}},
    {"--custom 100x100 --unit cm --fit stretch", {{"MosaicWidth", "3779"}, {"MosaicHeight", "3779"}}},
    {"--paper custom --custom 16x55 --fit stretch", {{"MosaicWidth", "3840"}, {"MosaicHeight", "1536"}}},
    {"--cell 30x26 --mask 2 --pattern 2",
     {{"CellWidth", "30"}, {"CellHeight", "26"}, {"MaskIndex", "2"}, {"PatternIndex", "2"}}},
    {"--border 5 --border-color FF8000 --no-crop-cell --mono-cell --mono-main",
     {{"BorderSize", "5"}, {"BorderColor", "0x000080FF"}, {"CropCellImage", "0"}, {"MonoCellImage", "1"},
      {"MonoMainImage", "1"}}},
    {"--spread", {{"RepeatRadius", "1"}, {"LimitRepeat", "0"}, {"MaxRepeat", "400"}}},
    {"--use-all --random-level 77",
     {{"LimitRepeat", "1"}, {"MaxRepeat", "999"}, {"MinRepeat", "1"}, {"RandomLevel", "77"}}},
    {"--use-every",
     {{"Placement", "best"}, {"LimitRepeat", "1"}, {"MaxRepeat", "999"}, {"MinRepeat", "1"}, {"RepeatRadius", "0"}}},
    {"--enhance-preset 0 --alpha-preset 10",
     {{"EnhanceCurve", "(0,0) (50,0) (60,0) (70,0) (80,0)"}, {"AlphaCurve", "(0,0) (20,8) (42,13) (75,17) (150,19)"}}},
    {"--mode advanced",
     {{"MosaicWidth", "2112"}, {"PageWidth", "2112"}, {"PageHeight", "1584"}, {"RepeatRadius", "1"},
      {"MaxRepeat", "20"}, {"MinRepeat", "1"}, {"MaxColorDiffAvg", "40"}, {"MaxColorDiffSingle", "50"},
      {"MaxShapeDiff", "30"}, {"EnhanceLevel", "50"}, {"AlphaBlendMain", "50"}, {"AlphaBlendPen", "255"}}},
    {"--mode advanced --placement best", {{"Placement", "best"}, {"LimitRepeat", "0"}}},
    {"--mode tile --placement BEST", {{"Placement", "best"}}},
    {"--mode advanced --paper A1 --fit stretch --pages 1000x1000",
     {{"MosaicWidth", "3168"}, {"MosaicHeight", "2244"}, {"PageWidth", "1000"}, {"PageHeight", "1000"}}},
    {"--mode advanced --hflip --vflip --repeat-radius 3 --limit-repeat --max-repeat 5 --min-repeat 2 "
     "--max-color-diff-avg 11 --max-color-diff-single 12 --max-shape-diff 13 --random-level 9 --border 2 "
     "--no-crop-cell",
     {{"AllowHorzFlip", "1"}, {"AllowVertFlip", "1"}, {"RepeatRadius", "3"}, {"LimitRepeat", "1"},
      {"MaxRepeat", "5"}, {"MinRepeat", "2"}, {"MaxColorDiffAvg", "11"}, {"MaxColorDiffSingle", "12"},
      {"MaxShapeDiff", "13"}, {"RandomLevel", "9"}, {"BorderSize", "2"}, {"CropCellImage", "0"}}},
    {"--mode tile",
     {{"PPI", "96"}, {"MosaicWidth", "1920"}, {"MosaicHeight", "1440"}, {"PageWidth", "1920"},
      {"CellWidth", "96"}, {"CellHeight", "96"}, {"EnhanceCurve", kFlatCurve}, {"AlphaCurve", kFlatCurve},
      {"MaxColorDiffAvg", "50"}, {"MaxColorDiffSingle", "60"}, {"MaxShapeDiff", "40"}, {"CropCellImage", "1"},
      {"MonoCellImage", "0"}, {"AllowHorzFlip", "0"}, {"BorderSize", "0"}}},
    {"--mode tile --tile 25x25 --tile-unit mm --wall 100x50 --wall-unit cm --fit stretch",
     {{"CellWidth", "94"}, {"CellHeight", "94"}, {"MosaicWidth", "3779"}, {"MosaicHeight", "1889"}}},
    {"--mode tile --tile 0.3x2 --wall 30x20 --orientation portrait --fit stretch --repeat-radius 150 --mask 3",
     {{"CellWidth", "38"}, {"CellHeight", "192"}, {"MosaicWidth", "1920"}, {"MosaicHeight", "2880"},
      {"RepeatRadius", "100"}, {"MaskIndex", "3"}}},
};

// Worked rows: --cell 50x50 with trim keeps whole cells only, so 2112 / 50 gives 42 cells and 2100
// pixels, and 1584 / 50 gives 31 cells and 1550. In tile mode, 1280 / 96 gives 13 cells (1248),
// while 960 / 96 is exact. 100 cm at 96 PPI is 3779.5, cut to 3779. FF8000 comes back as
// 0x000080FF, with red in the lowest byte. A 55-inch custom side enters as 40 inches, giving 3840
// x 1536. A repeat radius of 150 enters as 100, and BEST reads as best.
TEST_F(CreateCommand, OptionsReachTheProject)
{
    for (const auto& row : kMappingRows) {
        // Names the row's arguments in any failure below, since every row runs in this one test.
        SCOPED_TRACE(row.Arguments);
        // LoadPrinted also expects exit 0, a stdout that is just the folder path and a line end,
        // and a projects folder holding only that folder.
        const Created created = LoadPrinted(CreateOnly(row.Arguments));
        for (const auto& [name, value] : row.Fields) {
            // ASSERT stops at a missing field, so the at() below never throws.
            ASSERT_TRUE(created.Fields.count(name)) << name;
            EXPECT_EQ(created.Fields.at(name), value) << name;
        }
        // Removed so the next row's LoadPrinted finds only its own project.
        fs::remove_all(created.Folder);
    }
}

// Advanced mode reads its curves from the app folder's config/enhance files, reached through the
// fixture's symlink to the data folder, unless curve files are named.
TEST_F(CreateCommand, AdvancedCurvesComeFromTheCurveFiles)
{
    TCurvePoints defaultEnhance{};
    TCurvePoints defaultAlpha{};
    // The files are read here so the expectation follows whatever the data folder ships, rather
    // than fixed numbers.
    ASSERT_TRUE(ReadCurveFile(AppFolder() / "config/enhance/default.ehc", defaultEnhance));
    ASSERT_TRUE(ReadCurveFile(AppFolder() / "config/enhance/default.amc", defaultAlpha));
    const Created defaults = LoadPrinted(CreateOnly("--mode advanced"));
    EXPECT_EQ(defaults.Project.EnhanceCurve, defaultEnhance);
    EXPECT_EQ(defaults.Project.AlphaCurve, defaultAlpha);
    fs::remove_all(defaults.Folder);

    const TCurvePoints enhance{{{10, 200}, {20, 150}, {30, 100}, {40, 50}, {250, 0}}};
    WriteCurveFile(root_ / "mine.ehc", enhance);
    // The last point's 999 lies beyond the range and must come back as 255.
    WriteCurveFile(root_ / "mine.amc", {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 999}}});
    const Created mine = LoadPrinted(
        CreateOnly("--mode advanced --enhance-curve '{root}/mine.ehc' --alpha-curve '{root}/mine.amc'"));
    EXPECT_EQ(mine.Project.EnhanceCurve, enhance);
    // A point beyond the curve's range enters the project clamped.
    EXPECT_EQ(mine.Fields.at("AlphaCurve"), "(0,0) (1,1) (2,2) (3,3) (4,255)");
}

// Each row uses an option of another mode; the sentence names the option, the current mode and the
// modes that offer it.
TEST_F(CreateCommand, OptionsOfOtherModesAreRefused)
{
    const struct {
        const char* Arguments;
        const char* Message;
    } rows[] = {
        {"--pages 100x100", "The option --pages is not offered in beginner mode; use --mode advanced."},
        {"--hflip", "The option --hflip is not offered in beginner mode; use --mode advanced."},
        {"--max-repeat 3", "The option --max-repeat is not offered in beginner mode; use --mode advanced or tile."},
        {"--tile 1x1", "The option --tile is not offered in beginner mode; use --mode tile."},
        {"--mode advanced --use-all", "The option --use-all is not offered in advanced mode; use --mode beginner."},
        {"--mode tile --spread", "The option --spread is not offered in tile mode; use --mode beginner."},
        {"--mode advanced --enhance-preset 10",
         "The option --enhance-preset is not offered in advanced mode; use --mode beginner."},
        {"--mode advanced --wall-unit cm", "The option --wall-unit is not offered in advanced mode; use --mode tile."},
        {"--mode tile --paper A4", "The option --paper is not offered in tile mode; use --mode beginner or advanced."},
        {"--mode tile --border 2", "The option --border is not offered in tile mode; use --mode beginner or advanced."},
        {"--mode tile --alpha-curve x.amc",
         "The option --alpha-curve is not offered in tile mode; use --mode advanced."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Arguments);
        // CreateOnly puts the main image, photos and projects folder in, so only the mode mismatch
        // can cause the refusal.
        const CliRun run = CreateOnly(row.Arguments);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, std::string(row.Message) + "\n");
    }
    // No refused row may leave a project folder behind.
    EXPECT_TRUE(ProjectFolders().empty());
}

// Runs Run rather than CreateOnly, because some rows leave out --main or --photos.
TEST_F(CreateCommand, BadInputIsRefusedWithOneSentence)
{
    // The photo list below is sized from the index's own capacity, so the refusal tracks that
    // limit.
    const int capacity = TileIndex::PhotoCapacity();
    // Each photo counts once, so the list names one photo in as many ways.
    fs::create_directories(root_ / "many");
    fs::copy_file(PhotosDir() / "p0.bmp", root_ / "many" / "p0.bmp");
    std::string list;
    // capacity + 1 different paths that all lead to p0.bmp, so each line names a real photo.
    for (const std::string& path : PathsToOnePicture(root_ / "many" / "p0.bmp", capacity + 1))
        list += path + "\r\n";
    WriteFileAtomically(root_ / "many.txt", list);
    // A .jpg name over plain text; the refusal is decided by content, not by the extension.
    WriteFileAtomically(root_ / "notes.jpg", std::string_view("no picture"));
    // Opens like a JPEG but stops short, so it is refused as an incomplete JPEG rather than as no
    // picture.
    WriteFileAtomically(root_ / "cut.jpg", std::string_view("\xFF\xD8\xFF\xE0 cut short"));
    // A named pipe with a picture's name, for the not-a-plain-file refusal; the test stops here if
    // it cannot be made.
    ASSERT_EQ(::mkfifo((root_ / "fifo.jpg").c_str(), 0644), 0);
    // A real picture whose name holds a line break, which a project cannot store.
    fs::copy_file(root_ / "Lake.bmp", root_ / "line\nbreak.bmp");
    // RunCli changes to the fixture folder first, so the bare names in the rows, such as none.jpg,
    // resolve there.
    const std::string base = "create --no-render --projects-dir '{root}/projects' ";
    const std::string photos = "--photos '{root}/photos' ";
    const std::string main = "--main '{root}/Lake.bmp' ";
    const struct {
        std::string Arguments;
        std::string Message;
    } rows[] = {
        {base + photos, "No main image was given; name a JPEG, BMP, PNG, WebP, TIFF or HEIF picture with --main."},
        {base + photos + "--main none.jpg", "The main image \"none.jpg\" does not exist."},
        {base + photos + "--main notes.jpg",
         "The main image \"notes.jpg\" is not a JPEG, BMP, PNG, WebP, TIFF or HEIF picture."},
        {base + photos + "--main cut.jpg",
         "The main image \"cut.jpg\" is not a complete JPEG picture (it lacks its end marker)."},
        {base + photos + "--main photos", "The main image \"photos\" is a folder; name a picture file in it."},
        {base + photos + "--main fifo.jpg",
         "The main image \"fifo.jpg\" is not a plain file (it is a device or a pipe); name a picture file."},
        {base + photos + "--main 'line\nbreak.bmp'",
         "The main image \"line\nbreak.bmp\" has a line break in its name, which a project cannot store; rename the "
         "file to use it."},
        {base + main, "You have not load any images for cells"},
        {base + main + "--photos nope.bmp", "The photo \"nope.bmp\" does not exist."},
        {base + main + "--photo-list gone.txt", "The photo list \"gone.txt\" does not exist."},
        {base + main + "--photo-list many.txt",
         "The photo list holds " + std::to_string(capacity + 1) + " photos, but a project can use at most " +
             std::to_string(capacity) + "."},
        {base + main + photos + "--paper A5",
         "The paper \"A5\" is not offered; choose one of Letter, Legal, Tabloid, 20x16, 24x16, 24x18, 30x24, "
         "36x24, 40x32, A1, A2, A3, A4, B1, B2, B3, B4, custom."},
        {base + main + photos + "--paper A4 --unit cm",
         "The options --custom and --unit apply only to --paper custom, not to --paper A4."},
        {base + main + photos + "--ppi 250",
         "The resolution 250 PPI is not offered; choose one of 72, 96, 100, 120, 150, 180, 200."},
        {base + main + photos + "--cell 48",
         "The option --cell takes two whole numbers of pixels as WxH, such as 48x36, not \"48\"."},
        {base + main + photos + "--mode advanced --pages 10x1.5",
         "The option --pages takes two whole numbers of pixels as WxH, such as 48x36, not \"10x1.5\"."},
        {base + main + photos + "--mask 6", "The mask 6 does not exist; the mask library defines masks 1 to 5."},
        {base + main + photos + "--mask 4 --pattern 2", "The pattern 2 does not exist for mask 4; it has only pattern 1."},
        {base + main + photos + "--border-color red",
         "The option --border-color takes a colour as six hexadecimal digits RRGGBB, such as FF8000, not \"red\"."},
        {base + main + photos + "--enhance-preset 30",
         "The colour-enhance preset 30 is not offered; choose one of 0, 10, 25, 50."},
        {base + main + photos + "--mode advanced --enhance-curve none.ehc",
         "The curve file \"none.ehc\" does not exist."},
    };
    // Every row must fail before anything is written: exit 1, empty stdout, and exactly its
    // sentence on stderr.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Arguments);
        // Some expected messages hold a literal line break; the shell's single quotes carry it
        // into the file name.
        const CliRun run = Run(row.Arguments);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, row.Message + "\n");
    }
    EXPECT_TRUE(ProjectFolders().empty());
}

// Builds three libraries in the app folder's PhotoLibs: beta and alpha of kind 0, and tiles of
// TileLibraryKind, each with one 4 x 4 picture.
TEST_F(CreateCommand, LibrariesAreCheckedByNameInListOrder)
{
    for (const auto& [name, kind] : {std::pair{"beta", 0}, std::pair{"alpha", 0}, std::pair{"tiles", TileLibraryKind}}) {
        const fs::path source = root_ / ("source-" + std::string(name));
        Picture(source / (std::string(name) + ".bmp"), 4, 4, 10);
        BuildPhotoLibrary(AppFolder() / PhotoLibsFolderName, {name, source, kind});
    }
    // No --photos here, so a cell photo can come only from a library or from an option a row adds.
    const std::string base = "create --no-render --main Lake.bmp --projects-dir projects ";

    // beta is named twice and before alpha, yet the cells hold alpha's picture, then beta's once,
    // then the own photo: libraries follow the known-library order, a repeated name adds nothing,
    // and own photos come last.
    const Created both = LoadPrinted(Run(base + "--library beta --library alpha --library beta --photos photos/p2.bmp"));
    EXPECT_EQ(both.Cells, (std::vector<std::string>{(root_ / "source-alpha/alpha.bmp").string(),
                                                    (root_ / "source-beta/beta.bmp").string(),
                                                    (PhotosDir() / "p2.bmp").string()}));
    // Removed so the tile run at the end is the only project when LoadPrinted counts folders.
    fs::remove_all(both.Folder);

    const struct {
        std::string Arguments;
        std::string Message;
    } refusals[] = {
        {"--library gamma", "The photo library \"gamma\" does not exist in \"{app}/PhotoLibs\"; the known photo "
                            "libraries are alpha, beta, tiles."},
        {"--mode tile --library alpha",
         "The photo library \"alpha\" is not a tile library (kind 30); the known tile libraries are tiles."},
        {"--mode tile --library gamma",
         "The tile library \"gamma\" does not exist in \"{app}/PhotoLibs\"; the known tile libraries are tiles."},
    };
    // Nothing is created on refusal; only the exit code and the sentence are checked.
    for (const auto& row : refusals) {
        SCOPED_TRACE(row.Arguments);
        const CliRun run = Run(base + row.Arguments);
        EXPECT_EQ(run.ExitCode, 1);
        // Expand fills in {app}, since the sentences name the app folder's PhotoLibs path.
        EXPECT_EQ(run.Err, Expand(row.Message) + "\n");
    }
    // A tile library is accepted in tile mode, and its picture alone fills the cell list.
    const Created tile = LoadPrinted(Run(base + "--mode tile --library tiles"));
    EXPECT_EQ(tile.Cells, std::vector<std::string>{(root_ / "source-tiles/tiles.bmp").string()});
}

// The folder mixes a capital extension, a .jpeg, a subfolder and a GIF, and the list mixes CR LF
// with LF and also names the GIF.
TEST_F(CreateCommand, OwnPhotosComeFromTheListThenFilesAndFolders)
{
    const fs::path folder = root_ / "mine";
    for (const char* name : {"b.bmp", "a.BMP", "m/e.bmp", "z.bmp", "c.jpeg"})
        Picture(folder / name, 4, 4, 200);
    // Only a header, so it is not a picture by content; it is dropped from the list as well as
    // from the folder.
    WriteFileAtomically(folder / "anim.gif", std::string_view("GIF89a"));
    WriteFileAtomically(root_ / "list.txt", (PhotosDir() / "p1.bmp").string() + "\r\n" +
                                                (folder / "anim.gif").string() + "\n" +
                                                (PhotosDir() / "p0.bmp").string() + "\n");
    const std::string base = "create --no-render --main Lake.bmp --projects-dir projects --photo-list list.txt "
                             "--photos mine --photos photos/p2.bmp ";
    // The list's order is kept (p1 before p0), without the GIF line.
    const std::vector<std::string> listed{(PhotosDir() / "p1.bmp").string(), (PhotosDir() / "p0.bmp").string()};
    // Pictures are taken by their content: the .jpeg is one, the GIF is not.
    const std::vector<std::string> flat{(folder / "a.BMP").string(), (folder / "b.bmp").string(),
                                        (folder / "c.jpeg").string()};
    // With --recursive the subfolder's e.bmp joins; paths are in order, so m/e.bmp comes before
    // z.bmp.
    const std::vector<std::string> deep{(folder / "a.BMP").string(), (folder / "b.bmp").string(),
                                        (folder / "c.jpeg").string(), (folder / "m/e.bmp").string()};
    const struct {
        const char* Extra;
        const std::vector<std::string>& Folder;
    } rows[] = {{"", flat}, {"--recursive", deep}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Extra);
        const CliRun run = Run(base + row.Extra);
        // Only the folder's GIF is counted in this note; the GIF named in the list does not appear
        // in it.
        EXPECT_NE(run.Err.find("1 file of the folder " + QuotedPath(folder) +
                               " is not a JPEG, BMP, PNG, WebP, TIFF or HEIF picture and was left out.\n"),
                  std::string::npos)
            << run.Err;
        const Created created = LoadPrinted(run);
        std::vector<std::string> expected = listed;
        expected.insert(expected.end(), row.Folder.begin(), row.Folder.end());
        // z.bmp sorts after every row entry, including m/e.bmp, so it is appended once for both
        // rows.
        expected.push_back((folder / "z.bmp").string());
        // The single file given last with --photos comes after the folder's pictures, following
        // argument order.
        expected.push_back((PhotosDir() / "p2.bmp").string());
        EXPECT_EQ(created.Cells, expected);
        fs::remove_all(created.Folder);
    }
}

// Without --no-render the folder gets output.bmp and stdout reports the save, ending in All Job
// Done.
TEST_F(CreateCommand, RendersUnlessAskedNotTo)
{
    // 2 x 2 inches at 72 PPI gives a 144-pixel square of three 48-pixel cells a side.
    const CliRun run = Run("create --main Lake.bmp --photos photos --projects-dir projects --seed 7 --custom 2x2 "
                           "--ppi 72 --fit stretch --cell 48x48");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::vector<fs::path> folders = ProjectFolders();
    ASSERT_EQ(folders.size(), 1u);
    const fs::path output = folders[0] / "output.bmp";
    EXPECT_TRUE(fs::is_regular_file(output));
    EXPECT_NE(run.Out.find("\nPhotoMosaic Saved to " + output.string() + "\n"), std::string::npos) << run.Out;
    EXPECT_TRUE(run.Out.ends_with("All Job Done\n")) << run.Out;
    // With rendering, stdout holds no bare folder-path line, which is why this test does not use
    // LoadPrinted.
    EXPECT_EQ(run.Out.find(folders[0].string() + "\n"), std::string::npos) << run.Out;
}

// The panels set a side beyond the limit to the limit; the command line
// does the same and says so.
TEST_F(CreateCommand, SidesBeyondTheLimitAreSetToItWithANote)
{
    // Note is the full stderr, so the clamp must be the run's only message.
    const struct {
        const char* Arguments;
        const char* Note;
        const char* Field;
        const char* Value;
    } rows[] = {
        {"--mode tile --wall 60x30 --fit stretch",
         "The wall width 60 inches is more than the 40 inches a side may have, so 40 inches is used.\n",
         "MosaicWidth", "3840"},
        {"--custom 20x150 --unit cm --fit stretch",
         "The paper height 150 cm is more than the 100 cm a side may have, so 100 cm is used.\n", "MosaicWidth",
         "3779"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Arguments);
        const CliRun run = CreateOnly(row.Arguments);
        EXPECT_EQ(run.Err, row.Note);
        const Created created = LoadPrinted(run);
        // 3840 is 40 inches at 96 PPI; in the second row the clamped 100 cm height gives the
        // 3779-pixel width, the longer side lying across.
        EXPECT_EQ(created.Fields.at(row.Field), row.Value);
        fs::remove_all(created.Folder);
    }
}

// A 144-pixel mosaic of 40-pixel cells leaves 24 pixels uncovered on each
// side: at the right and bottom when kept, 12 at each edge when centred.
TEST_F(CreateCommand, CentredCellsShareTheUncoveredStripBetweenOppositeEdges)
{
    // Uncovered pixels are expected to be white; photos and the main image are never white.
    const TColor32 white = Color32(255, 255, 255);
    // Kept edges: three cells cover 0 to 120, so (5,5) is covered while (125,125) and (138,138)
    // are white. Centred: cells cover 12 to 132, so (5,5) and (138,138) are white and (125,125) is
    // covered. (14,14) is covered in both cases.
    for (const auto& [edges, corner, farCorner] :
         {std::tuple{"keep", false, true}, std::tuple{"centre", true, true}}) {
        SCOPED_TRACE(edges);
        const CliRun run = Run(std::string("create --main Lake.bmp --photos photos --projects-dir projects --seed 7 "
                                           "--custom 2x2 --ppi 72 --fit stretch --cell 40x40 --edges ") +
                               edges);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const std::vector<fs::path> folders = ProjectFolders();
        ASSERT_EQ(folders.size(), 1u);
        const TBitmap32 output = LoadBmpFile(folders[0] / "output.bmp");
        ASSERT_EQ(output.Width(), 144);
        EXPECT_EQ(output.Pixel(5, 5) == white, corner);
        EXPECT_EQ(output.Pixel(14, 14) == white, false);
        EXPECT_EQ(output.Pixel(138, 138) == white, farCorner);
        EXPECT_EQ(output.Pixel(125, 125) == white, !corner);
        fs::remove_all(folders[0]);
    }
}

// Six photos over a grey main image of 36 cells placed best overall: every
// photo is used within its limits, and the project reloads with its
// placement.
TEST_F(CreateCommand, BestOverallUsesEveryPhotoWithinItsLimitsAndReloads)
{
    // Adds p3 to p5 in shades 135, 180 and 225, making six photos.
    for (unsigned i = 3; i < 6; ++i)
        Picture(PhotosDir() / ("p" + std::to_string(i) + ".bmp"), 8, 6, 45 * i);
    // 144 / 24 gives 6 x 6 = 36 cells, so six photos at 1 to 12 uses each can fill them.
    const CliRun run = Run("create --mode advanced --main Lake.bmp --photos photos --projects-dir projects --seed 5 "
                           "--custom 2x2 --ppi 72 --fit stretch --cell 24x24 --placement best --limit-repeat "
                           "--min-repeat 1 --max-repeat 12 --repeat-radius 1");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("\nBest Overall Placement. (Flow) \n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("\nRepeat radius kept: "), std::string::npos) << run.Out;
    const std::vector<fs::path> folders = ProjectFolders();
    ASSERT_EQ(folders.size(), 1u);
    // A report is read as a photo list is: one line each, CR LF or LF.
    const std::vector<std::string> usage = ReadImageListFile(folders[0] / "FileUsageCounter.txt");
    // One line per photo, then the total line.
    ASSERT_EQ(usage.size(), 7u);
    for (std::size_t p = 0; p < 6; ++p) {
        // Each photo line starts with "Use time: " followed by its count.
        const int uses = std::stoi(usage[p].substr(std::string("Use time: ").size()));
        EXPECT_GE(uses, 1) << usage[p];
        EXPECT_LE(uses, 12) << usage[p];
    }
    // Every one of the 36 cells is counted once.
    EXPECT_EQ(usage.back(), "total use time 36");

    // The project must reload and render from its saved placement, and info must print the
    // placement as best.
    const CliRun reload = Run("render '" + folders[0].string() + "'");
    EXPECT_EQ(reload.ExitCode, 0) << reload.Err;
    const CliRun info = Run("info '" + folders[0].string() + "'");
    EXPECT_NE(info.Out.find("\nPlacement = best\n"), std::string::npos) << info.Out;
}

// A create none of whose photos can be read is refused in a sentence and
// leaves no half project behind.
TEST_F(CreateCommand, UnreadablePhotosLeaveNoProjectFolder)
{
    // Both pictures are truncated fixtures, so the folder has photos but none that can be read.
    const std::filesystem::path broken = root_ / "broken";
    std::filesystem::create_directories(broken);
    for (const char* name : {"png_truncated.png", "heif_truncated.heic"})
        std::filesystem::copy_file(std::filesystem::path(QX_FIXTURES_DIR) / "bad" / name, broken / name);
    const CliRun run = Run("create --main '{root}/Lake.bmp' --photos '{root}/broken' --projects-dir '{root}/projects' "
                           "--paper A4 --ppi 72");
    // Indexing runs after the project folder was begun; the sentences say why, and the folder must
    // be gone afterwards.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("Indexing the photos failed: None of the project's 2 photos can be read, so no cell can "
                           "show a photo; check that the photos still exist and are pictures.\n"),
              std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("Nothing was rendered, so the project folder "), std::string::npos) << run.Err;
    // The half-made project folder is removed, not left in the projects folder.
    EXPECT_TRUE(ProjectFolders().empty());
}

} // namespace
} // namespace qx::test
