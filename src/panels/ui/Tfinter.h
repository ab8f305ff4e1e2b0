#pragma once

#include "panels/ui/ModePanel.h"

namespace qx::ui {

class AdvancedRenderPage;
class CellSizePage;
class Tfpedit;

// The Advanced panel: the Beginner panel's pages with custom render
// options, multi-page output and the curve editor. Keeps the project
// directory and shape choice between openings.
class Tfinter final : public ModePanel {
    Q_OBJECT
public:
    Tfinter(Session& session, UserInteraction& interaction, Tfrendermonitor& monitor, Tfpedit& curveEditor,
            QWidget* parent = nullptr);

    // The first-opening routine, then the panel is shown.
    void OpenForNewProject() override;

    CellSizePage* Cells = nullptr;
    AdvancedRenderPage* Render = nullptr;

public slots:
    void btupdateallClick();
    void Button1Click();
    void Button3Click();

protected:
    TMosaicSizeResult Update(TqxProject07& project) override;
    TPageOutputControls PageOutput() const override;
    bool SizeInputsComplete() const override;
    void ShowPageLabels(const TMosaicSizeResult& result) override;

private:
    Tfpedit& curveEditor_;
    bool opened_ = false;
};

} // namespace qx::ui
