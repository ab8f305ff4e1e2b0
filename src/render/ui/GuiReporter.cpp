#include "render/ui/GuiReporter.h"

#include "session/Session.h"

namespace qx::ui {

void GuiReporter::AddLogLine(const std::string& line)
{
    emit LogLine(QString::fromStdString(line));
}

void GuiReporter::SetProgress(int percent)
{
    emit Progress(percent);
}

void GuiReporter::ShowJobLabel(const std::string& text)
{
    emit JobLabel(true, QString::fromStdString(text));
}

void GuiReporter::HideJobLabel()
{
    emit JobLabel(false, QString());
}

namespace {

// A copy is what the view shows while the job keeps drawing; past this size
// (128 MB) the copy would cost more memory than the glimpse is worth, and the
// view waits for the job's end to show the mosaic itself.
constexpr long long kLargestHandOverPixels = 32LL * 1024 * 1024;

} // namespace

void GuiReporter::MosaicChanged()
{
    const TBitmap32& mosaic = session_.MosaicBitmap;
    if (static_cast<long long>(mosaic.Width()) * mosaic.Height() > kLargestHandOverPixels) {
        emit PictureHandedOver(nullptr);
        return;
    }
    emit PictureHandedOver(std::make_shared<const TBitmap32>(mosaic));
}

} // namespace qx::ui
