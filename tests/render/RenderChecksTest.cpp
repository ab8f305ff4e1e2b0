/*
 * Table test for the size checks run before a render. Each row sets mosaic and page sizes on a
 * project with 48 x 36 cells and expects CheckRenderSizes either to accept them or to throw one
 * exact refusal, given 1024 MB of memory.
 */
#include "common/QuiltixError.h"
#include "project/TqxProject07.h"
#include "render/RenderChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct TSizeCase {
    int MosaicWidth, MosaicHeight, PageWidth, PageHeight;
    std::string Refusal; // empty: accepted
};

// Sizes a job cannot carry out are refused with the sizes, page count or
// megabytes before anything is allocated or written.
TEST(RenderChecks, RefusesSizesAJobCannotCarryOut)
{
    // 1 << 30 bytes, which the messages call 1024 MB.
    const std::uint64_t memory = std::uint64_t{1024} << 20;
    // The memory figures match four bytes a pixel: 32768 x 8192 needs exactly 1024 MB and is
    // accepted, while twice that height needs 2048 MB and is refused. INT_MAX sides are refused by
    // the 32768 side limit rather than by the memory check. Page counts round up: 2000 / 48 gives
    // 42 columns and 1000 / 36 gives 28 rows, 1176 pages; 47-pixel pages give 22 columns of 1024.
    const TSizeCase rows[] = {
        {1024, 768, 1024, 768, ""},
        {1024, 768, 256, 192, ""},
        {32768, 8192, 32768, 8192, ""},
        {0, 768, 1024, 768, "The mosaic size of 0 x 768 pixels cannot be rendered; both sides must be at least one pixel."},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX,
         "The mosaic size of 2147483647 x 2147483647 pixels cannot be rendered; a side may be at most 32768 pixels."},
        {32769, 10, 32769, 10,
         "The mosaic size of 32769 x 10 pixels cannot be rendered; a side may be at most 32768 pixels."},
        {32768, 16384, 32768, 16384,
         "The mosaic of 32768 x 16384 pixels needs 2048 MB of memory, more than the 1024 MB this computer has."},
        {1024, 768, 0, 0, "The page size of 0 x 0 pixels cannot be used; a side must be 1 to 32768 pixels."},
        {1024, 768, -5, 100, "The page size of -5 x 100 pixels cannot be used; a side must be 1 to 32768 pixels."},
        {1024, 768, 40000, 768, "The page size of 40000 x 768 pixels cannot be used; a side must be 1 to 32768 pixels."},
        {1024, 768, 2, 2,
         "Pages of 2 x 2 pixels would cut the mosaic into 512 x 384 = 196608 pages, more than the 1000 a render "
         "may write."},
        {1024, 768, 64, 48, ""},
        {2000, 1000, 48, 36,
         "Pages of 48 x 36 pixels would cut the mosaic into 42 x 28 = 1176 pages, more than the 1000 a render may "
         "write."},
        {1024, 768, 47, 768,
         "Pages of 47 x 768 pixels are smaller than one cell of 48 x 36 pixels and would cut the mosaic into 22 x "
         "1 = 22 pages."},
        {40, 30, 40, 30, ""},
    };
    for (const TSizeCase& row : rows) {
        SCOPED_TRACE(std::to_string(row.MosaicWidth) + " x " + std::to_string(row.MosaicHeight) + ", pages " +
                     std::to_string(row.PageWidth) + " x " + std::to_string(row.PageHeight));
        qx::TqxProject07 project;
        project.MosaicWidth = row.MosaicWidth;
        project.MosaicHeight = row.MosaicHeight;
        project.PageWidth = row.PageWidth;
        project.PageHeight = row.PageHeight;
        project.CellWidth = 48;
        project.CellHeight = 36;
        try {
            qx::CheckRenderSizes(project, memory);
            // An empty Refusal means the call must return without throwing.
            EXPECT_EQ(row.Refusal, "") << "accepted";
        } catch (const qx::QuiltixError& e) {
            EXPECT_EQ(e.what(), row.Refusal);
        }
    }
}

} // namespace
