/*
 * Serialises all console output of a render: each public method takes the mutex, removes the
 * progress bar, writes its line and redraws the bar, so log lines from the job thread never land
 * inside the bar. The bar lives on stderr only when stderr is a terminal, and none is drawn before
 * the first SetProgress.
 */
#include "cli/CliReporter.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace qx::cli {

// Checked once at construction, so redirecting stderr later has no effect.
CliReporter::CliReporter() : terminal_(::isatty(STDERR_FILENO) == 1) {}

void CliReporter::AddLogLine(const std::string& line)
{
    std::lock_guard lock(mutex_);
    ClearBar();
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    DrawBar();
}

void CliReporter::NoteSkippedFile(const std::string& sentence)
{
    std::lock_guard lock(mutex_);
    ClearBar();
    std::fputs(sentence.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    DrawBar();
}

void CliReporter::SetProgress(int percent)
{
    std::lock_guard lock(mutex_);
    percent = std::clamp(percent, 0, 100);
    // A repeated percentage causes no redraw, which limits terminal writes.
    if (percent == percent_)
        return;
    percent_ = percent;
    DrawBar();
}

void CliReporter::ShowJobLabel(const std::string& text)
{
    std::lock_guard lock(mutex_);
    label_ = text;
    DrawBar();
}

void CliReporter::HideJobLabel()
{
    std::lock_guard lock(mutex_);
    label_.clear();
    DrawBar();
}

void CliReporter::Finish()
{
    std::lock_guard lock(mutex_);
    ClearBar();
}

void CliReporter::DrawBar()
{
    // percent_ starts at -1, so nothing is drawn before the first SetProgress.
    if (!terminal_ || percent_ < 0)
        return;
    constexpr int width = 30;
    // Example: 45% gives 45 * 30 / 100 = 13 '#' and 17 '-'.
    const int filled = percent_ * width / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(width - filled), '-');
    // The carriage return plus the erase-line sequence overwrites the previous bar in place; the
    // label follows the percentage directly.
    std::fprintf(stderr, "\r\033[K[%s] %3d%%%s", bar.c_str(), percent_, label_.c_str());
    std::fflush(stderr);
    barShown_ = true;
}

void CliReporter::ClearBar()
{
    if (!barShown_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    barShown_ = false;
}

} // namespace qx::cli
