#pragma once

#include "support/TestEncoders.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// HEIF grid pictures, as cameras write their large photos: tiles encoded by
// libheif's own encoder, laid out by a grid item whose descriptor gives the
// whole picture's size. libheif of this Debian writes no grids itself, so
// the boxes round the tiles are put together here.
namespace qx::test {

struct THeifGridOptions {
    int Columns = 2;
    int Rows = 2;
    // The size the grid descriptor declares; 0 for the tiles' own extent.
    // The grid's "ispe" keeps the tiles' extent, as a hostile file's does.
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    // The size the tiles' "ispe" declares; 0 for their real size.
    std::uint32_t TileWidth = 0;
    std::uint32_t TileHeight = 0;
};

namespace heifgrid {

inline void Put(TEncoded& out, std::uint64_t value, int bytes)
{
    for (int b = bytes - 1; b >= 0; --b)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

inline void PutType(TEncoded& out, const char* type)
{
    out.insert(out.end(), type, type + 4);
}

inline TEncoded Box(const char* type, const TEncoded& body)
{
    TEncoded box;
    Put(box, body.size() + 8, 4);
    PutType(box, type);
    box.insert(box.end(), body.begin(), body.end());
    return box;
}

inline TEncoded FullBox(const char* type, int version, std::uint32_t flags, const TEncoded& body)
{
    TEncoded full;
    Put(full, (static_cast<std::uint32_t>(version) << 24) | flags, 4);
    full.insert(full.end(), body.begin(), body.end());
    return Box(type, full);
}

// The whole box of `type` (header included) first found in the bytes.
inline TEncoded FindBox(const TEncoded& file, const char* type)
{
    const auto at = std::search(file.begin(), file.end(), type, type + 4);
    if (at == file.end() || at - file.begin() < 4)
        throw std::runtime_error(std::string("no ") + type + " box in the encoded tile");
    const auto start = at - 4;
    const std::size_t size = static_cast<std::size_t>(start[0]) << 24 | static_cast<std::size_t>(start[1]) << 16 |
                             static_cast<std::size_t>(start[2]) << 8 | static_cast<std::size_t>(start[3]);
    return TEncoded(start, start + static_cast<std::ptrdiff_t>(size));
}

inline TEncoded Ispe(std::uint32_t width, std::uint32_t height)
{
    TEncoded body;
    Put(body, width, 4);
    Put(body, height, 4);
    return FullBox("ispe", 0, 0, body);
}

} // namespace heifgrid

// A grid of Columns x Rows tiles, tile i (row by row) a flat picture of
// colours[i % colours.size()], each tileWidth x tileHeight; nullopt without
// an HEVC encoder.
inline std::optional<TEncoded> EncodeHeifGrid(const std::vector<TColor32>& colours, int tileWidth, int tileHeight,
                                              const THeifGridOptions& options = {})
{
    using namespace heifgrid;
    const int tiles = options.Columns * options.Rows;
    std::vector<TEncoded> configs;
    std::vector<TEncoded> data;
    for (int i = 0; i < tiles; ++i) {
        TBitmap32 tile(tileWidth, tileHeight);
        tile.Clear(colours[static_cast<std::size_t>(i) % colours.size()]);
        const std::optional<TEncoded> encoded = EncodeHeif(tile);
        if (!encoded)
            return std::nullopt;
        configs.push_back(FindBox(*encoded, "hvcC"));
        const TEncoded mdat = FindBox(*encoded, "mdat");
        data.emplace_back(mdat.begin() + 8, mdat.end());
    }
    const auto extent = [](int tile, int count) { return static_cast<std::uint32_t>(tile * count); };
    const std::uint32_t width = options.Width ? options.Width : extent(tileWidth, options.Columns);
    const std::uint32_t height = options.Height ? options.Height : extent(tileHeight, options.Rows);
    const bool wide = width > 0xFFFF || height > 0xFFFF;

    // Item 1 is the grid; items 2 .. tiles + 1 its hidden tiles.
    TEncoded infe;
    Put(infe, 1, 2);
    Put(infe, 0, 2);
    PutType(infe, "grid");
    TEncoded iinf;
    Put(iinf, static_cast<std::uint64_t>(tiles) + 1, 2);
    const TEncoded gridInfe = FullBox("infe", 2, 0, infe);
    iinf.insert(iinf.end(), gridInfe.begin(), gridInfe.end());
    for (int i = 0; i < tiles; ++i) {
        TEncoded tileInfe;
        Put(tileInfe, static_cast<std::uint64_t>(i) + 2, 2);
        Put(tileInfe, 0, 2);
        PutType(tileInfe, "hvc1");
        const TEncoded box = FullBox("infe", 2, 1, tileInfe);
        iinf.insert(iinf.end(), box.begin(), box.end());
    }

    TEncoded dimg;
    Put(dimg, 1, 2);
    Put(dimg, static_cast<std::uint64_t>(tiles), 2);
    for (int i = 0; i < tiles; ++i)
        Put(dimg, static_cast<std::uint64_t>(i) + 2, 2);

    // Properties: 1 the grid's ispe, 2 the tiles' ispe, then each tile's hvcC.
    TEncoded ipco = Ispe(extent(tileWidth, options.Columns), extent(tileHeight, options.Rows));
    const TEncoded tileIspe = Ispe(options.TileWidth ? options.TileWidth : static_cast<std::uint32_t>(tileWidth),
                                   options.TileHeight ? options.TileHeight : static_cast<std::uint32_t>(tileHeight));
    ipco.insert(ipco.end(), tileIspe.begin(), tileIspe.end());
    for (const TEncoded& config : configs)
        ipco.insert(ipco.end(), config.begin(), config.end());
    TEncoded ipma;
    Put(ipma, static_cast<std::uint64_t>(tiles) + 1, 4);
    Put(ipma, 1, 2);
    Put(ipma, 1, 1);
    Put(ipma, 1, 1);
    for (int i = 0; i < tiles; ++i) {
        Put(ipma, static_cast<std::uint64_t>(i) + 2, 2);
        Put(ipma, 2, 1);
        Put(ipma, 0x80 | static_cast<std::uint64_t>(i + 3), 1);
        Put(ipma, 2, 1);
    }
    const TEncoded iprp = Box("iprp", [&] {
        TEncoded body = Box("ipco", ipco);
        const TEncoded map = FullBox("ipma", 0, 0, ipma);
        body.insert(body.end(), map.begin(), map.end());
        return body;
    }());

    TEncoded descriptor{0, static_cast<std::uint8_t>(wide ? 1 : 0), static_cast<std::uint8_t>(options.Rows - 1),
                        static_cast<std::uint8_t>(options.Columns - 1)};
    Put(descriptor, width, wide ? 4 : 2);
    Put(descriptor, height, wide ? 4 : 2);

    TEncoded hdlrBody(4, 0);
    PutType(hdlrBody, "pict");
    hdlrBody.resize(hdlrBody.size() + 13, 0);
    TEncoded pitm;
    Put(pitm, 1, 2);

    // The iloc box's size does not depend on the offsets it holds, so the
    // meta box is laid out once with offset 0 to learn where mdat starts.
    const auto metaWith = [&](std::uint64_t mdatStart) {
        TEncoded iloc{0x44, 0x00};
        Put(iloc, static_cast<std::uint64_t>(tiles) + 1, 2);
        Put(iloc, 1, 2);
        Put(iloc, 1, 2); // from the idat box
        Put(iloc, 0, 2);
        Put(iloc, 1, 2);
        Put(iloc, 0, 4);
        Put(iloc, descriptor.size(), 4);
        std::uint64_t offset = mdatStart + 8;
        for (int i = 0; i < tiles; ++i) {
            Put(iloc, static_cast<std::uint64_t>(i) + 2, 2);
            Put(iloc, 0, 2);
            Put(iloc, 0, 2);
            Put(iloc, 1, 2);
            Put(iloc, offset, 4);
            Put(iloc, data[static_cast<std::size_t>(i)].size(), 4);
            offset += data[static_cast<std::size_t>(i)].size();
        }
        TEncoded body;
        for (const TEncoded& box :
             {FullBox("hdlr", 0, 0, hdlrBody), FullBox("pitm", 0, 0, pitm), FullBox("iinf", 0, 0, iinf),
              FullBox("iref", 0, 0, Box("dimg", dimg)), iprp, FullBox("iloc", 1, 0, iloc), Box("idat", descriptor)})
            body.insert(body.end(), box.begin(), box.end());
        return FullBox("meta", 0, 0, body);
    };
    TEncoded ftypBody;
    PutType(ftypBody, "heic");
    Put(ftypBody, 0, 4);
    PutType(ftypBody, "mif1");
    PutType(ftypBody, "heic");
    TEncoded file = Box("ftyp", ftypBody);
    const std::size_t metaSize = metaWith(0).size();
    const TEncoded meta = metaWith(file.size() + metaSize);
    file.insert(file.end(), meta.begin(), meta.end());
    TEncoded mdat;
    for (const TEncoded& tile : data)
        mdat.insert(mdat.end(), tile.begin(), tile.end());
    const TEncoded mdatBox = Box("mdat", mdat);
    file.insert(file.end(), mdatBox.begin(), mdatBox.end());
    return file;
}

} // namespace qx::test
