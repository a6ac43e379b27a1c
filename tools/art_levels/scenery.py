"""Building blocks for the level backgrounds: perspective floors, walls, windows, light.

All coordinates are SVG units of the 2048 × 2048 map (200 per world unit, y down).
"""

import math

from svgkit import OUTLINE, circle_points, mix, shade

MAP = 2048


def perspective_floor(s, horizon, top, vx, tile_w, rows_growth, colour_a, colour_b, bottom=MAP, x_range=(0, MAP)):
    """Checkered tiles on a floor seen from standing height.

    Rows get taller toward the viewer by `rows_growth`; columns meet at (vx, horizon).
    """
    ys = [top]
    while ys[-1] < bottom:
        ys.append(horizon + (ys[-1] - horizon) * rows_growth)
    depth = lambda y: (y - horizon) / (top - horizon)
    for r in range(len(ys) - 1):
        y0, y1 = ys[r], ys[r + 1]
        d0, d1 = depth(y0), depth(y1)
        for j in range(-24, 24):
            xa0 = vx + j * tile_w * d0
            xb0 = vx + (j + 1) * tile_w * d0
            xa1 = vx + j * tile_w * d1
            xb1 = vx + (j + 1) * tile_w * d1
            if max(xb0, xb1) < x_range[0] - 10 or min(xa0, xa1) > x_range[1] + 10:
                continue
            c = colour_a if (r + j) % 2 == 0 else colour_b
            # farther rows are a touch darker and cooler
            c = mix(c, "#3a3440", 0.25 * (1 - min(1.0, r / 6)))
            s.poly([(xa0, y0), (xb0, y0), (xb1, y1), (xa1, y1)], c)
    return ys


def planks_floor(s, top, bottom, colour, plank_h_growth=1.18, horizon=None):
    y = top
    h = 30.0
    i = 0
    while y < bottom:
        c = shade(colour, 0.08 if i % 2 else -0.05)
        s.rect(0, y, MAP, h + 1, c)
        s.line(0, y, MAP, y, shade(colour, -0.45), 2.0, opacity=0.7)
        off = (i * 397) % 500
        for x in range(off - 500, MAP, 500):
            s.line(x, y, x, y + h, shade(colour, -0.45), 2.0, opacity=0.5)
        y += h
        h *= plank_h_growth
        i += 1


def vertical_stripes(s, x0, y0, x1, y1, width, colour, opacity):
    x = x0
    i = 0
    while x < x1:
        if i % 2 == 0:
            s.rect(x, y0, min(width, x1 - x), y1 - y0, colour, opacity=opacity)
        x += width
        i += 1


def damask_dots(s, x0, y0, x1, y1, step, colour, opacity):
    """A quiet wallpaper motif: small diamonds on a staggered grid."""
    row = 0
    y = y0 + step / 2
    while y < y1:
        x = x0 + (step / 2 if row % 2 else 0) + step / 4
        while x < x1:
            s.poly([(x, y - 9), (x + 6, y), (x, y + 9), (x - 6, y)], colour, opacity=opacity)
            x += step
        y += step
        row += 1


def light_beam(s, points, colour="#fff4d0", opacity=0.28, start=None, end=None):
    """A shaft of light: a translucent polygon fading along its length."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    start = start or (min(xs), min(ys))
    end = end or (max(xs), max(ys))
    g = s.lin(start[0], start[1], end[0], end[1], [(0, colour, opacity), (0.6, colour, opacity * 0.45), (1, colour, 0)])
    s.poly(points, g)


def vignette(s, strength=0.5, colour="#120c08"):
    g = s.rad(MAP / 2, MAP / 2, MAP * 0.75, [(0, colour, 0), (0.62, colour, 0), (1, colour, strength)])
    s.rect(0, 0, MAP, MAP, g)


def dust_motes(s, region, count, colour="#fff8e0", opacity=0.5):
    x0, y0, x1, y1 = region
    for _ in range(count):
        s.circle(s.rng.uniform(x0, x1), s.rng.uniform(y0, y1), s.rng.uniform(1.5, 4.5), colour,
                 opacity=round(s.rng.uniform(0.2, opacity), 2))


def pendant_lamp(s, x, cord_top, y, shade_colour, glow=True):
    s.line(x, cord_top, x, y - 40, "#1c1612", 4)
    if glow:
        s.glow(x, y + 30, 260, "#ffd890", 0.35)
    g = s.lin(x - 90, 0, x + 90, 0, [(0, shade(shade_colour, 0.25)), (0.5, shade_colour), (1, shade(shade_colour, -0.45))])
    s.outlined("path", f"M{x - 22},{y - 44} L{x + 22},{y - 44} L{x + 90},{y + 20} Q{x},{y + 34} {x - 90},{y + 20} Z",
               fill=g, width=4)
    s.ellipse(x, y + 22, 88, 14, "#fff1c0")
    s.ellipse(x, y + 24, 30, 10, "#ffffff", opacity=0.9)


def shadow_blob(s, cx, cy, rx, ry, opacity=0.35):
    s.soft_shadow(cx, cy, rx, ry, opacity)


def wood_panel_wall(s, x0, y0, x1, y1, colour, panel_w=220):
    s.rect(x0, y0, x1 - x0, y1 - y0, s.lin(0, y0, 0, y1, [(0, shade(colour, 0.1)), (1, shade(colour, -0.25))]))
    s.rect(x0, y0, x1 - x0, 18, shade(colour, -0.35))
    s.rect(x0, y0 + 18, x1 - x0, 6, shade(colour, 0.35), opacity=0.6)
    x = x0 + 30
    while x + panel_w - 40 < x1:
        s.rect(x, y0 + 50, panel_w - 60, y1 - y0 - 90, "none", stroke=shade(colour, -0.35), stroke_width=5)
        s.rect(x + 5, y0 + 55, panel_w - 70, y1 - y0 - 100, "none", stroke=shade(colour, 0.25), stroke_width=2,
               opacity=0.6)
        x += panel_w


def chalk_scribble(s, x, y, w, colour="#f2efe6", opacity=0.8, width=4.0):
    d = f"M{x:.0f},{y:.0f}"
    cx = x
    while cx < x + w:
        step = s.rng.uniform(10, 18)
        d += f" q{step / 2:.0f},{s.rng.uniform(-12, -5):.0f} {step:.0f},0"
        cx += step
    s.path(d, "none", stroke=colour, stroke_width=width, stroke_linecap="round", opacity=opacity)


class Perspective:
    """One-point perspective for rooms drawn straight on: the eye at the origin looking
    down +Z, X to the right, Y up. A point (X, Y, Z) lands at vp + f·(X/Z, −Y/Z) on the
    map, so floors (Y < 0) rise toward the horizon and everything shrinks toward vp.
    """

    def __init__(self, vp, f):
        self.vp = vp
        self.f = f

    def p(self, x, y, z):
        return (self.vp[0] + self.f * x / z, self.vp[1] - self.f * y / z)

    def quad(self, corners):
        return [self.p(*c) for c in corners]

    def box(self, s, x0, x1, y0, y1, z0, z1, colour, width=3.0, near_fill=None, light=0.0):
        """An axis-aligned box: the faces the eye can see, lit from the upper left.

        Returns the near face's corners on the map (for details drawn on it)."""
        faces = []
        if x0 > 0:   # left side, seen from the aisle
            faces.append(([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], shade(colour, -0.32 + light)))
        if x1 < 0:   # right side
            faces.append(([(x1, y0, z0), (x1, y0, z1), (x1, y1, z1), (x1, y1, z0)], shade(colour, -0.18 + light)))
        if y1 < 0:   # top, seen from above
            faces.append(([(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)], shade(colour, 0.18 + light)))
        if y0 > 0:   # underside
            faces.append(([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], shade(colour, -0.5 + light)))
        for corners, c in faces:
            s.poly(self.quad(corners), c, stroke=OUTLINE, stroke_width=width, stroke_linejoin="round")
        near = self.quad([(x0, y1, z0), (x1, y1, z0), (x1, y0, z0), (x0, y0, z0)])
        s.poly(near, near_fill or shade(colour, light), stroke=OUTLINE, stroke_width=width, stroke_linejoin="round")
        return near
