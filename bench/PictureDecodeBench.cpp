#include "imaging/HeifCodec.h"
#include "imaging/PngCodec.h"
#include "imaging/ReducedSize.h"
#include "imaging/TiffCodec.h"
#include "imaging/WebpCodec.h"
#include "support/TestEncoders.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The decode cost of the formats beside JPEG (JpegDecodeBench), at the
// feature's need of 64 x 64 pixels and at full size. Each format is stored
// as its users mostly meet it: PNG as written, WebP lossy, TIFF with LZW
// with and without reduced copies, HEIF with and without the thumbnail a
// phone adds.
namespace {

using qx::test::TEncoded;

struct TBenchPicture {
    int Width;
    int Height;
};

// About one and about six megapixels, the sizes of small and camera photos.
constexpr TBenchPicture kPictures[] = {{1152, 864}, {3000, 2000}};

// Smooth gradients with a gentle ripple, as the JPEG benchmark uses:
// compresses like a photo, not like a flat colour.
qx::TBitmap32 SmoothPicture(const TBenchPicture& size)
{
    qx::TBitmap32 picture(size.Width, size.Height);
    for (int y = 0; y < size.Height; ++y)
        for (int x = 0; x < size.Width; ++x) {
            const double ripple = 40.0 * std::sin(x * 0.013) * std::cos(y * 0.017);
            picture.SetPixel(x, y,
                             qx::Color32(static_cast<unsigned>(std::lround(100.0 + 100.0 * x / size.Width + ripple)),
                                         static_cast<unsigned>(std::lround(60.0 + 150.0 * y / size.Height)),
                                         static_cast<unsigned>(std::lround(180.0 - ripple))));
        }
    return picture;
}

enum TStored { kPng, kWebp, kTiff, kTiffReduced, kHeif, kHeifThumbnail, kStoredCount };

TEncoded Encode(TStored stored, const qx::TBitmap32& picture)
{
    switch (stored) {
    case kPng:
        return qx::test::EncodePng(picture);
    case kWebp:
        return qx::test::EncodeWebp(picture, {}, false);
    case kTiff:
        return qx::test::EncodeTiff(picture, {.Compression = COMPRESSION_LZW});
    case kTiffReduced:
        return qx::test::EncodeTiff(picture, {.Compression = COMPRESSION_LZW, .ReducedCopies = 4});
    case kHeif:
        return qx::test::EncodeHeif(picture).value_or(TEncoded{});
    case kHeifThumbnail:
        return qx::test::EncodeHeif(picture, {.Thumbnail = 320}).value_or(TEncoded{});
    case kStoredCount:
        break;
    }
    return {};
}

const TEncoded& Encoded(TStored stored, std::int64_t picture)
{
    static std::vector<TEncoded> cache(kStoredCount * std::size(kPictures));
    const std::size_t at = static_cast<std::size_t>(stored) * std::size(kPictures) + static_cast<std::size_t>(picture);
    TEncoded& bytes = cache[at];
    if (bytes.empty())
        bytes = Encode(stored, SmoothPicture(kPictures[picture]));
    return bytes;
}

// As the loader decodes: PNG, TIFF and HEIF laid on the ground and halved
// to the need as their rows come.
qx::TBitmap32 Decode(TStored stored, const TEncoded& bytes, int need)
{
    constexpr qx::TColor32 kGround = 0xFFFFFFFFu;
    switch (stored) {
    case kPng:
        return qx::DecodePngToCover(bytes, "bench.png", need, need, kGround).Picture;
    case kWebp:
        return qx::DecodeWebp(bytes, "bench.webp", need, need);
    case kTiff:
    case kTiffReduced:
        return qx::DecodeTiffToCover(bytes, "bench.tif", need, need, kGround).Picture;
    case kHeif:
    case kHeifThumbnail:
        return qx::DecodeHeifToCover(bytes, "bench.heic", need, need, kGround).Picture;
    case kStoredCount:
        break;
    }
    return {};
}

void DecodeAt(benchmark::State& state, TStored stored, int need)
{
    const TEncoded& bytes = Encoded(stored, state.range(0));
    if (bytes.empty()) {
        state.SkipWithError("no encoder for this format");
        return;
    }
    int width = 0;
    for (auto _ : state) {
        qx::TBitmap32 bitmap = Decode(stored, bytes, need);
        width = bitmap.Width();
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    const TBenchPicture& picture = kPictures[state.range(0)];
    state.SetLabel(std::to_string(picture.Width) + "x" + std::to_string(picture.Height) + " -> width " +
                   std::to_string(width));
}

void BM_PngDecodeForFeature64(benchmark::State& state)
{
    DecodeAt(state, kPng, 64);
}

void BM_WebpDecodeForFeature64(benchmark::State& state)
{
    DecodeAt(state, kWebp, 64);
}

void BM_WebpDecodeFull(benchmark::State& state)
{
    DecodeAt(state, kWebp, qx::kFullPictureSize);
}

void BM_TiffDecodeForFeature64(benchmark::State& state)
{
    DecodeAt(state, kTiff, 64);
}

void BM_TiffReducedCopiesDecodeForFeature64(benchmark::State& state)
{
    DecodeAt(state, kTiffReduced, 64);
}

void BM_HeifDecodeForFeature64(benchmark::State& state)
{
    DecodeAt(state, kHeif, 64);
}

void BM_HeifThumbnailDecodeForFeature64(benchmark::State& state)
{
    DecodeAt(state, kHeifThumbnail, 64);
}


BENCHMARK(BM_PngDecodeForFeature64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebpDecodeForFeature64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebpDecodeFull)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffDecodeForFeature64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffReducedCopiesDecodeForFeature64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeifDecodeForFeature64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeifThumbnailDecodeForFeature64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
