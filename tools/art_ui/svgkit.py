"""Small SVG writer for the game's interface art.

Everything it writes stays inside what the game's SVG loader draws: paths and basic
shapes, fill and stroke (with dashes, caps and joins), opacity, linear and radial
gradients, transforms. No text, filters, masks, clip paths, patterns or images. Gradients
go into <defs> at the top of the file, before anything that uses them, because the loader
resolves a gradient when it reads the shape that refers to it.
"""

import math
import os
import random

# The house palette: a cosy mystery at night. Deep navy and teal for the frame of the
# world, warm gold for everything that can be touched or earned, paper and leather for
# the detective's desk.
P = {
    "ink": "#0b1320",
    "navy_deep": "#0f1b2d",
    "navy": "#16263d",
    "navy_mid": "#203754",
    "navy_light": "#34507a",
    "teal_deep": "#0f4a52",
    "teal": "#1f6f78",
    "teal_light": "#3fa3a3",
    "teal_glow": "#8fe0d6",
    "gold_dark": "#8a5a1c",
    "gold": "#d9a441",
    "gold_mid": "#e8bd5e",
    "gold_light": "#f6dc93",
    "gold_pale": "#fff1c7",
    "paper": "#f4e7c9",
    "paper_mid": "#e8d4a8",
    "paper_dark": "#cdb283",
    "paper_edge": "#a88656",
    "leather": "#6e3b25",
    "leather_dark": "#3e2015",
    "leather_light": "#94573a",
    "wine": "#8c2f39",
    "wine_light": "#c2474f",
    "cream": "#fbf3de",
    "brown_ink": "#3a2616",
    "green": "#3f9b5a",
    "green_light": "#7fd08a",
    "green_dark": "#23603a",
    "red": "#d6474a",
    "red_dark": "#8e2228",
    "grey": "#8d929c",
    "grey_light": "#c4c8cf",
    "grey_dark": "#565b66",
    "white": "#ffffff",
}


def f(v):
    """Numbers without trailing noise: 12, 12.5, 0.333."""
    if isinstance(v, str):
        return v
    r = round(float(v), 3)
    if r == int(r):
        return str(int(r))
    return ("%.3f" % r).rstrip("0").rstrip(".")


def pct(v):
    """Gradient coordinates over the shape's box are written as percentages: the loader
    reads bare numbers there as user-space units."""
    return f(v * 100) + "%"


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (name, f(v)))
    return " ".join(out)


class Svg:
    def __init__(self, width, height, title=""):
        self.w = width
        self.h = height
        self.title = title
        self.defs = []
        self.body = []
        self._ids = 0

    # --- paint servers -------------------------------------------------------------
    def _id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (
                f(off), col, "" if op == 1 else ' stop-opacity="%s"' % f(op)))
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient; default top to bottom over the shape's box."""
        gid = self._id("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = f if user else pct
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, c(x1), c(y1), c(x2), c(y2), units, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = f if user else pct
        focus = ""
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (c(fx), c(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
            gid, c(cx), c(cy), c(r), focus, units, self._stops(stops)))
        return "url(#%s)" % gid

    # --- shapes --------------------------------------------------------------------
    def add(self, text):
        self.body.append(text)

    def rect(self, x, y, w, h, rx=0, **kw):
        self.add("<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=rx if rx else None,
                                       ry=rx if rx else None, **kw))

    def circle(self, cx, cy, r, **kw):
        self.add("<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **kw))

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add("<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw))

    def path(self, d, **kw):
        self.add("<path %s/>" % attrs(d=d, **kw))

    def line(self, x1, y1, x2, y2, **kw):
        self.add("<line %s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw))

    def polyline(self, pts, **kw):
        self.add("<polyline %s/>" % attrs(points=" ".join("%s,%s" % (f(x), f(y)) for x, y in pts), **kw))

    def polygon(self, pts, **kw):
        self.add("<polygon %s/>" % attrs(points=" ".join("%s,%s" % (f(x), f(y)) for x, y in pts), **kw))

    def open(self, transform=None, **kw):
        self.add("<g %s>" % attrs(transform=transform, **kw))

    def close(self):
        self.add("</g>")

    # --- output --------------------------------------------------------------------
    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (
            f(self.w), f(self.h), f(self.w), f(self.h))
        parts = [head]
        if self.title:
            parts.append("<!-- %s -->" % self.title)
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        parts.extend(self.body)
        parts.append("</svg>")
        return "\n".join(parts) + "\n"

    def write(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(self.text())


# --- geometry helpers ---------------------------------------------------------------

def rounded_rect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s "
            "A%s,%s 0 0 1 %s,%s Z") % tuple(f(v) for v in (
                x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h,
                x + r, r, r, x, y + h - r, y + r, r, r, x + r, y))


def notched_rect_path(x, y, w, h, n):
    """A rectangle with its corners cut inward as quarter circles (a ticket / frame look)."""
    return ("M%s,%s H%s A%s,%s 0 0 0 %s,%s V%s A%s,%s 0 0 0 %s,%s H%s A%s,%s 0 0 0 %s,%s V%s "
            "A%s,%s 0 0 0 %s,%s Z") % tuple(f(v) for v in (
                x + n, y, x + w - n, n, n, x + w, y + n, y + h - n, n, n, x + w - n, y + h,
                x + n, n, n, x, y + h - n, y + n, n, n, x + n, y))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def poly_path(pts, closed=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if closed else "")


def arc_path(cx, cy, r, a0, a1):
    """Open arc from angle a0 to a1 (degrees, clockwise from the +x axis)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s,%s A%s,%s 0 %d 1 %s,%s" % (f(x0), f(y0), f(r), f(r), large, f(x1), f(y1))


def gear_path(cx, cy, r_out, r_in, teeth, tooth_frac=0.5):
    pts = []
    step = 360.0 / teeth
    for i in range(teeth):
        a = i * step
        half = step * tooth_frac / 2
        for ang, r in ((a - step / 2 + 2, r_in), (a - half, r_in), (a - half + 3, r_out),
                       (a + half - 3, r_out), (a + half, r_in)):
            pts.append((cx + r * math.cos(math.radians(ang)), cy + r * math.sin(math.radians(ang))))
    return poly_path(pts)


def seeded(name):
    """A random source that depends only on the sprite's name, so re-running the scripts
    gives byte-identical files."""
    return random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(name)))


class Manifest:
    """Collects what was written: file, size, nine-slice border (SVG units), use."""

    def __init__(self, folder, about):
        self.folder = folder
        self.about = about
        self.entries = []

    def put(self, name, svg, use, border=None, group=None, extra=None):
        path = os.path.join(self.folder, name + ".svg")
        svg.write(path)
        e = {"file": name + ".svg", "size": [svg.w, svg.h]}
        if border:
            l, t, r, b = border
            assert l + r < svg.w and t + b < svg.h, name
            e["border"] = {"left": l, "top": t, "right": r, "bottom": b}
        if group:
            e["group"] = group
        e["use"] = use
        if extra:
            e.update(extra)
        self.entries.append(e)

    def write(self):
        import json
        doc = {
            "about": self.about,
            "units": "sizes and borders in SVG user units; one unit is one layout unit of the "
                     "720 x 1280 portrait reference",
            "border": "nine-slice insets (left, top, right, bottom): corners keep their size, "
                      "edges stretch along their side, the centre stretches both ways",
            "sprites": self.entries,
        }
        with open(os.path.join(self.folder, "manifest.json"), "w", encoding="utf-8") as fh:
            json.dump(doc, fh, ensure_ascii=False, indent=2)
            fh.write("\n")
