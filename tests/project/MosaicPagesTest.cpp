/*
 * Tests TMosaicPages, which presents the page files of a mosaic project as one bitmap that can be
 * copied from and pasted into. SetUp writes every page file from one noise picture. Any rectangle
 * read through TMosaicPages is compared with the same rectangle of that picture, and each paste is
 * mirrored into the picture with CopyBlock. Other tests check three things. The page cache must
 * stay within its byte bound except for changed pages not yet written. WriteChangedPages must
 * rewrite only pages whose pixels changed, with the bytes WritePageFile gives. Opening must refuse
 * a wrong-sized or missing page.
 */
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "project/MosaicPages.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qx::TBitmap32;
using qx::TRect;

// Reads the whole file as raw bytes so page files can be compared byte for byte.
std::vector<char> BytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A mosaic of 50 x 37 pixels cut into 16 x 16 pages: 4 x 3 pages reaching
// to 64 x 48, their parts beyond the mosaic holding pixels of their own as
// a render's cells drawn past the edge leave them. `assembled_` is all the
// pages as one bitmap.
class MosaicPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project_.Projectpath = qx::test::FreshTestFolder("qx_mosaicpages_").string();
        project_.MosaicWidth = 50;
        project_.MosaicHeight = 37;
        project_.PageWidth = 16;
        project_.PageHeight = 16;
        project_.PPI = 300;
        grid_ = qx::PageGridOf(project_);
        assembled_ = qx::test::NoisePicture(64, 48, 7);
        // Each page file is written from its own rectangle of the picture, so disk and assembled_
        // agree before any test runs.
        for (int i = 0; i < grid_.Columns; ++i)
            for (int j = 0; j < grid_.Rows; ++j)
                qx::WritePageFile(PageFile(i, j), grid_, project_.PPI, i, j,
                                  qx::CopiedRect(assembled_, grid_.Page(i, j)));
    }

    fs::path PageFile(int i, int j) const { return fs::path(project_.Projectpath) / qx::PageFileName(grid_, i, j); }
    // One page's pixels in memory, 16 x 16 pixels of sizeof(TColor32) each. The cache bounds below
    // are counted in this unit.
    std::size_t PageBytes() const { return 16 * 16 * sizeof(qx::TColor32); }

    qx::TqxProject07 project_;
    qx::TPageGrid grid_;
    TBitmap32 assembled_;
};

struct TRectCase {
    const char* Name;
    TRect Rect;
};

class MosaicPagesRectTest : public MosaicPagesTest, public ::testing::WithParamInterface<TRectCase> {};

TEST_P(MosaicPagesRectTest, CopyAndPasteEqualTheSameOnTheAssembledPages)
{
    const TRect rect = GetParam().Rect;
    qx::TMosaicPages pages(project_);
    TBitmap32 copied;
    // Copying checks reading first. The same patch then goes into the pages and into assembled_,
    // and the whole extent is read back, which also checks that pixels outside the rectangle are
    // unchanged.
    pages.CopyRect(rect, copied);
    EXPECT_TRUE(qx::test::SamePixels(copied, qx::CopiedRect(assembled_, rect)));

    const TBitmap32 patch = qx::test::NoisePicture(rect.Width(), rect.Height(), 99);
    pages.PasteRect(rect, patch);
    qx::CopyBlock(patch, 0, 0, assembled_, rect.Left, rect.Top, rect.Width(), rect.Height());
    TBitmap32 whole;
    pages.CopyRect(pages.Extent(), whole);
    EXPECT_TRUE(qx::test::SamePixels(whole, assembled_));
}

// Each rectangle is placed against the 16-pixel page borders. The last two reach 64 x 48, past the
// 50 x 37 mosaic into the pages' extra pixels.
INSTANTIATE_TEST_SUITE_P(Rects, MosaicPagesRectTest,
                         ::testing::Values(TRectCase{"InsideOnePage", {18, 3, 30, 12}},
                                           TRectCase{"OverAColumnBorder", {10, 2, 22, 9}},
                                           TRectCase{"OverARowBorder", {33, 12, 40, 21}},
                                           TRectCase{"OverFourPages", {14, 13, 35, 35}},
                                           TRectCase{"PastTheMosaicIntoTheLastPage", {44, 30, 64, 48}},
                                           TRectCase{"EveryPage", {0, 0, 64, 48}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MosaicPagesTest, TheCacheStaysWithinItsBoundButKeepsChangedPages)
{
    // The bound is two pages' worth, far below the twelve pages, so reading every page in turn
    // forces earlier ones out.
    qx::TMosaicPages pages(project_, 2 * PageBytes());
    TBitmap32 part;
    for (int y = 0; y < 48; y += 16)
        for (int x = 0; x < 64; x += 16) {
            pages.CopyRect({x, y, x + 16, y + 16}, part);
            EXPECT_LE(pages.CachedBytes(), pages.CacheBound());
        }

    // Six changed pages stay, over the bound, until they are written.
    pages.PasteRect({10, 10, 40, 20}, qx::test::NoisePicture(30, 10, 5));
    ASSERT_EQ(pages.ChangedPages().size(), 6u);
    for (int y = 0; y < 48; y += 16)
        for (int x = 0; x < 64; x += 16)
            pages.CopyRect({x, y, x + 16, y + 16}, part);
    EXPECT_EQ(pages.ChangedPages().size(), 6u);
    // Changed pages may exceed the bound by at most their own bytes; after writing, the bound
    // holds again.
    EXPECT_LE(pages.CachedBytes(), pages.CacheBound() + 6 * PageBytes());
    pages.WriteChangedPages();
    EXPECT_LE(pages.CachedBytes(), pages.CacheBound());

    // What was dropped and read again still holds the pasted pixels.
    qx::CopyBlock(qx::test::NoisePicture(30, 10, 5), 0, 0, assembled_, 10, 10, 30, 10);
    pages.CopyRect(pages.Extent(), part);
    EXPECT_TRUE(qx::test::SamePixels(part, assembled_));
}

TEST_F(MosaicPagesTest, OnlyChangedPagesAreRewrittenWithTheBytesTheRenderWrites)
{
    // Every page's time is set a day back, so a page that gets rewritten shows a different time.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (int i = 0; i < grid_.Columns; ++i)
        for (int j = 0; j < grid_.Rows; ++j)
            fs::last_write_time(PageFile(i, j), old);
    std::vector<std::vector<char>> before;
    for (int i = 0; i < grid_.Columns; ++i)
        for (int j = 0; j < grid_.Rows; ++j)
            before.push_back(BytesOf(PageFile(i, j)));

    qx::TMosaicPages pages(project_);
    // Over the border of the last two pages of the bottom row, the last
    // carrying the resolution; and a paste of pixels already there.
    const TRect changed{40, 40, 56, 46};
    const TBitmap32 patch = qx::test::NoisePicture(changed.Width(), changed.Height(), 3);
    pages.PasteRect(changed, patch);
    pages.PasteRect({2, 2, 20, 6}, qx::CopiedRect(assembled_, {2, 2, 20, 6}));
    // The patch at x 40 to 56 crosses x = 48 within row 2, giving pages (2, 2) and (3, 2). The
    // second paste left pixels as they were and marks nothing.
    EXPECT_EQ(pages.ChangedPages(), (std::vector<qx::TPageRef>{{2, 2}, {3, 2}}));
    pages.WriteChangedPages();
    EXPECT_TRUE(pages.ChangedPages().empty());

    qx::CopyBlock(patch, 0, 0, assembled_, changed.Left, changed.Top, changed.Width(), changed.Height());
    const fs::path expected = fs::path(project_.Projectpath) / "expected";
    fs::create_directories(expected);
    std::size_t k = 0;
    for (int i = 0; i < grid_.Columns; ++i)
        for (int j = 0; j < grid_.Rows; ++j, ++k) {
            // A rewritten page must equal what WritePageFile writes for the updated picture, so
            // the expected file is made the same way in a side folder.
            const bool rewritten = j == 2 && (i == 2 || i == 3);
            EXPECT_EQ(fs::last_write_time(PageFile(i, j)) != old, rewritten) << i << ", " << j;
            if (!rewritten) {
                EXPECT_EQ(BytesOf(PageFile(i, j)), before[k]) << i << ", " << j;
                continue;
            }
            qx::WritePageFile(expected / "page.bmp", grid_, project_.PPI, i, j,
                              qx::CopiedRect(assembled_, grid_.Page(i, j)));
            EXPECT_EQ(BytesOf(PageFile(i, j)), BytesOf(expected / "page.bmp")) << i << ", " << j;
        }
}

TEST_F(MosaicPagesTest, AMissingOrWrongSizedPageIsRefusedWhenOpened)
{
    // Page (1, 2) is replaced by a picture one row short.
    qx::SaveBmp32(PageFile(1, 2), qx::test::NoisePicture(16, 15, 1));
    try {
        qx::TMosaicPages pages(project_);
        FAIL() << "a short page was taken";
    } catch (const qx::QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()), "The page file " + qx::QuotedPath(PageFile(1, 2)) +
                                             " holds 16 x 15 pixels, not the project's page size 16 x 16.");
    }
    fs::remove(PageFile(1, 2));
    // With the page gone altogether, opening still throws.
    EXPECT_THROW(qx::TMosaicPages{project_}, qx::QuiltixError);
}

} // namespace
