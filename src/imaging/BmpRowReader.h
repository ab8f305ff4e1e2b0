#pragma once

#include "imaging/TBitmap32.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace qx {

// Reads single rows of an uncompressed 32-bit BMP, as the page files are
// written, straight from the file, so a page never lies whole in memory.
// Other kinds of BMP, and headers that place the pixels beyond the file's
// end, are refused with QuiltixError naming the file.
class TBmpRowReader {
public:
    explicit TBmpRowReader(const std::filesystem::path& file);
    ~TBmpRowReader();
    TBmpRowReader(TBmpRowReader&& other) noexcept;
    TBmpRowReader& operator=(TBmpRowReader&&) = delete;
    TBmpRowReader(const TBmpRowReader&) = delete;
    TBmpRowReader& operator=(const TBmpRowReader&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Reads row y (0 = top) into out, Width() pixels with their stored
    // fourth byte as alpha.
    void ReadRow(int y, TColor32* out);

private:
    std::filesystem::path file_;
    std::FILE* in_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool topDown_ = false;
    std::uint64_t pixelOffset_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace qx
