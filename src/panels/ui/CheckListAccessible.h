#pragma once

class QListWidget;

namespace qx::ui {

// Makes a screen reader's toggle action on an item of `list` check or
// uncheck the item, as Space and a click on its box do, and announce the
// items as checkable. (Qt's own items take that action for selecting.)
// GUI thread only; the list keeps the treatment for its life.
void MakeCheckListAccessible(QListWidget* list);

} // namespace qx::ui
