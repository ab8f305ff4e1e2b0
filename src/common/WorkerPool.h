#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qx {

// A fixed set of threads, one per core the process may run on, that share
// short loops with the calling thread. For loops too short for a thread to
// be started per call: the second assignment pass splits each cell's photo
// comparisons over the cores. Not for use from more than one thread at once.
class TWorkerPool {
public:
    TWorkerPool();
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    // Calls run(begin, end) over slices of 0 .. n - 1, on the workers and on
    // the calling thread, and returns when all are done. Which thread takes
    // which slice varies, so run must write only to its own slice's places;
    // it must not throw. While a started loop runs, this one runs on the
    // calling thread alone.
    void ForSlices(int n, int sliceSize, const std::function<void(int, int)>& run);

    // The same loop in two halves, so the calling thread can do other work
    // while the workers take slices: Start returns at once, Finish takes
    // the slices left on the calling thread and returns when all are done.
    // Without workers every slice runs in Finish. What run reads and writes
    // must stay in place, untouched by the caller, until Finish returns.
    void Start(int n, int sliceSize, std::function<void(int, int)> run);
    void Finish();
    // While a started loop runs: the calling thread takes the next slice,
    // and false when none is left.
    bool Help();
    // While a started loop runs: no further slices are handed out, so
    // Finish waits only for those already taken.
    void Cancel();

    // The cores the process may run on (its CPU affinity), at least 1.
    static int UsableCores();

private:
    void Work();
    void TakeSlices();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::function<void(int, int)> run_;
    bool started_ = false;
    int n_ = 0;
    int sliceSize_ = 1;
    std::atomic<int> next_{0};
    std::atomic<int> busy_{0};
    std::atomic<unsigned> generation_{0};
    bool stop_ = false;
};

} // namespace qx
