#include "common/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace qx {
namespace {

// Every index of every loop is run exactly once, whatever the slice size
// and however many loops follow one another on the same threads.
TEST(WorkerPoolTest, EveryIndexRunsOnceInEachLoop)
{
    TWorkerPool pool;
    const struct {
        int N;
        int SliceSize;
    } rows[] = {{0, 8}, {1, 8}, {7, 8}, {8, 8}, {9, 8}, {1001, 64}, {1001, 1}, {5000, 7}};
    for (int round = 0; round < 50; ++round)
        for (const auto& row : rows) {
            std::vector<int> runs(static_cast<std::size_t>(row.N), 0);
            pool.ForSlices(row.N, row.SliceSize, [&](int begin, int end) {
                EXPECT_LE(end - begin, row.SliceSize);
                for (int i = begin; i < end; ++i)
                    ++runs[static_cast<std::size_t>(i)];
            });
            ASSERT_EQ(runs, std::vector<int>(static_cast<std::size_t>(row.N), 1))
                << "n " << row.N << ", slices of " << row.SliceSize << ", round " << round;
        }
}

// A started loop runs every index once, whether the calling thread joins in
// slice by slice or only in Finish.
TEST(WorkerPoolTest, StartedLoopRunsEveryIndexOnce)
{
    TWorkerPool pool;
    for (const bool help : {false, true})
        for (int round = 0; round < 50; ++round) {
            std::vector<int> runs(777, 0);
            pool.Start(777, 5, [&](int begin, int end) {
                for (int i = begin; i < end; ++i)
                    ++runs[static_cast<std::size_t>(i)];
            });
            if (help)
                while (pool.Help()) {
                }
            pool.Finish();
            ASSERT_EQ(runs, std::vector<int>(777, 1)) << (help ? "helping" : "waiting") << ", round " << round;
            EXPECT_FALSE(pool.Help());
        }
}

// A loop asked for while another is started runs whole on the calling
// thread, and the started one still runs every index once.
TEST(WorkerPoolTest, LoopBesideAStartedOneRunsOnTheCallingThread)
{
    TWorkerPool pool;
    std::vector<int> started(500, 0);
    pool.Start(500, 3, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            ++started[static_cast<std::size_t>(i)];
    });
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> beside(100, 0);
    pool.ForSlices(100, 7, [&](int begin, int end) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_LE(end - begin, 7);
        for (int i = begin; i < end; ++i)
            ++beside[static_cast<std::size_t>(i)];
    });
    pool.Finish();
    EXPECT_EQ(beside, std::vector<int>(100, 1));
    EXPECT_EQ(started, std::vector<int>(500, 1));
}

// Cancelling hands out no further slices: what ran is a leading part of
// the loop, each index once, and Finish waits for the slices under way.
TEST(WorkerPoolTest, CancelledLoopStopsAfterTheSlicesTaken)
{
    TWorkerPool pool;
    constexpr int n = 1000;
    std::vector<std::atomic<int>> runs(n);
    pool.Start(n, 1, [&](int begin, int end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = begin; i < end; ++i)
            ++runs[static_cast<std::size_t>(i)];
    });
    pool.Cancel();
    pool.Finish();
    int ran = 0;
    while (ran < n && runs[static_cast<std::size_t>(ran)] == 1)
        ++ran;
    EXPECT_LT(ran, n);
    for (int i = ran; i < n; ++i)
        ASSERT_EQ(runs[static_cast<std::size_t>(i)], 0) << "index " << i << " after " << ran << " ran";
    // The pool takes the next loop as usual.
    std::vector<int> next(10, 0);
    pool.ForSlices(10, 1, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            ++next[static_cast<std::size_t>(i)];
    });
    EXPECT_EQ(next, std::vector<int>(10, 1));
}

TEST(WorkerPoolTest, UsesTheCoresTheProcessMayRunOn)
{
    EXPECT_GE(TWorkerPool::UsableCores(), 1);
    EXPECT_LE(static_cast<unsigned>(TWorkerPool::UsableCores()), std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace
} // namespace qx
