/*
 * Reads variables from the process environment, and treats a variable that is set but empty as not
 * set.
 */
#include "common/Environment.h"

#include <cstdlib>

namespace qx {

std::optional<std::string> ProcessEnvironment(std::string_view name)
{
    // getenv needs a null-terminated name, which a string_view does not promise, so the name is
    // copied into a string first.
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> NonEmptyVariable(const EnvironmentLookup& environment, std::string_view name)
{
    std::optional<std::string> value = environment(name);
    if (value && value->empty())
        return std::nullopt;
    return value;
}

} // namespace qx
