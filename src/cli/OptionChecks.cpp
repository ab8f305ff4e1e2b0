/*
 * Builds a CLI11 validator for whole numbers in a range; its refusal states the range in words.
 */
#include "cli/OptionChecks.h"

#include <charconv>
#include <limits>
#include <string>

namespace qx::cli {

CLI::Validator WholeNumberIn(int low, std::optional<int> high)
{
    const std::string range = high ? "a whole number from " + std::to_string(low) + " to " + std::to_string(*high)
                                   : "a whole number of at least " + std::to_string(low);
    // A missing upper end becomes the largest int, compared as a long long like the parsed value.
    const long long top = high.value_or(std::numeric_limits<int>::max());
    return CLI::Validator(
        [low, top, range](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            // from_chars must use up the whole text: "12x" stops early and is refused, and so is
            // an empty text.
            const auto [last, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || error != std::errc() || last != end || value < low || value > top)
                return "\"" + text + "\" is not allowed here: give " + range + ".";
            return {};
        },
        "");
}

} // namespace qx::cli
