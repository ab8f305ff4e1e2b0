#pragma once

#include "common/RenderReporter.h"

#include <atomic>
#include <mutex>

namespace qx::cli {

// Prints the render log to stdout, one line each and nothing else, and the
// files the job passed over to stderr; draws a progress bar on stderr only
// when stderr is a terminal.
class CliReporter final : public RenderReporter {
public:
    CliReporter();

    void AddLogLine(const std::string& line) override;
    void SetProgress(int percent) override;
    void ShowJobLabel(const std::string& text) override;
    void HideJobLabel() override;
    // To stderr, keeping stdout to the log.
    void NoteSkippedFile(const std::string& sentence) override;
    // The mosaic only ever reaches files.
    bool ShowsCanvas() const override { return false; }
    // Removes the progress bar before the program prints anything else.
    void Finish();

    // Async-signal-safe: only sets a lock-free flag.
    static void RequestStop() { stopRequested_ = true; }
    bool StopRequested() const override { return stopRequested_; }

private:
    void DrawBar();
    void ClearBar();

    static inline std::atomic<bool> stopRequested_{false};
    static_assert(std::atomic<bool>::is_always_lock_free);

    std::mutex mutex_;
    bool terminal_;
    bool barShown_ = false;
    int percent_ = -1;
    std::string label_;
};

} // namespace qx::cli
