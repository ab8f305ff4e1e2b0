#include "matching/CellMatcher.h"

#include "common/CpuClones.h"
#include "imaging/TBlockColor.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace qx {

namespace {

using TDifferences = std::array<std::int32_t, 4>;
using TShifts = TCellMatcher::TShifts;
using TCellPlanes = std::array<TBlockPlanes, 4>;

// The helpers below are always inlined, so each clone of a kernel compiles
// them with its own instruction set.

// The photo's prepared blocks shifted and clamped.
[[gnu::always_inline]] inline void LoadShifted(const TPhotoPlanes& photo, TShifts s, TBlockPlanes& out)
{
    const std::array<std::int16_t, 3> shifts = {static_cast<std::int16_t>(s.B), static_cast<std::int16_t>(s.G),
                                                static_cast<std::int16_t>(s.R)};
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t b = 0; b < kGridBlocks; ++b) {
            const std::size_t at = c * kGridBlocks + b;
            const auto v = static_cast<std::int16_t>(photo.Values[at] - shifts[c]);
            out.Values[at] = std::min<std::int16_t>(std::max<std::int16_t>(v, 0), 255);
        }
}

[[gnu::always_inline]] inline std::int32_t SquaredDistance(const TBlockPlanes& p, const TBlockPlanes& c)
{
    std::int32_t sum = 0;
    for (int i = 0; i < TBlockPlanes::kValues; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const auto d = static_cast<std::int16_t>(p.Values[at] - c.Values[at]);
        sum += d * d;
    }
    return sum;
}

// Each product of a block's squares (at most 18 bits) and a float weight is
// exact in double, so weighting the three squares together gives the same
// sums as weighting them one by one.
[[gnu::always_inline]] inline std::int32_t WeightedDistance(const TBlockPlanes& p, const TBlockPlanes& c,
                                                            const float* weights)
{
    alignas(32) std::array<std::int32_t, kGridBlocks> squares;
    for (int b = 0; b < kGridBlocks; ++b) {
        const auto at = static_cast<std::size_t>(b);
        const auto dB = static_cast<std::int16_t>(p.Values[at] - c.Values[at]);
        const auto dG = static_cast<std::int16_t>(p.Values[at + kGridBlocks] - c.Values[at + kGridBlocks]);
        const auto dR = static_cast<std::int16_t>(p.Values[at + 2 * kGridBlocks] - c.Values[at + 2 * kGridBlocks]);
        squares[at] = dB * dB + dG * dG + dR * dR;
    }
    double acc = 0.0;
    for (int b = 0; b < kGridBlocks; ++b)
        acc += static_cast<double>(squares[static_cast<std::size_t>(b)]) * static_cast<double>(weights[b]);
    return static_cast<std::int32_t>(acc);
}

// The flags are template arguments so each variant compiles to straight
// loops without branches. Each kernel also has an AVX2 clone: twice the
// lanes for the integer loops, and the same sums, since the weighted sum
// keeps its order and the clone does not fuse multiplies into adds.

// Photo values (0..255) less shifts (-256..256) stay within 16 bits, so
// the whole load runs in 16-bit lanes.
template <bool LeftRight, bool TopBottom, bool Weighted>
[[gnu::always_inline]] inline TDifferences Differences(const TPhotoPlanes& photo, const TCellPlanes& cell, TShifts s,
                                                       const float* weights)
{
    TBlockPlanes p;
    LoadShifted(photo, s, p);
    TDifferences d{};
    d[0] = Weighted ? WeightedDistance(p, cell[0], weights) : SquaredDistance(p, cell[0]);
    if constexpr (LeftRight)
        d[1] = SquaredDistance(p, cell[1]);
    if constexpr (TopBottom)
        d[2] = SquaredDistance(p, cell[2]);
    if constexpr (LeftRight && TopBottom)
        d[3] = SquaredDistance(p, cell[3]);
    return d;
}

template <bool LeftRight, bool TopBottom, bool Weighted>
QX_AVX512_CLONES TDifferences Kernel(const TPhotoPlanes& photo, const TCellPlanes& cell, const TShifts& s,
                                     const float* weights)
{
    return Differences<LeftRight, TopBottom, Weighted>(photo, cell, s, weights);
}

// Many photos in one call, so the loop over them runs inside the clone.
template <bool LeftRight, bool TopBottom, bool Weighted>
QX_AVX512_CLONES void ManyKernel(const TPreparedPhoto* photos, const TShifts* shifts, std::size_t count,
                                 const TCellPlanes& cell, const float* weights, TDifferences* out)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = Differences<LeftRight, TopBottom, Weighted>(photos[i].Planes, cell, shifts[i], weights);
}

using TKernel = TDifferences (*)(const TPhotoPlanes&, const TCellPlanes&, const TShifts&, const float*);
using TManyKernel = void (*)(const TPreparedPhoto*, const TShifts*, std::size_t, const TCellPlanes&, const float*,
                             TDifferences*);

constexpr std::size_t KernelIndex(bool leftRight, bool topBottom, bool weighted)
{
    return (leftRight ? 4u : 0u) | (topBottom ? 2u : 0u) | (weighted ? 1u : 0u);
}

template <std::size_t... I>
constexpr std::array<TKernel, sizeof...(I)> MakeKernels(std::index_sequence<I...>)
{
    return {&Kernel<(I & 4u) != 0, (I & 2u) != 0, (I & 1u) != 0>...};
}

template <std::size_t... I>
constexpr std::array<TManyKernel, sizeof...(I)> MakeManyKernels(std::index_sequence<I...>)
{
    return {&ManyKernel<(I & 4u) != 0, (I & 2u) != 0, (I & 1u) != 0>...};
}

constexpr auto kKernels = MakeKernels(std::make_index_sequence<8>{});
constexpr auto kManyKernels = MakeManyKernels(std::make_index_sequence<8>{});

int Fitted(int shift)
{
    return std::clamp(shift, -256, 256);
}

int CurveShift(int d, const TCurveTable& enhance)
{
    return d * enhance[static_cast<std::size_t>(std::abs(d))] / 255;
}

TShifts Fitted(TShifts s)
{
    return TShifts{Fitted(s.B), Fitted(s.G), Fitted(s.R)};
}

void CheckMode(const TPreparedPhoto& photo, bool mono)
{
    if (photo.Mono != mono)
        throw std::logic_error("A photo prepared for another colour mode was compared with a cell.");
}

// Blue, green and red of a block colour, the order the shifts and planes use.
std::array<int, 3> BgrOf(TBlockColor c)
{
    return {static_cast<int>(BlockBlueOf(c)), static_cast<int>(BlockGreenOf(c)), static_cast<int>(BlockRedOf(c))};
}

} // namespace

// Beyond +-256 every byte clamps the same way, so larger shifts (a percent
// above 100) change nothing but would not fit the lanes.
int FittedCurveShift(int d, const TCurveTable& enhance)
{
    return Fitted(CurveShift(d, enhance));
}

TCellMatcher::TCellMatcher(const TTileFeature& cell, bool mono, bool allowHorzFlip, bool allowVertFlip,
                           const TWeightVector& weights)
    : TCellMatcher(allowHorzFlip, allowVertFlip)
{
    mono_ = mono;
    LoadPlanes(cell, false);
    std::copy(weights.begin() + 21, weights.end(), weights_.begin());
    unitWeights_ = std::all_of(weights_.begin(), weights_.end(), [](float w) { return w == 1.0f; });
    const std::array<int, 3> average = BgrOf(cell.Words[1]);
    cellB_ = average[0];
    cellG_ = average[1];
    cellR_ = average[2];
}

TCellMatcher TCellMatcher::ForOnePhoto(const TTileFeature& photo, bool mono, bool allowHorzFlip, bool allowVertFlip)
{
    TCellMatcher matcher(allowHorzFlip, allowVertFlip);
    matcher.LoadPlanes(photo, mono);
    return matcher;
}

void TCellMatcher::LoadPlanes(const TTileFeature& feature, bool luminance)
{
    const std::array<bool, 4> wanted = {true, allowHorzFlip_, allowVertFlip_, allowHorzFlip_ && allowVertFlip_};
    for (int a = 0; a < 4; ++a) {
        if (!wanted[static_cast<std::size_t>(a)])
            continue;
        TBlockPlanes& p = planes_[static_cast<std::size_t>(a)];
        for (int b = 0; b < kGridBlocks; ++b) {
            const int from = kFirstGridWord + ArrangedBlock(static_cast<TArrangement>(a), b);
            const TBlockColor c = feature.Words[static_cast<std::size_t>(from)];
            const int l = static_cast<int>(LuminanceOf(c));
            const std::array<int, 3> bgr = luminance ? std::array<int, 3>{l, l, l} : BgrOf(c);
            for (std::size_t x = 0; x < 3; ++x)
                p.Values[x * kGridBlocks + static_cast<std::size_t>(b)] = static_cast<std::int16_t>(bgr[x]);
        }
    }
}

TPreparedPhoto PreparePhoto(const TTileFeature& photo, bool mono)
{
    TPreparedPhoto prepared;
    prepared.Mono = mono;
    for (int b = 0; b < kGridBlocks; ++b) {
        const std::uint32_t word = photo.Words[static_cast<std::size_t>(kFirstGridWord + b)];
        const auto at = static_cast<std::size_t>(b);
        prepared.Planes.Values[at] = static_cast<std::uint8_t>((mono ? word : word >> 24) & 0xFFu);
        prepared.Planes.Values[at + kGridBlocks] = static_cast<std::uint8_t>((mono ? word : word >> 16) & 0xFFu);
        prepared.Planes.Values[at + 2 * kGridBlocks] = static_cast<std::uint8_t>((mono ? word : word >> 8) & 0xFFu);
    }
    const TBlockColor average = photo.Words[1];
    const int l = static_cast<int>(LuminanceOf(average));
    const std::array<int, 3> bgr = BgrOf(average);
    // In mono the photo's luminance stands against each of the cell's channels.
    prepared.B = mono ? l : bgr[0];
    prepared.G = mono ? l : bgr[1];
    prepared.R = mono ? l : bgr[2];
    return prepared;
}

TMatchResult TCellMatcher::Percent(const TTileFeature& photo, int percent) const
{
    const TPreparedPhoto p = PreparePhoto(photo, mono_);
    auto shift = [&](int photoValue, int cellValue) { return (photoValue - cellValue) * percent / 100; };
    return Evaluate(p, TShifts{shift(p.B, cellB_), shift(p.G, cellG_), shift(p.R, cellR_)}, false);
}

TMatchResult TCellMatcher::Curve(const TTileFeature& photo, const TCurveTable& enhance) const
{
    return Curve(PreparePhoto(photo, mono_), enhance);
}

TMatchResult TCellMatcher::Curve(const TPreparedPhoto& photo, const TCurveTable& enhance) const
{
    // Unit weights change nothing, so the integer loop gives the same sum.
    return Evaluate(photo, CurveShifts(photo, enhance), !unitWeights_);
}

void TCellMatcher::Curve(std::span<const TPreparedPhoto> photos, const TCurveTable& enhance,
                         std::span<TMatchResult> results) const
{
    constexpr std::size_t kChunk = 128;
    const TManyKernel kernel = kManyKernels[KernelIndex(allowHorzFlip_, allowVertFlip_, !unitWeights_)];
    // A shift depends only on the difference of two averages, so each of
    // the 511 differences is worked out once instead of per photo.
    std::array<int, 511> shiftOf;
    for (int d = -255; d <= 255; ++d)
        shiftOf[static_cast<std::size_t>(d + 255)] = FittedCurveShift(d, enhance);
    auto shift = [&](int photoValue, int cellValue) {
        return shiftOf[static_cast<std::size_t>(photoValue - cellValue + 255)];
    };
    std::array<TShifts, kChunk> shifts;
    std::array<TDifferences, kChunk> differences;
    for (std::size_t first = 0; first < photos.size(); first += kChunk) {
        const std::size_t count = std::min(kChunk, photos.size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            const TPreparedPhoto& photo = photos[first + i];
            CheckMode(photo, mono_);
            shifts[i] = TShifts{shift(photo.B, cellB_), shift(photo.G, cellG_), shift(photo.R, cellR_)};
        }
        kernel(photos.data() + first, shifts.data(), count, planes_, weights_.data(), differences.data());
        for (std::size_t i = 0; i < count; ++i)
            results[first + i] = ChooseArrangement(differences[i], allowHorzFlip_, allowVertFlip_);
    }
}

TCellMatcher::TShifts TCellMatcher::CurveShifts(const TPreparedPhoto& photo, const TCurveTable& enhance) const
{
    return TShifts{CurveShift(photo.B - cellB_, enhance), CurveShift(photo.G - cellG_, enhance),
                   CurveShift(photo.R - cellR_, enhance)};
}

TMatchResult TCellMatcher::Unshifted(const TTileFeature& cell) const
{
    return Evaluate(PreparePhoto(cell, mono_), TShifts{0, 0, 0}, false);
}

TMatchResult TCellMatcher::Evaluate(const TPreparedPhoto& photo, TShifts shifts, bool weighted) const
{
    CheckMode(photo, mono_);
    const TKernel kernel = kKernels[KernelIndex(allowHorzFlip_, allowVertFlip_, weighted)];
    return ChooseArrangement(kernel(photo.Planes, planes_, Fitted(shifts), weights_.data()), allowHorzFlip_,
                             allowVertFlip_);
}

} // namespace qx
