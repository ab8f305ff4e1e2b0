#include "common/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(WorkerPoolTest, UsesTheCoresTheProcessMayRunOn)
{
    EXPECT_GE(TWorkerPool::UsableCores(), 1);
    EXPECT_LE(static_cast<unsigned>(TWorkerPool::UsableCores()), std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace
} // namespace qx
