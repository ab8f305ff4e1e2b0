#pragma once

#include "panels/PanelVariant.h"

namespace qx::ui {

// What the cell photo page of each panel calls its parts. The count labels
// start with the panel's own texts; every recount writes the shared ones.
struct TCellPhotosCaptions {
    const char* Page;
    const char* LibraryPage;
    const char* OwnPhotoPage;
    const char* LibraryCount;
    const char* HighlightedCount;
    const char* SelectedCount;
    const char* OwnCount;
    const char* LoadList;
    const char* AddFilesObjectName;
    const char* NoLibraryHint; // shown while the library list is empty
    // The count labels' accessible names, which stay when their texts change.
    const char* LibraryCountName;
    const char* HighlightedCountName;
    const char* SelectedCountName;
    const char* OwnCountName;
};

inline const TCellPhotosCaptions& CellPhotosCaptionsOf(TPanelKind panel)
{
    static const TCellPhotosCaptions beginner{
        "Cell Photos", "Select Photo Libs", "Select My Photos",
        "Photo Count = 0", "Photos in highlited library = 0", "Selected Photo Count = 0", "Photo Count = 0",
        "Load Filelist", "SpeedButton6",
        "No photo library yet: make one from a folder of your photos with the button below.",
        "Photo Count", "Photos in highlited library", "Selected Photo Count", "My Photo Count"};
    static const TCellPhotosCaptions advanced = [] {
        TCellPhotosCaptions captions = beginner;
        captions.LoadList = "Load FileList";
        captions.AddFilesObjectName = "SpeedButton10";
        return captions;
    }();
    static const TCellPhotosCaptions tile{
        "Mosaic Tiles", "Select Tile Libs", "Load My Tiles",
        "Tile Count = 0", "Tiles in highlited library = 0", "Selected Tile Count = 0", "Tile Sample Count = 0",
        "Load Filelist", "SpeedButton6",
        "No tile library yet: make one from a folder of photographed tiles with the button below.",
        "Tile Count", "Tiles in highlited library", "Selected Tile Count", "Tile Sample Count"};
    switch (panel) {
    case TPanelKind::Advanced:
        return advanced;
    case TPanelKind::Tile:
        return tile;
    case TPanelKind::Beginner:
        break;
    }
    return beginner;
}

} // namespace qx::ui
