#pragma once

#include "panels/ui/ModePanel.h"

namespace qx::ui {

class MatchGroups;
class TileSizePage;

// The Tile panel: a mosaic of photographed tiles on a wall of a given size,
// with a construction plan. Tiles keep their own colours.
class Tftilemode final : public ModePanel {
    Q_OBJECT
public:
    Tftilemode(Session& session, UserInteraction& interaction, Tfrendermonitor& monitor, QWidget* parent = nullptr);

    TileSizePage* Tiles = nullptr;
    MatchGroups* Render = nullptr;

public slots:
    void btupdateallClick();
    void etilewdChange();

protected:
    TMosaicSizeResult Update(TqxProject07& project) override;
    void ecwChange() override;
    ShapeChoice& Shape() const override;
    std::pair<QString, QString> SummaryCellSize() const override;
    void AddToSummary(TProjectSummary& summary) const override;
};

} // namespace qx::ui
