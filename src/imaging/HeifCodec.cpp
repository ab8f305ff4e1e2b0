#include "imaging/HeifCodec.h"

#include "imaging/BmpFormat.h"
#include "imaging/CodecFault.h"
#include "imaging/DecodeBudget.h"
#include "imaging/HeifDeclarations.h"
#include "imaging/PictureLimits.h"
#include "imaging/ReducedSize.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qx {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFormat = "HEIF";

struct THeifDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
    void operator()(heif_image* image) const { heif_image_release(image); }
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

template <typename T>
using THeifPointer = std::unique_ptr<T, THeifDeleter>;

void Check(const heif_error& error, const fs::path& file)
{
    if (error.code != heif_error_Ok)
        throw DecoderFault(kFormat, file, error.message ? error.message : "the HEIF library refused it");
}

// The library registers its decoders and colour conversions once; done
// here, before any thread decodes, rather than lazily inside a decode
// that may race another. It stays set up for the life of the process.
void InitialiseLibraryOnce()
{
    static const bool initialised = heif_init(nullptr).code == heif_error_Ok;
    (void)initialised;
}

TImageSize SizeOf(const heif_image_handle* handle)
{
    return {heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
}

[[noreturn]] void RefusePlane(const char* what, std::uint64_t width, std::uint64_t height, const fs::path& file)
{
    throw CodecFault(kFormat, file,
                     "declares " + std::string(what) + " of " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels, more than the limit of " + PictureLimitsText());
}

// A plane beside a picture (its alpha or depth) is decoded with it, so one
// that declares a size beyond the picture limit is refused before anything
// is decoded: a small file must not make the library allocate gigabytes.
void CheckPlane(const heif_image_handle* plane, const char* what, const fs::path& file)
{
    const TImageSize size = SizeOf(plane);
    if (!PictureLimitBroken(size.Width, size.Height).empty())
        RefusePlane(what, static_cast<std::uint64_t>(size.Width), static_cast<std::uint64_t>(size.Height), file);
}

const char* PlaneName(const THeifDeclaredSize& size)
{
    if (size.Grid)
        return "a picture made of tiles";
    switch (size.Role) {
    case THeifRole::Thumbnail:
        return "a thumbnail";
    case THeifRole::Auxiliary:
        return "an alpha or auxiliary plane";
    case THeifRole::GridTile:
        return "a grid tile";
    default:
        return "a picture";
    }
}

// Every size the file declares, read from its boxes before the library
// reads them: the library checks only the sides of what it is given (its
// one limit in this version), and allocates the whole of a grid, whatever
// the grid's own pictures declare, only when it decodes.
void CheckDeclaredSizes(const std::vector<THeifDeclaredSize>& sizes, const fs::path& file)
{
    for (const THeifDeclaredSize& size : sizes) {
        const long long width = static_cast<long long>(std::min<std::uint64_t>(size.Width, UINT32_MAX));
        const long long height = static_cast<long long>(std::min<std::uint64_t>(size.Height, UINT32_MAX));
        if (PictureLimitBroken(width, height).empty())
            continue;
        if (size.Role == THeifRole::Primary && !size.Grid)
            CheckPictureLimits(kFormat, file, width, height);
        RefusePlane(PlaneName(size), size.Width, size.Height, file);
    }
}

// The pixels decoding the primary picture allocates at once: its grid's
// output, where the file declares one larger than the picture.
std::uint64_t PrimaryDecodePixels(const std::vector<THeifDeclaredSize>& sizes, TImageSize size)
{
    std::uint64_t pixels = static_cast<std::uint64_t>(size.Width) * static_cast<std::uint64_t>(size.Height);
    for (const THeifDeclaredSize& declared : sizes)
        if (declared.Role == THeifRole::Primary && declared.Grid)
            pixels = std::max(pixels, declared.Width * declared.Height);
    return pixels;
}

// What the library holds at once while it decodes a picture: its decoded
// planes (a grid's as three full planes), the interleaved copy it converts
// them to, and the alpha plane; twice the bytes for samples above 8 bits.
std::uint64_t DecodeBytes(const heif_image_handle* handle, std::uint64_t pixels)
{
    const bool deep = heif_image_handle_get_luma_bits_per_pixel(handle) > 8;
    const std::uint64_t perPixel = (deep ? 6 : 3) + 4 + (heif_image_handle_has_alpha_channel(handle) ? 2 : 0);
    return pixels * perPixel;
}

void CheckSidePlanes(const heif_image_handle* picture, const fs::path& file)
{
    const int count = heif_image_handle_get_number_of_auxiliary_images(picture, 0);
    std::vector<heif_item_id> ids(static_cast<std::size_t>(std::max(count, 0)));
    heif_image_handle_get_list_of_auxiliary_image_IDs(picture, 0, ids.data(), count);
    for (const heif_item_id id : ids) {
        heif_image_handle* plane = nullptr;
        Check(heif_image_handle_get_auxiliary_image_handle(picture, id, &plane), file);
        const THeifPointer<heif_image_handle> owned(plane);
        CheckPlane(plane, "an alpha or auxiliary plane", file);
    }
    const int depths = heif_image_handle_get_number_of_depth_images(picture);
    std::vector<heif_item_id> depthIds(static_cast<std::size_t>(std::max(depths, 0)));
    heif_image_handle_get_list_of_depth_image_IDs(picture, depthIds.data(), depths);
    for (const heif_item_id id : depthIds) {
        heif_image_handle* plane = nullptr;
        Check(heif_image_handle_get_depth_image_handle(picture, id, &plane), file);
        const THeifPointer<heif_image_handle> owned(plane);
        CheckPlane(plane, "a depth plane", file);
    }
}

class THeifReader {
public:
    THeifReader(std::span<const std::uint8_t> bytes, const fs::path& file)
        : declared_(ReadHeifDeclaredSizes(bytes)), file_(file)
    {
        InitialiseLibraryOnce();
        CheckDeclaredSizes(declared_, file);
        context_.reset(heif_context_alloc());
        if (!context_)
            throw DecoderFault(kFormat, file, "the HEIF library could not start");
        // The library's own limit, the picture side, stands behind the
        // declarations checked above, which speak first in the system's
        // words. It refuses a grid as large as the limit it is given, so it
        // is given the first side beyond the picture limit.
        heif_context_set_maximum_image_size_limit(context_.get(), kMaxImageSide + 1);
        // The bytes outlive the context, so the library need not copy them.
        Check(heif_context_read_from_memory_without_copy(context_.get(), bytes.data(), bytes.size(), nullptr), file);
        heif_image_handle* primary = nullptr;
        Check(heif_context_get_primary_image_handle(context_.get(), &primary), file);
        primary_.reset(primary);
        const TImageSize size = SizeOf(primary);
        CheckPictureLimits(kFormat, file, size.Width, size.Height);
        CheckSidePlanes(primary, file);
    }

    TImageSize Size() const { return SizeOf(primary_.get()); }

    const heif_image_handle* Primary() const { return primary_.get(); }

    // The smallest thumbnail that covers the need and is smaller than the
    // primary picture, or null. Sizes are those after each picture's own
    // turning, which libheif applies to thumbnails too.
    THeifPointer<heif_image_handle> Thumbnail(int minWidth, int minHeight) const
    {
        heif_image_handle* primary = primary_.get();
        const int count = heif_image_handle_get_number_of_thumbnails(primary);
        std::vector<heif_item_id> ids(static_cast<std::size_t>(std::max(count, 0)));
        heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
        THeifPointer<heif_image_handle> best;
        TImageSize bestSize = Size();
        for (const heif_item_id id : ids) {
            heif_image_handle* thumbnail = nullptr;
            if (heif_image_handle_get_thumbnail(primary, id, &thumbnail).code != heif_error_Ok)
                continue;
            THeifPointer<heif_image_handle> owned(thumbnail);
            CheckPlane(thumbnail, "a thumbnail", file_);
            CheckSidePlanes(thumbnail, file_);
            const TImageSize size = SizeOf(thumbnail);
            if (Covers(size, minWidth, minHeight) && size.Width <= bestSize.Width && size.Height <= bestSize.Height) {
                best = std::move(owned);
                bestSize = size;
            }
        }
        return best;
    }

    // The decoded picture's rows, top first, each as ARGB words handed to
    // take(y, size, row) before the next is converted.
    template <typename Take>
    void DecodeRows(const heif_image_handle* handle, Take&& take) const
    {
        const TImageSize declared = SizeOf(handle);
        const std::uint64_t pixels = handle == Primary() ? PrimaryDecodePixels(declared_, declared)
                                                         : static_cast<std::uint64_t>(declared.Width) *
                                                               static_cast<std::uint64_t>(declared.Height);
        THeifPointer<heif_decoding_options> options(heif_decoding_options_alloc());
        options->convert_hdr_to_8bit = 1;
        // Held until the decoded picture is released, after the last row.
        const TDecodeBudget::TClaim claim = DecodeBudget().Claim(DecodeBytes(handle, pixels));
        heif_image* decoded = nullptr;
        Check(heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get()),
              file_);
        const THeifPointer<heif_image> image(decoded);
        const int width = heif_image_get_width(decoded, heif_channel_interleaved);
        const int height = heif_image_get_height(decoded, heif_channel_interleaved);
        int stride = 0;
        const std::uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
        if (!plane || width <= 0 || height <= 0)
            throw DecoderFault(kFormat, file_, "the decoded picture holds no pixels");
        CheckPictureLimits(kFormat, file_, width, height);
        std::vector<TColor32> row(static_cast<std::size_t>(width));
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* in = plane + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = 0; x < width; ++x, in += 4)
                row[static_cast<std::size_t>(x)] = Color32(in[0], in[1], in[2], in[3]);
            take(y, TImageSize{width, height}, row.data());
        }
    }

    TBitmap32 Decode(const heif_image_handle* handle) const
    {
        TBitmap32 bitmap;
        DecodeRows(handle, [&](int y, TImageSize size, const TColor32* row) {
            if (y == 0)
                bitmap.SetSize(size.Width, size.Height);
            std::copy_n(row, size.Width, bitmap.ScanLine(y));
        });
        return bitmap;
    }

    // libheif hands out the picture upright, so its rows halve as they come.
    TGroundedPicture DecodeToCover(const heif_image_handle* handle, int minWidth, int minHeight,
                                   TColor32 ground) const
    {
        std::optional<TRowHalving> halving;
        DecodeRows(handle, [&](int y, TImageSize size, TColor32* row) {
            if (y == 0)
                halving.emplace(size, minWidth, minHeight, ground);
            halving->Take(row);
        });
        return halving->Finish();
    }

private:
    std::vector<THeifDeclaredSize> declared_;
    const fs::path& file_;
    THeifPointer<heif_context> context_;
    THeifPointer<heif_image_handle> primary_;
};

} // namespace

TBitmap32 DecodeHeif(std::span<const std::uint8_t> bytes, const fs::path& file, int minWidth, int minHeight)
{
    const THeifReader reader(bytes, file);
    const THeifPointer<heif_image_handle> thumbnail = reader.Thumbnail(minWidth, minHeight);
    return reader.Decode(thumbnail ? thumbnail.get() : reader.Primary());
}

TGroundedPicture DecodeHeifToCover(std::span<const std::uint8_t> bytes, const fs::path& file, int minWidth,
                                   int minHeight, TColor32 ground)
{
    const THeifReader reader(bytes, file);
    const THeifPointer<heif_image_handle> thumbnail = reader.Thumbnail(minWidth, minHeight);
    return reader.DecodeToCover(thumbnail ? thumbnail.get() : reader.Primary(), minWidth, minHeight, ground);
}

TImageSize ReadHeifSize(std::span<const std::uint8_t> bytes, const fs::path& file)
{
    return THeifReader(bytes, file).Size();
}

} // namespace qx
