#include "workspace/DroppedFile.h"

#include "imaging/BmpCodec.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using qx::TDroppedKind;

// A picture is known by its content, a project by its folder or its file's
// extension; anything else is refused.
TEST(DroppedFile, ProjectsAndPicturesAreToldApart)
{
    const fs::path root = qx::test::FreshTestFolder("qx_dropped_");
    qx::TBitmap32 picture(4, 3);
    picture.Clear(qx::Color32(10, 20, 30));
    qx::SaveBmp32(root / "beach.jpg", picture); // a BMP under a JPEG name is still a picture
    std::ofstream(root / "notes.bmp") << "not a picture";
    std::ofstream(root / "project.QX8") << "record";
    fs::create_directories(root / "beach-2026-1-2-3-4-5");

    EXPECT_EQ(qx::DroppedFileKind(root / "beach.jpg"), TDroppedKind::Picture);
    EXPECT_EQ(qx::DroppedFileKind(root / "notes.bmp"), TDroppedKind::Other);
    EXPECT_EQ(qx::DroppedFileKind(root / "project.QX8"), TDroppedKind::Project);
    EXPECT_EQ(qx::DroppedFileKind(root / "old.qx8"), TDroppedKind::Project);
    EXPECT_EQ(qx::DroppedFileKind(root / "beach-2026-1-2-3-4-5"), TDroppedKind::Project);
    EXPECT_EQ(qx::DroppedFileKind(root / "missing.png"), TDroppedKind::Other);
    EXPECT_EQ(qx::DroppedFileRefusal("/p/notes.txt"),
              "The file \"/p/notes.txt\" is neither a Quiltix project nor a JPEG, BMP, PNG, WebP, TIFF or HEIF "
              "picture. Drop a project folder or its project.QX8 to open it, or a picture to start a new mosaic "
              "from it.");
}

} // namespace
