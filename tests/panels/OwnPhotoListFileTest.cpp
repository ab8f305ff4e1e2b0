/*
 * Checks that ReadOwnPhotoList returns exactly the paths WriteImageListFile stored, including a
 * path with a space. It also checks that a hand-typed file loses its empty lines and carriage
 * returns. A missing file must throw a QuiltixError whose message contains the file name.
 */
#include "panels/OwnPhotoListFile.h"

#include "PanelTestFolder.h"
#include "common/QuiltixError.h"
#include "project/ImageListFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qx {
namespace {

TEST(OwnPhotoListFileTest, ReadsWhatWasWrittenAndLeavesOutBlankLines)
{
    test::PanelTestFolder folder;
    const auto written = folder.Path() / "mine.lst";
    const std::vector<std::string> photos{"/photos/a.jpg", "/photos/b c.bmp"};
    WriteImageListFile(written, photos);
    EXPECT_EQ(ReadOwnPhotoList(written), photos);

    const auto typed = folder.Path() / "typed.txt";
    // Binary mode keeps the CR LF pairs, so the reader has to strip them itself. The text also
    // starts with an empty line and has two more in the middle.
    std::ofstream(typed, std::ios::binary) << "\n/photos/a.jpg\r\n\r\n\n/photos/b.bmp";
    EXPECT_EQ(ReadOwnPhotoList(typed), (std::vector<std::string>{"/photos/a.jpg", "/photos/b.bmp"}));
}

TEST(OwnPhotoListFileTest, AMissingFileIsRefusedByName)
{
    test::PanelTestFolder folder;
    const auto missing = folder.Path() / "gone.lst";
    try {
        ReadOwnPhotoList(missing);
        FAIL() << "a missing list was read";
    } catch (const QuiltixError& e) {
        EXPECT_NE(std::string(e.what()).find("gone.lst"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace qx
