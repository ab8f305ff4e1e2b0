/*
 * Encodes TBitmap32 pictures as PNG, palette PNG, WebP, TIFF and HEIF bytes through libpng,
 * libwebp, libtiff and libheif, with option structs choosing alpha, orientation and format
 * details. Each encoder reads pixels with Pixel or Bits and the RedOf/GreenOf/BlueOf/AlphaOf
 * accessors, hands the samples to the library, and returns the result as a TEncoded byte vector.
 * Orientation for PNG and WebP is added after encoding: an eXIf chunk spliced into the PNG bytes,
 * or an EXIF chunk added through the WebP muxer. TIFF is written to a temporary file with TIFFOpen
 * and read back. HEIF is collected through a writer callback that appends to the vector.
 */
#pragma once

#include "imaging/TBitmap32.h"

#include <libheif/heif.h>
#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

// Pictures written by each format's own library, so the decoders under test
// never read what they wrote themselves. Pixels are ARGB words with
// straight alpha; an encoder that fails throws std::runtime_error.
namespace qx::test {

using TEncoded = std::vector<std::uint8_t>;

// Used by the EncodePng overload that takes options and by EncodeWebp; an Orientation of 1 adds no
// EXIF data at all.
struct TEncodeOptions {
    int Orientation = 1; // the EXIF orientation the file carries (1: none)
    bool Alpha = false;  // keep the alpha channel
};

// The TIFF block of an EXIF record holding only the orientation tag, as
// PNG's eXIf and WebP's EXIF chunks carry it.
inline TEncoded ExifBlock(int orientation)
{
    return {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0,
            static_cast<std::uint8_t>(orientation), 0, 0, 0, 0, 0, 0, 0};
}

// Bit-at-a-time reflected CRC-32 of the kind PNG chunks carry. Callers start from the default
// all-ones value and invert the result, or pass a running crc to continue over more bytes.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xFFFFFFFFu)
{
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // For each bit, the mask 0u - (crc & 1) is all ones when the low bit is set and zero
        // otherwise, so the polynomial is XORed in only then, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

// Most significant byte first, the order PNG lengths and CRCs use; 26 is appended as 00 00 00 1A.
inline void PutBigEndian32(TEncoded& out, std::uint32_t v)
{
    out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}

// A PNG chunk of the given type and body, with its length and CRC.
inline TEncoded PngChunk(const char* type, const TEncoded& body)
{
    TEncoded chunk;
    PutBigEndian32(chunk, static_cast<std::uint32_t>(body.size()));
    // Only the first four chars of type are copied, so it must point to at least four.
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    // The CRC covers the type and the body but not the 4-byte length, hence the offset of 4; the
    // final XOR completes it.
    const std::uint32_t crc = Crc32(chunk.data() + 4, chunk.size() - 4) ^ 0xFFFFFFFFu;
    PutBigEndian32(chunk, crc);
    return chunk;
}

// The picture's pixels in the byte order of libpng's simplified formats.
inline TEncoded PngSamples(const TBitmap32& picture, png_uint_32 format)
{
    // Rows are packed with no padding, which matches the row stride of 0 passed to
    // png_image_write_to_memory.
    TEncoded samples;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor32 c = picture.Pixel(x, y);
            // Bytes per pixel follow the flags: 3 for RGB, 4 for RGBA, 1 for grey, 2 for grey with
            // alpha.
            if (format & PNG_FORMAT_FLAG_COLOR)
                samples.insert(samples.end(), {std::uint8_t(RedOf(c)), std::uint8_t(GreenOf(c)),
                                               std::uint8_t(BlueOf(c))});
            else
                samples.push_back(std::uint8_t(GreenOf(c)));
            if (format & PNG_FORMAT_FLAG_ALPHA)
                samples.push_back(std::uint8_t(AlphaOf(c)));
        }
    return samples;
}

// PNG_FORMAT_GRAY / _GA take the green channel as the grey level; the
// eXIf chunk, when asked for, follows the header.
inline TEncoded EncodePng(const TBitmap32& picture, png_uint_32 format, int orientation = 1)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.Width());
    image.height = static_cast<png_uint_32>(picture.Height());
    image.format = format;
    const TEncoded samples = PngSamples(picture, format);
    png_alloc_size_t size = 0;
    // With a null buffer, this call only reports the size needed; the second call writes into a
    // buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    TEncoded png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, samples.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    // The second call stores the bytes actually written in size, so the vector is trimmed to them.
    png.resize(size);
    if (orientation != 1) {
        const TEncoded chunk = PngChunk("eXIf", ExifBlock(orientation));
        // 33 is the 8-byte signature plus the IHDR chunk (4 length + 4 type + 13 data + 4 CRC), so
        // the eXIf chunk lands right after the header.
        png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    }
    return png;
}

inline TEncoded EncodePng(const TBitmap32& picture, const TEncodeOptions& options = {})
{
    // Without Alpha, RGB is chosen and each pixel's alpha is dropped.
    return EncodePng(picture, options.Alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB, options.Orientation);
}

// A palette PNG of the picture's colours (at most 256), alpha kept in the
// palette's tRNS.
inline TEncoded EncodePalettePng(const TBitmap32& picture)
{
    // Colours are kept in first-seen order, and each index is a colour's position; pixels A, B, A
    // give colours [A, B] and indices [0, 1, 0].
    std::vector<TColor32> colours;
    TEncoded indices;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor32 c = picture.Pixel(x, y);
            auto at = std::find(colours.begin(), colours.end(), c);
            if (at == colours.end())
                at = colours.insert(colours.end(), c);
            indices.push_back(static_cast<std::uint8_t>(at - colours.begin()));
        }
    // Four bytes per entry in R, G, B, A order, the layout PNG_FORMAT_RGBA_COLORMAP reads.
    TEncoded colormap;
    for (const TColor32 c : colours)
        colormap.insert(colormap.end(), {std::uint8_t(RedOf(c)), std::uint8_t(GreenOf(c)), std::uint8_t(BlueOf(c)),
                                         std::uint8_t(AlphaOf(c))});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.Width());
    image.height = static_cast<png_uint_32>(picture.Height());
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(colours.size());
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), 0, colormap.data()))
        throw std::runtime_error(image.message);
    TEncoded png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, indices.data(), 0, colormap.data()))
        throw std::runtime_error(image.message);
    png.resize(size);
    return png;
}

// Lossless, keeping the colour of fully transparent pixels too.
inline TEncoded EncodeWebp(const TBitmap32& picture, const TEncodeOptions& options = {}, bool lossless = true)
{
    // exact keeps the RGB values under transparent pixels; quality only matters when lossless is
    // false.
    WebPConfig config;
    WebPPicture pic;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&pic))
        throw std::runtime_error("libwebp could not start");
    config.lossless = lossless ? 1 : 0;
    config.exact = 1;
    config.quality = 90;
    pic.use_argb = 1;
    pic.width = picture.Width();
    pic.height = picture.Height();
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    pic.writer = WebPMemoryWrite;
    pic.custom_ptr = &writer;
    // The pixels are copied, so forcing full alpha never touches the caller's picture; without
    // Alpha, each word's top (alpha) byte is set to 0xFF.
    std::vector<TColor32> argb(picture.Bits(), picture.Bits() + static_cast<std::size_t>(pic.width) * pic.height);
    if (!options.Alpha)
        for (TColor32& c : argb)
            c |= 0xFF000000u;
    // On a little-endian host, ARGB words read as bytes are B, G, R, A, hence the BGRA import with
    // a stride of four bytes per pixel.
    const bool ok = WebPPictureImportBGRA(&pic, reinterpret_cast<const std::uint8_t*>(argb.data()), pic.width * 4) &&
                    WebPEncode(&config, &pic);
    // The picture is freed and the writer's bytes copied out (none on failure) before any throw,
    // so both are released on every path.
    WebPPictureFree(&pic);
    TEncoded webp(writer.mem, writer.mem + (ok ? writer.size : 0));
    WebPMemoryWriterClear(&writer);
    if (!ok)
        throw std::runtime_error("libwebp could not encode the picture");
    if (options.Orientation == 1)
        return webp;
    // The muxer moves the picture into an extended file with the chunk.
    const WebPData image{webp.data(), webp.size()};
    const TEncoded exif = ExifBlock(options.Orientation);
    const WebPData exifData{exif.data(), exif.size()};
    // The muxer is told to copy the image bytes, and the EXIF chunk is likewise set with copying.
    WebPMux* mux = WebPMuxCreate(&image, 1);
    WebPData assembled{};
    const bool muxed = mux && WebPMuxSetChunk(mux, "EXIF", &exifData, 1) == WEBP_MUX_OK &&
                       WebPMuxAssemble(mux, &assembled) == WEBP_MUX_OK;
    WebPMuxDelete(mux);
    // The assembled bytes are copied into the vector before WebPDataClear frees them, and nothing
    // is copied when muxing failed.
    TEncoded result(assembled.bytes, assembled.bytes + (muxed ? assembled.size : 0));
    WebPDataClear(&assembled);
    if (!muxed)
        throw std::runtime_error("libwebp could not add the EXIF chunk");
    return result;
}

struct TTiffOptions {
    int Orientation = 1;
    bool Alpha = false; // an unassociated alpha sample
    bool Grey = false;  // one sample, the green channel
    bool Sixteen = false;
    bool Tiled = false;
    std::uint16_t Compression = COMPRESSION_NONE;
    // Each reduced copy halves the one before it.
    int ReducedCopies = 0; // halved copies after the picture, each a reduced-image subfile
};

// Writes one TIFF directory: the tags first, so libtiff knows the layout, then the pixel data,
// then TIFFWriteDirectory, which closes it so that a further call starts a new directory.
inline void WriteTiffDirectory(TIFF* tiff, const TBitmap32& picture, const TTiffOptions& options, bool reduced)
{
    // One sample when Grey; otherwise three, or four with Alpha.
    const std::uint16_t samples = options.Grey ? 1 : options.Alpha ? 4 : 3;
    const std::uint16_t bits = options.Sixteen ? 16 : 8;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(picture.Width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(picture.Height()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, options.Grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, options.Compression);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, static_cast<std::uint16_t>(options.Orientation));
    if (reduced)
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
    if (options.Alpha) {
        const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    const std::size_t sampleBytes = bits / 8;
    // Builds one row of interleaved samples, pixelBytes per pixel; five 8-bit RGB pixels give 15
    // bytes.
    const auto sampleRow = [&](int y) {
        TEncoded row;
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor32 c = picture.Pixel(x, y);
            std::vector<unsigned> values;
            if (options.Grey)
                values = {GreenOf(c)};
            else
                values = {RedOf(c), GreenOf(c), BlueOf(c)};
            if (options.Alpha)
                values.push_back(AlphaOf(c));
            for (const unsigned v : values)
                for (std::size_t b = 0; b < sampleBytes; ++b)
                    row.push_back(static_cast<std::uint8_t>(v)); // 16 bits: v * 257, either byte order
        }
        return row;
    };
    const std::size_t pixelBytes = samples * sampleBytes;
    if (options.Tiled) {
        // Edge tiles are padded with zeros; a width of 40 gives tiles at tx 0, 16 and 32, and the
        // last copies min(16, 8) = 8 pixels per row.
        constexpr std::uint32_t kTile = 16;
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
        TEncoded tile(kTile * kTile * pixelBytes);
        for (std::uint32_t ty = 0; ty < static_cast<std::uint32_t>(picture.Height()); ty += kTile)
            for (std::uint32_t tx = 0; tx < static_cast<std::uint32_t>(picture.Width()); tx += kTile) {
                // Each tile is cleared again, so padding never keeps data from the previous tile.
                std::fill(tile.begin(), tile.end(), 0);
                for (std::uint32_t y = 0; y < kTile && ty + y < static_cast<std::uint32_t>(picture.Height()); ++y) {
                    const TEncoded row = sampleRow(static_cast<int>(ty + y));
                    const std::size_t count =
                        std::min<std::size_t>(kTile, static_cast<std::size_t>(picture.Width()) - tx) * pixelBytes;
                    std::copy_n(row.begin() + static_cast<std::ptrdiff_t>(tx * pixelBytes), count,
                                tile.begin() + static_cast<std::ptrdiff_t>(y * kTile * pixelBytes));
                }
                if (TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0) < 0)
                    throw std::runtime_error("libtiff could not write a tile");
            }
    } else {
        // Strips of four rows; scanlines are written one by one in increasing row order.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4u);
        for (int y = 0; y < picture.Height(); ++y) {
            TEncoded row = sampleRow(y);
            if (TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) < 0)
                throw std::runtime_error("libtiff could not write a row");
        }
    }
    if (!TIFFWriteDirectory(tiff))
        throw std::runtime_error("libtiff could not write a directory");
}

// Every other pixel of every other row.
inline TBitmap32 HalvedPicture(const TBitmap32& picture)
{
    // std::max keeps a one-pixel side from becoming zero; a 5 x 3 picture gives 2 x 1, taken from
    // pixels (0,0) and (2,0).
    TBitmap32 half(std::max(1, picture.Width() / 2), std::max(1, picture.Height() / 2));
    for (int y = 0; y < half.Height(); ++y)
        for (int x = 0; x < half.Width(); ++x)
            half.SetPixel(x, y, picture.Pixel(2 * x, 2 * y));
    return half;
}

inline TEncoded ReadFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file; a file that cannot be opened gives an empty vector.
    return TEncoded(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline TEncoded EncodeTiff(const TBitmap32& picture, const TTiffOptions& options = {})
{
    // The process id and a running counter keep names apart across test processes and across
    // calls.
    static int count = 0;
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("qx-test-tiff-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(count++) + ".tif");
    TIFF* tiff = TIFFOpen(file.c_str(), "w");
    if (!tiff)
        throw std::runtime_error("libtiff could not open " + file.string());
    try {
        WriteTiffDirectory(tiff, picture, options, false);
        TBitmap32 copy = picture;
        // Halving repeats, so 64 x 48 with two copies also writes 32 x 24 and 16 x 12.
        for (int i = 0; i < options.ReducedCopies; ++i) {
            copy = HalvedPicture(copy);
            WriteTiffDirectory(tiff, copy, options, true);
        }
    } catch (...) {
        TIFFClose(tiff);
        std::filesystem::remove(file);
        throw;
    }
    TIFFClose(tiff);
    // The file is read only after TIFFClose, so every directory is in it.
    TEncoded bytes = ReadFileBytes(file);
    std::filesystem::remove(file);
    return bytes;
}

struct THeifOptions {
    int Orientation = 1; // written as the file's own irot/imir boxes
    bool Alpha = false;
    int Thumbnail = 0; // the bounding box of a thumbnail to add; 0 for none
};

// The heif_writer callback: userdata is the TEncoded given to heif_context_write, and each block
// is appended to it.
inline heif_error HeifAppend(heif_context*, const void* data, std::size_t size, void* userdata)
{
    auto* out = static_cast<TEncoded*>(userdata);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// Lossy HEVC at high quality; nullopt when this libheif has no HEVC
// encoder.
inline std::optional<TEncoded> EncodeHeif(const TBitmap32& picture, const THeifOptions& options = {})
{
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    // A missing HEVC encoder yields nullopt rather than an error, after the context is freed.
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code != heif_error_Ok) {
        heif_context_free(context);
        return std::nullopt;
    }
    heif_encoder_set_lossy_quality(encoder, 95);
    heif_image* image = nullptr;
    heif_image_create(picture.Width(), picture.Height(), heif_colorspace_RGB,
                      options.Alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, picture.Width(), picture.Height(), 8);
    int stride = 0;
    // Rows are addressed by the stride libheif reports, which may be wider than the pixels of a
    // row.
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint8_t* out = plane + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor32 c = picture.Pixel(x, y);
            *out++ = static_cast<std::uint8_t>(RedOf(c));
            *out++ = static_cast<std::uint8_t>(GreenOf(c));
            *out++ = static_cast<std::uint8_t>(BlueOf(c));
            if (options.Alpha)
                *out++ = static_cast<std::uint8_t>(AlphaOf(c));
        }
    }
    heif_encoding_options* encoding = heif_encoding_options_alloc();
    // The option is cast straight to heif_orientation, so it uses the EXIF numbering, 1 to 8.
    encoding->image_orientation = static_cast<heif_orientation>(options.Orientation);
    heif_image_handle* handle = nullptr;
    heif_error error = heif_context_encode_image(context, image, encoder, encoding, &handle);
    // A thumbnail is encoded only after the main image succeeds; its handle is released at once
    // and the thumbnail stays in the context.
    if (error.code == heif_error_Ok && options.Thumbnail > 0) {
        heif_image_handle* thumbnail = nullptr;
        error = heif_context_encode_thumbnail(context, image, handle, encoder, encoding, options.Thumbnail,
                                              &thumbnail);
        heif_image_handle_release(thumbnail);
    }
    TEncoded bytes;
    // Each later step runs only if all earlier ones succeeded, and every resource is released
    // before the first error is thrown.
    if (error.code == heif_error_Ok) {
        heif_writer writer{1, HeifAppend};
        error = heif_context_write(context, &writer, &bytes);
    }
    heif_image_handle_release(handle);
    heif_encoding_options_free(encoding);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    if (error.code != heif_error_Ok)
        throw std::runtime_error(error.message);
    return bytes;
}

} // namespace qx::test
