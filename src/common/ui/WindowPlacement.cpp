/*
 * Positions top-level windows within the available area of their screen, falling back to the
 * primary screen before the window has one. Both functions do nothing when no screen exists.
 * PlaceBeside tries four places around a rectangle and keeps the one that overlaps it least.
 */
#include "common/ui/WindowPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace qx::ui {

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void PlaceBeside(QWidget& window, const QRect& keepClear)
{
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.frameGeometry().size();
    const QPoint places[] = {
        {keepClear.right() + 1, keepClear.top()},
        {keepClear.left() - size.width(), keepClear.top()},
        {keepClear.left(), keepClear.bottom() + 1},
        {keepClear.left(), keepClear.top() - size.height()},
    };
    // Each place pushed onto the screen; the first that covers least wins.
    QPoint best;
    qint64 bestCover = -1;
    for (const QPoint& place : places) {
        // Clamping keeps the window inside the area. The upper bound is never below the left or
        // top edge, so a window larger than the area is pinned there. For example, with an area
        // 1920 wide and a window 800 wide, x 1500 becomes 1120.
        const QPoint onScreen(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
                              std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
        const QRect covered = QRect(onScreen, size).intersected(keepClear);
        const qint64 cover = covered.isEmpty() ? 0 : qint64{covered.width()} * covered.height();
        if (bestCover < 0 || cover < bestCover) {
            best = onScreen;
            bestCover = cover;
        }
    }
    window.move(best);
}

} // namespace qx::ui
