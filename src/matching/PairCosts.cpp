/*
 * Prices a cell and photo pair as the table's difference, raised by a seeded per-pair percentage,
 * plus kOverLimitCost where the pair breaks a limit and the cell's exemption does not cover it.
 * The constructor fixes each cell's exemption once: its closest usable photo, or every photo where
 * none keeps within the limits. Cheapest walks photos by lower bound plus price and compares in
 * full only until no photo left can cost less than the count-th kept. Sample and WithoutLimits
 * build new instances over the same table.
 */
#include "matching/PairCosts.h"

#include "common/WorkerPool.h"

#include <algorithm>

namespace qx {

namespace {

// A well-mixed 64-bit hash (splitmix64's finaliser), so that every pair of
// a seed draws its own share independently of its neighbours'.
std::uint64_t Mixed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr int kCellsPerSlice = 256;

bool CheaperFirst(const TPricedPhoto& a, const TPricedPhoto& b)
{
    return a.Cost != b.Cost ? a.Cost < b.Cost : a.Photo < b.Photo;
}

} // namespace

TPairCosts::TPairCosts(const TPhotoTable& photos, std::vector<TBlockColor> averages,
                       std::vector<TPlacementCell> cells, TPairRules rules, std::vector<std::uint8_t> usable,
                       TWorkerPool* workers)
    : photos_(photos), averages_(std::move(averages)), cells_(std::move(cells)), rules_(rules),
      usable_(std::move(usable)), exempt_(cells_.size(), kEveryPhoto)
{
    // Each call makes its own bounds scratch, so slices on different workers never share one, and
    // each exempt_ entry has one writer.
    const std::function<void(int, int)> mark = [&](int begin, int end) {
        std::vector<std::int32_t> bounds(static_cast<std::size_t>(PhotoCount()));
        for (int c = begin; c < end; ++c)
            exempt_[static_cast<std::size_t>(c)] = ExemptPhoto(c, bounds);
    };
    if (workers)
        workers->ForSlices(CellCount(), kCellsPerSlice, mark);
    else
        mark(0, CellCount());
}

bool TPairCosts::OverColourLimits(int c, int p) const
{
    const TColourStatistics colour =
        ColourStatisticsOf(Cell(c).Feature->Words[1], averages_[static_cast<std::size_t>(p)], rules_.Mono);
    return qx::OverColourLimits(colour, rules_.Limits);
}

bool TPairCosts::OverLimits(int c, int p, std::int32_t difference) const
{
    return OverColourLimits(c, p) || OverShapeLimit(difference, rules_.Limits);
}

bool TPairCosts::Penalised(int c, int p) const
{
    // kEveryPhoto exempts every photo of the cell; otherwise only the cell's closest photo escapes
    // the penalty.
    const int exempt = exempt_[static_cast<std::size_t>(c)];
    return exempt != kEveryPhoto && exempt != p;
}

int TPairCosts::ExemptPhoto(int c, std::vector<std::int32_t>& bounds) const
{
    const TCellPricing pricing = PricingFor(c);
    const TPhotoTable::TUsable usable =
        usable_.empty() ? TPhotoTable::TUsable{} : [&](int p) { return usable_[static_cast<std::size_t>(p)] != 0; };
    // With no usable photo, Best returns nothing and every photo of the cell is exempt.
    const std::vector<TRankedPhoto> closest = photos_.Best(pricing.Matcher, pricing.Bounds, 1, usable);
    if (closest.empty() || !AnyPhotoWithinLimits(c, pricing, bounds))
        return kEveryPhoto;
    return closest.front().Photo;
}

bool TPairCosts::AnyPhotoWithinLimits(int c, const TCellPricing& pricing, std::vector<std::int32_t>& bounds) const
{
    LowerBounds(pricing, bounds);
    const TDifferenceLimits& limits = rules_.Limits;
    const std::int64_t shapeLimit = ShapeLimitOf(limits);
    for (int p = 0; p < PhotoCount(); ++p) {
        const auto at = static_cast<std::size_t>(p);
        // A photo whose lower bound already exceeds the shape limit cannot keep within it, so it
        // is skipped without a full comparison; the loop stops at the first photo within both
        // limits.
        if (bounds[at] > shapeLimit || (!usable_.empty() && !usable_[at]))
            continue;
        if (!OverColourLimits(c, p) && !OverShapeLimit(photos_.Evaluate(pricing.Matcher, p).Difference, limits))
            return true;
    }
    return false;
}

TPairCosts::TCellPricing TPairCosts::PricingFor(int c) const
{
    const TPlacementCell& cell = Cell(c);
    return TCellPricing{MatcherFor(c),
                        photos_.BoundsFor(*cell.Feature, rules_.AllowHorzFlip, rules_.AllowVertFlip, *cell.Weights)};
}

TCellMatcher TPairCosts::MatcherFor(int c) const
{
    const TPlacementCell& cell = Cell(c);
    return TCellMatcher(*cell.Feature, rules_.Mono, rules_.AllowHorzFlip, rules_.AllowVertFlip, *cell.Weights);
}

std::int64_t TPairCosts::Raised(int c, int p, std::int32_t difference) const
{
    if (rules_.RandomLevel <= 1)
        return difference;
    // Cell in the upper 32 bits and photo in the lower, so each pair hashes from its own key
    // before the seed is mixed in.
    const std::uint64_t pair = (static_cast<std::uint64_t>(c) << 32) | static_cast<std::uint32_t>(p);
    const auto percent = static_cast<std::int64_t>(Mixed(rules_.Seed ^ Mixed(pair)) %
                                                   static_cast<std::uint64_t>(rules_.RandomLevel));
    // E.g. difference 1000, RandomLevel 10 and a draw of 7 give 1000 + 1000 * 7 / 100 = 1070; the
    // division truncates.
    return difference + static_cast<std::int64_t>(difference) * percent / 100;
}

std::int64_t TPairCosts::Cost(int c, const TCellMatcher& matcher, int p) const
{
    const std::int32_t difference = photos_.Evaluate(matcher, p).Difference;
    const bool over = Penalised(c, p) && OverLimits(c, p, difference);
    return Raised(c, p, difference) + (over ? kOverLimitCost : 0);
}

void TPairCosts::LowerBounds(const TCellPricing& pricing, std::span<std::int32_t> bounds) const
{
    photos_.LowerBounds(pricing.Bounds, bounds);
}

std::int64_t TPairCosts::LeastCost(int c, int p, std::int32_t bound) const
{
    if (!Penalised(c, p))
        return bound;
    // Colour limits follow from the cell feature and the photo's average alone, so they are tested
    // without comparing; the shape limit cannot be judged from a bound, so it adds nothing here.
    return bound + (OverColourLimits(c, p) ? kOverLimitCost : 0);
}

std::vector<TPricedPhoto> TPairCosts::Cheapest(int c, int count, const TPhotoTable::TUsable& usable,
                                               std::span<const std::int64_t> prices) const
{
    const TCellPricing pricing = PricingFor(c);
    std::vector<std::int32_t> bounds(static_cast<std::size_t>(PhotoCount()));
    LowerBounds(pricing, bounds);
    const auto price = [&](int p) { return prices.empty() ? 0 : prices[static_cast<std::size_t>(p)]; };
    // Photos by the least their cost plus price can be; they are compared
    // in that order until none left can beat the count-th best found. Only
    // those compared are asked whether they are usable: a test that looks
    // round the cell costs more than the bound.
    std::vector<TPricedPhoto> least(static_cast<std::size_t>(PhotoCount()));
    for (int p = 0; p < PhotoCount(); ++p)
        least[static_cast<std::size_t>(p)] =
            TPricedPhoto{p, LeastCost(c, p, bounds[static_cast<std::size_t>(p)]) + price(p)};
    std::vector<TPricedPhoto> best; // a heap by priced cost, the dearest on top
    const auto dearer = [&](const TPricedPhoto& a, const TPricedPhoto& b) { return CheaperFirst(a, b); };
    for (std::size_t sorted = 0, at = 0; at < least.size(); ++at) {
        if (at == sorted) {
            // Sorted a share at a time: most searches stop early.
            const std::size_t more = std::min(least.size(), std::max<std::size_t>(2 * at, 4 * count + 16));
            const auto from = least.begin() + static_cast<std::ptrdiff_t>(at);
            const auto to = least.begin() + static_cast<std::ptrdiff_t>(more);
            std::nth_element(from, to - 1, least.end(), CheaperFirst);
            std::sort(from, to, CheaperFirst);
            sorted = more;
        }
        const TPricedPhoto& next = least[at];
        // least rises from here on, so once count photos are kept and the next bound is not below
        // the dearest kept, no later photo can cost less; count 0 stops at once with an empty
        // result.
        if (static_cast<int>(best.size()) == count && next.Cost >= best.front().Cost)
            break;
        if (usable && !usable(next.Photo))
            continue;
        const TPricedPhoto priced{next.Photo, Cost(c, pricing, next.Photo) + price(next.Photo)};
        if (static_cast<int>(best.size()) < count) {
            best.push_back(priced);
            std::push_heap(best.begin(), best.end(), dearer);
        } else if (CheaperFirst(priced, best.front())) {
            std::pop_heap(best.begin(), best.end(), dearer);
            best.back() = priced;
            std::push_heap(best.begin(), best.end(), dearer);
        }
    }
    std::sort(best.begin(), best.end(), CheaperFirst);
    // Prices served only to rank the photos; the costs handed back are the pair costs alone.
    for (TPricedPhoto& b : best)
        b.Cost -= price(b.Photo);
    return best;
}

TPairCosts TPairCosts::WithoutLimits() const
{
    TPairCosts free(*this);
    // With every cell at kEveryPhoto, Penalised is false for all pairs, so no cost carries the
    // penalty.
    std::fill(free.exempt_.begin(), free.exempt_.end(), kEveryPhoto);
    return free;
}

TPairCosts TPairCosts::Sample(int step, TWorkerPool* workers) const
{
    std::vector<TPlacementCell> sampled;
    // A step below 1 counts as 1; the new instance works out the exemptions again for the sampled
    // cells.
    for (int c = 0; c < CellCount(); c += std::max(step, 1))
        sampled.push_back(Cell(c));
    return TPairCosts(photos_, averages_, std::move(sampled), rules_, usable_, workers);
}

} // namespace qx
