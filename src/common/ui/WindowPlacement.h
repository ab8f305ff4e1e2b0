#pragma once

class QWidget;

namespace qx::ui {

// Moves a top-level window to the centre of the screen it is on (the
// primary one before it is shown).
void CentreOnScreen(QWidget& window);

} // namespace qx::ui
