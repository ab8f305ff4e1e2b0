/*
 * Streams rows of an uncompressed 32-bit BMP from an open file. The constructor reads and checks
 * both headers, makes sure the file is long enough for every row, and keeps the handle, row size
 * and orientation. ReadRow then seeks to one stored row at a time and turns its bytes into pixels.
 * The handle is closed before every throw in the constructor, and a move leaves the source without
 * one.
 */
#include "imaging/BmpRowReader.h"

#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/BmpFormat.h"
#include "imaging/PictureLimits.h"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>
#include <utility>

namespace qx {

namespace fs = std::filesystem;

namespace {

std::string RowFault(const fs::path& file, const std::string& fault)
{
    return "The BMP file " + QuotedPath(file) + " " + fault + ".";
}

} // namespace

TBmpRowReader::TBmpRowReader(const fs::path& file) : file_(file)
{
    in_ = std::fopen(file.c_str(), "rb");
    if (!in_)
        throw QuiltixError(RowFault(file, "cannot be opened"));
    // A short read is only recorded here, so the fields can still be parsed from the zero-filled
    // array and every check runs in one place.
    std::array<std::uint8_t, kBmpFileHeaderSize + kBmpInfoHeaderSize> header{};
    const bool complete = std::fread(header.data(), 1, header.size(), in_) == header.size();
    ByteReader r(header);
    const bool signature = r.U8() == 'B' && r.U8() == 'M';
    // Skips the file size and the two reserved fields.
    r.Skip(8);
    pixelOffset_ = r.U32();
    const std::uint32_t infoSize = r.U32();
    const std::int32_t width = r.I32();
    const std::int32_t height = r.I32();
    r.Skip(2);
    const std::uint16_t bits = r.U16();
    const std::uint32_t compression = r.U32();
    if (!complete || !signature || infoSize < kBmpInfoHeaderSize || bits != 32 || compression != kBmpRgb)
        std::fclose(std::exchange(in_, nullptr));
    if (!in_)
        throw QuiltixError(RowFault(file, "is not an uncompressed 32-bit bitmap as the page files are"));
    // A negative height marks top-down storage; widening to 64 bits before negating keeps the most
    // negative int32 from overflowing.
    const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    std::error_code ec;
    const std::uint64_t length = fs::file_size(file, ec);
    // Negative widths count as 0 here so the stride stays defined; they are refused just below.
    const std::uint64_t stride = BmpRowStride(static_cast<std::uint64_t>(std::max(width, 0)), 32);
    if (width < 1 || rows < 1 || width > kMaxImageSide || rows > kMaxImageSide || ec ||
        pixelOffset_ + stride * static_cast<std::uint64_t>(rows) > length) {
        std::fclose(std::exchange(in_, nullptr));
        throw QuiltixError(RowFault(file, "is shorter than its header says or claims an impossible size"));
    }
    topDown_ = height < 0;
    width_ = width;
    height_ = static_cast<int>(rows);
    bytes_.resize(static_cast<std::size_t>(stride));
}

TBmpRowReader::~TBmpRowReader()
{
    if (in_)
        std::fclose(in_);
}

TBmpRowReader::TBmpRowReader(TBmpRowReader&& other) noexcept
    : file_(std::move(other.file_)), in_(std::exchange(other.in_, nullptr)), width_(other.width_),
      height_(other.height_), topDown_(other.topDown_), pixelOffset_(other.pixelOffset_),
      bytes_(std::move(other.bytes_))
{
}

void TBmpRowReader::ReadRow(int y, TColor32* out)
{
    // Row 0 is the top: in a bottom-up file of 50 rows, y = 0 reads stored row 49.
    const int stored = topDown_ ? y : height_ - 1 - y;
    const std::uint64_t at = pixelOffset_ + static_cast<std::uint64_t>(stored) * bytes_.size();
    // Bounds, seek and a full read are tested in one condition, so any failure gives the same
    // error naming row y.
    if (y < 0 || y >= height_ || std::fseek(in_, static_cast<long>(at), SEEK_SET) != 0 ||
        std::fread(bytes_.data(), 1, bytes_.size(), in_) != bytes_.size())
        throw QuiltixError(RowFault(file_, "cannot be read at row " + std::to_string(y)));
    for (int x = 0; x < width_; ++x) {
        const std::uint8_t* p = bytes_.data() + 4 * static_cast<std::size_t>(x);
        // Stored bytes run blue, green, red, alpha, while Color32 takes red first.
        out[x] = Color32(p[2], p[1], p[0], p[3]);
    }
}

} // namespace qx
