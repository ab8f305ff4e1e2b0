#pragma once

#include "imaging/ImageFunctions.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace qx {

// Bytes of a file's start that SignatureType needs to see every signature
// it knows, a HEIF file's list of brands included.
constexpr std::size_t kSignatureHeadSize = 64;

// The format a file's first bytes name: Png (the PNG signature), Webp
// ("RIFF", a length, "WEBP"), Tiff ("II*\0", "MM\0*" and their BigTIFF
// forms), Heif (an ISO-BMFF "ftyp" box whose major brand is a HEIF brand,
// or that lists a HEVC brand among its compatible ones; AVIF is none of
// them); Other for any other start. JPEG and BMP are told apart by
// DetectImageType itself.
TImageType SignatureType(std::span<const std::uint8_t> head);

} // namespace qx
