#!/usr/bin/env python3
"""Writes the shipped tile library: photographs, as a camera would take them,
of plain glazed ceramic tiles in a few dozen colours.

Usage: make_glazed_tiles.py OUTPUT_FOLDER

Each tile is a square picture with a thin grout edge, a bevelled rim, a soft
light falling from the upper left, a faint glaze sheen and a slight grain,
so the tile mode's matching sees what it would see in a real tile photo.

Every colour comes in several near-identical shades, as tiles of one glaze
from different firings do. The tile mode keeps a tile apart from itself (a
repeat radius of one cell by default), so an area of one colour needs
several tiles that suit it, or it is filled with tiles of other colours. A
cell placed among eight neighbours that hold eight different shades still
has one left.

The output is the same on every run (a fixed seed), so it can be committed
and regenerated without churn.
"""

import random
import struct
import sys
import zlib
from pathlib import Path

SIZE = 64        # pixels a side: plenty for a tile cell, small to ship
GROUT = 2        # grout band around the tile, in pixels
BEVEL = 3        # rounded rim inside the grout
GROUT_RGB = (196, 192, 184)
SEED = 20261213
SHADES = 10      # tiles of each colour
# How far the lightest and darkest shades of one colour lie from it: a
# share of the colour and a few steps on top, so the darkest colours get
# shades too.
SHADE_SCALE = 0.025
SHADE_STEP = 3.0

# Name and glaze colour, from light to dark within each family.
COLOURS = [
    ("white", (242, 241, 236)), ("ivory", (236, 228, 206)), ("cream", (232, 216, 180)),
    ("sand", (214, 190, 150)), ("light-grey", (196, 198, 198)), ("silver", (168, 170, 171)),
    ("grey", (140, 143, 146)), ("slate", (104, 107, 111)), ("charcoal", (72, 74, 78)),
    ("black", (28, 28, 30)), ("blush", (232, 186, 180)), ("coral", (226, 120, 100)), ("red", (190, 40, 38)),
    ("oxblood", (118, 30, 34)), ("terracotta", (186, 98, 62)), ("orange", (230, 132, 40)),
    ("mustard", (214, 168, 48)), ("yellow", (240, 210, 70)), ("lemon", (244, 232, 140)),
    ("lime", (176, 204, 80)), ("sage", (150, 170, 130)), ("green", (60, 140, 72)),
    ("bottle-green", (30, 84, 52)), ("olive", (118, 116, 56)), ("mint", (170, 222, 196)),
    ("turquoise", (48, 176, 176)), ("teal", (24, 112, 118)), ("sky-blue", (150, 196, 230)),
    ("blue", (52, 104, 184)), ("cobalt", (30, 60, 150)), ("navy", (26, 36, 80)),
    ("lavender", (184, 168, 214)), ("violet", (112, 76, 150)), ("plum", (96, 42, 82)),
    ("pink", (226, 120, 170)), ("tan", (176, 136, 96)), ("brown", (112, 72, 44)), ("chocolate", (66, 40, 28)),
]


def clamp(value):
    return max(0, min(255, int(round(value))))


def tile_pixel(x, y, glaze, grain):
    edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
    if edge < GROUT:
        return tuple(clamp(c + grain * 3) for c in GROUT_RGB)
    # Light from the upper left: brighter there, a little darker opposite.
    u = (x + y) / (2.0 * (SIZE - 1))
    light = 1.03 - 0.13 * u
    # A broad soft sheen where the glaze catches the lamp.
    dx, dy = x - SIZE * 0.3, y - SIZE * 0.28
    sheen = 14.0 * max(0.0, 1.0 - (dx * dx + dy * dy) / (SIZE * SIZE * 0.12))
    # The rim rounds off into the grout: lit on the upper and left sides,
    # shaded on the lower and right.
    rim = 0.0
    inner = edge - GROUT
    if inner < BEVEL:
        lit_side = x - GROUT < BEVEL or y - GROUT < BEVEL
        rim = (BEVEL - inner) * (7.0 if lit_side else -9.0)
    return tuple(clamp(c * light + sheen + rim + grain) for c in glaze)


def shade(glaze, k):
    """The k-th of SHADES shades of the glaze, from darker to lighter."""
    d = (2.0 * k - (SHADES - 1)) / (SHADES - 1)
    # A faint warm or cool cast besides the lightness, alternating.
    cast = (1, 0, -1) if k % 2 else (-1, 0, 1)
    return tuple(clamp(c * (1 + SHADE_SCALE * d) + SHADE_STEP * d + 0.6 * t) for c, t in zip(glaze, cast))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def tile_rows(glaze, rng):
    """The picture's rows as PNG stores them: each filtered by the Paeth
    predictor, which leaves little but the grain for the compressor."""
    # The glaze's grain is finer than a cell shows it; in specks of two by
    # two pixels it looks the same and takes a quarter of the bytes.
    grain = [[rng.gauss(0.0, 1.6) for _ in range(SIZE // 2)] for _ in range(SIZE // 2)]
    pixels = [[tile_pixel(x, y, glaze, grain[y // 2][x // 2]) for x in range(SIZE)] for y in range(SIZE)]
    rows = []
    previous = bytes(3 * SIZE)
    for y in range(SIZE):
        raw = bytes(c for pixel in pixels[y] for c in pixel)
        row = bytearray([4])  # PNG filter type: Paeth
        for i, value in enumerate(raw):
            left = raw[i - 3] if i >= 3 else 0
            upper_left = previous[i - 3] if i >= 3 else 0
            row.append((value - paeth(left, previous[i], upper_left)) & 0xFF)
        rows.append(bytes(row))
        previous = raw
    return b"".join(rows)


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, raw):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
                     png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))


def size_text(size):
    return f"{(size + 1023) // 1024} KB"


def write_list(folder, names):
    lines = [f"3,{len(names) + 2}", "cw 0,300", "cw 1,80", "cw 2,60",
             "0,0,File Name", "1,0,Size", "2,0,Type"]
    for row, name in enumerate(names, start=1):
        lines += [f"0,{row},{name}", f"1,{row},{size_text((folder / name).stat().st_size)}", f"2,{row},PNG"]
    (folder / "filelist.lst").write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


def write_settings(folder, count):
    lines = ["[LibCFG07]", "colname=Glazed Tiles", "coltype=30", f"PhotoCount={count}", "PathType=1",
             "Path=.", "CharFont=NOFONT", ""]
    (folder / "libcfg.cfg").write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


def main():
    if len(sys.argv) != 2:
        sys.exit("Usage: make_glazed_tiles.py OUTPUT_FOLDER")
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    rng = random.Random(SEED)
    names = []
    for number, (name, glaze) in enumerate(COLOURS, start=1):
        for k in range(SHADES):
            file_name = f"{number:02d}-{name}-{k + 1}.png"
            write_png(folder / file_name, tile_rows(shade(glaze, k), rng))
            names.append(file_name)
    write_list(folder, names)
    write_settings(folder, len(names))


if __name__ == "__main__":
    main()
