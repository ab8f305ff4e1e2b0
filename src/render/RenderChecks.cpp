/*
 * Validates a project's mosaic and page sizes before a render allocates or writes anything.
 * CheckRenderSizes runs CheckMosaicSize first and then CheckPages, so the page count is worked out
 * only for a mosaic whose sides are positive. Each refusal throws QuiltixError with the sizes
 * written out.
 */
#include "render/RenderChecks.h"

#include "common/QuiltixError.h"
#include "imaging/PictureLimits.h"
#include "project/TqxProject07.h"

#include <string>

namespace qx {

namespace {

// 1048576 bytes, used to round the megabytes needed up and the megabytes available down.
constexpr std::uint64_t kMegabyte = 1 << 20;

std::string SizeText(std::int64_t width, std::int64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

bool SideFits(std::int32_t side)
{
    return side >= 1 && side <= kMaxImageSide;
}

std::int64_t PagesAlong(std::int64_t length, std::int64_t page)
{
    // Ceiling division: a mosaic 1000 wide with pages 400 wide needs (1000 + 399) / 400 = 3
    // columns.
    return (length + page - 1) / page;
}

void CheckPages(const TqxProject07& project)
{
    const std::string size = SizeText(project.PageWidth, project.PageHeight);
    // The page sides are checked before they are used as divisors below.
    if (!SideFits(project.PageWidth) || !SideFits(project.PageHeight))
        throw QuiltixError("The page size of " + size + " cannot be used; a side must be 1 to " +
                           std::to_string(kMaxImageSide) + " pixels.");
    const std::int64_t columns = PagesAlong(project.MosaicWidth, project.PageWidth);
    const std::int64_t rows = PagesAlong(project.MosaicHeight, project.PageHeight);
    const std::int64_t pages = columns * rows;
    const std::string count =
        std::to_string(columns) + " x " + std::to_string(rows) + " = " + std::to_string(pages) + " pages";
    if (pages > kMaxRenderPages)
        throw QuiltixError("Pages of " + size + " would cut the mosaic into " + count + ", more than the " +
                           std::to_string(kMaxRenderPages) + " a render may write.");
    // With one page, that page covers the whole mosaic, so its size against a cell does not
    // matter.
    if (pages > 1 && (project.PageWidth < project.CellWidth || project.PageHeight < project.CellHeight))
        throw QuiltixError("Pages of " + size + " are smaller than one cell of " +
                           SizeText(project.CellWidth, project.CellHeight) + " and would cut the mosaic into " +
                           count + ".");
}

} // namespace

void CheckMosaicSize(const TqxProject07& project, std::uint64_t memoryBytes)
{
    const std::string size = SizeText(project.MosaicWidth, project.MosaicHeight);
    if (project.MosaicWidth < 1 || project.MosaicHeight < 1)
        throw QuiltixError("The mosaic size of " + size +
                           " cannot be rendered; both sides must be at least one pixel.");
    if (!SideFits(project.MosaicWidth) || !SideFits(project.MosaicHeight))
        throw QuiltixError("The mosaic size of " + size + " cannot be rendered; a side may be at most " +
                           std::to_string(kMaxImageSide) + " pixels.");
    // Four bytes a pixel: 10000 x 10000 needs 400000000 bytes, reported as 382 MB.
    const std::uint64_t bytes = static_cast<std::uint64_t>(project.MosaicWidth) * project.MosaicHeight * 4;
    if (bytes > memoryBytes)
        throw QuiltixError("The mosaic of " + size + " needs " + std::to_string((bytes + kMegabyte - 1) / kMegabyte) +
                           " MB of memory, more than the " + std::to_string(memoryBytes / kMegabyte) +
                           " MB this computer has.");
}

void CheckRenderSizes(const TqxProject07& project, std::uint64_t memoryBytes)
{
    CheckMosaicSize(project, memoryBytes);
    CheckPages(project);
}

} // namespace qx
