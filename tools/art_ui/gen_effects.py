#!/usr/bin/env python3
"""Writes the effect art into content/art/effects/ and its manifest.

Run from anywhere: python3 tools/art_ui/gen_effects.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import Svg, Manifest, P, f, poly_path, star_points, rounded_rect_path  # noqa: E402
import parts  # noqa: E402
from parts import OUTLINE  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "effects")


def ring(colour_core, colour_glow, colour_light, r=78):
    # A light stroke on an opaque dark edge: one of the two tones stands out from any map
    # (the light one from dark ground, the dark one from light ground); the thin core line
    # carries the mark's hue.
    s = Svg(200, 200, "ring")
    c = 100
    # Soft halo: a few wide, faint strokes stand in for a blur.
    for width, op in ((34, 0.10), (24, 0.16)):
        s.circle(c, c, r, fill="none", stroke=colour_glow, stroke_width=width, stroke_opacity=op)
    s.circle(c, c, r, fill="none", stroke=OUTLINE, stroke_width=16)
    s.circle(c, c, r, fill="none", stroke=colour_light, stroke_width=8)
    s.circle(c, c, r, fill="none", stroke=colour_core, stroke_width=2.5)
    return s


def bold_ring(colour_core, colour_light, r):
    # The bold-marks ring: an opaque dark edge and a wide bright stroke, so the mark reads
    # on light and dark maps alike.
    s = Svg(200, 200, "bold ring")
    c = 100
    s.circle(c, c, r, fill="none", stroke=OUTLINE, stroke_width=28)
    s.circle(c, c, r, fill="none", stroke=colour_light, stroke_width=16)
    s.circle(c, c, r, fill="none", stroke=colour_core, stroke_width=4)
    return s


def effects(man):
    s = ring(P["gold"], P["gold_light"], P["gold_pale"])
    s.circle(100, 100, 66, fill="none", stroke=P["teal_glow"], stroke_width=2.5, stroke_opacity=0.7)
    for x, y, k in ((100, 22, 9), (178, 100, 7), (100, 178, 8), (22, 100, 7)):
        s.path(poly_path(star_points(x, y, k, k * 0.3, 4, -90)), fill=P["white"])
    man.put("find_ring", s, "found-clue ring, drawn full; reveal it around its centre with progress 0–1 "
            "(start at the top, clockwise); centre (100,100), radius 78", group="find",
            extra={"pivot": [100, 100]})

    man.put("find_ring_bold", bold_ring(P["gold"], P["gold_pale"], 78), "bold-marks form of the found ring "
            "(revealed like it, drawn over it)", group="find", extra={"pivot": [100, 100]})
    man.put("wrong_ring_bold", bold_ring(P["red"], "#ffb3ab", 74), "bold-marks form of the wrong-tap ring",
            group="wrong", extra={"pivot": [100, 100]})

    s = Svg(96, 96, "tip arrow")
    d = "M48,88 L20,52 H36 V10 H60 V52 H76 Z"
    s.path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=10, stroke_linejoin="round")
    s.path(d, fill=s.lin([(0, P["white"]), (1, P["gold_light"])]))
    man.put("tip_arrow", s, "tip marker arrow, drawn pointing down; the spark carries it turned towards "
            "the hinted clue", group="tip", extra={"pivot": [48, 48]})

    s = ring(P["red"], "#ff8a80", "#ffb3ab", r=74)
    man.put("wrong_ring", s, "wrong-tap ring, revealed with progress 0–1 like the found ring; centre "
            "(100,100), radius 74", group="wrong", extra={"pivot": [100, 100]})
    for name, a, b in (("wrong_x1", (66, 66), (134, 134)), ("wrong_x2", (134, 66), (66, 134))):
        s = Svg(200, 200, name)
        s.line(*a, *b, stroke="#ff8a80", stroke_width=30, stroke_linecap="round", stroke_opacity=0.2)
        s.line(*a, *b, stroke=OUTLINE, stroke_width=22, stroke_linecap="round")
        s.line(*a, *b, stroke=s.lin([(0, "#ffd0ca"), (1, "#ffb3ab")]), stroke_width=12, stroke_linecap="round")
        s.line(*a, *b, stroke=P["red"], stroke_width=3, stroke_linecap="round")
        s.line(a[0] + (b[0] - a[0]) * 0.15, a[1] + (b[1] - a[1]) * 0.15 - 3, a[0] + (b[0] - a[0]) * 0.5,
               a[1] + (b[1] - a[1]) * 0.5 - 3, stroke=P["white"], stroke_width=3, stroke_linecap="round",
               stroke_opacity=0.55)
        man.put(name, s, "stroke %s of the wrong-tap cross (same 200 x 200 frame as the ring; "
                "fade in separately)" % ("one" if name.endswith("1") else "two"), group="wrong",
                extra={"pivot": [100, 100]})

    s = Svg(96, 96, "tip spark")
    parts.glow(s, 48, 48, 46, P["gold_light"], 0.75)
    s.path(poly_path(star_points(48, 48, 40, 7, 4, -90)), fill=s.rad([(0, P["white"]), (1, P["gold_light"])]))
    s.path(poly_path(star_points(48, 48, 22, 5, 4, -45)), fill=P["gold_pale"], fill_opacity=0.8)
    s.circle(48, 48, 7, fill=P["white"])
    man.put("tip_spark", s, "tip marker spark that circles the hinted clue", group="tip",
            extra={"pivot": [48, 48]})

    w, h = 400, 220
    s = Svg(w, h, "talk bubble")
    d = ("M50,10 H350 A40,40 0 0 1 390,50 V120 A40,40 0 0 1 350,160 H114 L46,212 L70,160 H50 "
         "A40,40 0 0 1 10,120 V50 A40,40 0 0 1 50,10 Z")
    s.path(d, fill=P["ink"], fill_opacity=0.3, transform="translate(3 5)")
    s.path(d, fill=s.lin([(0, P["white"]), (0.5, P["cream"]), (1, P["paper"])]), stroke=OUTLINE, stroke_width=4,
           stroke_linejoin="round")
    s.path(rounded_rect_path(26, 18, w - 52, 20, 10), fill=P["white"], fill_opacity=0.7)
    man.put("talk_bubble", s, "speech bubble for typed talk text (dark text inside the area x 40–360, "
            "y 30–140); tail at the lower left points at the speaker; mirror it for the other sides",
            border=(116, 52, 54, 64), group="talk", extra={"tail_tip": [46, 212]})

    w, h = 130, 110
    s = Svg(w, h, "pop bubble")
    d = ("M40,8 H96 A28,28 0 0 1 124,36 V50 A28,28 0 0 1 96,78 H50 L22,104 L30,76 A28,28 0 0 1 8,50 V36 "
         "A28,28 0 0 1 40,8 Z")
    s.path(d, fill=s.lin([(0, P["white"]), (1, P["paper"])]), stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    for x in (44, 66, 88):
        s.circle(x, 43, 7, fill=P["navy_mid"])
    man.put("pop_bubble", s, "small pop bubble ('…') shown at a talk anchor; the tail tip (22,104) is its "
            "anchor point", group="talk", extra={"pivot": [22, 104]})

    s = Svg(64, 64, "glow dot")
    s.circle(32, 32, 31, fill=s.rad([(0, P["white"], 1), (0.25, P["gold_pale"], 0.85), (0.6, P["gold_light"], 0.3),
                                      (1, P["gold_light"], 0)]))
    man.put("particle_glow", s, "particle: soft glow dot (shining trail, star burst core); tint freely",
            group="particles", extra={"pivot": [32, 32]})
    s = Svg(64, 64, "sparkle")
    s.circle(32, 32, 20, fill=s.rad([(0, P["white"], 0.7), (1, P["white"], 0)]))
    s.path(poly_path(star_points(32, 32, 30, 3.5, 4, -90)), fill=P["white"])
    s.path(poly_path(star_points(32, 32, 14, 2.5, 4, -45)), fill=P["white"], fill_opacity=0.7)
    man.put("particle_sparkle", s, "particle: four-point sparkle (white, tint freely)", group="particles",
            extra={"pivot": [32, 32]})
    s = Svg(64, 64, "star")
    s.circle(32, 33, 30, fill=s.rad([(0, P["gold_pale"], 0.6), (1, P["gold_pale"], 0)]))
    s.path(poly_path(star_points(32, 34, 24, 10.5)), fill=s.lin([(0, P["white"]), (0.5, P["gold_pale"]), (1, P["gold"])]),
           stroke=P["gold_dark"], stroke_width=1.5, stroke_linejoin="round")
    man.put("particle_star", s, "particle: small gold star for the star burst", group="particles",
            extra={"pivot": [32, 32]})

    s = Svg(96, 96, "find marker")
    parts.glow(s, 48, 48, 46, P["gold_light"], 0.7)
    s.circle(48, 48, 22, fill=s.rad([(0, P["white"]), (0.5, P["gold_pale"]), (1, P["gold"])]))
    s.circle(48, 48, 22, fill="none", stroke=P["white"], stroke_width=3, stroke_opacity=0.8)
    s.path(poly_path(star_points(48, 48, 44, 4, 4, -90)), fill=P["white"], fill_opacity=0.85)
    s.path(poly_path(star_points(48, 48, 12, 4, 5, -90)), fill=P["gold_dark"], fill_opacity=0.75)
    man.put("find_marker", s, "flying find marker that carries a find from the map to its cell or progress "
            "point", group="find", extra={"pivot": [48, 48]})


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith(".svg"):
            os.remove(os.path.join(OUT, old))
    man = Manifest(OUT, "Sleuth effect art, written by tools/art_ui/gen_effects.py")
    effects(man)
    man.write()
    print("%d sprites in %s" % (len(man.entries), OUT))


if __name__ == "__main__":
    main()
