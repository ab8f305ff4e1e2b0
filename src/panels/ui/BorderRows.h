#pragma once

#include "panels/CellBorder.h"

class QGridLayout;
class QSpinBox;
class QWidget;

namespace qx::ui {

class ColorSwatch;
class UserInteraction;

// The border size edit and colour swatch of the Beginner and Advanced
// panels, two captioned rows of a grid.
struct BorderRows {
    QSpinBox* ebs = nullptr;
    ColorSwatch* imgcolor = nullptr;

    TCellBorder Border() const;
};

// Adds the two rows at `row` and `row + 1` of the grid.
BorderRows AddBorderRows(QGridLayout& grid, int row, UserInteraction& interaction, QWidget* parent);

} // namespace qx::ui
