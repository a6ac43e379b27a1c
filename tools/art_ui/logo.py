"""The title logo: "Sleuth" in rounded brush letters over the Chinese title 真相大白
("the truth comes to light"), every letter and character drawn as our own stroke paths.

Each character is designed on a 100 x 100 grid as a list of strokes; a stroke is an SVG
path in that grid. The look comes from drawing the same strokes three times: a dark
outline, a gold body and a thin highlight.
"""

from svgkit import Svg, P, f, poly_path, star_points
import parts
from parts import OUTLINE

# Stroke order roughly as written, so the shapes read naturally.
HANZI = {
    "zhen": [  # 真
        "M26,12 H74", "M50,2 V22",
        "M31,26 V66", "M31,26 H69 V66", "M31,39 H69", "M31,52 H69", "M31,66 H69",
        "M10,76 H90",
        "M39,82 C35,88 29,93 22,96", "M61,82 C66,88 72,93 80,96",
    ],
    "xiang": [  # 相
        "M5,31 H41", "M23,5 V96", "M22,36 C18,50 12,62 5,71", "M27,45 C31,49 35,53 39,57",
        "M53,12 V93", "M53,12 H92 V93", "M53,39 H92", "M53,65 H92", "M53,91 H92",
    ],
    "da": [  # 大
        "M12,38 H88",
        "M50,5 C50,52 34,80 8,96",
        "M53,46 C62,70 76,86 94,96",
    ],
    "bai": [  # 白
        "M55,3 C52,9 48,14 43,19",
        "M24,24 V96", "M24,24 H76 V96", "M24,59 H76", "M24,93 H76",
    ],
}

# Latin letters on a grid 100 units tall (baseline at 92, x-height at 40).
LATIN = [
    (0, ["M60,22 C50,8 14,10 16,34 C18,54 62,46 62,70 C62,96 22,96 10,78"]),                       # S
    (84, ["M8,4 V80 C8,88 12,92 20,92"]),                                                        # l
    (110, ["M4,66 H46 C46,46 36,40 26,40 C12,40 4,52 4,66 C4,84 16,92 28,92 C37,92 43,88 47,82"]),  # e
    (170, ["M4,42 V72 C4,86 12,92 23,92 C35,92 44,84 44,70", "M44,42 V92"]),                     # u
    (228, ["M16,14 V78 C16,88 22,92 32,92", "M2,42 H32"]),                                       # t
    (270, ["M4,4 V92", "M4,62 C4,48 14,40 25,40 C38,40 44,48 44,62 V92"]),                       # h
]


def draw_strokes(s, strokes, x, y, k, body, outline_w, body_w, shadow=True):
    def put(stroke, width, colour, opacity=1.0, dx=0.0, dy=0.0):
        s.open(transform="translate(%s %s) scale(%s)" % (f(x + dx), f(y + dy), f(k)))
        for d in strokes:
            s.path(d, fill="none", stroke=colour, stroke_width=width / k, stroke_linecap="round",
                   stroke_linejoin="round", stroke_opacity=opacity if opacity != 1 else None)
        s.close()
    if shadow:
        put(None, outline_w, OUTLINE, 0.45, 0, outline_w * 0.35)
    put(None, outline_w, OUTLINE)
    put(None, body_w, body)
    put(None, body_w * 0.28, P["white"], 0.5, -body_w * 0.12, -body_w * 0.18)


def logo():
    w, h = 640, 400
    s = Svg(w, h, "logo")
    parts.glow(s, 320, 150, 260, P["gold_light"], 0.22)
    # A magnifier lens framing the title's first letter: the game's emblem.
    s.circle(118, 128, 96, fill=s.rad([(0, P["teal_glow"], 0.35), (1, P["teal"], 0.1)]))
    s.line(188, 198, 236, 246, stroke=OUTLINE, stroke_width=34, stroke_linecap="round")
    s.line(188, 198, 236, 246, stroke=s.lin([(0, P["leather_light"]), (1, P["leather_dark"])]), stroke_width=20,
           stroke_linecap="round")
    s.circle(118, 128, 96, fill="none", stroke=OUTLINE, stroke_width=22)
    s.circle(118, 128, 96, fill="none", stroke=s.lin([(0, P["gold_pale"]), (0.5, P["gold"]), (1, P["gold_dark"])]),
             stroke_width=13)
    s.path("M58,90 C70,64 92,52 118,50", fill="none", stroke=P["white"], stroke_width=6, stroke_linecap="round",
           stroke_opacity=0.6)
    gold = s.lin([(0, P["gold_pale"]), (0.45, P["gold_light"]), (0.75, P["gold"]), (1, "#c4841f")], user=True,
                 x1=0, y1=0, x2=0, y2=100)
    k = 1.6
    for x0, strokes in LATIN:
        draw_strokes(s, strokes, 78 + x0 * k, 40, k, gold, 26, 15)
    # Chinese title on a wine ribbon.
    s.path("M70,266 H570 L548,318 L570,370 H70 L92,318 Z", fill=OUTLINE)
    s.path("M76,270 H564 L544,318 L564,366 H76 L96,318 Z",
           fill=s.lin([(0, P["wine_light"]), (0.55, P["wine"]), (1, P["red_dark"])]))
    s.path("M76,270 H564 L556,288 H84 Z", fill=P["white"], fill_opacity=0.14)
    cream = s.lin([(0, P["white"]), (0.6, P["cream"]), (1, P["gold_light"])], user=True, x1=0, y1=0, x2=0, y2=100)
    for i, key in enumerate(("zhen", "xiang", "da", "bai")):
        draw_strokes(s, HANZI[key], 150 + i * 90, 281, 0.74, cream, 13, 7.5, shadow=False)
    for x, y, r in ((590, 60, 14), (40, 250, 10), (600, 230, 9), (500, 24, 8)):
        s.path(poly_path(star_points(x, y, r, r * 0.33, 4, -90)), fill=P["gold_pale"])
    return s
