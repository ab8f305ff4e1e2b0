#pragma once

#include "imaging/MosaicPixels.h"
#include "project/PageGrid.h"
#include "project/TqxProject07.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace qx {

// Which page of the grid: column I, row J.
struct TPageRef {
    int I = 0;
    int J = 0;
    bool operator==(const TPageRef&) const = default;
};

// A finished mosaic held as its page files in the project folder. Pages are
// read when a rectangle first needs them and kept in a cache bounded in
// bytes, the least recently used going first; a page with unsaved changes
// is never dropped, so the cache may pass its bound by those pages (and it
// always holds the page in use). The whole mosaic is never held. Writing
// back replaces only the changed pages. Not thread-safe.
class TMosaicPages final : public TMosaicPixels {
public:
    static constexpr std::size_t kDefaultCacheBytes = std::size_t{256} << 20;

    // The pages of the project's folder, grid and PPI. Checks that every
    // page file is there with the page size; throws QuiltixError naming
    // the first that is not. Reads no pixels yet.
    explicit TMosaicPages(const TqxProject07& project, std::size_t cacheBytes = kDefaultCacheBytes);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    TRect Extent() const override { return grid_.Extent(); }
    TImageSize Block() const override { return {grid_.PageWidth, grid_.PageHeight}; }
    const TPageGrid& Grid() const { return grid_; }
    std::filesystem::path PageFile(TPageRef page) const;

    void CopyRect(const TRect& rect, TBitmap32& out) override;
    void PasteRect(const TRect& rect, const TBitmap32& in) override;

    // The pages whose pixels a paste changed since they were read or last
    // written, in file order (x0y0, x0y1, x1y0, ...).
    std::vector<TPageRef> ChangedPages() const;
    // Replaces each changed page file atomically with the bytes the render
    // would write for it, the last page's resolution included. Throws
    // QuiltixError naming the page that could not be written; the pages
    // written before it count as saved.
    void WriteChangedPages();

    std::size_t CacheBound() const { return bound_; }
    std::size_t CachedBytes() const { return cachedBytes_; }

private:
    struct TCachedPage {
        TBitmap32 Pixels;
        std::uint64_t LastUse = 0;
        bool Changed = false;
    };
    using TCache = std::map<std::pair<int, int>, TCachedPage>;

    TCachedPage& Page(int i, int j);
    void ReadPage(int i, int j, TBitmap32& pixels) const;
    void DropBeyondBound(const TCache::const_iterator& keep);
    // Calls visit(page, part of rect on that page) for every page rect touches.
    template <class Visit> void ForEachPage(const TRect& rect, Visit visit);

    std::filesystem::path folder_;
    TPageGrid grid_;
    int width_ = 0;
    int height_ = 0;
    int ppi_ = 0;
    std::size_t bound_ = 0;
    std::size_t cachedBytes_ = 0;
    std::uint64_t clock_ = 0;
    TCache cache_;
};

} // namespace qx
