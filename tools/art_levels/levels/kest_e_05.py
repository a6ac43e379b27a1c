"""KestE level 5: Tang's old record shop on a rainy evening.

A narrow shop seen from the front door: shelves of records up the back wall round the
curtained doorway to the back room, a neon record over it, the rainy street through the
window on the left, the counter with its turntable and till along the right, two record
bins down the middle and a chequered floor. Warm lamplight inside, blue rain outside.
"""

import math

from scenery import MAP, Perspective, dust_motes, light_beam, shadow_blob, vignette
from svgkit import OUTLINE, shade

LEVEL = {"chapter": "KestE", "number": 5, "folder": "kest_e_05", "isShake": False, "showtalkpop": True,
         "HideTag": False}

VP = (1024, 860)
P = Perspective(VP, 1000)
WALL, FLOOR, CEIL, BACK = 5.2, -3.4, 4.0, 9.0
SPINES = ["#c22a2a", "#2f6e9e", "#f2b541", "#3a8a4a", "#2a2a2e", "#e07a3a", "#8a3a8a", "#e8e0c8", "#1a4a6a",
          "#a8282a"]


def _room(s):
    bl, br = P.p(-WALL, 0, BACK)[0], P.p(WALL, 0, BACK)[0]
    top, floor = P.p(0, CEIL, BACK)[1], P.p(0, FLOOR, BACK)[1]
    # ceiling, walls and the back wall
    s.poly(P.quad([(-WALL, CEIL, 1.2), (WALL, CEIL, 1.2), (WALL, CEIL, BACK), (-WALL, CEIL, BACK)]),
           s.lin(0, 0, 0, top, [(0, "#2a1a12"), (1, "#4a3020")]))
    s.poly(P.quad([(-WALL, CEIL, 1.5), (-WALL, CEIL, BACK), (-WALL, FLOOR, BACK), (-WALL, FLOOR, 1.5)]),
           s.lin(0, 0, bl, 0, [(0, "#6a3a2a"), (1, "#8a5038")]))
    s.poly(P.quad([(WALL, CEIL, 1.5), (WALL, CEIL, BACK), (WALL, FLOOR, BACK), (WALL, FLOOR, 1.5)]),
           s.lin(MAP, 0, br, 0, [(0, "#5a3020"), (1, "#7a4630")]))
    s.rect(bl, top, br - bl, floor - top, s.lin(0, top, 0, floor, [(0, "#8a5a3a"), (1, "#a8704a")]))
    # wainscot on the side walls
    for x, c in ((-WALL, "#4a2a1a"), (WALL, "#3a2014")):
        s.poly(P.quad([(x, -1.6, 1.5), (x, -1.6, BACK), (x, FLOOR, BACK), (x, FLOOR, 1.5)]), c)
        s.poly(P.quad([(x, -1.6, 1.5), (x, -1.6, BACK), (x, -1.75, BACK), (x, -1.75, 1.5)]), "#c8a060", opacity=0.7)
    return bl, br, top, floor


def _floor(s):
    tile = 0.85
    for i in range(-7, 7):
        for j in range(0, 9):
            z0, z1 = 2.6 + j * tile, 2.6 + (j + 1) * tile
            if z0 >= BACK:
                continue
            z1 = min(z1, BACK)
            x0, x1 = i * tile, (i + 1) * tile
            if x1 < -WALL or x0 > WALL:
                continue
            x0, x1 = max(x0, -WALL), min(x1, WALL)
            c = "#e8dcc4" if (i + j) % 2 == 0 else "#2a2420"
            c = shade(c, -0.25 * (z0 - 2.6) / (BACK - 2.6))
            s.poly(P.quad([(x0, FLOOR, z0), (x1, FLOOR, z0), (x1, FLOOR, z1), (x0, FLOOR, z1)]), c)
    # a worn runner down the aisle
    s.poly(P.quad([(-1.0, FLOOR, 3.0), (1.3, FLOOR, 3.0), (1.3, FLOOR, 8.6), (-1.0, FLOOR, 8.6)]), "#7a2a2a",
           opacity=0.93)
    s.poly(P.quad([(-0.85, FLOOR, 3.0), (1.15, FLOOR, 3.0), (1.15, FLOOR, 8.6), (-0.85, FLOOR, 8.6)]), "none",
           stroke="#d9a040", stroke_width=5, opacity=0.6)


def _record_wall(s, bl, br, top, floor):
    """Shelves of records up the back wall, round a doorway with a bead curtain."""
    door_l, door_r = P.p(-0.9, 0, BACK)[0], P.p(0.9, 0, BACK)[0]
    door_top = P.p(0, 0.2, BACK)[1]
    s.rect(door_l, door_top, door_r - door_l, floor - door_top, "#1a100a")
    s.glow((door_l + door_r) / 2, floor - 60, 120, "#ffb860", 0.4)
    for k in range(14):
        x = door_l + 6 + k * (door_r - door_l - 12) / 13
        for j in range(0, int(floor - door_top) - 10, 14):
            s.circle(x, door_top + 8 + j, 3.2, ["#c22a4a", "#f2b541", "#2f9e8a"][(k + j // 14) % 3], opacity=0.85)
    s.rect(door_l - 14, door_top - 16, door_r - door_l + 28, 16, "#3a2014", stroke=OUTLINE, stroke_width=3)
    rng = s.rng
    shelf_ys = [top + 40 + k * (floor - top - 60) / 5 for k in range(6)]
    for x0, x1 in ((bl + 10, door_l - 24), (door_r + 24, br - 10)):
        s.rect(x0 - 8, top + 30, x1 - x0 + 16, floor - top - 30, "#3a2014", stroke=OUTLINE, stroke_width=3)
        for k in range(5):
            y0, y1 = shelf_ys[k] + 8, shelf_ys[k + 1]
            if y1 < door_top and False:
                continue
            x = x0
            while x < x1 - 4:
                w = rng.uniform(3, 7)
                h = (y1 - y0) * rng.uniform(0.78, 0.95)
                s.rect(x, y1 - h, w, h, rng.choice(SPINES))
                x += w + 0.6
            s.rect(x0 - 8, y1, x1 - x0 + 16, 8, "#5a3420")
    # the neon record and note over the doorway
    cx, cy = (door_l + door_r) / 2, door_top - 90
    for w, op, col in ((18, 0.22, "#40e0ff"), (9, 0.5, "#40e0ff"), (4, 1.0, "#e0fcff")):
        s.circle(cx - 20, cy, 46, "none", stroke=col, stroke_width=w, opacity=op)
        s.circle(cx - 20, cy, 12, "none", stroke=col, stroke_width=max(2, w * 0.6), opacity=op)
    for w, op, col in ((18, 0.22, "#ff5ac0"), (9, 0.5, "#ff5ac0"), (4, 1.0, "#ffe6f6")):
        s.path(f"M{cx + 48},{cy + 30} L{cx + 48},{cy - 40} L{cx + 84},{cy - 52} L{cx + 84},{cy + 18}", "none",
               stroke=col, stroke_width=w, opacity=op, stroke_linejoin="round")
        s.circle(cx + 38, cy + 32, 10, "none", stroke=col, stroke_width=max(2, w * 0.6), opacity=op)
        s.circle(cx + 74, cy + 20, 10, "none", stroke=col, stroke_width=max(2, w * 0.6), opacity=op)
    s.glow(cx + 20, cy, 160, "#ff80e0", 0.25)


def _window(s):
    """The shop window on the left wall, the rainy street beyond."""
    win = P.quad([(-WALL, 2.4, 4.8), (-WALL, 2.4, 7.6), (-WALL, -1.4, 7.6), (-WALL, -1.4, 4.8)])
    xs = [p[0] for p in win]
    ys = [p[1] for p in win]
    s.poly(win, s.lin(0, min(ys), 0, max(ys), [(0, "#0e1a3a"), (0.6, "#2a3a6a"), (1, "#4a4a7a")]))
    # the street: a lit shop front across the road, a lamp, passing headlights
    s.glow(xs[0] + 60, min(ys) + 120, 120, "#ffd890", 0.6)
    for k in range(10):
        t = k / 9
        a = P.p(-WALL, -1.4 + 0.6 * (k % 3), 4.9 + 2.6 * t)
        s.rect(a[0] - 8, a[1] - 40, 16, 28, "#ffd88a", opacity=0.5)
    s.glow(*P.p(-WALL, -1.0, 6.8), 90, "#ff5040", 0.5)
    for _ in range(60):
        z = s.rng.uniform(4.9, 7.5)
        y = s.rng.uniform(-1.3, 2.2)
        a, b = P.p(-WALL, y, z), P.p(-WALL, y - 0.25, z - 0.03)
        s.line(a[0], a[1], b[0], b[1], "#c8d8ff", 1.5, opacity=0.5)
    # glazing bars, frame and sill with a small display of records
    for z in (5.7, 6.6):
        a, b = P.p(-WALL, 2.4, z), P.p(-WALL, -1.4, z)
        s.line(*a, *b, "#2a1a10", 8)
    a, b = P.p(-WALL, 0.5, 4.8), P.p(-WALL, 0.5, 7.6)
    s.line(*a, *b, "#2a1a10", 8)
    s.poly(win, "none", stroke="#2a1a10", stroke_width=18)
    s.poly(win, "none", stroke="#c8a060", stroke_width=3, opacity=0.6)
    s.poly(P.quad([(-WALL, -1.4, 4.8), (-WALL, -1.4, 7.6), (-WALL + 0.5, -1.4, 7.6), (-WALL + 0.5, -1.4, 4.8)]),
           "#5a3420", stroke=OUTLINE, stroke_width=3)
    for k, z in enumerate((5.1, 5.9, 6.7)):
        sleeve = P.quad([(-WALL + 0.15, -1.4, z), (-WALL + 0.15, -1.4, z + 0.6), (-WALL + 0.35, -0.6, z + 0.6),
                         (-WALL + 0.35, -0.6, z)])
        c = SPINES[k * 3]
        s.poly(sleeve, c, stroke=OUTLINE, stroke_width=2.5)


def _side_walls(s):
    """A cassette rack over the counter and framed posters: shapes and colour, no faces."""
    # cassette shelves on the right wall, above the counter
    for k in range(4):
        y = -0.6 + k * 0.7
        s.poly(P.quad([(WALL, y, 4.2), (WALL, y, 8.2), (WALL - 0.3, y, 8.2), (WALL - 0.3, y, 4.2)]), "#3a2014",
               stroke=OUTLINE, stroke_width=3)
        z = 4.3
        n = 0
        while z < 8.1:
            c = SPINES[(k * 7 + n) % len(SPINES)]
            s.poly(P.quad([(WALL - 0.05, y + 0.02, z), (WALL - 0.05, y + 0.02, z + 0.07), (WALL - 0.05, y + 0.45, z + 0.07),
                           (WALL - 0.05, y + 0.45, z)]), c)
            z += 0.1
            n += 1
    # posters in frames: a record, a lightning bolt and bars, a big wave
    for wall, za, zb, ya, yb, draw in ((-WALL, 7.9, 8.8, 0.4, 2.6, "record"), (WALL, 8.3, 8.9, 0.3, 2.5, "bolt")):
        q = P.quad([(wall, yb, za), (wall, yb, zb), (wall, ya, zb), (wall, ya, za)])
        s.poly(q, "#1a2a4a" if draw == "record" else "#e8b848", stroke=OUTLINE, stroke_width=4)
        mid = P.p(wall, (ya + yb) / 2, (za + zb) / 2)
        if draw == "record":
            s.ellipse(mid[0], mid[1], 26, 60, "#141414", stroke="#f2b541", stroke_width=3)
            s.ellipse(mid[0], mid[1], 8, 18, "#c22a2a")
        else:
            s.poly([(mid[0] - 10, mid[1] - 110), (mid[0] + 30, mid[1] - 110), (mid[0] + 4, mid[1] - 10),
                    (mid[0] + 34, mid[1] - 10), (mid[0] - 20, mid[1] + 120), (mid[0] - 4, mid[1] + 10),
                    (mid[0] - 30, mid[1] + 10)], "#c22a2a", stroke=OUTLINE, stroke_width=2)


def _counter(s):
    """The counter along the right wall, with a turntable, the till and a lamp's pool of light."""
    x0, x1, top, z0, z1 = 3.1, WALL, FLOOR + 1.5, 3.6, 8.4
    near = P.box(s, x0, x1, FLOOR, top, z0, z1, "#6a3a22", width=4)
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = near
    # panels on the aisle side
    for k in range(5):
        za, zb = z0 + 0.2 + k * 0.95, z0 + 0.95 + k * 0.95
        s.poly(P.quad([(x0, top - 0.25, za), (x0, top - 0.25, zb), (x0, FLOOR + 0.25, zb), (x0, FLOOR + 0.25, za)]),
               "none", stroke="#3a1a0a", stroke_width=4)
    s.poly(P.quad([(x0 - 0.08, top, z0 - 0.05), (x0 - 0.08, top, z1), (x0 - 0.08, top - 0.1, z1),
                   (x0 - 0.08, top - 0.1, z0 - 0.05)]), "#c8a060", stroke=OUTLINE, stroke_width=2)
    # turntable
    tt = P.box(s, 3.4, 4.6, top, top + 0.22, 6.6, 7.6, "#3a2a20", width=2.5)
    c0 = P.p(4.0, top + 0.22, 7.1)
    s.ellipse(c0[0], c0[1], 58, 14, "#141414", stroke=OUTLINE, stroke_width=2)
    s.ellipse(c0[0], c0[1], 18, 5, "#c22a2a")
    a, b = P.p(4.45, top + 0.3, 6.8), P.p(4.2, top + 0.3, 7.15)
    s.line(*a, *b, "#c8c8c0", 4)
    # the till nearer the viewer
    till = P.box(s, 3.5, 4.7, top, top + 0.6, 4.4, 5.2, "#4a5660", width=3)
    (ta, tb), (tc, td), _, _ = till
    s.rect(ta + 14, tb + 12, (tc - ta) * 0.5, 22, "#9ccf7a", stroke=OUTLINE, stroke_width=2)
    for r in range(2):
        for k in range(4):
            s.rect(ta + 14 + k * 30, tb + 48 + r * 22, 22, 14, "#d8dde0", rx=3)


def _bin(s, x0, x1, z0, z1, n):
    """A record bin: a table with a crate of records tipped forward."""
    top = FLOOR + 1.1
    fx, fy = P.p((x0 + x1) / 2, FLOOR, z0 + 0.2)
    shadow_blob(s, fx, fy, (P.p(x1, FLOOR, z0)[0] - P.p(x0, FLOOR, z0)[0]) * 0.6, 20, 0.45)
    for x in (x0 + 0.05, x1 - 0.15):
        for z in (z0 + 0.05, z1 - 0.15):
            P.box(s, x, x + 0.1, FLOOR, top, z, z + 0.1, "#3a2014", width=2)
    P.box(s, x0, x1, top, top + 0.12, z0, z1, "#8a5a34", width=3)
    P.box(s, x0 + 0.1, x1 - 0.1, top + 0.12, top + 0.6, z0 + 0.1, z1 - 0.1, "#b88a58", width=3)
    rng = s.rng
    k = 0
    z = z1 - 0.18
    while z > z0 + 0.2:
        c = SPINES[(n * 3 + k) % len(SPINES)]
        lean = 0.1 if k % 3 else 0.18
        sleeve = P.quad([(x0 + 0.14, top + 0.3, z), (x1 - 0.14, top + 0.3, z), (x1 - 0.14, top + 1.05, z + lean),
                         (x0 + 0.14, top + 1.05, z + lean)])
        s.poly(sleeve, c, stroke=OUTLINE, stroke_width=2)
        mx = sum(p[0] for p in sleeve) / 4
        my = sum(p[1] for p in sleeve) / 4
        s.circle(mx + rng.uniform(-10, 10), my, 10, shade(c, 0.35), opacity=0.7)
        z -= 0.14
        k += 1
    near = P.quad([(x0 + 0.1, top + 0.6, z0 + 0.1), (x1 - 0.1, top + 0.6, z0 + 0.1), (x1 - 0.1, top + 0.12, z0 + 0.1),
                   (x0 + 0.1, top + 0.12, z0 + 0.1)])
    s.poly(near, "#a87a48", stroke=OUTLINE, stroke_width=3)
    (ax, ay), (bx, _), _, (_, dy) = near
    s.rect(ax + (bx - ax) * 0.3, ay + (dy - ay) * 0.3, (bx - ax) * 0.4, (dy - ay) * 0.35, "#f2ead6",
           stroke=OUTLINE, stroke_width=1.5)


def _lamps(s):
    for x, z in ((-1.8, 5.0), (1.8, 5.0), (0.0, 7.8)):
        k = 5.0 / z
        lx, ly = P.p(x, CEIL - 0.9, z)
        top = P.p(x, CEIL, z)
        fx, fy = P.p(x, FLOOR, z)
        s.ellipse(fx, fy, 380 * k, 110 * k, s.rad(fx, fy, 380 * k, [(0, "#ffd890", 0.28), (1, "#ffd890", 0)], sy=0.3))
        light_beam(s, [(lx - 50 * k, ly + 20 * k), (lx + 50 * k, ly + 20 * k), (fx + 300 * k, fy), (fx - 300 * k, fy)],
                   colour="#ffd890", opacity=0.12, start=(lx, ly), end=(lx, fy))
        s.line(top[0], top[1], lx, ly - 30 * k, "#1a100a", 4 * k)
        s.glow(lx, ly + 20 * k, 220 * k, "#ffc870", 0.5)
        s.outlined("path", f"M{lx - 26 * k:.1f},{ly - 34 * k:.1f} L{lx + 26 * k:.1f},{ly - 34 * k:.1f} "
                           f"L{lx + 70 * k:.1f},{ly + 20 * k:.1f} Q{lx:.1f},{ly + 34 * k:.1f} {lx - 70 * k:.1f},"
                           f"{ly + 20 * k:.1f} Z", fill="#a8402a", width=3 * k)
        s.ellipse(lx, ly + 22 * k, 66 * k, 11 * k, "#fff1c0")


def _speaker_and_chair(s):
    """An old speaker cabinet at the front right and a stool at the front left."""
    x0, y0, x1, y1 = 1640, 1560, 2030, 2048
    shadow_blob(s, (x0 + x1) / 2, y1 - 10, 220, 30, 0.5)
    s.outlined("rect", x0, y0, x1 - x0, y1 - y0 + 20, fill=s.lin(x0, 0, x1, 0, [(0, "#6a4224"), (1, "#3a2010")]),
               width=5)
    s.rect(x0 + 24, y0 + 24, x1 - x0 - 48, y1 - y0 - 24, "#2a2018")
    for cy, r in ((y0 + 140, 90), (y0 + 360, 60)):
        cx = (x0 + x1) / 2
        s.circle(cx, cy, r + 14, "#1a1410", stroke=OUTLINE, stroke_width=3)
        s.circle(cx, cy, r, s.rad(cx - r * 0.3, cy - r * 0.3, r * 1.4, [(0, "#5a5048"), (1, "#141210")]))
        s.circle(cx, cy, r * 0.3, "#3a3430", stroke=OUTLINE, stroke_width=2)
    for k in range(9):
        s.line(x0 + 30, y0 + 30 + k * 50, x1 - 30, y0 + 30 + k * 50, "#3a3028", 1.5, opacity=0.5)
    # the stool
    sx, sy = 300, 1720
    shadow_blob(s, sx, 2010, 150, 24, 0.5)
    for dx in (-90, 90, -40, 40):
        s.line(sx + dx * 0.6, sy + 40, sx + dx, 2000 - abs(dx) * 0.3, OUTLINE, 16)
        s.line(sx + dx * 0.6, sy + 40, sx + dx, 2000 - abs(dx) * 0.3, "#5a3420", 9)
    s.outlined("ellipse", sx, sy + 30, 130, 36, fill="#3a2014", width=4)
    s.outlined("ellipse", sx, sy, 130, 36, fill=s.rad(sx - 40, sy - 10, 150, [(0, "#c84a3a"), (1, "#7a1a12")]),
               width=4)
    s.ellipse(sx - 40, sy - 10, 50, 10, "#ffffff", opacity=0.2)


def background(s):
    s.rect(0, 0, MAP, MAP, "#1a100a")
    bl, br, top, floor = _room(s)
    _floor(s)
    _record_wall(s, bl, br, top, floor)
    _window(s)
    _side_walls(s)
    _bin(s, 0.9, 2.3, 6.8, 8.0, 1)
    _counter(s)
    _bin(s, -2.4, -0.6, 4.6, 6.0, 2)
    _lamps(s)
    _speaker_and_chair(s)
    # rain light from the window falling across the floor, and the warm glow of the room
    light_beam(s, P.quad([(-WALL, 2.4, 4.8), (-WALL, -1.4, 7.6), (-1.0, FLOOR, 7.6), (-1.8, FLOOR, 4.8)]),
               colour="#8ab0ff", opacity=0.14, start=P.p(-WALL, 1, 6), end=P.p(-1.4, FLOOR, 6))
    dust_motes(s, (300, 500, 1700, 1600), 70, "#ffe8c0", 0.4)
    vignette(s, 0.6, "#0a0604")


SPRITES = [
    # stage 0: the music Lin picked
    {"id": "record", "prop": "vinyl_record", "at": (288, 1012), "scale": 0.62, "rotation": -18, "order": 30},
    {"id": "guitar", "prop": "acoustic_guitar", "at": (1470, 1430), "scale": 1.0, "rotation": -12, "order": 36},
    {"id": "cassette", "prop": "cassette_tape", "at": (1590, 1178), "scale": 0.46, "rotation": -6, "order": 32},
    # stage 1: the women and the shadow on the walls
    {"id": "poster", "prop": "singer_poster", "at": (600, 735), "scale": 0.95, "rotation": 2, "order": 16},
    {"id": "woman_photo", "prop": "woman_photo", "at": (1560, 1082), "scale": 0.52, "rotation": -4, "order": 30},
    {"id": "cameo", "prop": "silhouette_cameo", "at": (1505, 575), "scale": 0.52, "rotation": 4, "order": 16},
    # stage 2: fear and feeling
    {"id": "note", "prop": "warning_note", "at": (1270, 1760), "scale": 0.72, "rotation": 12, "order": 30},
    {"id": "skull", "prop": "skull", "at": (1500, 410), "scale": 0.55, "rotation": 0, "order": 20},
    {"id": "masks", "prop": "theatre_masks", "at": (590, 408), "scale": 0.62, "rotation": -4, "order": 20},
    # stage 3: what Leopard left behind
    {"id": "ticket", "prop": "fair_ticket", "at": (870, 1920), "scale": 0.62, "rotation": -14, "order": 30},
    {"id": "shades", "prop": "sunglasses", "at": (1240, 1078), "scale": 0.42, "rotation": 6, "order": 32},
    {"id": "lighter", "prop": "lighter", "at": (272, 1688), "scale": 0.5, "rotation": 14, "order": 34},
    {"id": "cap", "prop": "leopard_cap", "at": (1840, 1538), "scale": 0.72, "rotation": -6, "order": 40},
    # clutter to search among
    {"id": "crate_a", "prop": "record_crate", "at": (1490, 1850), "scale": 1.0, "rotation": -2, "order": 42},
    {"id": "crate_b", "prop": "record_crate", "at": (190, 1400), "scale": 0.85, "rotation": 3, "order": 38},
    {"id": "umbrella", "prop": "umbrella", "at": (470, 1320), "scale": 0.8, "rotation": -10, "order": 36},
    {"id": "lamp", "prop": "table_lamp", "at": (1880, 1050), "scale": 0.72, "order": 30},
    {"id": "cup", "prop": "coffee_cup", "at": (1700, 1168), "scale": 0.45, "order": 33},
    {"id": "plant", "prop": "potted_plant", "at": (80, 1060), "scale": 0.75, "order": 30},
    {"id": "headphones", "prop": "headphones", "at": (760, 1118), "scale": 0.5, "rotation": -8, "order": 32},
    {"id": "man_photo", "prop": "man_photo", "at": (1700, 800), "scale": 0.5, "rotation": 3, "order": 16},
    {"id": "vase", "prop": "flower_vase", "at": (1500, 1052), "scale": 0.5, "order": 30},
    {"id": "paper", "prop": "crumpled_paper", "at": (640, 1640), "scale": 0.5, "order": 30},
    {"id": "newspaper", "prop": "newspaper", "at": (1060, 1500), "scale": 0.62, "rotation": 8, "order": 28},
    {"id": "clock", "prop": "alarm_clock", "at": (830, 418), "scale": 0.42, "order": 20},
    {"id": "books", "prop": "book_stack", "at": (560, 1190), "scale": 0.55, "order": 31},
    # puzzle pieces: one behind the crate of records by the window, one behind the crate at the front
    {"id": "piece_1", "prop": "puzzle_piece", "at": (262, 1420), "scale": 0.5, "rotation": 24, "order": 37},
    {"id": "piece_2", "prop": "puzzle_piece", "at": (1360, 1868), "scale": 0.55, "rotation": -16, "order": 41},
]

STAGES = [
    {"kind": "image", "points": [{"sprite": "record"}, {"sprite": "guitar"}, {"sprite": "cassette"}]},
    {"kind": "tag", "points": [{"sprite": "poster", "tag": 8}, {"sprite": "woman_photo", "tag": 8},
                               {"sprite": "cameo", "tag": 11}]},
    {"kind": "tag", "points": [{"sprite": "note", "tag": 37}, {"sprite": "skull", "tag": 37},
                               {"sprite": "masks", "tag": 17}]},
    {"kind": "image", "points": [{"sprite": "ticket"}, {"sprite": "shades"}, {"sprite": "lighter"},
                                 {"sprite": "cap"}]},
]

PIECES = ["piece_1", "piece_2"]

ANCHORS = [(1660, 1300, True, False), (760, 1380, False, False), (1300, 1450, True, True), (1024, 1000, False, True)]

# the close-up preview (SVG pixels: x0, y0, x1, y1)
ZOOM = (1100, 950, 2048, 1660)
