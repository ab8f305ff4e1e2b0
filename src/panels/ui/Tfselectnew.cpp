#include "panels/ui/Tfselectnew.h"

#include "common/ui/WindowPlacement.h"

namespace qx::ui {

Tfselectnew::Tfselectnew(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Choose a mode you wish to use"));
    setAccessibleName(windowTitle());
    setFixedSize(467, 318);
    CentreOnScreen(*this);
}

} // namespace qx::ui
