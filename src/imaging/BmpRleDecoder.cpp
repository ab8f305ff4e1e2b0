#include "imaging/BmpRleDecoder.h"

#include "imaging/BmpError.h"
#include "imaging/BmpFormat.h"

#include <string>

namespace qx {

namespace {

// Walks the picture in file order: from the bottom row up, left to right.
// Without a target it only checks that the data stays inside the picture.
class TRleCursor {
public:
    TRleCursor(const TBmpHeader& header, const std::filesystem::path& file, TBitmap32* out)
        : header_(header), file_(file), out_(out)
    {
    }

    // `count` pixels from here on, pixel i taking palette entry index(i).
    template <typename Index>
    void Run(int count, Index index)
    {
        if (y_ >= header_.Height || count > header_.Width - x_)
            throw Overrun();
        if (out_ != nullptr) {
            TColor32* row = out_->ScanLine(header_.Height - 1 - y_);
            for (int i = 0; i < count; ++i)
                row[x_ + i] = header_.Palette[index(i)];
        }
        x_ += count;
    }
    void EndOfLine() { MoveTo(0, y_ + 1); }
    void Delta(int dx, int dy) { MoveTo(x_ + dx, y_ + dy); }

private:
    // Moving to just past the right edge or the last row is allowed (an
    // end-of-line after the last row is common); only a write there fails.
    void MoveTo(int x, int y)
    {
        if (x > header_.Width || y > header_.Height)
            throw Overrun();
        x_ = x;
        y_ = y;
    }
    QuiltixError Overrun() const
    {
        return BmpError(file_, "has RLE pixel data that runs outside its " + std::to_string(header_.Width) + " x " +
                                   std::to_string(header_.Height) + " picture");
    }

    const TBmpHeader& header_;
    const std::filesystem::path& file_;
    TBitmap32* out_;
    int x_ = 0;
    int y_ = 0;
};

// RLE4 packs two pixels a byte, the high nibble first.
unsigned PixelOfRun(std::uint8_t value, int i, bool fourBit)
{
    if (!fourBit)
        return value;
    return i % 2 == 0 ? value >> 4 : value & 0x0F;
}

} // namespace

namespace {

// Follows the codes to the end-of-bitmap code, writing through the cursor.
void WalkRle(const TBmpHeader& header, std::span<const std::uint8_t> bytes, const std::filesystem::path& file,
             TRleCursor& cursor)
{
    const bool fourBit = header.Compression == kBmpRle4;
    const std::span<const std::uint8_t> data = bytes.subspan(header.PixelOffset);
    const auto truncated = [&] {
        return BmpError(file, "is truncated: its RLE pixel data ends before the end-of-bitmap code");
    };
    std::size_t pos = 0;
    for (;;) {
        if (data.size() - pos < 2)
            throw truncated();
        const std::uint8_t count = data[pos];
        const std::uint8_t value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            cursor.Run(count, [&](int i) { return PixelOfRun(value, i, fourBit); });
        } else if (value == 0) {
            cursor.EndOfLine();
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (data.size() - pos < 2)
                throw truncated();
            cursor.Delta(data[pos], data[pos + 1]);
            pos += 2;
        } else {
            // An absolute run of `value` pixels, padded to a 16-bit boundary.
            const std::size_t stored = fourBit ? (value + 1) / 2 : value;
            if (data.size() - pos < stored + stored % 2)
                throw truncated();
            const std::uint8_t* run = data.data() + pos;
            cursor.Run(value, [&](int i) { return PixelOfRun(run[fourBit ? i / 2 : i], i, fourBit); });
            pos += stored + stored % 2;
        }
    }
}

} // namespace

void CheckBmpRle(const TBmpHeader& header, std::span<const std::uint8_t> bytes, const std::filesystem::path& file)
{
    TRleCursor cursor(header, file, nullptr);
    WalkRle(header, bytes, file, cursor);
}

void DecodeBmpRle(const TBmpHeader& header, std::span<const std::uint8_t> bytes, const std::filesystem::path& file,
                  TBitmap32& out)
{
    out.Clear(header.Palette[0]);
    TRleCursor cursor(header, file, &out);
    WalkRle(header, bytes, file, cursor);
}

} // namespace qx
