#pragma once

#include "common/PhysicalMemory.h"

#include <cstdint>

namespace qx {

class TqxProject07;

// The most pages one render may write.
inline constexpr int kMaxRenderPages = 1000;

// Refuses a mosaic side below 1 or above 32768 pixels, or a mosaic picture
// larger than `memoryBytes`, with a sentence giving the size and, for
// memory, the megabytes needed.
void CheckMosaicSize(const TqxProject07& project, std::uint64_t memoryBytes = PhysicalMemoryBytes());

// Refuses, before a render job allocates or writes anything, sizes it cannot
// carry out: a mosaic or page side below 1 or above 32768 pixels, more than
// kMaxRenderPages pages, pages smaller than one cell when there are several,
// or a mosaic picture larger than `memoryBytes`. Throws QuiltixError with a
// sentence giving the sizes, the page count or the megabytes needed.
void CheckRenderSizes(const TqxProject07& project, std::uint64_t memoryBytes = PhysicalMemoryBytes());

} // namespace qx
