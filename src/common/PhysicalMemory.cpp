/*
 * Multiplies the physical page count by the page size, both from sysconf, and gives the largest
 * value when either cannot be read.
 */
#include "common/PhysicalMemory.h"

#include <unistd.h>

namespace qx {

std::uint64_t PhysicalMemoryBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return UINT64_MAX;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

} // namespace qx
