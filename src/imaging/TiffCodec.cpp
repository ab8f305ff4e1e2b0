#include "imaging/TiffCodec.h"

#include "imaging/CodecFault.h"
#include "imaging/ExifOrientation.h"
#include "imaging/PictureHalving.h"
#include "imaging/ReducedSize.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace qx {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFormat = "TIFF";
constexpr std::size_t kMessageSize = 256;
// Far above any strip or tag array of a picture within the limits, far
// below what a few hostile bytes could otherwise ask the library for.
constexpr tmsize_t kMaxLibraryAllocation = tmsize_t{512} << 20;
// Reduced copies follow the picture in the first few directories; a longer
// chain is not worth walking.
constexpr int kMaxDirectoriesWalked = 16;

// The file in memory as the library reads it, and the first error the
// library reported about it.
struct TTiffSource {
    const std::uint8_t* Data;
    toff_t Size;
    toff_t At;
    char Message[kMessageSize];
};

tmsize_t OnTiffRead(thandle_t handle, void* out, tmsize_t length)
{
    auto* source = static_cast<TTiffSource*>(handle);
    if (length <= 0 || source->At >= source->Size)
        return 0;
    const toff_t count = std::min<toff_t>(static_cast<toff_t>(length), source->Size - source->At);
    std::memcpy(out, source->Data + source->At, count);
    source->At += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t OnTiffWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t OnTiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* source = static_cast<TTiffSource*>(handle);
    const toff_t base = whence == SEEK_CUR ? source->At : whence == SEEK_END ? source->Size : 0;
    // Offsets wrap around as unsigned numbers; one that lands before the
    // start is refused.
    if (whence != SEEK_SET && static_cast<std::int64_t>(offset) < 0 && static_cast<toff_t>(-offset) > base)
        return static_cast<toff_t>(-1);
    source->At = base + offset;
    return source->At;
}

int OnTiffClose(thandle_t)
{
    return 0;
}

toff_t OnTiffSize(thandle_t handle)
{
    return static_cast<TTiffSource*>(handle)->Size;
}

// Mapping hands the library the bytes themselves, so it reads strips in
// place and checks their offsets against the file's length.
int OnTiffMap(thandle_t handle, void** base, toff_t* size)
{
    auto* source = static_cast<TTiffSource*>(handle);
    *base = const_cast<std::uint8_t*>(source->Data);
    *size = source->Size;
    return 1;
}

void OnTiffUnmap(thandle_t, void*, toff_t) {}

int OnTiffError(TIFF*, void* user, const char*, const char* format, va_list arguments)
{
    auto* source = static_cast<TTiffSource*>(user);
    if (source->Message[0] == '\0')
        std::vsnprintf(source->Message, kMessageSize, format, arguments);
    return 1;
}

int OnTiffWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct TTiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// The library's raster holds R in the low byte and keeps alpha
// premultiplied; pixels become ARGB words with straight alpha.
void ToStraightArgb(TColor32* pixels, int count)
{
    // Red and blue trade places in every pixel in one branch-free pass,
    // which the compiler vectorises; only then are the few pixels that are
    // not opaque, if any, made straight.
    TColor32 together = 0xFFFFFFFFu;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        together &= p;
        pixels[i] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
    if (AlphaOf(together) == 255)
        return;
    for (int i = 0; i < count; ++i) {
        const TColor32 p = pixels[i];
        const unsigned a = AlphaOf(p);
        if (a == 255)
            continue;
        const auto straight = [a](unsigned c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
        pixels[i] = Color32(straight(RedOf(p)), straight(GreenOf(p)), straight(BlueOf(p)), a);
    }
}

void ToStraightArgb(TBitmap32& bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        ToStraightArgb(bitmap.ScanLine(y), bitmap.Width());
}

// One directory's picture: where it is, how it is stored and turned.
struct TTiffPicture {
    tdir_t Directory = 0;
    TImageSize Stored;
    int Orientation = 1;

    TImageSize Upright() const
    {
        return OrientationSwapsSides(Orientation) ? TImageSize{Stored.Height, Stored.Width} : Stored;
    }
};

class TTiffReader {
public:
    TTiffReader(std::span<const std::uint8_t> bytes, const fs::path& file)
        : source_{bytes.data(), bytes.size(), 0, {}}, file_(file)
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, OnTiffError, &source_);
        TIFFOpenOptionsSetWarningHandlerExtR(options, OnTiffWarning, nullptr);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxLibraryAllocation);
        tiff_.reset(TIFFClientOpenExt("picture", "r", &source_, OnTiffRead, OnTiffWrite, OnTiffSeek, OnTiffClose,
                                      OnTiffSize, OnTiffMap, OnTiffUnmap, options));
        TIFFOpenOptionsFree(options);
        if (!tiff_)
            throw Fault();
    }

    // The first directory's picture, checked against the limits.
    TTiffPicture First()
    {
        const TTiffPicture picture = Current(0);
        CheckPictureLimits(kFormat, file_, picture.Stored.Width, picture.Stored.Height);
        return picture;
    }

    // The smallest reduced copy of the first picture that covers the need,
    // else the first picture. A damaged later directory ends the search
    // without failing the file: the first picture is still good.
    TTiffPicture Choose(int minWidth, int minHeight)
    {
        TTiffPicture best = First();
        // Copies keep the picture's aspect: one smaller in a side already at
        // the need would fall short of it.
        if (best.Upright().Width <= minWidth || best.Upright().Height <= minHeight)
            return best;
        for (tdir_t d = 1; d < kMaxDirectoriesWalked && TIFFReadDirectory(tiff_.get()); ++d) {
            std::uint32_t kind = 0;
            TIFFGetFieldDefaulted(tiff_.get(), TIFFTAG_SUBFILETYPE, &kind);
            const TTiffPicture reduced = Current(d);
            const TImageSize upright = reduced.Upright();
            if ((kind & FILETYPE_REDUCEDIMAGE) && Covers(upright, minWidth, minHeight) &&
                upright.Width <= best.Upright().Width && upright.Height <= best.Upright().Height)
                best = reduced;
        }
        source_.Message[0] = '\0';
        if (!TIFFSetDirectory(tiff_.get(), best.Directory))
            throw Fault();
        return best;
    }

    // Rows arrive as stored, top row first; the caller turns them.
    TBitmap32 Decode(const TTiffPicture& picture)
    {
        TBitmap32 bitmap(picture.Stored.Width, picture.Stored.Height);
        TRgbaReading reading(tiff_.get(), file_);
        if (!reading.Get(bitmap, 0, bitmap.Height()))
            throw Fault();
        return bitmap;
    }

    // The same rows, a strip or a row of tiles at a time, each handed on
    // before the next is read, so no more than one band is held and no
    // strip is decoded twice.
    void DecodeRows(const TTiffPicture& picture, TRowHalving& halving)
    {
        const int height = picture.Stored.Height;
        const int band = std::max(1, std::min(BandRows(), height));
        TBitmap32 rows(picture.Stored.Width, band);
        TRgbaReading reading(tiff_.get(), file_);
        for (int top = 0; top < height; top += band) {
            const int count = std::min(band, height - top);
            if (!reading.Get(rows, top, count))
                throw Fault();
            for (int y = 0; y < count; ++y) {
                ToStraightArgb(rows.ScanLine(y), rows.Width());
                halving.Take(rows.ScanLine(y));
            }
        }
    }

private:
    // libtiff's RGBA reading of the current directory, begun and ended with
    // this object.
    class TRgbaReading {
    public:
        TRgbaReading(TIFF* tiff, const fs::path& file)
        {
            char message[1024] = {};
            if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&image_, tiff, 1, message))
                throw DecoderFault(kFormat, file, message);
            // The caller turns the picture by its orientation, so rows come
            // as stored.
            image_.req_orientation = ORIENTATION_TOPLEFT;
            image_.orientation = ORIENTATION_TOPLEFT;
        }
        ~TRgbaReading() { TIFFRGBAImageEnd(&image_); }
        TRgbaReading(const TRgbaReading&) = delete;
        TRgbaReading& operator=(const TRgbaReading&) = delete;

        // Rows top .. top + count - 1 into the first rows of `into`.
        bool Get(TBitmap32& into, int top, int count)
        {
            image_.row_offset = top;
            return TIFFRGBAImageGet(&image_, into.Bits(), static_cast<std::uint32_t>(into.Width()),
                                    static_cast<std::uint32_t>(count)) != 0;
        }

    private:
        TIFFRGBAImage image_;
    };

    int BandRows() const
    {
        std::uint32_t rows = 0;
        if (TIFFIsTiled(tiff_.get()))
            TIFFGetField(tiff_.get(), TIFFTAG_TILELENGTH, &rows);
        else
            TIFFGetFieldDefaulted(tiff_.get(), TIFFTAG_ROWSPERSTRIP, &rows);
        return static_cast<int>(std::min<std::uint32_t>(rows, INT32_MAX));
    }

    TTiffPicture Current(tdir_t directory)
    {
        TTiffPicture picture;
        picture.Directory = directory;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint16_t orientation = ORIENTATION_TOPLEFT;
        TIFFGetField(tiff_.get(), TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff_.get(), TIFFTAG_IMAGELENGTH, &height);
        TIFFGetFieldDefaulted(tiff_.get(), TIFFTAG_ORIENTATION, &orientation);
        picture.Stored = {static_cast<int>(std::min<std::uint32_t>(width, INT32_MAX)),
                          static_cast<int>(std::min<std::uint32_t>(height, INT32_MAX))};
        picture.Orientation = orientation;
        return picture;
    }

    QuiltixError Fault() const
    {
        return DecoderFault(kFormat, file_, source_.Message[0] ? source_.Message : "the TIFF library refused it");
    }

    TTiffSource source_;
    const fs::path& file_;
    std::unique_ptr<TIFF, TTiffCloser> tiff_;
};

} // namespace

TBitmap32 DecodeTiff(std::span<const std::uint8_t> bytes, const fs::path& file, int minWidth, int minHeight)
{
    TTiffReader reader(bytes, file);
    const TTiffPicture picture = reader.Choose(minWidth, minHeight);
    TBitmap32 bitmap = reader.Decode(picture);
    ToStraightArgb(bitmap);
    // Values outside 1..8 are left as stored, as a JPEG's are.
    ApplyExifOrientation(bitmap, picture.Orientation);
    return bitmap;
}

TGroundedPicture DecodeTiffToCover(std::span<const std::uint8_t> bytes, const fs::path& file, int minWidth,
                                   int minHeight, TColor32 ground)
{
    TTiffReader reader(bytes, file);
    const TTiffPicture picture = reader.Choose(minWidth, minHeight);
    // As for PNG: only rows of a picture stored upright pair as the upright
    // picture's do.
    const bool upright = OrientationKeepsStored(picture.Orientation);
    TRowHalving halving(picture.Stored, upright ? minWidth : kFullPictureSize,
                        upright ? minHeight : kFullPictureSize, ground);
    reader.DecodeRows(picture, halving);
    TGroundedPicture result = halving.Finish();
    if (!upright) {
        ApplyExifOrientation(result.Picture, picture.Orientation);
        HalveToCover(result.Picture, minWidth, minHeight);
    }
    return result;
}

TImageSize ReadTiffSize(std::span<const std::uint8_t> bytes, const fs::path& file)
{
    TTiffReader reader(bytes, file);
    return reader.First().Upright();
}

} // namespace qx
