"""KestE level 4: Warehouse 7 at the harbour, just before dawn.

One-point perspective down the aisle of a steel shed: corrugated walls, roof trusses
with caged lamps, the roller door half up on a pink-and-navy harbour sky with a crane and
a moored ship. On the left two shipping containers, the lower one standing open on its
cargo; on the right pallet racking; in the middle the van from the tape, doors open, and
the chair where Lin was kept.
"""

from scenery import MAP, Perspective, dust_motes, light_beam, shadow_blob, vignette
from svgkit import OUTLINE, mix, shade

LEVEL = {"chapter": "KestE", "number": 4, "folder": "kest_e_04", "isShake": False, "showtalkpop": True,
         "HideTag": False}

VP = (1024, 820)
BACK = (520, 380, 1528, 1180)  # the back wall: x0, y_top, x1, y_floor
P = Perspective(VP, 1000)      # the back wall stands at Z = 10
WALL, FLOOR, ROOF = 5.04, -3.6, 4.4


def _on_ray(p, x):
    """Point on the line from p toward the vanishing point, at x."""
    t = (x - p[0]) / (VP[0] - p[0])
    return (x, p[1] + (VP[1] - p[1]) * t)


def _side_x(u, near, far):
    """x of a rib a fraction u of the way from the near edge to the far (back) edge, closer together
    as they recede."""
    return near + (far - near) * (1 - (1 - u) ** 1.8)


def _walls(s):
    x0, yt, x1, yf = BACK
    lt, lb = _on_ray((x0, yt), 0), _on_ray((x0, yf), 0)
    rt, rb = _on_ray((x1, yt), MAP), _on_ray((x1, yf), MAP)
    steel_l = s.lin(0, 0, x0, 0, [(0, "#3e4c5c"), (1, "#26303c")])
    steel_r = s.lin(MAP, 0, x1, 0, [(0, "#36424e"), (1, "#202830")])
    s.poly([lt, (x0, yt), (x0, yf), lb], steel_l)
    s.poly([rt, (x1, yt), (x1, yf), rb], steel_r)
    # corrugation ribs on the side walls, running up from floor to roof
    for side, near, far, top, bot in ((-1, 0, x0, (x0, yt), (x0, yf)), (1, MAP, x1, (x1, yt), (x1, yf))):
        for i in range(1, 34):
            x = _side_x(i / 34, near, far)
            a, b = _on_ray(top, x), _on_ray(bot, x)
            s.line(x, a[1], x, b[1], "#141a22", 3 if i % 2 else 5, opacity=0.5)
            if i % 2 == 0:
                s.line(x + 3 * -side, a[1], x + 3 * -side, b[1], "#7a8ca0", 2, opacity=0.25)
        # a painted band at waist height, and the bolted seam under the roof
        for y0, y1, c, op in ((yf - 260, yf - 200, "#c8a040", 0.55), (yt + 40, yt + 60, "#10161c", 0.6)):
            p0, p1 = _on_ray((far, y0), near), _on_ray((far, y1), near)
            s.poly([(far, y0), p0, p1, (far, y1)], c, opacity=op)
    # back wall, ribbed, with the roller door
    s.rect(x0, yt, x1 - x0, yf - yt, s.lin(0, yt, 0, yf, [(0, "#2a3440"), (1, "#3a4654")]))
    for x in range(x0 + 12, x1, 24):
        s.line(x, yt, x, yf, "#1a222c", 3, opacity=0.55)
        s.line(x + 4, yt, x + 4, yf, "#6a7c90", 1.5, opacity=0.25)
    return lb, rb


def _harbour_outside(s, x0, y0, x1, y1):
    """The harbour seen under the half-raised roller door: dawn sky, water, crane, ship."""
    s.rect(x0, y0, x1 - x0, y1 - y0, s.lin(0, y0, 0, y1, [(0, "#2a3466"), (0.45, "#b86a8a"), (0.75, "#f4a868"),
                                                            (1, "#f8c888")]))
    s.glow((x0 + x1) / 2 + 60, y0 + 230, 260, "#ffd8a0", 0.6, sy=0.5)
    horizon = y0 + 200
    # the far quay, a gantry crane and a moored ship
    s.rect(x0, horizon - 40, x1 - x0, 40, "#3a2a48", opacity=0.9)
    cx = x0 + 110
    s.line(cx, horizon - 40, cx + 40, y0 + 10, "#241a30", 10)
    s.line(cx + 90, horizon - 40, cx + 60, y0 + 10, "#241a30", 10)
    s.line(cx - 40, y0 + 20, cx + 260, y0 + 20, "#241a30", 12)
    s.line(cx + 200, y0 + 20, cx + 200, y0 + 90, "#241a30", 3)
    s.rect(cx + 186, y0 + 90, 28, 16, "#241a30")
    for i in range(6):
        s.line(cx + 10 + i * 40, y0 + 20, cx + 30 + i * 40, y0 + 46, "#241a30", 3)
    s.poly([(x0 + 280, horizon - 30), (x1 - 20, horizon - 30), (x1 - 60, horizon + 4), (x0 + 300, horizon + 4)],
           "#2a2038")
    for i, c in enumerate(("#8a3a3a", "#3a5a7a", "#7a6a3a", "#3a6a5a", "#8a3a3a")):
        s.rect(x0 + 320 + i * 36, horizon - 66, 32, 36, c, opacity=0.85)
    s.rect(x1 - 110, horizon - 100, 50, 70, "#2a2038")
    s.circle(x1 - 96, horizon - 84, 4, "#ffe0a0")
    # water with the dawn on it, then the wet apron outside the door
    s.rect(x0, horizon + 4, x1 - x0, y1 - horizon - 4, s.lin(0, horizon, 0, y1, [(0, "#8a5a7a"), (1, "#3a3a5a")]))
    for i in range(9):
        y = horizon + 14 + i * 9
        w = 60 + i * 14
        s.line((x0 + x1) / 2 + 60 - w / 2, y, (x0 + x1) / 2 + 60 + w / 2, y, "#ffd0a0", 2.5, opacity=0.55 - i * 0.04)
    s.rect(x0, y1 - 40, x1 - x0, 40, "#4a4a5a")


def _roller_door(s):
    x0, x1, top, gap, floor = 740, 1300, 600, 880, BACK[3]
    _harbour_outside(s, x0, gap, x1, floor)
    s.rect(x0, top, x1 - x0, gap - top, s.lin(0, top, 0, gap, [(0, "#4a5664"), (1, "#6a7684")]))
    for y in range(top + 12, gap, 16):
        s.line(x0, y, x1, y, "#2a323c", 3, opacity=0.7)
        s.line(x0, y + 3, x1, y + 3, "#9aa8b8", 1.2, opacity=0.35)
    s.rect(x0, gap - 18, x1 - x0, 18, "#2a323c", stroke=OUTLINE, stroke_width=3)
    s.outlined("rect", x0 - 30, top - 40, x1 - x0 + 60, 44, fill="#3a4450", width=4)
    for x in (x0 - 30, x1):
        s.outlined("rect", x, top, 30, floor - top, fill="#e0b030", width=3)
        for y in range(top + 20, floor, 60):
            s.poly([(x, y), (x + 30, y + 30), (x + 30, y + 50), (x, y + 20)], "#1a1a1e", opacity=0.85)
    # the painted number above the door: a big 7 made of two bars
    s.rect(980, 460, 90, 22, "#d8d0b8", opacity=0.85)
    s.poly([(1048, 482), (1070, 482), (1030, 570), (1008, 570)], "#d8d0b8", opacity=0.85)
    # dawn light spilling in over the floor
    light_beam(s, [(x0, floor), (x1, floor), (1560, MAP), (520, MAP)], colour="#ffb888", opacity=0.22,
               start=(1020, floor), end=(1020, MAP))


def _roof(s):
    x0, yt, x1, _ = BACK
    s.poly([(0, 0), (MAP, 0), _on_ray((x1, yt), MAP), (x1, yt), (x0, yt), _on_ray((x0, yt), 0)],
           s.lin(0, 0, 0, yt, [(0, "#0e141c"), (1, "#1e2833")]))
    # skylight strips running back toward the door: the cold first light
    for xa, xb in ((-3.4, -2.2), (2.2, 3.4)):
        s.poly(P.quad([(xa, ROOF, 4.0), (xb, ROOF, 4.0), (xb, ROOF, 10), (xa, ROOF, 10)]),
               s.lin(0, 0, 0, yt, [(0, "#6a8ab8"), (1, "#2a3a58")]), opacity=0.75)
    # trusses at four depths: top and bottom chords and the zig-zag webbing between
    for z in (4.4, 6.2, 8.0, 9.9):
        w = 60 / z
        top = [P.p(x, ROOF, z) for x in (-WALL, WALL)]
        bot = [P.p(x, ROOF - 0.8, z) for x in (-WALL, WALL)]
        s.line(*top[0], *top[1], "#0a0e12", w)
        s.line(*bot[0], *bot[1], "#0a0e12", w * 1.2)
        n = 14
        for i in range(n):
            xa = -WALL + 2 * WALL * i / n
            xb = -WALL + 2 * WALL * (i + 1) / n
            a = P.p(xa, ROOF if i % 2 else ROOF - 0.8, z)
            b = P.p(xb, ROOF - 0.8 if i % 2 else ROOF, z)
            s.line(*a, *b, "#0a0e12", w * 0.55)
        s.line(bot[0][0], bot[0][1] + w * 0.5, bot[1][0], bot[1][1] + w * 0.5, "#5a6a7a", 2, opacity=0.4)


def _caged_lamp(s, x, z, drop):
    """A caged lamp hanging from a truss, and the pool of light it throws on the floor."""
    k = 5.0 / z
    lx, ly = P.p(x, ROOF - 0.8 - drop, z)
    cord = P.p(x, ROOF - 0.8, z)
    fx, fy = P.p(x, FLOOR, z)
    pool = s.rad(fx, fy, 420 * k, [(0, "#ffe0a0", 0.3), (0.5, "#ffe0a0", 0.12), (1, "#ffe0a0", 0)], sy=0.32)
    s.ellipse(fx, fy, 420 * k, 135 * k, pool)
    light_beam(s, [(lx - 40 * k, ly + 10 * k), (lx + 40 * k, ly + 10 * k), (fx + 330 * k, fy), (fx - 330 * k, fy)],
               colour="#ffe0a0", opacity=0.16, start=(lx, ly), end=(lx, fy))
    s.line(cord[0], cord[1], lx, ly - 30 * k, "#0a0e12", 4 * k)
    s.glow(lx, ly + 20 * k, 200 * k, "#ffd890", 0.45)
    s.outlined("path", f"M{lx - 60 * k:.1f},{ly:.1f} Q{lx:.1f},{ly - 50 * k:.1f} {lx + 60 * k:.1f},{ly:.1f} Z",
               fill="#3a4a3a", width=3 * k)
    s.outlined("circle", lx, ly + 12 * k, 20 * k, fill="#fff6d0", width=2 * k)
    for dx in (-15, 0, 15):
        s.line(lx + dx * k, ly, lx + dx * 1.3 * k, ly + 30 * k, "#2a2a2a", 2.5 * k)
    s.ellipse(lx, ly + 14 * k, 11 * k, 9 * k, "#ffffff", opacity=0.9)


def _floor(s, lb, rb):
    x0, _, x1, yf = BACK
    s.poly([lb, (x0, yf), (x1, yf), rb, (MAP, MAP), (0, MAP)],
           s.lin(0, yf, 0, MAP, [(0, "#4a525c"), (0.5, "#5a626c"), (1, "#3a4048")]))
    # expansion joints in the concrete
    y, h = yf, 40.0
    while y < MAP:
        s.line(0, y, MAP, y, "#2a3038", 2.5, opacity=0.55)
        y += h
        h *= 1.32
    for i in range(-6, 7):
        xb = VP[0] + i * 150
        t = (MAP - yf) / (yf - VP[1])
        s.line(xb, yf, xb + (xb - VP[0]) * t, MAP, "#2a3038", 2.5, opacity=0.5)
    # the yellow lane lines of the aisle
    for xb, w in ((860, 10), (1188, 10)):
        t = (MAP - yf) / (yf - VP[1])
        xf = xb + (xb - VP[0]) * t
        s.poly([(xb - w / 2, yf), (xb + w / 2, yf), (xf + w * 4, MAP), (xf - w * 4, MAP)], "#d8b030", opacity=0.8)
    # hatched loading bay at the door
    for i in range(7):
        xa = 760 + i * 80
        s.poly([(xa, yf + 4), (xa + 40, yf + 4), (xa + 10 + (xa - 1024) * 0.12, yf + 70),
                (xa - 30 + (xa - 1024) * 0.12, yf + 70)], "#d8b030", opacity=0.5)
    # oil stains and puddles that hold the lamp light
    for cx, cy, rx, ry in ((1340, 1480, 130, 30), (700, 1860, 200, 44), (1560, 1940, 170, 36)):
        s.ellipse(cx, cy, rx, ry, "#1a1e24", opacity=0.45)
        s.ellipse(cx - rx * 0.2, cy - ry * 0.2, rx * 0.5, ry * 0.35, "#8a9ab8", opacity=0.25)
    for i in range(14):
        x, y = s.rng.uniform(300, 1800), s.rng.uniform(1250, 2000)
        s.ellipse(x, y, s.rng.uniform(10, 30), s.rng.uniform(3, 7), "#1a1e24", opacity=0.3)


def _flank_ribs(s, x, y0, y1, z0, z1, colour):
    for i in range(1, 16):
        z = z0 + (z1 - z0) * i / 16
        a, b = P.p(x, y0 + 0.08, z), P.p(x, y1 - 0.08, z)
        s.line(*a, *b, shade(colour, -0.7), 3, opacity=0.55)


def _containers(s):
    """Two shipping containers along the left wall, end on; the lower one stands open."""
    x0, x1, z0, z1 = -WALL + 0.04, -2.5, 5.2, 9.95
    # the lower one first: the upper one sits on its roof
    upper, lower = "#2a6a9a", "#b8402e"
    near_lower = P.box(s, x0, x1, FLOOR, -1.0, z0, z1, lower, width=4, near_fill="#0e0c0a")
    _flank_ribs(s, x1, FLOOR, -1.0, z0, z1, lower)
    near = P.box(s, x0, x1, -1.0, 1.7, z0, z1, upper, width=4)
    _flank_ribs(s, x1, -1.0, 1.7, z0, z1, upper)
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = near
    for k in range(1, 12):
        x = ax + (bx - ax) * k / 12
        s.line(x, ay + 10, x, dy - 10, shade(upper, -0.35), 4, opacity=0.8)
    s.line((ax + bx) / 2, ay, (ax + bx) / 2, dy, OUTLINE, 4)
    for x in (ax + 70, (ax + bx) / 2 - 40, (ax + bx) / 2 + 40, bx - 70):
        s.line(x, ay + 16, x, dy - 16, "#c8c8c0", 5)
    s.rect(ax, ay, bx - ax, 14, shade(upper, -0.45))
    # cargo inside the open one, going back into the dark
    for bx0, bx1, by1, bz0, bz1, c in ((-4.8, -3.9, -2.4, 6.4, 7.4, "#4a341e"), (-3.8, -2.8, -2.8, 6.0, 7.0, "#5a4024"),
                                       (-4.8, -3.6, -3.0, 5.5, 6.3, "#7a5a34"), (-4.7, -3.9, -2.3, 5.6, 6.2, "#6a4a2a")):
        f = P.box(s, bx0, bx1, FLOOR, by1, bz0, bz1, c, width=2.5)
        (fa, fb), (ga, gb), (ha, hb), (ia, ib) = f
        s.line(fa + 8, fb + 8, ha - 8, hb - 8, "#140e08", 5, opacity=0.6)
        s.line(ga - 8, gb + 8, ia + 8, ib - 8, "#140e08", 5, opacity=0.6)
    s.ellipse(*P.p(-3.2, FLOOR + 0.25, 5.5), 60, 34, "#8a7a5a", stroke="#140e08", stroke_width=3)
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = near_lower
    s.rect(ax, ay, bx - ax, dy - ay, s.lin(0, ay, 0, dy, [(0, "#000000", 0.55), (1, "#000000", 0.05)]))
    s.rect(ax, ay - 4, bx - ax, 16, shade(lower, -0.4), stroke=OUTLINE, stroke_width=3)
    s.rect(ax, dy - 14, bx - ax, 14, shade(lower, -0.4), stroke=OUTLINE, stroke_width=3)
    # the right door swung wide toward the aisle, its lock cut
    door = P.quad([(x1, FLOOR, z0), (x1 + 1.05, FLOOR, z0 - 0.75), (x1 + 1.05, -1.0, z0 - 0.75), (x1, -1.0, z0)])
    s.poly(door, s.lin(door[0][0], 0, door[1][0], 0, [(0, shade(lower, -0.1)), (1, shade(lower, 0.12))]),
           stroke=OUTLINE, stroke_width=4)
    for t in (0.2, 0.4, 0.6, 0.8):
        a = P.p(x1 + 1.05 * t, FLOOR + 0.1, z0 - 0.75 * t)
        b = P.p(x1 + 1.05 * t, -1.1, z0 - 0.75 * t)
        s.line(*a, *b, shade(lower, -0.4), 4)
    a, b = P.p(x1 + 0.55, FLOOR + 0.2, z0 - 0.39), P.p(x1 + 0.55, -1.2, z0 - 0.39)
    s.line(*a, *b, "#c8c8c0", 5)
    lock = P.p(x1 + 0.62, -2.3, z0 - 0.44)
    s.outlined("rect", lock[0] - 10, lock[1], 22, 28, fill="#8a8a84", rx=4, width=2)


def _rack_load(s, x0, x1, y0, y1, z0, z1, c, n):
    """What stands on one rack level: a pallet with a wooden crate or a wrapped stack of cartons."""
    P.box(s, x0, x1, y0, y0 + 0.14, z0, z1, "#a87a48", width=2)
    top = y0 + 0.14
    if n % 3 == 1:   # cartons under stretch wrap
        rows = 3
        for r in range(rows):
            ya, yb = top + (y1 - top) * r / rows, top + (y1 - top) * (r + 1) / rows
            near = P.box(s, x0 + 0.05, x1 - 0.05, ya, yb, z0 + 0.05, z1 - 0.05, shade(c, 0.1 * r), width=1.8)
            (ax, ay), (bx, _), _, (_, dy) = near
            s.rect(ax + (bx - ax) * 0.4, ay, (bx - ax) * 0.2, dy - ay, "#e8d8b0", opacity=0.7)
        a, b = P.p(x0, y1, z0), P.p(x1, top, z0)
        s.rect(a[0], a[1], b[0] - a[0], b[1] - a[1], "#ffffff", opacity=0.12)
    else:            # a slatted crate
        near = P.box(s, x0 + 0.05, x1 - 0.05, top, y1, z0 + 0.05, z1 - 0.05, c, width=2.5)
        (ax, ay), (bx, _), _, (_, dy) = near
        for k in range(1, 4):
            y = ay + (dy - ay) * k / 4
            s.line(ax + 4, y, bx - 4, y, shade(c, -0.45), 3)
        s.line(ax + 6, ay + 6, bx - 6, dy - 6, shade(c, -0.35), 6, opacity=0.8)
        w = (bx - ax) * 0.3
        s.rect(ax + (bx - ax) * 0.35, ay + (dy - ay) * 0.3, w, w * 0.45, "#f2ead6", stroke=OUTLINE, stroke_width=1.5)
    a, b = P.p(x0 - 0.02, top, z0 + 0.2), P.p(x0 - 0.02, y1, z0 + 0.2)


def _racking(s):
    """Pallet racking along the right wall: orange uprights, blue beams, crates and cartons."""
    xa, xw = 3.2, WALL - 0.05
    posts = [9.6, 8.0, 6.4, 4.8]
    beams = [FLOOR + 0.25, -2.0, -0.55]
    crates = {
        (0, 0): ("#8a6a44", 1.0), (0, 1): ("#b08a58", 0.8), (0, 2): ("#6a5a40", 0.9),
        (1, 0): ("#a07a4a", 1.05), (1, 1): ("#7a6a4a", 0.7), (1, 2): ("#b89a68", 0.95),
        (2, 0): ("#9a7448", 1.0), (2, 1): ("#c0a070", 0.9), (2, 2): ("#7a5a3a", 1.0),
    }

    def posts_at(z):
        for x in (xw - 0.12, xa):
            P.box(s, x, x + 0.12, FLOOR, 0.7, z - 0.12, z, "#d86a1e", width=2.5)

    posts_at(posts[0])
    for bay in range(3):
        zf, zn = posts[bay], posts[bay + 1]
        for lv, y in enumerate(beams):
            c, h = crates[(bay, lv)]
            _rack_load(s, xa + 0.1, xw - 0.1, y, y + h, zn + 0.2, zf - 0.25, c, bay * 3 + lv)
            P.box(s, xa, xa + 0.1, y - 0.16, y, zn, zf, "#2a5aa8", width=2)
        posts_at(zn)


def _van(s):
    """The white van from the tape, backed up to the door, rear doors open."""
    x0, x1, y1, z0, z1 = 0.45, 2.45, -1.2, 8.2, 9.9
    fx, fy = P.p((x0 + x1) / 2, FLOOR, z0)
    shadow_blob(s, fx, fy, 150, 20, 0.55)
    near = P.box(s, x0, x1, FLOOR + 0.35, y1, z0, z1, "#dfe4e8", width=4, near_fill="#101014")
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = near
    s.rect(ax + 6, cy - 46, bx - ax - 12, 40, "#2a2a30")
    # the doors swung back along the flanks
    # boxes left inside, and the two rear doors standing half open
    P.box(s, x0 + 0.2, x0 + 0.9, FLOOR + 0.35, -2.6, z0 + 0.9, z0 + 1.5, "#8a6a44", width=2)
    for hinge, d, c in ((x0, -1, "#e8ecf0"), (x1, 1, "#c8ced6")):
        ex, ez = hinge + d * 0.62, z0 - 0.62
        door = P.quad([(hinge, FLOOR + 0.4, z0), (ex, FLOOR + 0.4, ez), (ex, y1 - 0.05, ez), (hinge, y1 - 0.05, z0)])
        s.poly(door, c, stroke=OUTLINE, stroke_width=3)
        win = P.quad([(hinge + d * 0.1, -2.1, z0 - 0.1), (hinge + d * 0.52, -2.1, z0 - 0.52),
                      (hinge + d * 0.52, y1 - 0.3, z0 - 0.52), (hinge + d * 0.1, y1 - 0.3, z0 - 0.1)])
        s.poly(win, "#2a3440", opacity=0.9)
    bumper = P.quad([(x0 - 0.05, FLOOR + 0.2, z0 - 0.05), (x1 + 0.05, FLOOR + 0.2, z0 - 0.05),
                     (x1 + 0.05, FLOOR + 0.45, z0 - 0.05), (x0 - 0.05, FLOOR + 0.45, z0 - 0.05)])
    s.poly(bumper, "#3a3a40", stroke=OUTLINE, stroke_width=3)
    for x in (x0 + 0.1, x1 - 0.35):
        a, b = P.p(x, FLOOR + 0.7, z0 - 0.02), P.p(x + 0.25, FLOOR + 0.5, z0 - 0.02)
        s.rect(a[0], a[1], b[0] - a[0], b[1] - a[1], "#d8301e", stroke=OUTLINE, stroke_width=2)
    for x in (x0 + 0.25, x1 - 0.25):
        wx, wy = P.p(x, FLOOR + 0.12, z0 + 0.2)
        s.outlined("ellipse", wx, wy, 26, 14, fill="#141416", width=3)


def _chair(s):
    """The wooden chair in the aisle where Lin was kept."""
    x0, x1, z0, z1, seat = -1.35, -0.55, 5.3, 6.0, FLOOR + 1.0
    wood = "#8a5a34"
    fx, fy = P.p((x0 + x1) / 2, FLOOR, (z0 + z1) / 2)
    shadow_blob(s, fx, fy, 120, 22, 0.5)
    for x in (x0, x1 - 0.1):   # back legs rise into the backrest
        P.box(s, x, x + 0.1, FLOOR, seat + 1.3, z1 - 0.1, z1, shade(wood, -0.15), width=2.5)
    for x in (x0 + 0.25, x0 + 0.45):
        P.box(s, x, x + 0.07, seat, seat + 1.0, z1 - 0.07, z1 - 0.03, shade(wood, -0.1), width=2)
    P.box(s, x0, x1, seat + 0.95, seat + 1.3, z1 - 0.08, z1 - 0.02, wood, width=2.5)
    for x in (x0, x1 - 0.1):
        P.box(s, x, x + 0.1, FLOOR, seat, z0, z0 + 0.1, shade(wood, -0.15), width=2.5)
    P.box(s, x0 - 0.03, x1 + 0.03, seat, seat + 0.12, z0 - 0.03, z1, wood, width=3, light=0.05)


def _drums(s):
    for cx, cy, c in ((150, 1720, "#2a5aa8"), (300, 1790, "#2a6ab8")):
        shadow_blob(s, cx, cy + 240, 130, 24, 0.5)
        body = s.lin(cx - 110, 0, cx + 110, 0, [(0, shade(c, 0.3)), (0.4, c), (1, shade(c, -0.55))])
        s.outlined("rect", cx - 110, cy, 220, 240, fill=body, width=4)
        for y in (cy + 70, cy + 160):
            s.line(cx - 110, y, cx + 110, y, shade(c, -0.6), 8)
            s.line(cx - 110, y - 5, cx + 110, y - 5, shade(c, 0.4), 2, opacity=0.6)
        s.outlined("ellipse", cx, cy, 110, 26, fill=shade(c, -0.2), width=4)
        s.ellipse(cx, cy, 92, 20, "none", stroke=shade(c, -0.5), stroke_width=4)
        s.outlined("circle", cx + 50, cy - 2, 10, fill=shade(c, -0.5), width=2)


def _pallets(s):
    """A stack of empty wooden pallets at front left."""
    x0, y0, w = 360, 1760, 420
    shadow_blob(s, x0 + w / 2, 1990, 260, 34, 0.5)
    for k in range(3):
        y = y0 + k * 70
        s.outlined("poly", [(x0, y), (x0 + 50, y - 40), (x0 + w + 50, y - 40), (x0 + w, y)], fill="#c89a64", width=3)
        for j in range(6):
            xa = x0 + 10 + j * (w - 20) / 5
            s.line(xa, y, xa + 50, y - 40, "#8a6438", 3, opacity=0.7)
        s.outlined("rect", x0, y, w, 40, fill="#a87a48", width=3)
        for xa in (x0 + 20, x0 + w / 2 - 30, x0 + w - 80):
            s.rect(xa, y + 8, 60, 24, "#3a2612")


def background(s):
    s.rect(0, 0, MAP, MAP, "#141a22")
    lb, rb = _walls(s)
    _roof(s)
    _roller_door(s)
    _floor(s, lb, rb)
    _van(s)
    _racking(s)
    _containers(s)
    for x, z, drop in ((0.0, 7.0, 0.3), (-2.0, 5.6, 0.6), (2.2, 5.6, 0.6)):
        _caged_lamp(s, x, z, drop)
    _chair(s)
    _drums(s)
    _pallets(s)
    s.rect(0, 0, MAP, MAP, s.lin(0, 0, 0, MAP, [(0, "#1a2450", 0.3), (0.5, "#1a2450", 0), (1, "#0a0a14", 0.25)]))
    dust_motes(s, (300, 400, 1700, 1500), 80, "#ffe8c0", 0.45)
    vignette(s, 0.6, "#05060e")


# Sprites in SVG pixel coordinates of the map (x right, y down); make_levels.py turns
# them into world units.
SPRITES = [
    # stage 0: the smuggled goods
    {"id": "pills", "prop": "pill_baggie", "at": (440, 1395), "scale": 0.62, "rotation": -8, "order": 30},
    {"id": "cartons", "prop": "cigarette_cartons", "at": (540, 1690), "scale": 0.85, "rotation": 2, "order": 34},
    {"id": "package", "prop": "taped_package", "at": (1850, 1228), "scale": 0.8, "rotation": -3, "order": 30},
    # stage 1: what held Lin
    {"id": "chain", "prop": "iron_chain", "at": (905, 1575), "scale": 0.95, "rotation": -8, "order": 30},
    {"id": "tape", "prop": "duct_tape", "at": (808, 1262), "scale": 0.55, "rotation": 0, "order": 32},
    {"id": "badge", "prop": "name_badge", "at": (1215, 1318), "scale": 0.5, "rotation": 14, "order": 30},
    # stage 2: the tools that opened the container
    {"id": "cutters", "prop": "bolt_cutters", "at": (300, 1585), "scale": 0.85, "rotation": 8, "order": 32},
    {"id": "wrench", "prop": "wrench", "at": (160, 1708), "scale": 0.75, "rotation": 8, "order": 32},
    {"id": "crowbar", "prop": "crowbar", "at": (1530, 1720), "scale": 1.05, "rotation": -12, "order": 30},
    {"id": "screwdriver", "prop": "screwdriver", "at": (930, 1960), "scale": 0.75, "rotation": 28, "order": 30},
    # stage 3: who filmed it, and Lin's phone
    {"id": "camcorder", "prop": "camcorder", "at": (1790, 716), "scale": 0.62, "rotation": -4, "order": 30},
    {"id": "cctv", "prop": "security_camera", "at": (1415, 560), "scale": 0.62, "order": 20, "flip": True},
    {"id": "phone", "prop": "smartphone", "at": (1215, 1535), "scale": 0.6, "rotation": 72, "order": 30},
    # clutter to search among
    {"id": "cone_a", "prop": "traffic_cone", "at": (760, 1420), "scale": 0.85, "order": 40},
    {"id": "cone_b", "prop": "traffic_cone", "at": (1720, 1880), "scale": 1.0, "rotation": 4, "order": 44},
    {"id": "bucket", "prop": "paint_bucket", "at": (1400, 1960), "scale": 0.85, "order": 40},
    {"id": "box_pallet", "prop": "cardboard_box", "at": (730, 1660), "scale": 0.8, "rotation": 3, "order": 36},
    {"id": "tyre", "prop": "old_tyre", "at": (1900, 1640), "scale": 1.1, "rotation": -4, "order": 44},
    {"id": "lantern", "prop": "lantern", "at": (1120, 1455), "scale": 0.6, "order": 34},
    {"id": "cup", "prop": "coffee_cup", "at": (306, 1768), "scale": 0.55, "order": 32},
    {"id": "can", "prop": "crushed_can", "at": (1370, 1470), "scale": 0.45, "rotation": 60, "order": 30},
    {"id": "bottle", "prop": "wine_bottle", "at": (1000, 1720), "scale": 0.65, "rotation": 78, "order": 30},
    {"id": "box_rack", "prop": "cardboard_box", "at": (1620, 790), "scale": 0.6, "rotation": 0, "order": 28},
    {"id": "box_floor", "prop": "cardboard_box", "at": (1640, 1445), "scale": 0.95, "rotation": -2, "order": 36},
    {"id": "box_small", "prop": "cardboard_box", "at": (1560, 1500), "scale": 0.6, "rotation": 6, "order": 37},
    {"id": "cone_van", "prop": "traffic_cone", "at": (1330, 1290), "scale": 0.6, "order": 28},
    # puzzle pieces: one behind the cone by the container door, one under the old tyre
    {"id": "piece_1", "prop": "puzzle_piece", "at": (805, 1452), "scale": 0.5, "rotation": 18, "order": 39},
    {"id": "piece_2", "prop": "puzzle_piece", "at": (1980, 1690), "scale": 0.55, "rotation": -22, "order": 43},
]

STAGES = [
    {"kind": "tag", "points": [{"sprite": "pills", "tag": 5}, {"sprite": "cartons", "tag": 5},
                               {"sprite": "package", "tag": 5}]},
    {"kind": "image", "points": [{"sprite": "chain"}, {"sprite": "tape"}, {"sprite": "badge"}]},
    {"kind": "tag", "points": [{"sprite": "cutters", "tag": 20}, {"sprite": "wrench", "tag": 20},
                               {"sprite": "crowbar", "tag": 20}, {"sprite": "screwdriver", "tag": 20}]},
    {"kind": "tag", "points": [{"sprite": "camcorder", "tag": 22}, {"sprite": "cctv", "tag": 22},
                               {"sprite": "phone", "tag": 3}]},
]

PIECES = ["piece_1", "piece_2"]

# talk anchors for the opening lines, in order: (x, y, isLeft, isDown)
ANCHORS = [(1120, 1380, True, False), (700, 1000, False, False), (1024, 760, True, True), (1400, 1500, True, True)]

# the close-up preview (SVG pixels: x0, y0, x1, y1)
ZOOM = (380, 1150, 1380, 1870)
