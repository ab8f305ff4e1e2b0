#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// Looks up an environment variable; nullopt when it is not set. Functions
// that depend on the environment take one, so tests can hand them their own.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment.
std::optional<std::string> ProcessEnvironment(std::string_view name);

// The variable's value; nullopt when it is not set or empty.
std::optional<std::string> NonEmptyVariable(const EnvironmentLookup& environment, std::string_view name);

} // namespace qx
