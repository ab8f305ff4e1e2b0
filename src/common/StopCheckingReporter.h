#pragma once

#include "common/RenderReporter.h"

namespace qx {

// Thrown at a progress point when the watcher asked the job to stop. Not a
// QuiltixError: a stop is no failure of the step it interrupts.
struct RenderStopped {};

// Passes every report on and turns the watcher's stop request into
// RenderStopped at the job's progress points (each photo, cell and page),
// which lie between file writes, so a stop never cuts a file short.
class StopCheckingReporter final : public RenderReporter {
public:
    explicit StopCheckingReporter(RenderReporter& watcher) : watcher_(watcher) {}

    void AddLogLine(const std::string& line) override { watcher_.AddLogLine(line); }
    void SetProgress(int percent) override
    {
        ThrowIfStopped();
        watcher_.SetProgress(percent);
    }
    void ShowJobLabel(const std::string& text) override
    {
        ThrowIfStopped();
        watcher_.ShowJobLabel(text);
    }
    void HideJobLabel() override { watcher_.HideJobLabel(); }
    void NoteSkippedFile(const std::string& sentence) override { watcher_.NoteSkippedFile(sentence); }
    void MosaicChanged() override
    {
        watcher_.MosaicChanged();
        ThrowIfStopped();
    }
    bool ShowsCanvas() const override { return watcher_.ShowsCanvas(); }
    bool StopRequested() const override { return watcher_.StopRequested(); }

    void ThrowIfStopped() const
    {
        if (watcher_.StopRequested())
            throw RenderStopped{};
    }

private:
    RenderReporter& watcher_;
};

} // namespace qx
