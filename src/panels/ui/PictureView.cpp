/*
 * Puts pictures into QLabels. ShowPictureFile loads a file and scales it to the label's current
 * size, and ShowBitmap turns a 24- or 32-bit bitmap into a pixmap.
 */
#include "panels/ui/PictureView.h"

#include "common/QuiltixError.h"
#include "imaging/ImageFunctions.h"
#include "workspace/ui/BitmapImage.h"

#include <QLabel>
#include <QPixmap>

#include <system_error>

namespace qx::ui {

void ShowPictureFile(QLabel& label, const std::filesystem::path& file)
{
    // Cleared first, so any early return leaves the label empty instead of showing the previous
    // picture.
    label.clear();
    std::error_code error;
    // The error_code overload returns false for a missing or unreadable path instead of throwing.
    if (!std::filesystem::is_regular_file(file, error))
        return;
    TBitmap32 picture;
    try {
        LoadImageFile(picture, file);
    } catch (const QuiltixError&) {
        return;
    }
    TBitmap24 fitted;
    // The target is the label's size at the time of the call, so a label not yet laid out gets a
    // picture fitted to its size at that moment.
    FitBitmapToRect(picture, fitted, {0, 0, label.width(), label.height()});
    ShowBitmap(label, fitted);
}

void ShowBitmap(QLabel& label, const TBitmap24& bitmap)
{
    label.setPixmap(QPixmap::fromImage(ToQImage(bitmap)));
}

void ShowBitmap(QLabel& label, const TBitmap32& bitmap)
{
    label.setPixmap(QPixmap::fromImage(ToQImage(bitmap)));
}

} // namespace qx::ui
