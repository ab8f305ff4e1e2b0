/*
 * Builds the error sentences the picture decoders throw, each naming the format and the quoted
 * file. It also checks a header's claimed size against the picture limits before any decoder
 * allocates.
 */
#include "imaging/CodecFault.h"

#include "common/FileIO.h"
#include "imaging/PictureLimits.h"

namespace qx {

QuiltixError CodecFault(const char* format, const std::filesystem::path& file, const std::string& fault)
{
    return QuiltixError("The " + std::string(format) + " file " + QuotedPath(file) + " " + fault + ".");
}

QuiltixError DecoderFault(const char* format, const std::filesystem::path& file, std::string message)
{
    // Strips trailing stops, spaces and newlines, so "bad header.\n" becomes "bad header" and the
    // added full stop is the only one.
    while (!message.empty() && (message.back() == '.' || message.back() == ' ' || message.back() == '\n'))
        message.pop_back();
    return CodecFault(format, file, "cannot be decoded: " + message);
}

void CheckPictureLimits(const char* format, const std::filesystem::path& file, long long width, long long height)
{
    if (width <= 0 || height <= 0)
        throw DecoderFault(format, file, "its header gives no picture size");
    // An empty string means the size is within the limits; otherwise the text is the reason added
    // to the claim.
    const std::string broken = PictureLimitBroken(width, height);
    if (!broken.empty())
        throw CodecFault(format, file,
                         "claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels, " + broken);
}

} // namespace qx
