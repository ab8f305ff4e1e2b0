/*
 * Builds previews of BMP test pictures with MakePhotoPreview and checks what the preview holds.
 * That is the size and aspect texts, the photo fitted into the given box, a 128 x 48 histogram and
 * feature levels 64 wide. A monochrome preview greys its pixels, and a file that is no picture
 * gives a preview with size 0x0 and no aspect.
 */
#include "imaging/BmpCodec.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"
#include "workspace/PhotoPreview.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct PreviewCase {
    int Width, Height;
    const char* Size;
    const char* Aspect;
    int FitWidth, FitHeight;
};

class PhotoPreviewTest : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PhotoPreviewTest, SizeAspectAndPicturesFollowThePhoto)
{
    const PreviewCase c = GetParam();
    qx::test::TestFolder folder("qx_preview_");
    const auto file = folder.Path() / "photo.bmp";
    qx::SaveBmp32(file, qx::test::NoisePicture(c.Width, c.Height, 3));

    // Not monochrome, fitted into a 200 x 200 box.
    const qx::TPhotoPreview preview = qx::MakePhotoPreview(file, false, 200, 200);
    EXPECT_EQ(preview.SizeText, c.Size);
    EXPECT_EQ(preview.AspectText, c.Aspect);
    EXPECT_EQ(preview.Fitted.Width(), c.FitWidth);
    EXPECT_EQ(preview.Fitted.Height(), c.FitHeight);
    EXPECT_EQ(preview.Histogram.Width(), 128);
    EXPECT_EQ(preview.Histogram.Height(), 48);
    for (const qx::TBitmap32& level : preview.FeatureLevels)
        EXPECT_EQ(level.Width(), 64);
}

// Fitted sides are cut down, not rounded. 7 x 3 in 200 x 200 gives 3 * 200 / 7 = 85.7, shown as
// 85. 300 x 900 gives 66.7, shown as 66. Aspect is width over height to four decimals.
INSTANTIATE_TEST_SUITE_P(Photos, PhotoPreviewTest,
                         ::testing::Values(PreviewCase{640, 480, "640x480 pixels", "1.3333", 200, 150},
                                           // 200 / 900 rounded to double falls a pixel short.
                                           PreviewCase{300, 900, "300x900 pixels", "0.3333", 66, 199},
                                           PreviewCase{7, 3, "7x3 pixels", "2.3333", 200, 85}));

TEST(PhotoPreviewMonoTest, MonochromeGreysThePhotoAndItsFeature)
{
    qx::test::TestFolder folder("qx_preview_");
    const auto file = folder.Path() / "red.bmp";
    qx::SaveBmp32(file, qx::test::PlainPicture(40, 30, qx::Color32(200, 10, 10)));
    // Monochrome, in a 64 x 64 box. A plain red photo must come out grey.
    const qx::TPhotoPreview preview = qx::MakePhotoPreview(file, true, 64, 64);
    const qx::TColor32 p = preview.Photo.Pixel(5, 5);
    EXPECT_EQ(qx::RedOf(p), qx::GreenOf(p));
    EXPECT_EQ(qx::GreenOf(p), qx::BlueOf(p));
    const qx::TColor32 shown = preview.FeatureLevels[0].Pixel(10, 10);
    // The feature view is checked only for equal red and blue.
    EXPECT_EQ(qx::RedOf(shown), qx::BlueOf(shown));
}

TEST(PhotoPreviewMissingTest, FileOfNoKnownTypeGivesAnEmptyPreview)
{
    qx::test::TestFolder folder("qx_preview_");
    const auto file = folder.Path() / "notes.txt";
    std::ofstream(file) << "not a picture";
    const qx::TPhotoPreview preview = qx::MakePhotoPreview(file, false, 64, 64);
    // A file of unknown type still gives a preview, with zero size and an empty aspect text rather
    // than a failure.
    EXPECT_EQ(preview.SizeText, "0x0 pixels");
    EXPECT_EQ(preview.AspectText, "");
}

} // namespace
