/*
 * Writes the input as the pattern definition file and opens the mask library on it. For each mask
 * and pattern index from 0 through the smaller of the reported count and 4, it reads the pattern
 * and counts its cells on three size sets.
 */
#include "FuzzInput.h"

#include "layout/CountPatternCells.h"
#include "layout/MaskLibrary.h"

#include <algorithm>

// Every pattern of the first masks, read and counted on a few mosaic and
// cell sizes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        qx::fuzz::WriteInput(qx::fuzz::Bytes(data, size), "app/masks/patterndefine.ini");
        const qx::MaskLibrary library = qx::MaskLibrary::Open(qx::fuzz::ScratchFolder() / "app");
        for (int m = 0; m <= std::min(library.MaskCount(), 4); ++m)
            for (int p = 0; p <= std::min(library.PatternCount(m), 4); ++p) {
                qx::TQXPattern pattern;
                library.ReadPattern(m, p, pattern);
                // The size sets run from a usual mosaic to a 32768-square mosaic of 1-pixel cells,
                // and then a 1-pixel mosaic of 32768-square cells.
                qx::CountPatternCells(pattern, 1024, 768, 48, 36);
                qx::CountPatternCells(pattern, 32768, 32768, 1, 1);
                qx::CountPatternCells(pattern, 1, 1, 32768, 32768);
            }
    });
}
