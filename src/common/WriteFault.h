#pragma once

#include <filesystem>
#include <functional>

namespace qx {

// A seam through which the tests make chosen writes fail the way a full disk
// does, so every step that writes can be shown to leave a usable project or
// library behind. Only the file layer asks it; an empty hook (the default)
// fails nothing.
using WriteFaultHook = std::function<bool(const std::filesystem::path& file)>;

void SetWriteFault(WriteFaultHook hook);

// True when the hook wants this write to `file` to fail.
bool WriteFaultStrikes(const std::filesystem::path& file);

} // namespace qx
