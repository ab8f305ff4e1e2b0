#include "common/ParallelInOrder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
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
        if (cap == 1) {
            EXPECT_EQ(producers.size(), 1u);
        }
    }
}

// In chunks, results still arrive one by one in index order, and an
// exception in the middle of a chunk lets exactly the results before it
// through, from either side.
TEST(ParallelInOrderTest, ChunksKeepOrderAndStopAtTheFirstException)
{
    for (const int chunk : {1, 7, 64}) {
        std::vector<int> consumed;
        RunParallelInOrder<int>(
            100, [](int i) { return 3 * i; },
            [&](int i, int&& value) {
                EXPECT_EQ(value, 3 * i);
                consumed.push_back(i);
            },
            0, chunk);
        ASSERT_EQ(consumed.size(), 100u) << "chunk " << chunk;
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(consumed[static_cast<std::size_t>(i)], i) << "chunk " << chunk;
        for (const bool inProducer : {true, false}) {
            consumed.clear();
            auto thrower = [&](int i) {
                if (i == 45)
                    throw std::runtime_error("item 45");
            };
            EXPECT_THROW(RunParallelInOrder<int>(
                             100,
                             [&](int i) {
                                 if (inProducer)
                                     thrower(i);
                                 return i;
                             },
                             [&](int i, int&&) {
                                 if (!inProducer)
                                     thrower(i);
                                 consumed.push_back(i);
                             },
                             0, chunk),
                         std::runtime_error);
            ASSERT_EQ(consumed.size(), 45u) << "chunk " << chunk << (inProducer ? ", producer" : ", consumer");
            EXPECT_EQ(consumed.back(), 44);
        }
    }
}

} // namespace
} // namespace qx
