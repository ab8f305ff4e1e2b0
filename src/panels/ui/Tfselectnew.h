#pragma once

#include <QWidget>

namespace qx::ui {

// The mode chooser through which every new project starts. It opens the
// Beginner, Advanced and Tile panels; for now it is the bare window.
class Tfselectnew final : public QWidget {
    Q_OBJECT
public:
    explicit Tfselectnew(QWidget* parent = nullptr);
};

} // namespace qx::ui
