#pragma once

#include <cstddef>

namespace qx::test {

// Watches the bytes held through operator new in this test program (the
// program replaces the global operator new and delete to count them).
class AllocationProbe {
public:
    // Starts watching: the peak is measured from the bytes held now.
    AllocationProbe();
    // The most bytes held at once since the probe started, beyond those
    // held when it started.
    std::size_t PeakGrowth() const;

private:
    std::size_t start_;
};

} // namespace qx::test
