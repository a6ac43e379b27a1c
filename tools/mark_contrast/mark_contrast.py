#!/usr/bin/env python3
"""Measures how well the level marks stand out from the maps they are drawn over.

  python3 tools/mark_contrast/mark_contrast.py [--compose-map PATH] [--write docs/accessibility_marks.md]

For every shipped level (content/level_designs/*.json) the whole map is rendered by the
art tool compose_map (tools/art_levels/build_tools.sh builds it) and, at every clue point,
the pixels each mark covers are read: the find ring's band, the wrong-tap cross's two
strokes and ring, and the tip arrow at four places of its circle round the clue. Their
average colour is the map behind the mark. Against it the tool takes the WCAG contrast
ratio (relative luminance, (L1 + 0.05) / (L2 + 0.05)) of

  - the mark's bright stroke colour alone, and
  - the mark as drawn: a light stroke on an opaque dark edge (the ink #0B1320). A
    two-tone mark stands out where either tone does, so its figure is the better of the
    stroke's and the edge's. Bold marks draw both wider (the same tones), so their
    figures are the same and the table shows them once.

It prints the minimum and the median per mark kind, in the standard and the bold look,
and exits 1 when a mark as drawn falls under 3:1 anywhere. The progress points are not
over the map; their figure is their light ring against their own dark edge.
"""

import argparse
import glob
import json
import math
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
WIDTH = 768  # pixels of a rendered map
INK = (0x0B, 0x13, 0x20)

# Mark kinds: the stroke colour, the edge's opacity (standard, bold) and the footprint.
MARKS = {
    "find ring": {"stroke": (0xFF, 0xF1, 0xC7), "edge": (1.0, 1.0)},
    "wrong-tap cross": {"stroke": (0xFF, 0xB3, 0xAB), "edge": (1.0, 1.0)},
    "tip arrow": {"stroke": (0xF6, 0xDC, 0x93), "edge": (1.0, 1.0)},
}
PROGRESS = {"stroke": (0xC4, 0xC8, 0xCF), "edge": INK}


def read_png(path):
    """RGBA rows of an 8-bit, non-interlaced PNG (what SDL_image writes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, w, h, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace or ctype not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def channel(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    hi, lo = max(la, lb), min(la, lb)
    return (hi + 0.05) / (lo + 0.05)


def over(top, alpha, under):
    return tuple(round(t * alpha + u * (1 - alpha)) for t, u in zip(top, under))


class Map:
    def __init__(self, png, size_world):
        self.w, self.h, self.bpp, self.rows = read_png(png)
        sw, sh = size_world if isinstance(size_world, list) else (size_world, size_world)
        self.ppu = self.w / sw
        self.half_x, self.half_y = sw / 2, sh / 2

    def pixel(self, wx, wy):
        x = int((wx + self.half_x) * self.ppu)
        y = int((self.half_y - wy) * self.ppu)
        if not (0 <= x < self.w and 0 <= y < self.h):
            return None
        row = self.rows[y]
        i = x * self.bpp
        return row[i], row[i + 1], row[i + 2]

    def average(self, points):
        px = [p for p in (self.pixel(x, y) for x, y in points) if p]
        if not px:
            return None
        # Averaged in linear light, as the eye mixes a fine pattern.
        lin = [sum(channel(p[k]) for p in px) / len(px) for k in range(3)]

        def back(v):
            s = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
            return round(max(0.0, min(1.0, s)) * 255)

        return tuple(back(v) for v in lin)


def ring_points(cx, cy, r, band):
    pts = []
    for i in range(96):
        a = 2 * math.pi * i / 96
        for d in (-band, 0.0, band):
            pts.append((cx + (r + d) * math.cos(a), cy + (r + d) * math.sin(a)))
    return pts


def footprints(cx, cy):
    # World sizes as the effect templates draw them (find ring 1.5 units across, radius
    # 78 of 200; the wrong-tap ring 1.2 across, radius 74; the cross from 66 to 134 of 200;
    # the tip arrow 0.34 across on a circle of 0.5 round the clue).
    find = ring_points(cx, cy, 0.585, 0.045)
    cross = ring_points(cx, cy, 0.444, 0.036)
    for i in range(41):
        t = -0.204 + 0.408 * i / 40
        cross += [(cx + t, cy + t), (cx + t, cy - t)]
    tip = []
    for k in range(4):
        a = math.pi / 2 * k
        ax, ay = cx + 0.5 * math.sin(a), cy + 0.5 * math.cos(a)
        for i in range(9):
            for j in range(9):
                tip.append((ax - 0.12 + 0.03 * i, ay - 0.12 + 0.03 * j))
    return {"find ring": find, "wrong-tap cross": cross, "tip arrow": tip}


def clue_centres(design):
    sprites = {s["id"]: s for s in design["sprites"]}
    for stage in design["stages"]:
        for point in stage["points"]:
            s = sprites.get(point["sprite"])
            if not s:
                continue
            c = point.get("collider", {})
            lx, ly = c.get("center", [0, 0])
            sc = s.get("scale", 1.0)
            sx, sy = (sc, sc) if not isinstance(sc, list) else sc
            a = math.radians(s.get("rotation", 0))
            px, py = lx * sx, ly * sy
            yield point.get("key", point["sprite"]), (s["position"][0] + px * math.cos(a) - py * math.sin(a),
                                                      s["position"][1] + px * math.sin(a) + py * math.cos(a))


def measure(tool):
    results = {k: {"stroke": [], "standard": [], "bold": []} for k in MARKS}
    worst = {}
    designs = sorted(glob.glob(os.path.join(ROOT, "content", "level_designs", "kest_*_[0-9][0-9].json")))
    with tempfile.TemporaryDirectory() as tmp:
        for path in designs:
            design = json.load(open(path, encoding="utf-8"))
            png = os.path.join(tmp, "map.png")
            subprocess.run([tool, path, png, str(WIDTH)], check=True, stdout=subprocess.DEVNULL)
            m = Map(png, design["mapSize"])
            for key, (cx, cy) in clue_centres(design):
                for kind, pts in footprints(cx, cy).items():
                    bg = m.average(pts)
                    if bg is None:
                        continue
                    mark = MARKS[kind]
                    stroke = ratio(mark["stroke"], bg)
                    results[kind]["stroke"].append(stroke)
                    for look, alpha in zip(("standard", "bold"), mark["edge"]):
                        edge = ratio(over(INK, alpha, bg), bg)
                        best = max(stroke, edge)
                        results[kind][look].append(best)
                        if best < worst.get((kind, look), (99, ""))[0]:
                            worst[(kind, look)] = (best, f"{design['level']} {key}")
    return len(designs), results, worst


def table(levels, results, worst):
    points = len(results["find ring"]["stroke"])
    lines = [f"{levels} levels, {points} clue points; WCAG contrast ratio against the map the mark covers.", "",
             "| mark | stroke alone: min / median | as drawn: min / median | lowest as drawn at |",
             "|---|---|---|---|"]
    for kind, r in results.items():
        def mm(v):
            return f"{min(v):.2f} / {statistics.median(v):.2f}" if v else "-"
        lines.append(f"| {kind} | {mm(r['stroke'])} | {mm(r['standard'])} | "
                     f"{worst.get((kind, 'standard'), (0, '-'))[1]} |")
    p = PROGRESS
    lines.append(f"| progress points (over the interface) | light ring on its dark edge: "
                 f"{ratio(p['stroke'], p['edge']):.2f} | | |")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    ap.add_argument("--compose-map", default=os.path.join(ROOT, "build", "art_tools", "compose_map"))
    ap.add_argument("--write", help="also write the table into this Markdown file, between its markers")
    args = ap.parse_args()
    if not os.path.exists(args.compose_map):
        print(f"{args.compose_map} not found: run sh tools/art_levels/build_tools.sh first", file=sys.stderr)
        return 2
    levels, results, worst = measure(args.compose_map)
    text = table(levels, results, worst)
    print(text)
    if args.write:
        doc = open(args.write, encoding="utf-8").read()
        start, end = "<!-- mark contrast: begin -->", "<!-- mark contrast: end -->"
        if start not in doc or end not in doc:
            print(f"{args.write}: no markers {start} / {end}", file=sys.stderr)
            return 2
        head, rest = doc.split(start, 1)
        _, tail = rest.split(end, 1)
        open(args.write, "w", encoding="utf-8").write(head + start + "\n" + text + "\n" + end + tail)
    low = [k for k, r in results.items() if r["standard"] and min(r["standard"]) < 3.0]
    if low:
        print("under 3:1: " + ", ".join(low), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
