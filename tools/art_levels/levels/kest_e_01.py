"""KestE level 1: the café on the morning after the break-in (also the tutorial level).

A warm room lit by a low morning sun through a broken window on the left; the counter
with its emptied cake dome and open till on the right; the back door the thief used.
"""

from scenery import (MAP, chalk_scribble, damask_dots, dust_motes, light_beam, pendant_lamp, perspective_floor,
                     vertical_stripes, vignette, wood_panel_wall)
from svgkit import OUTLINE, shade

LEVEL = {"chapter": "KestE", "number": 1, "folder": "kest_e_01", "isShake": False, "showtalkpop": True,
         "HideTag": False}

WALL_BOTTOM = 1240


def _window(s):
    x0, y0, x1, y1 = 110, 200, 760, 900
    # the street outside: morning sky and the houses across the road
    s.rect(x0, y0, x1 - x0, y1 - y0, s.lin(0, y0, 0, y1, [(0, "#9cc8e8"), (0.55, "#f8d9b0"), (1, "#f3b47c")]))
    s.glow(560, 560, 230, "#fff6d8", 0.85)
    for bx, bw, bh, c in ((100, 180, 330, "#9a8f9e"), (280, 140, 260, "#b4a2a0"), (420, 200, 380, "#8e8496"),
                          (620, 160, 300, "#a99a9c")):
        s.rect(bx, y1 - bh, bw, bh, c, opacity=0.85)
        for wy in range(y1 - bh + 30, y1 - 40, 70):
            for wx in range(bx + 20, bx + bw - 30, 50):
                s.rect(wx, wy, 24, 34, "#f6e6c6", opacity=0.7)
    s.rect(x0, 820, x1 - x0, 80, "#6e6a62", opacity=0.6)
    # frame and glazing bars
    frame = "#2f4a3e"
    s.rect(x0 - 24, y0 - 24, x1 - x0 + 48, 24, frame)
    s.rect(x0 - 24, y1, x1 - x0 + 48, 20, frame)
    s.rect(x0 - 24, y0 - 24, 24, y1 - y0 + 44, frame)
    s.rect(x1, y0 - 24, 24, y1 - y0 + 44, frame)
    for x in (x0 + (x1 - x0) / 3, x0 + 2 * (x1 - x0) / 3):
        s.rect(x - 8, y0, 16, y1 - y0, frame)
    s.rect(x0, (y0 + y1) / 2 - 8, x1 - x0, 16, frame)
    s.rect(x0 - 24, y0 - 24, x1 - x0 + 48, 6, shade(frame, 0.3))
    # glass sheen on every pane
    for px in (x0, x0 + (x1 - x0) / 3, x0 + 2 * (x1 - x0) / 3):
        for py in (y0, (y0 + y1) / 2):
            s.poly([(px + 20, py + 14), (px + 90, py + 14), (px + 20, py + 150)], "#ffffff", opacity=0.18)
    # the smashed pane, lower left: a jagged hole with cracks running out
    hx, hy = 260, 720
    hole = [(hx - 70, hy - 60), (hx - 20, hy - 90), (hx + 10, hy - 40), (hx + 60, hy - 70), (hx + 50, hy - 10),
            (hx + 80, hy + 30), (hx + 20, hy + 60), (hx - 10, hy + 20), (hx - 60, hy + 50), (hx - 40, hy)]
    s.poly(hole, "#f8ddb8", stroke="#ffffff", stroke_width=3)
    s.poly([(x + 6, y + 6) for x, y in hole], "#000000", opacity=0.08)
    for a, b in ((hole[1], (hx - 40, y0 + 470)), (hole[3], (x0 + 210, y0 + 380)), (hole[5], (x0 + 216, 820)),
                 (hole[8], (x0 + 10, 820)), (hole[0], (x0 + 4, 600))):
        s.polyline([a, ((a[0] + b[0]) / 2 + 12, (a[1] + b[1]) / 2 - 8), b], "#ffffff", 2.5, opacity=0.85)
    # sill
    s.rect(x0 - 50, y1 + 16, x1 - x0 + 100, 30, "#e8dcc4", stroke=OUTLINE, stroke_width=3)
    s.rect(x0 - 50, y1 + 46, x1 - x0 + 100, 14, "#000000", opacity=0.2)
    # curtains gathered at both sides
    for cx, flip in ((x0 - 60, 1), (x1 + 60, -1)):
        g = s.lin(cx - 70, 0, cx + 70, 0, [(0, "#8e2f2f"), (0.5, "#c44a42"), (1, "#6e1f22")])
        s.path(f"M{cx - 70},140 L{cx + 70},140 Q{cx + 40 * flip},520 {cx + 20 * flip},620 Q{cx + 60 * flip},820 "
               f"{cx + 50},1000 L{cx - 50},1000 Q{cx - 30 * flip},800 {cx - 10 * flip},620 Q{cx - 50 * flip},400 "
               f"{cx - 70},140 Z", g, stroke=OUTLINE, stroke_width=3)
        for i in range(3):
            s.path(f"M{cx - 40 + i * 30},150 Q{cx - 30 + i * 30},600 {cx - 40 + i * 30},990", "none",
                   stroke="#5a1418", stroke_width=3, opacity=0.45)
        s.rect(cx - 60, 600, 120, 24, "#d9b650", rx=10, stroke=OUTLINE, stroke_width=2)
    s.rect(20, 120, 860, 22, "#4a3424", rx=8, stroke=OUTLINE, stroke_width=3)


def _chalkboard(s):
    x0, y0, w, h = 880, 230, 420, 400
    s.rect(x0 - 20, y0 - 20, w + 40, h + 40, "#6e4a2a", rx=6, stroke=OUTLINE, stroke_width=4)
    s.rect(x0, y0, w, h, s.lin(0, y0, 0, y0 + h, [(0, "#2e3b34"), (1, "#1e2822")]))
    chalk_scribble(s, x0 + 110, y0 + 60, 200, width=6)
    for i in range(5):
        chalk_scribble(s, x0 + 40, y0 + 130 + i * 48, 160 + (i * 37) % 90, opacity=0.65)
        chalk_scribble(s, x0 + 300, y0 + 130 + i * 48, 60, "#f4d48a", 0.7)
    # a chalk cup doodle
    s.path(f"M{x0 + 330},{y0 + 40} l50,0 l-8,50 l-34,0 Z", "none", stroke="#f2efe6", stroke_width=4, opacity=0.8)
    s.path(f"M{x0 + 380},{y0 + 50} q20,4 0,26", "none", stroke="#f2efe6", stroke_width=4, opacity=0.8)
    s.rect(x0 + 40, y0 + h - 10, 80, 10, "#f2efe6", rx=4, opacity=0.9)


def _shelves(s):
    for y in (420, 600):
        s.rect(1340, y, 250, 20, "#6e4a2a", stroke=OUTLINE, stroke_width=3)
        s.poly([(1360, y + 20), (1380, y + 20), (1370, y + 60)], "#4a3020")
        s.poly([(1550, y + 20), (1570, y + 20), (1560, y + 60)], "#4a3020")
        s.rect(1340, y + 20, 250, 30, "#000000", opacity=0.12)
    # plates and jars on the shelves (no food: the thief took what there was)
    for x, c in ((1370, "#e9e4da"), (1420, "#3d7fa6"), (1470, "#e9e4da")):
        s.outlined("ellipse", x, 370, 30, 48, fill=c, width=3)
        s.ellipse(x, 370, 16, 30, "none", stroke=shade(c, -0.2), stroke_width=3)
    for x, c, hgt in ((1380, "#c0603a", 90), (1450, "#e8d9b8", 70), (1520, "#2f6e5e", 100)):
        s.outlined("rect", x - 22, 600 - hgt, 44, hgt, fill=c, rx=8, width=3)
        s.rect(x - 14, 600 - hgt + 10, 8, hgt - 20, "#ffffff", opacity=0.25)


def _back_door(s):
    x0, y0, x1 = 1640, 470, 1930
    s.rect(x0 - 30, y0 - 30, x1 - x0 + 60, WALL_BOTTOM - y0 + 30, "#3e2a1c", stroke=OUTLINE, stroke_width=4)
    # the door stands ajar: a dark gap of the yard behind
    s.rect(x0, y0, x1 - x0, WALL_BOTTOM - y0, "#1a1410")
    s.rect(x0, y0, 40, WALL_BOTTOM - y0, s.lin(x0, 0, x0 + 40, 0, [(0, "#3a4a5a"), (1, "#1a1410")]))
    door = s.lin(x0 + 30, 0, x1, 0, [(0, "#8a5a34"), (1, "#5e3a20")])
    s.poly([(x0 + 34, y0), (x1, y0 - 10), (x1, WALL_BOTTOM + 10), (x0 + 34, WALL_BOTTOM)], door,
           stroke=OUTLINE, stroke_width=4)
    for (a, b) in ((560, 760), (820, 1180)):
        s.poly([(x0 + 70, a), (x1 - 30, a - 6), (x1 - 30, b + 4), (x0 + 70, b)], "none", stroke="#4a2c16",
               stroke_width=5)
    s.poly([(x0 + 90, 580), (x1 - 50, 576), (x1 - 50, 740), (x0 + 90, 744)], "#c9e2ee", stroke=OUTLINE,
           stroke_width=3)
    s.poly([(x0 + 100, 590), (x0 + 160, 588), (x0 + 100, 680)], "#ffffff", opacity=0.45)
    s.outlined("circle", x0 + 70, 900, 16, fill="#d9b650", width=3)
    s.rect(x0 + 60, 900, 30, 8, "#b08a30", stroke=OUTLINE, stroke_width=2)
    # scuffed mud on the threshold
    s.ellipse(1790, WALL_BOTTOM + 10, 150, 18, "#5a3c22", opacity=0.35)


def _counter(s):
    top, front_top, bottom = 1060, 1110, 1500
    x0 = 840
    # counter top in slight perspective
    s.poly([(x0 + 30, top), (MAP, top), (MAP, front_top), (x0, front_top)], "#c8a57a", stroke=OUTLINE,
           stroke_width=4)
    s.poly([(x0 + 30, top), (MAP, top), (MAP, top + 10), (x0 + 24, top + 10)], "#ffffff", opacity=0.3)
    s.rect(x0, front_top, MAP - x0, bottom - front_top,
           s.lin(0, front_top, 0, bottom, [(0, "#7a4e2e"), (1, "#4e301a")]), stroke=OUTLINE, stroke_width=4)
    x = x0 + 30
    while x < MAP - 60:
        s.rect(x, front_top + 40, 190, bottom - front_top - 80, "none", stroke="#3a2212", stroke_width=5)
        s.rect(x + 6, front_top + 46, 178, bottom - front_top - 92, "none", stroke="#a07048", stroke_width=2,
               opacity=0.5)
        x += 220
    s.rect(x0, bottom - 30, MAP - x0, 30, "#2e1c10")


def _espresso_machine(s):
    x0, y0, x1, y1 = 1160, 820, 1430, 1080
    s.soft_shadow((x0 + x1) / 2, y1 + 4, 170, 16, 0.4)
    chrome = s.lin(x0, 0, x1, 0, [(0, "#f2f4f6"), (0.3, "#aeb6bd"), (0.6, "#e6eaed"), (1, "#6a737b")])
    s.outlined("rect", x0, y0, x1 - x0, y1 - y0, fill=chrome, rx=18, width=4)
    s.rect(x0 + 20, y0 + 20, x1 - x0 - 40, 60, "#c0392b", rx=10, stroke=OUTLINE, stroke_width=3)
    for gx in (x0 + 70, x1 - 70):
        s.outlined("rect", gx - 30, y0 + 110, 60, 30, fill="#3a3f44", rx=6, width=3)
        s.line(gx, y0 + 140, gx, y0 + 180, "#3a3f44", 10)
        s.outlined("rect", gx - 24, y0 + 190, 48, 40, fill="#f4f1ea", rx=6, width=3)
    s.outlined("circle", (x0 + x1) / 2, y0 + 130, 26, fill="#f4f1ea", width=3)
    s.line((x0 + x1) / 2, y0 + 130, (x0 + x1) / 2 + 14, y0 + 118, OUTLINE, 3)
    s.rect(x0 + 14, y0 + 14, 30, y1 - y0 - 40, "#ffffff", rx=10, opacity=0.3)


def _cake_dome(s):
    cx, base = 990, 1070
    s.outlined("ellipse", cx, base, 110, 20, fill="#d8d2c4", width=3)
    s.rect(cx - 12, base - 6, 24, 10, "#b8b0a0")
    s.path(f"M{cx - 100},{base - 10} Q{cx - 104},{base - 190} {cx},{base - 200} Q{cx + 104},{base - 190} "
           f"{cx + 100},{base - 10} Z", "#dff0f8", opacity=0.35, stroke="#ffffff", stroke_width=3)
    s.outlined("circle", cx, base - 206, 12, fill="#d9b650", width=3)
    s.path(f"M{cx - 70},{base - 40} Q{cx - 74},{base - 150} {cx - 20},{base - 176}", "none", stroke="#ffffff",
           stroke_width=8, opacity=0.55, stroke_linecap="round")
    # only crumbs left on the stand
    for i in range(9):
        s.circle(cx - 60 + i * 14, base - 8 - (i % 3) * 3, 3, "#c9924a")


def _till(s):
    x0, y0 = 1560, 900
    s.soft_shadow(x0 + 120, 1064, 140, 12, 0.4)
    s.outlined("poly", [(x0, 1060), (x0 + 240, 1060), (x0 + 220, 960), (x0 + 20, 960)], fill="#3e4a52", width=4)
    s.outlined("poly", [(x0 + 40, 960), (x0 + 200, 960), (x0 + 180, y0), (x0 + 60, y0)], fill="#56646e", width=3)
    s.rect(x0 + 80, y0 + 10, 80, 30, "#9ccf7a", stroke=OUTLINE, stroke_width=2)
    for i in range(3):
        for j in range(4):
            s.rect(x0 + 50 + j * 36, 980 + i * 22, 26, 14, "#d8dde0", rx=3)
    # the open, empty cash drawer
    s.outlined("poly", [(x0 - 20, 1060), (x0 + 260, 1060), (x0 + 280, 1110), (x0 - 40, 1110)], fill="#2a3036",
               width=3)
    for j in range(5):
        s.rect(x0 - 10 + j * 56, 1068, 44, 30, "#15191c", rx=3)


def _table_and_chairs(s):
    # round café table, front left
    cx, top = 430, 1540
    s.soft_shadow(cx, 1890, 230, 40, 0.45)
    s.outlined("rect", cx - 16, top + 20, 32, 330, fill=s.lin(cx - 16, 0, cx + 16, 0, [(0, "#5a5f64"), (1, "#22262a")]),
               width=3)
    s.outlined("ellipse", cx, top + 350, 120, 24, fill="#2c3034", width=3)
    s.outlined("ellipse", cx, top + 14, 230, 52, fill="#8a5a34", width=4)
    s.outlined("ellipse", cx, top, 230, 52, fill=s.lin(0, top - 52, 0, top + 52, [(0, "#e4c79a"), (1, "#b88a5a")]),
               width=4)
    s.ellipse(cx - 60, top - 20, 120, 18, "#ffffff", opacity=0.22)
    # a chair still standing behind the table
    s.outlined("rect", 130, 1330, 120, 24, fill="#3a5a4a", rx=8, width=3)
    for x in (140, 236):
        s.line(x, 1350, x, 1520, OUTLINE, 16)
        s.line(x, 1350, x, 1520, "#3a5a4a", 9)
    for x in (150, 190, 230):
        s.line(x, 1180, x, 1330, OUTLINE, 14)
        s.line(x, 1180, x, 1330, "#3a5a4a", 7)
    s.outlined("rect", 130, 1160, 120, 30, fill="#3a5a4a", rx=10, width=3)
    # the chair knocked over in the thief's hurry, lying on its back
    s.soft_shadow(880, 1800, 200, 26, 0.4)
    s.open("translate(880 1720) rotate(-78)")
    s.outlined("rect", -70, -14, 140, 28, fill="#3a5a4a", rx=10, width=3)
    for x in (-56, 56):
        s.line(x, 10, x + (8 if x > 0 else -8), 190, OUTLINE, 18)
        s.line(x, 10, x + (8 if x > 0 else -8), 190, "#3a5a4a", 11)
    s.line(-60, 120, 60, 120, OUTLINE, 12)
    s.line(-60, 120, 60, 120, "#3a5a4a", 6)
    for x in (-40, 0, 40):
        s.line(x, -14, x, -170, OUTLINE, 15)
        s.line(x, -14, x, -170, "#3a5a4a", 8)
    s.outlined("rect", -70, -200, 140, 34, fill="#3a5a4a", rx=12, width=3)
    s.close()


def _pillar_and_extras(s):
    # a coat stand by the back door
    s.line(1560, 1240, 1560, 760, "#3a2616", 14)
    s.outlined("ellipse", 1560, 1244, 70, 14, fill="#3a2616", width=3)
    for dx in (-50, 50):
        s.line(1560, 790, 1560 + dx, 760, "#3a2616", 8)
    s.path("M1510,780 Q1470,880 1490,1000 L1600,1000 Q1610,880 1580,790 Z", "#2f4a6a", stroke=OUTLINE, stroke_width=3)
    s.path("M1520,800 Q1500,880 1512,980", "none", stroke="#5a7aa0", stroke_width=5, opacity=0.6)
    # skirting board
    s.rect(0, WALL_BOTTOM - 24, 840, 24, "#4a3020")


def background(s):
    # wall
    s.rect(0, 0, MAP, WALL_BOTTOM, s.lin(0, 0, 0, WALL_BOTTOM, [(0, "#e9d2a8"), (1, "#d2b384")]))
    vertical_stripes(s, 0, 0, MAP, 960, 48, "#c79f6a", 0.18)
    damask_dots(s, 0, 0, MAP, 940, 96, "#a8824e", 0.25)
    wood_panel_wall(s, 0, 960, MAP, WALL_BOTTOM, "#8a5a34")
    s.rect(0, 0, MAP, 110, s.lin(0, 0, 0, 110, [(0, "#2a1c12"), (1, "#4a3220")]))
    for x in range(0, MAP, 256):
        s.rect(x, 0, 40, 120, "#1e140c")
    _window(s)
    _chalkboard(s)
    _shelves(s)
    _back_door(s)
    # floor
    perspective_floor(s, horizon=720, top=WALL_BOTTOM, vx=1024, tile_w=150, rows_growth=1.14,
                      colour_a="#e9dcc0", colour_b="#4a6a68")
    s.rect(0, WALL_BOTTOM, MAP, 10, "#000000", opacity=0.3)
    _pillar_and_extras(s)
    _counter(s)
    _cake_dome(s)
    _espresso_machine(s)
    _till(s)
    # the morning sun through the window, falling across the floor
    light_beam(s, [(130, 240), (760, 240), (1500, 1900), (500, 2048), (200, 2048)], opacity=0.22,
               start=(400, 300), end=(900, 2000))
    light_beam(s, [(300, 500), (600, 500), (1100, 1700), (760, 1800)], opacity=0.18, start=(420, 520),
               end=(900, 1750))
    s.ellipse(760, 1560, 420, 150, s.box_rad([(0, "#fff2c8", 0.35), (1, "#fff2c8", 0)]))
    _table_and_chairs(s)
    # glass shards under the window catch the light
    for i in range(22):
        x, y = s.rng.uniform(140, 720), s.rng.uniform(1270, 1420)
        r = s.rng.uniform(6, 16)
        s.poly([(x, y - r), (x + r * 0.6, y + r * 0.3), (x - r * 0.5, y + r * 0.5)], "#e6f6ff", opacity=0.8,
               stroke="#ffffff", stroke_width=1.5)
    for x in (600, 1100, 1500):
        pendant_lamp(s, x, 110, 300, "#2f5a4a")
    dust_motes(s, (200, 300, 1300, 1600), 90)
    vignette(s, 0.55)


# Sprites in SVG pixel coordinates of the map (x right, y down); make_levels.py turns
# them into world units. order: background 0, things on surfaces 20-40, the things
# that stand in front of others higher.
SPRITES = [
    # stage 0: what the thief left behind (big and plain to see: the tutorial stage)
    {"id": "crowbar", "prop": "crowbar", "at": (1250, 1640), "scale": 1.45, "rotation": 18, "order": 30},
    {"id": "hammer", "prop": "hammer", "at": (1060, 1900), "scale": 1.3, "rotation": -10, "order": 30},
    # stage 1: traces
    {"id": "footprints_a", "prop": "muddy_footprints", "at": (1480, 1760), "scale": 1.0, "rotation": -28, "order": 12},
    {"id": "footprints_b", "prop": "muddy_footprints", "at": (1690, 1585), "scale": 0.85, "rotation": -38, "order": 12},
    {"id": "handprint", "prop": "handprint", "at": (818, 800), "scale": 0.62, "rotation": -8, "order": 12},
    # stage 2: food and a phone
    {"id": "croissant", "prop": "croissant", "at": (360, 1515), "scale": 0.85, "rotation": -6, "order": 32},
    {"id": "apple", "prop": "bitten_apple", "at": (1930, 1060), "scale": 0.75, "rotation": 0, "order": 32},
    {"id": "phone", "prop": "smartphone", "at": (700, 1870), "scale": 0.8, "rotation": 64, "order": 34},
    # stage 3: the things that point at an insider
    {"id": "keycard", "prop": "staff_keycard", "at": (1622, 846), "scale": 0.6, "rotation": 4, "order": 36},
    {"id": "key", "prop": "old_key", "at": (600, 905), "scale": 0.75, "rotation": 6, "order": 34},
    {"id": "envelope", "prop": "addressed_envelope", "at": (1465, 565), "scale": 0.62, "rotation": -4, "order": 34},
    # clutter to search among
    {"id": "cup_table", "prop": "coffee_cup", "at": (520, 1490), "scale": 0.75, "order": 33},
    {"id": "cup_counter", "prop": "coffee_cup", "at": (1100, 1040), "scale": 0.62, "order": 31},
    {"id": "vase_counter", "prop": "flower_vase", "at": (1500, 985), "scale": 0.72, "order": 31},
    {"id": "plant", "prop": "potted_plant", "at": (86, 1380), "scale": 1.5, "order": 40},
    {"id": "books_shelf", "prop": "book_stack", "at": (1340, 560), "scale": 0.55, "order": 30},
    {"id": "bottle_shelf", "prop": "wine_bottle", "at": (1560, 535), "scale": 0.6, "order": 30},
    {"id": "candle_table", "prop": "candle", "at": (440, 1470), "scale": 0.6, "order": 31},
    {"id": "box", "prop": "cardboard_box", "at": (1900, 1640), "scale": 1.35, "rotation": -4, "order": 40},
    {"id": "umbrella", "prop": "umbrella", "at": (196, 1190), "scale": 0.9, "rotation": -12, "order": 38},
    {"id": "clock_shelf", "prop": "alarm_clock", "at": (1545, 388), "scale": 0.5, "order": 30},
    {"id": "book_floor", "prop": "book_stack", "at": (260, 1860), "scale": 0.75, "rotation": 8, "order": 38},
    # the puzzle piece, half behind the cardboard box
    {"id": "piece_1", "prop": "puzzle_piece", "at": (1790, 1700), "scale": 0.62, "rotation": 20, "order": 39},
]

STAGES = [
    {"kind": "image", "points": [{"sprite": "crowbar"}, {"sprite": "hammer"}]},
    {"kind": "tag", "points": [{"sprite": "footprints_a", "tag": 2}, {"sprite": "footprints_b", "tag": 2},
                               {"sprite": "handprint", "tag": 2}]},
    {"kind": "tag", "points": [{"sprite": "croissant", "tag": 4}, {"sprite": "apple", "tag": 4},
                               {"sprite": "phone", "tag": 3}]},
    {"kind": "image", "points": [{"sprite": "keycard"}, {"sprite": "key"}, {"sprite": "envelope"}]},
]

PIECES = ["piece_1"]

# talk anchors for the opening lines, in order: (x, y, isLeft, isDown)
ANCHORS = [(1800, 760, True, False), (430, 980, False, False), (1300, 1300, True, True), (640, 1300, False, True)]

# the close-up preview (SVG pixels: x0, y0, x1, y1)
ZOOM = (300, 1400, 1200, 2048)
