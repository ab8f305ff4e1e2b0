#pragma once

#include "matching/CellMatcher.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qx {

// The 8 x 8 blocks fall into four quadrants, a partition that the mirrors
// map onto itself.
inline constexpr int kBoundGroups = 4;
inline constexpr int kBoundGroupBlocks = kGridBlocks / kBoundGroups;
// One slot per channel and quadrant: channel * kBoundGroups + quadrant.
inline constexpr int kBoundSlots = 3 * kBoundGroups;

// What the difference bounds need of every photo of a library, slot by slot
// over the photos, so that bounding many photos at once vectorises. The
// shifts follow the averages, so each quadrant is described relative to
// its channel's average: its block sum less the average times its blocks,
// and its darkest and brightest block less the average.
class TPhotoSums {
public:
    // photos[p] is photo p prepared in the comparisons' colour mode.
    explicit TPhotoSums(std::span<const TPreparedPhoto> photos);

private:
    friend class TCellBounds;

    std::array<std::vector<std::uint8_t>, 3> average_;
    std::array<std::vector<std::int16_t>, kBoundSlots> centred_;
    std::array<std::vector<std::int16_t>, kBoundSlots> darkest_;
    std::array<std::vector<std::int16_t>, kBoundSlots> brightest_;
};

// A cell prepared for bounding its curve comparisons (TCellMatcher::Curve
// with the same settings) with photos from below. A bound never exceeds
// the photo's difference, for every mirror, weight vector, enhance table
// and colour mode, so a photo may be passed over whenever its bound already
// rules it out.
class TCellBounds {
public:
    TCellBounds(const TTileFeature& cell, bool allowHorzFlip, bool allowVertFlip, const TWeightVector& weights,
                const TCurveTable& enhance);

    // bounds[i] for photo first + i, for every i of bounds.
    void LowerBounds(const TPhotoSums& photos, int first, std::span<std::int32_t> bounds) const;

private:
    // Sums of 16 blocks, at most 4,080, bounded in 16-bit lanes.
    using TSlotSums = std::array<std::int16_t, kBoundSlots>;

    // Per channel, where a photo of each average has its blocks' offsets
    // from the average moved to by its shift: the cell's average plus what
    // the shift leaves of the difference of the averages.
    std::array<std::array<std::int32_t, 256>, 3> level_{};
    // The cell's quadrant sums, unmirrored and in each mirror allowed.
    TSlotSums plain_{};
    std::array<TSlotSums, 3> mirrored_{};
    int mirrors_ = 0;
    // The unmirrored comparison is weighted: by at least the least weight,
    // or without a bound for weights outside 0..1.
    bool weighted_ = false;
    bool weightsBounded_ = true;
    double leastWeight_ = 1.0;
};

} // namespace qx
