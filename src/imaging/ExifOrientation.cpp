#include "imaging/ExifOrientation.h"

#include "imaging/ImageFunctions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace qx {

namespace {

constexpr int kUpright = 1;
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::size_t kIfdEntrySize = 12;

// A bounded view of the TIFF structure inside the APP1 segment; every read
// outside it gives nothing.
class TTiffReader {
public:
    explicit TTiffReader(std::span<const std::uint8_t> tiff) : tiff_(tiff) {}

    bool ReadByteOrder()
    {
        if (tiff_.size() < 8)
            return false;
        if (tiff_[0] == 'I' && tiff_[1] == 'I')
            bigEndian_ = false;
        else if (tiff_[0] == 'M' && tiff_[1] == 'M')
            bigEndian_ = true;
        else
            return false;
        return U16(2) == 42;
    }

    bool Holds(std::size_t at, std::size_t length) const
    {
        return at <= tiff_.size() && tiff_.size() - at >= length;
    }

    std::optional<std::uint32_t> U16(std::size_t at) const
    {
        if (!Holds(at, 2))
            return std::nullopt;
        const unsigned a = tiff_[at];
        const unsigned b = tiff_[at + 1];
        return bigEndian_ ? (a << 8 | b) : (b << 8 | a);
    }

    std::optional<std::uint32_t> U32(std::size_t at) const
    {
        const auto first = U16(at);
        const auto second = U16(at + 2);
        if (!first || !second)
            return std::nullopt;
        return bigEndian_ ? (*first << 16 | *second) : (*second << 16 | *first);
    }

private:
    std::span<const std::uint8_t> tiff_;
    bool bigEndian_ = false;
};

int OrientationInTiff(std::span<const std::uint8_t> tiff)
{
    TTiffReader reader(tiff);
    if (!reader.ReadByteOrder())
        return kUpright;
    const auto ifd = reader.U32(4);
    const auto count = ifd ? reader.U16(*ifd) : std::nullopt;
    // A directory that claims more entries than the segment holds is damaged
    // as a whole.
    if (!count || !reader.Holds(*ifd + 2, *count * kIfdEntrySize))
        return kUpright;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::size_t entry = *ifd + 2 + i * kIfdEntrySize;
        if (reader.U16(entry) != kOrientationTag)
            continue;
        const auto value = reader.U16(entry + 8);
        if (reader.U16(entry + 2) != kShortType || !value || *value < 1 || *value > 8)
            return kUpright;
        return static_cast<int>(*value);
    }
    return kUpright;
}

bool IsExifApp1(std::span<const std::uint8_t> body)
{
    static constexpr std::array<std::uint8_t, 6> kExifHeader = {'E', 'x', 'i', 'f', 0, 0};
    return body.size() >= kExifHeader.size() && std::equal(kExifHeader.begin(), kExifHeader.end(), body.begin());
}

// Which way each upright pixel (x, y) is fetched from the stored picture:
// with the sides exchanged the stored column is y and the row x; then either
// coordinate may be counted from its far end.
struct TOrientationMap {
    bool Transpose;
    bool MirrorColumn;
    bool MirrorRow;
};

constexpr std::array<TOrientationMap, 9> kMaps = {{
    {false, false, false}, // 0: unused
    {false, false, false}, // 1: as stored
    {false, true, false},  // 2: mirrored left-right
    {false, true, true},   // 3: turned half round
    {false, false, true},  // 4: mirrored top-bottom
    {true, false, false},  // 5: transposed
    {true, false, true},   // 6: stored turned a quarter anticlockwise
    {true, true, true},    // 7: transversed
    {true, true, false},   // 8: stored turned a quarter clockwise
}};

void Transpose(TBitmap32& bitmap, const TOrientationMap& map)
{
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    TBitmap32 upright(h, w);
    // Blocks keep both the rows read and the rows written in the cache.
    constexpr int kBlock = 64;
    for (int y0 = 0; y0 < w; y0 += kBlock)
        for (int x0 = 0; x0 < h; x0 += kBlock)
            for (int y = y0; y < std::min(y0 + kBlock, w); ++y) {
                TColor32* row = upright.ScanLine(y);
                const int column = map.MirrorColumn ? w - 1 - y : y;
                for (int x = x0; x < std::min(x0 + kBlock, h); ++x)
                    row[x] = bitmap.ScanLine(map.MirrorRow ? h - 1 - x : x)[column];
            }
    upright.Resampler = bitmap.Resampler;
    upright.DrawMode = bitmap.DrawMode;
    upright.MasterAlpha = bitmap.MasterAlpha;
    upright.OuterColor = bitmap.OuterColor;
    bitmap = std::move(upright);
}

} // namespace

int ReadExifOrientation(std::span<const std::uint8_t> jpeg)
{
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8)
        return kUpright;
    std::size_t at = 2;
    // The tag sits in the header segments, which all carry their length;
    // the walk ends at the start of the picture data or at the first byte
    // that is not a marker.
    while (at + 4 <= jpeg.size()) {
        if (jpeg[at] != 0xFF)
            return kUpright;
        const std::uint8_t marker = jpeg[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return kUpright;
        const std::size_t length = static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (length < 2 || length > jpeg.size() - at - 2)
            return kUpright;
        const auto body = jpeg.subspan(at + 4, length - 2);
        if (marker == 0xE1 && IsExifApp1(body))
            return OrientationInTiff(body.subspan(6));
        at += 2 + length;
    }
    return kUpright;
}

int ReadExifBlockOrientation(std::span<const std::uint8_t> exif)
{
    return OrientationInTiff(IsExifApp1(exif) ? exif.subspan(6) : exif);
}

bool OrientationSwapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

bool OrientationKeepsStored(int orientation)
{
    return orientation < 2 || orientation > 8;
}

void ApplyExifOrientation(TBitmap32& bitmap, int orientation)
{
    if (orientation < 2 || orientation > 8)
        return;
    const TOrientationMap& map = kMaps[orientation];
    if (map.Transpose)
        Transpose(bitmap, map);
    else
        CopyFlipped(bitmap, bitmap, map.MirrorColumn, map.MirrorRow);
}

} // namespace qx
