#pragma once

#include "panels/BeginnerSettings.h"
#include "panels/ui/ModePanel.h"

namespace qx::ui {

class BeginnerOptionsPage;
class CellSizePage;

// The Beginner panel: main image, cell photos, paper and resolution, cell
// size and shape, a few options with fixed presets, and the summary with
// the create button. Stays above the other windows.
class Tfbeginner final : public ModePanel {
    Q_OBJECT
public:
    Tfbeginner(Session& session, UserInteraction& interaction, Tfrendermonitor& monitor, QWidget* parent = nullptr);

    CellSizePage* Cells = nullptr;
    BeginnerOptionsPage* Options = nullptr;

public slots:
    void btupdateallClick();

protected:
    TMosaicSizeResult Update(TqxProject07& project) override;
    void AddToSummary(TProjectSummary& summary) const override;

private:
    // Every option as the pages show it.
    TBeginnerSettings Settings() const;
};

} // namespace qx::ui
