#include "FuzzInput.h"

#include "library/CellGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        const qx::CellGrid grid = qx::CellGrid::Parse(qx::fuzz::Text(data, size), "filelist.lst");
        qx::CellGrid::Parse(grid.ToText("filelist.lst"), "filelist.lst");
    });
}
