"""Props of chapters KestU and KestT, and second props for the tags that had only one.

Same rules as props.py: drawn at natural size (200 SVG units per world unit), light from
the upper left, the dark outline on every solid shape, a contact shadow under things that
lie or stand. They register after the props of props.py and props_city.py, so those keep
their place and seed.
"""

import math

from props import _scribble, prop
from svgkit import OUTLINE, circle_points, shade


@prop("shadow_figure", 100, 170, [11, 24], "人形剪紙")
def shadow_figure(s):
    s.soft_shadow(50, 164, 36, 5, 0.3)
    s.outlined("rect", 8, 6, 84, 152, fill="#f4ecd8", rx=4, width=2)
    s.rect(14, 12, 72, 140, "#e8dcc0")
    body = ("M50,26 Q62,26 62,40 Q62,52 54,56 L70,62 Q76,66 76,80 L74,110 L66,110 L64,84 L62,150 L53,150 L50,112 "
            "L47,150 L38,150 L36,84 L34,110 L26,110 L24,80 Q24,66 30,62 L46,56 Q38,52 38,40 Q38,26 50,26 Z")
    s.path(body, "#16141a")
    s.path("M44,32 Q48,28 54,30", "none", stroke="#ffffff", stroke_width=1.5, opacity=0.25)


@prop("glass_bullet_hole", 110, 110, [15, 2, 18], "玻璃彈孔")
def glass_bullet_hole(s):
    s.outlined("rect", 4, 4, 102, 102, fill=s.lin(0, 0, 110, 110, [(0, "#d8ecf4"), (1, "#8ab0c4")]), rx=3, width=3)
    s.poly([(10, 10), (50, 10), (10, 50)], "#ffffff", opacity=0.35)
    for k in range(9):
        a = math.radians(k * 40 + 10)
        r = 44 if k % 2 else 36
        mid = (55 + r * 0.5 * math.cos(a + 0.15), 55 + r * 0.5 * math.sin(a + 0.15))
        s.polyline([(55, 55), mid, (55 + r * math.cos(a), 55 + r * math.sin(a))], "#2a3a44", 1.8, opacity=0.85)
    for r in (14, 24):
        s.polyline(circle_points(55, 55, r, r, 9, 12) + [circle_points(55, 55, r, r, 9, 12)[0]], "#2a3a44", 1.2,
                   opacity=0.6)
    s.circle(55, 55, 10, "#f4f8fa", stroke="#2a3a44", stroke_width=1.5)
    s.circle(55, 55, 6, s.rad(54, 54, 6, [(0, "#000000"), (1, "#2a2a2a")]))


@prop("smiley_badge", 96, 100, [17], "笑臉徽章")
def smiley_badge(s):
    s.soft_shadow(48, 94, 34, 5, 0.3)
    s.outlined("circle", 48, 48, 42, fill=s.rad(36, 34, 52, [(0, "#fff27a"), (0.7, "#f4c020"), (1, "#c88a10")]), width=3)
    s.circle(48, 48, 36, "none", stroke="#b07a10", stroke_width=1.5, opacity=0.7)
    s.ellipse(34, 38, 5, 8, "#2a1f1a")
    s.ellipse(62, 38, 5, 8, "#2a1f1a")
    s.path("M26,56 Q48,80 70,56", "none", stroke="#2a1f1a", stroke_width=5, stroke_linecap="round")
    s.path("M22,30 Q32,14 50,12", "none", stroke="#ffffff", stroke_width=4, opacity=0.6, stroke_linecap="round")


@prop("hanging_trousers", 130, 190, [34], "西裝褲")
def hanging_trousers(s):
    s.path("M65,4 Q76,6 74,16 Q72,22 65,24", "none", stroke="#6a6e74", stroke_width=4, stroke_linecap="round")
    s.outlined("path", "M10,40 L65,22 L120,40 L116,46 L65,30 L14,46 Z", fill="#8a5a34", width=2)
    cloth = s.lin(20, 0, 110, 0, [(0, "#7a7f8a"), (0.5, "#4a4f5a"), (1, "#2e323a")])
    s.outlined("path", "M22,42 L108,42 L112,182 L76,184 L66,92 L56,184 L18,182 Z", fill=cloth)
    s.outlined("rect", 22, 40, 86, 14, fill="#3a3e46", width=2)
    s.path("M40,54 L36,180 M90,54 L94,180", "none", stroke="#9aa0aa", stroke_width=1.5, opacity=0.6)
    s.path("M66,54 L66,90", "none", stroke="#1e2026", stroke_width=2)
    for x in (32, 62, 96):
        s.rect(x - 3, 39, 6, 16, "#2a2e36", stroke=OUTLINE, stroke_width=1)


@prop("poison_bottle", 80, 150, [29, 37, 5], "毒藥瓶")
def poison_bottle(s):
    s.soft_shadow(40, 144, 30, 5, 0.35)
    glass = s.lin(8, 0, 72, 0, [(0, "#6ab08a"), (0.4, "#2e7a52"), (1, "#134a30")])
    s.outlined("path", "M30,8 L50,8 L50,40 Q72,50 72,76 L72,132 Q72,142 62,142 L18,142 Q8,142 8,132 L8,76 "
                       "Q8,50 30,40 Z", fill=glass)
    s.outlined("rect", 26, 2, 28, 14, fill="#3a2a1a", rx=3, width=2)
    s.outlined("rect", 14, 78, 52, 46, fill="#f2ead6", rx=3, width=2)
    s.ellipse(40, 96, 11, 10, "#2a1f1a")
    s.rect(34, 104, 12, 8, "#2a1f1a")
    s.circle(36, 95, 3, "#f2ead6")
    s.circle(44, 95, 3, "#f2ead6")
    s.line(24, 116, 56, 120, "#2a1f1a", 3)
    s.line(24, 120, 56, 116, "#2a1f1a", 3)
    s.path("M16,60 Q14,100 18,130", "none", stroke="#ffffff", stroke_width=4, opacity=0.35, stroke_linecap="round")


@prop("train_ticket", 150, 80, [19, 23], "火車票")
def train_ticket(s):
    s.soft_shadow(76, 74, 64, 5, 0.25)
    s.open("rotate(-4 75 40)")
    s.outlined("path", "M8,10 L142,10 L142,30 Q134,40 142,50 L142,70 L8,70 L8,50 Q16,40 8,30 Z",
               fill=s.lin(0, 10, 0, 70, [(0, "#f8e8c0"), (1, "#e0c890")]))
    s.rect(8, 10, 134, 14, "#b8402e")
    s.line(108, 26, 108, 68, "#8a6a3a", 1.5, stroke_dasharray="4 3")
    _scribble(s, 18, 38, 70, "#3a2a1a", 0.85, 2.4)
    _scribble(s, 18, 52, 50, "#3a2a1a", 0.7, 2.0)
    s.outlined("rect", 114, 32, 20, 28, fill="#d8c8a0", width=1.2)
    s.line(118, 40, 130, 40, "#3a2a1a", 2)
    s.line(118, 48, 130, 48, "#3a2a1a", 2)
    s.close()


@prop("diary", 130, 110, [19, 29], "日記本")
def diary(s):
    s.soft_shadow(66, 102, 56, 6, 0.3)
    s.outlined("poly", [(12, 30), (30, 14), (124, 14), (106, 30)], fill="#f2ead6", width=2)
    s.outlined("poly", [(106, 30), (124, 14), (124, 80), (106, 96)], fill="#d8ccb0", width=2)
    for k in range(4):
        s.line(108 + k * 4, 30 - k * 4 + 4, 108 + k * 4, 94 - k * 4, "#b8a888", 1.2)
    cover = s.lin(12, 30, 106, 96, [(0, "#9a3a2a"), (1, "#5a1a12")])
    s.outlined("rect", 12, 30, 94, 66, fill=cover, rx=3)
    s.rect(22, 30, 8, 66, "#3a0e08", opacity=0.6)
    s.outlined("rect", 44, 48, 46, 26, fill="#e8d8a0", rx=2, width=1.5)
    _scribble(s, 50, 62, 34, "#5a3a1a", 0.8, 1.6)
    s.outlined("rect", 98, 56, 14, 14, fill="#c8a040", rx=2, width=1.2)
    s.path("M16,36 L100,36", "none", stroke="#ffffff", stroke_width=2, opacity=0.3)


@prop("cactus", 100, 150, [31], "仙人掌")
def cactus(s):
    s.soft_shadow(50, 144, 38, 5, 0.3)
    green = s.lin(20, 0, 80, 0, [(0, "#7ac070"), (0.5, "#3a8a46"), (1, "#1e5a2a")])
    s.outlined("path", "M40,104 L40,30 Q40,12 50,12 Q60,12 60,30 L60,104 Z", fill=green)
    s.outlined("path", "M40,70 L28,70 Q18,70 18,58 L18,40 Q18,32 25,32 Q32,32 32,40 L32,56 L40,56 Z", fill=green)
    s.outlined("path", "M60,60 L72,60 Q82,60 82,48 L82,34 Q82,26 75,26 Q68,26 68,34 L68,46 L60,46 Z", fill=green)
    for x, y in ((44, 24), (56, 34), (44, 48), (56, 62), (44, 80), (22, 44), (78, 38), (50, 94)):
        s.line(x, y, x + (-7 if x < 50 else 7), y - 4, "#f4f0d8", 1.6)
    s.path("M44,28 L44,100", "none", stroke="#a8e098", stroke_width=3, opacity=0.5)
    pot = s.lin(22, 0, 78, 0, [(0, "#e0905a"), (1, "#9a4a24")])
    s.outlined("path", "M24,104 L76,104 L70,142 L30,142 Z", fill=pot)
    s.outlined("rect", 20, 100, 60, 10, fill="#c8703e", rx=2, width=2)
