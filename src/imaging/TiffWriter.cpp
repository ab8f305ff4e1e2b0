/*
 * Writes a picture to a file through libtiff's client callbacks, which send bytes to an
 * AtomicFileWriter instead of a file handle. SaveTiff opens the library on a TTiffTarget.
 * WriteRows sets the tags, packs each row to 8-bit RGB and writes it as a scanline. The callbacks
 * record the first library error message and the first exception thrown by the writer. Only after
 * the library is closed does SaveTiff decide whether to rethrow, throw or commit, so a failed
 * write never reaches Commit.
 */
#include "imaging/TiffWriter.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace qx {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMessageSize = 256;
// Strips of about this many bytes compress well and keep little in memory.
constexpr std::uint64_t kStripBytes = 256 * 1024;
// Compressed photographs rarely shrink below half; a picture whose raw
// pixels pass this might need offsets beyond 4 GB.
constexpr std::uint64_t kClassicTiffRawLimit = std::uint64_t{3} << 30;

// The file as the library writes it: the position and length it sees, the
// first error it reported and an exception of the file to hand back.
struct TTiffTarget {
    // Not owned; it points at the writer living in SaveTiff for the whole of the library's use.
    AtomicFileWriter* Out;
    std::uint64_t At;
    // The furthest byte written so far, which OnTiffSize reports; seeking back to patch the
    // directory leaves it unchanged.
    std::uint64_t Size;
    // Set once by the first failing Write or Seek; after that every write and seek callback fails
    // at once, so no later bytes land past a broken one.
    std::exception_ptr WriteFailure;
    char Message[kMessageSize];
};

// The file is opened only for writing, so any read the library tries is refused.
tmsize_t OnTiffRead(thandle_t, void*, tmsize_t)
{
    return -1;
}

tmsize_t OnTiffWrite(thandle_t handle, void* data, tmsize_t length)
{
    auto* target = static_cast<TTiffTarget*>(handle);
    if (target->WriteFailure)
        return -1;
    try {
        // An exception must not cross the C library, so it is caught here and kept for SaveTiff to
        // rethrow once the library is closed.
        target->Out->Write(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data),
                                                         static_cast<std::size_t>(length)));
    } catch (...) {
        target->WriteFailure = std::current_exception();
        return -1;
    }
    target->At += static_cast<std::uint64_t>(length);
    target->Size = std::max(target->Size, target->At);
    return length;
}

toff_t OnTiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* target = static_cast<TTiffTarget*>(handle);
    const std::uint64_t base = whence == SEEK_CUR ? target->At : whence == SEEK_END ? target->Size : 0;
    // Unsigned addition, so a negative SEEK_CUR offset wraps around to the intended position below
    // At.
    const std::uint64_t at = base + offset;
    if (target->WriteFailure)
        return static_cast<toff_t>(-1);
    try {
        target->Out->Seek(at);
    } catch (...) {
        target->WriteFailure = std::current_exception();
        return static_cast<toff_t>(-1);
    }
    target->At = at;
    return at;
}

int OnTiffClose(thandle_t)
{
    return 0;
}

toff_t OnTiffSize(thandle_t handle)
{
    return static_cast<TTiffTarget*>(handle)->Size;
}

// Returning 0 tells the library that mapping is unavailable, so it goes through the write and seek
// callbacks alone.
int OnTiffMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void OnTiffUnmap(thandle_t, void*, toff_t) {}

int OnTiffError(TIFF*, void* user, const char*, const char* format, va_list arguments)
{
    auto* target = static_cast<TTiffTarget*>(user);
    // Only the first message is kept; later errors are usually consequences of it.
    if (target->Message[0] == '\0')
        std::vsnprintf(target->Message, kMessageSize, format, arguments);
    return 1;
}

int OnTiffWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

void PackRgb(const TColor32* pixels, int width, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x, out += 3) {
        out[0] = static_cast<std::uint8_t>(RedOf(pixels[x]));
        out[1] = static_cast<std::uint8_t>(GreenOf(pixels[x]));
        out[2] = static_cast<std::uint8_t>(BlueOf(pixels[x]));
    }
}

bool SetTags(TIFF* tiff, const TPictureRows& rows, int ppi)
{
    const auto rowBytes = static_cast<std::uint64_t>(rows.Width()) * 3;
    // About kStripBytes of packed RGB per strip: a 4000-pixel row is 12000 bytes, giving 262144 /
    // 12000 = 21 rows. A row wider than kStripBytes gives 0, which is raised to 1. A short picture
    // caps it at its height, e.g. 10 rows when only 10 exist.
    const auto rowsPerStrip =
        static_cast<std::uint32_t>(std::clamp<std::uint64_t>(kStripBytes / rowBytes, 1, rows.Height()));
    bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(rows.Width())) &&
              TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(rows.Height())) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3) && TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
              TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE) &&
              TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL) &&
              // As for PNG: the fast levels shrink photographs nearly as well.
              TIFFSetField(tiff, TIFFTAG_ZIPQUALITY, 3) &&
              TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    // Without a positive ppi no resolution tags are written at all, rather than a zero resolution.
    if (ok && ppi > 0)
        ok = TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
             TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<double>(ppi)) &&
             TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<double>(ppi));
    return ok;
}

// Writes the rows and the directory; false after a library error.
bool WriteRows(TIFF* tiff, TPictureRows& rows, int ppi)
{
    if (!SetTags(tiff, rows, ppi))
        return false;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(rows.Width()) * 3);
    // Rows go out in ascending order, one at a time, since a compressed strip must be written
    // sequentially; only one packed row buffer is held.
    for (int y = 0; y < rows.Height(); ++y) {
        PackRgb(rows.Row(y), rows.Width(), rgb.data());
        if (TIFFWriteScanline(tiff, rgb.data(), static_cast<std::uint32_t>(y), 0) != 1)
            return false;
    }
    return TIFFFlush(tiff) == 1;
}

std::string TiffFault(const fs::path& file, const std::string& fault)
{
    return "The TIFF file " + QuotedPath(file) + " cannot be written: " + fault + ".";
}

struct TTiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

} // namespace

void SaveTiff(const fs::path& file, TPictureRows& rows, int ppi)
{
    if (rows.Width() < 1 || rows.Height() < 1)
        throw QuiltixError(TiffFault(file, "the picture is empty"));
    // Width and height are widened before multiplying, so a 40000 x 40000 picture gives 4.8 GB
    // without int overflow; that is above kClassicTiffRawLimit, so "w8" opens a BigTIFF.
    const std::uint64_t rawBytes = static_cast<std::uint64_t>(rows.Width()) * rows.Height() * 3;
    AtomicFileWriter out(file);
    TTiffTarget target{&out, 0, 0, nullptr, {}};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnTiffError, &target);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnTiffWarning, nullptr);
    std::unique_ptr<TIFF, TTiffCloser> tiff(TIFFClientOpenExt("picture", rawBytes > kClassicTiffRawLimit ? "w8" : "w",
                                                              &target, OnTiffRead, OnTiffWrite, OnTiffSeek,
                                                              OnTiffClose, OnTiffSize, OnTiffMap, OnTiffUnmap,
                                                              options));
    TIFFOpenOptionsFree(options);
    const bool written = tiff && WriteRows(tiff.get(), rows, ppi);
    // Closing can still write through OnTiffWrite, so the library is closed before WriteFailure is
    // examined.
    tiff.reset();
    // A writer exception takes precedence over the library's message, since the library's error
    // usually only echoes the failed write.
    if (target.WriteFailure)
        std::rethrow_exception(target.WriteFailure);
    if (!written)
        throw QuiltixError(TiffFault(file, target.Message[0] ? target.Message : "the TIFF library failed"));
    out.Commit();
}

} // namespace qx
