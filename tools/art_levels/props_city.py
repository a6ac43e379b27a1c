"""Clue props and clutter of the later KestE levels: the harbour warehouse, the record
shop, the fair, the clock tower and the mayor's dinner.

Same rules as props.py: one function per prop drawing at its natural size (200 SVG units
per world unit), light from the upper left, the dark outline on every solid shape, a soft
contact shadow under things that lie or stand. The props register into the one list of
props.py, after the props of the first levels, so those keep their place and seed.
"""

import math

from props import _scribble, prop
from svgkit import OUTLINE, circle_points, shade, star_points


def _steel(s, x0, x1, light="#eef1f4", dark="#5b646c", vertical=False):
    if vertical:
        return s.lin(0, x0, 0, x1, [(0, light), (0.45, "#aab3bb"), (1, dark)])
    return s.lin(x0, 0, x1, 0, [(0, light), (0.45, "#aab3bb"), (1, dark)])


# --------------------------------------------------------------------------------
# the harbour warehouse: smuggled goods, what held Lin, tools, cameras
# --------------------------------------------------------------------------------

@prop("cigarette_cartons", 168, 124, [5], "走私香菸")
def cigarette_cartons(s):
    s.soft_shadow(82, 114, 72, 8, 0.32)
    # three cartons in a stack, the top one turned a little
    for i, (x, y, w, h) in enumerate(((12, 76, 126, 34), (18, 44, 120, 34))):
        s.outlined("poly", [(x, y), (x + 14, y - 10), (x + w + 14, y - 10), (x + w, y)], fill="#f4efe4")
        s.outlined("poly", [(x + w, y), (x + w + 14, y - 10), (x + w + 14, y + h - 10), (x + w, y + h)],
                   fill="#b9b2a4")
        s.outlined("rect", x, y, w, h, fill=s.lin(0, y, 0, y + h, [(0, "#fbf8f0"), (1, "#d9d2c2")]))
        s.rect(x, y + 8, w, 12, "#c22a2a")
        s.rect(x + 16, y + 10, 28, 8, "#f2d27a")
        for k in range(4):
            s.line(x + 56 + k * 16, y, x + 56 + k * 16, y + h, "#9a9284", 1.2, opacity=0.7)
    s.open("rotate(-6 78 26)")
    s.outlined("poly", [(20, 30), (34, 20), (150, 20), (136, 30)], fill="#f4efe4")
    s.outlined("rect", 20, 30, 116, 30, fill=s.lin(0, 30, 0, 60, [(0, "#fbf8f0"), (1, "#d9d2c2")]))
    s.rect(20, 36, 116, 11, "#c22a2a")
    s.rect(36, 38, 26, 7, "#f2d27a")
    s.close()
    # the shrink wrap over the stack, torn open on one corner
    s.path("M10,50 Q8,20 40,12 L150,10 L160,96 L12,112 Z", "#ffffff", opacity=0.16, stroke="#ffffff",
           stroke_width=1.5)
    s.path("M126,10 Q134,26 150,24 L156,12 Z", "#ffffff", opacity=0.5)
    s.path("M18,56 L22,104", "none", stroke="#ffffff", stroke_width=4, opacity=0.45, stroke_linecap="round")


@prop("taped_package", 140, 96, [5, 29], "膠帶包裹")
def taped_package(s):
    s.soft_shadow(70, 86, 62, 8, 0.35)
    s.outlined("poly", [(12, 36), (36, 16), (130, 16), (106, 36)], fill="#c8a070")
    s.outlined("poly", [(106, 36), (130, 16), (130, 62), (106, 84)], fill="#7e5a32")
    s.outlined("rect", 12, 36, 94, 48, fill=s.lin(0, 36, 0, 84, [(0, "#b68a58"), (1, "#8e6438")]))
    # brown tape wound round and round
    for x in (30, 58, 84):
        s.rect(x, 36, 10, 48, "#6e4a22", opacity=0.55)
        s.poly([(x, 36), (x + 10, 36), (x + 34, 16), (x + 24, 16)], "#8a6234", opacity=0.6)
    s.rect(12, 54, 94, 9, "#6e4a22", opacity=0.55)
    s.poly([(106, 54), (130, 34), (130, 42), (106, 63)], "#4a3018", opacity=0.6)
    # a slit in the wrapping and white powder spilling from it
    s.outlined("path", "M60,48 L78,44 L76,52 L62,54 Z", fill="#f6f4ee", width=1.5)
    for i in range(9):
        s.circle(s.rng.uniform(56, 92), s.rng.uniform(86, 92), s.rng.uniform(1.5, 3.5), "#f6f4ee", opacity=0.9)
    s.path("M18,40 L100,40", "none", stroke="#e8c898", stroke_width=2, opacity=0.7)


def _chain_link(s, cx, cy, angle, flat):
    s.open(f"translate({cx:.1f} {cy:.1f}) rotate({angle:.0f})")
    if flat:
        s.ellipse(0, 0, 15, 9, "none", stroke=OUTLINE, stroke_width=8)
        s.ellipse(0, 0, 15, 9, "none", stroke="#8e979e", stroke_width=4.5)
        s.path("M-10,-6 Q0,-10 10,-6", "none", stroke="#e8edf0", stroke_width=2, opacity=0.8)
    else:
        s.rect(-15, -4, 30, 8, "#5b646c", rx=4, stroke=OUTLINE, stroke_width=2.5)
        s.line(-9, -1.5, 9, -1.5, "#c8d0d6", 1.6, opacity=0.8)
    s.close()


@prop("iron_chain", 190, 110, [33, 38], "鐵鏈")
def iron_chain(s):
    s.soft_shadow(96, 96, 84, 8, 0.3)
    pts = [(18 + i * 13, 60 + 28 * math.sin(i * 0.42) - i * 1.2) for i in range(13)]
    for i in range(len(pts) - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        a = math.degrees(math.atan2(y1 - y0, x1 - x0))
        _chain_link(s, (x0 + x1) / 2, (y0 + y1) / 2, a, i % 2 == 0)
    # the open shackle at one end, rusted
    s.path("M172,44 Q186,30 176,18 Q164,10 156,22", "none", stroke=OUTLINE, stroke_width=9, stroke_linecap="round")
    s.path("M172,44 Q186,30 176,18 Q164,10 156,22", "none", stroke="#a0643a", stroke_width=5, stroke_linecap="round")
    for x, y in ((40, 70), (98, 40), (130, 52)):
        s.circle(x, y, 3, "#a0643a", opacity=0.7)


@prop("duct_tape", 120, 104, [33], "銀色膠帶")
def duct_tape(s):
    s.soft_shadow(56, 94, 46, 7, 0.32)
    # the torn strip hanging from the roll
    s.outlined("path", "M78,60 L112,70 L110,98 L104,92 L98,99 L92,92 L86,98 L80,90 Z",
               fill=s.lin(80, 0, 112, 0, [(0, "#dfe4e8"), (1, "#8e979e")]), width=2)
    s.line(84, 66, 106, 74, "#ffffff", 1.2, opacity=0.6)
    roll = s.lin(10, 0, 100, 0, [(0, "#f2f5f7"), (0.4, "#b3bcc3"), (1, "#5b646c")])
    s.outlined("ellipse", 54, 58, 44, 30, fill=roll)
    s.outlined("ellipse", 54, 48, 44, 30, fill=s.lin(0, 18, 0, 78, [(0, "#e8ecef"), (1, "#a8b1b8")]))
    s.ellipse(54, 48, 34, 22, "none", stroke="#8e979e", stroke_width=1.2, opacity=0.8)
    s.ellipse(54, 48, 26, 17, "none", stroke="#8e979e", stroke_width=1.2, opacity=0.8)
    s.outlined("ellipse", 54, 48, 19, 12, fill="#c8a878", width=2)
    s.ellipse(54, 50, 14, 8, "#3a2c1c")
    s.path("M20,40 Q36,24 64,22", "none", stroke="#ffffff", stroke_width=3, opacity=0.7, stroke_linecap="round")


@prop("bolt_cutters", 220, 84, [20, 38], "斷線鉗")
def bolt_cutters(s):
    s.soft_shadow(112, 72, 100, 8, 0.3)
    red = s.lin(0, 20, 0, 70, [(0, "#ef6a50"), (0.5, "#c0301c"), (1, "#6e140a")])
    # two long handles fanning out from the pivot
    s.outlined("path", "M64,40 L200,18 Q212,18 212,26 Q212,32 204,34 L68,50 Z", fill=red)
    s.outlined("path", "M64,46 L198,64 Q210,68 208,74 Q204,80 196,78 L62,56 Z", fill=red)
    for y0, y1 in ((22, 30), (66, 74)):
        s.rect(150, y0 - 4 if y0 < 40 else y0 - 2, 52, 10, "#1e1e22", rx=4, opacity=0.85,
               transform=f"rotate({-9 if y0 < 40 else 8} 176 {(y0 + y1) / 2})")
    # steel jaws and the pivot bolts
    jaw = s.lin(0, 24, 0, 64, [(0, "#eef1f4"), (0.5, "#9aa3ab"), (1, "#4a5259")])
    s.outlined("path", "M8,40 Q10,28 28,28 L70,34 L70,46 L30,44 Z", fill=jaw)
    s.outlined("path", "M8,46 Q10,60 28,60 L70,54 L70,44 L30,46 Z", fill=jaw)
    s.line(12, 43, 44, 45, OUTLINE, 1.5)
    for x, y in ((56, 38), (56, 52), (72, 45)):
        s.outlined("circle", x, y, 6, fill="#c8d0d6", width=1.8)
        s.circle(x, y, 2, "#4a5259")
    s.path("M74,38 L196,21", "none", stroke="#ffb8a0", stroke_width=2.5, opacity=0.6, stroke_linecap="round")


@prop("screwdriver", 180, 46, [20, 33], "螺絲起子")
def screwdriver(s):
    s.soft_shadow(92, 38, 84, 6, 0.28)
    shaft = s.lin(0, 18, 0, 28, [(0, "#f4f7fa"), (0.5, "#9aa3ab"), (1, "#5b646c")])
    s.outlined("rect", 78, 18, 84, 10, fill=shaft, width=2)
    s.outlined("path", "M162,18 L174,20 L174,26 L162,28 Z", fill="#8e979e", width=2)
    handle = s.lin(0, 8, 0, 38, [(0, "#ffe066"), (0.5, "#f0b400"), (1, "#a06c00")])
    s.outlined("path", "M10,14 Q8,8 16,8 L70,10 Q80,12 80,18 L80,28 Q80,34 70,36 L16,38 Q8,38 10,32 Z", fill=handle)
    for x in (22, 36, 50, 64):
        s.rect(x, 10, 6, 26, "#2a2a2e", rx=3, opacity=0.85)
    s.path("M16,12 L74,13", "none", stroke="#fff6c0", stroke_width=2.5, opacity=0.7, stroke_linecap="round")
    s.line(82, 20, 160, 20, "#ffffff", 1.5, opacity=0.7)


@prop("security_camera", 150, 120, [22, 32], "監視器")
def security_camera(s):
    # wall bracket
    s.outlined("rect", 110, 8, 30, 46, fill="#c8cdd2", rx=4)
    s.outlined("path", "M120,40 L96,62 L104,70 L128,48 Z", fill="#9aa3ab", width=2)
    # the camera body, pointing down and to the left
    s.open("rotate(18 70 70)")
    body = s.lin(0, 46, 0, 96, [(0, "#ffffff"), (0.55, "#dfe3e6"), (1, "#9aa3ab")])
    s.outlined("rect", 24, 48, 96, 44, fill=body, rx=10)
    s.outlined("path", "M16,44 L124,44 L120,54 L20,54 Z", fill="#eef1f4", width=2)
    s.outlined("rect", 8, 54, 20, 34, fill="#2a2e34", rx=5)
    lens = s.rad(16, 68, 14, [(0, "#8ed0ff"), (0.35, "#2f5e8a"), (1, "#05080c")])
    s.outlined("circle", 18, 71, 11, fill=lens, width=2)
    s.circle(14, 67, 3, "#ffffff", opacity=0.7)
    s.circle(104, 62, 4, "#e03a2e", stroke=OUTLINE, stroke_width=1.2)
    s.glow(104, 62, 11, "#ff4030", 0.55)
    s.path("M34,52 L112,52", "none", stroke="#ffffff", stroke_width=2.5, opacity=0.8)
    s.close()
    s.path("M132,14 L132,48", "none", stroke="#ffffff", stroke_width=2, opacity=0.6)


@prop("traffic_cone", 90, 130, [], "交通錐", kind="clutter")
def traffic_cone(s):
    s.soft_shadow(46, 122, 42, 6, 0.32)
    s.outlined("path", "M6,116 L84,116 L80,124 L10,124 Z", fill="#c8461e")
    cone = s.lin(24, 0, 66, 0, [(0, "#ffa060"), (0.5, "#f06a1e"), (1, "#9a3a10")])
    s.outlined("path", "M40,8 L50,8 L76,116 L14,116 Z", fill=cone)
    for y0, y1 in ((44, 60), (80, 96)):
        t0, t1 = (y0 - 8) / 108, (y1 - 8) / 108
        s.poly([(40 - 26 * t0, y0), (50 + 26 * t0, y0), (50 + 26 * t1, y1), (40 - 26 * t1, y1)], "#f4f4ee")
    s.path("M40,14 L26,108", "none", stroke="#ffd8b0", stroke_width=3, opacity=0.6, stroke_linecap="round")


@prop("paint_bucket", 100, 110, [], "油漆桶", kind="clutter")
def paint_bucket(s):
    s.soft_shadow(50, 102, 44, 6, 0.32)
    s.path("M14,30 Q50,-6 86,30", "none", stroke=OUTLINE, stroke_width=5)
    s.path("M14,30 Q50,-6 86,30", "none", stroke="#aab3bb", stroke_width=2.5)
    body = s.lin(12, 0, 88, 0, [(0, "#f2f5f7"), (0.4, "#b3bcc3"), (1, "#5b646c")])
    s.outlined("path", "M12,32 L88,32 L82,98 Q50,104 18,98 Z", fill=body)
    s.rect(14, 52, 72, 24, "#2f7ab8", opacity=0.9)
    s.outlined("ellipse", 50, 32, 38, 9, fill="#2f7ab8")
    s.ellipse(46, 31, 20, 4, "#7ec0e8", opacity=0.7)
    for x, l in ((24, 18), (40, 30), (70, 22)):
        s.path(f"M{x - 4},36 L{x + 4},36 L{x + 3},{36 + l} Q{x},{40 + l} {x - 3},{36 + l} Z", "#2f7ab8")
    s.path("M20,40 L24,94", "none", stroke="#ffffff", stroke_width=3, opacity=0.5)


# --------------------------------------------------------------------------------
# the record shop: Lin's music, the faces on the wall, threats, Leopard's things
# --------------------------------------------------------------------------------

@prop("acoustic_guitar", 130, 250, [21], "木吉他")
def acoustic_guitar(s):
    s.soft_shadow(65, 242, 52, 6, 0.3)
    # headstock and pegs
    s.outlined("path", "M53,8 L77,8 L79,40 L51,40 Z", fill="#4a2c16")
    for y in (15, 24, 33):
        for x, dx in ((51, -8), (79, 8)):
            s.outlined("circle", x + dx, y, 4, fill="#e8e0c8", width=1.5)
    # neck with frets
    s.outlined("rect", 56, 40, 18, 86, fill=s.lin(56, 0, 74, 0, [(0, "#6a4224"), (1, "#3a2010")]), width=2.5)
    for y in range(50, 124, 12):
        s.line(56, y, 74, y, "#d8d0c0", 1.5)
    # body: the upper and the lower bout
    body = s.rad(48, 170, 110, [(0, "#f6c67e"), (0.6, "#d08a3a"), (1, "#8a4a18")])
    s.outlined("path", "M65,116 Q100,116 102,146 Q103,164 92,174 Q124,190 122,214 Q118,244 65,244 Q12,244 8,214 "
                       "Q6,190 38,174 Q27,164 28,146 Q30,116 65,116 Z", fill=body, width=3)
    s.path("M65,123 Q94,123 95,146 Q96,164 85,175 Q114,190 114,213 Q110,236 65,236 Q20,236 16,213 Q16,190 45,175 "
           "Q34,164 35,146 Q36,123 65,123 Z", "none", stroke="#5a2e10", stroke_width=2, opacity=0.6)
    s.circle(65, 170, 23, "none", stroke="#3a2010", stroke_width=4)
    s.outlined("circle", 65, 170, 17, fill="#1a0e06", width=2)
    s.outlined("rect", 46, 206, 38, 9, fill="#3a2010", rx=2, width=1.5)
    for x in (59, 62.5, 66, 69.5, 73):
        s.line(x - 1, 10, x - 1, 210, "#f2ead6", 0.9, opacity=0.85)
    s.path("M36,146 Q38,128 56,122", "none", stroke="#ffe8b8", stroke_width=5, opacity=0.6, stroke_linecap="round")
    s.path("M18,206 Q20,188 38,182", "none", stroke="#ffe8b8", stroke_width=5, opacity=0.5, stroke_linecap="round")


@prop("cassette_tape", 130, 86, [21], "卡帶")
def cassette_tape(s):
    s.soft_shadow(66, 78, 58, 6, 0.3)
    shell = s.lin(0, 8, 0, 76, [(0, "#f2f0ea"), (1, "#b8b4aa")])
    s.outlined("rect", 8, 8, 114, 68, fill=shell, rx=6)
    s.rect(18, 16, 94, 36, "#f2b541", rx=3)
    s.rect(18, 16, 94, 10, "#d9542e", rx=3)
    s.rect(18, 22, 94, 4, "#d9542e")
    _scribble(s, 26, 34, 50, "#4a2c1c", 0.8, 1.8)
    s.outlined("rect", 34, 38, 62, 18, fill="#3a3430", rx=8, width=1.8)
    for cx in (46, 84):
        s.circle(cx, 47, 7, "#f4f0e8", stroke=OUTLINE, stroke_width=1.2)
        for a in range(0, 360, 60):
            s.line(cx, 47, cx + 5 * math.cos(math.radians(a)), 47 + 5 * math.sin(math.radians(a)), "#8a8276", 1.2)
    s.rect(56, 42, 18, 10, "#5a3a24", opacity=0.8)
    s.outlined("poly", [(30, 76), (38, 62), (92, 62), (100, 76)], fill="#cfcbc2", width=2)
    for x in (44, 86):
        s.circle(x, 70, 3, "#3a3430")
    s.path("M12,12 L60,12", "none", stroke="#ffffff", stroke_width=2.5, opacity=0.8)


@prop("singer_poster", 130, 176, [8, 24, 21], "女歌手海報")
def singer_poster(s):
    s.soft_shadow(65, 170, 52, 5, 0.22)
    s.outlined("rect", 6, 6, 118, 160, fill=s.lin(0, 6, 0, 166, [(0, "#2e3a6e"), (1, "#6a2a5a")]), width=2.5)
    s.circle(64, 62, 44, "#f2b541", opacity=0.85)
    s.circle(64, 62, 34, "#f6d27a", opacity=0.7)
    # the singer with her microphone, hair swept to one side
    s.path("M28,150 Q30,110 64,104 Q98,110 100,150 Z", "#c22a4a", stroke=OUTLINE, stroke_width=1.8)
    s.path("M40,90 Q30,50 62,40 Q94,44 92,80 Q92,104 84,112 Q82,94 80,86 L46,86 Q44,100 40,90 Z", "#1a1418")
    s.outlined("ellipse", 64, 76, 17, 21, fill="#f4c7a4", width=1.8)
    s.path("M46,70 Q48,50 66,52 Q84,54 82,72 Q70,58 48,70 Z", "#1a1418")
    s.path("M54,76 q4,-3 8,0 M68,76 q4,-3 8,0", "none", stroke="#2a1f1a", stroke_width=2, stroke_linecap="round")
    s.outlined("ellipse", 64, 89, 5, 3.5, fill="#c22a3a", width=1.2)
    s.line(84, 126, 72, 96, OUTLINE, 5)
    s.outlined("ellipse", 72, 94, 6, 8, fill="#5b646c", width=1.5)
    s.path("M62,104 L64,118 L66,104", "none", stroke="#f2d27a", stroke_width=2)
    # title bars instead of lettering
    s.rect(16, 16, 70, 8, "#f6efe0", rx=3)
    s.rect(16, 28, 44, 5, "#f6efe0", rx=2.5, opacity=0.7)
    for x, y in ((104, 22), (20, 120), (106, 110)):
        s.circle(x, y, 3, "#f6efe0", opacity=0.8)
    s.path("M8,8 L70,8 L8,70 Z", "#ffffff", opacity=0.1)
    for x, y in ((12, 12), (118, 12), (12, 160), (118, 160)):
        s.outlined("circle", x, y, 4, fill="#d8d2c4", width=1.2)


@prop("warning_note", 124, 110, [37, 19, 29], "恐嚇信")
def warning_note(s):
    s.soft_shadow(62, 102, 54, 6, 0.26)
    s.outlined("poly", [(10, 14), (112, 8), (116, 96), (14, 100)], fill=s.lin(0, 8, 0, 100, [(0, "#f6f2e6"),
                                                                                       (1, "#ddd4c0")]))
    # letters cut out of magazines: a ransom-note line of mismatched blocks
    rng = s.rng
    colours = ["#c22a2a", "#2a2a2e", "#2f6e9e", "#e0a020", "#3a8a4a", "#8a3a8a"]
    for row, (y, n) in enumerate(((24, 6), (46, 5), (68, 4))):
        x = 20 + row * 6
        for k in range(n):
            w, h = rng.uniform(10, 15), rng.uniform(13, 17)
            c = colours[(row * 3 + k) % len(colours)]
            s.rect(x, y + rng.uniform(-2, 2), w, h, "#fbf8f0" if k % 2 else c, stroke=OUTLINE, stroke_width=1,
                   transform=f"rotate({rng.uniform(-10, 10):.0f} {x + w / 2:.0f} {y + h / 2:.0f})")
            s.rect(x + 3, y + 4, w - 6, 3, c if k % 2 else "#fbf8f0", opacity=0.9)
            x += w + 3
    # a skull scrawled in red in the corner, and a drip of the red ink
    red = "#b3211c"
    s.path("M82,80 Q82,64 94,64 Q106,64 106,80 Q106,86 100,88 L100,94 L88,94 L88,88 Q82,86 82,80 Z", "none",
           stroke=red, stroke_width=2.6, stroke_linejoin="round")
    s.circle(89, 78, 3.4, red)
    s.circle(99, 78, 3.4, red)
    s.path("M92,86 L94,83 L96,86", "none", stroke=red, stroke_width=1.8)
    s.path("M106,82 Q110,86 109,94", "none", stroke=red, stroke_width=2.2, stroke_linecap="round")
    s.line(20, 90, 60, 88, "#8a8070", 1.2, opacity=0.6)


@prop("fair_ticket", 140, 74, [19, 23], "遊樂園門票")
def fair_ticket(s):
    s.soft_shadow(70, 66, 62, 5, 0.25)
    d = "M8,12 L132,12 L132,28 Q124,36 132,44 L132,62 L8,62 L8,44 Q16,36 8,28 Z"
    s.outlined("path", d, fill=s.lin(0, 12, 0, 62, [(0, "#ffd86a"), (1, "#f09a2a")]))
    s.line(98, 14, 98, 60, "#8a4a10", 1.5, stroke_dasharray="3 3")
    # a little carousel printed on the stub
    s.outlined("poly", [(30, 32), (48, 20), (66, 32)], fill="#c22a4a", width=1.5)
    s.rect(32, 32, 32, 3, "#8a1a2a")
    for x in (36, 48, 60):
        s.line(x, 35, x, 50, "#6a3a10", 1.5)
    s.rect(30, 50, 36, 4, "#8a1a2a")
    s.rect(74, 24, 18, 4, "#8a4a10", rx=2)
    s.rect(74, 32, 14, 3, "#8a4a10", rx=1.5, opacity=0.7)
    s.rect(74, 40, 18, 3, "#8a4a10", rx=1.5, opacity=0.7)
    s.circle(115, 37, 10, "none", stroke="#8a4a10", stroke_width=2)
    s.rect(111, 33, 8, 8, "#8a4a10", opacity=0.6)
    s.path("M12,16 L90,16", "none", stroke="#fff6c8", stroke_width=2, opacity=0.8)


@prop("sunglasses", 140, 58, [12], "墨鏡")
def sunglasses(s):
    s.soft_shadow(70, 50, 60, 5, 0.28)
    lens = s.lin(0, 12, 0, 46, [(0, "#5a6470"), (0.5, "#1a1e24"), (1, "#0a0c10")])
    for cx in (38, 102):
        s.outlined("path", f"M{cx - 28},16 L{cx + 28},16 Q{cx + 30},40 {cx + 10},46 Q{cx - 10},48 {cx - 24},38 "
                           f"Q{cx - 30},28 {cx - 28},16 Z", fill=lens, width=4)
        s.path(f"M{cx - 20},20 L{cx - 6},20 L{cx - 20},34 Z", "#ffffff", opacity=0.45)
        s.path(f"M{cx + 8},36 L{cx + 20},24", "none", stroke="#8ec0e8", stroke_width=2, opacity=0.5)
    s.path("M66,20 Q70,14 74,20", "none", stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
    s.path("M8,18 L2,12 M132,18 L138,12", "none", stroke=OUTLINE, stroke_width=4, stroke_linecap="round")
    s.rect(10, 14, 120, 4, "#c9a040", rx=2, opacity=0.9)


@prop("lighter", 64, 110, [7, 38], "打火機")
def lighter(s):
    s.soft_shadow(32, 104, 26, 5, 0.3)
    chrome = s.lin(8, 0, 56, 0, [(0, "#ffffff"), (0.3, "#c8ced4"), (0.6, "#eef1f4"), (1, "#6b747c")])
    # the open lid and the chimney with its flame
    s.outlined("path", "M40,10 L58,4 L60,34 L42,40 Z", fill=chrome, width=2)
    s.outlined("rect", 14, 24, 26, 18, fill="#d8dde0", rx=2, width=2)
    for x in (18, 24, 30, 36):
        s.circle(x, 33, 1.8, "#5b646c")
    s.path("M26,22 Q34,10 27,2 Q20,12 26,22 Z", "#ffb030", opacity=0.9)
    s.path("M26,20 Q30,14 27,8 Q23,14 26,20 Z", "#fff6c0")
    s.outlined("rect", 8, 40, 48, 62, fill=chrome, rx=5)
    # a gold leopard-spot band enamelled round the case
    s.rect(8, 58, 48, 26, "#e8b848", stroke=OUTLINE, stroke_width=1.5)
    for x, y in ((16, 64), (30, 70), (44, 63), (22, 78), (48, 78), (36, 80)):
        s.path(f"M{x - 4},{y} q1,-4 4,-4 M{x + 3},{y - 3} q2,3 0,6 M{x + 1},{y + 4} q-4,1 -5,-2", "none",
               stroke="#3a2410", stroke_width=1.8, stroke_linecap="round")
    s.rect(12, 44, 6, 54, "#ffffff", rx=3, opacity=0.55)
    s.sparkle(50, 48, 7)


def _leopard_spots(s, region, count, size):
    """Rosettes: broken dark rings round a tawny centre, scattered over a region."""
    x0, y0, x1, y1 = region
    rng = s.rng
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = size * rng.uniform(0.8, 1.2)
        s.ellipse(x, y, r * 0.7, r * 0.55, "#b86a24")
        for a in (200, 300, 40, 120):
            ax, ay = x + r * math.cos(math.radians(a)), y + r * 0.8 * math.sin(math.radians(a))
            s.ellipse(ax, ay, r * 0.42, r * 0.3, "#2a1a0e", transform=f"rotate({a + 90} {ax:.1f} {ay:.1f})")


@prop("leopard_cap", 150, 100, [14], "豹紋帽")
def leopard_cap(s):
    s.soft_shadow(72, 92, 64, 6, 0.3)
    # a peaked cap in three-quarter view: the round crown, its panel seams, the visor to the right
    s.outlined("path", "M84,66 Q112,58 140,68 Q148,76 138,84 Q112,90 80,82 Z",
               fill=s.lin(0, 60, 0, 90, [(0, "#4a2c14"), (1, "#1e1008")]))
    s.path("M88,74 Q112,68 136,74", "none", stroke="#a07040", stroke_width=1.5, stroke_dasharray="3 3")
    fabric = s.rad(46, 30, 80, [(0, "#fde2a0"), (0.7, "#e8b45a"), (1, "#b07428")])
    s.outlined("path", "M10,76 Q8,20 62,14 Q108,14 112,70 Q86,84 54,84 Q24,84 10,76 Z", fill=fabric)
    _leopard_spots(s, (22, 26, 102, 74), 12, 6.5)
    for d in ("M62,14 Q54,46 56,84", "M62,14 Q84,40 92,80", "M62,14 Q32,36 26,80"):
        s.path(d, "none", stroke="#8a5a1c", stroke_width=1.6, opacity=0.75)
    s.path("M10,76 Q54,90 112,70", "none", stroke=OUTLINE, stroke_width=3)
    s.rect(12, 72, 98, 8, "#3a2410", opacity=0.8, transform="rotate(-4 60 76)")
    s.outlined("ellipse", 62, 14, 8, 4, fill="#3a2410", width=1.5)
    s.path("M22,44 Q30,24 52,20", "none", stroke="#fff4d0", stroke_width=3.5, opacity=0.6, stroke_linecap="round")


@prop("record_crate", 180, 130, [21], "唱片箱", kind="clutter")
def record_crate(s):
    s.soft_shadow(90, 122, 82, 7, 0.32)
    colours = ["#c22a2a", "#2f6e9e", "#f2b541", "#3a8a4a", "#2a2a2e", "#e07a3a", "#8a3a8a"]
    # the sleeves stand in a row, tipped forward
    for i in range(7):
        x = 22 + i * 20
        c = colours[(i * 3) % len(colours)]
        s.outlined("rect", x, 10 + (i % 3) * 4, 34, 70, fill=c, width=1.8, transform=f"rotate({-14 + i * 2} {x} 80)")
        s.circle(x + 17, 40 + (i % 3) * 4, 9, shade(c, 0.35), opacity=0.8, transform=f"rotate({-14 + i * 2} {x} 80)")
    wood = s.lin(0, 60, 0, 120, [(0, "#b88a58"), (1, "#7a5230")])
    s.outlined("rect", 8, 62, 164, 56, fill=wood)
    s.line(8, 80, 172, 80, "#5a3a1c", 2, opacity=0.7)
    s.line(8, 100, 172, 100, "#5a3a1c", 2, opacity=0.7)
    s.outlined("rect", 70, 84, 40, 12, fill="#5a3a1c", rx=5, width=1.5)
    s.path("M12,66 L168,66", "none", stroke="#e8c898", stroke_width=2, opacity=0.6)


@prop("table_lamp", 90, 150, [], "檯燈", kind="clutter")
def table_lamp(s):
    s.soft_shadow(45, 144, 34, 5, 0.3)
    s.glow(45, 60, 60, "#ffd890", 0.35)
    s.outlined("ellipse", 45, 138, 30, 8, fill="#5a3a22")
    s.outlined("rect", 40, 70, 10, 68, fill=s.lin(40, 0, 50, 0, [(0, "#d9b650"), (1, "#7a5a14")]), width=2)
    shade_ = s.lin(10, 0, 80, 0, [(0, "#f6e4b0"), (0.5, "#e8c078"), (1, "#a8743a")])
    s.outlined("path", "M26,16 L64,16 L84,72 L6,72 Z", fill=shade_)
    s.ellipse(45, 72, 38, 6, "#fff4c8", opacity=0.9)
    s.path("M30,22 L16,66", "none", stroke="#ffffff", stroke_width=3, opacity=0.45, stroke_linecap="round")


# --------------------------------------------------------------------------------
# the fair: the lookouts, the deal, the prizes with something inside, the stars
# --------------------------------------------------------------------------------

@prop("binoculars", 130, 96, [12, 38], "望遠鏡")
def binoculars(s):
    s.soft_shadow(64, 88, 56, 6, 0.3)
    body = s.lin(0, 10, 0, 80, [(0, "#5a6168"), (0.5, "#2f3439"), (1, "#15181b")])
    for cx in (36, 94):
        s.outlined("rect", cx - 24, 14, 48, 52, fill=body, rx=10)
        for y in (26, 34, 42, 50):
            s.line(cx - 20, y, cx + 20, y, "#0e1012", 2, opacity=0.6)
        s.outlined("ellipse", cx, 70, 26, 16, fill="#1e2226")
        lens = s.rad(cx - 6, 66, 22, [(0, "#bfe6ff"), (0.35, "#3a78a8"), (0.8, "#0b1620"), (1, "#000000")])
        s.outlined("ellipse", cx, 70, 19, 11, fill=lens, width=2)
        s.ellipse(cx - 7, 67, 6, 3, "#ffffff", opacity=0.7)
        s.rect(cx - 20, 18, 8, 40, "#ffffff", rx=4, opacity=0.12)
    s.outlined("rect", 56, 22, 18, 30, fill="#3a4046", rx=4)
    s.outlined("circle", 65, 18, 7, fill="#6a737b", width=1.8)


@prop("briefcase", 170, 130, [38], "鋁製手提箱")
def briefcase(s):
    s.soft_shadow(86, 122, 78, 8, 0.35)
    s.outlined("path", "M62,30 L62,16 Q62,8 72,8 L98,8 Q108,8 108,16 L108,30 L98,30 L98,18 L72,18 L72,30 Z",
               fill="#2a2e34", width=2.5)
    metal = s.lin(0, 26, 0, 118, [(0, "#f4f7fa"), (0.35, "#c5cdd6"), (0.7, "#9aa5b1"), (1, "#6b747c")])
    s.outlined("rect", 10, 28, 150, 90, fill=metal, rx=8)
    for y in (44, 58, 88, 102):
        s.line(14, y, 156, y, "#7d8894", 2, opacity=0.6)
        s.line(14, y + 2, 156, y + 2, "#ffffff", 1.2, opacity=0.5)
    s.rect(10, 68, 150, 10, "#5b646c", stroke=OUTLINE, stroke_width=2)
    for x in (36, 134):
        s.outlined("rect", x - 10, 64, 20, 18, fill="#d8dde0", rx=3, width=2)
        s.rect(x - 4, 70, 8, 5, "#2a2e34")
    for x, y in ((16, 34), (154, 34), (16, 112), (154, 112)):
        s.circle(x, y, 3, "#5b646c")
    s.path("M16,34 L150,34", "none", stroke="#ffffff", stroke_width=3, opacity=0.7)


@prop("cash_bundle", 150, 96, [19], "一疊鈔票")
def cash_bundle(s):
    s.soft_shadow(76, 88, 68, 7, 0.32)
    for i in range(6):
        y = 70 - i * 6
        c = "#9ec89a" if i % 2 else "#b6d8ae"
        s.outlined("poly", [(12, y), (34, y - 18), (138, y - 18), (116, y)], fill=c, width=1.5)
        s.rect(12, y, 104, 6, "#6a9a66", stroke=OUTLINE, stroke_width=1.2)
    top = 40
    s.outlined("poly", [(12, top), (34, top - 18), (138, top - 18), (116, top)], fill="#c8e4be", width=2)
    # the note's oval portrait and corner marks, drawn flat on the top one
    s.ellipse(75, top - 9, 16, 6, "none", stroke="#4a7a46", stroke_width=1.5)
    s.ellipse(48, top - 5, 5, 2.5, "#4a7a46", opacity=0.7)
    s.ellipse(104, top - 13, 5, 2.5, "#4a7a46", opacity=0.7)
    # the paper band round the bundle
    s.poly([(58, top), (78, top - 18), (96, top - 18), (76, top)], "#f2d27a", stroke=OUTLINE, stroke_width=1.5)
    s.rect(58, top, 18, 36, "#e0b848", stroke=OUTLINE, stroke_width=1.5)
    s.path("M16,70 L112,70", "none", stroke="#ffffff", stroke_width=1.5, opacity=0.5)


@prop("rag_doll", 110, 160, [28, 27, 26, 8], "破布娃娃")
def rag_doll(s):
    s.soft_shadow(55, 152, 42, 6, 0.3)
    skin = "#f6dcc0"
    # legs with striped stockings, arms, the patched dress
    for x, a in ((40, 8), (70, -8)):
        s.outlined("rect", x - 8, 108, 16, 40, fill="#f4f0e8", rx=6, transform=f"rotate({a} {x} 108)")
        for k in range(3):
            s.rect(x - 8, 116 + k * 10, 16, 4, "#c22a4a", transform=f"rotate({a} {x} 108)")
        s.outlined("ellipse", x + a * 0.8, 148, 11, 6, fill="#3a2416", width=1.8)
    for x, a in ((24, 28), (86, -28)):
        s.outlined("rect", x - 7, 62, 14, 44, fill=skin, rx=7, transform=f"rotate({a} {x} 62)")
    dress = s.lin(24, 0, 86, 0, [(0, "#6ab0d8"), (1, "#2a6a9a")])
    s.outlined("path", "M36,56 L74,56 L92,116 Q55,124 18,116 Z", fill=dress)
    s.outlined("rect", 30, 84, 18, 16, fill="#f2b541", width=1.5, transform="rotate(-8 39 92)")
    for i in range(4):
        s.line(31 + i * 4, 85, 32 + i * 4, 99, "#a06a1a", 1, opacity=0.7)
    # a split seam on the side with stuffing pushing out
    s.path("M68,76 L80,108", "none", stroke="#1a3a5a", stroke_width=1.5)
    for i in range(4):
        y = 80 + i * 7
        x = 69 + (y - 76) * 0.38
        s.line(x - 4, y - 1, x + 4, y + 1, "#f6efe0", 2)
    for x, y, r in ((78, 92, 6), (84, 98, 5), (80, 102, 4.5), (86, 90, 4)):
        s.outlined("circle", x, y, r, fill="#fdfbf6", width=1)
    # head: yarn hair, button eyes, a stitched smile
    s.outlined("circle", 55, 34, 24, fill=skin)
    for a in range(150, 390, 18):
        x = 55 + 24 * math.cos(math.radians(a))
        y = 34 + 24 * math.sin(math.radians(a))
        s.path(f"M{x:.1f},{y:.1f} q{6 * math.cos(math.radians(a)):.1f},{8:.1f} {2 * math.cos(math.radians(a)):.1f},"
               f"{16:.1f}", "none", stroke="#d9542e", stroke_width=5, stroke_linecap="round")
    s.path("M32,26 Q40,6 55,8 Q72,6 78,26 Q66,18 55,20 Q42,18 32,26 Z", "#d9542e", stroke=OUTLINE,
           stroke_width=1.5)
    for x in (46, 64):
        s.outlined("circle", x, 36, 4.5, fill="#2a2a2e", width=1.2)
        s.circle(x - 1, 35, 1.2, "#ffffff")
    s.path("M46,46 Q55,52 64,46", "none", stroke="#8e2a22", stroke_width=1.8)
    for x in (48, 52, 56, 60):
        s.line(x, 46 + (1.5 if 50 < x < 60 else 0.5), x + 1, 50, "#8e2a22", 1.2)
    s.circle(42, 44, 4, "#ff8a8a", opacity=0.45)
    s.circle(68, 44, 4, "#ff8a8a", opacity=0.45)


@prop("star_balloon", 100, 190, [9, 26], "星星氣球")
def star_balloon(s):
    s.path("M50,96 Q40,130 54,156 Q64,174 50,188", "none", stroke="#f6efe0", stroke_width=2)
    s.path("M50,96 Q40,130 54,156 Q64,174 50,188", "none", stroke="#8a7a60", stroke_width=0.8, opacity=0.6)
    foil = s.lin(8, 6, 92, 96, [(0, "#ffd0e8"), (0.4, "#f068a8"), (1, "#9a1a5a")])
    s.outlined("poly", star_points(50, 52, 46, 21), fill=foil, width=3)
    s.poly(star_points(50, 52, 30, 13), "none", stroke="#ffe0f0", stroke_width=2, opacity=0.6)
    s.path("M30,34 L46,14 L50,30 Z", "#ffffff", opacity=0.55)
    s.outlined("poly", [(46, 92), (54, 92), (50, 100)], fill="#c23a7a", width=1.5)


@prop("popcorn_box", 96, 124, [4], "爆米花", kind="clutter")
def popcorn_box(s):
    s.soft_shadow(48, 116, 36, 6, 0.3)
    rng = s.rng
    for _ in range(26):
        x, y = rng.uniform(20, 76), rng.uniform(14, 44)
        s.outlined("circle", x, y, rng.uniform(6, 9), fill=rng.choice(["#fff6d8", "#fbe8a8", "#ffffff"]), width=1.2)
    s.outlined("path", "M14,38 L82,38 L72,116 L24,116 Z", fill="#f6f2ea")
    for k in range(4):
        x0 = 14 + k * 17
        s.poly([(x0 + 3, 38), (x0 + 12, 38), (24 + k * 12.5 + 8, 116), (24 + k * 12.5, 116)], "#d62a2a")
    s.path("M14,38 L82,38 L72,116 L24,116 Z", "none", stroke=OUTLINE, stroke_width=2.5)
    s.path("M20,44 L28,110", "none", stroke="#ffffff", stroke_width=3, opacity=0.5)


@prop("round_balloon", 80, 180, [26], "氣球", kind="clutter")
def round_balloon(s):
    s.path("M40,86 Q30,120 44,146 Q54,164 40,178", "none", stroke="#f6efe0", stroke_width=2)
    body = s.rad(28, 30, 56, [(0, "#bfe6ff"), (0.5, "#3a9ad8"), (1, "#1a4a7a")])
    s.outlined("path", "M40,6 Q74,6 74,42 Q74,70 40,84 Q6,70 6,42 Q6,6 40,6 Z", fill=body, width=3)
    s.ellipse(26, 28, 8, 13, "#ffffff", opacity=0.6, transform="rotate(20 26 28)")
    s.outlined("poly", [(36, 84), (44, 84), (40, 92)], fill="#1a4a7a", width=1.5)


@prop("soda_cup", 70, 130, [], "汽水杯", kind="clutter")
def soda_cup(s):
    s.soft_shadow(35, 124, 28, 5, 0.3)
    s.line(42, 4, 36, 40, "#e8e8e8", 6)
    s.line(42, 4, 36, 40, "#d62a2a", 6, stroke_dasharray="5 5")
    s.outlined("ellipse", 35, 34, 28, 7, fill="#f4f4ee", width=2)
    cup = s.lin(8, 0, 62, 0, [(0, "#ffffff"), (0.6, "#e2ddd3"), (1, "#a8a29a")])
    s.outlined("path", "M8,38 L62,38 L54,122 L16,122 Z", fill=cup)
    s.path("M12,62 Q35,54 58,62 L56,80 Q35,72 14,80 Z", "#2f7ab8")
    s.path("M14,44 L20,116", "none", stroke="#ffffff", stroke_width=3, opacity=0.5)


# --------------------------------------------------------------------------------
# the clock tower: time running out, what freed Lin, the broken clockwork, his hidden proof
# --------------------------------------------------------------------------------

@prop("pocket_watch", 96, 130, [25, 7], "懷錶")
def pocket_watch(s):
    s.soft_shadow(50, 122, 36, 6, 0.3)
    gold = s.lin(10, 20, 86, 120, [(0, "#fff1a8"), (0.4, "#e8b838"), (1, "#8c6410")])
    # the chain curling away from the bow
    s.path("M48,20 Q30,6 18,16 Q8,26 16,36", "none", stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
    s.path("M48,20 Q30,6 18,16 Q8,26 16,36", "none", stroke="#e8b838", stroke_width=3, stroke_linecap="round",
           stroke_dasharray="4 2")
    s.outlined("circle", 48, 20, 7, fill="none", width=2)
    s.circle(48, 20, 7, "none", stroke="#e8b838", stroke_width=3)
    s.outlined("rect", 42, 24, 12, 10, fill=gold, rx=3, width=2)
    s.outlined("circle", 48, 76, 42, fill=gold)
    s.outlined("circle", 48, 76, 33, fill="#fbf8ef", width=2)
    for a in range(0, 360, 30):
        r0 = 26 if a % 90 else 23
        x0, y0 = 48 + r0 * math.sin(math.radians(a)), 76 - r0 * math.cos(math.radians(a))
        x1, y1 = 48 + 29 * math.sin(math.radians(a)), 76 - 29 * math.cos(math.radians(a))
        s.line(x0, y0, x1, y1, "#2a1f1a", 2 if a % 90 else 3)
    # ten to twelve
    s.line(48, 76, 48, 52, "#2a1f1a", 2.5)
    s.line(48, 76, 36, 62, "#2a1f1a", 3.5)
    s.circle(48, 76, 3, "#c9261c")
    s.path("M22,60 Q30,42 50,40", "none", stroke="#ffffff", stroke_width=3, opacity=0.55, stroke_linecap="round")
    s.sparkle(78, 48, 8)


@prop("pliers", 170, 70, [20, 38], "鉗子")
def pliers(s):
    s.soft_shadow(86, 60, 78, 7, 0.3)
    grip = s.lin(0, 20, 0, 64, [(0, "#7ec0e8"), (0.5, "#2f7ab8"), (1, "#163e66")])
    s.outlined("path", "M70,30 L156,16 Q166,16 164,24 Q162,30 154,30 L74,40 Z", fill=grip)
    s.outlined("path", "M70,42 L152,52 Q162,56 158,62 Q154,66 146,64 L68,50 Z", fill=grip)
    jaw = s.lin(0, 24, 0, 52, [(0, "#eef1f4"), (0.5, "#9aa3ab"), (1, "#4a5259")])
    s.outlined("path", "M8,36 Q10,28 30,30 L76,32 L76,40 L30,40 Q14,40 8,36 Z", fill=jaw)
    s.outlined("path", "M8,38 Q12,46 30,44 L76,44 L76,40 L30,40 Q14,40 8,38 Z", fill=jaw)
    for x in range(16, 44, 6):
        s.line(x, 37, x + 2, 41, "#4a5259", 1.2)
    s.outlined("circle", 72, 40, 8, fill="#c8d0d6", width=2)
    s.circle(72, 40, 2.5, "#4a5259")
    s.path("M80,32 L152,20", "none", stroke="#d8f0ff", stroke_width=2.5, opacity=0.6, stroke_linecap="round")


def _gear(s, cx, cy, r_out, r_in, teeth, fill, rot=0.0, hub=0.35, bend=0.0):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(rot + i * 90.0 / teeth)
        r = r_out if i % 4 in (1, 2) else r_in
        # a bent gear: one side pushed out of round
        r *= 1 + bend * max(0.0, math.cos(a - math.radians(40))) ** 6
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    s.outlined("poly", pts, fill=fill, width=2.5)
    s.circle(cx, cy, r_in * 0.78, "none", stroke=OUTLINE, stroke_width=1.5, opacity=0.6)
    s.outlined("circle", cx, cy, r_in * hub, fill="#5a4214", width=2)
    s.circle(cx, cy, r_in * hub * 0.4, "#1a120a")


@prop("bent_gear", 130, 120, [36, 18, 38], "變形的齒輪")
def bent_gear(s):
    s.soft_shadow(64, 112, 56, 7, 0.32)
    brass = s.lin(10, 10, 120, 110, [(0, "#fbe39a"), (0.45, "#caa040"), (1, "#6a4a10")])
    _gear(s, 62, 58, 52, 42, 12, brass, rot=8, bend=0.34)
    # spokes, one snapped and bent
    for a in (0, 120):
        x, y = 62 + 34 * math.cos(math.radians(a + 30)), 58 + 34 * math.sin(math.radians(a + 30))
        s.line(62, 58, x, y, OUTLINE, 9)
        s.line(62, 58, x, y, "#b88a30", 5)
    s.polyline([(62, 58), (52, 80), (34, 82)], OUTLINE, 9)
    s.polyline([(62, 58), (52, 80), (34, 82)], "#b88a30", 5)
    s.outlined("circle", 62, 58, 13, fill="#8a6a20", width=2)
    s.circle(62, 58, 5, "#1a120a")
    s.path("M26,36 Q40,14 66,12", "none", stroke="#fff6c8", stroke_width=4, opacity=0.6, stroke_linecap="round")
    s.path("M98,82 l10,4 l-4,8 Z", "#2a1f1a", opacity=0.5)


@prop("dinner_invitation", 140, 104, [16, 19, 23], "晚宴請柬")
def dinner_invitation(s):
    s.soft_shadow(70, 96, 62, 6, 0.26)
    s.outlined("rect", 8, 10, 124, 84, fill=s.lin(0, 10, 0, 94, [(0, "#fbf6e6"), (1, "#e8dcc0")]), rx=3)
    s.rect(14, 16, 112, 72, "none", stroke="#c9a040", stroke_width=3)
    s.rect(19, 21, 102, 62, "none", stroke="#c9a040", stroke_width=1.2)
    for x, y in ((20, 22), (120, 22), (20, 82), (120, 82)):
        s.circle(x, y, 3, "#c9a040")
    s.rect(44, 28, 52, 6, "#8a5a14", rx=3)
    _scribble(s, 34, 46, 72, "#3a2a50", 0.85, 2.0)
    _scribble(s, 40, 58, 60, "#3a2a50", 0.85, 1.8)
    s.rect(52, 68, 36, 4, "#8a5a14", rx=2, opacity=0.7)
    # a red ribbon across the corner and its wax seal
    s.poly([(96, 10), (112, 10), (132, 30), (132, 46)], "#b3212c", stroke=OUTLINE, stroke_width=1.5)
    s.outlined("circle", 112, 78, 12, fill="#a3111c", width=2)
    s.circle(112, 78, 7, "none", stroke="#e04a4a", stroke_width=1.5)
    s.circle(108, 74, 2.5, "#ffffff", opacity=0.4)


@prop("police_cap", 150, 104, [29], "警帽")
def police_cap(s):
    s.soft_shadow(76, 96, 66, 7, 0.32)
    navy = s.lin(0, 10, 0, 70, [(0, "#3a4a7a"), (1, "#141c3a")])
    s.outlined("path", "M16,44 Q10,14 76,10 Q142,12 136,44 Q110,56 76,56 Q40,56 16,44 Z", fill=navy)
    s.path("M28,30 Q76,18 124,30", "none", stroke="#5a6aa0", stroke_width=3, opacity=0.6)
    s.outlined("path", "M18,44 Q76,60 134,44 L132,62 Q76,74 20,62 Z", fill="#1a1a24")
    s.path("M20,52 Q76,66 132,52", "none", stroke="#e0c060", stroke_width=3)
    s.outlined("path", "M20,62 Q76,76 132,62 Q140,74 128,86 Q76,100 28,88 Q12,76 20,62 Z",
               fill=s.lin(0, 62, 0, 98, [(0, "#2a2a30"), (1, "#050508")]))
    s.path("M36,74 Q76,86 118,74", "none", stroke="#6a6a80", stroke_width=2.5, opacity=0.6)
    # the badge on the front: a shield
    s.outlined("path", "M64,24 L88,24 L88,40 Q88,50 76,56 Q64,50 64,40 Z",
               fill=s.lin(64, 24, 88, 56, [(0, "#fff1a8"), (0.5, "#e0b030"), (1, "#8a6410")]), width=2)
    s.path("M70,30 L82,30 L82,40 Q82,46 76,50 Q70,46 70,40 Z", "#b8862a", opacity=0.8)


@prop("padlock", 90, 120, [38], "大鎖")
def padlock(s):
    s.soft_shadow(45, 112, 34, 6, 0.3)
    s.path("M22,54 L22,34 Q22,8 45,8 Q68,8 68,34 L68,54", "none", stroke=OUTLINE, stroke_width=14)
    s.path("M22,54 L22,34 Q22,8 45,8 Q68,8 68,34 L68,54", "none", stroke="#b8c0c7", stroke_width=8)
    s.path("M26,40 L26,32 Q26,14 42,12", "none", stroke="#ffffff", stroke_width=2.5, opacity=0.7)
    body = s.lin(8, 0, 82, 0, [(0, "#8a969e"), (0.3, "#4a5259"), (1, "#1e2226")])
    s.outlined("rect", 8, 50, 74, 60, fill=body, rx=8)
    for y in (62, 98):
        s.line(12, y, 78, y, "#0e1012", 2, opacity=0.6)
    s.outlined("circle", 45, 76, 8, fill="#15181b", width=2)
    s.poly([(42, 80), (48, 80), (50, 94), (40, 94)], "#15181b")
    s.rect(12, 54, 8, 52, "#ffffff", rx=4, opacity=0.2)


@prop("key_ring", 120, 110, [38], "一串鑰匙")
def key_ring(s):
    s.soft_shadow(60, 102, 50, 6, 0.3)
    s.circle(40, 30, 20, "none", stroke=OUTLINE, stroke_width=6)
    s.circle(40, 30, 20, "none", stroke="#c8d0d6", stroke_width=3)
    for i, (a, c) in enumerate(((20, "#caa040"), (55, "#aab3bb"), (90, "#b8702a"))):
        s.open(f"rotate({a} 40 30)")
        metal = s.lin(0, 22, 0, 40, [(0, shade(c, 0.5)), (0.5, c), (1, shade(c, -0.45))])
        s.outlined("circle", 64, 30, 10, fill=metal, width=2)
        s.circle(64, 30, 3.5, "#2a1f1a")
        s.outlined("path", "M72,26 L112,26 L112,34 L106,34 L106,40 L100,40 L100,34 L94,34 L94,38 L88,38 L88,34 "
                           "L72,34 Z", fill=metal, width=2)
        s.close()
    s.path("M26,18 Q34,10 44,10", "none", stroke="#ffffff", stroke_width=2, opacity=0.8)


@prop("oil_can", 110, 110, [], "油壺", kind="clutter")
def oil_can(s):
    s.soft_shadow(50, 102, 40, 6, 0.3)
    s.outlined("path", "M60,44 L104,14 L106,18 L66,52 Z", fill="#8a969e", width=2)
    body = s.lin(10, 0, 80, 0, [(0, "#e8705a"), (0.5, "#b8321e"), (1, "#6a1408")])
    s.outlined("path", "M14,96 Q10,64 30,50 L62,50 Q82,64 78,96 Z", fill=body)
    s.outlined("ellipse", 46, 96, 32, 7, fill="#6a1408")
    s.outlined("path", "M78,64 Q98,66 94,84 Q90,96 76,92", fill="none", width=6)
    s.path("M78,64 Q98,66 94,84 Q90,96 76,92", "none", stroke="#b8321e", stroke_width=3)
    s.outlined("rect", 38, 40, 16, 12, fill="#8a969e", rx=2, width=2)
    s.path("M22,90 Q20,68 34,56", "none", stroke="#ffc0a8", stroke_width=3, opacity=0.6)


@prop("lantern", 84, 140, [], "提燈", kind="clutter")
def lantern(s):
    s.soft_shadow(42, 134, 32, 5, 0.3)
    s.glow(42, 80, 50, "#ffcc66", 0.45)
    s.path("M20,30 Q42,0 64,30", "none", stroke=OUTLINE, stroke_width=4)
    s.outlined("rect", 18, 28, 48, 12, fill="#3a4046", rx=3)
    s.outlined("path", "M22,40 L62,40 Q74,80 62,118 L22,118 Q10,80 22,40 Z", fill="#fff1c0", opacity=0.85)
    s.path("M42,66 Q50,80 42,94 Q34,80 42,66 Z", "#ffb030")
    for x in (22, 42, 62):
        s.line(x, 40, x, 118, "#3a4046", 3)
    s.outlined("rect", 14, 116, 56, 14, fill="#3a4046", rx=3)


# --------------------------------------------------------------------------------
# the mayor's dinner: names at the top table, jewels, the inside men, the scar
# --------------------------------------------------------------------------------

@prop("place_card", 120, 84, [16, 23, 19], "座位名卡")
def place_card(s):
    s.soft_shadow(60, 76, 54, 6, 0.28)
    # a folded card standing as a tent: the back leaf shows above the front
    s.outlined("poly", [(14, 22), (106, 22), (112, 70), (8, 70)], fill="#e8dcc0")
    s.outlined("poly", [(8, 30), (112, 30), (106, 74), (14, 74)],
               fill=s.lin(0, 30, 0, 74, [(0, "#fffaf0"), (1, "#efe4cc")]))
    s.poly([(8, 30), (112, 30), (111, 34), (9, 34)], "#c9a040")
    s.rect(20, 64, 80, 2, "#c9a040", opacity=0.8)
    _scribble(s, 28, 50, 64, "#2a2040", 0.9, 2.4)
    s.circle(60, 40, 3, "#c9a040")


@prop("pearl_necklace", 130, 110, [7, 8], "珍珠項鍊")
def pearl_necklace(s):
    s.soft_shadow(64, 100, 54, 6, 0.26)
    pearl = lambda x, y, r: s.rad(x - r * 0.35, y - r * 0.35, r * 1.3,
                                  [(0, "#ffffff"), (0.5, "#f2ece4"), (1, "#b8ae9e")])
    # the strand lies in a loose loop, open at the clasp, sagging toward the viewer
    n = 34
    for i in range(n):
        a = math.radians(-120 + i * 330 / n)
        x = 64 + 52 * math.cos(a)
        y = 50 + 34 * math.sin(a) + 6 * max(0.0, math.sin(a)) ** 3
        s.outlined("circle", x, y, 5.6, fill=pearl(x, y, 5.6), width=1.1)
    s.outlined("rect", 34, 10, 12, 8, fill="#e8b838", rx=2, width=1.5, transform="rotate(-30 40 14)")
    # a drop pendant where the strand hangs lowest
    s.line(64, 90, 64, 96, "#c9a040", 2)
    s.outlined("path", "M64,95 L56,102 L64,110 L72,102 Z", fill="#c9f2ff", width=1.5)
    s.poly([(56, 102), (64, 95), (64, 102)], "#ffffff", opacity=0.8)
    s.sparkle(104, 26, 9)
    s.sparkle(20, 70, 6, opacity=0.8)


@prop("access_pass", 130, 120, [6, 13, 23], "貴賓通行證")
def access_pass(s):
    s.soft_shadow(66, 112, 54, 6, 0.26)
    s.path("M20,8 Q40,40 52,46 M110,8 Q90,40 78,46", "none", stroke="#5a2a8a", stroke_width=6, stroke_linecap="round")
    s.outlined("rect", 56, 40, 18, 12, fill="#c8d0d6", rx=3, width=1.8)
    s.outlined("rect", 10, 50, 110, 60, fill="#fbfbf6", rx=6)
    s.rect(10, 50, 110, 16, "#5a2a8a", rx=6)
    s.rect(10, 58, 110, 8, "#5a2a8a")
    s.rect(40, 54, 50, 6, "#e8c060", rx=3)
    s.rect(18, 72, 28, 32, "#c9d6df", stroke="#6a7b88", stroke_width=1.5)
    s.circle(32, 84, 6, "#3a2c24")
    s.path("M22,104 Q24,94 32,92 Q40,94 42,104 Z", "#3a2c24")
    for i, w in enumerate((56, 44, 50)):
        s.rect(54, 76 + i * 9, w, 4, "#4a5660", rx=2, opacity=0.75)
    # the city crest in gold
    s.outlined("path", "M100,96 L112,96 L112,102 Q112,108 106,110 Q100,108 100,102 Z", fill="#e0b030", width=1.2)


@prop("fake_warrant_card", 150, 104, [13, 6, 9], "假警員證")
def fake_warrant_card(s):
    s.soft_shadow(76, 96, 66, 6, 0.3)
    leather = s.lin(0, 10, 0, 94, [(0, "#4a3428"), (1, "#1e140e")])
    s.outlined("rect", 8, 10, 134, 84, fill=leather, rx=6)
    s.line(75, 12, 75, 92, "#0e0806", 2.5)
    # left leaf: the card with photo
    s.outlined("rect", 14, 18, 56, 68, fill="#eef2f4", rx=3, width=1.8)
    s.rect(14, 18, 56, 12, "#2a4a7a", rx=3)
    s.rect(20, 34, 22, 26, "#c9d6df", stroke="#6a7b88", stroke_width=1.2)
    s.circle(31, 43, 5, "#3a2c24")
    s.path("M23,60 Q24,52 31,50 Q38,52 39,60 Z", "#3a2c24")
    s.line(34, 40, 37, 47, "#8e2a22", 1.4)
    for i, w in enumerate((20, 16, 22)):
        s.rect(46, 36 + i * 8, w, 3, "#4a5660", rx=1.5, opacity=0.8)
    s.rect(20, 68, 44, 3, "#4a5660", rx=1.5, opacity=0.6)
    s.rect(20, 75, 30, 3, "#4a5660", rx=1.5, opacity=0.6)
    # right leaf: the star badge, dull brass and a little crooked on its leather
    star = s.lin(84, 18, 136, 86, [(0, "#d8c078"), (0.5, "#a8862a"), (1, "#6a4a10")])
    s.outlined("poly", star_points(108, 52, 28, 12, rot=-84), fill=star, width=2)
    s.outlined("circle", 108, 52, 10, fill="#8a6a20", width=1.5)
    s.poly(star_points(108, 52, 7, 3, rot=-84), "#c8a860")
    s.path("M12,14 L70,14", "none", stroke="#8a6a50", stroke_width=2, opacity=0.5)


@prop("gala_photo", 120, 150, [35, 10, 24], "晚宴合照")
def gala_photo(s):
    s.soft_shadow(60, 144, 50, 5, 0.25)
    gilt = s.lin(0, 0, 120, 150, [(0, "#fff1a8"), (0.4, "#d9a22c"), (1, "#7a5410")])
    s.outlined("rect", 4, 4, 112, 136, fill=gilt)
    s.rect(12, 12, 96, 120, "#7a5410", opacity=0.5)
    s.rect(16, 16, 88, 112, s.lin(0, 16, 0, 128, [(0, "#c8b8a0"), (1, "#6a5a48")]))
    # a man in a dinner jacket raising a glass; a scar down his cheek
    s.path("M22,128 Q26,92 60,88 Q94,92 98,128 Z", "#1a1a20", stroke=OUTLINE, stroke_width=1.5)
    s.poly([(52, 90), (60, 112), (68, 90)], "#f4f0e8")
    s.poly([(55, 92), (60, 97), (65, 92), (60, 88)], "#1a1a20")
    s.outlined("ellipse", 60, 62, 18, 23, fill="#e2aa84", width=1.8)
    s.path("M41,56 Q40,34 60,34 Q82,34 79,56 Q72,44 60,44 Q48,44 41,56 Z", "#2a2420")
    s.circle(53, 62, 2, "#1a1412")
    s.circle(67, 62, 2, "#1a1412")
    s.path("M53,75 Q60,79 67,75", "none", stroke="#6a3a2a", stroke_width=2)
    s.path("M70,56 L74,78", "none", stroke="#9e2a22", stroke_width=2.6, stroke_linecap="round")
    for t in (0.25, 0.55, 0.85):
        x, y = 70 + 4 * t, 56 + 22 * t
        s.line(x - 3, y + 1, x + 3, y - 1, "#9e2a22", 1.3)
    s.outlined("path", "M88,74 L98,74 L95,86 L93,86 L93,100 L97,102 L89,102 L91,100 L91,86 Z", fill="#f2e6f0",
               width=1.2)
    s.path("M89,76 L97,76 L95,84 L91,84 Z", "#8a1a2a")
    s.path("M16,16 L60,16 L16,60 Z", "#ffffff", opacity=0.14)


@prop("wine_glass", 60, 130, [], "紅酒杯", kind="clutter")
def wine_glass(s):
    s.soft_shadow(30, 124, 24, 5, 0.28)
    s.outlined("ellipse", 30, 120, 22, 6, fill="#e8eef2", width=2)
    s.line(30, 70, 30, 118, OUTLINE, 6)
    s.line(30, 70, 30, 118, "#e8eef2", 3)
    s.outlined("path", "M8,10 L52,10 Q56,48 30,70 Q4,48 8,10 Z", fill="#e8f2f8", opacity=0.85)
    s.path("M10,34 L50,34 Q52,52 30,66 Q8,52 10,34 Z", s.lin(0, 34, 0, 66, [(0, "#b8283a"), (1, "#5a0a16")]))
    s.ellipse(30, 34, 20, 3.5, "#d84a5a", opacity=0.8)
    s.path("M14,14 Q12,34 20,52", "none", stroke="#ffffff", stroke_width=3, opacity=0.7, stroke_linecap="round")


@prop("dinner_plate", 150, 90, [], "餐盤", kind="clutter")
def dinner_plate(s):
    s.soft_shadow(74, 80, 68, 7, 0.25)
    s.outlined("ellipse", 70, 48, 62, 28, fill=s.lin(0, 20, 0, 76, [(0, "#ffffff"), (1, "#d8d4cc")]))
    s.ellipse(70, 48, 44, 19, "#f4f2ee", stroke="#c9a040", stroke_width=1.5)
    # a folded napkin on the plate and a fork beside it (no knife on this table)
    s.outlined("poly", [(48, 52), (70, 30), (92, 52), (70, 60)], fill="#b3212c", width=1.8)
    s.poly([(70, 30), (92, 52), (70, 60)], "#7a1018", opacity=0.6)
    s.line(140, 20, 136, 78, OUTLINE, 5)
    s.line(140, 20, 136, 78, "#d8dde0", 2.5)
    for dx in (-4, 0, 4):
        s.line(140 + dx, 12, 140 + dx * 0.5, 24, "#aab3bb", 1.8)
    s.path("M22,38 Q40,22 70,20", "none", stroke="#ffffff", stroke_width=3, opacity=0.8, stroke_linecap="round")


@prop("top_hat", 120, 110, [], "禮帽", kind="clutter")
def top_hat(s):
    s.soft_shadow(60, 102, 54, 6, 0.3)
    s.outlined("ellipse", 60, 88, 54, 14, fill="#1a1a20")
    silk = s.lin(26, 0, 94, 0, [(0, "#4a4a58"), (0.3, "#2a2a34"), (1, "#0a0a0e")])
    s.outlined("path", "M28,14 Q60,6 92,14 L88,86 Q60,94 32,86 Z", fill=silk)
    s.outlined("ellipse", 60, 14, 32, 7, fill="#2a2a34")
    s.path("M31,68 Q60,76 89,68 L88,80 Q60,88 32,80 Z", "#6a1a2a")
    s.path("M36,20 L38,64", "none", stroke="#8a8aa0", stroke_width=3, opacity=0.5)
