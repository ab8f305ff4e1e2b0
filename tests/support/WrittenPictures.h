/*
 * Reads back pictures that the code under test has written, using libpng, libjpeg, TurboJPEG and
 * libtiff, and measures them against expected pictures. StoredResolution reduces each format's
 * stored print density to a short string that tests compare directly. ReadTiffPicture and
 * ReadJpegPicture turn files into TBitmap32 pictures. The difference, crop and mean-colour helpers
 * then compare those pictures channel by channel. The two readers report an open or decode failure
 * to GoogleTest through ADD_FAILURE or EXPECT_EQ instead of throwing, so a test still reaches its
 * own checks.
 */
#pragma once

#include "imaging/TBitmap32.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qx::test {

// Written pictures read back by the libraries' own readers, which the
// writers under test do not use.

inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file)
{
    // A stream that fails to open reads as end of input, so a missing file gives an empty vector;
    // istreambuf_iterator keeps every byte, whitespace included.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The print resolution a picture file states, as "<n> per metre" (BMP,
// PNG) or "<n> per inch" (JPEG, TIFF), or "none".
inline std::string StoredResolution(const std::filesystem::path& file)
{
    // The comparison is case-sensitive, so ".BMP", ".jpeg" or ".tiff" end at "unknown extension".
    const std::string extension = file.extension().string();
    if (extension == ".bmp") {
        const std::vector<std::uint8_t> bytes = FileBytes(file);
        // The horizontal and vertical pixels-per-metre fields of the BMP info header sit at
        // offsets 38 and 42, so 46 bytes are needed to read both.
        if (bytes.size() < 46)
            return "short file";
        // Reads four bytes little-endian as a signed 32-bit value.
        const auto at = [&](std::size_t i) {
            return static_cast<std::int32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | bytes[i + 3] << 24);
        };
        // For example, 2835 in both fields gives "2835 per metre", and 0 in both gives "none".
        if (at(38) != at(42))
            return "unequal";
        return at(38) == 0 ? "none" : std::to_string(at(38)) + " per metre";
    }
    if (extension == ".png") {
        // png_read_info stops at the first image data, and a pHYs chunk must come before it, so
        // the header is enough to find the density.
        std::FILE* in = std::fopen(file.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, in);
        png_read_info(png, info);
        png_uint_32 x = 0, y = 0;
        int unit = 0;
        const bool stated = png_get_pHYs(png, info, &x, &y, &unit) != 0;
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        if (!stated)
            return "none";
        // A pHYs chunk with unknown units states only an aspect ratio, so it reads as "odd" like
        // unequal axes.
        return x != y || unit != PNG_RESOLUTION_METER ? "odd" : std::to_string(x) + " per metre";
    }
    if (extension == ".jpg") {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        // jpeg_read_header takes the density from the JFIF APP0 marker; density unit 1 is dots per
        // inch.
        jpeg_decompress_struct info{};
        jpeg_error_mgr error{};
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, in);
        jpeg_read_header(&info, TRUE);
        // A file with no JFIF marker, a density in dots per centimetre or an aspect-only unit
        // reads as "none"; unit 1 with 300 x 300 gives "300 per inch".
        const std::string result = !info.saw_JFIF_marker || info.density_unit != 1 ? "none"
                                   : info.X_density != info.Y_density
                                       ? "unequal"
                                       : std::to_string(info.X_density) + " per inch";
        jpeg_destroy_decompress(&info);
        std::fclose(in);
        return result;
    }
    if (extension == ".tif") {
        TIFF* tiff = TIFFOpen(file.c_str(), "r");
        float x = 0, y = 0;
        std::uint16_t unit = 0;
        const bool stated = TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y);
        // When the file has no unit tag, the defaulted value is inches, so a file that gives only
        // X and Y resolutions still counts as per inch.
        TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
        TIFFClose(tiff);
        if (!stated)
            return "none";
        // The cast truncates, so a stored 299.7 reads as "299 per inch".
        return x != y || unit != RESUNIT_INCH ? "odd" : std::to_string(static_cast<int>(x)) + " per inch";
    }
    return "unknown extension";
}

// The pixels of a TIFF file, alpha 255.
inline TBitmap32 ReadTiffPicture(const std::filesystem::path& file)
{
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    if (!tiff) {
        ADD_FAILURE() << "cannot open " << file;
        return {};
    }
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // One packed 32-bit pixel per position, from which TIFFGetR, TIFFGetG and TIFFGetB take the
    // channels.
    std::vector<std::uint32_t> abgr(static_cast<std::size_t>(width) * height);
    // ORIENTATION_TOPLEFT makes row 0 the top row; the plain RGBA reader fills the raster
    // bottom-up. A stop-on-error value of 0 keeps reading past errors.
    EXPECT_EQ(TIFFReadRGBAImageOriented(tiff, width, height, abgr.data(), ORIENTATION_TOPLEFT, 0), 1);
    TIFFClose(tiff);
    // Any alpha in the file is dropped here.
    TBitmap32 picture(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t p = abgr[static_cast<std::size_t>(y) * width + x];
            picture.SetPixel(static_cast<int>(x), static_cast<int>(y),
                             Color32(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p)));
        }
    return picture;
}

// The pixels of a JPEG file, alpha 255.
inline TBitmap32 ReadJpegPicture(const std::filesystem::path& file)
{
    const std::vector<std::uint8_t> bytes = FileBytes(file);
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    // The header call supplies the size that the picture is allocated with before decoding.
    if (tjDecompressHeader3(handle, bytes.data(), bytes.size(), &width, &height, &subsampling, &colourSpace) != 0) {
        ADD_FAILURE() << "cannot read " << file;
        tjDestroy(handle);
        return {};
    }
    TBitmap32 picture(width, height);
    // Decodes straight into the picture's memory. This needs the rows to follow each other from
    // ScanLine(0) at width * 4 bytes each, top row first, with bytes in B, G, R, A order.
    // TurboJPEG fills alpha with 255.
    EXPECT_EQ(tjDecompress2(handle, bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(picture.ScanLine(0)),
                            width, width * 4, height, TJPF_BGRA, 0),
              0);
    tjDestroy(handle);
    return picture;
}

// The largest difference of any colour channel between two pictures of one
// size; 256 when their sizes differ.
inline int LargestChannelDifference(const TBitmap32& a, const TBitmap32& b)
{
    // No channel difference can exceed 255, so 256 is larger than any tolerance a test can pass.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (unsigned (*channel)(TColor32) : {RedOf, GreenOf, BlueOf})
                largest = std::max(largest, std::abs(static_cast<int>(channel(a.Pixel(x, y))) -
                                                     static_cast<int>(channel(b.Pixel(x, y)))));
    return largest;
}

// The mean difference of all colour channels between two pictures of one
// size; 256 when their sizes differ.
inline double MeanChannelDifference(const TBitmap32& a, const TBitmap32& b)
{
    // Empty pictures also give 256, which keeps the division below away from zero.
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Width() < 1 || a.Height() < 1)
        return 256;
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (unsigned (*channel)(TColor32) : {RedOf, GreenOf, BlueOf})
                sum += std::abs(static_cast<int>(channel(a.Pixel(x, y))) - static_cast<int>(channel(b.Pixel(x, y))));
    // Divides by three values per pixel; a 2 x 1 pair differing only by 6 in one red value gives 6
    // / 6 = 1.0.
    return sum / (3.0 * a.Width() * a.Height());
}

// The part `rect` of a picture.
inline TBitmap32 CropPicture(const TBitmap32& picture, const TRect& rect)
{
    // Right and Bottom are exclusive, and the rect must lie inside the picture, because Pixel is
    // read without checks.
    TBitmap32 part(rect.Width(), rect.Height());
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            part.SetPixel(x - rect.Left, y - rect.Top, picture.Pixel(x, y));
    return part;
}

// The mean colour of the part `rect` of a picture.
inline TColor32 MeanColour(const TBitmap32& picture, const TRect& rect)
{
    double sum[3] = {0, 0, 0};
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) {
            const TColor32 c = picture.Pixel(x, y);
            sum[0] += RedOf(c);
            sum[1] += GreenOf(c);
            sum[2] += BlueOf(c);
        }
    const double count = static_cast<double>(rect.Width()) * rect.Height();
    // Adding 0.5 before truncating rounds to nearest: red values 1 and 2 sum to 3 over two pixels,
    // 1.5, which becomes 2.
    return Color32(static_cast<unsigned>(sum[0] / count + 0.5), static_cast<unsigned>(sum[1] / count + 0.5),
                   static_cast<unsigned>(sum[2] / count + 0.5));
}

} // namespace qx::test
