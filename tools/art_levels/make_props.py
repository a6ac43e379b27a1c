#!/usr/bin/env python3
"""Writes every prop SVG to content/art/props/ and the manifest beside them.

Run from anywhere: python3 tools/art_levels/make_props.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from svgkit import Svg  # noqa: E402
from props import PROPS  # noqa: E402
from tags import TAGS  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "props")
PIXELS_PER_UNIT = 200


def main():
    os.makedirs(OUT, exist_ok=True)
    manifest = []
    for i, p in enumerate(PROPS):
        s = Svg(p["w"], p["h"], seed=1000 + i)
        p["draw"](s)
        path = os.path.join(OUT, p["name"] + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(s.render())
        for t in p["tags"]:
            if t not in TAGS:
                raise SystemExit(f"{p['name']}: unknown tag {t}")
        manifest.append({
            "name": p["name"],
            "file": f"art/props/{p['name']}.svg",
            "label": p["label"],
            "kind": p["kind"],
            "size": [round(p["w"] / PIXELS_PER_UNIT, 3), round(p["h"] / PIXELS_PER_UNIT, 3)],
            "tags": [{"value": t, "name": TAGS[t][0]} for t in p["tags"]],
        })
    missing = [t for t in TAGS if not any(t in p["tags"] for p in PROPS)]
    if missing:
        raise SystemExit(f"no prop stands for tags {missing}")
    doc = {"pixelsPerUnit": PIXELS_PER_UNIT, "props": manifest}
    with open(os.path.join(OUT, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"{len(manifest)} props written to {OUT}")


if __name__ == "__main__":
    main()
