/*
 * Drives the library commands of the command-line program (create, add, update, remove and the
 * libraries listing) as child processes against a fixture folder. It then inspects the files they
 * leave: filelist.lst read through PhotoListGrid, libcfg.cfg through IniFile, and
 * photofeatures.cache. Each test gets a fresh root with its own app folder, so one test's
 * libraries never show in another. Photos are recognised by content rather than extension. A JPEG
 * whose header gives no picture size is listed but counted as undecodable. Every refused command
 * must exit 1 with one sentence and leave the libraries as they were.
 */
#include "CliProcess.h"

#include "common/FileIO.h"
#include "common/IniFile.h"
#include "imaging/BmpCodec.h"
#include "library/PhotoLibrary.h"
#include "library/PhotoListGrid.h"
#include "support/TestEncoders.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using qx::test::CliRun;
using qx::test::FileText;
using qx::test::ShellQuoted;

using qx::test::WriteTestFile;

// Rounds up to whole kilobytes: a 1024-byte file gives "1 KB", 1025 bytes gives "2 KB" and an
// empty file "0 KB". The list's Size column must match this text exactly.
std::string SizeText(const fs::path& file)
{
    return std::to_string((fs::file_size(file) + 1023) / 1024) + " KB";
}

// A folder of photos and impostors in an app folder of its own per test:
// three BMPs (one without a BMP extension), a JPEG by signature, a .jpg
// that holds text, a text file and a BMP in a sub-folder.
class LibraryCommand : public ::testing::Test {
protected:
    // Builds the fixture. The TBitmap32 pictures are saved as real BMP files, while d.jpg carries
    // only the JPEG start and end markers around filler, so it passes the signature check but has
    // no picture size in its header.
    void SetUp() override
    {
        root_ = qx::test::FreshTestFolder("qx_cli_library_");
        app_ = root_ / "app";
        photos_ = root_ / "photos";
        fs::create_directories(app_);
        fs::create_directories(photos_ / "sub");
        const struct {
            const char* Name;
            int Width;
            int Height;
        } bitmaps[] = {{"c.bmp", 40, 30}, {"a.bmp", 2, 2}, {"b.picture", 1, 3}, {"sub/e.bmp", 5, 5}};
        for (const auto& b : bitmaps) {
            qx::TBitmap32 bitmap(b.Width, b.Height);
            bitmap.Clear(qx::Color32(10, 200, 30));
            qx::SaveBmp32(photos_ / b.Name, bitmap);
        }
        WriteTestFile(photos_ / "d.jpg", "\xFF\xD8" + std::string(3000, '\x55') + "\xFF\xD9");
        WriteTestFile(photos_ / "fake.jpg", "this is not a picture");
        WriteTestFile(photos_ / "notes.txt", "plain notes, no picture");
    }

    // Every run points the program at this test's own app folder through --app-folder and runs
    // from the root, so no other libraries take part.
    CliRun RunCli(const std::string& arguments) const
    {
        return qx::test::RunCli(root_, "--app-folder " + ShellQuoted(app_.string()) + " " + arguments);
    }

    // What `libraries` prints for libraries of this app folder, each given
    // as name, kind and photo count.
    std::string Listing(const std::vector<std::array<std::string, 3>>& rows) const
    {
        // Builds the header row and one tab-separated row per library. The folder column is always
        // the library's path under PhotoLibs of the app folder.
        std::string text = "Name\tKind\tPhotos\tFolder\n";
        for (const auto& [name, kind, count] : rows)
            text += name + "\t" + kind + "\t" + count + "\t" + (app_ / "PhotoLibs" / name).string() + "\n";
        return text;
    }

    // Returns the sorted names of everything in PhotoLibs, files and folders alike, so a
    // left-behind partial library shows up. directory_iterator throws if PhotoLibs does not exist.
    std::vector<std::string> PhotoLibsEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(app_ / "PhotoLibs"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    fs::path app_;
    fs::path photos_;
};

// What the decoder says of the fixture's JPEG that holds no picture.
std::string UndecodableNote(const fs::path& file)
{
    return "The JPEG file \"" + file.string() + "\" cannot be decoded: its header gives no picture size.\n";
}

// The photos of the fixture folder (top level) in name order.
const struct {
    const char* Name;
    const char* Type;
} TopLevelPhotos[] = {{"a.bmp", "BMP"}, {"b.picture", "BMP"}, {"c.bmp", "BMP"}, {"d.jpg", "JPEG"}};

} // namespace

TEST_F(LibraryCommand, ListsPhotosByContentWithFullPaths)
{
    const CliRun run = RunCli("library create Holiday " + ShellQuoted(photos_.string()));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The photos are indexed at once, which finds the JPEG the decoder refuses.
    const std::string leftOut = "\" is not a JPEG, BMP, PNG, WebP, TIFF or HEIF picture and is left out.\n";
    // Both impostors are reported in name order before the decoder's note on d.jpg, because that
    // note comes from the indexing that follows creation.
    EXPECT_EQ(run.Err, "The file \"" + (photos_ / "fake.jpg").string() + leftOut + "The file \"" +
                           (photos_ / "notes.txt").string() + leftOut + UndecodableNote(photos_ / "d.jpg"));
    EXPECT_TRUE(fs::is_regular_file(app_ / "PhotoLibs" / "Holiday" / "photofeatures.cache"));

    const fs::path lib = app_ / "PhotoLibs" / "Holiday";
    const std::string listText = FileText(lib / "filelist.lst");
    // The list opens with its column and row counts. There are 3 columns (File Name, Size, Type)
    // and 6 rows: the heading row, the four photos and one empty row at the end.
    EXPECT_TRUE(listText.starts_with("3,6\r\n"));
    // Walks every LF and requires a CR just before it, so each line of the list ends in CRLF.
    for (std::size_t p = listText.find('\n'); p != std::string::npos; p = listText.find('\n', p + 1))
        ASSERT_EQ(listText[p - 1], '\r') << "bare LF at offset " << p;

    const qx::PhotoListGrid list = qx::PhotoListGrid::Load(lib / "filelist.lst");
    ASSERT_EQ(list.RowCount(), 6);
    EXPECT_EQ(list.Cell(0, 0), "File Name");
    EXPECT_EQ(list.Cell(1, 0), "Size");
    EXPECT_EQ(list.Cell(2, 0), "Type");
    // Rows 1 to 4 follow TopLevelPhotos, so fake.jpg, notes.txt and sub/e.bmp never reach the
    // list.
    for (int r = 1; r <= 4; ++r) {
        const auto& photo = TopLevelPhotos[r - 1];
        EXPECT_EQ(list.Cell(0, r), (photos_ / photo.Name).string());
        EXPECT_EQ(list.Cell(1, r), SizeText(photos_ / photo.Name));
        EXPECT_EQ(list.Cell(2, r), photo.Type);
    }
    EXPECT_EQ(list.Cell(0, 5), "");

    const qx::IniFile cfg = qx::IniFile::Load(lib / "libcfg.cfg");
    EXPECT_EQ(cfg.ReadString("LibCFG07", "colname", ""), "Holiday");
    EXPECT_EQ(cfg.ReadInteger("LibCFG07", "coltype", -1), 0);
    // PhotoCount counts the four listed names, while the summary and the listing below count three
    // good photos.
    EXPECT_EQ(cfg.ReadInteger("LibCFG07", "PhotoCount", -1), 4);
    // The library stores full paths to photos left in place, with PathType 0 here against 1 for
    // the --relative library further on.
    EXPECT_EQ(cfg.ReadInteger("LibCFG07", "PathType", -1), 0);
    EXPECT_EQ(cfg.ReadString("LibCFG07", "Path", ""), photos_.string());
    EXPECT_EQ(cfg.ReadString("LibCFG07", "CharFont", ""), "NOFONT");
    EXPECT_EQ(PhotoLibsEntries(), std::vector<std::string>{"Holiday"});

    // The photo the decoder refuses is listed but not counted: the library
    // holds three good photos.
    EXPECT_EQ(run.Out, "Created the photo library " + lib.string() +
                           " with 3 photos; 1 photo that could not be decoded is left out.\n");
    const CliRun listing = RunCli("libraries");
    ASSERT_EQ(listing.ExitCode, 0) << listing.Err;
    EXPECT_EQ(listing.Out, Listing({{"Holiday", "photos", "3"}}));
}

// One picture of every known format, some under another format's
// extension, beside files that only look like pictures.
TEST_F(LibraryCommand, ListsEveryKnownFormatByContent)
{
    const fs::path mixed = root_ / "mixed";
    // Builds a plain 32 by 24 picture that the test encoders turn into each format.
    const qx::TBitmap32 picture = [] {
        qx::TBitmap32 p(32, 24);
        p.Clear(qx::Color32(90, 140, 200));
        return p;
    }();
    const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        WriteTestFile(mixed / name, std::string(bytes.begin(), bytes.end()));
    };
    write("a.png", qx::test::EncodePng(picture));
    write("b.jpg", qx::test::EncodeWebp(picture));
    write("c.tif", qx::test::EncodeTiff(picture));
    const std::optional<std::vector<std::uint8_t>> heif = qx::test::EncodeHeif(picture);
    // Without an HEVC encoder no HEIF file can be made, so the test is skipped before the library
    // is created.
    if (!heif)
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    write("d.heic", *heif);
    // e.webp holds BMP bytes and f.jpeg holds the fixture's sizeless JPEG, so the Type column must
    // follow content, not extension.
    fs::copy_file(photos_ / "a.bmp", mixed / "e.webp");
    fs::copy_file(photos_ / "d.jpg", mixed / "f.jpeg");
    // g.png and h.heic carry only the opening bytes of a PNG and of a HEIF-style container with no
    // picture behind them. Both are left out as non-pictures.
    WriteTestFile(mixed / "g.png", "\x89PNG but nothing more");
    WriteTestFile(mixed / "h.heic", std::string("\0\0\0\x18" "ftypavif\0\0\0\0mif1avif", 24));

    const CliRun run = RunCli("library create Mixed " + ShellQuoted(mixed.string()));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string leftOut = "\" is not a JPEG, BMP, PNG, WebP, TIFF or HEIF picture and is left out.\n";
    // The library's photos are indexed at once, which finds the JPEG the
    // decoder refuses.
    EXPECT_EQ(run.Err, "The file \"" + (mixed / "g.png").string() + leftOut + "The file \"" +
                           (mixed / "h.heic").string() + leftOut + UndecodableNote(mixed / "f.jpeg"));
    const qx::PhotoListGrid list = qx::PhotoListGrid::Load(app_ / "PhotoLibs" / "Mixed" / "filelist.lst");
    // Lists the expected rows in name order, pairing each file with the type its content shows.
    const std::pair<const char*, const char*> expected[] = {{"a.png", "PNG"},  {"b.jpg", "WebP"},
                                                            {"c.tif", "TIFF"}, {"d.heic", "HEIF"},
                                                            {"e.webp", "BMP"}, {"f.jpeg", "JPEG"}};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(list.Cell(0, r), (mixed / expected[r - 1].first).string());
        EXPECT_EQ(list.Cell(2, r), expected[r - 1].second);
    }
    // Row 7 is the empty last row, so exactly six files were listed.
    EXPECT_EQ(list.Cell(0, 7), "");
}

TEST_F(LibraryCommand, RelativeLibraryHoldsCopiesThatResolveInsideIt)
{
    // Plain is created first so the listing at the end shows two libraries of different kinds side
    // by side.
    ASSERT_EQ(RunCli("library create Plain " + ShellQuoted(photos_.string())).ExitCode, 0);
    // --relative copies the photos into the library and --recursive takes sub/e.bmp too. The
    // trailing slash on the folder must not leak into the stored names.
    const CliRun run =
        RunCli("library create Tiles " + ShellQuoted(photos_.string() + "/") + " --relative --recursive --kind tiles");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const fs::path lib = app_ / "PhotoLibs" / "Tiles";

    // Reads the libraries back through the library code instead of the CLI. Kind 30 is the coltype
    // the listing shows as "tiles", so only Tiles comes back.
    qx::TPhotoLibState state;
    qx::InitPhotoLibs(state, app_);
    std::vector<fs::path> tileLibraries;
    qx::ListLibraries(state, tileLibraries, 30);
    ASSERT_EQ(tileLibraries, std::vector<fs::path>{lib});
    // Resolving the stored names gives paths inside the library folder, and each file there has
    // the same bytes as its source.
    const std::vector<fs::path> paths = qx::LibraryPhotoPaths(state, tileLibraries, 0);
    EXPECT_EQ(state.CurrentLibrary.PathType, 1);
    const std::vector<std::string> names{"a.bmp", "b.picture", "c.bmp", "d.jpg", "sub/e.bmp"};
    ASSERT_EQ(paths.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(paths[i], lib / names[i]);
        EXPECT_EQ(FileText(paths[i]), FileText(photos_ / names[i])) << names[i];
    }
    // The list stores the sub-folder photo by its relative name, and Path points at the library
    // folder itself.
    EXPECT_EQ(qx::PhotoListGrid::Load(lib / "filelist.lst").Cell(0, 5), "sub/e.bmp");
    EXPECT_EQ(qx::IniFile::Load(lib / "libcfg.cfg").ReadString("LibCFG07", "Path", ""), lib.string());

    const CliRun listing = RunCli("libraries");
    // Tiles lists five names but counts four, since its copy of d.jpg still cannot be decoded.
    EXPECT_EQ(listing.Out, Listing({{"Plain", "photos", "3"}, {"Tiles", "tiles", "4"}}));
}

// A library's maker may leave its photo count out or let it go stale: the
// listing counts the names its list holds, and says so when it cannot read
// the list or the settings instead of giving a number, and lists the
// others all the same.
TEST_F(LibraryCommand, LibrariesCountsWhatTheListsNameAndShowsKindsInWords)
{
    const fs::path libs = app_ / "PhotoLibs";
    // PhotoCount 99 disagrees with the list, and the listing must give 3. That is the names in
    // rows 1 to 3, without the File Name heading in row 0.
    WriteTestFile(libs / "Counted" / "libcfg.cfg", "[LibCFG07]\r\ncoltype=30\r\nPhotoCount=99\r\n");
    WriteTestFile(libs / "Counted" / "filelist.lst",
                  "3,5\r\n0,0,File Name\r\n0,1,/p/a.jpg\r\n0,2,/p/b.jpg\r\n0,3,/p/c.jpg\r\n");
    // There is no coltype, so the kind falls back to photos. There is no PhotoCount either, so the
    // two listed names give the count.
    WriteTestFile(libs / "Unstated" / "libcfg.cfg", "[LibCFG07]\r\ncolname=Unstated\r\n");
    WriteTestFile(libs / "Unstated" / "filelist.lst", "3,4\r\n0,1,/p/a.jpg\r\n0,2,/p/b.jpg\r\n");
    WriteTestFile(libs / "Broken" / "libcfg.cfg", "[LibCFG07]\r\nPhotoCount=7\r\n");
    // The list has no counts line, so this library shows as unreadable even though its settings
    // state a count.
    WriteTestFile(libs / "Broken" / "filelist.lst", "no counts here\r\n");
    // The settings hold a NUL byte and there is no list at all. The length argument keeps the
    // bytes after the NUL in the string.
    WriteTestFile(libs / "Garbled" / "libcfg.cfg", std::string("[LibCFG07]\0coltype=30", 20));
    const CliRun run = RunCli("libraries");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Rows come in name order, and the unreadable libraries are listed with the rest rather than
    // stopping the command.
    EXPECT_EQ(run.Out, Listing({{"Broken", "photos", "unreadable"},
                                {"Counted", "tiles", "3"},
                                {"Garbled", "photos", "unreadable"},
                                {"Unstated", "photos", "2"}}));
}

TEST_F(LibraryCommand, RefusalsNameTheProblemAndLeaveNoLibraryBehind)
{
    // Taken exists beforehand so that the first case hits a duplicate name.
    ASSERT_EQ(RunCli("library create Taken " + ShellQuoted(photos_.string())).ExitCode, 0);
    const fs::path empty = root_ / "empty";
    fs::create_directories(empty);
    WriteTestFile(empty / "fake.jpg", "still not a picture");
    const std::string libs = (app_ / "PhotoLibs").string();
    // Covers a file or a missing path given as the folder, a name holding a separator or starting
    // with a dot, and a folder holding only an impostor, which counts as holding no photos.
    const struct {
        std::string Arguments;
        std::string Sentence;
    } cases[] = {
        {"Taken " + ShellQuoted(photos_.string()), "The photo library \"Taken\" already exists in \"" + libs + "\"."},
        {"New " + ShellQuoted((photos_ / "a.bmp").string()),
         "The photo folder \"" + (photos_ / "a.bmp").string() + "\" does not exist or is not a folder."},
        {"New " + ShellQuoted((root_ / "missing").string()),
         "The photo folder \"" + (root_ / "missing").string() + "\" does not exist or is not a folder."},
        {"a/b " + ShellQuoted(photos_.string()),
         "The library name \"a/b\" must be a plain folder name: not empty, without path separators and not "
         "starting with a dot."},
        {".hidden " + ShellQuoted(photos_.string()),
         "The library name \".hidden\" must be a plain folder name: not empty, without path separators and not "
         "starting with a dot."},
        {"New " + ShellQuoted(empty.string()),
         "The photo folder \"" + empty.string() + "\" holds no JPEG, BMP, PNG, WebP, TIFF or HEIF photos."},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli("library create " + c.Arguments);
        EXPECT_EQ(run.ExitCode, 1) << c.Arguments;
        EXPECT_EQ(run.Err, c.Sentence + "\n") << c.Arguments;
        // No refused case may leave a folder behind, so PhotoLibs must still hold only Taken.
        EXPECT_EQ(PhotoLibsEntries(), std::vector<std::string>{"Taken"}) << c.Arguments;
    }
}

TEST_F(LibraryCommand, AddedPhotosAreCountedThenRemovalLeavesThePhotos)
{
    ASSERT_EQ(RunCli("library create Holiday " + ShellQuoted(photos_.string())).ExitCode, 0);
    const fs::path lib = app_ / "PhotoLibs" / "Holiday";

    // --recursive reaches sub/e.bmp, the only photo not yet listed. The four top-level photos,
    // d.jpg among them, count as already in the library.
    const CliRun added = RunCli("library add Holiday " + ShellQuoted(photos_.string()) + " --recursive");
    ASSERT_EQ(added.ExitCode, 0) << added.Err;
    EXPECT_EQ(added.Out, "Added 1 photo to the photo library " + lib.string() +
                             ", which now holds 4 photos. 4 photos of the folder were in it already.\n");
    // The scan still reports notes.txt as not a picture; only the presence of that sentence is
    // checked.
    EXPECT_NE(added.Err.find("\"" + (photos_ / "notes.txt").string() +
                             "\" is not a JPEG, BMP, PNG, WebP, TIFF or HEIF"),
              std::string::npos)
        << added.Err;
    const qx::PhotoListGrid list = qx::PhotoListGrid::Load(lib / "filelist.lst");
    // Seven rows: the heading, the four earlier photos, sub/e.bmp appended in row 5, and the empty
    // last row.
    ASSERT_EQ(list.RowCount(), 7);
    EXPECT_EQ(list.Cell(0, 4), (photos_ / "d.jpg").string());
    EXPECT_EQ(list.Cell(0, 5), (photos_ / "sub" / "e.bmp").string());
    EXPECT_EQ(list.Cell(2, 5), "BMP");
    EXPECT_EQ(list.Cell(0, 6), "");
    // The listing grows from 3 to 4 good photos, because d.jpg is still left out of the count.
    EXPECT_EQ(RunCli("libraries").Out, Listing({{"Holiday", "photos", "4"}}));

    // Without --recursive the same folder adds nothing, and the list keeps its seven rows.
    const CliRun again = RunCli("library add Holiday " + ShellQuoted(photos_.string()));
    EXPECT_EQ(again.Out, "Added 0 photos to the photo library " + lib.string() +
                             ", which now holds 4 photos. 4 photos of the folder were in it already.\n");
    EXPECT_EQ(qx::PhotoListGrid::Load(lib / "filelist.lst").RowCount(), 7);

    // Removing deletes the library folder only. The checks after it require every photo the
    // library named by full path to still be in place.
    const CliRun removed = RunCli("library remove Holiday");
    ASSERT_EQ(removed.ExitCode, 0) << removed.Err;
    EXPECT_EQ(removed.Out, "Removed the photo library " + lib.string() + ".\n");
    EXPECT_EQ(RunCli("libraries").Out, Listing({}));
    EXPECT_EQ(PhotoLibsEntries(), std::vector<std::string>{});
    for (const auto& photo : TopLevelPhotos)
        EXPECT_TRUE(fs::is_regular_file(photos_ / photo.Name)) << photo.Name;
    EXPECT_TRUE(fs::is_regular_file(photos_ / "sub" / "e.bmp"));
}

// A library of copies gets copies of the new photos and never has one of
// its own files replaced by another picture of the same name.
TEST_F(LibraryCommand, LibraryOfCopiesGetsCopiesAndKeepsItsOwnFiles)
{
    // The relative library is created with copies of a.bmp, b.picture, c.bmp and d.jpg.
    ASSERT_EQ(RunCli("library create Tiles " + ShellQuoted(photos_.string()) + " --relative --kind tiles").ExitCode, 0);
    const fs::path lib = app_ / "PhotoLibs" / "Tiles";
    const fs::path extra = root_ / "extra";
    fs::create_directories(extra);
    // extra holds d.jpg with the same bytes as the library's copy, and a.bmp with c.bmp's bytes
    // under a name the library already uses. f.bmp is new.
    fs::copy_file(photos_ / "d.jpg", extra / "d.jpg");
    fs::copy_file(photos_ / "c.bmp", extra / "a.bmp");
    fs::copy_file(photos_ / "c.bmp", extra / "f.bmp");

    const CliRun added = RunCli("library add Tiles " + ShellQuoted(extra.string()));
    ASSERT_EQ(added.ExitCode, 0) << added.Err;
    // Only f.bmp is added and d.jpg counts as already present. The good-photo total becomes 4 (a,
    // b, c and f), while d.jpg stays undecodable.
    EXPECT_EQ(added.Out, "Added 1 photo to the photo library " + lib.string() +
                             ", which now holds 4 photos. 1 photo of the folder was in it already.\n");
    // The clashing a.bmp is refused with a sentence, and the library's own a.bmp keeps its
    // original bytes.
    EXPECT_EQ(added.Err, "The photo \"" + (extra / "a.bmp").string() +
                             "\" is left out: the library already holds another picture named \"a.bmp\".\n");
    EXPECT_EQ(FileText(lib / "a.bmp"), FileText(photos_ / "a.bmp"));
    EXPECT_EQ(FileText(lib / "f.bmp"), FileText(extra / "f.bmp"));
    const qx::PhotoListGrid list = qx::PhotoListGrid::Load(lib / "filelist.lst");
    EXPECT_EQ(list.Cell(0, 5), "f.bmp");
    // PhotoCount counts the five listed names, d.jpg included, and coltype stays 30 for a tiles
    // library.
    EXPECT_EQ(qx::IniFile::Load(lib / "libcfg.cfg").ReadInteger("LibCFG07", "PhotoCount", -1), 5);
    EXPECT_EQ(qx::IniFile::Load(lib / "libcfg.cfg").ReadInteger("LibCFG07", "coltype", -1), 30);

    // Removing deletes the copies along with the library, but not the files they were copied from.
    ASSERT_EQ(RunCli("library remove Tiles").ExitCode, 0);
    EXPECT_FALSE(fs::exists(lib));
    EXPECT_TRUE(fs::is_regular_file(extra / "f.bmp"));
    EXPECT_TRUE(fs::is_regular_file(photos_ / "a.bmp"));
}

TEST_F(LibraryCommand, AddAndRemoveRefuseWhatIsNoLibraryAndChangeNothing)
{
    ASSERT_EQ(RunCli("library create Holiday " + ShellQuoted(photos_.string())).ExitCode, 0);
    const fs::path libs = app_ / "PhotoLibs";
    // Loose is a folder under PhotoLibs without libcfg.cfg. It holds a file that every refused
    // command must leave alone.
    fs::create_directories(libs / "Loose");
    WriteTestFile(libs / "Loose" / "keep.bmp", "the user's own file");
    const fs::path empty = root_ / "empty";
    WriteTestFile(empty / "fake.jpg", "still not a picture");
    const std::string unknown = "\" does not exist in \"" + libs.string() + "\"; the known photo libraries are Holiday.";
    const std::string loose = "The folder \"" + (libs / "Loose").string() +
                              "\" is not a photo library: it holds no libcfg.cfg; the known photo libraries are "
                              "Holiday.";
    const struct {
        std::string Arguments;
        std::string Sentence;
    } cases[] = {
        {"add Nope " + ShellQuoted(photos_.string()), "The photo library \"Nope" + unknown},
        {"remove Nope", "The photo library \"Nope" + unknown},
        {"remove ..", "The photo library \".." + unknown},
        {"add Loose " + ShellQuoted(photos_.string()), loose},
        {"remove Loose", loose},
        {"update Nope", "The photo library \"Nope" + unknown},
        {"update Loose", loose},
        {"add Holiday " + ShellQuoted((root_ / "missing").string()),
         "The photo folder \"" + (root_ / "missing").string() + "\" does not exist or is not a folder."},
        {"add Holiday " + ShellQuoted(empty.string()),
         "The photo folder \"" + empty.string() + "\" holds no JPEG, BMP, PNG, WebP, TIFF or HEIF photos."},
    };
    // Takes byte copies of Holiday's files before the cases, so each case can be shown to leave
    // them as they were.
    const std::string list = FileText(libs / "Holiday" / "filelist.lst");
    const std::string config = FileText(libs / "Holiday" / "libcfg.cfg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const CliRun run = RunCli("library " + c.Arguments);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Out, "");
        // Compares only the last line of stderr. rfind from size minus 2 skips the final newline
        // and finds the one before the last line; if there is none, npos plus 1 wraps to 0 and the
        // whole text is compared.
        EXPECT_EQ(run.Err.substr(run.Err.rfind('\n', run.Err.size() - 2) + 1), c.Sentence + "\n");
        // No case may add or delete an entry, and "remove .." must not reach above PhotoLibs.
        EXPECT_EQ(PhotoLibsEntries(), (std::vector<std::string>{"Holiday", "Loose"}));
        EXPECT_EQ(FileText(libs / "Holiday" / "filelist.lst"), list);
        EXPECT_EQ(FileText(libs / "Holiday" / "libcfg.cfg"), config);
        EXPECT_TRUE(fs::is_regular_file(libs / "Loose" / "keep.bmp"));
    }
}

// An installed copy's own libraries belong to the installation; the user's
// libraries beside them can be changed.
TEST_F(LibraryCommand, ShippedLibraryOfAnInstalledCopyIsLeftAlone)
{
    const fs::path installed = root_ / "share" / "quiltix";
    const fs::path shipped = installed / "PhotoLibs" / "Shipped";
    WriteTestFile(shipped / "libcfg.cfg", "[LibCFG07]\r\ncolname=Shipped\r\nPhotoCount=0\r\n");
    const fs::path userLibs = root_ / "data" / "quiltix" / "PhotoLibs";
    // XDG_DATA_HOME under the root puts the user's own libraries in data/quiltix/PhotoLibs, apart
    // from the installed folder given as --app-folder.
    const std::string launcher = "env XDG_DATA_HOME=" + ShellQuoted((root_ / "data").string());
    const auto run = [&](const std::string& arguments) {
        return qx::test::RunCli(root_, "--app-folder " + ShellQuoted(installed.string()) + " " + arguments, launcher);
    };
    // The refusal names both the installed PhotoLibs and the user's. It is checked with ends_with
    // because other lines, such as notes on non-pictures during add, may come before it.
    const std::string refusal = "The photo library \"Shipped\" came with the installed program in \"" +
                                (installed / "PhotoLibs").string() +
                                "\" and cannot be changed; only your own libraries in \"" + userLibs.string() +
                                "\" can.\n";
    for (const std::string& arguments :
         {std::string("library remove Shipped"), "library add Shipped " + ShellQuoted(photos_.string())}) {
        SCOPED_TRACE(arguments);
        const CliRun refused = run(arguments);
        EXPECT_EQ(refused.ExitCode, 1);
        EXPECT_TRUE(refused.Err.ends_with(refusal)) << refused.Err;
        // The shipped settings must keep their exact bytes after each refusal.
        EXPECT_EQ(FileText(shipped / "libcfg.cfg"), "[LibCFG07]\r\ncolname=Shipped\r\nPhotoCount=0\r\n");
    }

    // The same app folder accepts a library of the user's own. It is created, added to and removed
    // under the data folder while the shipped one stays.
    ASSERT_EQ(run("library create Mine " + ShellQuoted(photos_.string())).ExitCode, 0);
    ASSERT_EQ(run("library add Mine " + ShellQuoted((photos_ / "sub").string())).ExitCode, 0);
    const CliRun removed = run("library remove Mine");
    EXPECT_EQ(removed.Out, "Removed the photo library " + (userLibs / "Mine").string() + ".\n");
    EXPECT_FALSE(fs::exists(userLibs / "Mine"));
    EXPECT_TRUE(fs::exists(shipped / "libcfg.cfg"));
}

// The summary counts the good photos, then every listed photo once:
// decoded now, taken from the cache, gone, or refused by the decoder.
TEST_F(LibraryCommand, UpdateIndexesWhatChangedAndSaysWhatItFound)
{
    ASSERT_EQ(RunCli("library create Holiday " + ShellQuoted(photos_.string())).ExitCode, 0);
    const fs::path cache = app_ / "PhotoLibs" / "Holiday" / "photofeatures.cache";
    // Keeps the cache bytes from right after creation, to show that a run with nothing changed
    // leaves the file untouched.
    const std::string created = FileText(cache);

    const CliRun unchanged = RunCli("library update Holiday");
    ASSERT_EQ(unchanged.ExitCode, 0) << unchanged.Err;
    // Nothing changed, so the three good photos come from the cache and d.jpg is counted once as
    // undecodable.
    EXPECT_EQ(unchanged.Out, "Library \"Holiday\": 3 photos, 0 indexed now, 3 from the cache, 0 no longer exist, "
                             "1 could not be decoded.\n");
    // The refused photo is remembered as such, with the decoder's reason,
    // not decoded again.
    std::string remembered = UndecodableNote(photos_ / "d.jpg");
    // The reminder sentence is inserted before the final newline of the decoder's note.
    remembered.insert(remembered.size() - 1, " It is left out until the file changes.");
    EXPECT_EQ(unchanged.Err, remembered);
    EXPECT_EQ(FileText(cache), created);

    // Deleting a.bmp and moving c.bmp's modification time three seconds ahead makes one photo gone
    // and one stale. With b.picture cached and d.jpg refused, the summary gives 2 photos, 1
    // indexed now and 1 from the cache.
    fs::remove(photos_ / "a.bmp");
    fs::last_write_time(photos_ / "c.bmp", fs::last_write_time(photos_ / "c.bmp") + std::chrono::seconds(3));
    const CliRun changed = RunCli("library update Holiday");
    ASSERT_EQ(changed.ExitCode, 0) << changed.Err;
    EXPECT_EQ(changed.Out, "Library \"Holiday\": 2 photos, 1 indexed now, 1 from the cache, 1 no longer exists, "
                           "1 could not be decoded.\n");
    EXPECT_NE(FileText(cache), created);
}

// A shipped library's cache goes to the user's cache folder; the
// installation stays as it was.
TEST_F(LibraryCommand, UpdateOfAnInstalledCopysLibraryWritesTheUsersCacheFolder)
{
    const fs::path installed = root_ / "share" / "quiltix";
    const fs::path shipped = installed / "PhotoLibs" / "Shipped";
    WriteTestFile(shipped / "libcfg.cfg", "[LibCFG07]\r\ncolname=Shipped\r\nPhotoCount=2\r\n");
    // The shipped list names two fixture BMPs by full path, and the installed folder holds no
    // cache for them yet.
    WriteTestFile(shipped / "filelist.lst", "3,4\r\n0,1," + (photos_ / "a.bmp").string() + "\r\n0,2," +
                                                (photos_ / "c.bmp").string() + "\r\n");
    const fs::path cacheHome = root_ / "cache";
    // XDG_CACHE_HOME under the root gives the cache a place outside the installation.
    const std::string launcher = "env XDG_DATA_HOME=" + ShellQuoted((root_ / "data").string()) +
                                 " XDG_CACHE_HOME=" + ShellQuoted(cacheHome.string());
    const std::string app = "--app-folder " + ShellQuoted(installed.string());
    const CliRun run = qx::test::RunCli(root_, app + " library update Shipped", launcher);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Both photos are decoded now. With none refused, the summary has no clause on undecodable
    // photos.
    EXPECT_EQ(run.Out, "Library \"Shipped\": 2 photos, 2 indexed now, 0 from the cache, 0 no longer exist.\n");
    EXPECT_FALSE(fs::exists(shipped / "photofeatures.cache"));
    std::vector<fs::path> cached;
    for (const auto& entry : fs::directory_iterator(cacheHome / "quiltix"))
        cached.push_back(entry.path());
    ASSERT_EQ(cached.size(), 1u);
    // Exactly one cache file, named with the library's name after a prefix, lands in the user
    // cache folder, and none is written beside the shipped settings.
    EXPECT_TRUE(cached[0].filename().string().starts_with("photofeatures-Shipped-")) << cached[0];
}
