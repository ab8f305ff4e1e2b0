#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qx {

// Memory that pictures being decoded may take at once, shared by every
// thread of the process. A decoder that cannot decode at a reduced size (a
// HEIF picture, a grid above all, is decoded whole at about eight bytes a
// pixel however small the picture asked for) claims its estimate first.
// Claims are served in the order they come: one waits while the claims held
// and its own would pass the budget, and one larger than the whole budget
// waits until it is alone, so large pictures are decoded one at a time
// instead of once per thread, and none waits for ever behind smaller ones.
class TDecodeBudget {
public:
    explicit TDecodeBudget(std::uint64_t bytes);

    // A claim held until it is destroyed.
    class TClaim {
    public:
        TClaim(TClaim&& other) noexcept;
        TClaim& operator=(TClaim&&) = delete;
        ~TClaim();

    private:
        friend class TDecodeBudget;
        TClaim(TDecodeBudget* budget, std::uint64_t bytes) : budget_(budget), bytes_(bytes) {}

        TDecodeBudget* budget_;
        std::uint64_t bytes_;
    };

    // Waits until `bytes` may be held beside the claims held, as above.
    [[nodiscard]] TClaim Claim(std::uint64_t bytes);

    std::uint64_t Bytes() const;
    // Changes the budget for the claims that follow, and starts the counts
    // below afresh.
    void SetBytes(std::uint64_t bytes);
    // The most claims and the most bytes held at once since the budget was
    // made or last set.
    int MostClaimsAtOnce() const;
    std::uint64_t MostBytesAtOnce() const;

private:
    void Release(std::uint64_t bytes);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t bytes_;
    std::uint64_t held_ = 0;
    int claims_ = 0;
    std::uint64_t nextTicket_ = 0;
    std::uint64_t serving_ = 0;
    int mostClaims_ = 0;
    std::uint64_t mostBytes_ = 0;
};

// The process's budget: half of the main memory, at least kLeastDecodeBudget.
TDecodeBudget& DecodeBudget();

inline constexpr std::uint64_t kLeastDecodeBudget = std::uint64_t{1} << 30;

} // namespace qx
