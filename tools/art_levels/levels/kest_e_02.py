"""KestE level 2: the back alley behind the café, on a rainy night.

One-point perspective down a narrow alley: wet brick walls on both sides, a street lamp
pooling warm light on the cobbles, a neon cup over the café's back door, rain and fog.
"""

from scenery import MAP, dust_motes, light_beam, vignette
from svgkit import OUTLINE, mix, shade

LEVEL = {"chapter": "KestE", "number": 2, "folder": "kest_e_02", "isShake": False, "showtalkpop": True,
         "HideTag": False}

VP = (1024, 900)
LEFT_X, RIGHT_X = 700, 1348          # where the side walls end at the far street
GROUND_NEAR = 1500                    # the walls meet the ground at the map edges here


def _toward_vp(x, y, x_to):
    """Point on the line from (x, y) toward the vanishing point, at x = x_to."""
    t = (x_to - x) / (VP[0] - x)
    return (x_to, y + (VP[1] - y) * t)


def _brick_wall(s, edge_x, far_x, top_y, bottom_y, base, mortar):
    a = (edge_x, top_y)
    b = _toward_vp(edge_x, top_y, far_x)
    c = _toward_vp(edge_x, bottom_y, far_x)
    d = (edge_x, bottom_y)
    s.poly([a, b, c, d], s.lin(edge_x, 0, far_x, 0, [(0, base), (1, shade(base, -0.55))]))
    rows = 34
    for i in range(rows + 1):
        y = top_y + (bottom_y - top_y) * i / rows
        p, q = (edge_x, y), _toward_vp(edge_x, y, far_x)
        s.line(p[0], p[1], q[0], q[1], mortar, 3 if i % 4 else 4, opacity=0.55)
    # vertical joints, closer together as the wall recedes
    span = far_x - edge_x
    for i in range(rows):
        y0 = top_y + (bottom_y - top_y) * i / rows
        y1 = top_y + (bottom_y - top_y) * (i + 1) / rows
        u = 0.0
        step = 0.045 if i % 2 else 0.0225
        while u < 1:
            x = edge_x + span * (1 - (1 - u) ** 1.6) if span > 0 else edge_x
            x = edge_x + span * u ** 1.0 * (1 - 0.35 * u)
            p0 = _toward_vp(edge_x, y0, x)
            p1 = _toward_vp(edge_x, y1, x)
            s.line(p0[0], p0[1], p1[0], p1[1], mortar, 2.5, opacity=0.45)
            u += step * (1.8 - u)
            step = 0.045
    # a few bricks catch the light, a few are darker
    for _ in range(70):
        u = s.rng.uniform(0.02, 0.8)
        x = edge_x + span * u
        i = s.rng.randrange(rows)
        y = top_y + (bottom_y - top_y) * (i + 0.5) / rows
        p = _toward_vp(edge_x, y, x)
        w = 40 * (1 - u * 0.8)
        s.rect(p[0] - w / 2, p[1] - w * 0.28, w, w * 0.5, s.rng.choice(["#8e4a3a", "#4a2420", "#a86050"]),
               opacity=0.35)


def _far_street(s):
    lt = _toward_vp(0, -400, LEFT_X)
    lb = _toward_vp(0, GROUND_NEAR, LEFT_X)
    rt = _toward_vp(MAP, -400, RIGHT_X)
    s.rect(LEFT_X, 0, RIGHT_X - LEFT_X, lb[1], s.lin(0, 0, 0, lb[1], [(0, "#0e1630"), (0.7, "#2a3058"), (1, "#5a4a6a")]))
    # the street beyond: a shop with a lit window and a building above
    s.rect(LEFT_X, 380, RIGHT_X - LEFT_X, lb[1] - 380, "#2a2438")
    for x in range(LEFT_X + 30, RIGHT_X - 60, 110):
        for y in range(420, 900, 120):
            lit = (x * 7 + y) % 3 == 0
            s.rect(x, y, 56, 70, "#ffd88a" if lit else "#3a3454", opacity=0.9 if lit else 1)
    s.rect(LEFT_X + 120, 940, 400, lb[1] - 940, "#ffcf7a", opacity=0.85)
    s.glow(LEFT_X + 320, 1000, 380, "#ffb860", 0.55)
    s.rect(LEFT_X + 100, 905, 440, 40, "#6a2a3a", stroke=OUTLINE, stroke_width=3)
    for i in range(8):
        s.rect(LEFT_X + 110 + i * 55, 905, 27, 40, "#f4e6d0", opacity=0.8)
    s.rect(LEFT_X, lb[1] - 24, RIGHT_X - LEFT_X, 24, "#3a3444")
    # fog settling over the far street
    s.rect(LEFT_X - 100, 700, RIGHT_X - LEFT_X + 200, 500,
           s.lin(0, 700, 0, 1200, [(0, "#9aa8d0", 0), (0.6, "#9aa8d0", 0.35), (1, "#9aa8d0", 0.1)]))
    return lt, rt


def _ground(s):
    lb = _toward_vp(0, GROUND_NEAR, LEFT_X)
    rb = _toward_vp(MAP, GROUND_NEAR, RIGHT_X)
    s.poly([(0, GROUND_NEAR), lb, rb, (MAP, GROUND_NEAR), (MAP, MAP), (0, MAP)],
           s.lin(0, lb[1], 0, MAP, [(0, "#3a3a4e"), (1, "#1c1c28")]))
    # cobbles: rows of rounded stones getting larger toward the viewer
    y = lb[1] + 4
    h = 12.0
    row = 0
    while y < MAP:
        depth = (y - VP[1]) / (MAP - VP[1])
        w = h * 2.2
        x_left = VP[0] - (VP[0] - 0) * (y - VP[1]) / (GROUND_NEAR - VP[1]) if y < GROUND_NEAR else -40
        x_right = VP[0] + (MAP - VP[0]) * (y - VP[1]) / (GROUND_NEAR - VP[1]) if y < GROUND_NEAR else MAP + 40
        x = x_left + (w / 2 if row % 2 else 0)
        while x < x_right:
            c = s.rng.choice(["#4a4a60", "#42425a", "#55556c", "#3a3a50"])
            s.ellipse(x + w / 2, y + h / 2, w / 2 - 1.5, h / 2 - 1, c)
            if h > 22:  # far cobbles are too small for a visible sheen
                s.ellipse(x + w / 2 - w * 0.12, y + h * 0.3, w * 0.22, h * 0.14, "#a8b4e0", opacity=0.25)
            x += w
        y += h
        h *= 1.085
        row += 1
    # the gutter down the middle
    s.poly([(VP[0] - 8, lb[1]), (VP[0] + 8, lb[1]), (VP[0] + 80, MAP), (VP[0] - 80, MAP)], "#1a1a26", opacity=0.7)


def _puddle(s, cx, cy, rx, ry, glow_colour="#ffcf7a"):
    g = s.box_rad([(0, glow_colour, 0.55), (0.5, "#5a6aa0", 0.45), (1, "#2a2a40", 0.25)])
    s.ellipse(cx, cy, rx, ry, g)
    s.ellipse(cx, cy, rx, ry, "none", stroke="#c8d4ff", stroke_width=2, opacity=0.35)
    for i in range(3):
        s.ellipse(cx + s.rng.uniform(-rx * 0.5, rx * 0.5), cy + s.rng.uniform(-ry * 0.3, ry * 0.3), 26 + i * 10,
                  6 + i * 3, "none", stroke="#e8ecff", stroke_width=1.5, opacity=0.4)


def _street_lamp(s):
    s.line(0, 520, 420, 520, "#1a1a22", 14)
    s.path("M80,520 Q200,600 300,520", "none", stroke="#1a1a22", stroke_width=8)
    s.line(420, 520, 420, 560, "#1a1a22", 8)
    s.outlined("path", "M360,560 L480,560 L450,620 L390,620 Z", fill="#2a2a34", width=4)
    s.ellipse(420, 622, 34, 10, "#fff6d0")
    s.glow(420, 640, 220, "#ffe4a0", 0.75)
    light_beam(s, [(380, 620), (460, 620), (900, 1900), (-60, 1900)], colour="#ffe2a0", opacity=0.3,
               start=(420, 620), end=(420, 1900))


def _dumpster(s):
    x0, y0, x1, y1 = 80, 1420, 640, 1800
    s.soft_shadow((x0 + x1) / 2, y1 + 20, 300, 40, 0.5)
    body = s.lin(x0, 0, x1, 0, [(0, "#3e6a4e"), (0.5, "#2c5a3e"), (1, "#1a3626")])
    s.outlined("poly", [(x0, y0 + 40), (x1, y0 + 40), (x1 - 20, y1), (x0 + 20, y1)], fill=body, width=5)
    s.outlined("poly", [(x0 - 20, y0 + 40), (x1 + 20, y0 + 40), (x1 - 10, y0), (x0 + 10, y0)], fill="#355e44", width=5)
    for x in range(x0 + 60, x1 - 40, 90):
        s.line(x, y0 + 70, x + 4, y1 - 30, "#1a3020", 6, opacity=0.7)
    s.rect(x0 + 180, y0 + 120, 200, 70, "#c8c8b0", opacity=0.5)
    for cx in (x0 + 70, x1 - 70):
        s.outlined("circle", cx, y1 + 6, 22, fill="#15151a", width=3)
    s.path(f"M{x0 + 20},{y0 + 50} L{x1 - 30},{y0 + 50}", "none", stroke="#8ac0a0", stroke_width=4, opacity=0.4)
    # a bin bag slumped against it
    s.outlined("path", "M600,1800 Q560,1700 620,1640 Q700,1600 760,1660 Q800,1740 760,1800 Z", fill="#1e1e26", width=4)
    s.path("M620,1680 Q660,1650 720,1670", "none", stroke="#6a6a8a", stroke_width=4, opacity=0.6)


def _right_wall_details(s):
    # the café's back door with a lit frame and steps
    s.poly([(1420, 820), (1560, 740), (1560, 1300), (1420, 1260)], "#ffcf7a", opacity=0.9)
    s.poly([(1436, 834), (1548, 770), (1548, 1296), (1436, 1256)], "#5a3420", stroke=OUTLINE, stroke_width=4)
    s.poly([(1450, 880), (1534, 836), (1534, 980), (1450, 1010)], "#ffd88a", opacity=0.9)
    s.glow(1500, 1000, 260, "#ffc870", 0.35)
    for i, (y, w) in enumerate(((1300, 200), (1340, 230), (1380, 260))):
        s.outlined("poly", [(1400 - i * 14, y - 10), (1580 + i * 10, y - 30 - i * 4), (1600 + i * 14, y + 10),
                            (1390 - i * 14, y + 30)], fill=shade("#6a6a78", -0.1 * i), width=3)
    # the pink neon cup above the door
    for w, op in ((22, 0.25), (12, 0.5), (5, 1.0)):
        col = "#ff7ad0" if w > 5 else "#ffe6f6"
        s.path("M1450,640 L1550,600 L1540,700 Q1500,730 1470,720 Z", "none", stroke=col, stroke_width=w, opacity=op,
               stroke_linejoin="round")
        s.path("M1552,630 Q1600,630 1580,670 L1545,680", "none", stroke=col, stroke_width=w, opacity=op)
    s.glow(1500, 660, 200, "#ff5ac0", 0.35)
    # a lit window high up and a fire escape
    s.poly([(1700, 520), (1900, 430), (1900, 700), (1700, 760)], "#ffd88a", opacity=0.9)
    s.poly([(1700, 520), (1900, 430), (1900, 700), (1700, 760)], "none", stroke="#2a1c14", stroke_width=10)
    s.line(1800, 480, 1800, 730, "#2a1c14", 8)
    s.poly([(1680, 770), (1920, 700), (1920, 730), (1680, 800)], "#2a2a30", stroke=OUTLINE, stroke_width=3)
    for i in range(9):
        x = 1700 + i * 26
        s.line(x, 790 - i * 7, x, 730 - i * 7, "#1a1a20", 4)
    s.line(1680, 800, 1920, 730, "#1a1a20", 6)
    # the iron stairs running down
    s.line(1700, 800, 1980, 1260, "#1a1a20", 10)
    s.line(1760, 790, 2040, 1240, "#1a1a20", 10)
    for i in range(12):
        t = i / 11
        s.line(1700 + 280 * t, 800 + 460 * t, 1760 + 280 * t, 790 + 450 * t, "#2a2a34", 7)
    # a drainpipe
    s.rect(1380, 0, 22, 1330, "#2e3440")
    s.rect(1384, 0, 6, 1330, "#7a86a0", opacity=0.4)


def _crates(s):
    for x, y, w, h in ((1580, 1560, 300, 240), (1700, 1380, 240, 200)):
        s.soft_shadow(x + w / 2, y + h + 10, w * 0.6, 24, 0.5)
        s.outlined("rect", x, y, w, h, fill=s.lin(x, y, x + w, y + h, [(0, "#9a7048"), (1, "#5a3a20")]), width=5)
        s.outlined("rect", x + 16, y + 16, w - 32, h - 32, fill="none", width=4)
        s.line(x + 16, y + 16, x + w - 16, y + h - 16, "#4a2c16", 14)
        s.line(x + 16, y + 16, x + w - 16, y + h - 16, "#8a6038", 8)


def _rain(s):
    for _ in range(220):
        x = s.rng.uniform(-100, MAP)
        y = s.rng.uniform(-50, MAP)
        length = s.rng.uniform(40, 110)
        s.line(x, y, x + length * 0.25, y + length, "#d8e4ff", s.rng.uniform(1.2, 2.6),
               opacity=round(s.rng.uniform(0.15, 0.4), 2))
    for _ in range(60):
        x, y = s.rng.uniform(0, MAP), s.rng.uniform(1500, MAP)
        s.ellipse(x, y, s.rng.uniform(8, 16), 3, "none", stroke="#d8e4ff", stroke_width=1.5, opacity=0.35)


def background(s):
    s.rect(0, 0, MAP, MAP, "#0e1428")
    _far_street(s)
    _brick_wall(s, 0, LEFT_X, -400, GROUND_NEAR, "#7a3e30", "#2a1a18")
    _brick_wall(s, MAP, RIGHT_X, -400, GROUND_NEAR, "#6a3a34", "#2a1a18")
    _ground(s)
    _right_wall_details(s)
    _street_lamp(s)
    _puddle(s, 880, 1600, 240, 50)
    _puddle(s, 1250, 1880, 300, 70, "#ff7ad0")
    _puddle(s, 420, 1950, 200, 46)
    # a drain grate in the gutter
    s.outlined("rect", 960, 1330, 130, 40, fill="#15151c", rx=4, width=3)
    for x in range(970, 1085, 16):
        s.line(x, 1334, x, 1366, "#4a4a5a", 4)
    _dumpster(s)
    _crates(s)
    s.rect(0, 0, MAP, MAP, s.lin(0, 0, 0, MAP, [(0, "#1a2450", 0.35), (0.5, "#1a2450", 0), (1, "#0a0a14", 0.3)]))
    _rain(s)
    dust_motes(s, (300, 600, 600, 1200), 30, "#ffe6b0", 0.5)
    vignette(s, 0.7, "#05060e")


SPRITES = [
    # stage 0: weapons
    {"id": "knife", "prop": "kitchen_knife", "at": (700, 1870), "scale": 0.95, "rotation": 14, "order": 30},
    {"id": "gun", "prop": "revolver", "at": (900, 1585), "scale": 0.78, "rotation": -16, "order": 30},
    # stage 1: bullet holes and the glittering loot
    {"id": "hole_left", "prop": "bullet_hole", "at": (400, 880), "scale": 0.85, "order": 12},
    {"id": "hole_right", "prop": "bullet_hole", "at": (1620, 1080), "scale": 0.75, "order": 12},
    {"id": "coins", "prop": "gold_coins", "at": (1160, 1960), "scale": 0.72, "rotation": 6, "order": 30},
    {"id": "ring", "prop": "diamond_ring", "at": (1390, 1440), "scale": 0.66, "rotation": -10, "order": 30},
    # stage 2: what the runner dropped
    {"id": "glove", "prop": "leather_glove", "at": (1890, 1110), "scale": 0.62, "rotation": 172, "order": 32},
    {"id": "scarf", "prop": "patterned_scarf", "at": (1820, 1395), "scale": 0.95, "rotation": 8, "order": 32},
    {"id": "radio", "prop": "walkie_talkie", "at": (1960, 1530), "scale": 0.62, "rotation": -6, "order": 42},
    # stage 3: papers
    {"id": "newspaper", "prop": "newspaper", "at": (300, 1420), "scale": 0.85, "rotation": -6, "order": 30},
    {"id": "paper_ball", "prop": "crumpled_paper", "at": (1120, 1330), "scale": 0.62, "order": 30},
    {"id": "letter", "prop": "addressed_envelope", "at": (1500, 1290), "scale": 0.52, "rotation": -12, "order": 30},
    # clutter
    {"id": "bottle", "prop": "wine_bottle", "at": (760, 1640), "scale": 0.75, "rotation": 70, "order": 28},
    {"id": "can_a", "prop": "crushed_can", "at": (560, 1980), "scale": 0.6, "rotation": 20, "order": 30},
    {"id": "can_b", "prop": "crushed_can", "at": (1420, 1760), "scale": 0.55, "rotation": -70, "order": 30},
    {"id": "umbrella", "prop": "umbrella", "at": (1330, 1250), "scale": 0.85, "rotation": 12, "order": 26},
    {"id": "tyre", "prop": "old_tyre", "at": (1700, 1900), "scale": 1.25, "rotation": 4, "order": 44},
    {"id": "plant", "prop": "potted_plant", "at": (1620, 1220), "scale": 0.8, "order": 24},
    {"id": "rope", "prop": "rope_coil", "at": (1860, 1780), "scale": 0.8, "order": 46},
    {"id": "roach", "prop": "cockroach", "at": (220, 1700), "scale": 0.4, "rotation": 60, "order": 30},
    # puzzle pieces: one half under the old tyre, one behind the plant by the door
    {"id": "piece_1", "prop": "puzzle_piece", "at": (1610, 1930), "scale": 0.6, "rotation": -14, "order": 43},
    {"id": "piece_2", "prop": "puzzle_piece", "at": (1670, 1262), "scale": 0.55, "rotation": 24, "order": 23},
]

STAGES = [
    {"kind": "tag", "points": [{"sprite": "knife", "tag": 1}, {"sprite": "gun", "tag": 1}]},
    {"kind": "tag", "points": [{"sprite": "hole_left", "tag": 15}, {"sprite": "hole_right", "tag": 15},
                               {"sprite": "coins", "tag": 7}, {"sprite": "ring", "tag": 7}]},
    {"kind": "image", "points": [{"sprite": "glove"}, {"sprite": "scarf"}, {"sprite": "radio"}]},
    {"kind": "tag", "points": [{"sprite": "newspaper", "tag": 19}, {"sprite": "paper_ball", "tag": 19},
                               {"sprite": "letter", "tag": 19}]},
]

PIECES = ["piece_1", "piece_2"]

ANCHORS = [(1480, 1120, True, False), (700, 1050, False, False), (1024, 700, True, True), (640, 1300, False, True)]

# the close-up preview (SVG pixels: x0, y0, x1, y1)
ZOOM = (1200, 950, 2048, 1600)
