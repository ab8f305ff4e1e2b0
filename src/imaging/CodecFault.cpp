#include "imaging/CodecFault.h"

#include "common/FileIO.h"
#include "imaging/BmpFormat.h"

namespace qx {

QuiltixError CodecFault(const char* format, const std::filesystem::path& file, const std::string& fault)
{
    return QuiltixError("The " + std::string(format) + " file " + QuotedPath(file) + " " + fault + ".");
}

QuiltixError DecoderFault(const char* format, const std::filesystem::path& file, std::string message)
{
    while (!message.empty() && (message.back() == '.' || message.back() == ' ' || message.back() == '\n'))
        message.pop_back();
    return CodecFault(format, file, "cannot be decoded: " + message);
}

void CheckPictureLimits(const char* format, const std::filesystem::path& file, long long width, long long height)
{
    if (width <= 0 || height <= 0)
        throw DecoderFault(format, file, "its header gives no picture size");
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width > kMaxImageSide || height > kMaxImageSide)
        throw CodecFault(format, file,
                         "claims " + size + " pixels, more than the limit of " + std::to_string(kMaxImageSide) +
                             " pixels a side");
    if (static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) > kMaxImagePixels)
        throw CodecFault(format, file, "claims " + size + " pixels, more than the limit of 200 megapixels");
}

} // namespace qx
