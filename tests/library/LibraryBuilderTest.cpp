#include "library/LibraryBuilder.h"
#include "common/QuiltixError.h"
#include "library/LibraryLock.h"
#include "library/PhotoLibrary.h"
#include "library/PhotoListGrid.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>

namespace fs = std::filesystem;

namespace {

using qx::test::WriteTestFile;

const std::string TinyBmp = "BM" + std::string(60, '\0');

} // namespace

TEST(LibraryBuilder, SizesAreWholeKilobytesRoundedUp)
{
    const struct {
        std::uintmax_t Bytes;
        const char* Text;
    } cases[] = {{0, "0 KB"}, {1, "1 KB"}, {1024, "1 KB"}, {1025, "2 KB"}, {125952, "123 KB"}};
    for (const auto& c : cases)
        EXPECT_EQ(qx::PhotoSizeText(c.Bytes), c.Text) << c.Bytes;
}

TEST(LibraryBuilder, CopiedPhotosNeverOverwriteTheLibraryFiles)
{
    const fs::path dir = qx::test::FreshTestFolder("qx_builder_");
    WriteTestFile(dir / "photos" / "filelist.lst", TinyBmp);
    WriteTestFile(dir / "photos" / "libcfg.cfg", TinyBmp);
    WriteTestFile(dir / "photos" / "real.bmp", TinyBmp);
    const qx::TLibraryBuildResult result =
        qx::BuildPhotoLibrary(dir / "PhotoLibs", {"Lib", dir / "photos", 0, true, false});
    EXPECT_EQ(result.PhotoCount, 1);
    ASSERT_EQ(result.Notes.size(), 2u);
    EXPECT_EQ(result.Notes[0], "The photo \"" + (dir / "photos" / "filelist.lst").string() +
                                   "\" is left out: its name is reserved for the library's own files.");
    const qx::PhotoListGrid list = qx::PhotoListGrid::Load(result.Folder / "filelist.lst");
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.Cell(0, 1), "real.bmp");

    const qx::TLibraryBuildResult full =
        qx::BuildPhotoLibrary(dir / "PhotoLibs", {"Full", dir / "photos", 0, false, false});
    EXPECT_EQ(full.PhotoCount, 3) << "names of full paths cannot clash";
}

TEST(LibraryBuilder, FailureHalfwayLeavesNoLibrary)
{
    // The photo copied second lies so deep that its copy's path inside the
    // much longer library path exceeds the system's limit; the first copy
    // has been made by then.
    const fs::path dir = qx::test::FreshTestFolder("qx_builder_");
    const fs::path photos = dir / "p";
    // The photo's own path is made exactly 4049 bytes long whatever the
    // temporary folder, so it stays below the limit while its copy, over
    // 200 bytes longer, does not.
    fs::path deep = photos;
    while (deep.string().size() < 3850)
        deep /= std::string(100, 'd');
    deep /= std::string(4049 - deep.string().size() - 1 - std::string("/z.bmp").size(), 'd');
    WriteTestFile(photos / "a.bmp", TinyBmp);
    WriteTestFile(deep / "z.bmp", TinyBmp);
    const fs::path libs = dir / std::string(200, 'L') / "PhotoLibs";
    EXPECT_THROW(qx::BuildPhotoLibrary(libs, {"Deep", photos, 0, true, true}), qx::QuiltixError);
    EXPECT_TRUE(fs::is_empty(libs));

    const qx::TLibraryBuildResult flat = qx::BuildPhotoLibrary(libs, {"Deep", photos, 0, true, false});
    EXPECT_EQ(flat.PhotoCount, 1) << "the name stays free after the failure";
}

// A job adding to a library while another holds it waits its turn and then
// adds to the list as the other left it, so both batches stay listed.
TEST(LibraryBuilder, AdditionsWaitForTheLibrarysOtherWriter)
{
    const fs::path dir = qx::test::FreshTestFolder("qx_builder_lock_");
    for (const char* name : {"one.bmp", "two.bmp"})
        WriteTestFile(dir / "first" / name, TinyBmp);
    for (const char* name : {"three.bmp", "four.bmp", "five.bmp"})
        WriteTestFile(dir / "second" / name, TinyBmp);
    const fs::path library = qx::BuildPhotoLibrary(dir / "PhotoLibs", {"Lib", dir / "first", 0, false, false}).Folder;
    qx::TPhotoLibState state;
    state.PhotoLibsFolder = dir / "PhotoLibs";
    state.UserPhotoLibsFolder = dir / "PhotoLibs";

    std::promise<void> waiting;
    std::future<qx::TLibraryAddResult> added;
    {
        const qx::LibraryLock otherWriter(library, {});
        qx::TLibraryAddRequest request{"Lib", dir / "second", false};
        request.Waiting = [&waiting] { waiting.set_value(); };
        added = std::async(std::launch::async, [&state, request] { return qx::AddToPhotoLibrary(state, request); });
        waiting.get_future().wait();
        EXPECT_EQ(qx::PhotoListGrid::Load(library / "filelist.lst").RowCount(), 4) << "nothing added while waiting";
    }
    const qx::TLibraryAddResult result = added.get();
    EXPECT_EQ(result.Added, 3);
    EXPECT_EQ(result.PhotoCount, 5);
    EXPECT_EQ(qx::PhotoListGrid::Load(library / "filelist.lst").RowCount(), 7);
}
