#pragma once

#include <filesystem>
#include <string>

namespace qx {

// What a file or folder dropped on the main window starts.
enum class TDroppedKind {
    Project, // a folder or a project file (".qx8" in any case): opened as Load opens it
    Picture, // a picture of a known type, by its content: the main image of a new project
    Other,   // refused with DroppedFileRefusal
};

TDroppedKind DroppedFileKind(const std::filesystem::path& path);

// The sentence that refuses what is neither a project nor a picture.
std::string DroppedFileRefusal(const std::filesystem::path& path);

} // namespace qx
