#pragma once

#include "cli/CliReporter.h"

#include <array>
#include <csignal>

namespace qx::cli {

// The shell's convention for a program ended by SIGINT.
inline constexpr int kStoppedExitCode = 130;

// While it lives, Ctrl-C, SIGTERM (a system shutting down, `kill`) and
// SIGHUP (a closed terminal) ask the running job to stop at its next photo,
// cell or page (CliReporter::StopRequested) instead of killing the process
// in the middle of a file, so the work finished so far is kept.
class StopOnSignals {
public:
    StopOnSignals()
    {
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            previous_[i] = std::signal(kSignals[i], RequestStop);
    }
    ~StopOnSignals()
    {
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            std::signal(kSignals[i], previous_[i]);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

    static void RequestStop(int) { CliReporter::RequestStop(); }

    std::array<void (*)(int), kSignals.size()> previous_{};
};

} // namespace qx::cli
