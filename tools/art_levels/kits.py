"""Scene kits: reusable, parameterised level backgrounds with named anchor surfaces.

A kit draws a whole 2048 × 2048 background into an Svg and returns the surfaces props
stand, lie or hang on. Every kit takes a `Look` (palette, time of day, weather, wear,
clutter, mirrored layout), so one kit gives many scenes that do not look alike.

An anchor is a horizontal line on the map (SVG pixels, y down) plus the depth scale of
things resting there: a prop placed on it sits with the bottom of its solid pixels on
the line (`rest`) or hangs centred on it (`hang`), and is drawn in front of the furniture
the surface belongs to (`order`). Kits draw only neutral decor (no tools, weapons, stars,
faces or papers that could answer a question); the props carry the clues.

Kits: parlour, shop, street, compartment, dining_car, corridor, luggage_van, platform,
forest, shrine, ward, study, inn_bath.
"""

import math
from dataclasses import dataclass

from scenery import MAP, Perspective, dust_motes, light_beam, perspective_floor, planks_floor, shadow_blob, vignette
from svgkit import OUTLINE, mix, shade

# ---- the look of a scene ---------------------------------------------------------------

PALETTES = {
    # wall, wall_dark, trim, floor_a, floor_b, wood, cloth, metal, accent
    "warm": ("#e6cfa4", "#b8956a", "#6e4a2c", "#c89a64", "#8a6438", "#8a5a34", "#a83a34", "#8c949c", "#d8a040"),
    "mist": ("#b8c4c0", "#7e8e8c", "#3e4e4c", "#8a9490", "#5e6a66", "#6a5a48", "#4a6a70", "#9aa4a8", "#c8b070"),
    "jade": ("#a8c8b0", "#6a9078", "#2e4a3a", "#c8b890", "#8a7a58", "#7a4a2a", "#2e6a58", "#a0a8a0", "#e0c060"),
    "plum": ("#b89ab0", "#7a5a78", "#3a2440", "#9a7a68", "#6a4a40", "#5a3428", "#7a2a4a", "#a098a8", "#e0b050"),
    "navy": ("#8a9ab8", "#505e80", "#1e2640", "#7a7a88", "#4a4a58", "#5a4030", "#2a3a6a", "#b0b8c8", "#e0b040"),
    "rust": ("#d0a080", "#9a6a4a", "#4a2a1a", "#a8886a", "#6a5038", "#6a3a20", "#8a3a20", "#8a8078", "#e09040"),
    "ivory": ("#ece4d0", "#c0b498", "#5a4a38", "#d8ccb0", "#a89878", "#7a5a3a", "#8a6a4a", "#a8aab0", "#c89848"),
}

SKIES = {  # top, middle, horizon of the sky seen through windows and outdoors
    "dawn": ("#3a4a7a", "#c88aa0", "#f8c890"),
    "day": ("#6aa8e0", "#a8d0f0", "#e8f0f0"),
    "dusk": ("#3a2a5a", "#c8604a", "#f8b060"),
    "night": ("#080c20", "#141e40", "#2a3458"),
}
TINTS = {"dawn": ("#ffb0a0", 0.08), "day": ("#ffffff", 0.0), "dusk": ("#ff8040", 0.1), "night": ("#0a1030", 0.38)}


@dataclass
class Look:
    palette: str = "warm"
    time: str = "day"       # dawn, day, dusk, night
    weather: str = "clear"  # clear, rain, fog, snow
    wear: float = 0.2       # 0 spotless .. 1 derelict
    clutter: int = 1        # 0 bare .. 3 crowded (background decor only)
    mirror: bool = False    # the layout left to right
    seed: int = 1

    def c(self, name):
        keys = ("wall", "wall_dark", "trim", "floor_a", "floor_b", "wood", "cloth", "metal", "accent")
        return PALETTES[self.palette][keys.index(name)]

    @property
    def sky(self):
        return SKIES[self.time]

    @property
    def lit(self):
        """Lamps are on at dusk and night."""
        return self.time in ("dusk", "night")


@dataclass
class Anchor:
    x0: float
    x1: float
    y: float
    scale: float = 1.0
    order: int = 30
    hang: bool = False

    def at(self, u):
        return self.x0 + (self.x1 - self.x0) * u

    def mirrored(self):
        return Anchor(MAP - self.x1, MAP - self.x0, self.y, self.scale, self.order, self.hang)


# ---- shared pieces -----------------------------------------------------------------------

def sky(s, look, x0, y0, x1, y1):
    top, mid, low = look.sky
    s.rect(x0, y0, x1 - x0, y1 - y0, s.lin(0, y0, 0, y1, [(0, top), (0.6, mid), (1, low)]))
    if look.time == "night":
        for _ in range(int((x1 - x0) * (y1 - y0) / 9000)):
            s.circle(s.rng.uniform(x0, x1), s.rng.uniform(y0, y0 + (y1 - y0) * 0.6), s.rng.uniform(1, 2.4), "#ffffff",
                     opacity=round(s.rng.uniform(0.3, 0.8), 2))
        s.circle(x0 + (x1 - x0) * 0.75, y0 + (y1 - y0) * 0.22, min(x1 - x0, y1 - y0) * 0.07, "#f4ecd0", opacity=0.9)
    elif look.time in ("dawn", "dusk"):
        s.glow(x0 + (x1 - x0) * 0.35, y1 - (y1 - y0) * 0.1, (x1 - x0) * 0.4, "#ffe0a0", 0.6, sy=0.5)
    if look.time != "night" and look.weather in ("clear", "fog") and (x1 - x0) > 300:
        cloud = mix(mid, "#ffffff", 0.6)
        for _ in range(int((x1 - x0) / 500) + 1):   # soft clouds, lit from below at dawn and dusk
            cx, cy = s.rng.uniform(x0 + 60, x1 - 60), s.rng.uniform(y0 + 40, y0 + (y1 - y0) * 0.45)
            w = s.rng.uniform(90, 200) * min(1.0, (x1 - x0) / 1200 + 0.4)
            for k in range(4):
                s.ellipse(cx + (k - 1.5) * w * 0.45, cy + (0 if k in (1, 2) else w * 0.12), w * 0.42, w * 0.2,
                          cloud, opacity=0.55)
            s.ellipse(cx, cy + w * 0.18, w * 0.9, w * 0.08, low, opacity=0.35)


def hills(s, x0, x1, base, colours, seed_shift=0):
    """Layered mountain ridges, farther ones paler."""
    for k, c in enumerate(colours):
        pts = [(x0, base + 40)]
        n = 9
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            y = base - 120 + k * 70 - 110 * abs(math.sin(i * 1.3 + k * 2.1 + seed_shift))
            pts.append((x, y))
        pts.append((x1, base + 40))
        s.poly(pts, c)


def window(s, look, x0, y0, x1, y1, frame, bars=(2, 2), curtain=None, view=None):
    """A window onto the sky (or a view drawn by `view(s, x0, y0, x1, y1)`), framed, with sheen."""
    sky(s, look, x0, y0, x1, y1)
    if view:
        view(s, x0, y0, x1, y1)
    else:
        hills(s, x0, x1, y1 - (y1 - y0) * 0.15, [mix(look.sky[2], "#556070", 0.5), mix(look.sky[2], "#2a3440", 0.7)])
    weather_in(s, look, x0, y0, x1, y1)
    fw = 22
    for r in (0, 1):
        s.rect(x0 - fw, (y0 - fw) if r == 0 else y1, x1 - x0 + 2 * fw, fw, frame, stroke=OUTLINE, stroke_width=3)
        s.rect((x0 - fw) if r == 0 else x1, y0, fw, y1 - y0, frame, stroke=OUTLINE, stroke_width=3)
    cols, rows = bars
    for i in range(1, cols):
        x = x0 + (x1 - x0) * i / cols
        s.rect(x - 6, y0, 12, y1 - y0, frame)
    for i in range(1, rows):
        y = y0 + (y1 - y0) * i / rows
        s.rect(x0, y - 6, x1 - x0, 12, frame)
    s.poly([(x0 + 20, y0 + 16), (x0 + (x1 - x0) * 0.3, y0 + 16), (x0 + 20, y0 + (y1 - y0) * 0.5)], "#ffffff",
           opacity=0.14)
    if curtain:
        for cx, side in ((x0 - 40, 1), (x1 + 40, -1)):
            g = s.lin(cx - 60, 0, cx + 60, 0, [(0, shade(curtain, -0.3)), (0.5, curtain), (1, shade(curtain, -0.4))])
            s.path(f"M{cx - 60},{y0 - 60} L{cx + 60},{y0 - 60} Q{cx + 30 * side},{(y0 + y1) / 2} {cx + 40},{y1 + 60} "
                   f"L{cx - 40},{y1 + 60} Q{cx - 20 * side},{(y0 + y1) / 2} {cx - 60},{y0 - 60} Z", g, stroke=OUTLINE,
                   stroke_width=3)


def weather_in(s, look, x0, y0, x1, y1):
    """Rain streaks, snowflakes or a fog bank over an outdoor area."""
    if look.weather == "rain":
        for _ in range(int((x1 - x0) * (y1 - y0) / 5000)):
            x, y = s.rng.uniform(x0, x1), s.rng.uniform(y0, y1)
            s.line(x, y, x - 8, min(y1, y + 38), "#c8d8f0", 1.6, opacity=0.45)
    elif look.weather == "snow":
        for _ in range(int((x1 - x0) * (y1 - y0) / 4000)):
            s.circle(s.rng.uniform(x0, x1), s.rng.uniform(y0, y1), s.rng.uniform(1.5, 4), "#ffffff", opacity=0.8)
    elif look.weather == "fog":
        s.rect(x0, y0, x1 - x0, y1 - y0, s.lin(0, y0, 0, y1, [(0, "#e8ecf0", 0.15), (1, "#e8ecf0", 0.7)]))


def wall(s, look, y1, pattern="stripes"):
    """The back wall across the map down to y1, with a dado and the pattern asked for."""
    base, dark = look.c("wall"), look.c("wall_dark")
    s.rect(0, 0, MAP, y1, s.lin(0, 0, 0, y1, [(0, shade(base, -0.08)), (1, shade(base, 0.05))]))
    if pattern == "stripes":
        for x in range(0, MAP, 96):
            s.rect(x, 0, 48, y1, dark, opacity=0.14)
    elif pattern == "diamonds":
        for row, y in enumerate(range(40, int(y1), 90)):
            for x in range(20 + (45 if row % 2 else 0), MAP, 90):
                s.poly([(x, y - 10), (x + 7, y), (x, y + 10), (x - 7, y)], dark, opacity=0.25)
    elif pattern == "planks":
        for x in range(0, MAP, 120):
            s.line(x, 0, x, y1, shade(dark, -0.3), 3, opacity=0.45)
    elif pattern == "tiles":
        for y in range(0, int(y1), 80):
            s.line(0, y, MAP, y, shade(dark, -0.1), 2, opacity=0.4)
            for x in range((y // 80 % 2) * 40, MAP, 80):
                s.line(x, y, x, y + 80, shade(dark, -0.1), 2, opacity=0.4)
    dado = y1 - 240
    s.rect(0, dado, MAP, y1 - dado, s.lin(0, dado, 0, y1, [(0, look.c("wood")), (1, shade(look.c("wood"), -0.3))]))
    s.rect(0, dado - 14, MAP, 14, shade(look.c("trim"), 0.1), stroke=OUTLINE, stroke_width=2)
    for x in range(40, MAP, 240):
        s.rect(x, dado + 30, 180, y1 - dado - 60, "none", stroke=shade(look.c("wood"), -0.4), stroke_width=4)
    s.rect(0, 0, MAP, 90, s.lin(0, 0, 0, 90, [(0, shade(look.c("trim"), -0.3)), (1, look.c("trim"))]))
    s.rect(0, y1 - 10, MAP, 14, "#000000", opacity=0.3)


def wear_marks(s, look, region):
    """Stains, cracks and peeling patches on a wall, more of them the more worn the place."""
    x0, y0, x1, y1 = region
    for _ in range(int(look.wear * 14)):
        x, y = s.rng.uniform(x0, x1), s.rng.uniform(y0, y1)
        s.ellipse(x, y, s.rng.uniform(30, 110), s.rng.uniform(20, 70), "#3a2a1a", opacity=round(0.05 + look.wear * 0.1, 2))
    for _ in range(int(look.wear * 6)):
        x, y = s.rng.uniform(x0, x1), s.rng.uniform(y0, y1)
        pts = [(x, y)]
        for _ in range(4):
            x += s.rng.uniform(-30, 30)
            y += s.rng.uniform(15, 40)
            pts.append((x, y))
        s.polyline(pts, "#2a1a10", 2.5, opacity=0.5)


def frame_decor(s, look, x, y, w, h):
    """A framed landscape: neutral decor for walls (no faces, no stars)."""
    s.rect(x - 12, y - 12, w + 24, h + 24, look.c("trim"), stroke=OUTLINE, stroke_width=3)
    s.rect(x, y, w, h, s.lin(0, y, 0, y + h, [(0, "#a8c0d0"), (1, "#e8d8b0")]))
    hills(s, x, x + w, y + h * 0.9, ["#7a9a78", "#4a6a50"], seed_shift=x * 0.01)
    s.rect(x, y, w, h, "none", stroke=shade(look.c("trim"), -0.4), stroke_width=3)


def wall_clutter(s, look, slots):
    """Frames and small shelves, as many as the clutter knob asks for."""
    for (x, y, w, h) in slots[:look.clutter + 1]:
        frame_decor(s, look, x, y, w, h)


def window_light(s, look, x0, x1, y_sill, spread=1.0):
    """The light through a window falling on the floor in front of it: warm by day, pink at
    dawn, orange at dusk, a pale moonlight at night."""
    colour, opacity = {"day": ("#fff4d0", 0.22), "dawn": ("#ffd0c0", 0.2), "dusk": ("#ffb070", 0.2),
                       "night": ("#c8d8ff", 0.1)}[look.time]
    if look.weather == "fog":
        opacity *= 0.6
    w = (x1 - x0) * spread
    cx = (x0 + x1) / 2
    pts = [(x0, y_sill), (x1, y_sill), (cx + w * 1.1 + 260, MAP), (cx - w * 0.6 + 260, MAP)]
    light_beam(s, pts, colour=colour, opacity=opacity, start=(cx, y_sill), end=(cx + 260, MAP))
    s.ellipse(cx + 200, 1600, w * 0.8, 120, s.box_rad([(0, colour, opacity * 1.2), (1, colour, 0)]))


def tint(s, look):
    colour, op = TINTS[look.time]
    if op:
        s.rect(0, 0, MAP, MAP, colour, opacity=op)
    if look.weather == "fog":
        s.rect(0, 0, MAP, MAP, s.lin(0, 0, 0, MAP, [(0, "#dde4ea", 0.05), (0.6, "#dde4ea", 0.2), (1, "#dde4ea", 0.05)]))


def lamp(s, look, x, y, colour):
    s.line(x, 0, x, y - 40, "#1c1612", 4)
    if look.lit:
        s.glow(x, y + 60, 320, "#ffd890", 0.4)
    g = s.lin(x - 90, 0, x + 90, 0, [(0, shade(colour, 0.25)), (0.5, colour), (1, shade(colour, -0.45))])
    s.outlined("path", f"M{x - 22},{y - 44} L{x + 22},{y - 44} L{x + 90},{y + 20} Q{x},{y + 34} {x - 90},{y + 20} Z",
               fill=g, width=4)
    s.ellipse(x, y + 22, 88, 14, "#fff1c0" if look.lit else "#d8d0b8")


def box(s, P, x0, x1, y0, y1, z0, z1, colour, width=3.0, light=0.0):
    return P.box(s, x0, x1, y0, y1, z0, z1, colour, width=width, light=light)


def top_anchor(P, x0, x1, y, z, order, ref=6.0, inset=0.25):
    """The top of a piece of furniture at height y and depth z, as an anchor."""
    a, b = P.p(x0 + inset, y, z), P.p(x1 - inset, y, z)
    return Anchor(a[0], b[0], a[1], ref / z, order)


def shelf_unit(s, look, P, x0, x1, z, floor, top, levels, books=True):
    """A bookcase against the back wall; returns the shelf anchors, lowest first."""
    wood = look.c("wood")
    box(s, P, x0, x1, floor, top, z, z + 0.5, shade(wood, -0.1))
    anchors = []
    for i in range(levels):
        y = floor + 0.25 + (top - floor - 0.4) * i / levels
        a, b = P.p(x0 + 0.1, y, z), P.p(x1 - 0.1, y + 0.08, z)
        s.rect(a[0], b[1], b[0] - a[0], a[1] - b[1], shade(wood, 0.15), stroke=OUTLINE, stroke_width=2)
        if books and i % 2 == 1 or (books and look.clutter >= 2):
            xs = a[0] + 20
            while xs < b[0] - 120:
                w = s.rng.uniform(18, 34)
                h = s.rng.uniform(70, 110) * 6 / z
                c = s.rng.choice([look.c("cloth"), look.c("accent"), "#4a5a7a", "#6a4a3a", "#3a5a4a"])
                s.rect(xs, b[1] - h, w, h, c, stroke=OUTLINE, stroke_width=1.5)
                xs += w + 2
            xs += 60
        anchors.append(Anchor(a[0] + 30, b[0] - 30, b[1], 6.0 / z, 26))
    return anchors


def rug(s, look, cx, cy, rx, ry):
    s.ellipse(cx, cy, rx, ry, look.c("cloth"), stroke=OUTLINE, stroke_width=3)
    s.ellipse(cx, cy, rx * 0.82, ry * 0.78, "none", stroke=look.c("accent"), stroke_width=6, opacity=0.8)
    s.ellipse(cx, cy, rx * 0.5, ry * 0.45, shade(look.c("cloth"), 0.15))


def finish(s, look):
    tint(s, look)
    dust_motes(s, (200, 300, 1850, 1600), 30 + 20 * look.clutter, "#fff0d0", 0.4)
    vignette(s, 0.45 + 0.2 * look.wear)


# ---- the kits -----------------------------------------------------------------------------
# Each draws the scene and returns {anchor name: Anchor}. Coordinates: 2048 map, y down.

P_ROOM = Perspective((1024, 760), 1200)  # a room seen straight on, the back wall at Z = 10
ROOM_FLOOR = -4.0                        # eye height above the floor: the wall meets it at y = 1240


def _floor_anchors(front=1640, mid=1480, back=1330):
    return {"floor_front": Anchor(200, 1850, front, 1.1, 42), "floor": Anchor(200, 1850, mid, 0.95, 36),
            "floor_back": Anchor(240, 1810, back, 0.8, 31)}


def parlour(s, look):
    """A sitting room: window with curtains, sofa, side table, sideboard, rug."""
    wall(s, look, 1240, "diamonds")
    window(s, look, 220, 240, 820, 860, look.c("trim"), curtain=look.c("cloth"))
    wall_clutter(s, look, [(1180, 300, 260, 190), (1520, 280, 200, 260), (980, 330, 140, 180), (1760, 360, 160, 140)])
    wear_marks(s, look, (0, 100, MAP, 1200))
    planks_floor(s, 1240, MAP, look.c("floor_a"))
    rug(s, look, 1020, 1640, 620, 170)
    window_light(s, look, 220, 820, 1240)
    P = P_ROOM
    sx = box(s, P, 0.6, 4.6, ROOM_FLOOR, -3.0, 8.6, 9.6, look.c("cloth"), light=0.05)  # sofa seat
    box(s, P, 0.6, 4.6, -3.0, -1.8, 9.4, 9.8, shade(look.c("cloth"), -0.1))            # its back
    for x in (0.3, 4.6):
        box(s, P, x, x + 0.35, ROOM_FLOOR, -2.6, 8.5, 9.7, shade(look.c("cloth"), -0.15))
    sideboard = box(s, P, -5.6, -2.4, ROOM_FLOOR, -2.4, 9.2, 9.9, look.c("wood"))
    for i in range(3):
        x = sideboard[0][0] + (sideboard[1][0] - sideboard[0][0]) * (i + 0.5) / 3
        s.circle(x, (sideboard[0][1] + sideboard[2][1]) / 2, 6, look.c("accent"), stroke=OUTLINE, stroke_width=1.5)
    table = box(s, P, -1.4, 0.6, -2.9, -2.75, 6.2, 7.2, look.c("wood"), light=0.1)
    for x in (-1.3, 0.4):
        box(s, P, x, x + 0.12, ROOM_FLOOR, -2.9, 6.3, 6.42, shade(look.c("wood"), -0.2))
    lamp(s, look, 1024, 420, look.c("accent"))
    shadow_blob(s, 1024, 1560, 300, 40, 0.3)
    a = {"sideboard": top_anchor(P, -5.6, -2.4, -2.4, 9.4, 24), "sofa": top_anchor(P, 0.8, 4.4, -3.0, 9.0, 26),
         "table": top_anchor(P, -1.4, 0.6, -2.75, 6.6, 34, inset=0.2),
         "wall": Anchor(1150, 1900, 700, 1.0, 14, hang=True), "window_sill": Anchor(260, 780, 905, 0.9, 22)}
    s.rect(200, 880, 640, 26, shade(look.c("trim"), 0.3), stroke=OUTLINE, stroke_width=3)
    a.update(_floor_anchors())
    finish(s, look)
    return a


def shop(s, look):
    """A shop: shelving behind a long counter, a display window, a glass case."""
    wall(s, look, 1240, "planks")
    window(s, look, 120, 220, 620, 900, look.c("trim"), bars=(2, 3))
    s.rect(100, 900, 540, 30, shade(look.c("trim"), 0.2), stroke=OUTLINE, stroke_width=3)
    P = P_ROOM
    shelves = shelf_unit(s, look, P, -1.6, 6.4, 9.6, ROOM_FLOOR, 2.6, 4, books=False)
    for sh in shelves[1:]:   # rows of jars and tins on the shelves
        x = sh.x0 + 10
        while x < sh.x1 - 60:
            c = s.rng.choice([look.c("accent"), look.c("cloth"), "#6a8a9a", "#c8b890"])
            h = s.rng.uniform(40, 70)
            s.outlined("rect", x, sh.y - h, 40, h, fill=c, rx=6, width=2)
            s.rect(x + 6, sh.y - h + 8, 8, h - 16, "#ffffff", opacity=0.25)
            x += s.rng.uniform(60, 110)
    wear_marks(s, look, (0, 100, MAP, 1200))
    perspective_floor(s, horizon=760, top=1240, vx=1024, tile_w=160, rows_growth=1.15, colour_a=look.c("floor_a"),
                      colour_b=look.c("floor_b"))
    window_light(s, look, 120, 620, 1240)
    counter = box(s, P, -1.0, 6.6, ROOM_FLOOR, -2.3, 6.6, 7.6, look.c("wood"), light=0.05)
    (ax, ay), (bx, _), _, (_, dy) = counter
    for i in range(5):
        x = ax + (bx - ax) * (i + 0.5) / 5
        s.rect(x - 70, ay + 40, 140, dy - ay - 80, "none", stroke=shade(look.c("wood"), -0.4), stroke_width=4)
    case = box(s, P, -5.8, -2.6, ROOM_FLOOR, -2.2, 6.0, 7.0, look.c("metal"), light=0.1)
    s.rect(case[0][0] + 12, case[0][1] + 12, case[1][0] - case[0][0] - 24, 120, "#c8e0f0", opacity=0.35)
    lamp(s, look, 700, 380, look.c("accent"))
    lamp(s, look, 1500, 380, look.c("accent"))
    a = {"counter": top_anchor(P, -1.0, 6.6, -2.3, 7.0, 34), "case": top_anchor(P, -5.8, -2.6, -2.2, 6.5, 34),
         "shelf_low": shelves[1], "shelf_high": shelves[2], "window_sill": Anchor(140, 600, 900, 0.9, 22),
         "wall": Anchor(700, 1000, 560, 1.0, 14, hang=True)}
    a.update(_floor_anchors())
    finish(s, look)
    return a


def _facade(s, look, x0, x1, top, base, colour, floors=3):
    s.rect(x0, top, x1 - x0, base - top, s.lin(x0, 0, x1, 0, [(0, shade(colour, 0.1)), (1, shade(colour, -0.2))]),
           stroke=OUTLINE, stroke_width=3)
    s.rect(x0 - 10, top - 20, x1 - x0 + 20, 26, shade(colour, -0.35), stroke=OUTLINE, stroke_width=3)
    h = (base - top) / floors
    for f in range(floors):
        for wx in range(int(x0) + 40, int(x1) - 80, 140):
            y = top + f * h + 40
            lit = look.lit and s.rng.random() < 0.5
            s.rect(wx, y, 70, h - 90, "#f8d890" if lit else "#3a4a5a", stroke=OUTLINE, stroke_width=2.5)
            s.rect(wx - 6, y + h - 96, 82, 10, shade(colour, -0.3))
            if lit:
                s.glow(wx + 35, y + (h - 90) / 2, 90, "#ffd890", 0.25)


def street(s, look):
    """A small-town street: houses across the road, a shop awning, lamp post, pavement."""
    sky(s, look, 0, 0, MAP, 900)
    hills(s, 0, MAP, 640, [mix(look.sky[2], "#4a5a60", 0.5), mix(look.sky[2], "#2a3a3a", 0.7)])
    colours = [look.c("wall"), look.c("wall_dark"), mix(look.c("wall"), look.c("accent"), 0.3), look.c("cloth")]
    xs = [0, 520, 980, 1500, MAP]
    for i in range(4):
        _facade(s, look, xs[i] + 10, xs[i + 1] - 10, 360 + (i % 2) * 80, 1180, colours[i])
    # a shop front with an awning in the second house
    s.rect(560, 900, 380, 280, "#2a2420", stroke=OUTLINE, stroke_width=3)
    s.rect(580, 920, 340, 170, "#f8d890" if look.lit else "#8aa0b0", opacity=0.85)
    for i in range(8):
        c = look.c("cloth") if i % 2 else "#f0e8d8"
        s.poly([(540 + i * 52, 850), (592 + i * 52, 850), (592 + i * 52, 900), (540 + i * 52, 900)], c, stroke=OUTLINE,
               stroke_width=2)
    wear_marks(s, look, (0, 400, MAP, 1150))
    # pavement and road
    s.rect(0, 1180, MAP, 120, s.lin(0, 1180, 0, 1300, [(0, "#9a968e"), (1, "#7a766e")]))
    for x in range(0, MAP, 160):
        s.line(x, 1180, x - 40, 1300, "#5a5650", 2, opacity=0.6)
    s.rect(0, 1300, MAP, 24, "#c8c4b8", stroke=OUTLINE, stroke_width=2)
    road = "#4a4a50" if look.weather != "snow" else "#d8dce0"
    s.rect(0, 1324, MAP, MAP - 1324, s.lin(0, 1324, 0, MAP, [(0, shade(road, 0.1)), (1, shade(road, -0.2))]))
    for x in range(80, MAP, 360):
        s.poly([(x, 1640), (x + 200, 1640), (x + 210, 1670), (x - 10, 1670)], "#e8d890", opacity=0.8)
    if look.weather == "rain":
        for cx, cy in ((420, 1800), (1500, 1500), (1100, 1900)):
            s.ellipse(cx, cy, 160, 30, "#8aa0c0", opacity=0.35)
    # lamp post and a bench
    lx = 1750
    s.rect(lx - 10, 700, 20, 620, "#1e2226", stroke=OUTLINE, stroke_width=2)
    s.outlined("path", f"M{lx - 50},700 L{lx + 50},700 L{lx + 30},640 L{lx - 30},640 Z", fill="#2a3036", width=3)
    if look.lit:
        s.glow(lx, 720, 360, "#ffd890", 0.45)
        s.ellipse(lx, 1330, 260, 50, "#ffd890", opacity=0.18)
    bench_y = 1250
    s.rect(1020, bench_y - 60, 420, 24, look.c("wood"), stroke=OUTLINE, stroke_width=3)
    s.rect(1020, bench_y - 10, 420, 26, shade(look.c("wood"), 0.1), stroke=OUTLINE, stroke_width=3)
    for x in (1040, 1400):
        s.rect(x, bench_y + 16, 16, 60, "#2a2a2a")
    weather_in(s, look, 0, 0, MAP, MAP)
    a = {"bench": Anchor(1040, 1420, bench_y - 12, 0.95, 30), "pavement": Anchor(180, 1860, 1290, 0.85, 32),
         "road": Anchor(200, 1850, 1480, 1.0, 38), "road_front": Anchor(200, 1850, 1640, 1.1, 42),
         "shop_window": Anchor(600, 900, 1085, 0.8, 22), "wall": Anchor(1560, 1840, 980, 0.9, 14, hang=True)}
    finish(s, look)
    return a


def _carriage_shell(s, look, y_floor=1300):
    """The inside of a railway carriage: curved ceiling, panelled walls, luggage rack."""
    s.rect(0, 0, MAP, y_floor, s.lin(0, 0, 0, y_floor, [(0, shade(look.c("wall"), -0.15)), (1, look.c("wall"))]))
    s.path(f"M0,0 L{MAP},0 L{MAP},160 Q1024,40 0,160 Z", shade(look.c("trim"), -0.2))
    for x in range(120, MAP, 260):
        s.line(x, 60, x, 150, shade(look.c("trim"), -0.5), 3, opacity=0.6)
    return y_floor


def compartment(s, look):
    """A sleeper compartment: big window on the passing land, bunks both sides, fold-out table."""
    yf = _carriage_shell(s, look)

    def view(s2, x0, y0, x1, y1):
        hills(s2, x0, x1, y1 - 60, [mix(look.sky[2], "#4a5a50", 0.4), mix(look.sky[2], "#1a2a20", 0.7)])
        for i in range(7):   # telegraph poles streaking past
            x = x0 + 60 + i * (x1 - x0) / 7
            s2.line(x, y0 + 40, x, y1, "#1a1a1a", 6, opacity=0.5)
        s2.line(x0, y0 + 70, x1, y0 + 90, "#1a1a1a", 2, opacity=0.5)
    window(s, look, 640, 300, 1408, 860, look.c("metal"), bars=(1, 2), curtain=look.c("cloth"), view=view)
    wear_marks(s, look, (0, 200, MAP, 1250))
    planks_floor(s, yf, MAP, look.c("floor_b"))
    s.rect(0, yf, MAP, MAP - yf, s.lin(0, yf, 0, MAP, [(0, look.c("cloth"), 0.4), (1, look.c("cloth"), 0.2)]))
    for side in (-1, 1):   # bunks along both walls
        xa = 0 if side < 0 else 1560
        xb = 488 if side < 0 else MAP
        for y, h in ((420, 90), (1060, 150)):
            s.rect(xa, y, xb - xa, h, look.c("cloth"), stroke=OUTLINE, stroke_width=3)
            s.rect(xa, y, xb - xa, 24, shade(look.c("cloth"), 0.3))
            s.rect(xa, y + h, xb - xa, 40, shade(look.c("wood"), -0.2), stroke=OUTLINE, stroke_width=3)
        s.rect(xa, 1250, xb - xa, yf + 300 - 1250, shade(look.c("wood"), -0.35), stroke=OUTLINE, stroke_width=3)
    s.rect(0, 200, 490, 20, look.c("metal"))   # luggage racks
    s.rect(1560, 200, 488, 20, look.c("metal"))
    table = [(700, 930), (1348, 930), (1300, 1000), (748, 1000)]
    s.poly(table, look.c("wood"), stroke=OUTLINE, stroke_width=3)
    s.rect(1004, 1000, 40, 300, shade(look.c("metal"), -0.3), stroke=OUTLINE, stroke_width=2)
    lamp_y = 250
    if look.lit:
        s.glow(1024, lamp_y + 40, 300, "#ffe0a0", 0.35)
    s.outlined("ellipse", 1024, lamp_y, 90, 26, fill="#f8ecd0", width=3)
    a = {"table": Anchor(740, 1300, 950, 0.95, 34), "bunk_left": Anchor(180, 450, 1064, 1.0, 30),
         "bunk_right": Anchor(1600, 1880, 1064, 1.0, 30), "rack_left": Anchor(180, 450, 424, 0.8, 24),
         "rack_right": Anchor(1600, 1880, 424, 0.8, 24), "upper_left": Anchor(180, 450, 424, 0.9, 26),
         "upper_right": Anchor(1600, 1880, 424, 0.9, 26)}
    a.update({"floor": Anchor(520, 1520, 1500, 1.0, 38), "floor_front": Anchor(300, 1750, 1640, 1.1, 42)})
    finish(s, look)
    return a


def dining_car(s, look):
    """The dining car seen down its aisle: tables in white cloth on both sides, windows."""
    VP = (1024, 640)
    P = Perspective(VP, 1100)
    fl, ce = -2.2, 2.4   # floor and ceiling, eye at 0
    s.rect(0, 0, MAP, MAP, shade(look.c("wall"), -0.1))
    # side walls with windows receding to the end door
    for side in (-1, 1):
        X = side * 3.2
        wq = P.quad([(X, fl, 1.6), (X, ce, 1.6), (X, ce, 14), (X, fl, 14)])
        s.poly(wq, look.c("wall"))
        s.poly(wq, look.c("wall_dark"), opacity=0.25)
        for k, z in enumerate((2.2, 3.8, 5.8, 8.6, 12.0)):
            z2 = z + 1.1
            q = P.quad([(X, -0.6, z), (X, 1.5, z), (X, 1.5, z2), (X, -0.6, z2)])
            xs = [p[0] for p in q]
            ys = [p[1] for p in q]
            sky(s, look, min(xs), min(ys), max(xs), max(ys))
            hills(s, min(xs), max(xs), max(ys), [mix(look.sky[2], "#2a3a30", 0.6)])
            s.poly(q, "none", stroke=look.c("metal"), stroke_width=max(3, 14 - k * 2.5))
        rail = [P.p(X, -0.7, z) for z in (1.6, 14)]
        s.line(*rail[0], *rail[1], shade(look.c("wood"), -0.2), 8)
    end = P.quad([(-3.2, fl, 14), (3.2, fl, 14), (3.2, ce, 14), (-3.2, ce, 14)])
    s.poly(end, look.c("wood"), stroke=OUTLINE, stroke_width=3)
    d = P.quad([(-0.6, fl, 14), (0.6, fl, 14), (0.6, 1.0, 14), (-0.6, 1.0, 14)])
    s.poly(d, shade(look.c("wood"), -0.3), stroke=OUTLINE, stroke_width=3)
    s.poly(P.quad([(-3.2, ce, 1.6), (3.2, ce, 1.6), (3.2, ce, 14), (-3.2, ce, 14)]), shade(look.c("trim"), -0.2))
    s.poly(P.quad([(-3.2, fl, 1.4), (3.2, fl, 1.4), (3.2, fl, 14), (-3.2, fl, 14)]), look.c("floor_b"))
    s.poly(P.quad([(-0.7, fl, 1.4), (0.7, fl, 1.4), (0.7, fl, 14), (-0.7, fl, 14)]), look.c("cloth"), opacity=0.8)
    for z in (3.0, 5.5, 8.5, 12.5):   # lamps along the ceiling
        x, y = P.p(0, ce - 0.1, z)
        if look.lit:
            s.glow(x, y + 20, 220 * 3 / z, "#ffe0a0", 0.35)
        s.outlined("ellipse", x, y, 60 * 3 / z, 14 * 3 / z, fill="#f8ecd0", width=2)
    anchors = {}
    for z, label in ((7.0, "far"), (3.6, "near")):
        for side, name in ((-1, "left"), (1, "right")):
            x0, x1 = (-3.1, -0.95) if side < 0 else (0.95, 3.1)
            box(s, P, x0, x1, fl, -0.4, z + 1.1, z + 1.5, shade(look.c("cloth"), -0.2), width=2)   # bench back
            box(s, P, x0, x1, fl, -1.4, z + 0.9, z + 1.4, shade(look.c("cloth"), -0.05), width=2)  # bench seat
            top = box(s, P, x0, x1, -1.05, -0.95, z, z + 0.9, "#f4f0e6", width=3, light=0.1)
            drop = 70 * 4 / z
            s.poly([top[0], top[1], (top[1][0], top[1][1] + drop), (top[0][0], top[0][1] + drop)], "#e8e2d4",
                   stroke=OUTLINE, stroke_width=2)
            leg = P.p((x0 + x1) / 2, -1.05, z + 0.2)
            s.line(leg[0], leg[1] + drop, leg[0], P.p((x0 + x1) / 2, fl, z + 0.2)[1], shade(look.c("metal"), -0.3),
                   10 * 4 / z)
            anchors[f"table_{name}_{label}"] = top_anchor(P, x0, x1, -0.95, z + 0.45, 34 if label == "near" else 30,
                                                          ref=4.0, inset=0.25)
    anchors["aisle"] = Anchor(760, 1290, 1480, 1.0, 38)
    anchors["aisle_front"] = Anchor(600, 1450, 1640, 1.1, 42)
    wear_marks(s, look, (0, 200, MAP, 1000))
    finish(s, look)
    return anchors


def corridor(s, look):
    """A carriage corridor: windows along the left, compartment doors along the right."""
    VP = (1024, 760)
    P = Perspective(VP, 1000)
    s.rect(0, 0, MAP, MAP, shade(look.c("wall"), -0.05))
    s.poly(P.quad([(-2.0, -1.5, 1.2), (2.0, -1.5, 1.2), (2.0, -1.5, 16), (-2.0, -1.5, 16)]), look.c("floor_b"))
    s.poly(P.quad([(-0.9, -1.5, 1.2), (0.9, -1.5, 1.2), (0.9, -1.5, 16), (-0.9, -1.5, 16)]), look.c("cloth"), opacity=0.85)
    s.poly(P.quad([(-2.0, 2.0, 1.2), (2.0, 2.0, 1.2), (2.0, 2.0, 16), (-2.0, 2.0, 16)]), shade(look.c("trim"), -0.1))
    s.poly(P.quad([(2.0, -1.5, 1.2), (2.0, 2.0, 1.2), (2.0, 2.0, 16), (2.0, -1.5, 16)]), look.c("wood"))
    s.poly(P.quad([(-2.0, -1.5, 1.2), (-2.0, 2.0, 1.2), (-2.0, 2.0, 16), (-2.0, -1.5, 16)]), look.c("wall"))
    for z in (1.6, 3.4, 5.6, 8.4, 12.0):
        q = P.quad([(-2.0, 0.0, z), (-2.0, 1.5, z), (-2.0, 1.5, z + 1.3), (-2.0, 0.0, z + 1.3)])
        xs, ys = [p[0] for p in q], [p[1] for p in q]
        sky(s, look, min(xs), min(ys), max(xs), max(ys))
        hills(s, min(xs), max(xs), max(ys), [mix(look.sky[2], "#2a3a30", 0.6)])
        s.poly([q[0], q[1], (min(xs), min(ys)), (min(xs), max(ys))], shade(look.c("wall"), -0.05))
        s.poly(q, "none", stroke=look.c("metal"), stroke_width=max(3, 14 / z))
        dq = P.quad([(2.0, -1.5, z + 0.2), (2.0, 1.3, z + 0.2), (2.0, 1.3, z + 1.2), (2.0, -1.5, z + 1.2)])
        s.poly(dq, shade(look.c("wood"), -0.25), stroke=OUTLINE, stroke_width=max(2, 8 / z))
        hx, hy = P.p(2.0, -0.1, z + 0.35)
        s.circle(hx, hy, max(3, 16 / z), look.c("accent"), stroke=OUTLINE, stroke_width=1.5)
    end = P.quad([(-2.0, -1.5, 16), (2.0, -1.5, 16), (2.0, 2.0, 16), (-2.0, 2.0, 16)])
    s.poly(end, shade(look.c("wood"), -0.1), stroke=OUTLINE, stroke_width=3)
    rail = [P.p(-1.95, 0.0, z) for z in (1.2, 16)]
    s.line(*rail[0], *rail[1], look.c("metal"), 10)
    for z in (2.5, 5.0, 8.0, 12.0):
        x, y = P.p(0, 1.95, z)
        if look.lit:
            s.glow(x, y + 10, 160 * 3 / z, "#ffe0a0", 0.35)
        s.outlined("ellipse", x, y, 50 * 3 / z, 12 * 3 / z, fill="#f8ecd0", width=2)
    wear_marks(s, look, (0, 100, MAP, 900))
    a = {"floor_front": Anchor(420, 1620, 1640, 1.1, 42), "floor": Anchor(560, 1480, 1480, 1.0, 38),
         "floor_back": Anchor(760, 1290, 1240, 0.85, 32),
         "window_ledge": Anchor(180, 380, P.p(-1.95, 0.0, 2.4)[1], 1.0, 30),
         "door_wall": Anchor(1600, 1860, 1100, 1.0, 16, hang=True)}
    finish(s, look)
    return a


def luggage_van(s, look):
    """A luggage van: plank walls, a sliding door ajar, racks of trunks and crates."""
    P = P_ROOM
    wall(s, look, 1240, "planks")
    door = (760, 260, 1290, 1240)
    sky(s, look, door[0], door[1], door[2], door[3])
    hills(s, door[0], door[2], 1000, [mix(look.sky[2], "#2a3a30", 0.6)])
    weather_in(s, look, *door)
    s.rect(door[2], door[1] - 20, 420, door[3] - door[1] + 20, shade(look.c("wood"), -0.2), stroke=OUTLINE,
           stroke_width=4)
    s.rect(door[0] - 20, door[1] - 40, 960, 24, look.c("metal"), stroke=OUTLINE, stroke_width=3)
    wear_marks(s, look, (0, 100, MAP, 1200))
    planks_floor(s, 1240, MAP, look.c("floor_b"))
    window_light(s, look, 760, 1290, 1240)
    rack_l = shelf_unit(s, look, P, -8.4, -4.0, 9.5, ROOM_FLOOR, 2.4, 3, books=False)
    rack_r = shelf_unit(s, look, P, 5.0, 8.6, 9.5, ROOM_FLOOR, 2.4, 3, books=False)
    for (x0, x1, y1, z0, c) in ((-5.6, -3.2, -2.6, 6.8, look.c("cloth")), (-3.0, -1.6, -3.1, 6.2, look.c("wood")),
                                (2.8, 5.2, -2.2, 6.6, shade(look.c("wood"), 0.2)), (1.4, 2.6, -3.2, 5.8, "#6a5a48")):
        near = box(s, P, x0, x1, ROOM_FLOOR, y1, z0, z0 + 1.0, c)
        (ax, ay), (bx, _), _, (_, dy) = near
        s.line(ax + 10, (ay + dy) / 2, bx - 10, (ay + dy) / 2, shade(c, -0.5), 6)
    a = {"crate_left": top_anchor(P, -5.6, -3.2, -2.6, 7.2, 34), "crate_right": top_anchor(P, 2.8, 5.2, -2.2, 7.0, 34),
         "rack_left": rack_l[1], "rack_right": rack_r[1], "rack_left_high": rack_l[2], "rack_right_high": rack_r[2],
         "door_wall": Anchor(1320, 1680, 640, 1.0, 16, hang=True)}
    a.update(_floor_anchors())
    finish(s, look)
    return a


def platform(s, look):
    """A station platform under a canopy: the train at the right, benches, a hanging clock."""
    sky(s, look, 0, 0, MAP, 1100)
    hills(s, 0, MAP, 900, [mix(look.sky[2], "#4a5a60", 0.5), mix(look.sky[2], "#2a3a3a", 0.7)])
    # canopy on iron columns
    s.poly([(0, 0), (MAP, 0), (MAP, 260), (0, 330)], shade(look.c("trim"), -0.2), stroke=OUTLINE, stroke_width=4)
    for x in range(0, MAP, 64):
        s.line(x, 330 - x * 70 / MAP, x + 30, 0, shade(look.c("trim"), -0.45), 3, opacity=0.6)
    for x in (260, 1000):
        s.rect(x - 16, 300, 32, 1000, look.c("metal"), stroke=OUTLINE, stroke_width=3)
        s.rect(x - 30, 1280, 60, 30, shade(look.c("metal"), -0.3), stroke=OUTLINE, stroke_width=2)
    # the station building on the left, the train on the right
    s.rect(0, 500, 220, 800, look.c("wall"), stroke=OUTLINE, stroke_width=3)
    s.rect(40, 700, 140, 260, "#f8d890" if look.lit else "#4a5a6a", stroke=OUTLINE, stroke_width=3)
    tx = 1300
    s.poly([(tx, 420), (MAP, 380), (MAP, 1330), (tx, 1300)], look.c("cloth"), stroke=OUTLINE, stroke_width=4)
    s.poly([(tx, 420), (MAP, 380), (MAP, 440), (tx, 470)], shade(look.c("cloth"), -0.3))
    for i in range(3):
        x = tx + 80 + i * 240
        s.rect(x, 560 - i * 10, 170, 200, "#f8d890" if look.lit else "#8aa8c0", stroke=OUTLINE, stroke_width=3)
    s.rect(tx + 40, 1160, MAP - tx - 40, 24, look.c("accent"), opacity=0.9)
    weather_in(s, look, 0, 330, 1300, 1300)
    # platform paving with the yellow line
    s.poly([(0, 1300), (1300, 1300), (1500, MAP), (0, MAP)], s.lin(0, 1300, 0, MAP, [(0, "#a8a49c"), (1, "#7a766e")]))
    s.poly([(1300, 1300), (MAP, 1330), (MAP, MAP), (1500, MAP)], "#2a2624")
    s.poly([(1200, 1300), (1260, 1300), (1440, MAP), (1360, MAP)], "#e8c830")
    for y in (1380, 1480, 1610, 1780, 1990):
        s.line(0, y, 1300 + (y - 1300) * 0.29, y, "#5a5650", 2, opacity=0.5)
    s.rect(1020, 360, 10, 120, "#1a1a1a")
    s.outlined("circle", 1025, 540, 70, fill="#f4f0e6", width=6)
    for k in range(12):
        ang = math.radians(k * 30)
        s.line(1025 + 56 * math.sin(ang), 540 - 56 * math.cos(ang), 1025 + 64 * math.sin(ang),
               540 - 64 * math.cos(ang), "#1a1a1a", 3)
    s.line(1025, 540, 1025, 492, "#1a1a1a", 5)
    s.line(1025, 540, 1060, 556, "#1a1a1a", 4)
    wear_marks(s, look, (0, 500, 220, 1300))
    for bx in (340, 820):   # benches
        s.rect(bx, 1180, 340, 24, look.c("wood"), stroke=OUTLINE, stroke_width=3)
        s.rect(bx, 1240, 340, 26, shade(look.c("wood"), 0.1), stroke=OUTLINE, stroke_width=3)
        for x in (bx + 20, bx + 300):
            s.rect(x, 1266, 18, 60, "#2a2a2a")
    if look.lit:
        s.glow(620, 1000, 500, "#ffd890", 0.2)
    a = {"bench_left": Anchor(360, 660, 1240, 0.95, 30), "bench_right": Anchor(840, 1140, 1240, 0.95, 30),
         "platform": Anchor(180, 1150, 1440, 1.0, 36), "platform_front": Anchor(180, 1250, 1640, 1.1, 42),
         "train_step": Anchor(1420, 1900, 1300, 0.9, 28), "column": Anchor(240, 280, 760, 1.0, 16, hang=True)}
    finish(s, look)
    return a


def _tree(s, x, base, h, trunk, leaves):
    s.poly([(x - 18, base), (x + 18, base), (x + 8, base - h * 0.6), (x - 8, base - h * 0.6)], trunk, stroke=OUTLINE,
           stroke_width=2)
    for k in range(4):
        w = h * (0.45 - k * 0.08)
        y = base - h * (0.35 + k * 0.18)
        s.poly([(x - w, y), (x, y - h * 0.32), (x + w, y)], shade(leaves, k * 0.06), stroke=OUTLINE, stroke_width=2)


def forest(s, look):
    """A mountain path in the woods: pines, a stone lantern and steps, a fallen log."""
    sky(s, look, 0, 0, MAP, 1100)
    hills(s, 0, MAP, 820, [mix(look.sky[2], "#6a7a80", 0.45), mix(look.sky[2], "#3a4a48", 0.6)])
    leaves = mix(look.c("wall_dark"), "#2a5a3a", 0.7)
    for i in range(14):   # the far trees
        x = (i * 157 + 40) % MAP
        _tree(s, x, 1050 + (i % 3) * 30, 380 + (i % 4) * 60, "#3a2a1a", mix(leaves, look.sky[2], 0.35))
    ground = "#6a7a4a" if look.weather != "snow" else "#e8ecf0"
    s.path(f"M0,1100 Q1024,1000 {MAP},1100 L{MAP},{MAP} L0,{MAP} Z", s.lin(0, 1000, 0, MAP, [(0, shade(ground, -0.1)),
                                                                                              (1, shade(ground, -0.35))]))
    s.path(f"M860,1060 Q1000,1040 1180,1060 L1600,{MAP} L420,{MAP} Z", "#b8a078" if look.weather != "snow" else "#c8ccd0")
    for k, y in enumerate((1180, 1300, 1450, 1640, 1880)):   # stone steps on the path
        w = 160 + k * 110
        s.outlined("rect", 1020 - w / 2, y, w, 40 + k * 12, fill="#9a968a", rx=10, width=3)
    for i in range(6):   # near trees, framing the scene
        x = (70, 330, 1720, 1980, 140, 1880)[i]
        _tree(s, x, 1500 + (i % 2) * 300, 900 + (i % 3) * 140, "#4a3220", leaves)
    # stone lantern
    lx, ly = 1440, 1240
    s.outlined("rect", lx - 30, ly - 160, 60, 160, fill="#8a8a80", width=3)
    s.outlined("rect", lx - 70, ly - 240, 140, 80, fill="#9a9a90", width=3)
    s.outlined("poly", [(lx - 100, ly - 240), (lx, ly - 320), (lx + 100, ly - 240)], fill="#7a7a70", width=3)
    if look.lit:
        s.glow(lx, ly - 200, 160, "#ffc870", 0.6)
    s.outlined("rect", lx - 36, ly - 222, 72, 44, fill="#f8d890" if look.lit else "#3a3a34", width=2)
    # fallen log at the left
    s.outlined("rect", 200, 1380, 520, 110, fill="#6a4a2a", rx=50, width=4)
    s.outlined("ellipse", 720, 1435, 40, 55, fill="#b88a5a", width=3)
    s.ellipse(720, 1435, 20, 28, "none", stroke="#6a4a2a", stroke_width=3)
    for _ in range(20 + 10 * look.clutter):   # ferns and stones
        x, y = s.rng.uniform(0, MAP), s.rng.uniform(1150, MAP)
        if 480 < x < 1560 and y > 1200:
            continue
        s.ellipse(x, y, s.rng.uniform(20, 50), s.rng.uniform(10, 22), shade(ground, -0.3), opacity=0.7)
    weather_in(s, look, 0, 0, MAP, MAP)
    a = {"log": Anchor(260, 680, 1388, 0.95, 30), "lantern": Anchor(1380, 1500, 1000, 0.8, 26),
         "path": Anchor(700, 1350, 1480, 1.0, 36), "path_front": Anchor(520, 1540, 1640, 1.1, 42),
         "ground_left": Anchor(180, 700, 1640, 1.0, 38), "ground_right": Anchor(1380, 1860, 1600, 1.0, 38),
         "tree": Anchor(300, 360, 1000, 1.0, 16, hang=True)}
    finish(s, look)
    return a


def shrine(s, look):
    """A wooden shrine hall: altar with an incense burner, red pillars, paper lanterns."""
    wall(s, look, 1240, "planks")
    P = P_ROOM
    red = mix(look.c("cloth"), "#b03020", 0.6)
    for x in (140, 1860):
        s.rect(x - 50, 0, 100, 1400, s.lin(x - 50, 0, x + 50, 0, [(0, shade(red, 0.2)), (1, shade(red, -0.3))]),
               stroke=OUTLINE, stroke_width=4)
    s.rect(0, 120, MAP, 60, shade(look.c("trim"), -0.1), stroke=OUTLINE, stroke_width=3)
    # the altar cabinet with a hanging curtain and two candles
    altar = box(s, P, -3.6, 3.6, ROOM_FLOOR, -1.8, 9.0, 9.8, shade(look.c("wood"), -0.1))
    (ax, ay), (bx, _), _, (_, dy) = altar
    s.rect(ax + 20, ay + 20, bx - ax - 40, 80, look.c("accent"), opacity=0.85)
    box(s, P, -1.6, 1.6, -1.8, 0.8, 9.6, 9.9, shade(look.c("wood"), 0.1))
    for x in (-2.6, 2.6):
        cx, cy = P.p(x, -1.8, 9.3)
        s.outlined("rect", cx - 10, cy - 90, 20, 90, fill="#f0e8d8", width=2)
        if look.lit or True:
            s.glow(cx, cy - 100, 60, "#ffc870", 0.6)
            s.ellipse(cx, cy - 100, 6, 12, "#ffd890")
    for x in (560, 1488):   # paper lanterns
        s.line(x, 180, x, 320, "#1a1a1a", 3)
        s.outlined("ellipse", x, 400, 80, 100, fill=mix(red, "#ffffff", 0.2), width=3)
        for y in (340, 400, 460):
            s.line(x - 70, y, x + 70, y, shade(red, -0.4), 2, opacity=0.6)
        if look.lit:
            s.glow(x, 400, 200, "#ffc870", 0.35)
    wear_marks(s, look, (250, 200, 1800, 1200))
    planks_floor(s, 1240, MAP, look.c("floor_b"))
    # the bronze incense burner on its stone plinth: a round-bellied pot on three legs
    burner = box(s, P, -1.2, 1.2, ROOM_FLOOR, -3.0, 6.4, 7.2, "#7a7468", light=0.05)
    (bx0, by0), (bx1, _), _, _ = burner
    cx, top = (bx0 + bx1) / 2, by0
    bronze = s.lin(cx - 150, 0, cx + 150, 0, [(0, "#c8a050"), (0.45, "#8a6428"), (1, "#4a3010")])
    for dx in (-110, 0, 110):
        s.outlined("rect", cx + dx - 10, top - 40, 20, 40, fill="#5a4018", width=2)
    s.outlined("path", f"M{cx - 150},{top - 150} Q{cx - 160},{top - 40} {cx},{top - 36} Q{cx + 160},{top - 40} "
                       f"{cx + 150},{top - 150} Z", fill=bronze, width=3)
    s.outlined("ellipse", cx, top - 150, 150, 26, fill="#6a4a1a", width=3)
    s.ellipse(cx, top - 150, 126, 18, "#2a1a08")
    for dx in (-170, 170):
        s.outlined("rect", cx + dx - 16, top - 200, 32, 60, fill=bronze, rx=10, width=2)
    s.path(f"M{cx - 120},{top - 120} Q{cx},{top - 100} {cx + 120},{top - 120}", "none", stroke="#e8c878",
           stroke_width=3, opacity=0.6)
    for i in range(3):   # incense sticks and their smoke
        x = cx - 30 + i * 30
        s.line(x, top - 150, x + (i - 1) * 6, top - 230, "#8a3020", 4)
        s.circle(x + (i - 1) * 6, top - 232, 4, "#ffb040")
        s.polyline([(x + (i - 1) * 6, top - 236), (x + 14, top - 330), (x - 12, top - 430), (x + 8, top - 520)],
                   "#d8d8d0", 5, opacity=0.3)
    s.glow(cx, top - 240, 120, "#ffc870", 0.3 if look.lit else 0.15)
    for x0 in (-6.0, 3.6):   # cushions
        box(s, P, x0, x0 + 2.2, ROOM_FLOOR, -3.7, 5.6, 6.8, look.c("cloth"), light=0.1)
    a = {"altar": top_anchor(P, -3.6, 3.6, -1.8, 9.4, 26), "shelf": top_anchor(P, -1.6, 1.6, 0.8, 9.75, 24),
         "burner": Anchor(P.p(-1.2, -3.0, 6.4)[0] + 40, P.p(1.2, -3.0, 6.4)[0] - 40, P.p(0, -3.0, 6.4)[1] + 4, 0.9,
                          36),
         "cushion_left": top_anchor(P, -6.0, -3.8, -3.7, 6.2, 36), "cushion_right": top_anchor(P, 3.6, 5.8, -3.7, 6.2, 36),
         "pillar": Anchor(120, 160, 820, 1.0, 16, hang=True)}
    a.update(_floor_anchors())
    finish(s, look)
    return a


def ward(s, look):
    """A hospital ward: tiled walls, iron beds with curtains, a cabinet and a drip stand."""
    wall(s, look, 1240, "tiles")
    window(s, look, 820, 220, 1240, 760, look.c("metal"), bars=(2, 3))
    wear_marks(s, look, (0, 100, MAP, 1200))
    perspective_floor(s, horizon=760, top=1240, vx=1024, tile_w=140, rows_growth=1.15, colour_a=look.c("floor_a"),
                      colour_b=look.c("floor_b"))
    window_light(s, look, 820, 1240, 1240, spread=0.8)
    P = P_ROOM
    for x0 in (-6.8, 2.6):
        rail = P.p(x0 - 0.2, 2.8, 8.6)
        s.line(rail[0], rail[1], P.p(x0 + 4.4, 2.8, 8.6)[0], rail[1], look.c("metal"), 6)
        for k in range(6):   # a half-drawn curtain
            cx = rail[0] + 40 + k * 46
            s.rect(cx, rail[1], 44, 900, shade(look.c("cloth"), 0.2 + 0.05 * (k % 2)), opacity=0.85)
        box(s, P, x0, x0 + 4.0, -2.9, -2.5, 7.0, 9.6, "#f4f2ec", light=0.05)   # mattress
        box(s, P, x0 + 0.1, x0 + 1.1, -2.5, -2.2, 8.8, 9.5, "#ffffff")         # pillow
        for x in (x0, x0 + 3.9):
            box(s, P, x, x + 0.1, ROOM_FLOOR, -1.8, 7.0, 7.1, look.c("metal"), width=2)
    cab = box(s, P, -1.8, -0.2, ROOM_FLOOR, -2.2, 8.4, 9.2, "#e8e4d8")
    s.rect(cab[0][0] + 20, (cab[0][1] + cab[2][1]) / 2, cab[1][0] - cab[0][0] - 40, 8, look.c("metal"))
    sx, sy = P.p(1.2, -2.0, 7.8)
    s.line(sx, sy - 420, sx, P.p(1.2, ROOM_FLOOR, 7.8)[1], look.c("metal"), 6)
    s.outlined("rect", sx - 30, sy - 460, 60, 90, fill="#d8e8f0", rx=10, width=2)
    lamp(s, look, 1024, 220, "#e8ecf0")
    a = {"bed_left": top_anchor(P, -6.8, -2.8, -2.5, 8.0, 32), "bed_right": top_anchor(P, 2.6, 6.6, -2.5, 8.0, 32),
         "cabinet": top_anchor(P, -1.8, -0.2, -2.2, 8.8, 28, inset=0.1), "window_sill": Anchor(840, 1220, 790, 0.85, 22),
         "wall": Anchor(1300, 1600, 560, 1.0, 14, hang=True)}
    s.rect(800, 770, 460, 22, "#e8e4d8", stroke=OUTLINE, stroke_width=2)
    a.update(_floor_anchors())
    finish(s, look)
    return a


def study(s, look):
    """A study: bookcases, a heavy desk with a lamp, a filing cabinet, a window."""
    wall(s, look, 1240, "stripes")
    P = P_ROOM
    left = shelf_unit(s, look, P, -8.4, -3.6, 9.5, ROOM_FLOOR, 3.2, 4)
    window(s, look, 1120, 260, 1560, 820, look.c("trim"), bars=(2, 2), curtain=look.c("cloth"))
    wall_clutter(s, look, [(1680, 340, 200, 160), (760, 340, 150, 200), (1700, 620, 150, 120)])
    wear_marks(s, look, (0, 100, MAP, 1200))
    planks_floor(s, 1240, MAP, look.c("floor_a"))
    rug(s, look, 1024, 1720, 700, 180)
    window_light(s, look, 1120, 1560, 1240, spread=0.9)
    filing = box(s, P, 5.0, 7.0, ROOM_FLOOR, -1.2, 8.6, 9.5, look.c("metal"))
    for k in range(3):
        y = filing[0][1] + (filing[2][1] - filing[0][1]) * (k + 0.5) / 3
        s.rect((filing[0][0] + filing[1][0]) / 2 - 30, y - 6, 60, 12, shade(look.c("metal"), -0.4))
    desk = box(s, P, -2.6, 2.6, ROOM_FLOOR, -2.6, 6.2, 7.4, look.c("wood"), light=0.05)
    (ax, ay), (bx, _), _, (_, dy) = desk
    for x in (ax + 40, bx - 260):
        s.rect(x, ay + 40, 220, dy - ay - 80, "none", stroke=shade(look.c("wood"), -0.4), stroke_width=4)
    lx, ly = P.p(2.0, -2.6, 7.0)
    s.outlined("rect", lx - 8, ly - 150, 16, 150, fill="#3a3a30", width=2)
    s.outlined("path", f"M{lx - 70},{ly - 140} L{lx + 70},{ly - 140} L{lx + 40},{ly - 210} L{lx - 40},{ly - 210} Z",
               fill=mix(look.c("accent"), "#2a6a3a", 0.6), width=3)
    if look.lit:
        s.glow(lx, ly - 100, 260, "#ffe0a0", 0.4)
    a = {"desk": Anchor(P.p(-2.3, -2.6, 6.8)[0], lx - 110, P.p(0, -2.6, 6.8)[1], 0.95, 34),
         "cabinet": top_anchor(P, 5.0, 7.0, -1.2, 9.0, 24, inset=0.2), "shelf_low": left[1], "shelf_high": left[2],
         "window_sill": Anchor(1140, 1540, 860, 0.85, 22), "wall": Anchor(700, 1000, 620, 1.0, 14, hang=True)}
    s.rect(1100, 840, 480, 22, shade(look.c("trim"), 0.3), stroke=OUTLINE, stroke_width=2)
    a.update(_floor_anchors())
    finish(s, look)
    return a


def inn_bath(s, look):
    """A hot-spring inn's bath house: a steaming stone pool, bamboo fence, wooden deck."""
    sky(s, look, 0, 0, MAP, 900)
    hills(s, 0, MAP, 760, [mix(look.sky[2], "#6a7a80", 0.45), mix(look.sky[2], "#3a4a48", 0.65)])
    for x in range(0, MAP, 56):   # bamboo fence
        s.rect(x, 520, 46, 520, s.lin(x, 0, x + 46, 0, [(0, "#c8b070"), (1, "#8a7040")]), stroke=OUTLINE, stroke_width=2)
        for y in (640, 840):
            s.line(x + 4, y, x + 42, y, "#6a5030", 3)
    s.rect(0, 600, MAP, 20, "#5a4020")
    s.rect(0, 900, MAP, 20, "#5a4020")
    weather_in(s, look, 0, 0, MAP, 520)
    s.rect(0, 1040, MAP, MAP - 1040, s.lin(0, 1040, 0, MAP, [(0, look.c("wood")), (1, shade(look.c("wood"), -0.3))]))
    for y in range(1040, MAP, 60):
        s.line(0, y, MAP, y, shade(look.c("wood"), -0.45), 3, opacity=0.6)
    # the stone pool and its steam
    s.outlined("ellipse", 1024, 1420, 720, 250, fill="#8a8a80", width=5)
    s.ellipse(1024, 1420, 640, 200, s.lin(0, 1240, 0, 1620, [(0, "#8ac8d0"), (1, "#3a7a8a")]))
    for _ in range(18):   # rocks around the rim
        a = s.rng.uniform(0, 2 * math.pi)
        x, y = 1024 + 690 * math.cos(a), 1420 + 235 * math.sin(a)
        s.outlined("ellipse", x, y, s.rng.uniform(40, 70), s.rng.uniform(24, 40), fill=s.rng.choice(["#7a7a70", "#9a9a8e",
                                                                                                     "#6a6a60"]), width=2)
    for i in range(6):
        x = 620 + i * 160
        s.path(f"M{x},1380 Q{x + 60},1240 {x},1120 Q{x - 50},1000 {x + 20},900", "none", stroke="#ffffff",
               stroke_width=30, opacity=0.12, stroke_linecap="round")
    # a low wooden stool and a bucket stand on the deck
    for x0, top in ((200, 1590), (1600, 1580)):
        s.soft_shadow(x0 + 130, top + 140, 170, 26, 0.35)
        s.outlined("rect", x0, top, 260, 42, fill=shade(look.c("wood"), 0.2), width=3)
        for x in (x0 + 20, x0 + 220):
            s.rect(x, top + 42, 20, 96, shade(look.c("wood"), -0.2), stroke=OUTLINE, stroke_width=2)
    if look.lit:
        for x in (300, 1748):
            s.glow(x, 560, 200, "#ffc870", 0.5)
            s.outlined("rect", x - 40, 480, 80, 120, fill="#f8e0a0", width=3)
    a = {"stool_left": Anchor(220, 440, 1592, 0.95, 34), "stool_right": Anchor(1620, 1840, 1582, 0.95, 34),
         "rim_back": Anchor(560, 1480, 1180, 0.85, 30), "deck": Anchor(180, 1860, 1640, 1.1, 42),
         "deck_mid": Anchor(180, 1860, 1120, 0.85, 28), "fence": Anchor(800, 1250, 760, 1.0, 16, hang=True)}
    finish(s, look)
    return a


KITS = {"parlour": parlour, "shop": shop, "street": street, "compartment": compartment, "dining_car": dining_car,
        "corridor": corridor, "luggage_van": luggage_van, "platform": platform, "forest": forest, "shrine": shrine,
        "ward": ward, "study": study, "inn_bath": inn_bath}


def draw(s, kit, look):
    """Draws kit `kit` with `look` into s and returns its anchors (mirrored with the layout)."""
    if kit not in KITS:
        raise SystemExit(f"unknown scene kit '{kit}' (kits: {', '.join(sorted(KITS))})")
    if look.mirror:
        s.open(transform=f"matrix(-1 0 0 1 {MAP} 0)")
    anchors = KITS[kit](s, look)
    # the strip nearest the viewer, under the clue tray at the start view: decoys only
    anchors.setdefault("foreground", Anchor(150, 1900, 1990, 1.15, 46))
    if look.mirror:
        s.close()
        anchors = {k: a.mirrored() for k, a in anchors.items()}
    return anchors
