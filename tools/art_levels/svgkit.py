"""A tiny SVG writer for the game's art, kept inside what SDL2_image can draw.

SDL2_image rasterises SVG itself, with a small loader: paths, basic shapes, fill and
stroke, opacity, linear and radial gradients and transforms work; text, filters, masks,
clip paths, patterns and embedded images do not. Everything here stays inside that set.
Gradients are written with userSpaceOnUse coordinates or percentages only: unitless
bounding-box fractions are not understood by the loader and come out flat.
"""

import math
import random

OUTLINE = "#2a1f1a"


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.1f}"
        if s.endswith(".0"):
            s = s[:-2]
        return "0" if s == "-0" else s
    return str(v)


def hexrgb(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(r, g, b):
    clamp = lambda x: max(0, min(255, int(round(x))))
    return f"#{clamp(r):02x}{clamp(g):02x}{clamp(b):02x}"


def shade(c, f):
    """f > 0 lightens toward white, f < 0 darkens toward black."""
    r, g, b = hexrgb(c)
    if f >= 0:
        return rgbhex(r + (255 - r) * f, g + (255 - g) * f, b + (255 - b) * f)
    f = -f
    return rgbhex(r * (1 - f), g * (1 - f), b * (1 - f))


def mix(a, b, t):
    ra, ga, ba = hexrgb(a)
    rb, gb, bb = hexrgb(b)
    return rgbhex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def pts(points):
    return " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)


class Svg:
    def __init__(self, width, height, seed=1):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0
        self.rng = random.Random(seed)

    # -- gradients ---------------------------------------------------------------
    def _id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = f' stop-opacity="{fmt(float(op))}"' if op != 1 else ""
            out.append(f'<stop offset="{fmt(float(off))}" stop-color="{col}"{extra}/>')
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        gid = self._id("l")
        self.defs.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(float(x1))}" y1="{fmt(float(y1))}" '
            f'x2="{fmt(float(x2))}" y2="{fmt(float(y2))}">{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, cx, cy, r, stops, sx=1.0, sy=1.0, rot=0.0):
        """Radial gradient in user space; sx/sy stretch it into an ellipse around (cx, cy)."""
        gid = self._id("r")
        tf = ""
        if sx != 1 or sy != 1 or rot:
            tf = (f' gradientTransform="translate({fmt(float(cx))} {fmt(float(cy))}) rotate({fmt(float(rot))}) '
                  f'scale({fmt(float(sx))} {fmt(float(sy))}) translate({fmt(float(-cx))} {fmt(float(-cy))})"')
        self.defs.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(float(cx))}" cy="{fmt(float(cy))}" '
            f'r="{fmt(float(r))}"{tf}>{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def box_rad(self, stops, cx=50, cy=50, r=50):
        """Radial gradient stretched over the shape's own box (percent units)."""
        gid = self._id("b")
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}%" cy="{cy}%" r="{r}%">{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def box_lin(self, stops, x1=0, y1=0, x2=0, y2=100):
        gid = self._id("c")
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}%" y1="{y1}%" x2="{x2}%" y2="{y2}%">'
                         f'{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    # -- elements ----------------------------------------------------------------
    @staticmethod
    def _attrs(kw):
        out = []
        for k, v in kw.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            if isinstance(v, float):
                v = fmt(v)
            out.append(f'{k}="{v}"')
        return " ".join(out)

    def el(self, tag, **kw):
        self.body.append(f"<{tag} {self._attrs(kw)}/>")

    def open(self, transform=None, **kw):
        if transform:
            kw["transform"] = transform
        self.body.append(f"<g {self._attrs(kw)}>" if kw else "<g>")

    def close(self):
        self.body.append("</g>")

    def rect(self, x, y, w, h, fill, rx=None, **kw):
        self.el("rect", x=float(x), y=float(y), width=float(w), height=float(h), rx=None if rx is None else float(rx),
                fill=fill, **kw)

    def circle(self, cx, cy, r, fill, **kw):
        self.el("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, **kw):
        self.el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, **kw)

    def poly(self, points, fill, **kw):
        self.el("polygon", points=pts(points), fill=fill, **kw)

    def line(self, x1, y1, x2, y2, stroke, width, **kw):
        self.el("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), stroke=stroke,
                stroke_width=float(width), stroke_linecap=kw.pop("stroke_linecap", "round"), **kw)

    def polyline(self, points, stroke, width, **kw):
        self.el("polyline", points=pts(points), fill="none", stroke=stroke, stroke_width=float(width),
                stroke_linecap="round", stroke_linejoin="round", **kw)

    def path(self, d, fill, **kw):
        self.el("path", d=d, fill=fill, **kw)

    # -- helpers -----------------------------------------------------------------
    def outlined(self, kind, *args, fill, width=2.5, **kw):
        getattr(self, kind)(*args, fill, stroke=OUTLINE, stroke_width=float(width), stroke_linejoin="round", **kw)

    def soft_shadow(self, cx, cy, rx, ry, opacity=0.35):
        """A contact shadow: a dark ellipse that fades to nothing at its rim."""
        g = self.box_rad([(0, "#000000", opacity), (0.6, "#000000", opacity * 0.5), (1, "#000000", 0)])
        self.ellipse(cx, cy, rx, ry, g)

    def glow(self, cx, cy, r, color, opacity=0.6, sx=1.0, sy=1.0):
        g = self.rad(cx, cy, r, [(0, color, opacity), (0.5, color, opacity * 0.35), (1, color, 0)], sx, sy)
        self.ellipse(cx, cy, r * sx, r * sy, g)

    def sparkle(self, cx, cy, r, color="#ffffff", opacity=0.95):
        t = r * 0.18
        d = (f"M{fmt(cx)},{fmt(cy - r)} L{fmt(cx + t)},{fmt(cy - t)} L{fmt(cx + r)},{fmt(cy)} L{fmt(cx + t)},{fmt(cy + t)} "
             f"L{fmt(cx)},{fmt(cy + r)} L{fmt(cx - t)},{fmt(cy + t)} L{fmt(cx - r)},{fmt(cy)} L{fmt(cx - t)},{fmt(cy - t)} Z")
        self.path(d, color, opacity=float(opacity))

    def render(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.width)}" height="{fmt(self.height)}" '
                f'viewBox="0 0 {fmt(self.width)} {fmt(self.height)}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "\n".join(self.body) + "</svg>\n"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def circle_points(cx, cy, rx, ry, n=24, rot=0.0):
    return [(cx + rx * math.cos(math.radians(rot + 360.0 * i / n)), cy + ry * math.sin(math.radians(rot + 360.0 * i / n)))
            for i in range(n)]
