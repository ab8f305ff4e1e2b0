#include "AllocationProbe.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

// Each block carries its size in front of it, so delete can count it back
// whether or not the sized form is called. The header keeps the alignment
// operator new promises.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Take(std::size_t size)
{
    void* block = std::malloc(size + kHeader);
    if (block == nullptr)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = held.fetch_add(size) + size;
    std::size_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void Give(void* p) noexcept
{
    if (p == nullptr)
        return;
    void* block = static_cast<char*>(p) - kHeader;
    held.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}

} // namespace

void* operator new(std::size_t size)
{
    return Take(size);
}

void* operator new[](std::size_t size)
{
    return Take(size);
}

// The nothrow forms must come from here too (std::stable_sort's buffer uses
// them): a block from the library's own new would reach the delete below,
// which looks for a header it does not have.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Take(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* p) noexcept
{
    Give(p);
}

void operator delete[](void* p) noexcept
{
    Give(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    Give(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    Give(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Give(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Give(p);
}

namespace qx::test {

AllocationProbe::AllocationProbe() : start_(held.load())
{
    peak.store(start_);
}

std::size_t AllocationProbe::PeakGrowth() const
{
    return peak.load() - start_;
}

} // namespace qx::test
