#include "render/ui/GuiReporter.h"

#include "render/Session.h"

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

void GuiReporter::MosaicChanged()
{
    emit PictureHandedOver(std::make_shared<const TBitmap32>(session_.MosaicBitmap));
}

} // namespace qx::ui
