#include "matching/PhotoTable.h"

#include "matching/TileAssignment.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <span>

namespace qx {

namespace {

struct TKept {
    std::int64_t Key; // difference, then photo number
    TPhotoEvaluation Evaluation;
    bool operator<(const TKept& o) const { return Key < o.Key; }
};

std::int64_t RankKey(std::int32_t difference, int photo)
{
    return static_cast<std::int64_t>(difference) * (std::int64_t{1} << 32) + photo;
}

// The photos with the lowest bounds are compared first, so the list soon
// holds good photos and keeps most of the others out: about kFirstShare
// times the photos wanted, found from a sample of every kSampleStep-th
// bound.
constexpr int kFirstShare = 2;
constexpr int kSampleStep = 16;

std::int32_t FirstThreshold(std::span<const std::int32_t> bounds, int count)
{
    std::vector<std::int32_t> sample;
    sample.reserve(bounds.size() / kSampleStep + 1);
    for (std::size_t p = 0; p < bounds.size(); p += kSampleStep)
        sample.push_back(bounds[p]);
    const auto rank = static_cast<std::size_t>(kFirstShare * count / kSampleStep);
    if (rank >= sample.size())
        return std::numeric_limits<std::int32_t>::max();
    std::nth_element(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(rank), sample.end());
    return sample[rank];
}

// The photos whose bound passes, in photo order, of those the rules let
// take part. Every photo is written and only those that pass are counted,
// which saves a mispredicted branch for about every other photo; the
// bounds are read in order, which costs less than going back to them
// through a longer list of photos.
template <typename Passes>
std::vector<int> PhotosWhoseBound(std::span<const std::int32_t> bound, const TPhotoTable::TUsable& usable,
                                  Passes passes)
{
    const auto photos = std::make_unique_for_overwrite<int[]>(bound.size());
    std::size_t found = 0;
    for (std::size_t p = 0; p < bound.size(); ++p) {
        photos[found] = static_cast<int>(p);
        found += passes(bound[p]) ? 1 : 0;
    }
    std::vector<int> list(photos.get(), photos.get() + found);
    if (usable)
        std::erase_if(list, [&](int p) { return !usable(p); });
    return list;
}

// Puts k in place of the heap's top, its worst, and lets it sink to its
// place: one pass down the heap where popping and pushing take two.
void ReplaceWorst(std::vector<TKept>& heap, const TKept& k)
{
    const std::size_t n = heap.size();
    std::size_t hole = 0;
    for (std::size_t child = 1; child < n; child = 2 * hole + 1) {
        if (child + 1 < n && heap[child] < heap[child + 1])
            ++child;
        if (!(k < heap[child]))
            break;
        heap[hole] = heap[child];
        hole = child;
    }
    heap[hole] = k;
}

// The ranked photos in the order a scan from photo `start` meets them.
std::vector<const TRankedPhoto*> InScanOrder(const std::vector<TRankedPhoto>& ranked, int start, int n)
{
    std::vector<const TRankedPhoto*> order;
    order.reserve(ranked.size());
    for (const TRankedPhoto& r : ranked)
        order.push_back(&r);
    const auto turn = [&](const TRankedPhoto* r) {
        return r->Photo >= start ? r->Photo - start : r->Photo - start + n;
    };
    std::sort(order.begin(), order.end(),
              [&](const TRankedPhoto* a, const TRankedPhoto* b) { return turn(a) < turn(b); });
    return order;
}

// The photos compared are scattered over the table; fetching the next
// ones while one is compared hides most of the wait for memory.
constexpr std::size_t kPrefetchAhead = 6;

} // namespace

TPhotoTable::TPhotoTable(std::vector<TPreparedPhoto> photos, const TCurveTable& enhance)
    : photos_(std::move(photos)), sums_(photos_), enhance_(enhance)
{
}

TCellBounds TPhotoTable::BoundsFor(const TTileFeature& cell, bool allowHorzFlip, bool allowVertFlip,
                                   const TWeightVector& weights) const
{
    return TCellBounds(cell, allowHorzFlip, allowVertFlip, weights, enhance_);
}

void TPhotoTable::Prefetch(int p) const
{
    const auto* bytes = reinterpret_cast<const char*>(&photos_[static_cast<std::size_t>(p)]);
    for (std::size_t at = 0; at < sizeof(TPreparedPhoto); at += 64)
        __builtin_prefetch(bytes + at);
}

TPhotoEvaluation TPhotoTable::Evaluate(const TCellMatcher& matcher, int p) const
{
    const TMatchResult m = matcher.Curve(photos_[static_cast<std::size_t>(p)], enhance_);
    return TPhotoEvaluation{m.Difference, 0, m.FlipV, m.FlipH};
}

void TPhotoTable::LowerBounds(const TCellBounds& bounds, std::span<std::int32_t> out) const
{
    bounds.LowerBounds(sums_, 0, out.first(photos_.size()));
}

std::unique_ptr<std::int32_t[]> TPhotoTable::BoundsOfAll(const TCellBounds& bounds) const
{
    auto all = std::make_unique_for_overwrite<std::int32_t[]>(photos_.size());
    LowerBounds(bounds, std::span(all.get(), photos_.size()));
    return all;
}

std::vector<TRankedPhoto> TPhotoTable::Best(const TCellMatcher& matcher, const TCellBounds& bounds, int count,
                                            const TUsable& usable) const
{
    const std::unique_ptr<std::int32_t[]> bounded = BoundsOfAll(bounds);
    const std::span<const std::int32_t> bound(bounded.get(), photos_.size());
    // The kept photos as a heap, the worst on top. A photo is passed over
    // only when its bound exceeds the worst kept difference: at equal
    // differences a smaller photo number still ranks before the worst.
    std::vector<TKept> kept;
    const auto worst = [&] {
        return static_cast<int>(kept.size()) == count ? static_cast<std::int32_t>(kept.front().Key >> 32)
                                                      : std::numeric_limits<std::int32_t>::max();
    };
    const auto offer = [&](const std::vector<int>& photos) {
        for (std::size_t i = 0; i < photos.size(); ++i) {
            if (i + kPrefetchAhead < photos.size())
                Prefetch(photos[i + kPrefetchAhead]);
            const int p = photos[i];
            if (bound[static_cast<std::size_t>(p)] > worst())
                continue;
            const TPhotoEvaluation e = Evaluate(matcher, p);
            const TKept k{RankKey(e.Difference, p), e};
            if (static_cast<int>(kept.size()) < count) {
                kept.push_back(k);
                std::push_heap(kept.begin(), kept.end());
            } else if (k.Key < kept.front().Key) {
                ReplaceWorst(kept, k);
            }
        }
    };
    if (count > 0) {
        const std::int32_t first = FirstThreshold(bound, count);
        offer(PhotosWhoseBound(bound, usable, [=](std::int32_t b) { return b <= first; }));
        // Every photo the worst difference still lets in lies above the
        // first threshold.
        if (const std::int32_t w = worst(); w > first)
            offer(PhotosWhoseBound(bound, usable, [=](std::int32_t b) { return (b > first) & (b <= w); }));
    }
    std::sort(kept.begin(), kept.end());
    std::vector<TRankedPhoto> ranked;
    ranked.reserve(kept.size());
    for (const TKept& k : kept)
        ranked.push_back(TRankedPhoto{static_cast<int>(k.Key & 0xFFFFFFFF), k.Evaluation});
    return ranked;
}

void TPhotoTable::Scan(int start, const TCellMatcher& matcher, const TCellBounds& bounds, const TUsable& usable,
                       const TRanking& known, const std::function<std::int32_t()>& threshold,
                       const std::function<void(int, const TPhotoEvaluation&)>& offer) const
{
    const std::unique_ptr<std::int32_t[]> bound = BoundsOfAll(bounds);
    const int n = PhotoCount();
    const std::vector<const TRankedPhoto*> ranked = InScanOrder(known.Best, start, n);
    auto nextRanked = ranked.begin();
    std::int32_t limit = threshold();
    for (int t = 0; t < n; ++t) {
        const int p = start + t < n ? start + t : start + t - n;
        const TRankedPhoto* r = nextRanked != ranked.end() && (*nextRanked)->Photo == p ? *nextRanked++ : nullptr;
        const std::int32_t least =
            r ? r->Evaluation.Difference : std::max(bound[static_cast<std::size_t>(p)], known.Floor);
        if (least >= limit || (usable && !usable(p)))
            continue;
        offer(p, r ? r->Evaluation : Evaluate(matcher, p));
        limit = threshold();
    }
}

std::optional<TPhotoTable> PhotoTableFor(const Session& session)
{
    const TqxProject07& project = session.CurrentProject;
    if (project.RotateTiles)
        return std::nullopt;
    const int n = MatchablePhotoCount(session);
    std::vector<TPreparedPhoto> prepared;
    prepared.reserve(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p)
        prepared.push_back(PreparePhoto(session.PhotoIndex.TileInfo(p).Feature, project.MonoCellImage));
    return std::optional<TPhotoTable>(std::in_place, std::move(prepared), project.EnhanceTable);
}

TCellBounds CellBoundsFor(const Session& session, const TMosaicCell& cell, int layer, const TPhotoTable& photos)
{
    const TqxProject07& project = session.CurrentProject;
    return photos.BoundsFor(cell.Feature, project.AllowHorzFlip, project.AllowVertFlip,
                            session.LayerWeights.at(static_cast<std::size_t>(layer)));
}

} // namespace qx
