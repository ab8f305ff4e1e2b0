#pragma once

#include "imaging/BmpCodec.h"
#include "project/ImageListFile.h"
#include "project/ProjectFiles.h"
#include "render/RenderJob.h"
#include "render/RenderReporter.h"
#include "render/Session.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qx::test {

// A rendered project of 10 x 10 cells of 24 x 18 over a 240 x 180
// gradient, made from ten photos of flat colours, in `folder`.
inline std::unique_ptr<Session> RenderedSession(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    auto session = std::make_unique<Session>(QX_DATA_DIR, 3);
    for (int i = 0; i < 10; ++i) {
        TBitmap32 photo(40, 30);
        photo.Clear(Color32(25 * i, 255 - 25 * i, 40 + 10 * i));
        session->RenderCellImgList.push_back((folder / ("photo" + std::to_string(i) + ".bmp")).string());
        SaveBmp32(session->RenderCellImgList.back(), photo);
    }
    TBitmap32 main(240, 180);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 240; ++x)
            main.SetPixel(x, y, Color32(x, 255 - y, 120));
    SaveBmp32(folder / "mainimage.bmp", main);
    TqxProject07& p = session->CurrentProject;
    p.Projectpath = folder.string();
    p.Projectname = "cells";
    p.MainimageFilename = (folder / "mainimage.bmp").string();
    p.OrgMainimageFilename = p.MainimageFilename;
    p.MainImageLoaded = true;
    p.MosaicWidth = p.PageWidth = 240;
    p.MosaicHeight = p.PageHeight = 180;
    p.CellWidth = 24;
    p.CellHeight = 18;
    WriteImageListFile(folder / "imglist.lst", session->RenderCellImgList);
    SaveProjectFiles(p);
    SilentReporter quiet;
    if (RunRenderJob(*session, quiet).Outcome != TRenderOutcome::Created)
        return nullptr;
    return session;
}

} // namespace qx::test
