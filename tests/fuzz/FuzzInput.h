#pragma once

#include "common/FileIO.h"
#include "common/QuiltixError.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

// Shared by the harnesses. Each harness feeds one input to a real loader;
// our error type is the loader refusing the input and ends the run quietly,
// anything else (a crash, a sanitizer report, any other exception) is a
// finding.
namespace qx::fuzz {

// A folder of this process, removed when it ends.
inline const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("qx-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        return path;
    }();
    return folder;
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size)
{
    return {data, size};
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The input as the file `relative` below the scratch folder.
inline std::filesystem::path WriteInput(std::span<const std::uint8_t> bytes, const std::filesystem::path& relative)
{
    const std::filesystem::path file = ScratchFolder() / relative;
    std::filesystem::create_directories(file.parent_path());
    WriteFileAtomically(file, bytes);
    return file;
}

template <typename Body>
int Refusable(Body&& body)
{
    try {
        body();
    } catch (const QuiltixError&) {
    }
    return 0;
}

} // namespace qx::fuzz
