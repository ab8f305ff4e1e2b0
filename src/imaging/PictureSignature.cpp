#include "imaging/PictureSignature.h"

#include <algorithm>
#include <string_view>

namespace qx {

namespace {

using namespace std::string_view_literals;

// A file's first bytes and, for RIFF, the form type at offset 8.
struct TFixedSignature {
    std::string_view Start;
    std::string_view AtEight;
    TImageType Type;
};

constexpr TFixedSignature kFixedSignatures[] = {
    {"\x89PNG\r\n\x1A\n"sv, {}, TImageType::Png},
    {"RIFF"sv, "WEBP"sv, TImageType::Webp},
    {"II*\0"sv, {}, TImageType::Tiff},
    {"MM\0*"sv, {}, TImageType::Tiff},
    {"II+\0"sv, {}, TImageType::Tiff},
    {"MM\0+"sv, {}, TImageType::Tiff},
};

// Brands that make a file HEIF as its major brand; the HEVC ones also as
// a compatible brand, since the generic mif1/msf1 appear in AVIF files too.
constexpr std::string_view kHeifMajorBrands[] = {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"};
constexpr std::string_view kHevcBrands[] = {"heic", "heix", "hevc", "hevx", "heim", "heis"};

bool Holds(std::span<const std::uint8_t> head, std::size_t offset, std::string_view bytes)
{
    return head.size() >= offset + bytes.size() &&
           std::equal(bytes.begin(), bytes.end(), head.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

std::string_view BrandAt(std::span<const std::uint8_t> head, std::size_t offset)
{
    return {reinterpret_cast<const char*>(head.data()) + offset, 4};
}

template <std::size_t N>
bool OneOf(std::string_view brand, const std::string_view (&brands)[N])
{
    return std::find(std::begin(brands), std::end(brands), brand) != std::end(brands);
}

bool IsHeif(std::span<const std::uint8_t> head)
{
    if (!Holds(head, 4, "ftyp") || head.size() < 12)
        return false;
    if (OneOf(BrandAt(head, 8), kHeifMajorBrands))
        return true;
    const std::size_t boxSize = static_cast<std::size_t>(head[0]) << 24 | static_cast<std::size_t>(head[1]) << 16 |
                                static_cast<std::size_t>(head[2]) << 8 | head[3];
    // Compatible brands follow the minor version, up to the box's end.
    const std::size_t end = std::min(boxSize, head.size());
    for (std::size_t at = 16; at + 4 <= end; at += 4)
        if (OneOf(BrandAt(head, at), kHevcBrands))
            return true;
    return false;
}

} // namespace

TImageType SignatureType(std::span<const std::uint8_t> head)
{
    for (const TFixedSignature& s : kFixedSignatures)
        if (Holds(head, 0, s.Start) && (s.AtEight.empty() || Holds(head, 8, s.AtEight)))
            return s.Type;
    if (IsHeif(head))
        return TImageType::Heif;
    return TImageType::Other;
}

} // namespace qx
