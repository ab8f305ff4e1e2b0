#include "imaging/DecodeBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A claim made on a thread of its own, to see whether it is held yet.
class TClaimer {
public:
    TClaimer(qx::TDecodeBudget& budget, std::uint64_t bytes)
        : thread_([this, &budget, bytes] {
              claim_.emplace(budget.Claim(bytes));
              held_ = true;
              while (!release_)
                  std::this_thread::sleep_for(1ms);
              claim_.reset();
          })
    {
    }
    ~TClaimer()
    {
        release_ = true;
        thread_.join();
    }
    // Whether the claim is held after a while: a waiting claim stays
    // unheld however long this waits.
    bool HeldSoon() const
    {
        for (int i = 0; i < 200 && !held_; ++i)
            std::this_thread::sleep_for(1ms);
        return held_;
    }
    void Release() { release_ = true; }

private:
    std::optional<qx::TDecodeBudget::TClaim> claim_;
    std::atomic<bool> held_{false};
    std::atomic<bool> release_{false};
    std::thread thread_;
};

} // namespace

TEST(DecodeBudget, ClaimsThatFitAreHeldTogether)
{
    qx::TDecodeBudget budget(100);
    const qx::TDecodeBudget::TClaim a = budget.Claim(40);
    const qx::TDecodeBudget::TClaim b = budget.Claim(60);
    EXPECT_EQ(budget.MostClaimsAtOnce(), 2);
    EXPECT_EQ(budget.MostBytesAtOnce(), 100u);
}

TEST(DecodeBudget, AClaimWaitsUntilTheBytesItNeedsAreFreed)
{
    qx::TDecodeBudget budget(100);
    std::optional<qx::TDecodeBudget::TClaim> first(budget.Claim(60));
    TClaimer second(budget, 60);
    EXPECT_FALSE(second.HeldSoon());
    first.reset();
    EXPECT_TRUE(second.HeldSoon());
    EXPECT_EQ(budget.MostClaimsAtOnce(), 1);
}

// One claim larger than the whole budget is served alone rather than never.
TEST(DecodeBudget, AClaimBeyondTheBudgetWaitsToBeAlone)
{
    qx::TDecodeBudget budget(100);
    std::optional<qx::TDecodeBudget::TClaim> small(budget.Claim(1));
    TClaimer huge(budget, 1000);
    EXPECT_FALSE(huge.HeldSoon());
    small.reset();
    EXPECT_TRUE(huge.HeldSoon());
}

// A small claim that would fit does not pass a larger one waiting before
// it, so a stream of small pictures never starves a large one.
TEST(DecodeBudget, ClaimsAreServedInTheOrderTheyCome)
{
    qx::TDecodeBudget budget(100);
    std::optional<qx::TDecodeBudget::TClaim> first(budget.Claim(50));
    TClaimer large(budget, 80);
    ASSERT_FALSE(large.HeldSoon());
    TClaimer small(budget, 10);
    EXPECT_FALSE(small.HeldSoon());
    first.reset();
    EXPECT_TRUE(large.HeldSoon());
    EXPECT_TRUE(small.HeldSoon());
    EXPECT_EQ(budget.MostBytesAtOnce(), 90u);
}
