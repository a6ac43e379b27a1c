"""KestE level 8: the mayor's charity dinner in the old customs hall.

A tall cream-and-gold hall seen from the door: the top table under the stage curtains at
the back, the night harbour through arched windows, a chandelier of shaded lamps, round
guest tables in front, a red carpet up the middle, the auction case on the left and the
cloakroom rail on the right. Lamps are shaded and glasses plain, so that nothing of the
room itself passes for the glittering things the player looks for.
"""

import math

from scenery import MAP, Perspective, dust_motes, light_beam, shadow_blob, vignette
from svgkit import OUTLINE, mix, shade

LEVEL = {"chapter": "KestE", "number": 8, "folder": "kest_e_08", "isShake": False, "showtalkpop": True,
         "HideTag": False}

VP = (1024, 800)
P = Perspective(VP, 1000)
WALL, FLOOR, CEIL, BACK = 5.6, -3.4, 5.0, 9.0
GOLD = "#d9b650"
CLOTH = "#f6f2e8"


def _hall(s):
    bl, br = P.p(-WALL, 0, BACK)[0], P.p(WALL, 0, BACK)[0]
    top, floor = P.p(0, CEIL, BACK)[1], P.p(0, FLOOR, BACK)[1]
    s.poly(P.quad([(-WALL, CEIL, 1.5), (WALL, CEIL, 1.5), (WALL, CEIL, BACK), (-WALL, CEIL, BACK)]),
           s.lin(0, 0, 0, top, [(0, "#5a3a22"), (1, "#8a6440")]))
    # coffered ceiling: beams across and along
    for z in (5.0, 6.3, 7.6):
        a, b = P.p(-WALL, CEIL, z), P.p(WALL, CEIL, z)
        s.line(*a, *b, "#3a2414", 14 * 6 / z)
    for x in (-2.8, 0, 2.8):
        a, b = P.p(x, CEIL, 4.0), P.p(x, CEIL, BACK)
        s.line(*a, *b, "#3a2414", 10)
    for side in (-1, 1):
        q = P.quad([(side * WALL, CEIL, 1.5), (side * WALL, CEIL, BACK), (side * WALL, FLOOR, BACK),
                    (side * WALL, FLOOR, 1.5)])
        s.poly(q, s.lin(q[0][0], 0, q[1][0], 0, [(0, "#c8b48a"), (1, "#e8d8b0")]))
        # gold pilasters down the side walls
        for z in (5.6, 7.2, 8.6):
            p0 = P.quad([(side * WALL, CEIL, z), (side * WALL, CEIL, z + 0.3), (side * WALL, FLOOR, z + 0.3),
                         (side * WALL, FLOOR, z)])
            s.poly(p0, "#b89a58", stroke=OUTLINE, stroke_width=2)
        s.poly(P.quad([(side * WALL, -1.6, 1.5), (side * WALL, -1.6, BACK), (side * WALL, FLOOR, BACK),
                       (side * WALL, FLOOR, 1.5)]), "#7a2a2a", opacity=0.85)
        s.poly(P.quad([(side * WALL, -1.6, 1.5), (side * WALL, -1.6, BACK), (side * WALL, -1.75, BACK),
                       (side * WALL, -1.75, 1.5)]), GOLD)
    s.rect(bl, top, br - bl, floor - top, s.lin(0, top, 0, floor, [(0, "#e8d8b0"), (1, "#d8c498")]))
    return bl, br, top, floor


def _windows(s, bl, br, top, floor):
    """Two arched windows on the back wall with the harbour at night."""
    for cx in (bl + 150, br - 150):
        w, y0, y1 = 170, top + 140, floor - 260
        s.path(f"M{cx - w / 2},{y1} L{cx - w / 2},{y0 + w / 2} A{w / 2},{w / 2} 0 0 1 {cx + w / 2},{y0 + w / 2} "
               f"L{cx + w / 2},{y1} Z", s.lin(0, y0, 0, y1, [(0, "#0e1638"), (0.7, "#2a2a5a"), (1, "#3a3050")]),
               stroke="#8a6a30", stroke_width=10)
        for k in range(8):
            s.rect(cx - w / 2 + 10 + k * 20, y1 - 60 - (k * 37) % 50, 12, 14, "#ffd88a", opacity=0.7)
        s.line(cx, y0, cx, y1, "#8a6a30", 6)
        s.line(cx - w / 2, (y0 + y1) / 2, cx + w / 2, (y0 + y1) / 2, "#8a6a30", 6)
        for dx in (-1, 1):
            s.path(f"M{cx + dx * (w / 2 + 10)},{y0 - 20} Q{cx + dx * (w / 2 + 50)},{(y0 + y1) / 2} "
                   f"{cx + dx * (w / 2 + 20)},{y1 + 10} L{cx + dx * (w / 2 - 10)},{y1 + 10} "
                   f"Q{cx + dx * (w / 2 + 10)},{(y0 + y1) / 2} {cx + dx * (w / 2 - 20)},{y0 - 20} Z", "#8a1a2a",
                   stroke=OUTLINE, stroke_width=2.5)


def _stage(s, bl, br, top, floor):
    """The little stage at the back: a gold valance, red curtains, a blank gold banner, a lectern."""
    x0, x1 = P.p(-2.6, 0, BACK)[0], P.p(2.6, 0, BACK)[0]
    y_top = top + 80
    s.rect(x0, y_top, x1 - x0, floor - y_top, "#3a1018")
    s.glow((x0 + x1) / 2, floor - 120, 260, "#ffd890", 0.35)
    for side in (-1, 1):
        xa = x0 if side < 0 else x1
        s.path(f"M{xa},{y_top} L{xa + side * -170},{y_top} Q{xa + side * -120},{(y_top + floor) / 2} "
               f"{xa + side * -200},{floor} L{xa},{floor} Z", s.lin(xa, 0, xa - side * 170, 0,
                                                                  [(0, "#6a0e1a"), (0.6, "#b3212c"), (1, "#7a1420")]),
               stroke=OUTLINE, stroke_width=3)
        for k in range(1, 4):
            s.path(f"M{xa + side * -k * 40},{y_top} Q{xa + side * -(k * 40 - 10)},{(y_top + floor) / 2} "
                   f"{xa + side * -(k * 46)},{floor}", "none", stroke="#4a0a12", stroke_width=3, opacity=0.6)
    s.rect(x0 - 20, y_top - 50, x1 - x0 + 40, 60, GOLD, stroke=OUTLINE, stroke_width=3)
    for k in range(14):
        x = x0 + k * (x1 - x0) / 13
        s.path(f"M{x - 30},{y_top + 10} Q{x},{y_top + 50} {x + 30},{y_top + 10} Z", "#b3212c", stroke=OUTLINE,
               stroke_width=2)
    s.rect((x0 + x1) / 2 - 170, y_top + 70, 340, 46, "#f2e2a8", stroke="#8a6a30", stroke_width=3)
    s.rect((x0 + x1) / 2 - 120, y_top + 88, 240, 10, "#c9a040", opacity=0.8)
    # the stage front and steps
    s.rect(x0, floor - 40, x1 - x0, 40, "#5a2a1a", stroke=OUTLINE, stroke_width=3)


def _floor(s):
    tile = 0.9
    for i in range(-7, 7):
        for j in range(8):
            z0, z1 = 2.4 + j * tile, min(BACK, 2.4 + (j + 1) * tile)
            if z0 >= BACK:
                continue
            x0, x1 = max(-WALL, i * tile), min(WALL, (i + 1) * tile)
            if x1 <= x0:
                continue
            c = "#e8d8b8" if (i + j) % 2 == 0 else "#b89868"
            s.poly(P.quad([(x0, FLOOR, z0), (x1, FLOOR, z0), (x1, FLOOR, z1), (x0, FLOOR, z1)]),
                   shade(c, -0.2 * (z0 - 2.4) / (BACK - 2.4)))
    # the red carpet up to the stage
    s.poly(P.quad([(-1.1, FLOOR, 2.4), (1.1, FLOOR, 2.4), (1.1, FLOOR, BACK), (-1.1, FLOOR, BACK)]), "#a3111c")
    for x in (-1.0, 1.0):
        a, b = P.p(x, FLOOR, 2.4), P.p(x, FLOOR, BACK)
        s.line(*a, *b, GOLD, 5)
    # the floor's polish: a soft sheen under the chandelier
    fx, fy = P.p(0, FLOOR, 6.2)
    s.ellipse(fx, fy, 700, 160, s.rad(fx, fy, 700, [(0, "#fff4d0", 0.35), (1, "#fff4d0", 0)], sy=0.25))


def _chair(s, x, z, colour="#8a1a2a"):
    """A gilt banquet chair facing the viewer: back, padded seat and legs."""
    seat = FLOOR + 0.95
    for dx in (-0.22, 0.16):
        P.box(s, x + dx, x + dx + 0.06, FLOOR, seat + 1.1, z + 0.36, z + 0.42, GOLD, width=2)
    back = P.quad([(x - 0.2, seat + 1.05, z + 0.4), (x + 0.2, seat + 1.05, z + 0.4), (x + 0.2, seat + 0.3, z + 0.4),
                   (x - 0.2, seat + 0.3, z + 0.4)])
    s.poly(back, colour, stroke=GOLD, stroke_width=4)
    (ax, ay), (bx, _), _, (_, dy) = back
    s.ellipse((ax + bx) / 2, (ay + dy) / 2, (bx - ax) * 0.32, (dy - ay) * 0.36, shade(colour, 0.2), opacity=0.7)
    for dx in (-0.22, 0.16):
        P.box(s, x + dx, x + dx + 0.06, FLOOR, seat, z, z + 0.06, GOLD, width=2)
    P.box(s, x - 0.25, x + 0.25, seat, seat + 0.12, z, z + 0.42, colour, width=2.5, light=0.1)


def _top_table(s):
    x0, x1, z0, z1 = -3.4, 3.4, 7.0, 7.7
    top = FLOOR + 1.2
    for k in range(7):
        _chair(s, x0 + 0.5 + k * 1.07, z1 + 0.05)
    near = P.box(s, x0, x1, FLOOR + 0.02, top, z0, z1, CLOTH, width=3.5)
    (ax, ay), (bx, _), _, (_, dy) = near
    for k in range(1, 14):
        x = ax + (bx - ax) * k / 14
        s.line(x, ay + 6, x + 4, dy, "#d8d0c0", 2, opacity=0.7)
    s.rect(ax, ay, bx - ax, 14, "#b3212c")
    for k in range(8):
        x = ax + (bx - ax) * (k + 0.5) / 8
        s.path(f"M{x - 40},{ay + 14} Q{x},{ay + 44} {x + 40},{ay + 14} Z", "#b3212c", stroke=OUTLINE, stroke_width=1.5)
    # settings on the table: plates, plain glasses, low flowers, candles
    for k in range(7):
        x = x0 + 0.5 + k * 1.07
        px, py = P.p(x, top, 7.3)
        s.ellipse(px, py, 34, 7, "#ffffff", stroke="#c9a040", stroke_width=1.5)
        gx, gy = P.p(x + 0.3, top, 7.45)
        s.path(f"M{gx - 7},{gy - 34} L{gx + 7},{gy - 34} Q{gx + 8},{gy - 18} {gx},{gy - 14} Q{gx - 8},{gy - 18} "
               f"{gx - 7},{gy - 34} Z", "#e8f0f4", stroke=OUTLINE, stroke_width=1.2, opacity=0.9)
        s.line(gx, gy - 14, gx, gy, OUTLINE, 1.5)
    for x in (-2.1, 0.0, 2.1):
        fx, fy = P.p(x, top, 7.35)
        s.ellipse(fx, fy - 14, 44, 20, "#3a7a3a", stroke=OUTLINE, stroke_width=2)
        for k in range(7):
            a = math.radians(k * 51)
            s.circle(fx + 32 * math.cos(a), fy - 18 + 10 * math.sin(a), 8, ["#e8506a", "#f6f0f0", "#f4c040"][k % 3],
                     stroke=OUTLINE, stroke_width=1)


def _round_table(s, x, z, r=0.85):
    """A round guest table in a long white cloth, with its chairs behind it and a centrepiece."""
    top = FLOOR + 1.2
    for a in (205, 245, 295, 335):
        t = math.radians(a)
        _chair(s, x + (r + 0.1) * math.cos(t), z - (r + 0.1) * math.sin(t))
    fx, fy = P.p(x, FLOOR, z)
    cx, cy = P.p(x, top, z)
    rx = P.p(x + r, top, z)[0] - cx
    ry = rx * (cy - VP[1]) / 1000 * 1.6
    shadow_blob(s, fx, fy + 6, rx * 1.2, 26, 0.45)
    cloth = s.lin(cx - rx, 0, cx + rx, 0, [(0, "#ffffff"), (0.55, CLOTH), (1, "#c8c0b0")])
    s.path(f"M{cx - rx:.1f},{cy:.1f} L{cx - rx * 1.04:.1f},{fy:.1f} Q{cx:.1f},{fy + ry * 1.6:.1f} "
           f"{cx + rx * 1.04:.1f},{fy:.1f} L{cx + rx:.1f},{cy:.1f} Z", cloth, stroke=OUTLINE, stroke_width=3.5)
    for k in range(1, 12):
        u = -1 + 2 * k / 12
        xx = cx + rx * u
        s.path(f"M{xx:.1f},{cy + ry * math.sqrt(max(0.0, 1 - u * u)):.1f} L{xx + u * rx * 0.04:.1f},"
               f"{fy + ry * 0.72 * math.sqrt(max(0.0, 1 - u * u)):.1f}", "none", stroke="#d8d0c0", stroke_width=2,
               opacity=0.8)
    s.ellipse(cx, cy, rx, ry, "#ffffff", stroke=OUTLINE, stroke_width=3.5)
    # plates round the rim and a low bowl of flowers in the middle
    for k in range(6):
        a = math.radians(k * 60 + 30)
        px, py = cx + rx * 0.68 * math.cos(a), cy + ry * 0.68 * math.sin(a)
        s.ellipse(px, py, rx * 0.16, ry * 0.16, "#f4f0e8", stroke="#c9a040", stroke_width=1.5)
    s.ellipse(cx, cy - 6, rx * 0.22, ry * 0.5, "#3a7a3a", stroke=OUTLINE, stroke_width=2)
    for k in range(7):
        a = math.radians(k * 51)
        s.circle(cx + rx * 0.16 * math.cos(a), cy - 12 + ry * 0.3 * math.sin(a), 7,
                 ["#e8506a", "#f6f0f0", "#f4c040"][k % 3], stroke=OUTLINE, stroke_width=1)
    return cx, cy, rx, ry


def _paintings_and_sconces(s):
    """Harbour paintings in gilt frames down the side walls, a lit sconce between each."""
    for side in (-1, 1):
        for z0, z1, kind in ((6.0, 6.9, 0), (7.6, 8.4, 1)):
            q = P.quad([(side * WALL, 2.8, z0), (side * WALL, 2.8, z1), (side * WALL, 0.8, z1), (side * WALL, 0.8, z0)])
            s.poly(q, GOLD, stroke=OUTLINE, stroke_width=3)
            inner = P.quad([(side * WALL, 2.6, z0 + 0.08), (side * WALL, 2.6, z1 - 0.08), (side * WALL, 1.0, z1 - 0.08),
                            (side * WALL, 1.0, z0 + 0.08)])
            s.poly(inner, s.lin(0, inner[0][1], 0, inner[3][1], [(0, "#7aa0c8"), (0.55, "#e8c8a0"), (1, "#3a5a7a")]))
            mid = P.p(side * WALL, 1.6, (z0 + z1) / 2)
            if kind == 0:   # a sailing ship
                s.poly([(mid[0] - 10, mid[1] + 18), (mid[0] + 10, mid[1] + 14), (mid[0] + 8, mid[1] + 26),
                        (mid[0] - 8, mid[1] + 28)], "#3a2414")
                s.poly([(mid[0], mid[1] - 40), (mid[0], mid[1] + 12), (mid[0] + 8 * side, mid[1] + 8)], "#f6f0e0")
            else:           # a lighthouse on a rock
                s.rect(mid[0] - 4, mid[1] - 30, 8, 44, "#f6f0e0", stroke=OUTLINE, stroke_width=1)
                s.rect(mid[0] - 4, mid[1] - 16, 8, 6, "#c22a2a")
                s.ellipse(mid[0], mid[1] + 18, 18, 8, "#4a3a2a")
        for z in (5.2, 7.25, 8.9):
            sx, sy = P.p(side * WALL, 1.2, z)
            k = 6.0 / z
            s.glow(sx, sy - 20 * k, 90 * k, "#ffe0a0", 0.5)
            s.line(sx, sy, sx - side * 20 * k, sy - 10 * k, GOLD, 5 * k)
            s.outlined("path", f"M{sx - side * 20 * k - 12 * k},{sy - 40 * k} L{sx - side * 20 * k + 12 * k},"
                               f"{sy - 40 * k} L{sx - side * 20 * k + 18 * k},{sy - 14 * k} L{sx - side * 20 * k - 18 * k},"
                               f"{sy - 14 * k} Z", fill="#f4e0b0", width=2)


def _chandelier(s, x, z):
    """Brass arms with little fabric shades: warm, shaded light."""
    cx, cy = P.p(x, CEIL - 1.6, z)
    top = P.p(x, CEIL, z)
    s.glow(cx, cy + 20, 340, "#ffd890", 0.35)
    s.line(top[0], top[1], cx, cy - 40, OUTLINE, 6)
    s.outlined("ellipse", cx, cy, 40, 16, fill=GOLD, width=3)
    for k in range(8):
        a = math.radians(k * 45 + 22)
        ex, ey = cx + 150 * math.cos(a), cy + 34 + 34 * math.sin(a)
        s.path(f"M{cx},{cy} Q{(cx + ex) / 2},{cy + 60} {ex},{ey}", "none", stroke=OUTLINE, stroke_width=7)
        s.path(f"M{cx},{cy} Q{(cx + ex) / 2},{cy + 60} {ex},{ey}", "none", stroke=GOLD, stroke_width=4)
    for k in sorted(range(8), key=lambda k: math.sin(math.radians(k * 45 + 22))):
        a = math.radians(k * 45 + 22)
        ex, ey = cx + 150 * math.cos(a), cy + 34 + 34 * math.sin(a)
        s.glow(ex, ey - 10, 60, "#ffe0a0", 0.5)
        s.outlined("path", f"M{ex - 14},{ey - 40} L{ex + 14},{ey - 40} L{ex + 24},{ey - 6} L{ex - 24},{ey - 6} Z",
                   fill="#f4e0b0", width=2)
        s.ellipse(ex, ey - 6, 22, 5, "#fff4d0")
    s.outlined("circle", cx, cy + 70, 16, fill=GOLD, width=2.5)


def _auction_case(s):
    """The auction display on the left: a glass-topped case on a plinth, brass posts and a velvet rope."""
    x0, x1, z0, z1 = -4.6, -2.6, 4.6, 5.4
    top = FLOOR + 1.3
    P.box(s, x0, x1, FLOOR, top, z0, z1, "#3a1a22", width=3.5)
    near = P.box(s, x0 + 0.05, x1 - 0.05, top, top + 0.5, z0 + 0.05, z1 - 0.05, "#c8e0f0", width=3)
    (ax, ay), (bx, _), _, (_, dy) = near
    s.rect(ax, ay, bx - ax, dy - ay, "#ffffff", opacity=0.25)
    s.poly([(ax + 10, ay + 6), (ax + 60, ay + 6), (ax + 10, dy - 6)], "#ffffff", opacity=0.5)
    inner = P.quad([(x0 + 0.1, top + 0.02, z0 + 0.1), (x1 - 0.1, top + 0.02, z0 + 0.1), (x1 - 0.1, top + 0.02, z1 - 0.1),
                    (x0 + 0.1, top + 0.02, z1 - 0.1)])
    s.poly(inner, "#2a2a5a", opacity=0.9)
    for x, z in ((-4.8, 4.2), (-2.2, 4.2)):
        a, b = P.p(x, FLOOR, z), P.p(x, FLOOR + 1.0, z)
        s.line(*a, *b, OUTLINE, 12)
        s.line(*a, *b, GOLD, 7)
        s.outlined("circle", b[0], b[1], 10, fill=GOLD, width=2)
    a, b = P.p(-4.8, FLOOR + 0.95, 4.2), P.p(-2.2, FLOOR + 0.95, 4.2)
    s.path(f"M{a[0]},{a[1]} Q{(a[0] + b[0]) / 2},{a[1] + 60} {b[0]},{b[1]}", "none", stroke="#6a0e1a", stroke_width=10)


def _cloak_rail(s):
    """The cloakroom rail on the right with coats hanging from it."""
    x, z0, z1 = 4.4, 4.0, 5.6
    for z in (z0, z1):
        a, b = P.p(x, FLOOR, z), P.p(x, FLOOR + 3.0, z)
        s.line(*a, *b, OUTLINE, 14)
        s.line(*a, *b, GOLD, 8)
    a, b = P.p(x, FLOOR + 3.0, z0), P.p(x, FLOOR + 3.0, z1)
    s.line(*a, *b, OUTLINE, 12)
    s.line(*a, *b, GOLD, 6)
    for k, c in enumerate(("#2a2a34", "#5a4a3a", "#1a1a22", "#3a2a4a")):
        z = z1 - 0.25 - k * 0.35
        hx, hy = P.p(x, FLOOR + 3.0, z)
        s.path(f"M{hx},{hy} L{hx - 8},{hy + 16} L{hx + 8},{hy + 16} Z", "none", stroke=OUTLINE, stroke_width=2)
        w = 170 * 5 / z
        h = 520 * 5 / z
        s.outlined("path", f"M{hx - w * 0.3},{hy + 16} L{hx + w * 0.3},{hy + 16} L{hx + w * 0.5},{hy + h} "
                           f"L{hx - w * 0.5},{hy + h} Z", fill=s.lin(hx - w / 2, 0, hx + w / 2, 0,
                                                                    [(0, shade(c, 0.25)), (1, shade(c, -0.3))]),
                   width=3)
        s.line(hx, hy + 20, hx, hy + h, shade(c, -0.5), 3)
        s.poly([(hx - w * 0.25, hy + 16), (hx, hy + h * 0.35), (hx + w * 0.25, hy + 16)], shade(c, -0.4))
    shadow_blob(s, *P.p(x, FLOOR, (z0 + z1) / 2), 160, 22, 0.4)


def _easel(s):
    """An easel at the front right for the auction's photographs."""
    x, top, base = 1730, 1480, 1990
    shadow_blob(s, x, base, 150, 22, 0.45)
    for dx0, dx1 in ((-20, -110), (20, 110), (0, 0)):
        s.line(x + dx0, top, x + dx1, base, OUTLINE, 16)
        s.line(x + dx0, top, x + dx1, base, "#8a5a30", 9)
    s.outlined("rect", x - 110, 1730, 220, 22, fill="#8a5a30", width=3)


def background(s):
    s.rect(0, 0, MAP, MAP, "#2a1a10")
    bl, br, top, floor = _hall(s)
    _windows(s, bl, br, top, floor)
    _paintings_and_sconces(s)
    _stage(s, bl, br, top, floor)
    _floor(s)
    _top_table(s)
    _cloak_rail(s)
    _auction_case(s)
    _round_table(s, -2.0, 5.0)
    _round_table(s, 2.2, 4.7)
    _chandelier(s, -2.6, 5.6)
    _chandelier(s, 2.6, 5.6)
    _easel(s)
    light_beam(s, [(900, 420), (1150, 420), (1700, 1700), (350, 1700)], colour="#ffe8b0", opacity=0.1,
               start=(1024, 420), end=(1024, 1700))
    dust_motes(s, (300, 300, 1700, 1500), 60, "#fff4d0", 0.4)
    s.rect(0, 0, MAP, MAP, s.lin(0, 0, 0, MAP, [(0, "#3a2000", 0.22), (0.5, "#3a2000", 0), (1, "#2a1400", 0.2)]))
    vignette(s, 0.6, "#140a04")


SPRITES = [
    # stage 0: who is addressed how at this dinner
    {"id": "card_top", "prop": "place_card", "at": (900, 1082), "scale": 0.45, "rotation": 0, "order": 30},
    {"id": "card_guest", "prop": "place_card", "at": (540, 1262), "scale": 0.5, "rotation": -6, "order": 30},
    {"id": "name_badge", "prop": "name_badge", "at": (1230, 1650), "scale": 0.5, "rotation": 18, "order": 30},
    {"id": "letter", "prop": "addressed_envelope", "at": (1560, 1236), "scale": 0.48, "rotation": 8, "order": 30},
    # stage 1: what glitters
    {"id": "pearls", "prop": "pearl_necklace", "at": (190, 1168), "scale": 0.55, "rotation": 0, "order": 30},
    {"id": "ring", "prop": "diamond_ring", "at": (380, 1150), "scale": 0.42, "rotation": 8, "order": 30},
    {"id": "watch", "prop": "pocket_watch", "at": (1380, 1064), "scale": 0.4, "rotation": -70, "order": 30},
    {"id": "coins", "prop": "gold_coins", "at": (960, 1760), "scale": 0.5, "rotation": 6, "order": 30},
    # stage 2: what hangs in his coat
    {"id": "radio", "prop": "walkie_talkie", "at": (1905, 1190), "scale": 0.45, "rotation": 4, "order": 30},
    {"id": "glove", "prop": "leather_glove", "at": (1935, 1545), "scale": 0.48, "rotation": 160, "order": 32},
    {"id": "tape", "prop": "vhs_tape", "at": (1780, 1960), "scale": 0.55, "rotation": -10, "order": 32},
    # stage 3: his inside men, and his papers
    {"id": "keycard", "prop": "staff_keycard", "at": (360, 1610), "scale": 0.5, "rotation": -24, "order": 30},
    {"id": "pass", "prop": "access_pass", "at": (660, 1076), "scale": 0.4, "rotation": 4, "order": 30},
    {"id": "warrant", "prop": "fake_warrant_card", "at": (1430, 1302), "scale": 0.48, "rotation": -8, "order": 31},
    # stage 4: the scar
    {"id": "bandage", "prop": "bloody_bandage", "at": (300, 1880), "scale": 0.7, "rotation": 12, "order": 30},
    {"id": "gala", "prop": "gala_photo", "at": (1730, 1652), "scale": 0.92, "rotation": 0, "order": 34},
    # clutter to search among
    {"id": "glass_a", "prop": "wine_glass", "at": (700, 1220), "scale": 0.45, "order": 31},
    {"id": "glass_b", "prop": "wine_glass", "at": (1450, 1222), "scale": 0.45, "order": 31},
    {"id": "glass_c", "prop": "wine_glass", "at": (1120, 1050), "scale": 0.38, "order": 31},
    {"id": "plate", "prop": "dinner_plate", "at": (1640, 1290), "scale": 0.45, "order": 30},
    {"id": "hat", "prop": "top_hat", "at": (1990, 1760), "scale": 0.7, "rotation": -6, "order": 36},
    {"id": "woman_photo", "prop": "woman_photo", "at": (690, 1246), "scale": 0.42, "rotation": 6, "order": 32},
    {"id": "candle_a", "prop": "candle", "at": (600, 1200), "scale": 0.4, "order": 30},
    {"id": "candle_b", "prop": "candle", "at": (1520, 1198), "scale": 0.4, "order": 30},
    {"id": "bottle", "prop": "wine_bottle", "at": (780, 1052), "scale": 0.45, "order": 29},
    {"id": "vase", "prop": "flower_vase", "at": (1240, 1040), "scale": 0.45, "order": 29},
    {"id": "plant_l", "prop": "potted_plant", "at": (110, 1900), "scale": 1.6, "order": 44},
    {"id": "plant_r", "prop": "potted_plant", "at": (1990, 2000), "scale": 1.2, "order": 45},
    {"id": "umbrella", "prop": "umbrella", "at": (1560, 1560), "scale": 0.7, "rotation": 14, "order": 33},
    {"id": "paper", "prop": "crumpled_paper", "at": (780, 1900), "scale": 0.45, "order": 30},
    # puzzle pieces: behind the palm at front left, behind the top hat, behind the bottle on the top table
    {"id": "piece_1", "prop": "puzzle_piece", "at": (200, 1980), "scale": 0.5, "rotation": 14, "order": 43},
    {"id": "piece_2", "prop": "puzzle_piece", "at": (1930, 1800), "scale": 0.45, "rotation": -20, "order": 35},
    {"id": "piece_3", "prop": "puzzle_piece", "at": (812, 1076), "scale": 0.34, "rotation": 24, "order": 28},
]

STAGES = [
    {"kind": "tag", "points": [{"sprite": "card_top", "tag": 16}, {"sprite": "card_guest", "tag": 16},
                               {"sprite": "name_badge", "tag": 16}, {"sprite": "letter", "tag": 16}]},
    {"kind": "tag", "points": [{"sprite": "pearls", "tag": 7}, {"sprite": "ring", "tag": 7},
                               {"sprite": "watch", "tag": 7}, {"sprite": "coins", "tag": 7}]},
    {"kind": "image", "points": [{"sprite": "radio"}, {"sprite": "glove"}, {"sprite": "tape"}]},
    {"kind": "tag", "points": [{"sprite": "keycard", "tag": 6}, {"sprite": "pass", "tag": 6},
                               {"sprite": "warrant", "tag": 13}]},
    {"kind": "tag", "points": [{"sprite": "bandage", "tag": 35}, {"sprite": "gala", "tag": 35}]},
]

PIECES = ["piece_1", "piece_2", "piece_3"]

ANCHORS = [(1024, 1450, False, False), (760, 1300, False, True), (1260, 1150, True, False), (1024, 1700, True, True)]

# the close-up preview (SVG pixels: x0, y0, x1, y1)
ZOOM = (1100, 1000, 2048, 1700)
