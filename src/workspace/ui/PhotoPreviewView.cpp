/*
 * Fills a panel's labels with a photo preview: the picture label's contents size sets the fit, the
 * preview is made once, and each part goes to its label only when that label exists. The colour
 * information is shown only when all five colour labels are present.
 */
#include "workspace/ui/PhotoPreviewView.h"

#include "workspace/ui/BitmapImage.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace qx::ui {

namespace {

void SetPicture(QLabel* label, const QImage& image)
{
    if (label != nullptr)
        label->setPixmap(QPixmap::fromImage(image));
}

} // namespace

void ShowPhotoPreview(const std::filesystem::path& file, bool monochrome, const TPhotoPreviewControls& controls)
{
    // Without a picture label the preview is still made, at a 1 by 1 fit, so the size and aspect
    // texts can be shown.
    const QSize fit = controls.Picture != nullptr ? controls.Picture->contentsRect().size() : QSize(1, 1);
    const TPhotoPreview preview = MakePhotoPreview(file, monochrome, fit.width(), fit.height());
    SetPicture(controls.Picture, ToQImage(preview.Fitted));
    const bool colourInfo = std::all_of(controls.ColourInfo.begin(), controls.ColourInfo.end(),
                                        [](const QLabel* label) { return label != nullptr; });
    if (colourInfo) {
        SetPicture(controls.ColourInfo[0], ToQImage(preview.Histogram));
        // The histogram takes label 0 and feature level i takes label i + 1, so FeatureLevels must
        // hold at most four pictures.
        for (std::size_t i = 0; i < preview.FeatureLevels.size(); ++i)
            SetPicture(controls.ColourInfo[i + 1], ToQImage(preview.FeatureLevels[i]));
    }
    if (controls.SizeLabel != nullptr)
        controls.SizeLabel->setText(QString::fromStdString(preview.SizeText));
    // An empty aspect text leaves the label's earlier text in place.
    if (controls.AspectLabel != nullptr && !preview.AspectText.empty())
        controls.AspectLabel->setText(QString::fromStdString(preview.AspectText));
}

} // namespace qx::ui
