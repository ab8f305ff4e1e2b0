/*
 * Runs RunRenderJob on a worker thread, one job at a time: Start launches it and hands the result
 * to the callback, while Wait and the destructor join it.
 */
#include "render/RenderRunner.h"

#include "session/Session.h"

namespace qx {

RenderRunner::~RenderRunner()
{
    Wait();
}

bool RenderRunner::Start(Session& session, RenderReporter& reporter,
                         std::function<void(const TRenderResult&)> finished)
{
    std::lock_guard lock(mutex_);
    if (running_.exchange(true))
        return false;
    // Assigning to a thread that is still joinable would terminate the program, so the worker of
    // an earlier, finished job is joined first.
    if (worker_.joinable())
        worker_.join();
    session.RenderRequest = false;
    worker_ = std::thread([this, &session, &reporter, finished = std::move(finished)] {
        const TRenderResult result = RunRenderJob(session, reporter);
        running_ = false;
        if (finished)
            finished(result);
    });
    return true;
}

void RenderRunner::Wait()
{
    std::lock_guard lock(mutex_);
    if (worker_.joinable())
        worker_.join();
}

} // namespace qx
