#include "panels/PagePreview.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

struct LayoutCase {
    int pictureW, pictureH, pageW, pageH, mosaicW, mosaicH;
    bool loaded;
    TRect page, mosaic;
};

class PagePreviewLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PagePreviewLayoutTest, ScalesAndCentres)
{
    const LayoutCase& c = GetParam();
    const TPagePreviewLayout layout =
        LayOutPagePreview(c.pictureW, c.pictureH, c.pageW, c.pageH, c.mosaicW, c.mosaicH, c.loaded);
    EXPECT_EQ(layout.Page, c.page);
    EXPECT_EQ(layout.Mosaic, c.mosaic);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PagePreviewLayoutTest,
    ::testing::Values(
        // A2 landscape at 96 PPI in a 200 x 150 picture: k = min(150/1584, 200/2244).
        LayoutCase{200, 150, 2244, 1584, 2112, 1584, true, {0, 4, 200, 146}, {5, 4, 195, 146}},
        // Portrait page: pillar-boxed; no main image, so no mosaic.
        LayoutCase{200, 150, 1584, 2244, 1024, 1024, false, {47, 0, 153, 150}, {}},
        // A zero page side counts as one pixel instead of dividing by zero.
        LayoutCase{100, 100, 0, 0, 0, 0, true, {0, 0, 100, 100}, {0, 0, 100, 100}}));

TEST(PagePreviewTest, DrawsGroundPaperFrameAndPicture)
{
    TBitmap32 main(40, 30);
    main.Clear(Color32(0, 0, 200));
    const TPagePreviewLayout layout = LayOutPagePreview(100, 80, 400, 200, 300, 200, true);
    TPagePreviewPicture picture{&main, false, false, 300, 200};
    const TBitmap32 preview = DrawPagePreview(100, 80, layout, picture);

    EXPECT_EQ(preview.Pixel(0, 0) & 0xFFFFFF, 0x808080u);               // ground above the page
    EXPECT_EQ(preview.Pixel(layout.Page.Left, layout.Page.Top) & 0xFFFFFF, 0xFFFFFFu); // paper beside the mosaic
    const TRect& m = layout.Mosaic;
    EXPECT_EQ(preview.Pixel((m.Left + m.Right) / 2, (m.Top + m.Bottom) / 2) & 0xFFFFFF, 0x0000C8u);

    picture.Monochrome = true;
    const TColor32 grey = DrawPagePreview(100, 80, layout, picture).Pixel((m.Left + m.Right) / 2, (m.Top + m.Bottom) / 2);
    EXPECT_EQ(RedOf(grey), BlueOf(grey));
    EXPECT_EQ(RedOf(grey), GreenOf(grey));
}

TEST(PagePreviewTest, WithoutMainImageShowsRedPlaceholder)
{
    const TPagePreviewLayout layout = LayOutPagePreview(100, 80, 400, 200, 400, 200, true);
    const TBitmap32 preview = DrawPagePreview(100, 80, layout, {});
    const TRect& m = layout.Mosaic;
    EXPECT_EQ(preview.Pixel(m.Left, m.Top) & 0xFFFFFF, 0u);                            // frame
    EXPECT_EQ(preview.Pixel(m.Left + 3, m.Top + 3) & 0xFFFFFF, 0xFF0000u);             // red fill
}

} // namespace
} // namespace qx
