#pragma once

#include "workspace/PhotoPreview.h"

#include <array>

class QLabel;

namespace qx::ui {

// Where a panel shows a photo preview; any label may be null when the panel
// has no such control.
struct TPhotoPreviewControls {
    QLabel* Picture = nullptr;
    QLabel* SizeLabel = nullptr;
    QLabel* AspectLabel = nullptr;
    // The histogram, then the feature at levels 1, 4, 16 and 64.
    std::array<QLabel*, 5> ColourInfo = {};
};

// Shows the photo in the controls: the picture fitted to the picture
// label's size, the size and aspect texts, and the colour information when
// its five labels are given. A damaged photo throws QuiltixError.
void ShowPhotoPreview(const std::filesystem::path& file, bool monochrome, const TPhotoPreviewControls& controls);

} // namespace qx::ui
