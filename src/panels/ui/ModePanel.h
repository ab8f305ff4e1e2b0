#pragma once

#include "panels/MosaicSize.h"
#include "panels/PanelVariant.h"
#include "panels/ProjectSummary.h"
#include "project/TqxProject07.h"

#include <QWidget>

class QTabWidget;

namespace qx {
struct Session;
}

namespace qx::ui {

class CellPhotosPage;
class CellSizePage;
class MainImagePage;
class MosaicSizePage;
class OutputPage;
class ShapeChoice;
class Tfrendermonitor;
class UserInteraction;

// What the three mode control panels share: the panel project, the pages
// every panel has, the size recomputation, the summary and the create
// button. Each panel adds its own pages and its update. The panel lives as
// long as the program; closing it only hides it.
class ModePanel : public QWidget {
    Q_OBJECT
public:
    ModePanel(Session& session, UserInteraction& interaction, Tfrendermonitor& monitor, TPanelKind panel,
              const QString& title, Qt::WindowFlags flags, QWidget* parent);

    // Opening from the mode chooser: shows the panel, resets the project
    // directory and refills the shape list (which returns to the first
    // mask and pattern).
    virtual void OpenForNewProject();

    // Eprjdir becomes the projects folder in the user's documents.
    void ResetProjectDirectory();
    // The shape-list fill; with a mask, the first is chosen and the first
    // page shown. False when the mask library is empty.
    bool FillShapeList();

    const TqxProject07& PanelProject() const { return project_; }

    QTabWidget* Pages = nullptr;
    MainImagePage* MainImage = nullptr;
    CellPhotosPage* Photos = nullptr;
    MosaicSizePage* Size = nullptr;
    OutputPage* Output = nullptr;

public slots:
    void cbpsiChange();
    void cbpatternChange();
    void TabSheet5Show();
    void sboutputClick();

protected:
    // Escape closes the panel, as it would a dialog; the panel keeps its
    // settings for the next opening.
    void keyPressEvent(QKeyEvent* event) override;

    // Builds the shared pages; the panel adds them to Pages in its order.
    void BuildSharedPages(const QString& photosCaption);
    // The Beginner and Advanced panels' cell size page, wired to ecwChange.
    CellSizePage* BuildCellSizePage();
    // Adds the pages in tab order and wires the shared ones; the window
    // opens centred at `size`, widened where its pages need more.
    void AddPages(std::initializer_list<std::pair<QWidget*, QString>> pages, QSize size);

    // Writes every option into the panel project. Throws QuiltixError,
    // before the project changes, for options it refuses.
    virtual TMosaicSizeResult Update(TqxProject07& project) = 0;
    // The cell recomputation that ends every size and shape change; by
    // default the cell size page's.
    virtual void ecwChange();
    virtual ShapeChoice& Shape() const;
    // The cell size as the summary states it.
    virtual std::pair<QString, QString> SummaryCellSize() const;
    // What only this panel's summary says.
    virtual void AddToSummary(TProjectSummary&) const {}
    // The page output group (the Advanced panel's); one page otherwise.
    virtual TPageOutputControls PageOutput() const { return {}; }
    // The recomputation waits while an edit it needs is empty.
    virtual bool SizeInputsComplete() const { return true; }
    // The page extras after a size recomputation.
    virtual void ShowPageLabels(const TMosaicSizeResult&) {}

    // Runs the update and shows what it recomputed; false after an error box.
    bool RunUpdate();
    // The chosen pattern's cells over the panel project's mosaic and cells.
    std::int64_t ChosenCellCount() const;
    void ShowError(const QString& caption, const QString& text);

    Session& session_;
    UserInteraction& interaction_;
    TqxProject07 project_;
    // The Beginner and Advanced panels' cell size page; the Tile panel has
    // its tile size page instead.
    CellSizePage* cells_ = nullptr;

private:
    void ConnectSharedPages();
    // Shows the page `step` pages on, round from the last to the first.
    void TurnPage(int step);
    void MainImageShown();
    void ShowSizeResult(const TMosaicSizeResult& result);
    void DrawPagePreview(const TMosaicSizeResult& result);
    TProjectSummary Summary() const;

    Tfrendermonitor& monitor_;
    TPanelKind kind_;
};

} // namespace qx::ui
