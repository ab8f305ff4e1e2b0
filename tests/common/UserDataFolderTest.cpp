/*
 * Table-driven check of FindUserDataFolder with a fake environment. An app folder run from beside
 * the program is returned as it stands. An installed one goes below an absolute XDG_DATA_HOME, and
 * when that is unset, empty or relative, below HOME's .local/share. With no usable HOME the result
 * is nothing.
 */
#include "common/UserDataFolder.h"
#include "common/QuiltixError.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Builds the lookup from a fixed map rather than the process environment, so each row gives the
// same result on any machine.
qx::EnvironmentLookup Environment(std::map<std::string, std::string> variables)
{
    // The map is moved into the lambda, so the lookup owns it and outlives the caller's argument.
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto it = variables.find(std::string(name));
        // An absent name gives nullopt while a name set to "" gives an empty string; the rows rely
        // on the difference, as in XDG_DATA_HOME set empty.
        return it == variables.end() ? std::nullopt : std::optional(it->second);
    };
}

} // namespace

TEST(UserDataFolder, InstalledCopiesKeepTheUsersThingsInTheXdgDataHome)
{
    const struct {
        const char* AppFolder;
        std::map<std::string, std::string> Environment;
        std::optional<fs::path> Expected;
    } cases[] = {
        // Beside the program (build tree, --app-folder): the app folder itself.
        {"/work/build/bin", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/u"}}, fs::path("/work/build/bin")},
        {"/tmp/quiltix", {{"HOME", "/home/u"}}, fs::path("/tmp/quiltix")},
        {"/opt/share/quiltix-data", {{"HOME", "/home/u"}}, fs::path("/opt/share/quiltix-data")},
        // Installed: never the prefix.
        {"/usr/share/quiltix", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/u"}}, fs::path("/x/quiltix")},
        {"/opt/q/bin/../share/quiltix/", {{"XDG_DATA_HOME", "/x"}}, fs::path("/x/quiltix")},
        {"/usr/share/quiltix", {{"HOME", "/home/u"}}, fs::path("/home/u/.local/share/quiltix")},
        {"/usr/share/quiltix", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, fs::path("/home/u/.local/share/quiltix")},
        {"/usr/share/quiltix", {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/u"}},
         fs::path("/home/u/.local/share/quiltix")},
        {"/usr/share/quiltix", {{"HOME", ""}}, std::nullopt},
        {"/usr/share/quiltix", {}, std::nullopt},
    };
    // On failure the row is named by its app folder.
    for (const auto& c : cases)
        EXPECT_EQ(qx::FindUserDataFolder(c.AppFolder, Environment(c.Environment)), c.Expected) << c.AppFolder;
}
