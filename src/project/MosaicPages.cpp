/*
 * Holds a large mosaic as a grid of page bitmap files in the project folder and reads and writes
 * rectangles across them through a byte-bounded cache. The constructor opens every page once to
 * check its size. CopyRect and PasteRect split a rectangle into per-page parts with ForEachPage
 * and get each page through Page, which loads missing pages and evicts the least recently used
 * unchanged ones once the bound is passed. Changed pages stay cached until WriteChangedPages saves
 * them and clears their flags, after which they can be evicted too.
 */
#include "project/MosaicPages.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/BmpRowReader.h"

#include <algorithm>

namespace qx {

namespace {

std::size_t BytesOf(const TPageGrid& grid)
{
    // Every page has the same size, so each cached page costs the same. Casting before multiplying
    // keeps large pages from overflowing int.
    return static_cast<std::size_t>(grid.PageWidth) * static_cast<std::size_t>(grid.PageHeight) * sizeof(TColor32);
}

TRect Overlap(const TRect& a, const TRect& b)
{
    // The result may have zero or negative width or height, and callers check for that.
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

void CheckPageSize(const std::filesystem::path& file, const TBmpRowReader& page, const TPageGrid& grid)
{
    if (page.Width() != grid.PageWidth || page.Height() != grid.PageHeight)
        throw QuiltixError("The page file " + QuotedPath(file) + " holds " + std::to_string(page.Width()) + " x " +
                           std::to_string(page.Height()) + " pixels, not the project's page size " +
                           std::to_string(grid.PageWidth) + " x " + std::to_string(grid.PageHeight) + ".");
}

} // namespace

TMosaicPages::TMosaicPages(const TqxProject07& project, std::size_t cacheBytes)
    : folder_(project.Projectpath), grid_(PageGridOf(project)), width_(project.MosaicWidth),
      height_(project.MosaicHeight), ppi_(project.PPI), bound_(cacheBytes)
{
    for (int i = 0; i < grid_.Columns; ++i)
        for (int j = 0; j < grid_.Rows; ++j) {
            const std::filesystem::path file = PageFile({i, j});
            // A page of the wrong size throws QuiltixError while the object is being built.
            CheckPageSize(file, TBmpRowReader(file), grid_);
        }
}

std::filesystem::path TMosaicPages::PageFile(TPageRef page) const
{
    return folder_ / PageFileName(grid_, page.I, page.J);
}

void TMosaicPages::ReadPage(int i, int j, TBitmap32& pixels) const
{
    const std::filesystem::path file = PageFile({i, j});
    TBmpRowReader reader(file);
    // The size is checked again on every read, not only in the constructor.
    CheckPageSize(file, reader, grid_);
    pixels.SetSize(grid_.PageWidth, grid_.PageHeight);
    for (int y = 0; y < grid_.PageHeight; ++y)
        reader.ReadRow(y, pixels.ScanLine(y));
}

void TMosaicPages::DropBeyondBound(const TCache::const_iterator& keep)
{
    // Eviction finds the oldest page by scanning the whole cache. The page just loaded and changed
    // pages are never evicted. If only those remain, the loop stops with the cache still over the
    // bound.
    while (cachedBytes_ > bound_) {
        auto oldest = cache_.end();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (it != keep && !it->second.Changed &&
                (oldest == cache_.end() || it->second.LastUse < oldest->second.LastUse))
                oldest = it;
        if (oldest == cache_.end())
            return;
        cachedBytes_ -= BytesOf(grid_);
        cache_.erase(oldest);
    }
}

TMosaicPages::TCachedPage& TMosaicPages::Page(int i, int j)
{
    auto found = cache_.find({i, j});
    if (found == cache_.end()) {
        TCachedPage page;
        ReadPage(i, j, page.Pixels);
        // The page is cached only after ReadPage succeeds, so a failed read leaves cache_ and
        // cachedBytes_ unchanged.
        found = cache_.emplace(std::make_pair(i, j), std::move(page)).first;
        cachedBytes_ += BytesOf(grid_);
        // Passing found as the page to keep ensures eviction cannot erase the page about to be
        // returned.
        DropBeyondBound(found);
    }
    // Each access raises clock_, so no two uses share a stamp.
    found->second.LastUse = ++clock_;
    return found->second;
}

template <class Visit> void TMosaicPages::ForEachPage(const TRect& rect, Visit visit)
{
    // Parts of rect outside the mosaic are skipped.
    const TRect inside = Overlap(rect, grid_.Extent());
    if (inside.Width() <= 0 || inside.Height() <= 0)
        return;
    // For example, with PageWidth 1000, Left 950 and Right 2100, the columns run from 0 to 2099 /
    // 1000 = 2.
    for (int i = inside.Left / grid_.PageWidth; i <= (inside.Right - 1) / grid_.PageWidth; ++i)
        for (int j = inside.Top / grid_.PageHeight; j <= (inside.Bottom - 1) / grid_.PageHeight; ++j)
            visit(i, j, Overlap(inside, grid_.Page(i, j)));
}

void TMosaicPages::CopyRect(const TRect& rect, TBitmap32& out)
{
    out.SetSize(rect.Width(), rect.Height());
    ForEachPage(rect, [&](int i, int j, const TRect& part) {
        const TRect page = grid_.Page(i, j);
        // The source offset is measured from the page's corner, and the destination offset from
        // rect's corner.
        CopyBlock(Page(i, j).Pixels, part.Left - page.Left, part.Top - page.Top, out, part.Left - rect.Left,
                  part.Top - rect.Top, part.Width(), part.Height());
    });
}

void TMosaicPages::PasteRect(const TRect& rect, const TBitmap32& in)
{
    // in is read at positions relative to rect, so it must be at least rect's size.
    ForEachPage(rect, [&](int i, int j, const TRect& part) {
        const TRect page = grid_.Page(i, j);
        TCachedPage& cached = Page(i, j);
        const int fromX = part.Left - rect.Left;
        const int toX = part.Left - page.Left;
        for (int y = part.Top; y < part.Bottom; ++y) {
            const TColor32* from = in.ScanLine(y - rect.Top) + fromX;
            TColor32* to = cached.Pixels.ScanLine(y - page.Top) + toX;
            // A paste that leaves the pixels as they were (an undone edit,
            // the same photo again) gives no page to write.
            if (!std::equal(from, from + part.Width(), to)) {
                std::copy(from, from + part.Width(), to);
                cached.Changed = true;
            }
        }
    });
}

std::vector<TPageRef> TMosaicPages::ChangedPages() const
{
    std::vector<TPageRef> changed;
    for (const auto& [at, page] : cache_)
        if (page.Changed)
            changed.push_back({at.first, at.second});
    return changed;
}

void TMosaicPages::WriteChangedPages()
{
    for (auto& [at, page] : cache_) {
        if (!page.Changed)
            continue;
        // Each flag is cleared only after its page is written, so a throw leaves the unwritten
        // pages still marked.
        WritePageFile(PageFile({at.first, at.second}), grid_, ppi_, at.first, at.second, page.Pixels);
        page.Changed = false;
    }
    // Passing end() exempts no page, so pages just written can now be evicted to return to the
    // bound.
    DropBeyondBound(cache_.end());
}

} // namespace qx
