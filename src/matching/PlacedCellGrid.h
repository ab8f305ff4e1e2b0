#pragma once

#include "session/Session.h"

#include <cstdint>
#include <vector>

namespace qx {

// The cells of the in-use layers that show a photo, bucketed by the centre
// of their rectangle, so the repeat-radius rule of a search looks only at
// the cells near its cell instead of at every cell of the mosaic. Built from
// the cells as they are; a cell given a photo afterwards is added with Add.
class TPlacedCellGrid {
public:
    explicit TPlacedCellGrid(const Session& session);

    void Add(const TMosaicCell& cell);

    // Clears the flag of the photo of every placed cell whose centre lies
    // within squared distance `limit` of (x, y) (the MarkRadius rule).
    void ClearNear(std::int64_t x, std::int64_t y, std::int64_t limit, std::vector<std::uint8_t>& flags) const;

private:
    struct TPlaced {
        std::int64_t X;
        std::int64_t Y;
        std::int32_t Photo;
    };

    std::int64_t Column(std::int64_t x) const;
    std::int64_t Row(std::int64_t y) const;

    int photoCount_ = 0;
    std::int64_t left_ = 0;
    std::int64_t top_ = 0;
    std::int64_t bucketSize_ = 1;
    std::int64_t columns_ = 1;
    std::int64_t rows_ = 1;
    std::vector<std::vector<TPlaced>> buckets_;
};

} // namespace qx
