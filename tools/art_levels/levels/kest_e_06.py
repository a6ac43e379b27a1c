"""KestE level 6: the fair on the seafront, at night.

A lit carousel in the middle under a striped canopy, the ferris wheel turning behind on
the left, a prize booth with its awning on the right, a popcorn cart at the front left,
strings of bulbs overhead and a wet plaza that holds every light. The sky is left with
small dots and four-pointed glints only: the five-pointed stars of this level are clues.
"""

import math

from scenery import MAP, dust_motes, light_beam, shadow_blob, vignette
from svgkit import OUTLINE, mix, shade

LEVEL = {"chapter": "KestE", "number": 6, "folder": "kest_e_06", "isShake": False, "showtalkpop": True,
         "HideTag": False}

HORIZON = 1060
CAROUSEL = (1000, 1390)   # centre of the platform's top
BULB = "#fff0b0"


def _sky(s):
    s.rect(0, 0, MAP, HORIZON + 40, s.lin(0, 0, 0, HORIZON, [(0, "#080a24"), (0.6, "#24185a"), (1, "#6a2a6a")]))
    rng = s.rng
    for _ in range(120):
        x, y = rng.uniform(0, MAP), rng.uniform(0, HORIZON - 200)
        s.circle(x, y, rng.uniform(1.2, 3.0), "#f4f0ff", opacity=round(rng.uniform(0.3, 0.9), 2))
    for x, y, r in ((1500, 130, 12), (300, 260, 9), (1880, 420, 10)):
        s.sparkle(x, y, r, "#ffffff", 0.8)
    # a crescent moon
    s.glow(1620, 240, 160, "#d8d0ff", 0.35)
    s.circle(1620, 240, 62, "#f6f0d8")
    s.circle(1648, 226, 56, "#1a1448")
    # the town and the sea wall along the horizon
    for x, w, h in ((0, 180, 120), (170, 140, 180), (1180, 200, 150), (1380, 160, 210), (1540, 220, 130),
                    (1760, 150, 190), (1900, 160, 140)):
        s.rect(x, HORIZON - h, w, h + 40, "#1a1236")
        for wy in range(int(HORIZON - h + 24), HORIZON - 10, 34):
            for wx in range(x + 16, x + w - 20, 30):
                if (wx * 3 + wy) % 5 < 2:
                    s.rect(wx, wy, 12, 16, "#ffd88a", opacity=0.7)


def _ferris_wheel(s):
    cx, cy, r = 470, 560, 400
    # the legs
    for dx in (-230, 230):
        s.line(cx, cy, cx + dx, HORIZON + 60, "#2a1a4a", 22)
        s.line(cx, cy, cx + dx, HORIZON + 60, "#4a3a7a", 10)
    s.circle(cx, cy, r, "none", stroke="#3a2a6a", stroke_width=14)
    s.circle(cx, cy, r - 40, "none", stroke="#3a2a6a", stroke_width=6)
    for i in range(16):
        a = math.radians(i * 22.5 + 6)
        s.line(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), "#3a2a6a", 5)
    # bulbs along the rim, alternating warm and pink
    for i in range(64):
        a = math.radians(i * 360 / 64)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        s.circle(x, y, 6, BULB if i % 2 else "#ff9ad8")
    s.glow(cx, cy, r + 60, "#ff9ad8", 0.12)
    for i in range(12):
        a = math.radians(i * 30 + 15)
        x, y = cx + (r + 10) * math.cos(a), cy + (r + 10) * math.sin(a)
        c = ["#e84a5a", "#3a9ad8", "#f2b541", "#3aa86a"][i % 4]
        s.line(x, y, x, y + 26, "#2a1a4a", 4)
        s.outlined("path", f"M{x - 34},{y + 26} L{x + 34},{y + 26} L{x + 26},{y + 80} Q{x},{y + 90} {x - 26},{y + 80} Z",
                   fill=c, width=3)
        s.rect(x - 22, y + 34, 44, 18, "#ffe8a0", opacity=0.7)
    s.outlined("circle", cx, cy, 40, fill="#5a4a8a", width=4)
    s.circle(cx, cy, 14, BULB)


def _ground(s):
    s.rect(0, HORIZON, MAP, MAP - HORIZON, s.lin(0, HORIZON, 0, MAP, [(0, "#2a2040"), (0.4, "#3a3050"), (1, "#1e1a2a")]))
    # paving rows, wider toward the viewer
    y, h = HORIZON + 10, 14.0
    row = 0
    while y < MAP:
        s.line(0, y, MAP, y, "#141020", 2, opacity=0.6)
        w = h * 3.2
        x = (row % 2) * w / 2
        while x < MAP:
            s.line(x, y, x, y + h, "#141020", 1.5, opacity=0.45)
            x += w
        y += h
        h *= 1.12
        row += 1
    # light pooled round the carousel and the booth
    s.ellipse(1000, 1500, 900, 260, s.rad(1000, 1500, 900, [(0, "#ffc870", 0.35), (1, "#ffc870", 0)], sy=0.3))
    s.ellipse(1850, 1560, 400, 150, s.rad(1850, 1560, 400, [(0, "#ff80c0", 0.25), (1, "#ff80c0", 0)], sy=0.35))
    # puddles holding the lights
    for cx, cy, rx, ry, c in ((620, 1820, 240, 46, "#ffc870"), (1420, 1900, 280, 52, "#ff80c0"),
                              (260, 1560, 150, 30, "#8ab0ff")):
        s.ellipse(cx, cy, rx, ry, s.box_rad([(0, c, 0.5), (0.6, "#4a4a7a", 0.4), (1, "#2a2a40", 0.2)]))
        s.ellipse(cx, cy, rx, ry, "none", stroke="#d8d8ff", stroke_width=1.5, opacity=0.35)
    rng = s.rng
    for _ in range(140):
        x, y = rng.uniform(0, MAP), rng.uniform(HORIZON + 80, MAP)
        c = rng.choice(["#ff5a8a", "#5ad8ff", "#ffe05a", "#8aff8a", "#ffffff"])
        s.rect(x, y, rng.uniform(4, 9), rng.uniform(3, 6), c, opacity=0.55,
               transform=f"rotate({rng.uniform(0, 180):.0f} {x:.0f} {y:.0f})")
    # a power cable snaking over the plaza
    s.path("M0,1660 Q300,1600 520,1680 Q760,1760 900,1700", "none", stroke="#0e0c14", stroke_width=10)


def _horse(s, x, y, k, facing, colour):
    """A carousel horse in mid-gallop on its pole."""
    s.open(f"translate({x:.1f} {y:.1f}) scale({k * facing:.3f} {k:.3f})")
    body = s.lin(-60, -30, 60, 30, [(0, shade(colour, 0.4)), (1, shade(colour, -0.25))])
    s.outlined("path", "M-40,-4 L-78,40 L-66,46 L-34,14 Z", fill=body, width=3)
    s.outlined("path", "M36,0 L70,34 L60,42 L28,16 Z", fill=body, width=3)
    s.outlined("ellipse", 0, 0, 62, 30, fill=body, width=3.5)
    s.outlined("path", "M40,-14 Q56,-60 80,-70 Q100,-66 104,-50 L84,-40 Q70,-30 62,0 Z", fill=body, width=3.5)
    s.outlined("path", "M-20,14 L-30,62 L-20,64 L-8,20 Z", fill=body, width=3)
    s.outlined("path", "M22,16 L30,60 L40,58 L34,14 Z", fill=body, width=3)
    s.path("M44,-30 Q40,-64 76,-76 Q64,-54 58,-28 Z", "#c22a4a")
    s.outlined("path", "M-58,-8 Q-96,0 -92,44 Q-74,20 -60,8 Z", fill="#c22a4a", width=2.5)
    s.outlined("path", "M-18,-30 Q0,-40 18,-30 L20,10 L-20,10 Z", fill="#2a6ab8", width=2.5)
    s.rect(-22, -4, 44, 6, "#f2b541")
    s.circle(88, -58, 3.5, OUTLINE)
    s.close()


def _carousel(s):
    cx, cy = CAROUSEL
    rx, ry = 540, 96
    top = 560
    rim_y = 800
    shadow_blob(s, cx, cy + 70, 640, 90, 0.55)
    # platform: a low drum with a wooden deck
    s.ellipse(cx, cy + 50, rx, ry, "#3a1e2a", stroke=OUTLINE, stroke_width=4)
    s.rect(cx - rx, cy, 2 * rx, 50, s.lin(0, cy, 0, cy + 50, [(0, "#c22a4a"), (1, "#6a1028")]))
    for i in range(24):
        x = cx - rx + (i + 0.5) * 2 * rx / 24
        s.circle(x, cy + 25, 5, BULB)
    s.line(cx - rx, cy, cx - rx, cy + 50, OUTLINE, 4)
    s.line(cx + rx, cy, cx + rx, cy + 50, OUTLINE, 4)
    s.outlined("ellipse", cx, cy, rx, ry, fill=s.lin(0, cy - ry, 0, cy + ry, [(0, "#8a5a3a"), (1, "#c8905a")]), width=4)
    s.ellipse(cx, cy, rx * 0.88, ry * 0.82, "none", stroke="#6a3a22", stroke_width=3, opacity=0.6)
    # the underside of the canopy, lit with rows of bulbs
    s.poly([(cx - rx - 30, rim_y), (cx, rim_y - 120), (cx + rx + 30, rim_y), (cx, rim_y + 60)], "#2a1030")
    for ring, ky in ((0.7, 0.55), (0.45, 0.32)):
        for i in range(18):
            a = math.radians(i * 20)
            s.circle(cx + (rx + 20) * ring * math.cos(a), rim_y - 30 + 90 * ky * math.sin(a), 5, BULB, opacity=0.9)
    # back poles and horses, half hidden by the centre column
    for i, (a, c) in enumerate(((200, "#d8c8e8"), (250, "#e8d8b8"), (290, "#c8e0e8"), (340, "#e8d0d0"))):
        t = math.radians(a)
        x = cx + rx * 0.78 * math.cos(t)
        y = cy + ry * 0.78 * math.sin(t)
        s.line(x, rim_y - 20, x, y, "#a88a30", 6)
        _horse(s, x, y - 190 - 30 * (i % 2), 0.75, 1 if math.cos(t) < 0 else -1, shade(c, -0.2))
    # the centre column with mirrored panels
    s.outlined("rect", cx - 70, rim_y - 40, 140, cy - rim_y + 20, fill=s.lin(cx - 70, 0, cx + 70, 0,
                                                                     [(0, "#6a2a5a"), (0.5, "#c84a8a"), (1, "#4a1a3a")]),
               width=4)
    for k in range(3):
        y = rim_y + 20 + k * 170
        s.rect(cx - 44, y, 88, 120, s.lin(0, y, 0, y + 120, [(0, "#c8e8ff"), (1, "#6a8ab8")]), stroke=OUTLINE,
               stroke_width=3)
        s.poly([(cx - 40, y + 6), (cx - 10, y + 6), (cx - 40, y + 60)], "#ffffff", opacity=0.5)
    # front poles and horses
    for i, (a, c) in enumerate(((150, "#f4f0e8"), (115, "#f4e4c8"), (75, "#e8f0f4"), (35, "#f4e8e8"),
                                (170, "#e8e0f4"), (10, "#f0f0e0"))):
        t = math.radians(a)
        x = cx + rx * 0.8 * math.cos(t)
        y = cy + ry * 0.8 * math.sin(t)
        s.line(x, rim_y + 40, x, y, OUTLINE, 11)
        s.line(x, rim_y + 40, x, y, "#e8c040", 6)
        s.line(x - 2, rim_y + 40, x - 2, y, "#fff4c0", 2, opacity=0.8)
        _horse(s, x, y - 200 - 50 * (i % 2), 1.05, 1 if math.cos(t) < 0 else -1, c)
    # the striped canopy and its scalloped valance, lined with bulbs
    stripes = 20
    for i in range(stripes):
        a0 = math.radians(180 - i * 180 / stripes)
        a1 = math.radians(180 - (i + 1) * 180 / stripes)
        p0 = (cx + (rx + 40) * math.cos(a0), rim_y + 60 * math.sin(a0))
        p1 = (cx + (rx + 40) * math.cos(a1), rim_y + 60 * math.sin(a1))
        s.poly([(cx, top), p0, p1], "#c22a3a" if i % 2 else "#f6eee0", stroke=OUTLINE, stroke_width=2.5)
    s.poly([(cx, top), (cx - rx - 40, rim_y), (cx - rx + 80, rim_y - 30)], "#000000", opacity=0.15)
    for i in range(stripes):
        a0 = math.radians(180 - i * 180 / stripes)
        a1 = math.radians(180 - (i + 1) * 180 / stripes)
        x0, y0 = cx + (rx + 40) * math.cos(a0), rim_y + 60 * math.sin(a0)
        x1, y1 = cx + (rx + 40) * math.cos(a1), rim_y + 60 * math.sin(a1)
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        s.path(f"M{x0:.1f},{y0:.1f} L{x0:.1f},{y0 + 40:.1f} Q{mx:.1f},{my + 80:.1f} {x1:.1f},{y1 + 40:.1f} "
               f"L{x1:.1f},{y1:.1f} Z", "#f2b541" if i % 2 else "#2a6ab8", stroke=OUTLINE, stroke_width=2.5)
        s.circle(mx, my + 52, 6, BULB)
        s.circle(x0, y0 + 2, 5, BULB)
    s.glow(cx, rim_y + 30, 640, "#ffd890", 0.22, sy=0.4)
    # the finial: a gilded ball and a pennant
    s.line(cx, top, cx, top - 90, OUTLINE, 6)
    s.outlined("circle", cx, top - 10, 24, fill="#e8c040", width=3)
    s.outlined("poly", [(cx, top - 90), (cx + 70, top - 74), (cx, top - 58)], fill="#c22a3a", width=2.5)


def _booth(s):
    """The prize booth: a striped awning, a counter, bare shelves for the prizes."""
    x0, x1, y0, y1 = 1580, 2048, 700, 1560
    s.rect(x0 + 20, y0 + 120, x1 - x0, y1 - y0 - 120, s.lin(0, y0, 0, y1, [(0, "#3a1a4a"), (1, "#5a2a5a")]))
    for y in (960, 1150):
        s.outlined("rect", x0 + 40, y, x1 - x0 - 30, 20, fill="#8a5a34", width=3)
        for k in range(5):
            bx = x0 + 70 + k * 80
            c = ["#3a8ad8", "#e84a5a", "#f2b541", "#3aa86a", "#9a5ad8"][(k + y // 100) % 5]
            s.outlined("rect", bx, y - 70, 56, 70, fill=c, width=2.5)
            s.rect(bx + 24, y - 70, 8, 70, "#ffffff", opacity=0.6)
    s.glow(1820, 1000, 300, "#ff9ad8", 0.25)
    # awning
    for i in range(8):
        xa = x0 + i * 64
        s.poly([(xa, y0), (xa + 64, y0), (xa + 74, y0 + 120), (xa + 10, y0 + 120)], "#f6eee0" if i % 2 else "#e0307a",
               stroke=OUTLINE, stroke_width=3)
        s.path(f"M{xa + 10},{y0 + 120} Q{xa + 42},{y0 + 170} {xa + 74},{y0 + 120} Z", "#f6eee0" if i % 2 else "#e0307a",
               stroke=OUTLINE, stroke_width=3)
        s.circle(xa + 42, y0 + 150, 6, BULB)
    s.outlined("rect", x0 - 20, y0 - 120, x1 - x0 + 40, 120, fill="#2a1a4a", width=4)
    for k in range(9):
        s.circle(x0 + 20 + k * 56, y0 - 60, 14, ["#ff5a8a", "#5ad8ff", "#ffe05a"][k % 3], stroke=OUTLINE,
                 stroke_width=2)
    # the counter in front
    s.outlined("rect", x0, 1270, x1 - x0 + 20, 40, fill="#e8c040", width=4)
    s.outlined("rect", x0 + 10, 1310, x1 - x0, y1 - 1310, fill=s.lin(0, 1310, 0, y1, [(0, "#c22a4a"), (1, "#6a1028")]),
               width=4)
    for k in range(4):
        s.rect(x0 + 30 + k * 120, 1340, 90, y1 - 1370, "none", stroke="#f2b541", stroke_width=3, opacity=0.7)
    # the post holding the awning, with a coil of the bulb string
    s.outlined("rect", x0 - 30, y0 - 120, 26, y1 - y0 + 120, fill="#8a6a30", width=3)


def _popcorn_cart(s):
    x0, y0 = 60, 1330
    shadow_blob(s, x0 + 200, 1830, 240, 30, 0.55)
    for wx in (x0 + 70, x0 + 330):
        s.outlined("circle", wx, 1790, 46, fill="#2a1a20", width=4)
        s.circle(wx, 1790, 16, "#e8c040")
        for a in range(0, 360, 45):
            s.line(wx, 1790, wx + 40 * math.cos(math.radians(a)), 1790 + 40 * math.sin(math.radians(a)), "#e8c040", 3)
    s.outlined("rect", x0, y0 + 200, 400, 230, fill=s.lin(0, y0 + 200, 0, y0 + 430, [(0, "#e8304a"), (1, "#8a1028")]),
               width=4)
    for k in range(4):
        s.rect(x0 + 20 + k * 96, y0 + 220, 70, 190, "none", stroke="#f2b541", stroke_width=3, opacity=0.7)
    s.outlined("rect", x0 + 20, y0, 360, 200, fill="#f8f0d0", opacity=0.5, width=4)
    rng = s.rng
    for _ in range(70):
        x, y = rng.uniform(x0 + 34, x0 + 366), rng.uniform(y0 + 90, y0 + 192)
        s.circle(x, y, rng.uniform(7, 11), rng.choice(["#fff6d8", "#fbe8a8", "#ffffff"]), stroke="#c8a060",
                 stroke_width=0.8)
    s.rect(x0 + 20, y0, 360, 200, "none", stroke=OUTLINE, stroke_width=4)
    s.line(x0 + 200, y0, x0 + 200, y0 + 200, OUTLINE, 3)
    s.poly([(x0 + 30, y0 + 10), (x0 + 110, y0 + 10), (x0 + 30, y0 + 120)], "#ffffff", opacity=0.35)
    s.outlined("path", f"M{x0 - 20},{y0} L{x0 + 420},{y0} L{x0 + 380},{y0 - 70} L{x0 + 20},{y0 - 70} Z",
               fill="#e8304a", width=4)
    for k in range(5):
        s.rect(x0 + 40 + k * 72, y0 - 66, 36, 62, "#f6eee0", opacity=0.9)
    s.glow(x0 + 200, y0 + 100, 240, "#ffe0a0", 0.3)


def _bulb_strings(s):
    for (x0, y0), (x1, y1), sag in (((0, 120), (1000, 300), 120), ((1000, 300), (2048, 160), 140),
                                    ((-40, 420), (820, 520), 60), ((1300, 560), (2048, 480), 80)):
        n = 22
        pts = []
        for i in range(n + 1):
            t = i / n
            pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)))
        s.polyline(pts, "#141020", 3)
        for i, (x, y) in enumerate(pts[1:-1]):
            c = ["#ff9ad8", BULB, "#8ae0ff", "#ffe08a"][i % 4]
            s.glow(x, y + 10, 24, c, 0.5)
            s.outlined("ellipse", x, y + 10, 6, 9, fill=c, width=1.5)


def _bench_and_bin(s):
    """A park bench at the front right and a striped rubbish bin by the carousel."""
    x0, x1, seat = 1240, 1840, 1700
    shadow_blob(s, (x0 + x1) / 2, 1880, 340, 30, 0.5)
    for x in (x0 + 40, x1 - 60):
        s.outlined("path", f"M{x},{seat} L{x - 16},1870 L{x + 10},1870 L{x + 26},{seat} Z", fill="#2a2a3a", width=3)
        s.outlined("path", f"M{x + 10},{seat - 210} L{x},{seat} L{x + 22},{seat} L{x + 30},{seat - 210} Z",
                   fill="#2a2a3a", width=3)
    for k in range(3):
        y = seat - 200 + k * 54
        s.outlined("rect", x0, y, x1 - x0, 34, fill=s.lin(0, y, 0, y + 34, [(0, "#b87a48"), (1, "#7a4a28")]), rx=6,
                   width=3)
    s.outlined("poly", [(x0 - 20, seat), (x1 + 20, seat), (x1 + 40, seat + 40), (x0 - 40, seat + 40)],
               fill="#c88a58", width=3)
    s.outlined("rect", x0 - 40, seat + 40, x1 - x0 + 80, 24, fill="#7a4a28", width=3)
    # the bin
    bx, by = 880, 1560
    shadow_blob(s, bx, by + 250, 110, 20, 0.5)
    s.outlined("path", f"M{bx - 90},{by} L{bx + 90},{by} L{bx + 76},{by + 240} L{bx - 76},{by + 240} Z",
               fill="#2a6ab8", width=4)
    for k in range(3):
        y = by + 40 + k * 70
        s.poly([(bx - 88 + k * 4, y), (bx + 88 - k * 4, y), (bx + 86 - k * 4, y + 30), (bx - 86 + k * 4, y + 30)],
               "#f6eee0")
    s.outlined("ellipse", bx, by, 96, 20, fill="#1a3a6a", width=4)


def _lamp_post(s, x, y_top, y_base):
    s.line(x, y_top, x, y_base, OUTLINE, 16)
    s.line(x, y_top, x, y_base, "#3a3a5a", 9)
    s.outlined("ellipse", x, y_base, 30, 10, fill="#2a2a40", width=3)
    s.glow(x, y_top, 140, "#fff0b0", 0.5)
    s.outlined("circle", x, y_top, 26, fill="#fff8d8", width=3)
    s.outlined("rect", x - 18, y_top + 20, 36, 12, fill="#3a3a5a", width=2.5)


def background(s):
    _sky(s)
    _ferris_wheel(s)
    _ground(s)
    # tents beyond the plaza
    for x, w, c in ((760, 300, "#3a6ab8"), (1320, 260, "#3aa86a")):
        s.outlined("poly", [(x, HORIZON + 30), (x + w / 2, HORIZON - 130), (x + w, HORIZON + 30)], fill=c, width=3)
        s.poly([(x + w / 2, HORIZON - 130), (x + w * 0.62, HORIZON + 30), (x + w * 0.5, HORIZON + 30)], "#f6eee0",
               opacity=0.5)
    _booth(s)
    _carousel(s)
    _popcorn_cart(s)
    _bench_and_bin(s)
    _bulb_strings(s)
    light_beam(s, [(880, 820), (1120, 820), (1500, 1480), (500, 1480)], colour="#ffe0a0", opacity=0.1,
               start=(1000, 820), end=(1000, 1480))
    dust_motes(s, (200, 700, 1800, 1600), 60, "#ffe8c0", 0.45)
    vignette(s, 0.6, "#05040e")


SPRITES = [
    # stage 0: what the lookouts watch and listen with
    {"id": "binoculars", "prop": "binoculars", "at": (1560, 1668), "scale": 0.62, "rotation": 6, "order": 34},
    {"id": "glasses", "prop": "eyeglasses", "at": (640, 1440), "scale": 0.5, "rotation": -10, "order": 30},
    {"id": "headphones", "prop": "headphones", "at": (560, 1790), "scale": 0.58, "rotation": 18, "order": 30},
    # stage 1: the deal
    {"id": "briefcase", "prop": "briefcase", "at": (1290, 1350), "scale": 0.62, "rotation": -3, "order": 30},
    {"id": "cash", "prop": "cash_bundle", "at": (1790, 1262), "scale": 0.55, "rotation": 4, "order": 32},
    # stage 2: the prizes with something stuffed inside
    {"id": "teddy", "prop": "teddy_bear_torn", "at": (1965, 900), "scale": 0.6, "rotation": 4, "order": 30},
    {"id": "doll", "prop": "rag_doll", "at": (1700, 1080), "scale": 0.55, "rotation": -6, "order": 30},
    {"id": "cushion", "prop": "torn_cushion", "at": (1410, 1690), "scale": 0.62, "rotation": 4, "order": 33},
    # stage 3: the stars
    {"id": "balloon", "prop": "star_balloon", "at": (1520, 600), "scale": 0.62, "rotation": -8, "order": 30},
    {"id": "badge", "prop": "sheriff_star", "at": (1110, 1880), "scale": 0.5, "rotation": 16, "order": 30},
    {"id": "ornament", "prop": "star_ornament", "at": (700, 415), "scale": 0.55, "rotation": 0, "order": 30},
    # stage 4: what Leopard dropped as he ran
    {"id": "belt", "prop": "belt", "at": (300, 1930), "scale": 0.7, "rotation": -14, "order": 30},
    {"id": "wallet", "prop": "leather_wallet", "at": (1260, 1965), "scale": 0.5, "rotation": 10, "order": 30},
    {"id": "glove", "prop": "leather_glove", "at": (1470, 1425), "scale": 0.48, "rotation": 100, "order": 30},
    # clutter: prizes without stuffing, balloons, snacks
    {"id": "duck", "prop": "rubber_duck", "at": (1820, 905), "scale": 0.55, "order": 30},
    {"id": "car", "prop": "toy_car", "at": (1900, 1100), "scale": 0.55, "rotation": 0, "order": 31},
    {"id": "music_box", "prop": "music_box", "at": (1680, 905), "scale": 0.5, "order": 30},
    {"id": "balloon_cart", "prop": "round_balloon", "at": (440, 1150), "scale": 0.8, "rotation": 8, "order": 26},
    {"id": "balloon_booth", "prop": "round_balloon", "at": (1600, 560), "scale": 0.7, "rotation": 12, "order": 29},
    {"id": "popcorn", "prop": "popcorn_box", "at": (760, 1930), "scale": 0.62, "rotation": -8, "order": 36},
    {"id": "soda", "prop": "soda_cup", "at": (1720, 1662), "scale": 0.55, "order": 35},
    {"id": "can", "prop": "crushed_can", "at": (1000, 1660), "scale": 0.45, "rotation": 70, "order": 30},
    {"id": "popcorn_cart", "prop": "popcorn_box", "at": (330, 1280), "scale": 0.5, "order": 28},
    {"id": "paper", "prop": "crumpled_paper", "at": (1900, 1960), "scale": 0.5, "order": 30},
    {"id": "ticket", "prop": "fair_ticket", "at": (1620, 1905), "scale": 0.5, "rotation": 24, "order": 30},
    # puzzle pieces: behind the popcorn box on the ground and behind the toy car on the prize shelf
    {"id": "piece_1", "prop": "puzzle_piece", "at": (700, 1960), "scale": 0.5, "rotation": 20, "order": 35},
    {"id": "piece_2", "prop": "puzzle_piece", "at": (1950, 1110), "scale": 0.45, "rotation": -14, "order": 30},
]

STAGES = [
    {"kind": "tag", "points": [{"sprite": "binoculars", "tag": 12}, {"sprite": "glasses", "tag": 12},
                               {"sprite": "headphones", "tag": 12}]},
    {"kind": "image", "points": [{"sprite": "briefcase"}, {"sprite": "cash"}]},
    {"kind": "tag", "points": [{"sprite": "teddy", "tag": 28}, {"sprite": "doll", "tag": 28},
                               {"sprite": "cushion", "tag": 28}]},
    {"kind": "tag", "points": [{"sprite": "balloon", "tag": 9}, {"sprite": "badge", "tag": 9},
                               {"sprite": "ornament", "tag": 9}]},
    {"kind": "tag", "points": [{"sprite": "belt", "tag": 30}, {"sprite": "wallet", "tag": 30},
                               {"sprite": "glove", "tag": 30}]},
]

PIECES = ["piece_1", "piece_2"]

ANCHORS = [(1000, 1500, True, False), (560, 1250, False, False), (1400, 1550, True, True)]

# the close-up preview (SVG pixels: x0, y0, x1, y1)
ZOOM = (1150, 780, 2048, 1420)
