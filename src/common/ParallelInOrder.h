#pragma once

#include "common/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qx {

// Computes produce(i) for i = 0 .. n - 1 on all cores and hands each result
// to consume(i, result) on the calling thread, strictly in index order, so
// the outcome does not depend on the number of threads. The first exception
// (from either side) stops the work: results before it have been consumed,
// none after it, and it is rethrown here. maxThreads above 0 caps the
// threads used. A thread produces `chunk` consecutive results at a time and
// hands them over together, which for short items saves most of the
// waking and waiting.
template <typename Result, typename Produce, typename Consume>
void RunParallelInOrder(int n, Produce&& produce, Consume&& consume, int maxThreads = 0, int chunk = 1)
{
    chunk = std::max(chunk, 1);
    const int chunks = n > 0 ? (n - 1) / chunk + 1 : 0;
    struct TChunk {
        std::vector<Result> Results;
        std::exception_ptr Error; // thrown by the item after the last result
        bool Ready = false;
    };
    std::vector<TChunk> produced(static_cast<std::size_t>(chunks));
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    // Workers run at most this many chunks ahead of the consumer, which
    // bounds the memory held by finished results.
    const int window = 64;
    std::atomic<int> consumed{0};

    auto worker = [&] {
        for (;;) {
            const int c = next.fetch_add(1);
            if (c >= chunks || stop)
                return;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || c < consumed + window; });
                if (stop)
                    return;
            }
            TChunk made;
            const int end = std::min(n, (c + 1) * chunk);
            made.Results.reserve(static_cast<std::size_t>(end - c * chunk));
            for (int i = c * chunk; i < end; ++i) {
                try {
                    made.Results.push_back(produce(i));
                } catch (...) {
                    made.Error = std::current_exception();
                    break;
                }
            }
            made.Ready = true;
            std::lock_guard lock(mutex);
            produced[static_cast<std::size_t>(c)] = std::move(made);
            changed.notify_all();
        }
    };

    int threadCount = std::min(TWorkerPool::UsableCores(), std::max(chunks, 1));
    if (maxThreads > 0)
        threadCount = std::min(threadCount, maxThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(worker);

    std::exception_ptr failure;
    for (int c = 0; c < chunks && !failure; ++c) {
        TChunk taken;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return produced[static_cast<std::size_t>(c)].Ready; });
            taken = std::move(produced[static_cast<std::size_t>(c)]);
        }
        for (std::size_t k = 0; k < taken.Results.size() && !failure; ++k) {
            try {
                consume(c * chunk + static_cast<int>(k), std::move(taken.Results[k]));
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (!failure)
            failure = taken.Error;
        std::lock_guard lock(mutex);
        consumed = c + 1;
        changed.notify_all();
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
        changed.notify_all();
    }
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace qx
