#pragma once

#include "panels/MosaicSize.h"

#include <optional>

namespace qx {
struct Session;
}

namespace qx::cli {

struct CliContext;

// Runs the render job on the session's CurrentProject on a worker thread,
// printing the log to stdout, then what it made to stderr (RunSummary, the
// wall in `wallUnit` where the caller knows it). A failed job prints its
// sentence to stderr and sets exit code 1.
void RenderAndReport(Session& session, CliContext& context, std::optional<TSizeUnit> wallUnit = std::nullopt);

} // namespace qx::cli
