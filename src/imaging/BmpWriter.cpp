/*
 * Writes pictures as uncompressed, bottom-up BMP files of 32 or 24 bits. SaveBmp checks that the
 * size fits the format and writes both headers through an AtomicFileWriter. It then packs rows
 * from bottom to top into one reused chunk buffer with the given row packer, writes each chunk and
 * ends with Commit. The public SaveBmp32 and SaveBmp24 wrap a bitmap in TBitmapRows or take any
 * TPictureRows.
 */
#include "imaging/BmpCodec.h"

#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/BmpFormat.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace qx {

namespace {

// Rows are gathered into chunks of about this size before each write, so a
// page of several hundred megabytes never needs a second copy in memory.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

using TRowPacker = void (*)(const TColor32* pixels, int width, std::uint8_t* out);

// Four bytes a pixel in BMP order: blue, green, red, alpha.
void PackRow32(const TColor32* pixels, int width, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x, out += 4) {
        const TColor32 c = pixels[x];
        out[0] = static_cast<std::uint8_t>(BlueOf(c));
        out[1] = static_cast<std::uint8_t>(GreenOf(c));
        out[2] = static_cast<std::uint8_t>(RedOf(c));
        out[3] = static_cast<std::uint8_t>(AlphaOf(c));
    }
}

// Three bytes a pixel with alpha dropped; it writes only width * 3 bytes and leaves any row
// padding untouched.
void PackRow24(const TColor32* pixels, int width, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x, out += 3) {
        const TColor32 c = pixels[x];
        out[0] = static_cast<std::uint8_t>(BlueOf(c));
        out[1] = static_cast<std::uint8_t>(GreenOf(c));
        out[2] = static_cast<std::uint8_t>(RedOf(c));
    }
}

// Lays out both headers field by field: the total file size, pixel data right after the headers, a
// positive height so rows read bottom-up, one plane, no compression, and zero palette counts.
std::vector<std::uint8_t> BuildHeaders(const TPictureRows& picture, unsigned bitsPerPixel,
                                       std::uint32_t imageSize, TBmpResolution resolution)
{
    const auto headersSize = static_cast<std::uint32_t>(kBmpFileHeaderSize + kBmpInfoHeaderSize);
    ByteWriter w;
    w.U8('B');
    w.U8('M');
    w.U32(headersSize + imageSize);
    w.U32(0);
    w.U32(headersSize);
    w.U32(static_cast<std::uint32_t>(kBmpInfoHeaderSize));
    w.I32(picture.Width());
    w.I32(picture.Height());
    w.U16(1);
    w.U16(static_cast<std::uint16_t>(bitsPerPixel));
    w.U32(kBmpRgb);
    w.U32(imageSize);
    w.I32(resolution.XPelsPerMeter);
    w.I32(resolution.YPelsPerMeter);
    w.U32(0);
    w.U32(0);
    return std::move(w.Data());
}

void SaveBmp(const std::filesystem::path& file, TPictureRows& picture, TBmpResolution resolution,
             unsigned bitsPerPixel, TRowPacker pack)
{
    if (picture.Width() < 1 || picture.Height() < 1)
        throw QuiltixError("The BMP file " + QuotedPath(file) +
                           " cannot be written because the picture is empty.");
    const std::uint64_t stride = BmpRowStride(static_cast<std::uint64_t>(picture.Width()), bitsPerPixel);
    const std::uint64_t imageSize = stride * static_cast<std::uint64_t>(picture.Height());
    // The file size goes into a 32-bit header field, so the pixels may use only what the headers
    // leave. For example, 20000 x 20000 at 32 bits is 1.6e9 bytes and fits, while 40000 x 40000
    // needs 6.4e9 bytes and is refused.
    const std::uint64_t limit = std::numeric_limits<std::uint32_t>::max() - kBmpFileHeaderSize - kBmpInfoHeaderSize;
    if (imageSize > limit)
        throw QuiltixError("The BMP file " + QuotedPath(file) + " cannot be written because a " +
                           std::to_string(picture.Width()) + " x " + std::to_string(picture.Height()) +
                           " picture exceeds the 4 GB size limit of the format.");

    // If packing or writing throws, Commit is never reached.
    AtomicFileWriter out(file);
    out.Write(BuildHeaders(picture, bitsPerPixel, static_cast<std::uint32_t>(imageSize), resolution));

    // About 1 MiB divided by the stride, at least 1 for rows wider than a chunk and at most the
    // picture height. For example, 1000 pixels at 32 bits make 4000-byte rows, which gives 262
    // rows a chunk.
    const int rowsPerChunk = static_cast<int>(std::clamp<std::uint64_t>(kChunkBytes / stride, 1, picture.Height()));
    // Zero-filled once and never cleared, so padding bytes the packers skip are written as zeros.
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(stride) * rowsPerChunk, 0);
    // Bottom-up: the last row of the picture is stored first.
    for (int y = picture.Height() - 1; y >= 0;) {
        // The last chunk may be shorter: with 262 rows a chunk and y = 99, only 100 rows remain.
        const int rows = std::min(rowsPerChunk, y + 1);
        // y is stepped down as each row is packed, so the outer loop needs no step of its own.
        for (int i = 0; i < rows; ++i, --y)
            pack(picture.Row(y), picture.Width(), chunk.data() + static_cast<std::size_t>(stride) * i);
        out.Write(std::span<const std::uint8_t>(chunk.data(), static_cast<std::size_t>(stride) * rows));
    }
    out.Commit();
}

} // namespace

void SaveBmp32(const std::filesystem::path& file, const TBitmap32& bitmap, TBmpResolution resolution)
{
    TBitmapRows rows(bitmap);
    SaveBmp(file, rows, resolution, 32, PackRow32);
}

void SaveBmp32(const std::filesystem::path& file, TPictureRows& rows, TBmpResolution resolution)
{
    SaveBmp(file, rows, resolution, 32, PackRow32);
}

void SaveBmp24(const std::filesystem::path& file, const TBitmap32& bitmap, TBmpResolution resolution)
{
    TBitmapRows rows(bitmap);
    SaveBmp(file, rows, resolution, 24, PackRow24);
}

} // namespace qx
