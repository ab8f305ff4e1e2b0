#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses: a few small valid files per
format, so fuzzing starts from inputs the loaders accept. The JPEG seeds are
made by ImageMagick's convert when it is installed (they are kept in the
repo, so it is needed only to remake them). Deterministic; run from any
folder."""

import pathlib
import shutil
import struct
import subprocess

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
    for path, size, modified, flags, ground, first_word in sorted(records):
        name = path.encode("utf-8")
        body += struct.pack("<I", len(name)) + name + struct.pack("<QqBI", size, modified, flags, ground)
        body += struct.pack("<86I", *[(first_word + w) & 0xFFFFFFFF for w in range(86)])
    return b"QXPHFEAT" + struct.pack("<IIQ", 1, len(records), fnv1a(body)) + body


def feature_cache_seeds():
    seed("FeatureCache", "two_photos.cache", feature_cache([("/photos/a.jpg", 52311, 1700000000123456789, 1,
                                                              0xFF000000, 5),
                                                             ("/photos/b.bmp", 1200, -5, 0, 0xFF000000, 0)]))
    seed("FeatureCache", "laid_on_ground.cache", feature_cache([("/p/t.png", 77, 42, 3, 0xFFFFFFFF, 180)]))
    seed("FeatureCache", "empty.cache", feature_cache([]))


def main():
    bmp_seeds()
    jpeg_seeds()
    text_seeds()
    binary_seeds()
    feature_cache_seeds()


if __name__ == "__main__":
    main()
