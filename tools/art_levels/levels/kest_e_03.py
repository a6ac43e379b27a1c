"""KestE level 3: Lin's rented attic on Dock Street, late afternoon.

An A-frame attic: rafters sloping down to low knee walls, dusty sunlight falling from a
skylight and a round gable window, the bed, the desk, a wardrobe and boxes never unpacked.
"""

from scenery import MAP, damask_dots, dust_motes, light_beam, vignette
from svgkit import OUTLINE, shade

LEVEL = {"chapter": "KestE", "number": 3, "folder": "kest_e_03", "isShake": False, "showtalkpop": True,
         "HideTag": False}

VP = (1024, 800)
BACK_L, BACK_R, BACK_FLOOR, KNEE = 420, 1628, 1250, 900
RIDGE = (1024, 200)


def _on_ray(p, x):
    t = (x - p[0]) / (VP[0] - p[0])
    return (x, p[1] + (VP[1] - p[1]) * t)


def _room(s):
    knee_l_top = _on_ray((BACK_L, KNEE), 0)
    knee_l_bot = _on_ray((BACK_L, BACK_FLOOR), 0)
    knee_r_top = _on_ray((BACK_R, KNEE), MAP)
    knee_r_bot = _on_ray((BACK_R, BACK_FLOOR), MAP)
    # sloping ceilings
    s.poly([(0, 0), (RIDGE[0], 0), RIDGE, (BACK_L, KNEE), knee_l_top],
           s.lin(0, 0, 900, 900, [(0, "#3a2616"), (1, "#7a5232")]))
    s.poly([(MAP, 0), (RIDGE[0], 0), RIDGE, (BACK_R, KNEE), knee_r_top],
           s.lin(MAP, 0, 1100, 900, [(0, "#2a1a0e"), (1, "#6a4628")]))
    # boards on the slopes, running toward the viewer
    for i in range(1, 12):
        t = i / 12
        bx, by = BACK_L + (RIDGE[0] - BACK_L) * t, KNEE + (RIDGE[1] - KNEE) * t
        fx, fy = 0 + (RIDGE[0] - 0) * t * 0.0, knee_l_top[1] * (1 - t) - 900 * t
        s.line(bx, by, fx, fy, "#2a1a0e", 4, opacity=0.6)
        bx2 = BACK_R + (RIDGE[0] - BACK_R) * t
        s.line(bx2, by, MAP, fy, "#1a0e06", 4, opacity=0.6)
    for x in (150, 330):
        p = _on_ray((BACK_L, KNEE), x)
        s.line(x, p[1], x + (RIDGE[0] - x) * 0.25, p[1] - 2000 * 0.25, "#2a1a0e", 22)
    # knee walls
    s.poly([knee_l_top, (BACK_L, KNEE), (BACK_L, BACK_FLOOR), knee_l_bot], "#8a7a5a")
    s.poly([knee_r_top, (BACK_R, KNEE), (BACK_R, BACK_FLOOR), knee_r_bot], "#6a5a40")
    # back wall: faded green paper, peeling in places
    s.poly([(BACK_L, KNEE), RIDGE, (BACK_R, KNEE), (BACK_R, BACK_FLOOR), (BACK_L, BACK_FLOOR)],
           s.lin(0, 200, 0, BACK_FLOOR, [(0, "#8aa08a"), (1, "#6a8068")]))
    damask_dots(s, BACK_L + 20, 560, BACK_R - 20, BACK_FLOOR - 40, 80, "#4a6048", 0.3)
    for x, y in ((1500, 1000), (560, 1080)):
        s.path(f"M{x},{y} l60,-10 l-10,70 l-40,20 Z", "#c9b890", stroke="#4a3a28", stroke_width=2)
    s.line(BACK_L, KNEE, RIDGE[0], RIDGE[1], "#2a1a0e", 26)
    s.line(BACK_R, KNEE, RIDGE[0], RIDGE[1], "#2a1a0e", 26)
    s.rect(BACK_L, BACK_FLOOR - 30, BACK_R - BACK_L, 30, "#4a3420")
    # a tie beam across the room, near the viewer
    s.poly([(0, 300), (MAP, 300), (MAP, 360), (0, 360)], s.lin(0, 300, 0, 360, [(0, "#6a4628"), (1, "#2a1a0e")]))
    s.line(0, 302, MAP, 302, "#9a7050", 4, opacity=0.7)
    return knee_l_bot, knee_r_bot


def _floor(s, knee_l_bot, knee_r_bot):
    s.poly([knee_l_bot, (BACK_L, BACK_FLOOR), (BACK_R, BACK_FLOOR), knee_r_bot, (MAP, MAP), (0, MAP)], "#7a5232")
    # planks run toward the vanishing point
    for i in range(-14, 15):
        x_back = VP[0] + i * 45
        p = (x_back, BACK_FLOOR)
        t = (MAP - p[1]) / (p[1] - VP[1])
        x_front = p[0] + (p[0] - VP[0]) * t
        s.line(x_back, BACK_FLOOR, x_front, MAP, "#3a2414", 3, opacity=0.7)
    y, h = BACK_FLOOR, 40.0
    while y < MAP:
        s.rect(0, y, MAP, h, "#000000" if int(y) % 2 else "#ffffff", opacity=0.03)
        y += h
        h *= 1.2
    # a faded round rug
    s.ellipse(1000, 1660, 620, 210, "#7a2a34", stroke=OUTLINE, stroke_width=3)
    s.ellipse(1000, 1660, 540, 176, "none", stroke="#d9b650", stroke_width=10, opacity=0.8)
    s.ellipse(1000, 1660, 420, 130, "#9a4450")
    for i in range(16):
        import math
        a = math.radians(i * 22.5)
        s.circle(1000 + 480 * math.cos(a), 1660 + 158 * math.sin(a), 12, "#e8d0a0", opacity=0.8)


def _skylight(s):
    quad = [(160, 420), (420, 360), (470, 640), (230, 720)]
    s.poly(quad, s.lin(160, 360, 470, 720, [(0, "#d8f0ff"), (1, "#fff2d0")]), stroke="#2a1a0e", stroke_width=14)
    s.line(300, 390, 350, 680, "#2a1a0e", 10)
    s.poly([(180, 440), (280, 418), (210, 600)], "#ffffff", opacity=0.5)
    light_beam(s, [(230, 720), (470, 640), (1100, 1560), (700, 1800)], opacity=0.32, start=(350, 700),
               end=(900, 1700))


def _round_window(s):
    cx, cy, r = 1024, 470, 118
    s.glow(cx, cy, 300, "#fff0c8", 0.5)
    s.circle(cx, cy, r + 18, "#3a2616", stroke=OUTLINE, stroke_width=4)
    s.circle(cx, cy, r, s.lin(0, cy - r, 0, cy + r, [(0, "#a8d0f0"), (1, "#ffe0b0")]))
    s.rect(cx - 8, cy - r, 16, 2 * r, "#3a2616")
    s.rect(cx - r, cy - 8, 2 * r, 16, "#3a2616")
    s.poly([(cx - 80, cy - 60), (cx - 30, cy - 90), (cx - 90, cy - 10)], "#ffffff", opacity=0.45)
    s.rect(cx - r - 30, cy + r + 10, 2 * r + 60, 22, "#5a3a22", stroke=OUTLINE, stroke_width=3)
    light_beam(s, [(cx - 90, cy + 60), (cx + 90, cy + 60), (cx + 420, 1700), (cx - 120, 1700)], opacity=0.2,
               start=(cx, cy), end=(cx + 150, 1700))


def _wardrobe(s):
    x0, y0, x1, y1 = 460, 760, 720, 1260
    s.soft_shadow((x0 + x1) / 2, y1, 150, 20, 0.5)
    s.outlined("rect", x0, y0, x1 - x0, y1 - y0, fill=s.lin(x0, 0, x1, 0, [(0, "#8a5a34"), (1, "#4a2c16")]), width=5)
    s.outlined("rect", x0 - 12, y0 - 20, x1 - x0 + 24, 24, fill="#6a4224", width=4)
    s.line((x0 + x1) / 2, y0 + 10, (x0 + x1) / 2, y1 - 40, OUTLINE, 4)
    for x in (x0 + 20, (x0 + x1) / 2 + 10):
        s.rect(x, y0 + 30, (x1 - x0) / 2 - 30, 200, "none", stroke="#3a2010", stroke_width=4)
        s.rect(x, y0 + 260, (x1 - x0) / 2 - 30, 180, "none", stroke="#3a2010", stroke_width=4)
    for x in ((x0 + x1) / 2 - 16, (x0 + x1) / 2 + 16):
        s.circle(x, y0 + 250, 7, "#d9b650", stroke=OUTLINE, stroke_width=2)
    s.rect(x0 + 8, y0 + 8, 14, y1 - y0 - 16, "#ffffff", opacity=0.1)


def _bed(s):
    s.soft_shadow(400, 1830, 380, 50, 0.5)
    # frame and legs
    s.outlined("rect", 40, 1560, 720, 200, fill="#5a3a22", width=5)
    s.outlined("rect", 20, 1280, 60, 520, fill="#4a2c16", width=5)
    s.outlined("circle", 50, 1270, 30, fill="#6a4224", width=4)
    for x in (60, 720):
        s.outlined("rect", x, 1750, 30, 80, fill="#3a2010", width=4)
    # mattress, blanket and pillow
    s.outlined("rect", 70, 1460, 700, 110, fill="#efe8d8", rx=30, width=4)
    s.outlined("path", "M250,1450 Q520,1420 780,1470 L790,1600 Q520,1640 240,1600 Z",
               fill=s.lin(250, 1450, 790, 1600, [(0, "#4a6a9a"), (1, "#2a4068")]), width=4)
    for x in range(300, 760, 80):
        s.line(x, 1450, x - 10, 1610, "#8aa0c8", 4, opacity=0.6)
    s.outlined("path", "M90,1400 Q180,1370 260,1400 Q280,1460 250,1490 Q170,1510 100,1490 Q74,1450 90,1400 Z",
               fill="#fbf8f0", width=4)
    s.path("M110,1420 Q170,1400 230,1420", "none", stroke="#d8d0c0", stroke_width=5)
    for x in (70, 410):
        s.rect(x, 1590, 310, 140, "none", stroke="#3a2010", stroke_width=5)
        s.rect(x + 6, 1596, 298, 128, "none", stroke="#8a6040", stroke_width=2, opacity=0.6)
    # the gap under the bed
    s.rect(70, 1760, 660, 60, "#140c06", opacity=0.7)


def _desk(s):
    x0, y0, x1 = 1340, 1080, 1840
    s.soft_shadow((x0 + x1) / 2, 1470, 280, 30, 0.5)
    s.outlined("poly", [(x0, y0), (x1, y0), (x1 + 30, y0 + 40), (x0 - 30, y0 + 40)], fill="#a87a4a", width=4)
    s.outlined("rect", x0 - 30, y0 + 40, x1 - x0 + 60, 30, fill="#6a4224", width=4)
    s.outlined("rect", x0 + 140, y0 + 70, 280, 80, fill="#7a5030", width=4)
    s.outlined("circle", x0 + 280, y0 + 110, 8, fill="#d9b650", width=2)
    # the drawer pulled out a little
    s.outlined("poly", [(x0 + 150, y0 + 150), (x0 + 410, y0 + 150), (x0 + 430, y0 + 190), (x0 + 130, y0 + 190)],
               fill="#5a3a22", width=3)
    for x in (x0 - 20, x1 + 4):
        s.outlined("rect", x, y0 + 70, 26, 330, fill="#5a3a22", width=4)
    # desk lamp
    s.outlined("ellipse", x0 + 80, y0 + 6, 50, 12, fill="#2f4a3e", width=3)
    s.line(x0 + 80, y0, x0 + 40, y0 - 120, "#2f4a3e", 10)
    s.line(x0 + 40, y0 - 120, x0 + 110, y0 - 190, "#2f4a3e", 10)
    s.outlined("path", f"M{x0 + 80},{y0 - 230} L{x0 + 170},{y0 - 190} L{x0 + 130},{y0 - 130} Z", fill="#2f4a3e",
               width=4)
    s.glow(x0 + 160, y0 - 140, 160, "#fff0b0", 0.45)
    # chair
    s.outlined("rect", 1180, 1300, 200, 30, fill="#6a4224", rx=6, width=4)
    for x in (1190, 1360):
        s.line(x, 1330, x, 1520, "#4a2c16", 14)
    for x in (1200, 1280, 1360):
        s.line(x, 1100, x, 1300, "#4a2c16", 12)
    s.outlined("rect", 1180, 1080, 200, 40, fill="#6a4224", rx=8, width=4)


def _suitcase_and_boxes(s):
    s.soft_shadow(1360, 1720, 220, 26, 0.5)
    s.outlined("rect", 1170, 1560, 380, 150, fill=s.lin(0, 1560, 0, 1710, [(0, "#9a3a2a"), (1, "#5a1a12")]), rx=18,
               width=5)
    s.outlined("rect", 1320, 1530, 80, 36, fill="none", rx=10, width=8)
    for x in (1230, 1490):
        s.outlined("rect", x - 14, 1560, 28, 150, fill="#c9a040", width=3)
    for x, y, w, h in ((1860, 1240, 190, 170), (1820, 1400, 228, 200)):
        s.outlined("rect", x, y, w, h, fill=s.lin(x, y, x + w, y + h, [(0, "#c8914f"), (1, "#8a5a2a")]), width=4)
        s.rect(x + w / 2 - 20, y, 40, h, "#e8d8b0", opacity=0.8)


def background(s):
    s.rect(0, 0, MAP, MAP, "#2a1a0e")
    kl, kr = _room(s)
    _floor(s, kl, kr)
    _round_window(s)
    _skylight(s)
    _wardrobe(s)
    _suitcase_and_boxes(s)
    _desk(s)
    _bed(s)
    dust_motes(s, (250, 600, 1300, 1700), 140, "#fff4d0", 0.7)
    vignette(s, 0.6)


SPRITES = [
    # stage 0: what last night's visitor left
    {"id": "bandage", "prop": "bloody_bandage", "at": (850, 1790), "scale": 0.8, "rotation": -8, "order": 30},
    {"id": "jeans", "prop": "folded_jeans", "at": (1290, 1215), "scale": 0.72, "rotation": -4, "order": 34},
    {"id": "wallet", "prop": "leather_wallet", "at": (1600, 1060), "scale": 0.55, "rotation": 6, "order": 32},
    # stage 1: papers of the tenant
    {"id": "id_card", "prop": "id_card", "at": (1640, 1255), "scale": 0.5, "rotation": -6, "order": 32},
    {"id": "passport", "prop": "passport", "at": (1430, 1545), "scale": 0.6, "rotation": 74, "order": 32},
    {"id": "man_photo", "prop": "man_photo", "at": (1240, 760), "scale": 0.8, "rotation": 3, "order": 20},
    # stage 2: insects
    {"id": "roach", "prop": "cockroach", "at": (1960, 1930), "scale": 0.62, "rotation": -30, "order": 30},
    {"id": "beetle", "prop": "beetle", "at": (1120, 592), "scale": 0.55, "rotation": 80, "order": 30},
    {"id": "fly", "prop": "fly", "at": (350, 540), "scale": 1.0, "rotation": 20, "order": 30},
    # stage 3: stars and music
    {"id": "badge", "prop": "sheriff_star", "at": (300, 1440), "scale": 0.6, "rotation": 12, "order": 32},
    {"id": "star", "prop": "star_ornament", "at": (760, 410), "scale": 0.8, "order": 30},
    {"id": "music_box", "prop": "music_box", "at": (610, 688), "scale": 0.62, "order": 30},
    # stage 4: the hidden recordings
    {"id": "tape", "prop": "vhs_tape", "at": (470, 1800), "scale": 0.62, "rotation": -4, "order": 30},
    {"id": "usb", "prop": "usb_stick", "at": (1805, 1645), "scale": 0.55, "rotation": 30, "order": 40},
    # clutter
    {"id": "woman_photo", "prop": "woman_photo", "at": (860, 770), "scale": 0.7, "rotation": -3, "order": 20},
    {"id": "teddy", "prop": "teddy_bear_torn", "at": (590, 1470), "scale": 0.75, "rotation": -8, "order": 34},
    {"id": "books", "prop": "book_stack", "at": (1760, 1030), "scale": 0.6, "order": 31},
    {"id": "glasses", "prop": "eyeglasses", "at": (1470, 1095), "scale": 0.5, "rotation": -8, "order": 33},
    {"id": "clock", "prop": "alarm_clock", "at": (1960, 1195), "scale": 0.5, "order": 30},
    {"id": "cup", "prop": "coffee_cup", "at": (1100, 1880), "scale": 0.6, "order": 30},
    {"id": "box_front", "prop": "cardboard_box", "at": (1905, 1700), "scale": 1.1, "rotation": -3, "order": 44},
    {"id": "sunglasses", "prop": "sunglasses", "at": (1000, 1600), "scale": 0.62, "rotation": 10, "order": 30},
    {"id": "rope", "prop": "rope_coil", "at": (170, 1960), "scale": 0.8, "order": 40},
    {"id": "umbrella", "prop": "umbrella", "at": (760, 1190), "scale": 0.75, "rotation": 8, "order": 28},
    # puzzle pieces: one behind the teddy bear, one under the coil of rope
    {"id": "piece_1", "prop": "puzzle_piece", "at": (652, 1500), "scale": 0.52, "rotation": 16, "order": 33},
    {"id": "piece_2", "prop": "puzzle_piece", "at": (100, 1985), "scale": 0.55, "rotation": -20, "order": 39},
]

STAGES = [
    {"kind": "image", "points": [{"sprite": "bandage"}, {"sprite": "jeans"}, {"sprite": "wallet"}]},
    {"kind": "tag", "points": [{"sprite": "id_card", "tag": 13}, {"sprite": "passport", "tag": 13},
                               {"sprite": "man_photo", "tag": 10}]},
    {"kind": "tag", "points": [{"sprite": "roach", "tag": 39}, {"sprite": "beetle", "tag": 39},
                               {"sprite": "fly", "tag": 39}]},
    {"kind": "tag", "points": [{"sprite": "badge", "tag": 9}, {"sprite": "star", "tag": 9},
                               {"sprite": "music_box", "tag": 21}]},
    {"kind": "image", "points": [{"sprite": "tape"}, {"sprite": "usb"}]},
]

PIECES = ["piece_1", "piece_2"]

ANCHORS = [(1024, 900, True, False), (600, 1050, False, False), (1560, 880, True, False), (900, 1400, False, True)]

# the close-up preview (SVG pixels: x0, y0, x1, y1)
ZOOM = (100, 1250, 1000, 1900)
