/*
 * Helpers that prepare a session for drawing a mosaic directly, without building a library or a
 * pattern. DrawingSession fixes the project's drawing options, a grey main image and the mosaic's
 * size. AddPhoto and AddJpegPhoto write a picture into the folder and append it to
 * RenderCellImgList. Each returns the picture's position in that list, and AddCell passes that
 * number on to a new cell whose feature is one flat colour. CellAt reaches such a cell again by
 * its 1-based layer and the index AddCell returned.
 */
#pragma once

#include "common/FileIO.h"
#include "common/RenderReporter.h"
#include "imaging/BmpCodec.h"
#include "library/TileFeature.h"
#include "session/Session.h"
#include "support/RecordingReporter.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline std::filesystem::path RenderScratchFolder()
{
    return qx::test::FreshTestFolder("qx_render_");
}

// Channels are unsigned and passed as they are to Color32 and BlockColorOf.
struct TRgb {
    unsigned R = 0;
    unsigned G = 0;
    unsigned B = 0;
    qx::TColor32 Pixel() const { return qx::Color32(R, G, B); }
};

inline qx::TTileFeature FlatFeature(TRgb c)
{
    qx::TTileFeature f;
    f.Words[0] = 0;
    // Word 0 is set to 0 and every other word to the same block colour, so the feature describes a
    // single flat colour.
    std::fill(f.Words.begin() + 1, f.Words.end(), qx::BlockColorOf(c.R, c.G, c.B));
    return f;
}

inline qx::TBitmap32 FlatBitmap(int width, int height, TRgb c)
{
    return qx::test::PlainPicture(width, height, c.Pixel());
}

// A session drawing a mosaic with one-to-one, unfiltered defaults: crop on,
// grey off, pen 255, nearest filter, no border, the alpha table all 0, one
// page of the mosaic's size, and a flat grey main image of the mosaic's size.
inline std::unique_ptr<qx::Session> DrawingSession(const std::filesystem::path& folder, int mosaicWidth,
                                                   int mosaicHeight, int cellWidth, int cellHeight)
{
    auto session = std::make_unique<qx::Session>(QX_DATA_DIR, 5);
    qx::TqxProject07& p = session->CurrentProject;
    p.Projectpath = folder.string();
    p.MosaicWidth = mosaicWidth;
    p.MosaicHeight = mosaicHeight;
    p.CellWidth = cellWidth;
    p.CellHeight = cellHeight;
    p.PageWidth = mosaicWidth;
    p.PageHeight = mosaicHeight;
    p.PPI = 96;
    p.CropCellImage = true;
    p.MonoCellImage = false;
    p.AlphaBlendPen = 255;
    p.StretchFilter = static_cast<std::uint8_t>(qx::TResampler::Nearest);
    p.BorderColor = 0;
    p.BorderSize = 0;
    p.AlphaTable.fill(0);
    session->MainImageBitmap = FlatBitmap(mosaicWidth, mosaicHeight, {128, 128, 128});
    session->MosaicBitmap.SetSize(mosaicWidth, mosaicHeight);
    return session;
}

// Saves the picture as a BMP photo in the folder and lists it; returns its
// photo number.
inline int AddPhoto(qx::Session& session, const std::filesystem::path& folder, const qx::TBitmap32& picture)
{
    // The number is the list size before the append, so the first photo is 0 and its file is
    // photo0.bmp.
    const int number = static_cast<int>(session.RenderCellImgList.size());
    const std::filesystem::path file = folder / ("photo" + std::to_string(number) + ".bmp");
    qx::SaveBmp32(file, picture);
    session.RenderCellImgList.push_back(file.string());
    return number;
}

inline std::vector<std::uint8_t> EncodeJpeg(const qx::TBitmap32& picture)
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const qx::TColor32 c = picture.Pixel(x, y);
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(qx::RedOf(c)), static_cast<std::uint8_t>(qx::GreenOf(c)),
                                   static_cast<std::uint8_t>(qx::BlueOf(c))});
        }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 lets turbojpeg use width times 3 for packed RGB rows; this uses 4:4:4 sampling
    // and quality 90.
    const int status = tjCompress2(handle, rgb.data(), picture.Width(), 0, picture.Height(), TJPF_RGB, &jpeg, &size,
                                   TJSAMP_444, 90, 0);
    // On failure the bytes are empty; the buffer is freed and the handle destroyed before the
    // check, so a failed encode does not leak them.
    std::vector<std::uint8_t> bytes(jpeg, jpeg + (status == 0 ? size : 0));
    tjFree(jpeg);
    tjDestroy(handle);
    // EXPECT rather than ASSERT because this function returns a value.
    EXPECT_EQ(status, 0);
    return bytes;
}

inline int AddJpegPhoto(qx::Session& session, const std::filesystem::path& folder, const qx::TBitmap32& picture)
{
    const int number = static_cast<int>(session.RenderCellImgList.size());
    const std::filesystem::path file = folder / ("photo" + std::to_string(number) + ".jpg");
    const std::vector<std::uint8_t> bytes = EncodeJpeg(picture);
    qx::WriteFileAtomically(file, std::span<const std::uint8_t>(bytes));
    session.RenderCellImgList.push_back(file.string());
    return number;
}

// Enables the layer and appends a cell with a photo; returns its index.
inline int AddCell(qx::Session& session, int layer, const qx::TRect& rect, int photo, TRgb cellColour)
{
    // Layers are numbered from 1, so layer 1 is element 0; at() throws for a layer outside the
    // list.
    qx::TQXLayer& l = session.CurrentProject.Layers.at(static_cast<std::size_t>(layer - 1));
    l.Enabled = true;
    qx::TMosaicCell cell;
    cell.CellRect = rect;
    cell.Feature = FlatFeature(cellColour);
    cell.PhotoIndex = photo;
    // A negative photo number gives a cell without a photo.
    cell.HasPhoto = photo >= 0;
    l.Cells.push_back(cell);
    return static_cast<int>(l.Cells.size()) - 1;
}

inline qx::TMosaicCell& CellAt(qx::Session& session, int layer, int index)
{
    return session.CurrentProject.Layers.at(static_cast<std::size_t>(layer - 1)).Cells.at(static_cast<std::size_t>(index));
}

using qx::test::RecordingReporter;
