#include "imaging/ImageFunctions.h"

#include "common/FileIO.h"
#include "imaging/BmpCodec.h"
#include "imaging/HeifCodec.h"
#include "imaging/JpegCodec.h"
#include "imaging/PictureGround.h"
#include "imaging/PictureHalving.h"
#include "imaging/PictureSignature.h"
#include "imaging/PngCodec.h"
#include "imaging/ReducedSize.h"
#include "imaging/TiffCodec.h"
#include "imaging/WebpCodec.h"

#include <array>
#include <fstream>
#include <system_error>

namespace qx {

namespace fs = std::filesystem;

namespace {

using TBytes = std::span<const std::uint8_t>;

using TDecode = TBitmap32 (*)(TBytes bytes, const fs::path& file, int minWidth, int minHeight);
using TDecodeToCover = TGroundedPicture (*)(TBytes bytes, const fs::path& file, int minWidth, int minHeight,
                                            TColor32 ground);

// One row per known format: the word lists show for it, how it is decoded
// for a least size (ignored by the formats that only decode whole) and how
// its size is read. The formats that may be transparent are laid on the
// ground, and a picture larger than asked for is halved down to it: PNG,
// TIFF and HEIF as their rows leave the decoder, WebP after decoding. BMP
// keeps its whole picture: tiles and features made from BMP photos stay
// exactly as they always were.
struct TPictureCodec {
    TImageType Type;
    const char* Name;
    TDecodeToCover Decode;
    TImageSize (*ReadSize)(TBytes bytes, const fs::path& file);
};

template <TDecode decode>
TGroundedPicture AsDecoded(TBytes bytes, const fs::path& file, int minWidth, int minHeight, TColor32)
{
    return {decode(bytes, file, minWidth, minHeight), false};
}

template <TDecode decode>
TGroundedPicture LaidAndHalved(TBytes bytes, const fs::path& file, int minWidth, int minHeight, TColor32 ground)
{
    TGroundedPicture picture{decode(bytes, file, minWidth, minHeight)};
    picture.LaidOnGround = LayOnGround(picture.Picture, ground);
    HalveToCover(picture.Picture, minWidth, minHeight);
    return picture;
}

TBitmap32 DecodeWholeBmp(TBytes bytes, const fs::path& file, int, int)
{
    return DecodeBmp(bytes, file);
}

constexpr TPictureCodec kCodecs[] = {
    {TImageType::Jpeg, "JPEG", AsDecoded<DecodeJpegScaled>, ReadJpegSize},
    {TImageType::Bmp, "BMP", AsDecoded<DecodeWholeBmp>, ReadBmpSize},
    {TImageType::Png, "PNG", DecodePngToCover, ReadPngSize},
    {TImageType::Webp, "WebP", LaidAndHalved<DecodeWebp>, ReadWebpSize},
    {TImageType::Tiff, "TIFF", DecodeTiffToCover, ReadTiffSize},
    {TImageType::Heif, "HEIF", DecodeHeifToCover, ReadHeifSize},
};

const TPictureCodec* CodecFor(TImageType type)
{
    for (const TPictureCodec& codec : kCodecs)
        if (codec.Type == type)
            return &codec;
    return nullptr;
}

TPictureLoad Load(TBitmap32& bitmap, const fs::path& file, int minWidth, int minHeight, std::uint32_t ground)
{
    const TPictureCodec* codec = CodecFor(DetectImageType(file));
    if (!codec)
        return {};
    TGroundedPicture picture = codec->Decode(ReadWholeFile(file), file, minWidth, minHeight, ground);
    bitmap.Assign(std::move(picture.Picture));
    return {picture.LaidOnGround};
}

} // namespace

const char* ImageTypeName(TImageType type)
{
    const TPictureCodec* codec = CodecFor(type);
    return codec ? codec->Name : nullptr;
}

TImageType DetectImageType(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return TImageType::Other;
    std::ifstream in(file, std::ios::binary);
    std::array<char, kSignatureHeadSize> head{};
    in.read(head.data(), head.size());
    const auto headSize = static_cast<std::size_t>(in.gcount());
    in.clear();
    char tail[2];
    if (headSize < 2 || !in.seekg(-2, std::ios::end) || !in.read(tail, 2))
        return TImageType::Other;
    // A JPEG starts with its start-of-image marker and a marker after it, or
    // at least ends with its end-of-image marker. Bytes after the end marker
    // (zero padding, the video a phone's motion photo appends) are ignored,
    // as every viewer does.
    const auto byte = [](char c) { return static_cast<unsigned char>(c); };
    const bool jpegStart = byte(head[0]) == 0xFF && byte(head[1]) == 0xD8;
    const bool markerFollows = headSize > 2 && byte(head[2]) == 0xFF;
    const bool jpegEnd = byte(tail[0]) == 0xFF && byte(tail[1]) == 0xD9;
    if (jpegStart && (markerFollows || jpegEnd))
        return TImageType::Jpeg;
    if (head[0] == 'B' && head[1] == 'M')
        return TImageType::Bmp;
    return SignatureType({reinterpret_cast<const std::uint8_t*>(head.data()), headSize});
}

TPictureLoad LoadImageFile(TBitmap32& bitmap, const fs::path& file, std::uint32_t ground)
{
    return Load(bitmap, file, kFullPictureSize, kFullPictureSize, ground);
}

TPictureLoad LoadImageFileScaled(TBitmap32& bitmap, const fs::path& file, int minWidth, int minHeight,
                                 std::uint32_t ground)
{
    return Load(bitmap, file, minWidth, minHeight, ground);
}

std::optional<TImageSize> ReadImageFileSize(const fs::path& file)
{
    const TPictureCodec* codec = CodecFor(DetectImageType(file));
    if (!codec)
        return std::nullopt;
    return codec->ReadSize(ReadWholeFile(file), file);
}

} // namespace qx
