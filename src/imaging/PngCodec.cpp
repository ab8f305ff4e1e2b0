#include "imaging/PngCodec.h"

#include "imaging/CodecFault.h"
#include "imaging/ExifOrientation.h"
#include "imaging/PictureHalving.h"
#include "imaging/ReducedSize.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace qx {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFormat = "PNG";
constexpr std::size_t kMessageSize = 256;

// What the library's callbacks share with the caller; plain data, since
// the library leaves every error by longjmp.
struct TPngSource {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At;
    char Message[kMessageSize];
};

void OnPngError(png_structp png, png_const_charp message)
{
    auto* source = static_cast<TPngSource*>(png_get_error_ptr(png));
    std::snprintf(source->Message, kMessageSize, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngRead(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<TPngSource*>(png_get_io_ptr(png));
    if (length > source->Size - source->At)
        png_error(png, "the file ends before its picture does");
    std::memcpy(out, source->Data + source->At, length);
    source->At += length;
}

// The steps of reading, each a frame of plain data that the library's
// longjmp may leave without skipping a destructor. Each returns false after
// a library error, with its message in the source.
bool RunPngHeader(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    return true;
}

// Every layout arrives as bytes B, G, R, A, which is one ARGB word on a
// little-endian machine. No gamma is asked for, so none is worked out.
void AskForArgb(png_structp png)
{
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
}

bool RunPngPixels(png_structp png, png_infop info, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    AskForArgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// How rows become ARGB words: 8-bit RGB and RGBA, the layouts nearly every
// photo has, are packed here in one pass where the library's byte swap and
// filler would take two; every other layout goes through the library.
enum class TRowPacking { Library, Rgb, Rgba };

void PackRow(const png_byte* in, TColor32* out, int width, TRowPacking packing)
{
    if (packing == TRowPacking::Rgb) {
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = Color32(in[0], in[1], in[2]);
    } else {
        for (int x = 0; x < width; ++x, in += 4)
            out[x] = Color32(in[0], in[1], in[2], in[3]);
    }
}

// A picture stored without interlacing, read one row at a time (into `raw`
// where this code packs it, else straight into `row`) and handed on before
// the next is read.
bool RunPngRows(png_structp png, png_infop info, TRowPacking packing, png_bytep raw, TColor32* row, int width,
                int height, TRowHalving* halving)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    if (packing == TRowPacking::Library)
        AskForArgb(png);
    png_read_update_info(png, info);
    for (int y = 0; y < height; ++y) {
        if (packing == TRowPacking::Library) {
            png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        } else {
            png_read_row(png, raw, nullptr);
            PackRow(raw, row, width, packing);
        }
        halving->Take(row);
    }
    png_read_end(png, nullptr);
    return true;
}

// The library's read structures, released also when a constructor that
// holds them throws.
struct TPngStructs {
    png_structp Png = nullptr;
    png_infop Info = nullptr;

    TPngStructs() = default;
    ~TPngStructs() { png_destroy_read_struct(&Png, &Info, nullptr); }
    TPngStructs(const TPngStructs&) = delete;
    TPngStructs& operator=(const TPngStructs&) = delete;
};

// Reads one file: the header at construction, the pixels on request.
class TPngReader {
public:
    TPngReader(std::span<const std::uint8_t> bytes, const fs::path& file)
        : source_{bytes.data(), bytes.size(), 0, {}}, file_(file)
    {
        structs_.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source_, OnPngError, OnPngWarning);
        structs_.Info = structs_.Png ? png_create_info_struct(structs_.Png) : nullptr;
        if (!structs_.Info)
            throw DecoderFault(kFormat, file, "the PNG library could not start");
        png_set_read_fn(structs_.Png, &source_, OnPngRead);
        // The sizes are checked against the system's own limits, with the
        // system's own sentence, before anything of that size is made.
        png_set_user_limits(structs_.Png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        if (!RunPngHeader(structs_.Png, structs_.Info))
            throw DecoderFault(kFormat, file, source_.Message);
        CheckPictureLimits(kFormat, file, Width(), Height());
    }

    int Width() const { return static_cast<int>(png_get_image_width(structs_.Png, structs_.Info)); }
    int Height() const { return static_cast<int>(png_get_image_height(structs_.Png, structs_.Info)); }

    // Only an eXIf chunk before the picture data counts, so the size read
    // from the header always matches the decoded picture.
    int Orientation() const
    {
        png_uint_32 size = 0;
        png_bytep exif = nullptr;
        if (!png_get_eXIf_1(structs_.Png, structs_.Info, &size, &exif) || !exif)
            return 1;
        return ReadExifBlockOrientation({exif, size});
    }

    bool Interlaced() const { return png_get_interlace_type(structs_.Png, structs_.Info) != PNG_INTERLACE_NONE; }

    // Rows of an interlaced picture only come whole once every pass is read.
    void ReadRows(TRowHalving& halving)
    {
        if (Interlaced()) {
            TBitmap32 bitmap(Width(), Height());
            ReadPixels(bitmap);
            for (int y = 0; y < bitmap.Height(); ++y)
                halving.Take(bitmap.ScanLine(y));
            return;
        }
        std::vector<TColor32> row(static_cast<std::size_t>(Width()));
        std::vector<png_byte> raw(row.size() * 4);
        if (!RunPngRows(structs_.Png, structs_.Info, Packing(), raw.data(), row.data(), Width(), Height(), &halving))
            throw DecoderFault(kFormat, file_, source_.Message);
    }

    void ReadPixels(TBitmap32& bitmap)
    {
        std::vector<png_bytep> rows(static_cast<std::size_t>(bitmap.Height()));
        for (int y = 0; y < bitmap.Height(); ++y)
            rows[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(bitmap.ScanLine(y));
        if (!RunPngPixels(structs_.Png, structs_.Info, rows.data()))
            throw DecoderFault(kFormat, file_, source_.Message);
    }

private:
    TRowPacking Packing() const
    {
        if (png_get_bit_depth(structs_.Png, structs_.Info) != 8 ||
            png_get_valid(structs_.Png, structs_.Info, PNG_INFO_tRNS))
            return TRowPacking::Library;
        switch (png_get_color_type(structs_.Png, structs_.Info)) {
        case PNG_COLOR_TYPE_RGB:
            return TRowPacking::Rgb;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return TRowPacking::Rgba;
        default:
            return TRowPacking::Library;
        }
    }

    TPngSource source_;
    const fs::path& file_;
    TPngStructs structs_;
};

} // namespace

TBitmap32 DecodePng(std::span<const std::uint8_t> bytes, const fs::path& file)
{
    TPngReader reader(bytes, file);
    const int orientation = reader.Orientation();
    TBitmap32 bitmap(reader.Width(), reader.Height());
    reader.ReadPixels(bitmap);
    ApplyExifOrientation(bitmap, orientation);
    return bitmap;
}

TGroundedPicture DecodePngToCover(std::span<const std::uint8_t> bytes, const fs::path& file, int minWidth,
                                  int minHeight, TColor32 ground)
{
    TPngReader reader(bytes, file);
    const int orientation = reader.Orientation();
    // Halving pairs the upright picture's pixels from its top-left corner;
    // rows of a turned picture arrive in another order, so such a picture
    // is turned whole first.
    const bool upright = OrientationKeepsStored(orientation);
    const TImageSize stored{reader.Width(), reader.Height()};
    TRowHalving halving(stored, upright ? minWidth : kFullPictureSize, upright ? minHeight : kFullPictureSize,
                        ground);
    reader.ReadRows(halving);
    TGroundedPicture picture = halving.Finish();
    if (!upright) {
        ApplyExifOrientation(picture.Picture, orientation);
        HalveToCover(picture.Picture, minWidth, minHeight);
    }
    return picture;
}

TImageSize ReadPngSize(std::span<const std::uint8_t> bytes, const fs::path& file)
{
    const TPngReader reader(bytes, file);
    if (OrientationSwapsSides(reader.Orientation()))
        return {reader.Height(), reader.Width()};
    return {reader.Width(), reader.Height()};
}

} // namespace qx
