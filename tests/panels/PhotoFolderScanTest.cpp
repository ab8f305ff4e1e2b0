/*
 * Tests AppendPhotoFolder and LeftOutOfFolderNote. AppendPhotoFolder appends the pictures found in
 * a folder to an existing path list and returns how many other files it skipped;
 * LeftOutOfFolderNote turns that count into a message. One temporary folder is filled with files
 * whose names, letter cases, extensions and contents vary. The folder is scanned once flat and
 * once with sub-folders. A folder that cannot be listed must leave the list as it was.
 */
#include "panels/PhotoFolderScan.h"

#include "PanelTestFolder.h"

#include "common/FileIO.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace qx {
namespace {

namespace fs = std::filesystem;

// Pictures are known by their content, as everywhere else: a .jpeg is
// taken, a .gif or a .jpg holding text is not, and the rest are counted.
TEST(PhotoFolderScanTest, TakesPicturesByContentInNameOrderWithSubFoldersWhereMet)
{
    test::PanelTestFolder folder;
    for (const char* dir : {"m/n", "empty"})
        fs::create_directories(folder.Path() / dir);
    const std::string jpeg = "\xFF\xD8\xFF\xE0 a picture \xFF\xD9";
    const std::string bmp = "BM" + std::string(60, '\0');
    // The expected lists below compare paths byte by byte, so upper-case B.JPG comes before a.bmp.
    // Files under m appear where m sorts among the top-level names. noext is taken even though it
    // has no extension.
    const std::pair<const char*, std::string> files[] = {
        {"z.Bmp", bmp},       {"a.bmp", bmp},           {"B.JPG", jpeg},       {"c.gif", "GIF89a"},
        {"d.jpeg", jpeg},     {"e.txt", "notes"},       {"m/f.bmp", bmp},      {"m/n/g.jpg", jpeg},
        {"noext", jpeg},      {"h.png", "\x89PNG\r\n\x1A\n"}, {"fake.jpg", "not a picture"},
    };
    for (const auto& [name, bytes] : files)
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
    const auto p = [&](const char* name) { return (folder.Path() / name).string(); };

    const struct {
        bool Recursive;
        std::vector<std::string> Expected;
        // LeftOut is 3 in both rows: c.gif, e.txt and fake.jpg. The folders m, n and empty are not
        // counted, and the two pictures found under m add nothing to the count.
        int LeftOut;
    } rows[] = {
        {false, {p("B.JPG"), p("a.bmp"), p("d.jpeg"), p("h.png"), p("noext"), p("z.Bmp")}, 3},
        {true, {p("B.JPG"), p("a.bmp"), p("d.jpeg"), p("h.png"), p("m/f.bmp"), p("m/n/g.jpg"), p("noext"), p("z.Bmp")},
         3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Recursive);
        // Starting from a list that already holds an entry shows that the scan appends after it
        // rather than replacing it.
        std::vector<std::string> photos{"kept.jpg"};
        EXPECT_EQ(AppendPhotoFolder(folder.Path(), row.Recursive, photos), row.LeftOut);
        std::vector<std::string> expected{"kept.jpg"};
        expected.insert(expected.end(), row.Expected.begin(), row.Expected.end());
        EXPECT_EQ(photos, expected);
    }
    EXPECT_EQ(LeftOutOfFolderNote(folder.Path(), 3),
              "3 files of the folder " + QuotedPath(folder.Path()) +
                  " are not JPEG, BMP, PNG, WebP, TIFF or HEIF pictures and were left out.");
    // A zero count gives an empty string, not a sentence.
    EXPECT_EQ(LeftOutOfFolderNote(folder.Path(), 0), "");
}

TEST(PhotoFolderScanTest, AFolderThatCannotBeListedAddsNothing)
{
    test::PanelTestFolder folder;
    std::vector<std::string> photos{"kept.jpg"};
    // The return value is ignored here. Only the list is checked, and it must still hold just its
    // first entry.
    AppendPhotoFolder(folder.Path() / "missing", true, photos);
    EXPECT_EQ(photos, std::vector<std::string>{"kept.jpg"});
}

} // namespace
} // namespace qx
