/*
 * Runs a loop's slices on a fixed set of worker threads and the calling thread together. Start
 * publishes the loop under the mutex and bumps generation_. Workers watch generation_ by spinning
 * briefly, then sleep on wake_. Every thread claims slices by atomically advancing next_ in
 * TakeSlices. Each worker decrements busy_ once no slice is left, and Finish, after taking slices
 * itself, waits on finished_ for busy_ to reach zero before clearing run_. The destructor finishes
 * any loop before setting stop_.
 */
#include "common/WorkerPool.h"

#include <algorithm>
#include <chrono>

#include <sched.h>

namespace qx {

namespace {

// How long a worker keeps looking for the next loop before it sleeps: the
// passes hand out loops a few microseconds apart, and waking a sleeping
// thread can take longer than a loop.
constexpr auto kWatchTime = std::chrono::microseconds(200);

} // namespace

int TWorkerPool::UsableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

TWorkerPool::TWorkerPool()
{
    // Starts one fewer worker than the usable cores, because the calling thread takes slices too;
    // on one core there are no workers and every slice runs on the caller.
    for (int t = 1; t < UsableCores(); ++t)
        threads_.emplace_back([this] { Work(); });
}

TWorkerPool::~TWorkerPool()
{
    Finish();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        generation_.fetch_add(1);
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void TWorkerPool::TakeSlices()
{
    // fetch_add gives each thread a distinct begin. For example, with n 10 and slice size 4, the
    // claims are 0–4, 4–8 and 8–10, and a claim of 12 ends the loop.
    for (int begin = next_.fetch_add(sliceSize_); begin < n_; begin = next_.fetch_add(sliceSize_))
        run_(begin, std::min(n_, begin + sliceSize_));
}

void TWorkerPool::ForSlices(int n, int sliceSize, const std::function<void(int, int)>& run)
{
    // Beside a started loop, this one runs on the calling thread alone
    // rather than wait for the other to end.
    if (started_) {
        const int step = std::max(1, sliceSize);
        for (int begin = 0; begin < n; begin += step)
            run(begin, std::min(n, begin + step));
        return;
    }
    if (n <= sliceSize) {
        if (n > 0)
            run(0, n);
        return;
    }
    Start(n, sliceSize, run);
    Finish();
}

void TWorkerPool::Start(int n, int sliceSize, std::function<void(int, int)> run)
{
    Finish();
    {
        std::lock_guard lock(mutex_);
        run_ = std::move(run);
        n_ = n;
        sliceSize_ = std::max(1, sliceSize);
        next_ = 0;
        // busy_ counts every worker, since each one wakes for the new generation and decrements it
        // even when it finds no slice left.
        busy_ = static_cast<int>(threads_.size());
        generation_.fetch_add(1);
        started_ = true;
    }
    wake_.notify_all();
}

void TWorkerPool::Finish()
{
    if (!started_)
        return;
    TakeSlices();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    run_ = nullptr;
    started_ = false;
}

bool TWorkerPool::Help()
{
    if (!started_)
        return false;
    const int begin = next_.fetch_add(sliceSize_);
    if (begin >= n_)
        return false;
    run_(begin, std::min(n_, begin + sliceSize_));
    return true;
}

void TWorkerPool::Cancel()
{
    if (started_)
        next_ = n_;
}

void TWorkerPool::Work()
{
    unsigned seen = 0;
    for (;;) {
        const auto until = std::chrono::steady_clock::now() + kWatchTime;
        while (generation_.load() == seen && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return generation_.load() != seen; });
            seen = generation_.load();
            if (stop_)
                return;
        }
        TakeSlices();
        std::lock_guard lock(mutex_);
        if (--busy_ == 0)
            finished_.notify_all();
    }
}

} // namespace qx
