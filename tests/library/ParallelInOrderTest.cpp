#include "library/ParallelInOrder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

namespace qx {
namespace {

// Results arrive in index order whatever the thread count, and a cap of one
// thread keeps every producer call on a single thread.
TEST(ParallelInOrderTest, KeepsOrderAndHonoursTheThreadCap)
{
    for (const int cap : {0, 1, 3}) {
        std::mutex mutex;
        std::set<std::thread::id> producers;
        std::vector<int> consumed;
        RunParallelInOrder<int>(
            50,
            [&](int i) {
                const std::lock_guard lock(mutex);
                producers.insert(std::this_thread::get_id());
                return i * i;
            },
            [&](int i, int&& square) {
                EXPECT_EQ(square, i * i);
                consumed.push_back(i);
            },
            cap);
        ASSERT_EQ(consumed.size(), 50u) << "cap " << cap;
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(consumed[static_cast<std::size_t>(i)], i);
        if (cap == 1)
            EXPECT_EQ(producers.size(), 1u);
    }
}

} // namespace
} // namespace qx
