#pragma once

#include <cstdint>

namespace qx {

// Bytes of main memory of this computer; UINT64_MAX when it cannot be told.
std::uint64_t PhysicalMemoryBytes();

} // namespace qx
