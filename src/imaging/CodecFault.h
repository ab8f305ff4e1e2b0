#pragma once

#include "common/QuiltixError.h"

#include <filesystem>
#include <string>

namespace qx {

// The sentences the picture decoders share, for the format named by
// `format` ("PNG", "WebP", ...): "The <format> file "<file>" <fault>."
QuiltixError CodecFault(const char* format, const std::filesystem::path& file, const std::string& fault);

// "... cannot be decoded: <message>.", with the library's own trailing
// stops and line ends dropped so the sentence ends once.
QuiltixError DecoderFault(const char* format, const std::filesystem::path& file, std::string message);

// Throws the sentence every decoder uses for a header claiming more than
// the picture limits (PictureLimits.h), and a decoder fault for a size
// that is not positive; called before anything of that size is allocated.
void CheckPictureLimits(const char* format, const std::filesystem::path& file, long long width, long long height);

} // namespace qx
