/*
 * Keeps a byte budget that decoding threads claim before they decode. Claim takes a ticket in
 * arrival order and waits until that ticket is served and its bytes fit. The returned TClaim gives
 * the bytes back when it is destroyed, and every change wakes all waiters so they check again.
 */
#include "imaging/DecodeBudget.h"

#include "common/PhysicalMemory.h"

#include <algorithm>

namespace qx {

TDecodeBudget::TDecodeBudget(std::uint64_t bytes) : bytes_(bytes) {}

TDecodeBudget::TClaim::TClaim(TClaim&& other) noexcept : budget_(other.budget_), bytes_(other.bytes_)
{
    // A moved-from claim releases nothing, so its bytes are freed only once.
    other.budget_ = nullptr;
}

TDecodeBudget::TClaim::~TClaim()
{
    if (budget_)
        budget_->Release(bytes_);
}

TDecodeBudget::TClaim TDecodeBudget::Claim(std::uint64_t bytes)
{
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    changed_.wait(lock, [&] {
        // With a 1 GiB budget and 600 MiB held, a 500 MiB claim waits. held_ <= bytes_ stops the
        // subtraction from wrapping after SetBytes lowers the budget below what is held.
        const bool fits = claims_ == 0 || (held_ <= bytes_ && bytes <= bytes_ - held_);
        return ticket == serving_ && fits;
    });
    ++serving_;
    held_ += bytes;
    ++claims_;
    mostClaims_ = std::max(mostClaims_, claims_);
    mostBytes_ = std::max(mostBytes_, held_);
    // The next in line may fit beside this one.
    changed_.notify_all();
    return TClaim(this, bytes);
}

void TDecodeBudget::Release(std::uint64_t bytes)
{
    {
        const std::lock_guard lock(mutex_);
        held_ -= bytes;
        --claims_;
    }
    changed_.notify_all();
}

std::uint64_t TDecodeBudget::Bytes() const
{
    const std::lock_guard lock(mutex_);
    return bytes_;
}

void TDecodeBudget::SetBytes(std::uint64_t bytes)
{
    {
        const std::lock_guard lock(mutex_);
        bytes_ = bytes;
        mostClaims_ = claims_;
        mostBytes_ = held_;
    }
    changed_.notify_all();
}

int TDecodeBudget::MostClaimsAtOnce() const
{
    const std::lock_guard lock(mutex_);
    return mostClaims_;
}

std::uint64_t TDecodeBudget::MostBytesAtOnce() const
{
    const std::lock_guard lock(mutex_);
    return mostBytes_;
}

TDecodeBudget& DecodeBudget()
{
    // For example, 8 GiB of memory gives a 4 GiB budget, while 1 GiB gives 512 MiB, which is
    // raised to the 1 GiB floor.
    static TDecodeBudget budget(std::max(PhysicalMemoryBytes() / 2, kLeastDecodeBudget));
    return budget;
}

} // namespace qx
