#pragma once

class QRect;
class QWidget;

namespace qx::ui {

// Moves a top-level window to the centre of the screen it is on (the
// primary one before it is shown).
void CentreOnScreen(QWidget& window);

// Moves a top-level window, keeping its size and staying on the screen,
// beside `keepClear` (global coordinates): to its right, left, below or
// above, whichever covers the least of it (the first of equals).
void PlaceBeside(QWidget& window, const QRect& keepClear);

} // namespace qx::ui
