#include "matching/PhotoBounds.h"

#include "common/CpuClones.h"
#include "imaging/TBlockColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qx {

namespace {

constexpr int QuadrantOf(int block)
{
    return (block / 32) * 2 + (block % 8) / 4;
}

std::array<int, 3> BgrOf(TBlockColor c)
{
    return {static_cast<int>(BlockBlueOf(c)), static_cast<int>(BlockGreenOf(c)), static_cast<int>(BlockRedOf(c))};
}

// Photos bounded at once: their working rows stay in the first-level cache.
constexpr int kChunk = 256;

struct TSlotRows {
    std::array<const std::int16_t*, kBoundSlots> Centred;
    std::array<const std::int16_t*, kBoundSlots> Darkest;
    std::array<const std::int16_t*, kBoundSlots> Brightest;
};

// The squared gaps, over the quadrants, between the cell's quadrant sums
// and the limits of each photo's sum of shifted, clamped blocks, for the
// unmirrored arrangement and the least over the mirrors allowed. For photos
// whose blocks' offsets from their average move to `level`: unclamped a
// quadrant's sum is its centred sum plus n times the level; clamping lifts
// a block by at most the depth of the darkest below 0 and lowers it by at
// most the excess of the brightest over 255, and no block leaves 0..255.
// Photos are the lanes; the quadrants are unrolled. Levels lie in
// -256..511 and the blocks' offsets in -255..255, so every sum and limit
// here stays within +-16,400 and the gaps within 0..4,080: the photos take
// 16-bit lanes, twice as many as 32-bit ones, and only the squares widen.
template <int Mirrors>
QX_AVX512_CLONES void SquaredGaps(const TSlotRows& rows, const std::array<const std::int16_t*, 3>& level, int count,
                                  const std::array<std::int16_t, kBoundSlots>& plainSums,
                                  const std::array<std::array<std::int16_t, kBoundSlots>, 3>& mirroredSums,
                                  std::int32_t* __restrict plain, std::int32_t* __restrict mirrored)
{
    using I16 = std::int16_t;
    constexpr I16 n = kBoundGroupBlocks;
    for (int i = 0; i < count; ++i) {
        std::int32_t unmirrored = 0;
        std::array<std::int32_t, 3> mirror{};
#pragma GCC unroll 12
        for (int s = 0; s < kBoundSlots; ++s) {
            const auto slot = static_cast<std::size_t>(s);
            const I16 t = level[slot / kBoundGroups][i];
            const auto dark = static_cast<I16>(rows.Darkest[slot][i] + t);
            const auto bright = static_cast<I16>(rows.Brightest[slot][i] + t);
            const I16 centred = rows.Centred[slot][i];
            const auto unclampedSum = static_cast<I16>(centred + n * t);
            const auto excess = std::max<I16>(0, static_cast<I16>(bright - 255));
            const auto low = std::max(static_cast<I16>(n * std::clamp<I16>(dark, 0, 255)),
                                      static_cast<I16>(unclampedSum - n * excess));
            const auto high = std::min(static_cast<I16>(n * std::clamp<I16>(bright, 0, 255)),
                                       static_cast<I16>(unclampedSum - n * std::min<I16>(0, dark)));
            const I16 c = plainSums[slot];
            const I16 gap = std::max<I16>(0, std::max(static_cast<I16>(low - c), static_cast<I16>(c - high)));
            unmirrored += gap * gap;
#pragma GCC unroll 3
            for (int m = 0; m < Mirrors; ++m) {
                const I16 cm = mirroredSums[static_cast<std::size_t>(m)][slot];
                const I16 g = std::max<I16>(0, std::max(static_cast<I16>(low - cm), static_cast<I16>(cm - high)));
                mirror[static_cast<std::size_t>(m)] += g * g;
            }
        }
        plain[i] = unmirrored;
        std::int32_t least = Mirrors > 0 ? mirror[0] : 0;
#pragma GCC unroll 3
        for (int m = 1; m < Mirrors; ++m)
            least = std::min(least, mirror[static_cast<std::size_t>(m)]);
        mirrored[i] = least;
    }
}

using TSquaredGaps = void (*)(const TSlotRows&, const std::array<const std::int16_t*, 3>&, int,
                              const std::array<std::int16_t, kBoundSlots>&,
                              const std::array<std::array<std::int16_t, kBoundSlots>, 3>&, std::int32_t*,
                              std::int32_t*);
constexpr std::array<TSquaredGaps, 4> kSquaredGaps = {&SquaredGaps<0>, &SquaredGaps<1>, &SquaredGaps<2>,
                                                       &SquaredGaps<3>};

// Where each photo's blocks move to, looked up by its average.
QX_AVX2_CLONES void Levels(const std::int32_t* __restrict table, const std::uint8_t* __restrict average, int count,
                           std::int16_t* __restrict level)
{
    for (int i = 0; i < count; ++i)
        level[i] = static_cast<std::int16_t>(table[average[i]]);
}

// A quadrant of n blocks whose sums differ by g differs by at least g^2 / n
// in squares (Cauchy-Schwarz); the difference is a whole number.
[[gnu::always_inline]] inline std::int32_t WholeBound(std::int32_t squares)
{
    return (squares + kBoundGroupBlocks - 1) / kBoundGroupBlocks;
}

// The bounds of the unweighted comparisons, the lesser of the unmirrored
// and the mirrored ones.
QX_AVX2_CLONES void WholeBounds(const std::int32_t* __restrict plain, const std::int32_t* __restrict mirrored,
                                int count, std::int32_t* __restrict bounds)
{
    for (int i = 0; i < count; ++i)
        bounds[i] = WholeBound(std::min(plain[i], mirrored[i]));
}

} // namespace

TPhotoSums::TPhotoSums(std::span<const TPreparedPhoto> photos)
{
    for (auto& v : average_)
        v.resize(photos.size());
    for (std::size_t s = 0; s < kBoundSlots; ++s) {
        centred_[s].resize(photos.size());
        darkest_[s].resize(photos.size());
        brightest_[s].resize(photos.size());
    }
    for (std::size_t p = 0; p < photos.size(); ++p) {
        const TPreparedPhoto& photo = photos[p];
        const std::array<int, 3> average = {photo.B, photo.G, photo.R};
        std::array<int, kBoundSlots> sum{};
        std::array<int, kBoundSlots> dark;
        std::array<int, kBoundSlots> bright{};
        dark.fill(255);
        for (int c = 0; c < 3; ++c)
            for (int b = 0; b < kGridBlocks; ++b) {
                const auto s = static_cast<std::size_t>(c * kBoundGroups + QuadrantOf(b));
                const int v = photo.Planes.Values[static_cast<std::size_t>(c * kGridBlocks + b)];
                sum[s] += v;
                dark[s] = std::min(dark[s], v);
                bright[s] = std::max(bright[s], v);
            }
        for (std::size_t c = 0; c < 3; ++c)
            average_[c][p] = static_cast<std::uint8_t>(average[c]);
        for (std::size_t s = 0; s < kBoundSlots; ++s) {
            const int a = average[s / kBoundGroups];
            centred_[s][p] = static_cast<std::int16_t>(sum[s] - kBoundGroupBlocks * a);
            darkest_[s][p] = static_cast<std::int16_t>(dark[s] - a);
            brightest_[s][p] = static_cast<std::int16_t>(bright[s] - a);
        }
    }
}

TCellBounds::TCellBounds(const TTileFeature& cell, bool allowHorzFlip, bool allowVertFlip,
                         const TWeightVector& weights, const TCurveTable& enhance)
{
    // A photo of average A is shifted by s = FittedCurveShift(A - C), which
    // moves its blocks' offsets from A to C + (A - C - s).
    const std::array<int, 3> average = BgrOf(cell.Words[1]);
    for (std::size_t c = 0; c < 3; ++c)
        for (int a = 0; a < 256; ++a) {
            const int d = a - average[c];
            level_[c][static_cast<std::size_t>(a)] = average[c] + d - FittedCurveShift(d, enhance);
        }
    const std::array<bool, 4> allowed = {true, allowHorzFlip, allowVertFlip, allowHorzFlip && allowVertFlip};
    for (int a = 0; a < 4; ++a) {
        if (!allowed[static_cast<std::size_t>(a)])
            continue;
        TSlotSums& sums = a == 0 ? plain_ : mirrored_[static_cast<std::size_t>(mirrors_++)];
        for (int b = 0; b < kGridBlocks; ++b) {
            const int from = kFirstGridWord + ArrangedBlock(static_cast<TArrangement>(a), b);
            const std::array<int, 3> bgr = BgrOf(cell.Words[static_cast<std::size_t>(from)]);
            for (int c = 0; c < 3; ++c)
                sums[static_cast<std::size_t>(c * kBoundGroups + QuadrantOf(b))] += bgr[static_cast<std::size_t>(c)];
        }
    }
    // The matcher weighs the unmirrored comparison unless every weight is 1.
    const auto blockWeights = std::span(weights).subspan(21, kGridBlocks);
    weighted_ = !std::all_of(blockWeights.begin(), blockWeights.end(), [](float w) { return w == 1.0f; });
    weightsBounded_ =
        std::all_of(blockWeights.begin(), blockWeights.end(), [](float w) { return w >= 0.0f && w <= 1.0f; });
    if (weightsBounded_)
        leastWeight_ = *std::min_element(blockWeights.begin(), blockWeights.end());
}

void TCellBounds::LowerBounds(const TPhotoSums& photos, int first, std::span<std::int32_t> bounds) const
{
    std::array<std::array<std::int16_t, kChunk>, 3> level;
    std::array<std::int32_t, kChunk> plain;
    std::array<std::int32_t, kChunk> mirrored;
    const TSquaredGaps squaredGaps = kSquaredGaps[static_cast<std::size_t>(mirrors_)];
    for (std::size_t done = 0; done < bounds.size(); done += kChunk) {
        const auto at = static_cast<std::size_t>(first) + done;
        const int count = static_cast<int>(std::min<std::size_t>(kChunk, bounds.size() - done));
        for (std::size_t c = 0; c < 3; ++c)
            Levels(level_[c].data(), photos.average_[c].data() + at, count, level[c].data());
        TSlotRows rows;
        for (std::size_t s = 0; s < kBoundSlots; ++s) {
            rows.Centred[s] = photos.centred_[s].data() + at;
            rows.Darkest[s] = photos.darkest_[s].data() + at;
            rows.Brightest[s] = photos.brightest_[s].data() + at;
        }
        squaredGaps(rows, {level[0].data(), level[1].data(), level[2].data()}, count, plain_, mirrored_,
                    plain.data(), mirrored.data());
        if (!weighted_) {
            WholeBounds(plain.data(), mirrors_ > 0 ? mirrored.data() : plain.data(), count, bounds.data() + done);
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            std::int32_t bound = WholeBound(plain[k]);
            // The matcher adds the weighted terms in double, whose rounding
            // can take the sum a hair below the true one; the margin here is
            // far above that rounding.
            if (weighted_)
                bound = weightsBounded_ ? static_cast<std::int32_t>(std::floor(
                                              leastWeight_ * plain[k] / kBoundGroupBlocks * (1.0 - 1e-9)))
                                        : std::numeric_limits<std::int32_t>::min();
            if (mirrors_ > 0)
                bound = std::min(bound, WholeBound(mirrored[k]));
            bounds[done + k] = bound;
        }
    }
}

} // namespace qx
