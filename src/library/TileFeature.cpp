/*
 * Reduces a bitmap to 64 x 64 pixels and averages its colour over four nested block grids, filling
 * the words of a tile feature. One pass sums 8 x 8 pixel blocks, and the coarser grids reuse those
 * sums. The other functions work from an existing feature without decoding: one derives a shifted
 * and mirrored feature, one turns a feature into luminance values, and one paints a single grid as
 * a preview.
 */
#include "library/TileFeature.h"

#include "imaging/Halftone.h"
#include "imaging/ImageFunctions.h"
#include "imaging/TBitmap24.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qx {

namespace {

constexpr int kFeatureSize = 64;
// With 8 blocks in the finest grid this is 8 pixels, so 8 x 8 fine blocks cover the 64-pixel side.
constexpr int kFineBlockSize = kFeatureSize / kFeatureGrids.back().Blocks;
constexpr int kFineBlocks = kFeatureGrids.back().Blocks;

// Blue, green and red sums of the finest grid's blocks, row by row.
using TChannelSums = std::array<std::uint32_t, 3>;
using TFineBlockSums = std::array<TChannelSums, kFineBlocks * kFineBlocks>;

// Each band of fine blocks first adds its rows byte by byte, a loop the
// compiler vectorises, and then splits the column sums into blocks and
// channels.
TFineBlockSums SumFineBlocks(const TBitmap24& reduced)
{
    constexpr int kRowBytes = 3 * kFeatureSize;
    TFineBlockSums sums{};
    for (int band = 0; band < kFineBlocks; ++band) {
        // 16-bit column sums are enough: a band adds 8 rows of bytes, at most 8 x 255 = 2040 per
        // column.
        std::array<std::uint16_t, kRowBytes> columns{};
        for (int y = band * kFineBlockSize; y < (band + 1) * kFineBlockSize; ++y) {
            const std::uint8_t* p = reduced.ScanLine(y);
            for (int i = 0; i < kRowBytes; ++i)
                columns[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(columns[static_cast<std::size_t>(i)] + p[i]);
        }
        // Fine blocks are stored row by row, so band b starts at b * kFineBlocks; each block takes
        // 8 pixels, that is 24 interleaved channel columns.
        TChannelSums* block = sums.data() + band * kFineBlocks;
        const std::uint16_t* column = columns.data();
        for (int b = 0; b < kFineBlocks; ++b, ++block)
            for (int x = 0; x < kFineBlockSize; ++x, column += 3)
                for (int c = 0; c < 3; ++c)
                    (*block)[static_cast<std::size_t>(c)] += column[c];
    }
    return sums;
}

// Truncated mean colour of grid block (r, c), made of whole fine blocks.
TBlockColor GridBlockColor(const TFineBlockSums& fine, const TFeatureGrid& grid, int r, int c)
{
    // The span is the number of fine blocks per side; for example, the 2 x 2 grid's 32-pixel
    // blocks span 4, so block (1, 0) adds fine rows 4-7 and fine columns 0-3.
    const int span = grid.BlockSize / kFineBlockSize;
    TChannelSums sum{};
    for (int fr = r * span; fr < (r + 1) * span; ++fr)
        for (int fc = c * span; fc < (c + 1) * span; ++fc)
            for (int k = 0; k < 3; ++k)
                sum[k] += fine[static_cast<std::size_t>(fr * kFineBlocks + fc)][k];
    // The area is the pixel count (for example, 1024 for a 32-pixel block), so the mean is
    // truncated once; 32-bit sums easily hold 4096 x 255.
    const auto area = static_cast<std::uint32_t>(grid.BlockSize * grid.BlockSize);
    return BlockColorOf(sum[2] / area, sum[1] / area, sum[0] / area);
}

} // namespace

TTileFeature ComputeTileFeature(const TBitmap32& bitmap)
{
    TTileFeature feature;
    TBitmap24 reduced(kFeatureSize, kFeatureSize);
    HalftoneResample(bitmap, reduced);
    // Coarser blocks add up the integer sums of the fine blocks they hold,
    // which equals summing their pixels: each block's mean is still
    // truncated once, from its own pixels.
    const TFineBlockSums fine = SumFineBlocks(reduced);
    for (const TFeatureGrid& grid : kFeatureGrids)
        for (int r = 0; r < grid.Blocks; ++r)
            for (int c = 0; c < grid.Blocks; ++c)
                feature.Words[static_cast<std::size_t>(grid.FirstWord + r * grid.Blocks + c)] =
                    GridBlockColor(fine, grid, r, c);
    // Word 0 is derived from the whole-picture colour in word 1, so it can only be set after the
    // grids are filled.
    feature.Words[0] = static_cast<std::uint32_t>(ColorToCubeIndex(feature.Words[1]));
    return feature;
}

TTileFeature ShiftedMirroredFeature(const TTileFeature& feature, int red, int green, int blue, bool flipH,
                                    bool flipV)
{
    auto moved = [](unsigned value, int shift) { return static_cast<unsigned>(static_cast<int>(value) + shift); };
    TTileFeature result;
    for (const TFeatureGrid& grid : kFeatureGrids)
        for (int r = 0; r < grid.Blocks; ++r)
            for (int c = 0; c < grid.Blocks; ++c) {
                // Mirroring reads the block from the opposite row or column of the same grid; for
                // example, with flipH on the 4 x 4 grid, column 0 takes column 3.
                const int fromRow = flipV ? grid.Blocks - 1 - r : r;
                const int fromColumn = flipH ? grid.Blocks - 1 - c : c;
                const TBlockColor from =
                    feature.Words[static_cast<std::size_t>(grid.FirstWord + fromRow * grid.Blocks + fromColumn)];
                result.Words[static_cast<std::size_t>(grid.FirstWord + r * grid.Blocks + c)] =
                    BlockColorOf(moved(BlockRedOf(from), red), moved(BlockGreenOf(from), green),
                                 moved(BlockBlueOf(from), blue));
            }
    // The cube index is recomputed from the shifted whole-picture word, not copied from the source
    // feature.
    result.Words[0] = static_cast<std::uint32_t>(ColorToCubeIndex(result.Words[1]));
    return result;
}

std::array<float, 85> FeatureToGrayVector(const TBitmap32& bitmap)
{
    const TTileFeature feature = ComputeTileFeature(bitmap);
    std::array<float, 85> vector{};
    for (std::size_t i = 0; i < vector.size(); ++i)
        vector[i] = static_cast<float>(LuminanceOf(feature.Words[i + 1])) / 255.0f;
    return vector;
}

void DrawFeaturePreview(TBitmap32& bitmap, const TTileFeature& feature, int level, bool grey)
{
    if (bitmap.Width() != kFeatureSize || bitmap.Height() != kFeatureSize)
        bitmap.SetSize(kFeatureSize, kFeatureSize);
    // The level is matched against each grid's block count squared (1, 4, 16 or 64), so the search
    // selects at most one grid.
    const auto grid = std::find_if(kFeatureGrids.begin(), kFeatureGrids.end(),
                                   [level](const TFeatureGrid& g) { return g.Blocks * g.Blocks == level; });
    if (grid == kFeatureGrids.end())
        return;
    // Blocks times BlockSize is 64 for every grid, so the painted squares cover the whole bitmap.
    const int s = grid->BlockSize;
    for (int r = 0; r < grid->Blocks; ++r)
        for (int c = 0; c < grid->Blocks; ++c) {
            const TBlockColor word = feature.Words[static_cast<std::size_t>(grid->FirstWord + r * grid->Blocks + c)];
            const unsigned l = LuminanceOf(word);
            const TColor32 fill = grey ? Color32(l, l, l) : Color32(BlockRedOf(word), BlockGreenOf(word), BlockBlueOf(word));
            bitmap.FillRect(TRect{c * s, r * s, (c + 1) * s, (r + 1) * s}, fill);
        }
}

} // namespace qx
