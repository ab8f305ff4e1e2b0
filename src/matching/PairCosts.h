#pragma once

#include "imaging/TBitmap32.h"
#include "imaging/TBlockColor.h"
#include "matching/PhotoEvaluation.h"
#include "matching/PhotoTable.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace qx {

class TWorkerPool;

// One cell as the best overall placement sees it.
struct TPlacementCell {
    const TTileFeature* Feature = nullptr;  // measured on the main image
    const TWeightVector* Weights = nullptr; // its layer's
    TRect Rect;
};

// What a pair's cost follows besides the cell and the photo.
struct TPairRules {
    bool Mono = false;
    bool AllowHorzFlip = false;
    bool AllowVertFlip = false;
    TDifferenceLimits Limits;
    // 1 (or less) leaves differences as they are; r raises each pair's by
    // a seeded share of 0 .. r - 1 percent, so near ties fall differently
    // from one seed to the next.
    int RandomLevel = 1;
    std::uint64_t Seed = 0;
};

// A photo's cost for one cell.
struct TPricedPhoto {
    int Photo = 0;
    std::int64_t Cost = 0;
};

// The cost of showing a photo in a cell, for placing all cells together:
// the candidate search's difference (layer weights, mirrors, enhance curve,
// mono), raised as RandomLevel says, plus kOverLimitCost when the pair
// breaks a difference limit, as the candidate list strikes such photos
// out: except the cell's closest photo, which a list always keeps, and
// except where no photo keeps within the limits for that cell. So a photo
// beyond the limits takes a cell only where no photo within them can.
// Costs never fall below the photo table's bounds. Keeps
// references to the table and the cells' features and weights, which must
// outlive it; read-only once made, so any number of threads may price at
// once.
class TPairCosts {
public:
    // More than any pair within the limits can cost.
    static constexpr std::int64_t kOverLimitCost = std::int64_t{1} << 28;

    // averages[p] is photo p's whole-picture average (word 1); usable[p]
    // says whether photo p may be placed at all (empty: every photo).
    // Finds, on the workers when there are any, the cells a usable photo
    // suits within the limits.
    TPairCosts(const TPhotoTable& photos, std::vector<TBlockColor> averages, std::vector<TPlacementCell> cells,
               TPairRules rules, std::vector<std::uint8_t> usable = {}, TWorkerPool* workers = nullptr);

    int CellCount() const { return static_cast<int>(cells_.size()); }
    int PhotoCount() const { return photos_.PhotoCount(); }
    const TPlacementCell& Cell(int c) const { return cells_[static_cast<std::size_t>(c)]; }

    // What comparing many photos with cell c needs, made once per cell.
    struct TCellPricing {
        TCellMatcher Matcher;
        TCellBounds Bounds;
    };
    TCellPricing PricingFor(int c) const;
    // Only the matcher, for a few comparisons with the cell.
    TCellMatcher MatcherFor(int c) const;

    std::int64_t Cost(int c, const TCellMatcher& matcher, int p) const;
    std::int64_t Cost(int c, const TCellPricing& pricing, int p) const { return Cost(c, pricing.Matcher, p); }
    std::int64_t Cost(int c, int p) const { return Cost(c, MatcherFor(c), p); }
    // bounds[p] for every photo: never more than Cost(c, p).
    void LowerBounds(const TCellPricing& pricing, std::span<std::int32_t> bounds) const;

    // The least Cost(c, p) can be for a photo whose difference is at least
    // `bound`: the bound, and the penalty where the averages alone break
    // the colour limits.
    std::int64_t LeastCost(int c, int p, std::int32_t bound) const;

    // The `count` photos of cell c, among those usable() allows, whose cost
    // plus prices[p] (each 0 when prices is empty) is least, by that sum and
    // then photo number; fewer when fewer take part. The costs returned
    // leave the prices out.
    std::vector<TPricedPhoto> Cheapest(int c, int count, const TPhotoTable::TUsable& usable = {},
                                       std::span<const std::int64_t> prices = {}) const;

    // The same costs over every `step`-th cell only, from the first.
    TPairCosts Sample(int step, TWorkerPool* workers) const;
    // The same costs without the penalty: every photo as a cell's closest
    // still available, which a candidate list never strikes out.
    TPairCosts WithoutLimits() const;

private:
    TPairCosts(const TPairCosts& other) = default;
    std::int64_t Raised(int c, int p, std::int32_t difference) const;
    // Whether photo p's average breaks the colour limits for cell c.
    bool OverColourLimits(int c, int p) const;
    bool OverLimits(int c, int p, std::int32_t difference) const;
    // Whether the pair pays the penalty when it breaks a limit.
    bool Penalised(int c, int p) const;
    // The photo of cell c that never pays the penalty, or kEveryPhoto.
    int ExemptPhoto(int c, std::vector<std::int32_t>& bounds) const;
    bool AnyPhotoWithinLimits(int c, const TCellPricing& pricing, std::vector<std::int32_t>& bounds) const;

    const TPhotoTable& photos_;
    std::vector<TBlockColor> averages_;
    std::vector<TPlacementCell> cells_;
    TPairRules rules_;
    std::vector<std::uint8_t> usable_;
    // Per cell: its closest usable photo, or kEveryPhoto where no usable
    // photo keeps within the limits.
    static constexpr int kEveryPhoto = -2;
    std::vector<int> exempt_;
};

} // namespace qx
