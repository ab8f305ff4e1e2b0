#pragma once

#include <CLI/CLI.hpp>

#include <optional>

namespace qx::cli {

// A whole number from low to high (no upper end when high is empty). The
// check adds nothing to the help line, whose text states the range in
// words, and a refusal says the range the same way.
CLI::Validator WholeNumberIn(int low, std::optional<int> high = std::nullopt);

} // namespace qx::cli
