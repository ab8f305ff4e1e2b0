#pragma once

#include "cli/CliReporter.h"

#include <csignal>

namespace qx::cli {

// The shell's convention for a program ended by SIGINT.
inline constexpr int kStoppedExitCode = 130;

// While it lives, Ctrl-C asks the running job to stop at its next photo,
// cell or page (CliReporter::StopRequested) instead of killing the process
// in the middle of a file.
class StopOnCtrlC {
public:
    StopOnCtrlC() : previous_(std::signal(SIGINT, RequestStop)) {}
    ~StopOnCtrlC() { std::signal(SIGINT, previous_); }
    StopOnCtrlC(const StopOnCtrlC&) = delete;
    StopOnCtrlC& operator=(const StopOnCtrlC&) = delete;

private:
    static void RequestStop(int) { CliReporter::RequestStop(); }

    void (*previous_)(int);
};

} // namespace qx::cli
