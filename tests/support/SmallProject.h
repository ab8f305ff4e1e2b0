#pragma once

#include "imaging/BmpCodec.h"
#include "project/ImageListFile.h"
#include "project/ProjectFiles.h"
#include "project/TqxProject07.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qx::test {

// The 240 x 180 gradient the small projects show, as "mainimage.bmp" in
// `folder`.
inline void WriteSmallMainImage(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    TBitmap32 main(240, 180);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 240; ++x)
            main.SetPixel(x, y, Color32(x, 255 - y, 120));
    SaveBmp32(folder / "mainimage.bmp", main);
}

// Makes `p` a new (stage 0) project `name` of 10 x 10 cells of the plain
// grid over that picture, kept in `folder`.
inline void SetSmallProject(TqxProject07& p, const std::filesystem::path& folder, const std::string& name)
{
    p.Projectpath = folder.string();
    p.Projectname = name;
    p.MainimageFilename = (folder / "mainimage.bmp").string();
    p.OrgMainimageFilename = p.MainimageFilename;
    p.MainImageLoaded = true;
    p.MosaicWidth = p.PageWidth = 240;
    p.MosaicHeight = p.PageHeight = 180;
    p.CellWidth = 24;
    p.CellHeight = 18;
}

// A new (stage 0) project of 10 x 10 cells over a 240 x 180 gradient, with
// ten flat photos, written to `folder` the way project creation leaves it;
// drawn on one page unless a smaller page size is given.
inline void WriteSmallProject(const std::filesystem::path& folder, int pageWidth = 240, int pageHeight = 180)
{
    WriteSmallMainImage(folder);
    std::vector<std::string> photos;
    for (int i = 0; i < 10; ++i) {
        TBitmap32 photo(40, 30);
        photo.Clear(Color32(25 * i, 255 - 25 * i, 120));
        photos.push_back((folder / ("photo" + std::to_string(i) + ".bmp")).string());
        SaveBmp32(photos.back(), photo);
    }
    TqxProject07 p;
    SetSmallProject(p, folder, "small");
    p.PageWidth = pageWidth;
    p.PageHeight = pageHeight;
    WriteImageListFile(folder / "imglist.lst", photos);
    SaveProjectFiles(p);
}

} // namespace qx::test
