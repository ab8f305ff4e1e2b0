#include "imaging/PngWriter.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/PrintResolution.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace qx {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMessageSize = 256;

// What the library's callbacks share with the caller; plain data, since
// the library leaves every error by longjmp.
struct TPngTarget {
    AtomicFileWriter* Out;
    std::exception_ptr WriteFailure;
    char Message[kMessageSize];
};

void OnPngError(png_structp png, png_const_charp message)
{
    auto* target = static_cast<TPngTarget*>(png_get_error_ptr(png));
    std::snprintf(target->Message, kMessageSize, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Keeps the write's exception for the caller and leaves through the
// library's error path, since no exception may cross its C frames.
void OnPngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* target = static_cast<TPngTarget*>(png_get_io_ptr(png));
    try {
        target->Out->Write(std::span<const std::uint8_t>(data, length));
        return;
    } catch (...) {
        target->WriteFailure = std::current_exception();
    }
    png_error(png, "the file cannot be written");
}

void OnPngFlush(png_structp) {}

void PackRgb(const TColor32* pixels, int width, png_bytep out)
{
    for (int x = 0; x < width; ++x, out += 3) {
        out[0] = static_cast<png_byte>(RedOf(pixels[x]));
        out[1] = static_cast<png_byte>(GreenOf(pixels[x]));
        out[2] = static_cast<png_byte>(BlueOf(pixels[x]));
    }
}

// Every libpng call lives here. The frame holds plain data only, so the
// library's longjmp skips no destructor; an exception from the row source
// passes through as usual. Returns false after a library error.
bool RunPngWriter(png_structp png, png_infop info, TPngTarget* target, TPictureRows* rows, png_bytep rgb, int ppi)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, target, OnPngWrite, OnPngFlush);
    // Mosaics are photographs: the fast levels shrink them nearly as well
    // and save most of the time.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows->Width()), static_cast<png_uint_32>(rows->Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (ppi > 0) {
        const auto ppm = static_cast<png_uint_32>(PixelsPerMetre(ppi));
        png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    for (int y = 0; y < rows->Height(); ++y) {
        PackRgb(rows->Row(y), rows->Width(), rgb);
        png_write_row(png, rgb);
    }
    png_write_end(png, info);
    return true;
}

std::string PngFault(const fs::path& file, const std::string& fault)
{
    return "The PNG file " + QuotedPath(file) + " cannot be written: " + fault + ".";
}

} // namespace

void SavePng(const fs::path& file, TPictureRows& rows, int ppi)
{
    if (rows.Width() < 1 || rows.Height() < 1)
        throw QuiltixError(PngFault(file, "the picture is empty"));
    AtomicFileWriter out(file);
    TPngTarget target{&out, nullptr, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw QuiltixError(PngFault(file, "the PNG library could not start"));
    }
    std::vector<png_byte> rgb(static_cast<std::size_t>(rows.Width()) * 3);
    bool written = false;
    try {
        written = RunPngWriter(png, info, &target, &rows, rgb.data(), ppi);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    if (target.WriteFailure)
        std::rethrow_exception(target.WriteFailure);
    if (!written)
        throw QuiltixError(PngFault(file, target.Message));
    out.Commit();
}

} // namespace qx
