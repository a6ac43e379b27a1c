#!/usr/bin/env python3
"""Writes one contact sheet per chapter to docs/levels/contact_<chapter>.png.

  python3 tools/art_levels/contact_sheets.py [PATH_OF_compose_map]

Each sheet shows every level of the chapter as its whole map (the start view fits the
map's width to the screen), every clue ringed in its stage's colour (red, cyan, yellow,
green, magenta for stages 1-5), the puzzle pieces ringed in orange, the level's number
in the corner and a thin white frame round the part of the map that the question bar,
progress points, clue tray and bottom bar leave free at the start view.
"""

import glob
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from factory import MAP, PPU, SAFE_AREA  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CHAPTERS = {"KestE": "kest_e", "KestU": "kest_u", "KestT": "kest_t"}


def free_area_world():
    x0, y0, x1, y1 = SAFE_AREA
    half = MAP / PPU / 2
    return [round(x0 / PPU - half, 3), round(half - y1 / PPU, 3), round(x1 / PPU - half, 3), round(half - y0 / PPU, 3)]


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "art_tools", "compose_map")
    if not os.path.exists(tool):
        raise SystemExit(f"{tool} not found: run tools/art_levels/build_tools.sh first")
    out_dir = os.path.join(ROOT, "docs", "levels")
    os.makedirs(out_dir, exist_ok=True)
    for chapter, stem in CHAPTERS.items():
        designs = sorted(glob.glob(os.path.join(ROOT, "content", "level_designs", f"{stem}_[0-9][0-9].json")))
        if not designs:
            continue
        out = os.path.join(out_dir, f"contact_{stem}.png")
        free = [str(v) for v in free_area_world()]
        subprocess.run([tool, "--sheet", out, "4", "480", "--free", *free, *designs], check=True)
        print(f"{chapter}: {len(designs)} levels -> {os.path.relpath(out, ROOT)}")


if __name__ == "__main__":
    main()
