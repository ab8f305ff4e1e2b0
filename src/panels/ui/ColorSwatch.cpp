/*
 * A fixed-size boxed label that shows its colour as a background. A left-button release inside it
 * asks the user for a colour; a chosen colour replaces color_ and repaints, and a cancelled dialog
 * leaves it unchanged. ColorValue packs the colour with red in the low byte.
 */
#include "panels/ui/ColorSwatch.h"

#include "common/ui/UserInteraction.h"

#include <QMouseEvent>

namespace qx::ui {

ColorSwatch::ColorSwatch(UserInteraction& interaction, const QString& name, QWidget* parent)
    : QLabel(parent), interaction_(interaction)
{
    setAccessibleName(name);
    setFixedSize(40, 22);
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
    Fill();
}

std::uint32_t ColorSwatch::ColorValue() const
{
    // Pure red (255, 0, 0) packs as 0x000000FF, and pure blue as 0x00FF0000.
    return static_cast<std::uint32_t>(color_.red()) | static_cast<std::uint32_t>(color_.green()) << 8 |
           static_cast<std::uint32_t>(color_.blue()) << 16;
}

void ColorSwatch::imgcolorClick()
{
    if (const auto chosen = interaction_.ChooseColor(this, color_)) {
        color_ = *chosen;
        Fill();
    }
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must be inside the label, so pressing and then dragging off it does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        imgcolorClick();
}

void ColorSwatch::Fill()
{
    // name() gives the "#rrggbb" form, which the style sheet accepts.
    setStyleSheet(QStringLiteral("background: %1").arg(color_.name()));
}

} // namespace qx::ui
