/*
 * Decodes still WebP pictures into ARGB bitmaps and reads their upright sizes. ReadFeatures checks
 * the header, refuses animations and enforces the picture limits. ReadOrientation finds the EXIF
 * orientation through the demuxer. DecodeWebp asks libwebp to scale while decoding, straight into
 * the bitmap's memory, and then turns the result upright. Status codes from either step become
 * messages through StatusFault.
 */
#include "imaging/WebpCodec.h"

#include "imaging/CodecFault.h"
#include "imaging/ExifOrientation.h"
#include "imaging/ReducedSize.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <bit>
#include <utility>

namespace qx {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFormat = "WebP";

// Bytes B, G, R, A in memory are one ARGB word on a little-endian machine.
constexpr WEBP_CSP_MODE kArgbMode = std::endian::native == std::endian::little ? MODE_BGRA : MODE_ARGB;

struct TStatusText {
    VP8StatusCode Status;
    const char* Text;
};

constexpr TStatusText kStatusTexts[] = {
    {VP8_STATUS_OUT_OF_MEMORY, "the decoder ran out of memory"},
    {VP8_STATUS_INVALID_PARAM, "the decoder refused its settings"},
    {VP8_STATUS_BITSTREAM_ERROR, "its data is damaged"},
    {VP8_STATUS_UNSUPPORTED_FEATURE, "it uses a feature the decoder does not support, such as animation"},
    {VP8_STATUS_NOT_ENOUGH_DATA, "the file ends before its picture does"},
};

QuiltixError StatusFault(VP8StatusCode status, const fs::path& file)
{
    for (const TStatusText& row : kStatusTexts)
        if (row.Status == status)
            return DecoderFault(kFormat, file, row.Text);
    // A status without an entry in the table is still reported, by its number.
    return DecoderFault(kFormat, file, "the decoder failed with status " + std::to_string(status));
}

WebPBitstreamFeatures ReadFeatures(std::span<const std::uint8_t> bytes, const fs::path& file)
{
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &features);
    if (status != VP8_STATUS_OK)
        throw StatusFault(status, file);
    // The still decoder refuses animations; the size read refuses them too,
    // so a file that passes it decodes.
    if (features.has_animation)
        throw StatusFault(VP8_STATUS_UNSUPPORTED_FEATURE, file);
    CheckPictureLimits(kFormat, file, features.width, features.height);
    return features;
}

// A file the demuxer cannot walk has no orientation to give; the decoder
// then says what is wrong with it.
int ReadOrientation(std::span<const std::uint8_t> bytes)
{
    const WebPData data{bytes.data(), bytes.size()};
    WebPDemuxer* demux = WebPDemux(&data);
    // Orientation 1 means the picture is kept as stored.
    if (!demux)
        return 1;
    int orientation = 1;
    WebPChunkIterator chunk;
    // Only the first EXIF chunk is read. The iterator is released only when a chunk was found, and
    // the demuxer in every case.
    if (WebPDemuxGetChunk(demux, "EXIF", 1, &chunk)) {
        orientation = ReadExifBlockOrientation({chunk.chunk.bytes, chunk.chunk.size});
        WebPDemuxReleaseChunkIterator(&chunk);
    }
    WebPDemuxDelete(demux);
    return orientation;
}

} // namespace

TBitmap32 DecodeWebp(std::span<const std::uint8_t> bytes, const fs::path& file, int minWidth, int minHeight)
{
    const WebPBitstreamFeatures features = ReadFeatures(bytes, file);
    const int orientation = ReadOrientation(bytes);
    // The scaling is applied to the stored picture, so a picture turned by a quarter needs its
    // stored width to cover the upright height; the requested sides are swapped to match.
    if (OrientationSwapsSides(orientation))
        std::swap(minWidth, minHeight);
    const TImageSize full{features.width, features.height};
    const TImageSize size = CoveringSize(full, minWidth, minHeight);
    TBitmap32 bitmap(size.Width, size.Height);

    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        throw DecoderFault(kFormat, file, "the WebP library could not start");
    // When the covering size equals the full size, scaling is left off and the picture decodes at
    // its own size.
    if (!(size == full)) {
        config.options.use_scaling = 1;
        config.options.scaled_width = size.Width;
        config.options.scaled_height = size.Height;
    }
    config.output.colorspace = kArgbMode;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(bitmap.Bits());
    config.output.u.RGBA.stride = size.Width * 4;
    // The buffer is the bitmap itself: width times 4 bytes per row, tightly packed, so no copy
    // follows the decode.
    config.output.u.RGBA.size = static_cast<std::size_t>(size.Width) * size.Height * 4;
    const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
    // Called whatever the status, before it is checked.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        throw StatusFault(status, file);
    ApplyExifOrientation(bitmap, orientation);
    return bitmap;
}

TImageSize ReadWebpSize(std::span<const std::uint8_t> bytes, const fs::path& file)
{
    const WebPBitstreamFeatures features = ReadFeatures(bytes, file);
    if (OrientationSwapsSides(ReadOrientation(bytes)))
        return {features.height, features.width};
    return {features.width, features.height};
}

} // namespace qx
