#pragma once

#include "matching/PhotoBounds.h"
#include "matching/PhotoEvaluation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qx {

// The photos of an index prepared once per pass for the candidate searches,
// with the sums their difference bounds come from. A search bounds every
// photo at a few instructions each and compares only the photos whose
// bound does not already keep them out, and gives exactly what comparing
// every photo gives. Read-only once made, so searches may run on any
// number of threads at once.
class TPhotoTable {
public:
    // photos[p] is photo p prepared in the comparisons' colour mode; the
    // enhance table is the one the searches compare with.
    TPhotoTable(std::vector<TPreparedPhoto> photos, const TCurveTable& enhance);

    int PhotoCount() const { return static_cast<int>(photos_.size()); }

    // The bounds of a cell's comparisons with these photos.
    TCellBounds BoundsFor(const TTileFeature& cell, bool allowHorzFlip, bool allowVertFlip,
                          const TWeightVector& weights) const;

    // bounds[p] for every photo p: never more than the photo's difference
    // under the matcher the cell bounds were made with.
    void LowerBounds(const TCellBounds& bounds, std::span<std::int32_t> out) const;
    // Photo p compared with the matcher's cell.
    TPhotoEvaluation Evaluate(const TCellMatcher& matcher, int p) const;

    // Whether photo p may take part; an empty one lets every photo.
    using TUsable = std::function<bool(int)>;

    // The `count` photos of least difference, by ascending difference and
    // then photo number: the first `count` of the whole row sorted so.
    // Fewer when fewer photos take part.
    std::vector<TRankedPhoto> Best(const TCellMatcher& matcher, const TCellBounds& bounds, int count,
                                   const TUsable& usable = {}) const;

    // Goes through the photos from photo `start` on, wrapping round after
    // the last, and calls offer(p, its evaluation) in that order for each
    // photo usable() allows, except for photos whose difference is sure to
    // be at least threshold() at their turn, by their bound or by `known`, a
    // ranking of this cell made earlier, whose evaluations are offered
    // without comparing again. threshold() may change only in offer() and
    // must never rise.
    void Scan(int start, const TCellMatcher& matcher, const TCellBounds& bounds, const TUsable& usable,
              const TRanking& known, const std::function<std::int32_t()>& threshold,
              const std::function<void(int, const TPhotoEvaluation&)>& offer) const;

private:
    void Prefetch(int p) const;
    // Bound p of photo p, for every photo.
    std::unique_ptr<std::int32_t[]> BoundsOfAll(const TCellBounds& bounds) const;

    std::vector<TPreparedPhoto> photos_;
    TPhotoSums sums_;
    TCurveTable enhance_;
};

// The matchable photos prepared for the searches under the project's
// settings as they are now; none with RotateTiles, whose turned features
// are compared one by one.
std::optional<TPhotoTable> PhotoTableFor(const Session& session);

// The table's bounds for the candidate search of layer `layer`'s cell.
TCellBounds CellBoundsFor(const Session& session, const TMosaicCell& cell, int layer, const TPhotoTable& photos);

} // namespace qx
