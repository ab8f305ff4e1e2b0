/*
 * Holds one process-wide write fault hook behind a mutex, so tests can set it while the file layer
 * asks it from any thread. An unset hook makes WriteFaultStrikes return false.
 */
#include "common/WriteFault.h"

#include <mutex>
#include <utility>

namespace qx {

namespace {

std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}

WriteFaultHook& Hook()
{
    static WriteFaultHook hook;
    return hook;
}

} // namespace

void SetWriteFault(WriteFaultHook hook)
{
    const std::lock_guard<std::mutex> guard(HookMutex());
    Hook() = std::move(hook);
}

bool WriteFaultStrikes(const std::filesystem::path& file)
{
    const std::lock_guard<std::mutex> guard(HookMutex());
    return Hook() && Hook()(file);
}

} // namespace qx
