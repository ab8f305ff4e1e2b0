#include "FuzzInput.h"

#include "library/TileIndex.h"

#include <algorithm>

// The first two bytes say how many of the rest go to "LibInfo.cls"; the
// remainder is "LibInfo_R.cls".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t split = std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
    const auto rest = qx::fuzz::Bytes(data + 2, size - 2);
    return qx::fuzz::Refusable([&] {
        qx::fuzz::WriteInput(rest.first(split), "index/LibInfo.cls");
        qx::fuzz::WriteInput(rest.subspan(split), "index/LibInfo_R.cls");
        qx::TileIndex index;
        index.LoadTileIndex(qx::fuzz::ScratchFolder() / "index");
    });
}
