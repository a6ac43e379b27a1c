"""Clue props and clutter for the level maps.

Each prop is a function that draws into an Svg whose size is the prop's natural size
at 200 SVG units per world unit. The registry below also carries the prop's short name
and the clue tags (by value) it can stand for; make_props.py writes the SVG files and
the manifest from it. Light comes from the upper left in every prop, as in the rooms.
"""

import math

from svgkit import OUTLINE, Svg, circle_points, mix, shade, star_points

PROPS = []


def prop(name, w, h, tags, label, kind="clue"):
    def register(fn):
        PROPS.append({"name": name, "w": w, "h": h, "tags": tags, "label": label, "kind": kind, "draw": fn})
        return fn
    return register


# --------------------------------------------------------------------------------
# weapons, tools, hard things
# --------------------------------------------------------------------------------

@prop("kitchen_knife", 220, 64, [1, 38], "菜刀")
def kitchen_knife(s):
    s.soft_shadow(118, 52, 100, 9, 0.3)
    blade = s.lin(0, 14, 0, 46, [(0, "#f4f7fa"), (0.45, "#c5cdd6"), (0.55, "#9aa5b1"), (1, "#d9dfe5")])
    s.outlined("path", "M92,16 L200,18 Q214,20 212,30 Q196,44 150,46 L92,46 Z", fill=blade)
    s.path("M100,20 L196,22 Q205,24 204,28 L100,28 Z", "#ffffff", opacity=0.55)
    s.line(96, 44, 206, 32, "#7d8894", 1.5, opacity=0.6)
    s.outlined("rect", 86, 12, 10, 38, fill="#8e969e", rx=2)
    handle = s.lin(0, 16, 0, 44, [(0, "#6b3f24"), (0.4, "#4a2a17"), (1, "#2f1a0e")])
    s.outlined("path", "M10,22 Q8,30 12,40 L86,44 L86,18 Z", fill=handle)
    for x in (30, 52, 72):
        s.circle(x, 31, 3.2, "#d8d2c4", stroke=OUTLINE, stroke_width=1.0)
    s.path("M14,24 L84,20 L84,24 L16,28 Z", "#ffffff", opacity=0.18)


@prop("revolver", 200, 124, [1, 38], "左輪手槍")
def revolver(s):
    s.soft_shadow(100, 112, 90, 8, 0.3)
    steel = s.lin(0, 20, 0, 70, [(0, "#8b949c"), (0.4, "#4a5259"), (1, "#23282c")])
    s.outlined("rect", 70, 30, 124, 20, fill=steel, rx=3)
    s.outlined("rect", 184, 24, 8, 8, fill="#3a4046", width=1.8)
    s.outlined("path", "M50,24 L96,24 L100,70 L60,72 Q48,70 46,52 Z", fill=steel)
    cyl = s.lin(0, 34, 0, 70, [(0, "#9aa3ab"), (1, "#3a4046")])
    s.outlined("rect", 62, 34, 40, 34, fill=cyl, rx=8)
    for y in (42, 52, 62):
        s.line(66, y, 98, y, "#262b30", 1.5, opacity=0.8)
    grip = s.lin(0, 60, 0, 114, [(0, "#8a4f26"), (1, "#4a2410")])
    s.outlined("path", "M48,60 L84,66 Q74,84 66,112 L34,112 Q30,104 34,90 Q40,70 48,60 Z", fill=grip)
    for i in range(4):
        s.line(44 + i * 6, 78, 38 + i * 6, 104, "#3a1a08", 1.2, opacity=0.7)
    s.path("M80,70 Q96,92 76,92 Q70,88 74,74", "none", stroke=OUTLINE, stroke_width=3)
    s.outlined("path", "M50,24 L40,14 L46,10 L60,24 Z", fill="#3a4046", width=1.8)
    s.path("M74,32 L190,32 L190,36 L74,36 Z", "#ffffff", opacity=0.3)


@prop("crowbar", 230, 60, [20, 1, 38, 33], "撬棍")
def crowbar(s):
    s.soft_shadow(115, 50, 105, 8, 0.3)
    bar = s.lin(0, 18, 0, 34, [(0, "#e2604f"), (0.5, "#b3281d"), (1, "#6e130d")])
    s.outlined("path", "M22,30 Q12,30 10,20 Q10,10 18,8 L26,12 Q18,14 20,20 Q22,24 30,24 L200,24 L200,36 L30,36 Z", fill=bar)
    s.outlined("path", "M200,24 L214,22 L224,30 L214,40 L200,36 Z", fill="#8f969c")
    s.path("M32,26 L198,26 L198,28 L32,28 Z", "#ffffff", opacity=0.35)
    s.path("M150,24 L168,24 L160,36 L142,36 Z", "#3a0a06", opacity=0.25)


@prop("hammer", 180, 90, [20, 38, 1], "鐵鎚")
def hammer(s):
    s.soft_shadow(95, 76, 85, 9, 0.3)
    handle = s.lin(0, 40, 0, 58, [(0, "#e0a766"), (0.5, "#b97838"), (1, "#7a4a1c")])
    s.outlined("path", "M14,44 L128,40 L130,58 L14,58 Q8,51 14,44 Z", fill=handle)
    for x in (30, 60, 90):
        s.path(f"M{x},47 Q{x + 14},45 {x + 24},49", "none", stroke="#7a4a1c", stroke_width=1.2, opacity=0.7)
    head = s.lin(0, 16, 0, 78, [(0, "#c9ced3"), (0.3, "#8c949b"), (1, "#474d53")])
    s.outlined("path", "M120,22 L160,18 Q172,18 172,30 L172,70 Q172,80 160,78 L120,74 Z", fill=head)
    s.outlined("path", "M120,30 L104,26 Q96,30 98,40 L120,44 Z", fill="#6f777e")
    s.path("M126,24 L158,21 Q166,21 166,28 L126,30 Z", "#ffffff", opacity=0.45)


@prop("wrench", 180, 66, [20, 38], "扳手")
def wrench(s):
    s.soft_shadow(92, 56, 84, 8, 0.28)
    steel = s.lin(0, 10, 0, 56, [(0, "#eef1f4"), (0.45, "#aab3bb"), (1, "#5b646c")])
    s.outlined("path", "M40,27 L140,25 L140,41 L40,39 Z", fill=steel)
    s.outlined("path", "M10,33 Q10,12 32,10 Q48,10 54,24 L42,28 Q38,20 30,22 L28,33 L30,44 Q38,46 42,38 L54,42 "
                       "Q48,56 32,56 Q10,54 10,33 Z", fill=steel)
    s.outlined("circle", 154, 33, 22, fill=steel)
    s.outlined("poly", [(144, 27), (150, 20), (160, 20), (166, 27), (166, 39), (160, 46), (150, 46), (144, 39)],
               fill="#3f464c", width=2)
    s.path("M44,28 L136,27 L136,31 L44,32 Z", "#ffffff", opacity=0.45)


@prop("brick", 140, 84, [38, 1], "磚塊")
def brick(s):
    s.soft_shadow(72, 72, 64, 8, 0.3)
    s.outlined("poly", [(14, 30), (40, 12), (128, 12), (102, 30)], fill="#d0724e")
    s.outlined("poly", [(102, 30), (128, 12), (128, 52), (102, 72)], fill="#8a3b22")
    front = s.lin(0, 30, 0, 72, [(0, "#b9583a"), (1, "#8e3f27")])
    s.outlined("rect", 14, 30, 88, 42, fill=front)
    rng = s.rng
    for _ in range(28):
        x, y = rng.uniform(18, 98), rng.uniform(34, 68)
        s.circle(x, y, rng.uniform(0.8, 2.0), rng.choice(["#6a2a16", "#e3946f"]), opacity=0.7)
    s.ellipse(44, 21, 12, 4, "#8a3b22", opacity=0.7)
    s.ellipse(84, 21, 12, 4, "#8a3b22", opacity=0.7)
    s.path("M14,30 L102,30", "none", stroke="#f0a07c", stroke_width=1.5, opacity=0.7)


@prop("nail_board", 150, 90, [31, 38], "釘子木板")
def nail_board(s):
    s.soft_shadow(76, 80, 70, 8, 0.3)
    s.outlined("poly", [(8, 54), (26, 40), (146, 40), (128, 54)], fill="#c99a61")
    s.outlined("poly", [(128, 54), (146, 40), (146, 62), (128, 78)], fill="#7d5430")
    wood = s.lin(0, 54, 0, 78, [(0, "#b7854d"), (1, "#8c6034")])
    s.outlined("rect", 8, 54, 120, 24, fill=wood)
    for y in (60, 66, 72):
        s.path(f"M12,{y} Q50,{y - 3} 80,{y + 1} T124,{y}", "none", stroke="#6e4823", stroke_width=1.2, opacity=0.6)
    # the nail standing up out of the board: the point of the clue
    s.ellipse(70, 47, 9, 3.5, "#5b4a3a", opacity=0.6)
    nail = s.lin(64, 0, 76, 0, [(0, "#e9edf0"), (0.5, "#9aa3ab"), (1, "#5c656d")])
    s.outlined("path", "M66,47 L66,12 L74,12 L74,47 Z", fill=nail, width=2)
    s.outlined("ellipse", 70, 10, 12, 4, fill="#b8c0c7", width=2)
    s.path("M67,44 L67,14 L69,14 L69,44 Z", "#ffffff", opacity=0.6)
    s.outlined("path", "M100,46 L112,36 L115,38 L104,48 Z", fill="#8f979e", width=1.5)


@prop("skull", 110, 120, [37, 38], "骷髏")
def skull(s):
    s.soft_shadow(56, 110, 44, 7, 0.35)
    bone = s.rad(42, 38, 70, [(0, "#fbf6e6"), (0.6, "#e1d6b6"), (1, "#a8977a")])
    s.outlined("path", "M55,8 Q98,8 100,50 Q101,70 88,78 L86,96 Q76,106 56,106 Q36,106 26,96 L24,78 Q10,70 10,50 "
                       "Q12,8 55,8 Z", fill=bone)
    s.outlined("path", "M22,46 Q22,36 34,36 Q48,38 48,52 Q46,64 34,62 Q22,60 22,46 Z", fill="#2a1f1a", width=1.5)
    s.outlined("path", "M88,46 Q88,36 76,36 Q62,38 62,52 Q64,64 76,62 Q88,60 88,46 Z", fill="#2a1f1a", width=1.5)
    s.path("M55,62 L48,76 Q55,80 62,76 Z", "#2a1f1a")
    for i, x in enumerate(range(36, 78, 8)):
        s.rect(x, 86, 7, 12, "#f4ecd4", rx=2, stroke=OUTLINE, stroke_width=1.2)
    s.path("M30,18 Q44,10 60,12", "none", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.6)
    s.path("M86,24 Q94,34 92,46", "none", stroke="#8a7a60", stroke_width=1.5, opacity=0.7)


# --------------------------------------------------------------------------------
# traces and evidence
# --------------------------------------------------------------------------------

def _shoe_print(s, cx, cy, scale, angle, color, opacity):
    s.open(f"translate({cx} {cy}) rotate({angle}) scale({scale})", opacity=opacity)
    s.path("M-14,-34 Q0,-44 14,-34 Q18,-16 12,-4 Q6,4 -8,2 Q-18,-10 -14,-34 Z", color)
    s.path("M-10,12 Q0,8 10,12 Q13,26 8,34 Q0,40 -8,34 Q-13,26 -10,12 Z", color)
    for y in (-30, -22, -14, -6):
        s.rect(-11, y, 22, 3, "#000000", opacity=0.25)
    for y in (18, 26):
        s.rect(-8, y, 16, 3, "#000000", opacity=0.25)
    s.close()


@prop("muddy_footprints", 150, 190, [2, 29], "泥腳印")
def muddy_footprints(s):
    _shoe_print(s, 48, 130, 1.15, -12, "#5a3c22", 0.85)
    _shoe_print(s, 102, 62, 1.15, 8, "#5a3c22", 0.85)
    for x, y, r in ((30, 170, 5), (70, 176, 3), (120, 100, 4), (86, 20, 3), (22, 96, 2.5)):
        s.circle(x, y, r, "#5a3c22", opacity=0.6)


@prop("handprint", 110, 124, [2, 29, 24], "血手印")
def handprint(s):
    c = "#8e1b16"
    s.open(opacity=0.85)
    s.path("M30,70 Q28,104 58,114 Q88,110 90,80 L88,62 Q60,52 32,60 Z", c)
    # four fingers fanning up and the thumb out to the side
    for x1, y1, x2, y2, w in ((36, 62, 30, 22, 12), (50, 58, 48, 12, 12), (64, 58, 66, 14, 12), (78, 62, 82, 26, 11)):
        s.line(x1, y1, x2, y2, c, w)
    s.line(88, 80, 104, 56, c, 13)
    s.close()
    for x, y, r in ((30, 20, 5), (48, 10, 5), (66, 12, 5), (82, 24, 4), (104, 54, 5)):
        s.circle(x, y, r, "#5e0e0b", opacity=0.35)
    for i in range(8):
        x = s.rng.uniform(40, 84)
        s.ellipse(x, s.rng.uniform(112, 120), 2.2, s.rng.uniform(3, 6), c, opacity=0.7)
    s.path("M44,84 Q58,92 76,84", "none", stroke="#5e0e0b", stroke_width=2, opacity=0.5)


@prop("bullet_hole", 84, 84, [15, 2], "彈孔")
def bullet_hole(s):
    for a in range(0, 360, 45):
        r = 36 if a % 90 == 0 else 28
        x = 42 + r * math.cos(math.radians(a + 12))
        y = 42 + r * math.sin(math.radians(a + 12))
        mx = 42 + r * 0.5 * math.cos(math.radians(a + 4))
        my = 42 + r * 0.5 * math.sin(math.radians(a + 4))
        s.polyline([(42, 42), (mx, my), (x, y)], "#2b2420", 1.6, opacity=0.8)
    s.circle(42, 42, 16, "#000000", opacity=0.18)
    s.circle(42, 42, 11, "#d9cfbf", stroke="#3a302a", stroke_width=1.5)
    hole = s.rad(40, 40, 9, [(0, "#000000"), (0.7, "#1b1512"), (1, "#4a3b30")])
    s.circle(42, 42, 8, hole)
    s.path("M34,37 Q38,32 45,33", "none", stroke="#ffffff", stroke_width=1.5, opacity=0.6)


@prop("evidence_bag", 120, 150, [29, 19], "證物袋")
def evidence_bag(s):
    s.soft_shadow(62, 142, 50, 6, 0.25)
    bag = s.lin(0, 0, 120, 150, [(0, "#ffffff", 0.78), (0.5, "#dde6ee", 0.62), (1, "#c4d0da", 0.8)])
    s.outlined("rect", 10, 10, 100, 130, fill=bag, rx=4, width=2)
    s.rect(10, 10, 100, 16, "#c62f2f", rx=3, opacity=0.9)
    s.rect(10, 22, 100, 4, "#8e1c1c")
    for i in range(5):
        s.rect(18, 36 + i * 10, 54 - (i % 2) * 14, 4, "#3a4756", opacity=0.65)
    s.rect(76, 34, 26, 22, "#ffffff", stroke="#3a4756", stroke_width=1.5)
    s.path("M80,44 L86,50 L98,38", "none", stroke="#c62f2f", stroke_width=2.5)
    # a bullet casing inside the bag
    s.open("translate(62 104) rotate(-30)")
    s.outlined("rect", -8, -22, 16, 38, fill=s.lin(-8, 0, 8, 0, [(0, "#f7d77b"), (0.5, "#c9962c"), (1, "#8a6118")]),
               rx=2, width=1.8)
    s.outlined("path", "M-8,-22 Q0,-40 8,-22 Z", fill="#b98a4c", width=1.8)
    s.close()
    s.path("M16,14 L24,136", "none", stroke="#ffffff", stroke_width=4, opacity=0.6)


@prop("pill_baggie", 100, 110, [5, 29], "藥丸小袋")
def pill_baggie(s):
    s.soft_shadow(52, 102, 42, 6, 0.25)
    bag = s.lin(0, 0, 100, 110, [(0, "#ffffff", 0.7), (1, "#cfd8df", 0.75)])
    s.outlined("path", "M14,18 L86,14 L90,96 Q52,104 12,98 Z", fill=bag, width=2)
    s.rect(13, 14, 74, 10, "#3d8fd6", opacity=0.85)
    rng = s.rng
    colors = ["#e9457a", "#f5f1e8", "#f3c623", "#e9457a", "#73c2e8"]
    for i in range(14):
        x, y = rng.uniform(24, 76), rng.uniform(56, 90)
        c = colors[i % len(colors)]
        s.open(f"translate({x:.1f} {y:.1f}) rotate({rng.uniform(0, 180):.0f})")
        s.outlined("rect", -7, -4, 14, 8, fill=c, rx=4, width=1.2)
        s.rect(-5, -3, 6, 2, "#ffffff", opacity=0.6)
        s.close()
    s.path("M20,26 L22,92", "none", stroke="#ffffff", stroke_width=3, opacity=0.7)


# --------------------------------------------------------------------------------
# devices
# --------------------------------------------------------------------------------

@prop("smartphone", 76, 136, [3, 32], "手機")
def smartphone(s):
    s.soft_shadow(40, 128, 32, 6, 0.3)
    s.outlined("rect", 6, 6, 64, 120, fill="#1e2226", rx=10)
    screen = s.lin(10, 16, 66, 110, [(0, "#4aa3df"), (0.6, "#2c5f9e"), (1, "#1a2f5a")])
    s.rect(11, 17, 54, 98, screen, rx=3)
    # a cracked screen: it was dropped in a hurry
    s.polyline([(48, 40), (38, 56), (44, 64), (30, 88)], "#e8f4ff", 1.2, opacity=0.9)
    s.polyline([(38, 56), (22, 60)], "#e8f4ff", 1.2, opacity=0.9)
    s.polyline([(44, 64), (60, 74)], "#e8f4ff", 1.2, opacity=0.9)
    for i in range(3):
        for j in range(3):
            s.rect(17 + j * 16, 24 + i * 16, 10, 10, ["#f6c445", "#e35d5d", "#6bd38b"][(i + j) % 3], rx=3,
                   opacity=0.85)
    s.rect(28, 10, 20, 3, "#454b52", rx=1.5)
    s.path("M12,18 L40,18 L12,60 Z", "#ffffff", opacity=0.16)


@prop("walkie_talkie", 78, 160, [3, 32, 31], "對講機")
def walkie_talkie(s):
    s.soft_shadow(40, 152, 32, 6, 0.3)
    s.outlined("rect", 50, 6, 10, 46, fill="#2d3136", rx=4)
    body = s.lin(8, 0, 70, 0, [(0, "#4a5259"), (0.4, "#30363c"), (1, "#1c2024")])
    s.outlined("rect", 10, 40, 58, 110, fill=body, rx=10)
    s.rect(18, 50, 42, 26, "#9ccf7a", rx=3, stroke="#101214", stroke_width=1.5)
    s.rect(22, 56, 22, 4, "#3e5a2b", opacity=0.8)
    s.rect(22, 64, 30, 4, "#3e5a2b", opacity=0.8)
    for i in range(5):
        s.rect(18, 86 + i * 9, 42, 4, "#15181b", rx=2)
    s.circle(26, 136, 5, "#e14b3b", stroke="#101214", stroke_width=1.2)
    s.circle(50, 136, 5, "#d9dde0", stroke="#101214", stroke_width=1.2)
    s.outlined("rect", 20, 28, 12, 14, fill="#5b636a", rx=3, width=2)
    s.rect(13, 44, 6, 100, "#ffffff", rx=3, opacity=0.12)


@prop("camcorder", 160, 104, [22, 32], "攝影機")
def camcorder(s):
    s.soft_shadow(80, 96, 70, 7, 0.3)
    body = s.lin(0, 20, 0, 88, [(0, "#5a6168"), (0.5, "#2f3439"), (1, "#1a1d20")])
    s.outlined("rect", 40, 24, 94, 62, fill=body, rx=10)
    s.outlined("rect", 6, 34, 40, 42, fill="#24282c", rx=6)
    lens = s.rad(20, 52, 22, [(0, "#8ed0ff"), (0.3, "#2f5e8a"), (0.8, "#0b1620"), (1, "#000000")])
    s.outlined("circle", 22, 55, 16, fill=lens, width=2)
    s.circle(17, 50, 4, "#ffffff", opacity=0.7)
    s.outlined("rect", 118, 30, 36, 38, fill="#3b4248", rx=4)
    s.rect(122, 34, 28, 30, "#1b3b5a", rx=2)
    s.circle(122 + 20, 40, 3, "#ffffff", opacity=0.35)
    s.circle(60, 34, 5, "#e03a2e", stroke="#101214", stroke_width=1.2)
    s.glow(60, 34, 12, "#ff4030", 0.5)
    s.rect(70, 80, 50, 10, "#1c1f22", rx=4, stroke=OUTLINE, stroke_width=1.5)
    s.path("M48,28 L128,28 L128,34 L48,36 Z", "#ffffff", opacity=0.18)


@prop("vhs_tape", 150, 86, [22, 29], "錄影帶")
def vhs_tape(s):
    s.soft_shadow(76, 78, 66, 6, 0.3)
    s.outlined("rect", 8, 10, 134, 64, fill="#1f2226", rx=4)
    s.rect(30, 18, 90, 26, "#f2ead6", rx=2)
    s.rect(36, 24, 56, 3, "#c33d2e")
    s.rect(36, 31, 40, 2.5, "#4a4f55")
    s.rect(36, 36, 66, 2.5, "#4a4f55")
    s.rect(40, 48, 70, 18, "#0e1012", rx=3)
    for cx in (56, 94):
        s.circle(cx, 57, 7, "#3b2a1c", stroke="#6d5a49", stroke_width=1.5)
        s.circle(cx, 57, 3, "#d8d2c4")
    s.rect(10, 12, 130, 4, "#ffffff", opacity=0.12)


@prop("usb_stick", 110, 48, [32, 29], "隨身碟")
def usb_stick(s):
    s.soft_shadow(56, 42, 48, 5, 0.3)
    s.outlined("rect", 74, 14, 28, 20, fill="#c8ced4", rx=2)
    s.rect(82, 19, 6, 4, "#2a2f34")
    s.rect(90, 19, 6, 4, "#2a2f34")
    body = s.lin(0, 8, 0, 40, [(0, "#ff8a5b"), (0.5, "#e3462a"), (1, "#9c2512")])
    s.outlined("rect", 8, 8, 70, 32, fill=body, rx=8)
    s.outlined("circle", 20, 24, 5, fill="#2a1f1a", width=1.5)
    s.rect(30, 12, 40, 5, "#ffffff", rx=2.5, opacity=0.35)


@prop("tv_remote", 64, 160, [32], "遙控器")
def tv_remote(s):
    s.soft_shadow(34, 152, 26, 6, 0.3)
    body = s.lin(6, 0, 58, 0, [(0, "#4e545a"), (0.5, "#2d3136"), (1, "#17191c")])
    s.outlined("path", "M12,12 Q12,6 20,6 L44,6 Q52,6 52,12 L54,140 Q54,152 32,152 Q10,152 10,140 Z", fill=body)
    s.circle(32, 22, 6, "#d9342b", stroke="#101214", stroke_width=1.2)
    s.circle(32, 52, 13, "#41474d", stroke="#101214", stroke_width=1.5)
    s.circle(32, 52, 5, "#6e767d")
    for i in range(4):
        for j in range(3):
            s.rect(16 + j * 12, 76 + i * 14, 8, 8, "#8e969d", rx=2)
    s.rect(14, 10, 5, 130, "#ffffff", rx=2.5, opacity=0.12)


@prop("headphones", 136, 124, [12, 21, 32], "耳機")
def headphones(s):
    s.soft_shadow(68, 116, 58, 6, 0.3)
    s.path("M22,80 Q18,14 68,12 Q118,14 114,80", "none", stroke=OUTLINE, stroke_width=15, stroke_linecap="round")
    s.path("M22,80 Q18,14 68,12 Q118,14 114,80", "none", stroke="#3b3f8f", stroke_width=10, stroke_linecap="round")
    s.path("M30,50 Q34,22 68,20", "none", stroke="#8e92e0", stroke_width=3, stroke_linecap="round", opacity=0.8)
    for cx, flip in ((22, 1), (114, -1)):
        cup = s.lin(cx - 18, 0, cx + 18, 0, [(0, "#5b5fb8"), (1, "#23265e")])
        s.outlined("rect", cx - 16, 70, 32, 46, fill=cup, rx=12)
        s.rect(cx - 10 + flip * 2, 78, 8, 30, "#ffffff", rx=4, opacity=0.18)
        s.outlined("rect", cx - 6 + flip * 12, 74, 8, 38, fill="#191b3a", rx=4, width=1.5)


# --------------------------------------------------------------------------------
# food
# --------------------------------------------------------------------------------

@prop("croissant", 140, 86, [4], "可頌")
def croissant(s):
    s.soft_shadow(70, 74, 60, 8, 0.3)
    pastry = s.rad(60, 30, 80, [(0, "#ffd88a"), (0.5, "#e0a044"), (1, "#9b5a1c")])
    s.outlined("path", "M10,56 Q8,40 26,34 Q44,18 70,18 Q96,18 114,34 Q132,40 130,56 Q120,66 104,58 Q88,66 70,66 "
                       "Q52,66 36,58 Q20,66 10,56 Z", fill=pastry)
    for a, b in ((36, 30), (54, 20), (86, 20), (104, 30)):
        s.path(f"M{a},{b + 4} Q{a + 4},{b + 22} {a + (70 - a) * 0.3:.0f},{b + 36}", "none", stroke="#8d4f17",
               stroke_width=2, opacity=0.75)
    s.path("M40,30 Q70,16 100,30", "none", stroke="#fff3c8", stroke_width=4, stroke_linecap="round", opacity=0.6)
    for i in range(8):
        s.circle(s.rng.uniform(26, 114), s.rng.uniform(30, 56), 1.2, "#fff0c0", opacity=0.8)


@prop("bitten_apple", 96, 104, [4], "咬過的蘋果")
def bitten_apple(s):
    s.soft_shadow(48, 96, 38, 6, 0.3)
    apple = s.rad(36, 40, 60, [(0, "#ff7a6a"), (0.55, "#d62a22"), (1, "#7e0f0c")])
    s.outlined("path", "M48,24 Q72,12 84,34 Q92,58 80,78 L70,70 Q62,62 72,52 Q64,44 74,36 L74,36 Q60,30 56,40 "
                       "L74,36 Q90,60 76,86 Q62,98 48,90 Q34,98 20,86 Q4,62 12,38 Q24,14 48,24 Z", fill=apple)
    s.outlined("path", "M74,36 Q62,46 70,56 Q60,66 72,78 Q84,64 82,48 Q80,38 74,36 Z", fill="#fbf1d4", width=1.8)
    s.circle(74, 52, 2, "#6b3a16")
    s.circle(76, 62, 2, "#6b3a16")
    s.outlined("path", "M48,24 Q46,12 52,6", fill="none", width=3.5)
    s.outlined("path", "M52,16 Q64,4 76,10 Q66,22 52,16 Z", fill="#5fae3a", width=1.8)
    s.ellipse(28, 40, 8, 12, "#ffffff", opacity=0.45)


@prop("coffee_cup", 90, 100, [], "咖啡杯", kind="clutter")
def coffee_cup(s):
    s.soft_shadow(44, 92, 40, 6, 0.3)
    s.outlined("ellipse", 44, 86, 40, 9, fill="#e9e4da")
    cup = s.lin(14, 0, 74, 0, [(0, "#ffffff"), (0.6, "#e2ddd3"), (1, "#b2aca1")])
    s.outlined("path", "M16,30 L72,30 Q72,70 58,82 L30,82 Q16,70 16,30 Z", fill=cup)
    s.outlined("path", "M70,40 Q88,40 86,54 Q84,66 66,66", fill="none", width=7)
    s.path("M70,40 Q88,40 86,54 Q84,66 66,66", "none", stroke="#e6e1d7", stroke_width=3.5)
    s.outlined("ellipse", 44, 30, 28, 7, fill="#5a3418")
    s.ellipse(40, 29, 12, 3, "#8a5a34", opacity=0.7)
    s.rect(22, 46, 46, 6, "#c4463a", opacity=0.85)
    for i, x in enumerate((34, 46)):
        s.path(f"M{x},20 Q{x - 6},12 {x},4 Q{x + 6},-2 {x},-8", "none", stroke="#ffffff", stroke_width=2.5,
               stroke_linecap="round", opacity=0.45)


# --------------------------------------------------------------------------------
# shiny things
# --------------------------------------------------------------------------------

@prop("diamond_ring", 84, 88, [7, 38], "鑽戒")
def diamond_ring(s):
    s.soft_shadow(42, 82, 30, 5, 0.3)
    gold = s.lin(0, 30, 0, 84, [(0, "#fff1a8"), (0.4, "#e8b838"), (1, "#8c6410")])
    s.path("M42,32 Q12,34 12,58 Q14,82 42,82 Q70,82 72,58 Q70,34 42,32 Z M42,42 Q62,44 62,60 Q60,74 42,74 "
           "Q24,74 22,60 Q22,44 42,42 Z", gold, stroke=OUTLINE, stroke_width=2, fill_rule="evenodd")
    s.outlined("poly", [(30, 24), (36, 14), (48, 14), (54, 24), (42, 40)], fill="#c9f2ff", width=2)
    s.poly([(36, 14), (42, 24), (30, 24)], "#ffffff", opacity=0.8)
    s.poly([(48, 14), (54, 24), (42, 24)], "#7fc8e8", opacity=0.8)
    s.poly([(42, 24), (54, 24), (42, 40)], "#5aa8d0", opacity=0.7)
    s.sparkle(56, 12, 10)
    s.sparkle(20, 50, 6, opacity=0.8)


@prop("gold_coins", 116, 80, [7, 38], "金幣")
def gold_coins(s):
    s.soft_shadow(58, 72, 50, 6, 0.3)
    for cx, cy in ((40, 56), (74, 60), (56, 48), (60, 40), (64, 32)):
        edge = s.lin(0, cy - 8, 0, cy + 10, [(0, "#c08a12"), (1, "#6e4a08")])
        s.outlined("ellipse", cx, cy + 5, 24, 9, fill=edge, width=2)
        face = s.lin(cx - 24, cy - 9, cx + 24, cy + 9, [(0, "#fff2a0"), (0.5, "#f0c030"), (1, "#c8901a")])
        s.outlined("ellipse", cx, cy, 24, 9, fill=face, width=2)
        s.ellipse(cx, cy, 14, 5, "none", stroke="#a87a12", stroke_width=1.5)
    s.sparkle(78, 26, 9)
    s.sparkle(30, 48, 6, opacity=0.8)


@prop("sheriff_star", 104, 104, [9, 7], "星形徽章")
def sheriff_star(s):
    s.soft_shadow(54, 96, 40, 6, 0.3)
    pts = star_points(52, 52, 46, 20)
    s.outlined("poly", pts, fill=s.lin(10, 10, 94, 94, [(0, "#fff4b0"), (0.5, "#e6b23a"), (1, "#8f6412")]))
    for x, y in pts[::2]:
        s.outlined("circle", x, y, 5, fill="#f5d36a", width=1.5)
    s.outlined("circle", 52, 52, 16, fill="#d9a22c", width=2)
    s.poly(star_points(52, 52, 12, 5), "#fff4c0")
    s.path("M30,40 L50,14 L56,30 Z", "#ffffff", opacity=0.35)
    s.sparkle(82, 22, 9)


@prop("star_ornament", 90, 110, [9, 26], "星星吊飾")
def star_ornament(s):
    s.line(45, 0, 45, 26, "#7a5a3a", 2)
    s.outlined("poly", star_points(45, 62, 40, 17), fill=s.rad(34, 50, 50, [(0, "#ffe27a"), (1, "#d1501f")]))
    s.poly(star_points(45, 62, 26, 11), "none", stroke="#fff1b0", stroke_width=2, opacity=0.8)
    s.circle(34, 52, 5, "#ffffff", opacity=0.5)
    s.outlined("circle", 45, 24, 4, fill="#c9a040", width=1.5)


# --------------------------------------------------------------------------------
# people and faces
# --------------------------------------------------------------------------------

def _frame(s, w, h, wood="#7a4a22"):
    s.soft_shadow(w / 2, h - 6, w / 2 - 6, 5, 0.25)
    s.outlined("rect", 4, 4, w - 8, h - 12, fill=s.lin(0, 0, w, h, [(0, shade(wood, 0.3)), (1, shade(wood, -0.4))]))
    s.rect(12, 12, w - 24, h - 28, "#000000", opacity=0.35)


def _portrait_bg(s, x, y, w, h, c1, c2):
    s.rect(x, y, w, h, s.lin(0, y, 0, y + h, [(0, c1), (1, c2)]))


@prop("woman_photo", 112, 146, [8, 24], "女子照片")
def woman_photo(s):
    _frame(s, 112, 146, "#b0853a")
    _portrait_bg(s, 14, 14, 84, 104, "#f3d7c6", "#c98f7c")
    s.path("M24,118 Q26,88 56,84 Q86,88 88,118 Z", "#3c6e91", stroke=OUTLINE, stroke_width=1.8)
    s.path("M30,80 Q24,40 56,34 Q88,40 82,80 Q76,96 70,78 L42,78 Q36,96 30,80 Z", "#3a1f14")
    s.outlined("ellipse", 56, 62, 17, 21, fill="#f4c7a4", width=1.8)
    s.path("M38,56 Q40,36 58,38 Q74,40 74,58 Q64,46 46,50 Z", "#3a1f14")
    s.circle(49, 62, 2, "#2a1f1a")
    s.circle(63, 62, 2, "#2a1f1a")
    s.path("M50,74 Q56,78 62,74", "none", stroke="#b5323a", stroke_width=2.5, stroke_linecap="round")
    s.circle(44, 70, 4, "#ff8a8a", opacity=0.35)
    s.circle(68, 70, 4, "#ff8a8a", opacity=0.35)
    s.circle(40, 76, 2.5, "#fff0a8", stroke=OUTLINE, stroke_width=0.8)
    s.path("M14,14 L60,14 L14,60 Z", "#ffffff", opacity=0.15)


@prop("man_photo", 112, 146, [10, 24], "男子照片")
def man_photo(s):
    _frame(s, 112, 146, "#5a3a22")
    _portrait_bg(s, 14, 14, 84, 104, "#c9d3d8", "#7d8d96")
    s.path("M20,118 Q24,86 56,82 Q88,86 92,118 Z", "#4a4038", stroke=OUTLINE, stroke_width=1.8)
    s.poly([(50, 84), (56, 100), (62, 84)], "#f4f0e8")
    s.poly([(54, 88), (56, 106), (58, 88)], "#8e2a22")
    s.outlined("ellipse", 56, 58, 18, 22, fill="#e8b48e", width=1.8)
    s.path("M37,52 Q36,32 56,32 Q78,32 76,52 Q70,42 56,42 Q44,42 37,52 Z", "#2b2520")
    s.circle(49, 58, 2, "#2a1f1a")
    s.circle(63, 58, 2, "#2a1f1a")
    s.path("M44,68 Q50,64 56,68 Q62,64 68,68 Q62,72 56,70 Q50,72 44,68 Z", "#2b2520")
    s.path("M44,52 L52,52 M60,52 L68,52", "none", stroke="#2b2520", stroke_width=2.2, stroke_linecap="round")
    s.path("M14,14 L60,14 L14,60 Z", "#ffffff", opacity=0.15)


@prop("silhouette_cameo", 104, 128, [11, 24], "剪影像")
def silhouette_cameo(s):
    s.soft_shadow(52, 122, 38, 5, 0.25)
    s.outlined("ellipse", 52, 62, 46, 58, fill=s.lin(0, 0, 104, 124, [(0, "#f4dc8a"), (1, "#9c7424")]))
    s.ellipse(52, 62, 36, 47, "#f6efe0", stroke="#8a6a2a", stroke_width=1.5)
    s.path("M44,22 Q64,18 70,36 Q72,44 70,50 L76,58 L70,62 Q72,66 70,70 Q70,76 62,78 L64,88 Q74,92 80,100 "
           "Q70,106 52,108 Q34,106 26,98 Q34,88 42,86 Q34,74 34,56 Q34,28 44,22 Z", "#1c1a1e")
    s.path("M40,26 Q34,10 50,14 Q56,20 48,24 Z", "#1c1a1e")
    s.ellipse(36, 40, 6, 12, "#ffffff", opacity=0.25)


@prop("theatre_masks", 150, 118, [17, 18], "悲喜面具")
def theatre_masks(s):
    s.soft_shadow(76, 110, 62, 6, 0.3)
    s.open("translate(92 54) rotate(14)")
    s.outlined("path", "M-34,-30 Q0,-44 34,-30 Q38,10 20,34 Q0,48 -20,34 Q-38,10 -34,-30 Z",
               fill=s.lin(-34, -40, 34, 40, [(0, "#7ec6ef"), (1, "#2b5c8f")]))
    s.path("M-22,-6 Q-14,-16 -6,-6 Q-14,-2 -22,-6 Z", "#1b2430")
    s.path("M6,-6 Q14,-16 22,-6 Q14,-2 6,-6 Z", "#1b2430")
    s.path("M-14,24 Q0,12 14,24", "none", stroke="#1b2430", stroke_width=4, stroke_linecap="round")
    s.path("M-14,0 Q-16,10 -12,14", "none", stroke="#e8f6ff", stroke_width=3, stroke_linecap="round")
    s.close()
    s.open("translate(56 58) rotate(-12)")
    s.outlined("path", "M-34,-30 Q0,-44 34,-30 Q38,10 20,34 Q0,48 -20,34 Q-38,10 -34,-30 Z",
               fill=s.lin(-34, -40, 34, 40, [(0, "#ffe08a"), (1, "#d4861c")]))
    s.path("M-22,-4 Q-14,-14 -6,-4 Q-14,-8 -22,-4 Z", "#3a2410")
    s.path("M6,-4 Q14,-14 22,-4 Q14,-8 6,-4 Z", "#3a2410")
    s.path("M-16,12 Q0,32 16,12 Q0,18 -16,12 Z", "#3a2410")
    s.path("M-26,-24 Q-10,-34 8,-32", "none", stroke="#ffffff", stroke_width=3, opacity=0.6, stroke_linecap="round")
    s.close()
    s.path("M10,96 Q30,80 40,90 M110,96 Q120,80 140,92", "none", stroke="#c03a3a", stroke_width=4, stroke_linecap="round")


@prop("wooden_mannequin", 84, 176, [24, 26], "木偶人")
def wooden_mannequin(s):
    s.soft_shadow(42, 168, 32, 6, 0.3)
    wood = lambda x1, x2: s.lin(x1, 0, x2, 0, [(0, "#f0c68c"), (0.5, "#d19a5a"), (1, "#9a6630")])
    s.outlined("rect", 20, 158, 44, 10, fill="#8a5a2a", rx=3)
    s.outlined("rect", 40, 128, 5, 32, fill="#7a4a22", width=1.5)
    s.outlined("path", "M32,86 L24,124 L32,126 L40,90 Z", fill=wood(24, 40), width=1.8)
    s.outlined("path", "M52,86 L62,122 L54,126 L44,90 Z", fill=wood(44, 62), width=1.8)
    s.outlined("path", "M28,42 Q42,36 56,42 L54,88 Q42,94 30,88 Z", fill=wood(28, 56), width=1.8)
    s.outlined("path", "M28,46 L10,72 L16,96 L22,94 L18,74 L32,54 Z", fill=wood(10, 32), width=1.8)
    s.outlined("path", "M56,46 L70,30 L78,8 L72,6 L64,26 L52,40 Z", fill=wood(52, 78), width=1.8)
    s.outlined("ellipse", 42, 22, 12, 15, fill=wood(30, 54), width=1.8)
    s.outlined("rect", 39, 34, 6, 8, fill="#b27a40", width=1.5)
    for x, y in ((30, 88), (54, 88), (22, 73), (64, 27)):
        s.circle(x, y, 3.5, "#9a6630", stroke=OUTLINE, stroke_width=1.2)


@prop("eyeglasses", 146, 64, [12], "眼鏡")
def eyeglasses(s):
    s.soft_shadow(73, 56, 62, 6, 0.28)
    lens = s.lin(0, 10, 0, 50, [(0, "#dff2ff", 0.55), (1, "#8fb8d6", 0.35)])
    for cx in (40, 106):
        s.outlined("rect", cx - 28, 14, 56, 36, fill=lens, rx=14, width=5)
        s.rect(cx - 28, 14, 56, 36, "none", rx=14, stroke="#4a2c1c", stroke_width=3.5)
        s.path(f"M{cx - 18},22 L{cx - 4},22 L{cx - 22},40 Z", "#ffffff", opacity=0.6)
    s.path("M66,26 Q73,18 80,26", "none", stroke="#4a2c1c", stroke_width=4, stroke_linecap="round")
    s.line(12, 24, 2, 18, "#4a2c1c", 4)
    s.line(134, 24, 144, 18, "#4a2c1c", 4)


# --------------------------------------------------------------------------------
# papers and documents
# --------------------------------------------------------------------------------

def _scribble(s, x, y, w, color="#5a6470", opacity=0.7, width=2.0):
    """Handwriting: no letters, just the rhythm of a line of script."""
    rng = s.rng
    d = f"M{x:.1f},{y:.1f}"
    cx = x
    while cx < x + w:
        step = rng.uniform(4, 8)
        d += f" q{step / 2:.1f},{rng.uniform(-5, -2):.1f} {step:.1f},0"
        cx += step
    s.path(d, "none", stroke=color, stroke_width=width, stroke_linecap="round", stroke_linejoin="round",
           opacity=opacity)


@prop("id_card", 136, 90, [13, 23], "身分證")
def id_card(s):
    s.soft_shadow(68, 84, 58, 5, 0.28)
    s.outlined("rect", 6, 6, 124, 76, fill=s.lin(0, 6, 0, 82, [(0, "#e9f3fa"), (1, "#a9c8dc")]), rx=7)
    s.rect(6, 6, 124, 16, "#2f6f9e", rx=6)
    s.rect(6, 16, 124, 6, "#2f6f9e")
    s.rect(14, 28, 36, 46, "#d7c5b0", stroke="#6a7b88", stroke_width=1.5)
    s.circle(32, 44, 8, "#6b4a36")
    s.path("M18,74 Q20,58 32,56 Q44,58 46,74 Z", "#6b4a36")
    for i, w in enumerate((60, 48, 66, 40)):
        s.rect(58, 32 + i * 11, w, 4, "#4a5c6a", rx=2, opacity=0.75)
    s.circle(114, 14, 4, "#f3d36a")
    s.path("M8,8 L70,8 L8,40 Z", "#ffffff", opacity=0.2)


@prop("passport", 96, 132, [13, 23], "護照")
def passport(s):
    s.soft_shadow(50, 126, 40, 5, 0.3)
    s.outlined("rect", 8, 8, 80, 114, fill=s.lin(8, 0, 88, 0, [(0, "#2a4d7a"), (1, "#16294a")]), rx=6)
    s.rect(10, 10, 6, 110, "#000000", opacity=0.2)
    s.circle(50, 58, 20, "none", stroke="#d9b650", stroke_width=2.5)
    s.ellipse(50, 58, 9, 20, "none", stroke="#d9b650", stroke_width=2)
    s.line(30, 58, 70, 58, "#d9b650", 2)
    s.rect(28, 90, 44, 4, "#d9b650", rx=2)
    s.rect(34, 98, 32, 3, "#d9b650", rx=1.5)
    s.rect(32, 24, 36, 4, "#d9b650", rx=2)


@prop("staff_keycard", 96, 150, [6, 13, 23], "員工門禁卡")
def staff_keycard(s):
    s.soft_shadow(48, 144, 36, 5, 0.25)
    s.path("M30,4 Q48,30 40,52 M66,4 Q48,30 56,52", "none", stroke="#c83b3b", stroke_width=6, stroke_linecap="round")
    s.outlined("rect", 38, 46, 20, 12, fill="#a7b0b8", rx=3, width=1.8)
    s.outlined("rect", 10, 56, 76, 88, fill="#fbfbf6", rx=6)
    s.rect(10, 56, 76, 18, "#c83b3b", rx=6)
    s.rect(10, 66, 76, 8, "#c83b3b")
    s.rect(30, 80, 36, 38, "#c9d6df", stroke="#6a7b88", stroke_width=1.5)
    s.circle(48, 94, 7, "#3a2c24")
    s.path("M34,118 Q36,104 48,102 Q60,104 62,118 Z", "#3a2c24")
    s.rect(24, 124, 48, 4, "#4a5660", rx=2)
    s.rect(30, 132, 36, 3, "#8a96a0", rx=1.5)
    s.rect(14, 60, 20, 4, "#ffffff", opacity=0.6)


@prop("addressed_envelope", 150, 104, [16, 19, 23], "寫了稱呼的信封")
def addressed_envelope(s):
    s.soft_shadow(76, 96, 66, 6, 0.25)
    s.outlined("rect", 6, 8, 138, 86, fill=s.lin(0, 8, 0, 94, [(0, "#fbf4e2"), (1, "#e2d3b0")]), rx=3)
    s.path("M6,10 L75,54 L144,10", "none", stroke="#b8a47c", stroke_width=2)
    s.rect(110, 16, 24, 28, "#d9534f", stroke="#8e2a26", stroke_width=1.5)
    s.poly(star_points(122, 30, 7, 3), "#fbe8a0")
    s.circle(104, 36, 12, "none", stroke="#6a4a8a", stroke_width=1.5, opacity=0.6)
    _scribble(s, 30, 62, 60, "#23395d", 0.85, 2.2)
    _scribble(s, 30, 74, 76, "#23395d", 0.85, 2.0)
    s.path("M24,56 L30,52", "none", stroke="#23395d", stroke_width=2)


@prop("crumpled_paper", 96, 84, [19], "紙團")
def crumpled_paper(s):
    s.soft_shadow(48, 76, 38, 6, 0.3)
    pts = [(48 + r * math.cos(math.radians(a)), 42 + r * 0.82 * math.sin(math.radians(a)))
           for a, r in zip(range(0, 360, 30), (40, 33, 42, 36, 40, 31, 42, 35, 39, 33, 41, 34))]
    s.outlined("poly", pts, fill=s.rad(36, 30, 60, [(0, "#ffffff"), (0.6, "#e7e2d6"), (1, "#b8b0a0")]))
    for a, b in ((pts[0], pts[5]), (pts[2], pts[8]), (pts[3], pts[10]), (pts[6], pts[11])):
        s.polyline([a, (48 + s.rng.uniform(-8, 8), 42 + s.rng.uniform(-8, 8)), b], "#9a917f", 1.3, opacity=0.7)
    s.poly([pts[8], pts[9], (48, 42)], "#cfc8b8", opacity=0.8)
    s.poly([pts[1], pts[2], (48, 42)], "#ffffff", opacity=0.8)
    _scribble(s, 30, 52, 30, "#4a5a80", 0.5, 1.5)


@prop("newspaper", 160, 112, [19], "報紙")
def newspaper(s):
    s.soft_shadow(80, 104, 70, 6, 0.28)
    s.outlined("poly", [(10, 20), (148, 10), (152, 96), (14, 104)], fill="#ece6d6")
    s.poly([(80, 15), (148, 10), (152, 96), (84, 100)], "#000000", opacity=0.06)
    s.rect(20, 22, 52, 8, "#2b2b2b", transform="rotate(-4 46 26)")
    s.rect(86, 18, 54, 8, "#2b2b2b", transform="rotate(-4 113 22)")
    s.rect(22, 36, 30, 24, "#7d7a72", transform="rotate(-4 37 48)")
    for i in range(6):
        y = 38 + i * 9
        s.rect(56, y - 2, 22, 3, "#6d6a62", transform=f"rotate(-4 67 {y})")
        s.rect(88, y - 6, 52, 3, "#6d6a62", transform=f"rotate(-4 114 {y - 4})")
    for i in range(3):
        y = 70 + i * 9
        s.rect(22, y - 2, 54, 3, "#6d6a62", transform=f"rotate(-4 49 {y})")
    s.line(80, 15, 84, 100, "#b8b0a0", 1.5)


@prop("name_badge", 114, 84, [23, 16], "名牌")
def name_badge(s):
    s.soft_shadow(58, 78, 48, 5, 0.25)
    s.outlined("rect", 6, 8, 102, 66, fill="#fdfdf8", rx=8)
    s.rect(6, 8, 102, 22, "#2f9e6e", rx=8)
    s.rect(6, 22, 102, 8, "#2f9e6e")
    s.rect(30, 14, 54, 5, "#ffffff", rx=2.5, opacity=0.85)
    _scribble(s, 24, 54, 64, "#1d2f5a", 0.9, 3.0)
    s.rect(52, 2, 10, 10, "#b0b8c0", rx=2, stroke=OUTLINE, stroke_width=1.5)


# --------------------------------------------------------------------------------
# patterns, music, toys, soft things
# --------------------------------------------------------------------------------

@prop("patterned_scarf", 160, 110, [14, 33], "花紋圍巾")
def patterned_scarf(s):
    s.soft_shadow(80, 100, 70, 7, 0.28)
    d = "M8,40 Q40,20 80,34 Q120,48 152,26 L154,60 Q120,84 80,70 Q40,56 10,74 Z"
    s.outlined("path", d, fill="#7a2b56")
    for i in range(9):
        x = 18 + i * 16
        y = 48 + 10 * math.sin(i * 0.9)
        s.circle(x, y, 5, "#f2c14e", opacity=0.9)
        s.circle(x, y, 2, "#2f7d8c")
        s.circle(x + 8, y + 8, 2.5, "#f6e7d0", opacity=0.9)
    s.path("M8,40 Q40,20 80,34 Q120,48 152,26", "none", stroke="#f2c14e", stroke_width=3)
    s.path("M10,74 Q40,56 80,70 Q120,84 154,60", "none", stroke="#f2c14e", stroke_width=3)
    for x in range(12, 40, 6):
        s.line(x, 74 + (x - 12) * -0.4, x - 4, 94, "#7a2b56", 2.5)
    s.path("M20,40 Q50,28 80,38", "none", stroke="#ffffff", stroke_width=3, opacity=0.25, stroke_linecap="round")


@prop("floral_teacup", 118, 88, [14], "花紋茶杯")
def floral_teacup(s):
    s.soft_shadow(58, 80, 52, 6, 0.3)
    s.outlined("ellipse", 56, 74, 50, 10, fill="#f4f1ea")
    s.ellipse(56, 72, 30, 5, "#d8d2c4")
    s.outlined("path", "M92,34 Q112,34 110,48 Q106,60 88,58", fill="none", width=7)
    s.path("M92,34 Q112,34 110,48 Q106,60 88,58", "none", stroke="#f4f1ea", stroke_width=3.5)
    cup = s.lin(18, 0, 96, 0, [(0, "#ffffff"), (0.6, "#eeeae1"), (1, "#b9b3a7")])
    s.outlined("path", "M18,22 L96,22 Q94,58 74,70 L40,70 Q20,58 18,22 Z", fill=cup)
    for x, y, c in ((34, 38, "#d9456a"), (56, 46, "#4f7fc9"), (78, 36, "#d9456a"), (46, 58, "#e8a23a"),
                    (70, 58, "#4f7fc9")):
        for a in range(0, 360, 72):
            s.circle(x + 4 * math.cos(math.radians(a)), y + 4 * math.sin(math.radians(a)), 3.2, c, opacity=0.9)
        s.circle(x, y, 2, "#f6d55c")
        s.path(f"M{x + 5},{y + 4} q6,2 8,-2", "none", stroke="#5a9a4a", stroke_width=1.8)
    s.outlined("ellipse", 57, 22, 39, 7, fill="#e9e4d8")
    s.ellipse(57, 23, 30, 4, "#a8651e")
    s.rect(18, 22, 78, 3, "#d9b650", opacity=0.8)


@prop("music_box", 124, 110, [21, 26], "音樂盒")
def music_box(s):
    s.soft_shadow(62, 102, 54, 6, 0.3)
    s.outlined("poly", [(14, 44), (30, 30), (114, 30), (98, 44)], fill="#c44a5a")
    s.outlined("poly", [(98, 44), (114, 30), (114, 84), (98, 98)], fill="#7a2230")
    s.outlined("rect", 14, 44, 84, 54, fill=s.lin(0, 44, 0, 98, [(0, "#d95a6a"), (1, "#9a2c3c")]))
    s.rect(14, 56, 84, 6, "#f2c14e")
    s.path("M56,88 Q40,76 46,70 Q52,66 56,73 Q60,66 66,70 Q72,76 56,88 Z", "#f6dd8a")
    s.outlined("rect", 104, 54, 14, 6, fill="#d9b650", width=1.5)
    s.outlined("circle", 118, 57, 5, fill="#d9b650", width=1.5)
    # the little dancer on top
    s.line(70, 30, 70, 22, "#8a8a8a", 1.5)
    s.outlined("path", "M62,22 Q70,14 78,22 Q70,26 62,22 Z", fill="#f7c1d9", width=1.5)
    s.outlined("circle", 70, 8, 4, fill="#f6d0b0", width=1.2)
    s.line(70, 12, 70, 20, "#f6d0b0", 2.5)
    s.path("M30,20 q4,-10 8,-4 l0,10 M38,6 l12,-3 l0,12", "none", stroke="#2a1f1a", stroke_width=2)
    s.circle(33, 17, 3.5, "#2a1f1a")
    s.circle(47, 14, 3.5, "#2a1f1a")


@prop("vinyl_record", 126, 126, [21], "黑膠唱片")
def vinyl_record(s):
    s.soft_shadow(64, 118, 52, 6, 0.3)
    s.outlined("circle", 72, 64, 50, fill="#151515")
    for r in (44, 38, 32, 26):
        s.circle(72, 64, r, "none", stroke="#3a3a3a", stroke_width=1.2)
    s.path("M42,38 Q56,24 74,22", "none", stroke="#8a8a8a", stroke_width=3, opacity=0.6, stroke_linecap="round")
    s.circle(72, 64, 16, "#d94a3a")
    s.circle(72, 64, 3, "#151515")
    s.outlined("rect", 4, 10, 70, 104, fill=s.lin(0, 0, 74, 114, [(0, "#f2b541"), (1, "#c2572a")]), rx=3)
    s.circle(38, 62, 26, "none", stroke="#fff2c8", stroke_width=3, opacity=0.5)
    s.poly(star_points(38, 62, 12, 5), "#fff2c8", opacity=0.7)


@prop("teddy_bear_torn", 140, 152, [26, 27, 28], "破了的泰迪熊")
def teddy_bear_torn(s):
    s.soft_shadow(70, 144, 56, 7, 0.3)
    fur = lambda cx, cy, r: s.rad(cx - r * 0.3, cy - r * 0.3, r * 1.4, [(0, "#d9a066"), (0.7, "#a8693a"), (1, "#6e3e1c")])
    s.outlined("ellipse", 40, 134, 20, 13, fill=fur(40, 134, 20))
    s.outlined("ellipse", 100, 134, 20, 13, fill=fur(100, 134, 20))
    s.outlined("ellipse", 70, 102, 38, 40, fill=fur(70, 102, 40))
    s.outlined("ellipse", 26, 94, 13, 22, fill=fur(26, 94, 20), transform="rotate(24 26 94)")
    s.outlined("ellipse", 114, 94, 13, 22, fill=fur(114, 94, 20), transform="rotate(-24 114 94)")
    s.outlined("circle", 40, 22, 14, fill=fur(40, 22, 14))
    s.outlined("circle", 100, 22, 14, fill=fur(100, 22, 14))
    s.circle(40, 22, 7, "#e8c29a")
    s.circle(100, 22, 7, "#e8c29a")
    s.outlined("ellipse", 70, 46, 34, 30, fill=fur(70, 46, 34))
    s.outlined("ellipse", 70, 56, 14, 10, fill="#e8c29a", width=1.8)
    s.ellipse(70, 51, 6, 4, "#2a1f1a")
    s.circle(56, 40, 4, "#1a1412")
    s.path("M80,36 L88,44 M88,36 L80,44", "none", stroke="#1a1412", stroke_width=2.2, stroke_linecap="round")
    s.ellipse(70, 108, 20, 18, "#e8c29a", opacity=0.8)
    # a seam of big stitches and a tear with stuffing spilling out
    s.path("M58,78 L66,122", "none", stroke="#3a2416", stroke_width=1.5)
    for i in range(6):
        y = 82 + i * 7
        x = 58 + (y - 78) * 8 / 44
        s.line(x - 5, y - 2, x + 5, y + 2, "#f0e6d0", 2.2)
    s.outlined("path", "M84,94 Q96,90 98,102 Q94,116 84,112 Q78,104 84,94 Z", fill="#5a2e12", width=1.5)
    for x, y, r in ((90, 100, 7), (96, 108, 6), (86, 106, 5), (102, 98, 5), (92, 114, 4)):
        s.outlined("circle", x, y, r, fill="#fbf8f0", width=1.2)


@prop("torn_cushion", 156, 112, [28, 27], "破枕頭")
def torn_cushion(s):
    s.soft_shadow(78, 102, 70, 7, 0.3)
    cloth = s.rad(60, 40, 90, [(0, "#9fc7e6"), (0.7, "#5e8fb8"), (1, "#35577a")])
    s.outlined("path", "M14,24 Q78,10 142,22 Q152,56 142,90 Q78,104 14,92 Q4,56 14,24 Z", fill=cloth)
    for y in (38, 56, 74):
        s.path(f"M24,{y} Q78,{y - 6} 132,{y}", "none", stroke="#e9f2fa", stroke_width=2, stroke_dasharray="5 5",
               opacity=0.7)
    s.outlined("path", "M96,48 Q120,40 124,64 Q116,80 98,76 Q86,64 96,48 Z", fill="#2a3e52", width=1.5)
    rng = s.rng
    for i in range(10):
        s.outlined("circle", rng.uniform(96, 124), rng.uniform(48, 80), rng.uniform(4, 8), fill="#fdfbf6", width=1)
    for i in range(3):
        s.path(f"M{130 + i * 8},{60 + i * 10} q6,-4 10,2 q-4,6 -10,-2 Z", "#fdfbf6", stroke="#8a8a8a",
               stroke_width=0.8)


@prop("rubber_duck", 92, 86, [26], "小黃鴨")
def rubber_duck(s):
    s.soft_shadow(46, 80, 38, 5, 0.3)
    body = s.rad(36, 40, 60, [(0, "#fff3a0"), (0.6, "#f6c928"), (1, "#c08a10")])
    s.outlined("path", "M10,52 Q12,38 30,40 Q44,44 60,40 Q82,36 84,54 Q82,78 48,78 Q14,78 10,52 Z", fill=body)
    s.outlined("circle", 34, 28, 18, fill=body)
    s.outlined("path", "M14,30 Q2,30 4,36 Q10,40 18,36 Z", fill="#f07a24", width=1.8)
    s.circle(30, 24, 3, "#2a1f1a")
    s.circle(29, 23, 1, "#ffffff")
    s.path("M50,52 Q62,46 74,54", "none", stroke="#c08a10", stroke_width=2.5, stroke_linecap="round")
    s.ellipse(28, 18, 6, 4, "#ffffff", opacity=0.5)


@prop("toy_car", 130, 80, [26, 38], "玩具車")
def toy_car(s):
    s.soft_shadow(64, 72, 58, 6, 0.3)
    body = s.lin(0, 24, 0, 64, [(0, "#5fb8f0"), (1, "#1f5e9a")])
    s.outlined("path", "M8,56 L10,40 Q12,34 24,32 L40,30 L54,14 Q58,12 86,12 Q96,12 100,28 L118,32 Q124,36 124,48 "
                       "L122,58 Z", fill=body)
    s.outlined("path", "M58,18 L84,18 Q90,18 92,30 L48,30 Z", fill="#cfeaf8", width=2)
    s.line(70, 18, 70, 30, OUTLINE, 2.5)
    for cx in (34, 100):
        s.outlined("circle", cx, 58, 14, fill="#1f2226")
        s.circle(cx, 58, 6, "#c7ccd1")
    s.rect(112, 38, 10, 6, "#ffe27a", rx=2)
    s.path("M16,40 L44,36 L44,40 L16,44 Z", "#ffffff", opacity=0.4)
    s.circle(64, 44, 6, "#ffffff", opacity=0.9)
    s.poly(star_points(64, 44, 5, 2), "#e0403a")


@prop("leather_wallet", 126, 90, [30, 27], "皮夾")
def leather_wallet(s):
    s.soft_shadow(64, 82, 56, 6, 0.3)
    leather = s.lin(0, 10, 0, 80, [(0, "#9a5a2e"), (0.5, "#74401c"), (1, "#4a260e")])
    s.outlined("rect", 8, 12, 110, 66, fill=leather, rx=8)
    s.rect(14, 18, 98, 54, "none", rx=5, stroke="#e9c99a", stroke_width=1.8, stroke_dasharray="4 3")
    s.outlined("path", "M72,12 L118,12 L118,46 L72,46 Q64,29 72,12 Z", fill="#5c3216", width=2)
    s.outlined("circle", 78, 29, 4, fill="#d9b650", width=1.2)
    s.rect(20, 4, 40, 14, "#e9eef2", stroke=OUTLINE, stroke_width=1.5)
    s.rect(24, 8, 20, 3, "#3d8fd6")
    s.path("M12,16 L60,16 L12,40 Z", "#ffffff", opacity=0.12)


@prop("leather_glove", 104, 134, [30, 29], "皮手套")
def leather_glove(s):
    s.soft_shadow(54, 126, 42, 6, 0.3)
    leather = s.rad(40, 50, 90, [(0, "#5a4a40"), (0.7, "#2f2520"), (1, "#15100d")])
    s.outlined("path", "M30,124 L26,80 Q18,66 10,52 Q6,44 14,42 Q22,44 30,60 L30,22 Q32,14 38,16 Q44,18 44,26 L46,54 "
                       "L48,12 Q52,4 58,8 Q62,12 62,20 L62,54 L66,20 Q70,12 76,16 Q80,20 78,28 L76,60 L84,36 Q90,30 94,36 "
                       "Q96,42 92,52 L84,88 L80,124 Z", fill=leather)
    s.rect(28, 108, 54, 16, "#4a3a30", stroke=OUTLINE, stroke_width=2)
    s.path("M30,112 L80,112", "none", stroke="#c9a47a", stroke_width=1.5, stroke_dasharray="3 3")
    s.path("M36,28 L38,60 M54,18 L54,58 M70,26 L68,62", "none", stroke="#6a5a50", stroke_width=1.5, opacity=0.7)
    s.path("M34,22 Q36,18 40,20", "none", stroke="#ffffff", stroke_width=2.5, opacity=0.4, stroke_linecap="round")


@prop("belt", 168, 80, [30, 33], "皮帶")
def belt(s):
    s.soft_shadow(84, 72, 76, 6, 0.28)
    leather = s.lin(0, 0, 0, 80, [(0, "#8a4a22"), (1, "#4a2410")])
    s.path("M30,40 Q10,40 12,56 Q16,70 50,66 L160,62", "none", stroke=OUTLINE, stroke_width=17, stroke_linecap="round")
    s.path("M30,40 Q10,40 12,56 Q16,70 50,66 L160,62", "none", stroke="#6a3418", stroke_width=12, stroke_linecap="round")
    s.path("M60,30 L150,24", "none", stroke=OUTLINE, stroke_width=17, stroke_linecap="round")
    s.path("M60,30 L150,24", "none", stroke=leather, stroke_width=12, stroke_linecap="round")
    for x in (100, 116, 132):
        s.circle(x, 63 - (x - 100) * 0.05, 2.2, "#1a0e06")
    s.outlined("rect", 34, 18, 30, 32, fill="none", rx=4, width=2)
    s.rect(34, 18, 30, 32, "none", rx=4, stroke="#e8c040", stroke_width=5)
    s.line(49, 22, 49, 46, "#c8a030", 3)


@prop("rope_coil", 146, 104, [33, 20], "繩索")
def rope_coil(s):
    s.soft_shadow(72, 94, 64, 7, 0.3)
    for i, (rx, ry) in enumerate(((60, 34), (48, 27), (36, 20))):
        s.ellipse(72, 56 - i * 6, rx, ry, "none", stroke=OUTLINE, stroke_width=13)
        s.ellipse(72, 56 - i * 6, rx, ry, "none", stroke="#c99a54", stroke_width=9)
        s.ellipse(72, 56 - i * 6, rx, ry, "none", stroke="#8a6430", stroke_width=9, stroke_dasharray="3 5")
    s.path("M128,60 Q140,80 120,94", "none", stroke=OUTLINE, stroke_width=13, stroke_linecap="round")
    s.path("M128,60 Q140,80 120,94", "none", stroke="#c99a54", stroke_width=9, stroke_linecap="round")
    s.path("M40,40 Q60,26 90,28", "none", stroke="#f4dca0", stroke_width=2.5, opacity=0.6)


@prop("folded_jeans", 124, 172, [34], "牛仔褲")
def folded_jeans(s):
    s.soft_shadow(62, 164, 52, 6, 0.3)
    denim = s.lin(10, 0, 114, 0, [(0, "#6d93c8"), (0.5, "#3f66a0"), (1, "#253f6a")])
    s.outlined("path", "M20,12 L104,12 L112,160 L72,162 L62,60 L52,162 L12,160 Z", fill=denim)
    s.outlined("rect", 20, 12, 84, 16, fill="#355a92")
    s.path("M62,28 L62,60", "none", stroke="#d9a23a", stroke_width=1.5, stroke_dasharray="3 2")
    s.path("M24,36 Q40,40 50,30 M100,36 Q84,40 74,30", "none", stroke="#d9a23a", stroke_width=1.5,
           stroke_dasharray="3 2")
    for x in (30, 60, 92):
        s.rect(x - 3, 10, 6, 20, "#2d4c80", stroke=OUTLINE, stroke_width=1.2)
    s.circle(62, 20, 3.5, "#d9b650", stroke=OUTLINE, stroke_width=1)
    s.path("M16,148 L52,150 M108,148 L74,150", "none", stroke="#d9a23a", stroke_width=1.5, stroke_dasharray="3 2")
    s.path("M26,60 Q30,100 24,140 M98,60 Q94,100 100,140", "none", stroke="#9bb8e0", stroke_width=3, opacity=0.4)
    s.path("M84,100 l8,6 l-3,3 Z", "#a6c2e8", opacity=0.8)


@prop("bloody_bandage", 130, 70, [35, 29], "帶血繃帶")
def bloody_bandage(s):
    s.soft_shadow(66, 62, 58, 6, 0.25)
    gauze = s.lin(0, 10, 0, 60, [(0, "#ffffff"), (1, "#d8d2c4")])
    s.outlined("path", "M10,30 Q40,14 70,24 Q100,34 122,18 L126,40 Q100,56 70,46 Q40,36 14,52 Z", fill=gauze, width=2)
    for x in range(20, 124, 10):
        s.line(x, 24 + 6 * math.sin(x / 14), x + 2, 44 + 6 * math.sin(x / 14), "#cfc8b8", 1, opacity=0.8)
    s.path("M54,26 Q66,20 78,30 Q82,40 70,42 Q58,44 52,36 Z", "#a3211c", opacity=0.85)
    s.path("M60,30 Q66,28 72,33", "none", stroke="#6a0e0b", stroke_width=2, opacity=0.6)
    s.path("M120,40 L126,64 L116,62 Z", "#f4f0e6", stroke=OUTLINE, stroke_width=1.5)


@prop("scarred_photo", 104, 128, [35, 10, 24], "有疤的男人照片")
def scarred_photo(s):
    s.soft_shadow(52, 122, 44, 5, 0.25)
    s.outlined("rect", 6, 6, 92, 112, fill="#f4efe4", width=2, transform="rotate(-4 52 62)")
    s.open("rotate(-4 52 62)")
    _portrait_bg(s, 14, 14, 76, 80, "#b9b0a0", "#6e6658")
    s.path("M18,94 Q22,70 52,66 Q82,70 86,94 Z", "#2f2a26")
    s.outlined("ellipse", 52, 46, 17, 21, fill="#d9a27c", width=1.5)
    s.path("M35,40 Q36,22 52,22 Q70,22 69,40 Q62,32 52,32 Q42,32 35,40 Z", "#1f1a16")
    s.circle(45, 46, 2, "#1a1412")
    s.circle(59, 46, 2, "#1a1412")
    s.path("M46,58 Q52,60 58,58", "none", stroke="#6a3a2a", stroke_width=2)
    s.path("M60,36 L66,58", "none", stroke="#8e2a22", stroke_width=2.5, stroke_linecap="round")
    for t in (0.25, 0.5, 0.75):
        x, y = 60 + 6 * t, 36 + 22 * t
        s.line(x - 3, y + 1, x + 3, y - 1, "#8e2a22", 1.3)
    s.rect(14, 100, 76, 10, "#e4dccb")
    s.close()


@prop("bent_spoon", 160, 60, [18, 36], "扭曲的湯匙")
def bent_spoon(s):
    s.soft_shadow(80, 52, 70, 6, 0.28)
    steel = s.lin(0, 0, 0, 60, [(0, "#f4f7fa"), (0.5, "#aab3bb"), (1, "#6b747c")])
    s.outlined("path", "M12,40 Q40,46 60,36 Q72,30 80,34 Q96,42 108,30 Q116,24 126,26 L126,34 Q116,32 110,38 "
                       "Q96,52 78,42 Q70,38 62,44 Q40,56 12,48 Z", fill=steel, width=2)
    s.outlined("ellipse", 138, 28, 18, 12, fill=steel, transform="rotate(-20 138 28)")
    s.ellipse(134, 25, 8, 4, "#ffffff", opacity=0.7, transform="rotate(-20 134 25)")
    s.path("M16,42 Q40,48 58,39", "none", stroke="#ffffff", stroke_width=2, opacity=0.7)


@prop("crushed_can", 96, 106, [36, 18], "被踩扁的罐子")
def crushed_can(s):
    s.soft_shadow(48, 98, 40, 6, 0.3)
    red = s.lin(10, 0, 86, 0, [(0, "#f06a5a"), (0.4, "#c9261c"), (1, "#6e0e08")])
    s.outlined("path", "M16,24 L80,20 Q86,36 76,46 Q88,58 80,70 Q86,80 80,90 L18,94 Q10,82 20,72 Q8,60 18,50 "
                       "Q8,38 16,24 Z", fill=red)
    s.outlined("ellipse", 48, 22, 32, 8, fill="#c9ced3", transform="rotate(-4 48 22)")
    s.ellipse(56, 20, 6, 2.5, "#6b747c", transform="rotate(-4 56 20)")
    s.outlined("ellipse", 49, 92, 31, 6, fill="#9aa3ab")
    s.path("M20,50 L76,46 M18,72 L80,70", "none", stroke="#4a0806", stroke_width=2, opacity=0.6)
    s.path("M26,30 Q22,40 28,48 Q22,58 28,66", "none", stroke="#ffffff", stroke_width=3, opacity=0.45)
    s.path("M40,56 q8,-8 16,0 q-8,8 -16,0 Z", "#ffffff", opacity=0.8)


@prop("hourglass", 74, 126, [25], "沙漏")
def hourglass(s):
    s.soft_shadow(37, 120, 30, 5, 0.3)
    s.outlined("rect", 6, 6, 62, 10, fill="#8a5a2a", rx=3)
    s.outlined("rect", 6, 108, 62, 10, fill="#8a5a2a", rx=3)
    glass = s.lin(10, 0, 64, 0, [(0, "#e8f4fb", 0.7), (1, "#a8c8dc", 0.5)])
    s.outlined("path", "M14,16 L60,16 Q60,48 40,62 Q60,76 60,108 L14,108 Q14,76 34,62 Q14,48 14,16 Z", fill=glass,
               width=2)
    s.path("M24,40 L50,40 Q46,52 37,58 Q28,52 24,40 Z", "#e8b860")
    s.path("M18,106 Q22,86 37,82 Q52,86 56,106 Z", "#e8b860")
    s.line(37, 62, 37, 84, "#e8b860", 1.5)
    for x in (10, 64):
        s.outlined("rect", x - 3, 16, 6, 92, fill="#a8703a", width=1.5)
    s.path("M18,20 L22,56", "none", stroke="#ffffff", stroke_width=2.5, opacity=0.6)


@prop("cockroach", 84, 110, [39], "蟑螂")
def cockroach(s):
    s.soft_shadow(42, 98, 26, 8, 0.3)
    for side in (-1, 1):
        for i, y in enumerate((48, 62, 76)):
            s.polyline([(42 + side * 12, y), (42 + side * 26, y - 4 + i * 4), (42 + side * 34, y + 10 + i * 6)],
                       "#3a1e0e", 2.2)
        s.path(f"M{42 + side * 4},24 Q{42 + side * 20},4 {42 + side * 34},2", "none", stroke="#3a1e0e",
               stroke_width=1.6)
    shell = s.rad(34, 50, 50, [(0, "#b8672e"), (0.6, "#7a3a14"), (1, "#3a1a08")])
    s.outlined("ellipse", 42, 64, 18, 32, fill=shell, width=2)
    s.line(42, 40, 42, 94, "#2a1006", 1.5)
    s.outlined("ellipse", 42, 34, 12, 9, fill="#6a3414", width=2)
    s.ellipse(36, 56, 4, 12, "#ffffff", opacity=0.3)


@prop("beetle", 96, 100, [39], "甲蟲")
def beetle(s):
    s.soft_shadow(48, 92, 34, 6, 0.3)
    for side in (-1, 1):
        for i, y in enumerate((46, 58, 72)):
            s.polyline([(48 + side * 16, y), (48 + side * 32, y - 6 + i * 6), (48 + side * 40, y + 6 + i * 6)],
                       "#1a2418", 2.5)
    s.path("M40,22 L30,4 M56,22 L66,4", "none", stroke="#1a2418", stroke_width=2)
    shell = s.lin(24, 30, 72, 90, [(0, "#7ee08a"), (0.4, "#2a9a5a"), (1, "#0e3a2a")])
    s.outlined("path", "M48,36 Q74,36 74,64 Q72,92 48,92 Q24,92 22,64 Q22,36 48,36 Z", fill=shell)
    s.line(48, 38, 48, 92, "#0e2a1e", 1.8)
    s.outlined("ellipse", 48, 28, 14, 10, fill="#1e5a3a")
    s.ellipse(36, 54, 5, 12, "#e8fff0", opacity=0.45)
    s.sparkle(62, 50, 5, opacity=0.7)


@prop("fly", 60, 52, [39], "蒼蠅")
def fly(s):
    s.ellipse(18, 18, 14, 9, "#dbeaf5", opacity=0.6, stroke="#5a6a7a", stroke_width=1, transform="rotate(-30 18 18)")
    s.ellipse(42, 18, 14, 9, "#dbeaf5", opacity=0.6, stroke="#5a6a7a", stroke_width=1, transform="rotate(30 42 18)")
    s.outlined("ellipse", 30, 32, 9, 13, fill="#2a2e34", width=1.5)
    s.outlined("circle", 30, 18, 7, fill="#3a3e44", width=1.5)
    s.circle(26, 16, 3, "#9e2a22")
    s.circle(34, 16, 3, "#9e2a22")
    for side in (-1, 1):
        s.polyline([(30 + side * 6, 32), (30 + side * 14, 40), (30 + side * 16, 48)], "#1a1c20", 1.5)


# --------------------------------------------------------------------------------
# clutter: the things clues hide among
# --------------------------------------------------------------------------------

@prop("book_stack", 130, 100, [19], "一疊書", kind="clutter")
def book_stack(s):
    s.soft_shadow(64, 92, 58, 6, 0.3)
    books = [(14, 66, 106, 20, "#7a2b3a"), (20, 48, 96, 18, "#2f5e7a"), (10, 30, 104, 18, "#5a7a2b"),
             (24, 14, 86, 16, "#c9822a")]
    for x, y, w, h, c in books:
        s.outlined("rect", x, y, w, h, fill=s.lin(0, y, 0, y + h, [(0, shade(c, 0.2)), (1, shade(c, -0.3))]), rx=2)
        s.rect(x + w - 10, y + 2, 8, h - 4, "#f4ecd8")
        s.rect(x + 10, y + h / 2 - 2, w * 0.4, 3, "#f2d27a", opacity=0.8)


@prop("potted_plant", 110, 160, [], "盆栽", kind="clutter")
def potted_plant(s):
    s.soft_shadow(55, 152, 40, 6, 0.3)
    for a, l, c in ((-60, 70, "#3e8a3a"), (-30, 84, "#5aa84a"), (0, 90, "#3e8a3a"), (30, 82, "#5aa84a"),
                    (60, 66, "#2e6e2e"), (-80, 50, "#2e6e2e"), (84, 48, "#3e8a3a")):
        s.open(f"translate(55 104) rotate({a})")
        s.outlined("path", f"M0,0 Q-16,{-l * 0.5} 0,{-l} Q16,{-l * 0.5} 0,0 Z", fill=c, width=1.8)
        s.line(0, 0, 0, -l * 0.9, shade(c, -0.4), 1.2)
        s.close()
    pot = s.lin(24, 0, 86, 0, [(0, "#e0875a"), (0.5, "#c0603a"), (1, "#7e3a1e")])
    s.outlined("path", "M26,104 L84,104 L76,150 L34,150 Z", fill=pot)
    s.outlined("rect", 20, 98, 70, 12, fill="#d07048", rx=3)


@prop("wine_bottle", 50, 150, [], "酒瓶", kind="clutter")
def wine_bottle(s):
    s.soft_shadow(25, 144, 20, 5, 0.3)
    glass = s.lin(8, 0, 42, 0, [(0, "#3a6a3a"), (0.3, "#1f4a24"), (1, "#0a1e0e")])
    s.outlined("path", "M19,6 L31,6 L31,44 Q42,54 42,72 L42,138 Q42,144 36,144 L14,144 Q8,144 8,138 L8,72 Q8,54 19,44 Z",
               fill=glass)
    s.rect(18, 4, 14, 14, "#8e1c2a", stroke=OUTLINE, stroke_width=1.5)
    s.rect(12, 84, 26, 34, "#f2ead6", stroke="#8a7a5a", stroke_width=1)
    s.rect(16, 92, 18, 3, "#8e1c2a")
    s.rect(16, 100, 14, 2, "#6a6050")
    s.path("M14,70 L14,134", "none", stroke="#ffffff", stroke_width=3, opacity=0.35, stroke_linecap="round")


@prop("cardboard_box", 150, 130, [], "紙箱", kind="clutter")
def cardboard_box(s):
    s.soft_shadow(76, 122, 68, 7, 0.3)
    s.outlined("poly", [(12, 40), (40, 18), (140, 18), (112, 40)], fill="#d8a868")
    s.outlined("poly", [(112, 40), (140, 18), (140, 96), (112, 120)], fill="#9a6a36")
    s.outlined("rect", 12, 40, 100, 80, fill=s.lin(0, 40, 0, 120, [(0, "#c8914f"), (1, "#a8743a")]))
    s.poly([(54, 40), (70, 40), (98, 18), (82, 18)], "#e8d8b0", opacity=0.9)
    s.rect(54, 40, 16, 30, "#e8d8b0", opacity=0.9)
    s.path("M24,90 l12,0 l-6,-10 Z M26,98 l8,0", "none", stroke="#5a3a1a", stroke_width=2)


@prop("umbrella", 70, 180, [], "雨傘", kind="clutter")
def umbrella(s):
    s.soft_shadow(36, 172, 22, 5, 0.3)
    s.outlined("path", "M32,166 Q32,176 24,176 Q16,176 16,168", fill="none", width=4)
    s.line(32, 20, 32, 166, "#2a1f1a", 3.5)
    s.outlined("path", "M32,14 Q60,40 54,140 Q44,150 32,146 Q20,150 12,140 Q6,40 32,14 Z",
               fill=s.lin(6, 0, 60, 0, [(0, "#e25a5a"), (0.5, "#b8282a"), (1, "#6e1214")]))
    s.path("M32,18 Q38,80 32,146 M32,18 Q22,80 20,142", "none", stroke="#5a0a0c", stroke_width=1.5, opacity=0.7)
    s.outlined("rect", 28, 4, 8, 12, fill="#c9a040", width=1.5)


@prop("candle", 54, 120, [], "蠟燭", kind="clutter")
def candle(s):
    s.soft_shadow(27, 114, 22, 5, 0.3)
    s.glow(27, 22, 26, "#ffcc66", 0.6)
    s.outlined("ellipse", 27, 106, 24, 7, fill="#c9a040")
    wax = s.lin(14, 0, 40, 0, [(0, "#fff8e8"), (1, "#d8c8a8")])
    s.outlined("path", "M15,40 L39,40 L39,104 L15,104 Z", fill=wax)
    s.path("M15,40 Q20,50 22,44 Q26,56 30,44 Q34,50 39,40 Z", "#ffffff")
    s.line(27, 40, 27, 32, "#2a1f1a", 1.8)
    s.path("M27,12 Q36,26 27,34 Q18,26 27,12 Z", "#ffb030")
    s.path("M27,20 Q31,28 27,32 Q23,28 27,20 Z", "#fff6c0")


@prop("alarm_clock", 96, 106, [25], "鬧鐘", kind="clutter")
def alarm_clock(s):
    s.soft_shadow(48, 98, 36, 6, 0.3)
    s.outlined("circle", 24, 20, 14, fill="#d9a23a")
    s.outlined("circle", 72, 20, 14, fill="#d9a23a")
    s.line(30, 86, 20, 98, OUTLINE, 5)
    s.line(66, 86, 76, 98, OUTLINE, 5)
    s.outlined("circle", 48, 56, 38, fill=s.lin(10, 18, 86, 94, [(0, "#ef6a5a"), (1, "#8e1e16")]))
    s.outlined("circle", 48, 56, 29, fill="#fbf8ef", width=2)
    for a in range(0, 360, 30):
        x = 48 + 24 * math.sin(math.radians(a))
        y = 56 - 24 * math.cos(math.radians(a))
        s.circle(x, y, 1.8, "#2a1f1a")
    s.line(48, 56, 48, 38, "#2a1f1a", 3)
    s.line(48, 56, 62, 62, "#2a1f1a", 2.5)
    s.circle(48, 56, 3, "#c9261c")


@prop("old_key", 110, 50, [20, 38], "舊鑰匙", kind="clutter")
def old_key(s):
    s.soft_shadow(56, 44, 48, 5, 0.3)
    brass = s.lin(0, 6, 0, 40, [(0, "#fbe39a"), (0.5, "#caa040"), (1, "#7a5a14")])
    s.outlined("path", "M34,20 L96,20 L96,28 L90,28 L90,38 L84,38 L84,28 L78,28 L78,34 L72,34 L72,28 L34,28 Z", fill=brass,
               width=2)
    s.path("M22,8 Q38,8 38,24 Q38,40 22,40 Q6,40 6,24 Q6,8 22,8 Z M22,16 Q14,16 14,24 Q14,32 22,32 Q30,32 30,24 "
           "Q30,16 22,16 Z", brass, stroke=OUTLINE, stroke_width=2, fill_rule="evenodd")
    s.path("M12,16 Q16,10 24,10", "none", stroke="#ffffff", stroke_width=2, opacity=0.6)


@prop("flower_vase", 80, 150, [14], "花瓶", kind="clutter")
def flower_vase(s):
    s.soft_shadow(40, 144, 28, 5, 0.3)
    for x, y, c in ((24, 22, "#e8506a"), (44, 12, "#f4c040"), (60, 28, "#e8506a"), (36, 36, "#f6f0f0")):
        s.line(40, 84, x, y, "#3e7a2e", 2)
        for a in range(0, 360, 60):
            s.circle(x + 6 * math.cos(math.radians(a)), y + 6 * math.sin(math.radians(a)), 5, c, stroke=OUTLINE,
                     stroke_width=0.8)
        s.circle(x, y, 3.5, "#8a5a1a")
    vase = s.lin(14, 0, 66, 0, [(0, "#7ec0e8"), (0.5, "#2f7ab8"), (1, "#163e66")])
    s.outlined("path", "M28,70 L52,70 Q50,80 56,88 Q70,104 62,128 Q56,142 40,142 Q24,142 18,128 Q10,104 24,88 "
                       "Q30,80 28,70 Z", fill=vase)
    for i in range(4):
        s.path(f"M{22 + i * 2},{100 + i * 8} Q40,{94 + i * 8} {58 - i * 2},{100 + i * 8}", "none", stroke="#f2f6fa",
               stroke_width=2, opacity=0.7)
    s.path("M24,96 Q22,112 26,126", "none", stroke="#ffffff", stroke_width=3, opacity=0.4)


@prop("old_tyre", 150, 110, [], "舊輪胎", kind="clutter")
def old_tyre(s):
    s.soft_shadow(75, 100, 68, 8, 0.4)
    s.outlined("ellipse", 75, 62, 68, 40, fill=s.lin(0, 20, 0, 104, [(0, "#4a4a52"), (1, "#18181c")]), width=3)
    s.outlined("ellipse", 75, 52, 68, 36, fill=s.lin(0, 16, 0, 88, [(0, "#5a5a64"), (1, "#26262c")]), width=3)
    s.outlined("ellipse", 75, 52, 34, 16, fill="#0e0e12", width=2.5)
    for i in range(14):
        a = i * 360 / 14
        import math as _m
        x = 75 + 52 * _m.cos(_m.radians(a))
        y = 52 + 27 * _m.sin(_m.radians(a))
        s.line(x, y, 75 + 64 * _m.cos(_m.radians(a + 8)), 52 + 33 * _m.sin(_m.radians(a + 8)), "#1a1a1e", 3)
    s.path("M22,40 Q50,20 96,22", "none", stroke="#9a9aa8", stroke_width=4, opacity=0.5, stroke_linecap="round")
    s.ellipse(60, 60, 14, 4, "#8aa0d0", opacity=0.5)


@prop("puzzle_piece", 84, 84, [], "拼圖碎片", kind="puzzle")
def puzzle_piece(s):
    s.soft_shadow(44, 76, 32, 5, 0.35)
    d = ("M14,22 L32,22 Q28,12 36,8 Q46,4 50,14 Q52,20 48,22 L66,22 L66,40 Q74,36 78,44 Q82,54 72,58 Q68,60 66,56 "
         "L66,74 L48,74 Q52,66 44,62 Q34,60 32,68 Q32,72 34,74 L14,74 L14,56 Q22,58 24,50 Q24,40 14,40 Z")
    s.outlined("path", d, fill=s.lin(10, 8, 78, 74, [(0, "#ffe27a"), (0.5, "#f0a020"), (1, "#b85a10")]), width=3)
    s.path("M18,26 L30,26 Q28,18 34,14", "none", stroke="#fff8d0", stroke_width=3, stroke_linecap="round",
           opacity=0.8)
    s.sparkle(60, 30, 8)


# The props of the later KestE levels live in their own module. Importing it here keeps
# one registry, in order, for make_props.py and make_levels.py.
import props_city  # noqa: E402,F401

# The props of chapters KestU and KestT, after those of KestE.
import props_more  # noqa: E402,F401
