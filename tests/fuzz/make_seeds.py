#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses: a few small valid files per
format, so fuzzing starts from inputs the loaders accept. The JPEG, TIFF,
WebP and HEIF seeds are made by ImageMagick's convert, cwebp, webpmux and
heif-enc when they are installed (the seeds are kept in the repo, so the
tools are needed only to remake them). Deterministic but for the HEIF
encoder's version; run from any folder."""

import pathlib
import shutil
import struct
import subprocess
import tempfile
import zlib

HERE = pathlib.Path(__file__).resolve().parent / "corpus"


def seed(folder, name, data):
    path = HERE / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data if isinstance(data, bytes) else data.encode("latin-1"))


def bmp(width, height, bits, pixels, compression=0, palette=b""):
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                       len(palette) // 4, 0)
    offset = 14 + 40 + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def grey(count):
    return b"".join(bytes([i * 255 // max(1, count - 1)] * 3 + [0]) for i in range(count))


def bmp_seeds():
    seed("Bmp", "rgb24.bmp", bmp(3, 2, 24, bytes(range(12)) + bytes(range(12))))
    seed("Bmp", "argb32.bmp", bmp(2, 2, 32, bytes(range(16))))
    seed("Bmp", "pal8.bmp", bmp(4, 2, 8, bytes([0, 1, 2, 3, 3, 2, 1, 0]), palette=grey(4)))
    seed("Bmp", "pal4.bmp", bmp(4, 2, 4, bytes([0x01, 0x23, 0, 0, 0x32, 0x10, 0, 0]), palette=grey(4)))
    seed("Bmp", "pal1.bmp", bmp(8, 1, 1, bytes([0xA5, 0, 0, 0]), palette=grey(2)))
    seed("Bmp", "rle8.bmp", bmp(4, 2, 8, bytes([4, 1, 0, 0, 0, 4, 1, 2, 3, 0, 0, 1]), 1, grey(4)))
    seed("Bmp", "rle4.bmp", bmp(4, 2, 4, bytes([4, 0x12, 0, 0, 0, 2, 2, 1, 0, 1]), 2, grey(4)))
    seed("Bmp", "rgb16.bmp", bmp(2, 1, 16, bytes([0x1F, 0x7C, 0xE0, 0x03])))


def jpeg_seeds():
    convert = shutil.which("convert")
    if convert is None:
        return
    for name, args in {"grey.jpg": ["-size", "9x7", "gradient:black-white", "-colorspace", "Gray"],
                       "colour.jpg": ["-size", "16x12", "gradient:red-blue"],
                       "progressive.jpg": ["-size", "17x9", "gradient:green-yellow", "-interlace", "Plane"],
                       "cmyk.jpg": ["-size", "8x8", "xc:orange", "-colorspace", "CMYK"]}.items():
        out = HERE / "Jpeg" / name
        out.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run([convert, *args, "-strip", "-quality", "70", str(out)], check=True)


def exif_block(orientation):
    """The TIFF structure of an EXIF record holding only the orientation."""
    return b"II*\x00" + struct.pack("<IHHHIHHI", 8, 1, 0x0112, 3, 1, orientation, 0, 0)


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, colour_type, depth, rows, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    data = zlib.compress(b"".join(b"\x00" + row for row in rows), 9)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + extra + png_chunk(b"IDAT", data) +
            png_chunk(b"IEND", b""))


def png_seeds():
    seed("Png", "rgb_exif6.png", png(4, 3, 2, 8, [bytes(range(y, y + 12)) for y in range(3)],
                                     png_chunk(b"eXIf", exif_block(6))))
    seed("Png", "rgba.png", png(3, 2, 6, 8, [bytes(range(12)), bytes(range(100, 112))]))
    seed("Png", "grey16.png", png(2, 2, 0, 16, [bytes([0, 1, 255, 254]), bytes([128, 0, 7, 7])]))
    seed("Png", "grey1.png", png(9, 2, 0, 1, [bytes([0xA5, 0x80]), bytes([0x5A, 0x00])]))
    palette = png_chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255])) + png_chunk(b"tRNS", bytes([0, 128]))
    seed("Png", "palette_trns.png", png(4, 2, 3, 2, [bytes([0x1B]), bytes([0xE4])], palette))


def tiff(width, height, pixels, orientation=1, samples=3, extra_samples=(), subfile=0):
    """A little-endian TIFF directory at offset 8 and one strip after it."""
    entries = [(254, 4, 1, subfile), (256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8),
               (259, 3, 1, 1), (262, 3, 1, 2 if samples >= 3 else 1), (273, 4, 1, 0), (274, 3, 1, orientation),
               (277, 3, 1, samples), (278, 4, 1, height), (279, 4, 1, len(pixels))]
    entries += [(338, 3, 1, kind) for kind in extra_samples]
    offset = 8 + 2 + 12 * len(entries) + 4
    directory = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        value = offset if tag == 273 else value
        packed = struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value)
        directory += struct.pack("<HHI", tag, kind, count) + packed
    return b"II*\x00" + struct.pack("<I", 8) + directory + struct.pack("<I", 0) + pixels


def tiff_seeds():
    seed("Tiff", "rgb_orientation8.tif", tiff(3, 2, bytes(range(18)), orientation=8))
    seed("Tiff", "rgba_unassociated.tif", tiff(2, 2, bytes(range(0, 160, 10)), samples=4, extra_samples=(2,)))
    seed("Tiff", "grey.tif", tiff(4, 2, bytes([0, 50, 100, 150, 200, 250, 255, 1]), samples=1))
    convert = shutil.which("convert")
    if convert is None:
        return
    for name, args in {"lzw.tif": ["-size", "9x7", "gradient:red-blue", "-compress", "LZW"],
                       "deflate_tiled.tif": ["-size", "20x18", "gradient:green-yellow", "-compress", "Zip",
                                             "-define", "tiff:tile-geometry=16x16"],
                       "jpeg_ycbcr.tif": ["-size", "16x16", "gradient:orange-navy", "-compress", "JPEG"]}.items():
        out = HERE / "Tiff" / name
        subprocess.run([convert, *args, "-strip", str(out)], check=True)


def tool_seeds(folder, tool, runs):
    """Seeds a command-line encoder makes from a small PNG of its own."""
    program = shutil.which(tool)
    if program is None:
        return
    (HERE / folder).mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        source = pathlib.Path(work) / "source.png"
        rows = [bytes((x * 40 + y * 30 + c * 70) % 256 for x in range(16) for c in range(4)) for y in range(12)]
        source.write_bytes(png(16, 12, 6, 8, rows))
        for name, args in runs.items():
            subprocess.run([program, *args(str(source), str(HERE / folder / name))], check=True,
                           capture_output=True)


def webp_seeds():
    tool_seeds("Webp", "cwebp", {
        "lossless_alpha.webp": lambda src, out: ["-quiet", "-lossless", "-exact", src, "-o", out],
        "lossy_alpha.webp": lambda src, out: ["-quiet", "-q", "60", src, "-o", out],
        "lossy_opaque.webp": lambda src, out: ["-quiet", "-q", "60", "-noalpha", src, "-o", out],
    })
    mux = shutil.which("webpmux")
    if mux is None or not (HERE / "Webp" / "lossy_opaque.webp").exists():
        return
    with tempfile.TemporaryDirectory() as work:
        exif = pathlib.Path(work) / "exif"
        exif.write_bytes(exif_block(6))
        subprocess.run([mux, "-set", "exif", str(exif), str(HERE / "Webp" / "lossy_opaque.webp"), "-o",
                        str(HERE / "Webp" / "exif6.webp")], check=True, capture_output=True)


def box(kind, body, version=None, flags=0):
    if version is not None:
        body = struct.pack(">I", version << 24 | flags) + body
    return struct.pack(">I", 8 + len(body)) + kind + body


def whole_box(data, kind):
    at = data.index(kind) - 4
    return data[at:at + struct.unpack_from(">I", data, at)[0]]


def heif_grid(tile, columns, rows, width, height):
    """A grid picture of columns x rows copies of the one picture of a
    heif-enc file, as cameras lay out their large photos (heif-enc writes no
    grids): the grid item 1 and its hidden tiles, the grid's descriptor in
    idat and the tiles' data in mdat."""
    config = whole_box(tile, b"hvcC")
    data = whole_box(tile, b"mdat")[8:]
    tiles = columns * rows
    infe = [box(b"infe", struct.pack(">HH", 1, 0) + b"grid", 2)]
    infe += [box(b"infe", struct.pack(">HH", 2 + i, 0) + b"hvc1", 2, 1) for i in range(tiles)]
    iinf = box(b"iinf", struct.pack(">H", tiles + 1) + b"".join(infe), 0)
    iref = box(b"iref", box(b"dimg", struct.pack(">HH", 1, tiles) + b"".join(struct.pack(">H", 2 + i)
                                                                            for i in range(tiles))), 0)
    ispe = box(b"ispe", struct.pack(">II", width, height), 0)
    ipma = struct.pack(">IHBB", tiles + 1, 1, 1, 1)
    ipma += b"".join(struct.pack(">HBBB", 2 + i, 2, 0x82, 3) for i in range(tiles))
    iprp = box(b"iprp", box(b"ipco", ispe + config + box(b"ispe", struct.pack(">II", width // columns,
                                                                               height // rows), 0))
               + box(b"ipma", ipma, 0))
    descriptor = struct.pack(">BBBBHH", 0, 0, rows - 1, columns - 1, width, height)
    hdlr = box(b"hdlr", bytes(4) + b"pict" + bytes(13), 0)
    pitm = box(b"pitm", struct.pack(">H", 1), 0)
    ftyp = box(b"ftyp", b"heic" + bytes(4) + b"mif1heic")

    def meta(mdat_start):
        iloc = struct.pack(">BBH", 0x44, 0, tiles + 1) + struct.pack(">HHHHII", 1, 1, 0, 1, 0, len(descriptor))
        iloc += b"".join(struct.pack(">HHHHII", 2 + i, 0, 0, 1, mdat_start + 8 + i * len(data), len(data))
                         for i in range(tiles))
        return box(b"meta", hdlr + pitm + iinf + iref + iprp + box(b"iloc", iloc, 1) + box(b"idat", descriptor), 0)

    start = len(ftyp) + len(meta(0))
    return ftyp + meta(start) + box(b"mdat", data * tiles)


def heif_seeds():
    tool_seeds("Heif", "heif-enc", {
        "alpha_thumbnail.heic": lambda src, out: ["-q", "30", "-t", "8", "-o", out, src],
        "opaque.heic": lambda src, out: ["-q", "30", "--no-alpha", "-o", out, src],
    })
    opaque = HERE / "Heif" / "opaque.heic"
    if opaque.exists():
        seed("Heif", "grid.heic", heif_grid(opaque.read_bytes(), 2, 2, 32, 24))


def text_seeds():
    seed("Ini", "plain.ini", "[brief]\r\nmaskcount=2\r\n\r\n[mask1]\r\nmaskname=square\r\nx=-0x1F\r\nf=+0.5\r\n")
    seed("Ini", "comments.ini", "; note\n[a]\nk = v \n\n[B]\nK=\"quoted\"\nempty=\n")
    seed("PatternDefine", "patterndefine.ini",
         "[brief]\r\nmaskcount=2\r\n[mask1]\r\nmaskname=square\r\npatterncount=2\r\n"
         "[mask1,pat1]\r\npatternname=grid\r\nlayercount=1\r\n[mask1,pat1,layer1]\r\nHorzFactor=1\r\nVertFactor=1\r\n"
         "HorzOffset=0\r\nVertOffset=0\r\n"
         "[mask1,pat2]\r\npatternname=brick\r\nlayercount=2\r\n[mask1,pat2,layer1]\r\nHorzFactor=1\r\nVertFactor=2\r\n"
         "[mask1,pat2,layer2]\r\nHorzFactor=1\r\nVertFactor=2\r\nHorzOffset=0.5\r\nVertOffset=1\r\n"
         "[mask2]\r\nmaskname=hexagon\r\npatterncount=1\r\n[mask2,pat1]\r\nlayercount=2\r\n"
         "[mask2,pat1,layer1]\r\nmaskimage=hexagon.bmp\r\nHorzFactor=1.5\r\nVertFactor=0.87\r\n"
         "[mask2,pat1,layer2]\r\nHorzFactor=1.5\r\nVertFactor=0.87\r\nHorzOffset=0.75\r\nVertOffset=-0.435\r\n")
    seed("LibraryConfig", "libcfg.cfg",
         "[libcfg07]\r\ncoltype=1\r\nPhotoCount=3\r\nPathType=1\r\nPath=/photos\r\nCharFont=NOFONT\r\n")
    seed("LibraryConfig", "absolute.cfg", "[LIBCFG07]\nColType=0\nPhotoCount=-2\nPathType=0\nPath=C:\\pics\n")
    seed("ImageList", "imglist.lst", "/photos/a.jpg\r\n/photos/b b.bmp\r\n\r\n/photos/c.JPG")
    seed("ImageList", "lf.lst", "a.jpg\nb.jpg\n")
    seed("FileList", "filelist.lst", "3,4\r\n64,120,40\r\nFile Name\tSize\tType\r\na.jpg\t12 KB\tjpg\r\n"
         "b.bmp\t3 KB\tbmp\r\n")
    seed("FileList", "multiline.lst", "2,2\n64,64\nfirst\x08line\x09\x08second\tx\n")


def binary_seeds():
    sizes = [0, 52, 4, 52, 56, 8, 116, 8]
    project = bytearray(328)
    struct.pack_into("<8i", project, 0, *sizes)
    struct.pack_into("<5i", project, 32, 0, 1024, 768, 48, 36)
    struct.pack_into("<2i", project, 56, 1024, 768)
    struct.pack_into("<2i", project, 196, 1, 1)
    seed("ProjectFile", "project.QX8", bytes(project))
    resized = bytearray(struct.pack("<8i", 0, 60, 4, 52, 56, 8, 116, 8)) + project[32:84] + bytes(8) + project[84:]
    seed("ProjectFile", "resized.QX8", bytes(resized))

    cell = bytearray(576)
    struct.pack_into("<4i", cell, 0, 0, 0, 16, 16)
    struct.pack_into("<i", cell, 364, 0)
    cell[432] = 1
    cells = b"".join(bytes(c) for c in [cell] * 36)
    seed("LayerFile", "project.LYS", struct.pack("<7i", 36 * 576, 0, 0, 0, 0, 0, 0) + cells)

    info = struct.pack("<3i", 0, 0, 2) + bytes(range(256)) * 1 + bytes(344 - 256)
    plain = struct.pack("<i", 2) + info + info
    turned = struct.pack("<i", 1) + bytes(8268)
    seed("TileIndex", "plain_only", struct.pack("<H", len(plain)) + plain + struct.pack("<i", 0))
    seed("TileIndex", "with_turns", struct.pack("<H", len(plain)) + plain + turned)

    curve = struct.pack("<10i", 10, 255, 50, 190, 100, 150, 150, 120, 200, 100)
    seed("CurveFile", "enhance.ehc", curve)
    seed("CurveFile", "short.amc", curve[:18])


def fnv1a(data):
    h = 14695981039346656037
    for b in data:
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def feature_cache(records):
    body = b""
    for path, size, modified, content, flags, ground, first_word, refusal in sorted(records):
        name = path.encode("utf-8")
        body += struct.pack("<I", len(name)) + name + struct.pack("<QqQBI", size, modified, content, flags, ground)
        body += struct.pack("<86I", *[(first_word + w) & 0xFFFFFFFF for w in range(86)] if flags & 1 else [0] * 86)
        if not flags & 1:
            text = refusal.encode("utf-8")
            body += struct.pack("<I", len(text)) + text
    return b"QXPHFEAT" + struct.pack("<IIQ", 4, len(records), fnv1a(body)) + body


def feature_cache_seeds():
    seed("FeatureCache", "two_photos.cache", feature_cache([
        ("/photos/a.jpg", 52311, 1700000000123456789, 0x0123456789ABCDEF, 1, 0xFF000000, 5, ""),
        ("/photos/b.bmp", 1200, -5, 7, 0, 0xFF000000, 0,
         'The BMP file "/photos/b.bmp" is shorter than its header says.')]))
    seed("FeatureCache", "laid_on_ground.cache", feature_cache([("/p/t.png", 77, 42, 9, 3, 0xFFFFFFFF, 180, "")]))
    seed("FeatureCache", "empty.cache", feature_cache([]))


def main():
    bmp_seeds()
    jpeg_seeds()
    png_seeds()
    tiff_seeds()
    webp_seeds()
    heif_seeds()
    text_seeds()
    binary_seeds()
    feature_cache_seeds()


if __name__ == "__main__":
    main()
