/*
 * Parses the input as a photo list grid, writes that grid back to text and parses it again, so the
 * writer meets every grid the parser accepts.
 */
#include "FuzzInput.h"

#include "library/PhotoListGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        const qx::PhotoListGrid grid = qx::PhotoListGrid::Parse(qx::fuzz::Text(data, size), "filelist.lst");
        qx::PhotoListGrid::Parse(grid.ToText("filelist.lst"), "filelist.lst");
    });
}
