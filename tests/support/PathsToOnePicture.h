#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qx::test {

// `count` (at most a million) different paths of the one picture: ten links
// back to its folder, followed six deep in every order, so a list of as many
// different photos as a project may hold costs no more than one file.
inline std::vector<std::string> PathsToOnePicture(const std::filesystem::path& picture, int count)
{
    namespace fs = std::filesystem;
    const fs::path folder = picture.parent_path();
    for (int link = 0; link < 10; ++link)
        if (!fs::exists(fs::symlink_status(folder / ("s" + std::to_string(link)))))
            fs::create_directory_symlink(".", folder / ("s" + std::to_string(link)));
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        fs::path path = folder;
        for (int digit = 0, rest = n; digit < 6; ++digit, rest /= 10)
            path /= "s" + std::to_string(rest % 10);
        paths.push_back((path / picture.filename()).string());
    }
    return paths;
}

} // namespace qx::test
