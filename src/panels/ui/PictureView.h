#pragma once

#include "imaging/TBitmap24.h"
#include "imaging/TBitmap32.h"

#include <filesystem>

class QLabel;

namespace qx::ui {

// Loads a picture file and shows it fitted into the label, aspect kept. A
// missing or unreadable file leaves the label empty: these are the shipped
// previews, whose absence only costs a picture.
void ShowPictureFile(QLabel& label, const std::filesystem::path& file);

// Shows a bitmap in the label as it is.
void ShowBitmap(QLabel& label, const TBitmap24& bitmap);
void ShowBitmap(QLabel& label, const TBitmap32& bitmap);

} // namespace qx::ui
