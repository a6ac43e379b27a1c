"""KestE level 7: inside the old clock tower, a few minutes before midnight.

The great clock face fills the back wall, milky glass lit by the moon behind it, its
hands seen from inside (so mirrored) closing on twelve. Brass clockwork stands on a
timber frame in the middle, a tie beam with roosting pigeons crosses the face, a ladder
climbs to the bell loft, and on the right the boarded room where Lin is locked in.
"""

import math

from scenery import MAP, Perspective, dust_motes, light_beam, shadow_blob, vignette
from svgkit import OUTLINE, mix, shade

LEVEL = {"chapter": "KestE", "number": 7, "folder": "kest_e_07", "isShake": False, "showtalkpop": True,
         "HideTag": False}

VP = (1024, 860)
P = Perspective(VP, 1000)
WALL, FLOOR, CEIL, BACK = 5.0, -3.2, 5.2, 6.0
FACE = (1024, 640, 470)   # centre and radius of the clock face on the back wall
BRASS = "#c9a040"


def _room(s):
    bl, br = P.p(-WALL, 0, BACK)[0], P.p(WALL, 0, BACK)[0]
    top, floor = P.p(0, CEIL, BACK)[1], P.p(0, FLOOR, BACK)[1]
    # brick walls: the back wall and the two sides receding
    s.rect(bl, 0, br - bl, floor, s.lin(0, 0, 0, floor, [(0, "#2a2430"), (1, "#4a3a3a")]))
    for side in (-1, 1):
        q = P.quad([(side * WALL, CEIL + 4, 3.0), (side * WALL, CEIL + 4, BACK), (side * WALL, FLOOR, BACK),
                    (side * WALL, FLOOR, 3.0)])
        s.poly(q, s.lin(q[0][0], 0, q[1][0], 0, [(0, "#221c26"), (1, "#3a3036")]))
        for k in range(1, 30):
            y = FLOOR + k * 0.3
            a, b = P.p(side * WALL, y, 4.0), P.p(side * WALL, y, BACK)
            s.line(*a, *b, "#141018", 2, opacity=0.5)
    rng = s.rng
    y = 0
    row = 0
    while y < floor:
        s.line(bl, y, br, y, "#1a141c", 2.5, opacity=0.6)
        x = bl + (row % 2) * 40
        while x < br:
            s.line(x, y, x, y + 26, "#1a141c", 2, opacity=0.5)
            if rng.random() < 0.12:
                s.rect(x + 3, y + 3, 74, 20, rng.choice(["#5a4040", "#3a2a30"]), opacity=0.5)
            x += 80
        y += 26
        row += 1
    return bl, br, floor


def _floor(s):
    s.poly(P.quad([(-WALL, FLOOR, 2.6), (WALL, FLOOR, 2.6), (WALL, FLOOR, BACK), (-WALL, FLOOR, BACK)]),
           s.lin(0, 1400, 0, MAP, [(0, "#4a3424"), (1, "#6a4a30")]))
    for i in range(-12, 13):
        x = i * 0.42
        a, b = P.p(x, FLOOR, BACK), P.p(x, FLOOR, 2.6)
        s.line(*a, *b, "#2a1a10", 3, opacity=0.7)
    for z in (3.0, 3.5, 4.1, 4.8, 5.5):
        a, b = P.p(-WALL, FLOOR, z), P.p(WALL, FLOOR, z)
        s.line(*a, *b, "#2a1a10", 2, opacity=0.4)
    # feathers and grit on the boards
    rng = s.rng
    for _ in range(26):
        x, y = rng.uniform(200, 1850), rng.uniform(1420, 2020)
        a = rng.uniform(0, 180)
        s.ellipse(x, y, rng.uniform(8, 16), 3, "#d8d4cc", opacity=0.6, transform=f"rotate({a:.0f} {x:.0f} {y:.0f})")


def _clock_face(s):
    cx, cy, r = FACE
    s.glow(cx, cy, r + 220, "#b8c8ff", 0.35)
    glass = s.rad(cx - 80, cy - 120, r * 1.2, [(0, "#f4f0e0"), (0.6, "#c8d0e8"), (1, "#8a98c0")])
    s.circle(cx, cy, r, glass)
    # the moon behind the glass, softened by it
    s.circle(cx + 170, cy - 160, 90, "#ffffff", opacity=0.35)
    # the iron frame: rims, spokes between the glass panes, hour bars
    s.circle(cx, cy, r, "none", stroke="#1a1620", stroke_width=34)
    s.circle(cx, cy, r - 60, "none", stroke="#1a1620", stroke_width=10)
    s.circle(cx, cy, r * 0.34, "none", stroke="#1a1620", stroke_width=12)
    for h in range(12):
        a = math.radians(h * 30)
        s.line(cx + r * 0.34 * math.sin(a), cy - r * 0.34 * math.cos(a), cx + (r - 60) * math.sin(a),
               cy - (r - 60) * math.cos(a), "#1a1620", 6)
        # hour marks seen from behind: bars, doubled at the quarters
        ox, oy = math.sin(a), -math.cos(a)
        px, py = -oy, ox
        n = 2 if h % 3 == 0 else 1
        for k in range(n):
            off = (k - (n - 1) / 2) * 16
            x0, y0 = cx + (r - 52) * ox + off * px, cy + (r - 52) * oy + off * py
            x1, y1 = cx + (r - 10) * ox + off * px, cy + (r - 10) * oy + off * py
            s.line(x0, y0, x1, y1, "#1a1620", 10, stroke_linecap="butt")
    for a in range(0, 360, 6):
        t = math.radians(a)
        s.circle(cx + (r - 30) * math.sin(t), cy - (r - 30) * math.cos(t), 2.5, "#1a1620")
    # the hands, seen from inside: ten to twelve outside reads mirrored as ten past
    for ang, length, w in ((6, r * 0.55, 26), (60, r * 0.82, 14)):
        t = math.radians(ang)
        ex, ey = cx + length * math.sin(t), cy - length * math.cos(t)
        bx, by = cx - 60 * math.sin(t), cy + 60 * math.cos(t)
        s.line(bx, by, ex, ey, "#141018", w)
        s.poly([(ex + (w * 0.9) * math.cos(t), ey + (w * 0.9) * math.sin(t)),
                (ex + 40 * math.sin(t), ey - 40 * math.cos(t)),
                (ex - (w * 0.9) * math.cos(t), ey - (w * 0.9) * math.sin(t))], "#141018")
    s.outlined("circle", cx, cy, 40, fill="#3a3440", width=4)
    s.circle(cx, cy, 14, BRASS)
    # moonlight through the face, falling on the floor
    light_beam(s, [(cx - r * 0.8, cy + r * 0.4), (cx + r * 0.8, cy + r * 0.4), (cx + 700, MAP), (cx - 700, MAP)],
               colour="#c8d8ff", opacity=0.22, start=(cx, cy), end=(cx, MAP))
    s.ellipse(cx, 1760, 760, 200, s.rad(cx, 1760, 760, [(0, "#c8d8ff", 0.22), (1, "#c8d8ff", 0)], sy=0.28))
    # the frame of the face, thrown across the boards as long shadow bars
    for k in (-3, -1, 1, 3):
        s.poly([(cx + k * 40, 1440), (cx + k * 40 + 14, 1440), (cx + k * 200 + 40, MAP), (cx + k * 200, MAP)],
               "#141018", opacity=0.25)


def _gear_flat(s, cx, cy, r, teeth, colour, rot=0.0):
    pts = []
    r_in = r * 0.86
    for i in range(teeth * 4):
        a = math.radians(rot + i * 90.0 / teeth)
        rr = r if i % 4 in (1, 2) else r_in
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    fill = s.lin(cx - r, cy - r, cx + r, cy + r, [(0, shade(colour, 0.45)), (0.5, colour), (1, shade(colour, -0.5))])
    s.poly(pts, fill, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    s.circle(cx, cy, r_in * 0.8, "none", stroke=shade(colour, -0.45), stroke_width=5)
    for k in range(5):
        a = math.radians(rot + k * 72)
        s.line(cx, cy, cx + r_in * 0.78 * math.cos(a), cy + r_in * 0.78 * math.sin(a), OUTLINE, r * 0.16)
        s.line(cx, cy, cx + r_in * 0.78 * math.cos(a), cy + r_in * 0.78 * math.sin(a), shade(colour, -0.1), r * 0.09)
    s.outlined("circle", cx, cy, r * 0.2, fill=shade(colour, -0.3), width=3)
    s.circle(cx, cy, r * 0.07, "#141018")


def _clockwork(s):
    """The movement: a timber frame on the floor carrying meshing brass wheels, a shaft up to the face."""
    x0, x1, z0, z1, top = -1.5, 1.5, 4.1, 5.0, FLOOR + 1.6
    fx, fy = P.p(0, FLOOR, z0)
    shadow_blob(s, fx, fy, 360, 40, 0.55)
    for x in (x0, x1 - 0.2):
        for z in (z0, z1 - 0.2):
            P.box(s, x, x + 0.2, FLOOR, top, z, z + 0.2, "#5a3a22", width=3)
    P.box(s, x0 - 0.1, x1 + 0.1, top, top + 0.22, z0 - 0.05, z1, "#6a4424", width=3)
    # the shaft up to the hands
    a = P.p(0, top + 0.2, (z0 + z1) / 2)
    s.line(a[0], a[1], FACE[0], FACE[1] + 40, OUTLINE, 22)
    s.line(a[0], a[1], FACE[0], FACE[1] + 40, "#8a8a90", 12)
    # wheels standing on the frame
    base_y = P.p(0, top + 0.22, z0)[1]
    _gear_flat(s, 820, base_y - 170, 170, 16, BRASS, rot=4)
    _gear_flat(s, 1150, base_y - 120, 120, 12, "#b88a30", rot=10)
    _gear_flat(s, 1330, base_y - 210, 90, 10, BRASS, rot=0)
    _gear_flat(s, 1010, base_y - 300, 70, 9, "#a87a28", rot=20)
    # the pendulum rod and bob swinging below the frame's front
    s.line(1024, base_y - 40, 1110, base_y + 330, OUTLINE, 12)
    s.line(1024, base_y - 40, 1110, base_y + 330, "#8a8a90", 6)
    s.outlined("circle", 1116, base_y + 360, 56, fill=s.rad(1100, base_y + 340, 70, [(0, "#fff0a8"), (1, "#8a6410")]),
               width=4)


def _wall_gears(s):
    """Big idle wheels fixed to the side walls: left low, right high."""
    _gear_flat(s, 150, 1120, 260, 20, "#a87a28", rot=6)
    _gear_flat(s, 400, 860, 150, 14, BRASS, rot=2)
    _gear_flat(s, 1940, 820, 230, 18, "#b88a30", rot=12)


def _beams(s):
    # a tie beam across the face, with pigeons asleep on it
    y = 300
    s.rect(0, y, MAP, 54, s.lin(0, y, 0, y + 54, [(0, "#5a3a22"), (1, "#2a1a10")]), stroke=OUTLINE, stroke_width=4)
    s.line(0, y + 4, MAP, y + 4, "#8a6040", 3, opacity=0.6)
    for x, flip in ((720, 1), (820, -1), (1400, 1)):
        s.open(f"translate({x} {y}) scale({flip} 1)")
        s.path("M-40,0 Q-44,-40 -6,-46 Q10,-66 26,-52 Q30,-40 20,-34 Q40,-20 44,0 Z", "#3a3a48", stroke=OUTLINE,
               stroke_width=2.5)
        s.path("M-30,-8 Q-10,-30 20,-24", "none", stroke="#6a6a80", stroke_width=3)
        s.poly([(26, -52), (38, -50), (28, -44)], "#c8a040")
        s.circle(18, -50, 2.5, "#f2b541")
        s.close()
    # the posts at either side of the face, with diagonal braces
    for x, d in ((560, -1), (1488, 1)):
        s.rect(x - 26, 0, 52, 1420, s.lin(x - 26, 0, x + 26, 0, [(0, "#6a4424"), (1, "#3a2414")]), stroke=OUTLINE,
               stroke_width=4)
        s.line(x, 1000, x + d * 400, 1340, OUTLINE, 40)
        s.line(x, 1000, x + d * 400, 1340, "#5a3a22", 30)
    # the ceiling with its hatch to the bell loft, and the bell's lip in the opening
    s.rect(0, 0, MAP, 60, "#141018")
    s.rect(180, 0, 300, 56, "#0a080c", stroke=OUTLINE, stroke_width=4)
    s.path("M220,56 Q330,-40 440,56 Z", s.lin(220, 0, 440, 0, [(0, "#e8c060"), (0.5, "#a87a28"), (1, "#5a3a10")]),
           stroke=OUTLINE, stroke_width=4)


def _ladder(s):
    x0, x1 = 240, 420
    for x, tilt in ((x0, -60), (x1, -40)):
        s.line(x, 1700, x + tilt, 40, OUTLINE, 26)
        s.line(x, 1700, x + tilt, 40, "#7a5232", 16)
    for k in range(15):
        t = k / 14
        ya = 1640 - t * 1560
        xa = x0 - 60 * (1 - ya / 1700) + 10
        xb = x1 - 40 * (1 - ya / 1700) - 10
        s.line(xa, ya, xb, ya, OUTLINE, 16)
        s.line(xa, ya, xb, ya, "#8a6040", 9)
    shadow_blob(s, 330, 1710, 140, 20, 0.4)


def _locked_room(s):
    """The boarded partition on the right and its heavy door, light leaking underneath."""
    z = 4.4
    a = P.quad([(2.9, 1.6, z), (WALL + 1, 1.6, z), (WALL + 1, FLOOR, z), (2.9, FLOOR, z)])
    s.poly(a, s.lin(a[0][0], 0, a[1][0], 0, [(0, "#5a3a22"), (1, "#3a2414")]), stroke=OUTLINE, stroke_width=5)
    for k in range(1, 9):
        x = a[0][0] + (a[1][0] - a[0][0]) * k / 9
        s.line(x, a[0][1], x, a[3][1], "#2a1a0e", 3, opacity=0.8)
    side = P.quad([(2.9, 1.6, z), (2.9, 1.6, BACK), (2.9, FLOOR, BACK), (2.9, FLOOR, z)])
    s.poly(side, "#2a1a0e", stroke=OUTLINE, stroke_width=4)
    d = P.quad([(3.3, 0.4, z - 0.02), (4.6, 0.4, z - 0.02), (4.6, FLOOR, z - 0.02), (3.3, FLOOR, z - 0.02)])
    s.poly(d, s.lin(d[0][0], 0, d[1][0], 0, [(0, "#7a5232"), (1, "#4a2c16")]), stroke=OUTLINE, stroke_width=5)
    (dx0, dy0), (dx1, _), _, (_, dy1) = d
    for t in (0.18, 0.82):
        y = dy0 + (dy1 - dy0) * t
        s.rect(dx0, y - 12, dx1 - dx0, 24, "#2a2a30", stroke=OUTLINE, stroke_width=2)
        for x in (dx0 + 20, dx1 - 20):
            s.circle(x, y, 5, "#8a8a90")
    # barred window in the door
    wx0, wy0 = dx0 + (dx1 - dx0) * 0.25, dy0 + (dy1 - dy0) * 0.3
    ww, wh = (dx1 - dx0) * 0.5, (dy1 - dy0) * 0.16
    s.rect(wx0, wy0, ww, wh, "#ffcf7a", stroke=OUTLINE, stroke_width=3)
    s.glow(wx0 + ww / 2, wy0 + wh / 2, 120, "#ffb860", 0.45)
    for k in range(1, 4):
        s.line(wx0 + ww * k / 4, wy0, wx0 + ww * k / 4, wy0 + wh, "#2a2a30", 5)
    # the hasp and staple the padlock hangs from
    hx, hy = dx0 + 24, dy0 + (dy1 - dy0) * 0.52
    s.rect(hx - 20, hy - 14, 64, 28, "#3a3a40", stroke=OUTLINE, stroke_width=2)
    s.poly([(dx0, dy1 - 4), (dx1, dy1 - 4), (dx1 + 60, dy1 + 40), (dx0 - 40, dy1 + 40)], "#ffb860", opacity=0.35)


def background(s):
    s.rect(0, 0, MAP, MAP, "#141018")
    bl, br, floor = _room(s)
    _floor(s)
    _clock_face(s)
    _beams(s)
    _wall_gears(s)
    _locked_room(s)
    _ladder(s)
    _clockwork(s)
    s.rect(0, 0, MAP, MAP, s.lin(0, 0, 0, MAP, [(0, "#1a2450", 0.25), (0.6, "#1a2450", 0), (1, "#0a0a14", 0.25)]))
    dust_motes(s, (500, 300, 1600, 1700), 110, "#e8f0ff", 0.5)
    vignette(s, 0.65, "#05040a")


SPRITES = [
    # stage 0: the things that tell the time
    {"id": "watch", "prop": "pocket_watch", "at": (560, 1100), "scale": 0.55, "rotation": 0, "order": 24},
    {"id": "hourglass", "prop": "hourglass", "at": (700, 1140), "scale": 0.6, "order": 30},
    {"id": "alarm", "prop": "alarm_clock", "at": (440, 1800), "scale": 0.5, "rotation": -10, "order": 30},
    # stage 1: tools to force the lock
    {"id": "screwdriver", "prop": "screwdriver", "at": (1320, 1182), "scale": 0.6, "rotation": 8, "order": 32},
    {"id": "pliers", "prop": "pliers", "at": (1480, 1720), "scale": 0.65, "rotation": -20, "order": 30},
    {"id": "wrench", "prop": "wrench", "at": (150, 1500), "scale": 0.65, "rotation": 64, "order": 30},
    # stage 2: the clock, wrecked on purpose
    {"id": "gear", "prop": "bent_gear", "at": (930, 1660), "scale": 0.62, "rotation": 12, "order": 30},
    {"id": "can", "prop": "crushed_can", "at": (1640, 1640), "scale": 0.5, "rotation": -30, "order": 30},
    {"id": "spoon", "prop": "bent_spoon", "at": (720, 1960), "scale": 0.6, "rotation": -12, "order": 30},
    # stage 3: Lin's hidden proof
    {"id": "scar_photo", "prop": "scarred_photo", "at": (1488, 1060), "scale": 0.5, "rotation": 4, "order": 24},
    {"id": "invitation", "prop": "dinner_invitation", "at": (1880, 1760), "scale": 0.58, "rotation": 16, "order": 30},
    {"id": "cap", "prop": "police_cap", "at": (560, 1650), "scale": 0.62, "rotation": -8, "order": 30},
    # stage 4: to open Lin's door
    {"id": "padlock", "prop": "padlock", "at": (1812, 1236), "scale": 0.45, "rotation": 0, "order": 30},
    {"id": "keys", "prop": "key_ring", "at": (1270, 1560), "scale": 0.5, "rotation": -10, "order": 30},
    {"id": "chain", "prop": "iron_chain", "at": (1690, 1830), "scale": 0.9, "rotation": 6, "order": 30},
    # clutter to search among
    {"id": "lantern", "prop": "lantern", "at": (1640, 1530), "scale": 0.7, "order": 34},
    {"id": "candle", "prop": "candle", "at": (1390, 1140), "scale": 0.55, "order": 31},
    {"id": "logbook", "prop": "book_stack", "at": (780, 1168), "scale": 0.5, "order": 31},
    {"id": "bottle", "prop": "wine_bottle", "at": (1160, 1900), "scale": 0.62, "rotation": 82, "order": 30},
    {"id": "paper", "prop": "crumpled_paper", "at": (1320, 1980), "scale": 0.45, "order": 30},
    {"id": "cup", "prop": "coffee_cup", "at": (180, 1800), "scale": 0.5, "order": 30},
    {"id": "man_photo", "prop": "man_photo", "at": (560, 800), "scale": 0.5, "rotation": -3, "order": 24},
    {"id": "box", "prop": "cardboard_box", "at": (1940, 1560), "scale": 0.8, "rotation": 2, "order": 36},
    {"id": "umbrella", "prop": "umbrella", "at": (1600, 1290), "scale": 0.7, "rotation": 8, "order": 26},
    # puzzle pieces: one behind the lantern, one behind the log book on the frame
    {"id": "piece_1", "prop": "puzzle_piece", "at": (1700, 1585), "scale": 0.5, "rotation": 16, "order": 33},
    {"id": "piece_2", "prop": "puzzle_piece", "at": (836, 1176), "scale": 0.42, "rotation": -18, "order": 30},
]

STAGES = [
    {"kind": "image", "points": [{"sprite": "watch"}, {"sprite": "hourglass"}, {"sprite": "alarm"}]},
    {"kind": "tag", "points": [{"sprite": "screwdriver", "tag": 20}, {"sprite": "pliers", "tag": 20},
                               {"sprite": "wrench", "tag": 20}]},
    {"kind": "tag", "points": [{"sprite": "gear", "tag": 36}, {"sprite": "can", "tag": 36},
                               {"sprite": "spoon", "tag": 18}]},
    {"kind": "image", "points": [{"sprite": "scar_photo"}, {"sprite": "invitation"}, {"sprite": "cap"}]},
    {"kind": "image", "points": [{"sprite": "padlock"}, {"sprite": "keys"}, {"sprite": "chain"}]},
]

PIECES = ["piece_1", "piece_2"]

ANCHORS = [(1024, 1400, False, False), (1800, 1100, True, False), (700, 1400, False, True)]

# the close-up preview (SVG pixels: x0, y0, x1, y1)
ZOOM = (1150, 1000, 2048, 1650)
