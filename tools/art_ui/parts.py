"""Shared drawing pieces: frames, rims, ornaments, paper and leather looks, icon glyphs.

Each function draws into an Svg at a given place, so the same glyph serves a small icon,
a reward picture and a decoration on a background.
"""

import math

from svgkit import P, f, rounded_rect_path, poly_path, star_points, gear_path, arc_path, seeded

OUTLINE = P["ink"]


# --- soft shadows: stacked translucent copies stand in for a blur ---------------------

def soft_shadow(s, x, y, w, h, r, spread=10, dy=6, strength=0.32):
    steps = 4
    for i in range(steps):
        g = spread * (steps - i) / steps
        s.path(rounded_rect_path(x - g / 2, y - g / 2 + dy, w + g, h + g, r + g / 2),
               fill=P["ink"], fill_opacity=strength / steps * 1.4)


def rays(s, cx, cy, r, n, half_deg, color=None, strength=0.3, start=0):
    """A sunburst whose rays fade out before their ends, so the burst never shows a hard
    edge where the sprite's box cuts it."""
    paint = s.rad([(0, color or P["gold_pale"], strength), (0.6, color or P["gold_pale"], strength * 0.5),
                   (1, color or P["gold_pale"], 0)], cx=cx, cy=cy, r=r, user=True)
    for i in range(n):
        a = math.radians(start + i * 360.0 / n)
        h = math.radians(half_deg)
        s.path(poly_path([(cx, cy), (cx + r * math.cos(a - h), cy + r * math.sin(a - h)),
                          (cx + r * math.cos(a + h), cy + r * math.sin(a + h))]), fill=paint)


def glow(s, cx, cy, r, color, strength=0.6):
    s.circle(cx, cy, r, fill=s.rad([(0, color, strength), (0.45, color, strength * 0.35), (1, color, 0)]))


# --- frames ---------------------------------------------------------------------------

def gold_rim(s, x, y, w, h, r, width=10, outline=True):
    """The warm metal edge every panel shares: a bevelled gold band."""
    if outline:
        s.path(rounded_rect_path(x, y, w, h, r), fill=OUTLINE)
    s.path(rounded_rect_path(x + 2, y + 2, w - 4, h - 4, r - 2),
           fill=s.lin([(0, P["gold_pale"]), (0.18, P["gold_light"]), (0.5, P["gold"]), (0.82, P["gold_mid"]),
                       (1, P["gold_dark"])]))
    # The band's inner edge catches less light.
    s.path(rounded_rect_path(x + width - 2, y + width - 2, w - 2 * width + 4, h - 2 * width + 4, r - width + 2),
           fill=P["gold_dark"])


def inner_line(s, x, y, w, h, r, color=None, opacity=0.55, width=1.6):
    s.path(rounded_rect_path(x, y, w, h, r), fill="none", stroke=color or P["gold_light"],
           stroke_width=width, stroke_opacity=opacity)


def corner_flourish(s, cx, cy, sx, sy, size=1.0, color=None):
    """A small gold filigree for one corner; (sx, sy) = direction into the panel (+1/-1)."""
    c = color or P["gold_light"]
    k = size

    def pt(x, y):
        return cx + sx * x * k, cy + sy * y * k
    a = pt(0, 0)
    d = "M%s,%s " % (f(a[0]), f(a[1]))
    p1, p2, p3 = pt(30, 2), pt(44, 14), pt(36, 22)
    d += "C%s,%s %s,%s %s,%s " % (f(p1[0]), f(p1[1]), f(p2[0]), f(p2[1]), f(p3[0]), f(p3[1]))
    s.path(d, fill="none", stroke=c, stroke_width=2.4 * k, stroke_linecap="round")
    d = "M%s,%s " % (f(a[0]), f(a[1]))
    p1, p2, p3 = pt(2, 30), pt(14, 44), pt(22, 36)
    d += "C%s,%s %s,%s %s,%s " % (f(p1[0]), f(p1[1]), f(p2[0]), f(p2[1]), f(p3[0]), f(p3[1]))
    s.path(d, fill="none", stroke=c, stroke_width=2.4 * k, stroke_linecap="round")
    dm = [pt(10, 10), pt(16, 4), pt(22, 10), pt(16, 16)]
    dm = [pt(12, 4), pt(18, 10), pt(12, 16), pt(6, 10)]
    s.polygon(dm, fill=c)
    s.circle(*pt(36, 22), 2.6 * k, fill=c)
    s.circle(*pt(22, 36), 2.6 * k, fill=c)


def diamond(s, cx, cy, rx, ry, fill, stroke=None, sw=0):
    s.polygon([(cx, cy - ry), (cx + rx, cy), (cx, cy + ry), (cx - rx, cy)], fill=fill,
              stroke=stroke, stroke_width=sw if stroke else None)


def navy_body(s, x, y, w, h, r):
    s.path(rounded_rect_path(x, y, w, h, r),
           fill=s.lin([(0, P["navy_mid"]), (0.35, P["navy"]), (1, P["navy_deep"])]))
    # A faint teal sheen across the top, like lamplight on lacquer.
    s.path(rounded_rect_path(x + 4, y + 4, w - 8, min(h * 0.35, 120), max(r - 4, 2)),
           fill=s.lin([(0, P["teal_light"], 0.16), (1, P["teal_light"], 0)]))


def paper_body(s, x, y, w, h, r, name="paper", fibres=True):
    s.path(rounded_rect_path(x, y, w, h, r),
           fill=s.lin([(0, P["paper"]), (0.6, P["paper_mid"]), (1, P["paper_dark"])]))
    # Darker rim of old paper: a radial that is clear in the middle.
    s.path(rounded_rect_path(x, y, w, h, r),
           fill=s.rad([(0, P["paper"], 0), (0.72, P["paper"], 0), (1, P["paper_edge"], 0.35)], r=0.72))
    if fibres:
        rnd = seeded(name)
        # Fibres only near the edges, so that stretching the centre never smears them.
        for _ in range(26):
            side = rnd.choice("tblr")
            if side in "tb":
                fx = x + rnd.uniform(r, w - r)
                fy = y + (rnd.uniform(8, 26) if side == "t" else h - rnd.uniform(8, 26))
            else:
                fx = x + (rnd.uniform(8, 26) if side == "l" else w - rnd.uniform(8, 26))
                fy = y + rnd.uniform(r, h - r)
            ang = rnd.uniform(0, math.pi)
            ln = rnd.uniform(4, 10)
            s.line(fx, fy, fx + ln * math.cos(ang), fy + ln * math.sin(ang), stroke=P["paper_edge"],
                   stroke_width=0.8, stroke_opacity=0.45, stroke_linecap="round")


def leather_body(s, x, y, w, h, r, color="leather"):
    base = P[color]
    dark = P["leather_dark"] if color == "leather" else P["red_dark"]
    light = P["leather_light"] if color == "leather" else P["wine_light"]
    s.path(rounded_rect_path(x, y, w, h, r), fill=s.lin([(0, light), (0.45, base), (1, dark)]))
    # Stitching just inside the edge.
    s.path(rounded_rect_path(x + 6, y + 6, w - 12, h - 12, max(r - 5, 2)), fill="none", stroke=P["gold_light"],
           stroke_width=1.6, stroke_dasharray="5 4", stroke_opacity=0.75)


# --- icon glyphs, drawn in a 96 x 96 box, placed with a transform ---------------------

def _outline(sw=5):
    return dict(stroke=OUTLINE, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")


def glyph_energy(s, grey=False):
    pts = [(58, 6), (18, 54), (45, 54), (36, 90), (80, 38), (53, 38), (66, 6)]
    fill = s.lin([(0, P["gold_pale"]), (0.45, "#ffd34d"), (1, "#ef8a1f")]) if not grey else \
        s.lin([(0, P["grey_light"]), (1, P["grey_dark"])])
    s.path(poly_path(pts), fill=fill, **_outline())
    s.path(poly_path([(58, 12), (28, 50), (40, 50), (56, 20)]), fill=P["white"], fill_opacity=0.45)


def glyph_bulb(s):
    s.circle(48, 40, 36, fill=s.rad([(0, "#fff4b8", 0.55), (1, "#ffd34d", 0)]))
    d = "M30,55 C18,43 21,10 48,10 C75,10 78,43 66,55 C61,61 60,64 60,70 H36 C36,64 35,61 30,55 Z"
    s.path(d, fill=s.rad([(0, P["white"]), (0.35, "#fff2a8"), (1, "#f2b530")], r=0.6), **_outline())
    s.path("M40,56 L44,40 L48,48 L52,40 L56,56", fill="none", stroke="#c77a16", stroke_width=2.6,
           stroke_linejoin="round", stroke_linecap="round")
    s.path(rounded_rect_path(35, 68, 26, 10, 3), fill=s.lin([(0, P["grey_light"]), (1, P["grey_dark"])]),
           **_outline(4))
    s.path(rounded_rect_path(38, 78, 20, 9, 4), fill=s.lin([(0, P["grey"]), (1, P["grey_dark"])]), **_outline(4))
    s.path("M34,24 C38,18 44,16 48,16", fill="none", stroke=P["white"], stroke_width=4, stroke_linecap="round",
           stroke_opacity=0.9)


PIECE = ("M22,32 H39 C35,24 37,12 48,12 C59,12 61,24 57,32 H74 V49 C82,45 91,47 91,57 C91,67 82,69 74,65 "
         "V84 H22 Z")


def glyph_piece(s, color="teal"):
    if color == "teal":
        fill = s.lin([(0, P["teal_glow"]), (0.45, P["teal_light"]), (1, P["teal_deep"])])
    elif color == "gold":
        fill = s.lin([(0, P["gold_pale"]), (0.5, P["gold"]), (1, P["gold_dark"])])
    else:
        fill = s.lin([(0, P["grey_light"]), (1, P["grey_dark"])])
    s.path(PIECE, fill=fill, **_outline())
    s.path("M28,38 H40 M28,38 V60", fill="none", stroke=P["white"], stroke_width=4, stroke_linecap="round",
           stroke_opacity=0.55)


def glyph_gear(s):
    outer = gear_path(48, 48, 41, 32, 8, 0.48)
    s.path(outer + " " + _circle_sub(48, 48, 13), fill_rule="evenodd",
           fill=s.lin([(0, P["cream"]), (0.5, P["gold_light"]), (1, P["gold"])]), **_outline())
    s.circle(48, 48, 22, fill="none", stroke=P["gold_dark"], stroke_width=2.5, stroke_opacity=0.6)


def _circle_sub(cx, cy, r):
    return "M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%s Z" % (
        f(cx + r), f(cy), f(r), f(r), f(cx - r), f(cy), f(r), f(r), f(cx + r), f(cy))


def glyph_back(s):
    pts = [(44, 14), (10, 48), (44, 82), (44, 62), (84, 62), (84, 34), (44, 34)]
    s.path(poly_path(pts), fill=s.lin([(0, P["cream"]), (1, P["gold_light"])]), **_outline())
    s.path("M40,22 L18,46", stroke=P["white"], stroke_width=4, stroke_linecap="round", stroke_opacity=0.7)


def glyph_home(s):
    s.path(poly_path([(48, 10), (88, 46), (78, 46), (78, 86), (18, 86), (18, 46), (8, 46)]),
           fill=s.lin([(0, P["cream"]), (1, P["gold_light"])]), **_outline())
    s.path(rounded_rect_path(40, 58, 16, 28, 3), fill=P["leather"], **_outline(3))
    s.rect(64, 20, 10, 16, fill=P["gold_mid"], stroke=OUTLINE, stroke_width=3)


def glyph_close(s):
    for a, b in (((26, 26), (70, 70)), ((70, 26), (26, 70))):
        s.line(*a, *b, stroke=OUTLINE, stroke_width=24, stroke_linecap="round")
    for a, b in (((26, 26), (70, 70)), ((70, 26), (26, 70))):
        s.line(*a, *b, stroke=P["cream"], stroke_width=13, stroke_linecap="round")


def glyph_video(s):
    # A strip of film with a play mark: warm orange so it reads as "watch for a reward".
    s.path(rounded_rect_path(6, 16, 84, 64, 12), fill=s.lin([(0, "#ffb35c"), (0.5, "#f0802a"), (1, "#b5501a")]),
           **_outline())
    for y in (21, 67):
        s.path(rounded_rect_path(10, y, 76, 8, 3), fill=OUTLINE, fill_opacity=0.75)
        for i in range(6):
            s.rect(14 + i * 12.4, y + 2, 6, 4, rx=1, fill=P["cream"], fill_opacity=0.9)
    s.path(poly_path([(40, 35), (60, 48), (40, 61)]), fill=P["white"], stroke=P["white"], stroke_width=5,
           stroke_linejoin="round")


def glyph_lock(s, color="gold"):
    s.path("M30,44 V32 C30,20 38,12 48,12 C58,12 66,20 66,32 V44", fill="none", stroke=OUTLINE,
           stroke_width=15, stroke_linecap="round")
    s.path("M30,44 V32 C30,20 38,12 48,12 C58,12 66,20 66,32 V44", fill="none",
           stroke=s.lin([(0, P["grey_light"]), (1, P["grey"])]), stroke_width=7, stroke_linecap="round")
    body = s.lin([(0, P["gold_pale"]), (0.4, P["gold"]), (1, P["gold_dark"])]) if color == "gold" else \
        s.lin([(0, P["grey_light"]), (1, P["grey_dark"])])
    s.path(rounded_rect_path(18, 42, 60, 46, 10), fill=body, **_outline())
    s.circle(48, 60, 7, fill=P["brown_ink"])
    s.path("M45,62 L43,76 H53 L51,62 Z", fill=P["brown_ink"])
    s.path(rounded_rect_path(24, 47, 48, 8, 4), fill=P["white"], fill_opacity=0.35)


HEART = ("M48,86 C22,68 8,52 8,33 C8,18 19,9 32,9 C40,9 45,13 48,19 C51,13 56,9 64,9 C77,9 88,18 88,33 "
         "C88,52 74,68 48,86 Z")


def glyph_heart(s, grey=False):
    fill = s.lin([(0, "#ff8f8a"), (0.5, P["red"]), (1, P["red_dark"])]) if not grey else \
        s.lin([(0, P["grey_light"]), (0.5, P["grey"]), (1, P["grey_dark"])])
    s.path(HEART, fill=fill, **_outline())
    s.path("M20,30 C20,22 26,17 33,18", fill="none", stroke=P["white"], stroke_width=5, stroke_linecap="round",
           stroke_opacity=0.7)


def glyph_check(s, color="green"):
    pts = [(18, 50), (40, 72), (80, 26)]
    s.polyline(pts, fill="none", stroke=OUTLINE, stroke_width=26, stroke_linecap="round", stroke_linejoin="round")
    s.polyline(pts, fill="none", stroke=s.lin([(0, P["green_light"]), (1, P["green"])]) if color == "green"
               else P["cream"], stroke_width=14, stroke_linecap="round", stroke_linejoin="round")


def glyph_star(s, grey=False):
    pts = star_points(48, 52, 44, 19)
    fill = s.lin([(0, P["gold_pale"]), (0.5, "#ffc940"), (1, "#d98a1c")]) if not grey else \
        s.lin([(0, P["grey_light"]), (1, P["grey_dark"])])
    s.path(poly_path(pts), fill=fill, **_outline())
    s.path(poly_path(star_points(44, 44, 14, 6)), fill=P["white"], fill_opacity=0.45)


def glyph_share(s):
    nodes = [(70, 22), (26, 48), (70, 74)]
    for a, b in ((nodes[0], nodes[1]), (nodes[1], nodes[2])):
        s.line(*a, *b, stroke=OUTLINE, stroke_width=15, stroke_linecap="round")
        s.line(*a, *b, stroke=P["gold_light"], stroke_width=6, stroke_linecap="round")
    for x, y in nodes:
        s.circle(x, y, 14, fill=s.lin([(0, P["cream"]), (1, P["gold"])]), **_outline(5))


def glyph_music(s, on=True):
    col = s.lin([(0, P["cream"]), (1, P["gold_light"])]) if on else s.lin([(0, P["grey_light"]), (1, P["grey"])])
    s.path("M34,68 V20 L78,12 V60", fill="none", stroke=OUTLINE, stroke_width=14, stroke_linejoin="round")
    s.path("M34,68 V20 L78,12 V60", fill="none", stroke=col, stroke_width=6, stroke_linejoin="round")
    s.path("M34,24 L78,16", stroke=OUTLINE, stroke_width=14)
    for cx, cy in ((24, 70), (68, 62)):
        s.ellipse(cx, cy, 14, 11, fill=col, transform="rotate(-20 %s %s)" % (cx, cy), **_outline())
    if not on:
        off_slash(s)


def glyph_sound(s, on=True):
    col = s.lin([(0, P["cream"]), (1, P["gold_light"])]) if on else s.lin([(0, P["grey_light"]), (1, P["grey"])])
    s.path(poly_path([(12, 36), (28, 36), (50, 16), (50, 80), (28, 60), (12, 60)]), fill=col, **_outline())
    if on:
        for r in (16, 28):
            d = arc_path(52, 48, r, -50, 50)
            s.path(d, fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round")
            s.path(d, fill="none", stroke=P["cream"], stroke_width=5, stroke_linecap="round")
    else:
        for a, b in (((62, 36), (84, 60)), ((84, 36), (62, 60))):
            s.line(*a, *b, stroke=OUTLINE, stroke_width=14, stroke_linecap="round")
            s.line(*a, *b, stroke=P["red"], stroke_width=6, stroke_linecap="round")


def glyph_vibration(s, on=True):
    col = s.lin([(0, P["cream"]), (1, P["gold_light"])]) if on else s.lin([(0, P["grey_light"]), (1, P["grey"])])
    s.path(rounded_rect_path(32, 12, 32, 72, 8), fill=col, **_outline())
    s.path(rounded_rect_path(37, 20, 22, 50, 3), fill=P["navy_light"] if on else P["grey_dark"])
    s.circle(48, 77, 3, fill=OUTLINE)
    if on:
        for sx in (-1, 1):
            x0 = 48 + sx * 26
            pts = [(x0, 26), (x0 + sx * 8, 36), (x0, 46), (x0 + sx * 8, 56), (x0, 66)]
            s.polyline(pts, fill="none", stroke=OUTLINE, stroke_width=10, stroke_linecap="round",
                       stroke_linejoin="round")
            s.polyline(pts, fill="none", stroke=P["cream"], stroke_width=4, stroke_linecap="round",
                       stroke_linejoin="round")
    else:
        off_slash(s)


def off_slash(s):
    s.line(14, 14, 82, 82, stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
    s.line(14, 14, 82, 82, stroke=P["red"], stroke_width=7, stroke_linecap="round")


def glyph_plus(s):
    s.path(rounded_rect_path(10, 10, 76, 76, 22), fill=s.lin([(0, P["green_light"]), (0.5, P["green"]),
                                                               (1, P["green_dark"])]), **_outline())
    s.path(rounded_rect_path(16, 15, 64, 22, 11), fill=P["white"], fill_opacity=0.25)
    for a, b in (((48, 28), (48, 68)), ((28, 48), (68, 48))):
        s.line(*a, *b, stroke=P["cream"], stroke_width=11, stroke_linecap="round")


def glyph_no_network(s):
    for r in (14, 28, 42):
        d = arc_path(48, 78, r, 225, 315)
        s.path(d, fill="none", stroke=OUTLINE, stroke_width=13, stroke_linecap="round")
        s.path(d, fill="none", stroke=P["grey_light"], stroke_width=6, stroke_linecap="round")
    s.circle(48, 78, 7, fill=P["grey_light"], **_outline(4))
    off_slash(s)


def glyph_magnifier(s, lens_fill=None):
    s.line(60, 60, 84, 84, stroke=OUTLINE, stroke_width=20, stroke_linecap="round")
    s.line(60, 60, 84, 84, stroke=s.lin([(0, P["leather_light"]), (1, P["leather_dark"])]), stroke_width=11,
           stroke_linecap="round")
    s.circle(42, 42, 30, fill=OUTLINE)
    s.circle(42, 42, 26, fill=s.lin([(0, P["gold_pale"]), (0.5, P["gold"]), (1, P["gold_dark"])]))
    s.circle(42, 42, 20, fill=lens_fill or s.rad([(0, P["teal_glow"]), (0.7, P["teal_light"]), (1, P["teal"])]))
    s.path("M30,34 C32,28 37,25 42,25", fill="none", stroke=P["white"], stroke_width=4, stroke_linecap="round",
           stroke_opacity=0.85)


GLYPHS = {
    "energy": glyph_energy, "tip": glyph_bulb, "piece": glyph_piece, "settings": glyph_gear,
    "back": glyph_back, "home": glyph_home, "close": glyph_close, "video": glyph_video, "lock": glyph_lock,
    "heart": glyph_heart, "heart_grey": lambda s: glyph_heart(s, grey=True), "check": glyph_check,
    "star": glyph_star, "share": glyph_share, "music_on": glyph_music,
    "music_off": lambda s: glyph_music(s, on=False), "sound_on": glyph_sound,
    "sound_off": lambda s: glyph_sound(s, on=False), "vibration_on": glyph_vibration,
    "vibration_off": lambda s: glyph_vibration(s, on=False), "plus": glyph_plus,
    "no_network": glyph_no_network, "magnifier": glyph_magnifier,
}


def place_glyph(s, name, x, y, size):
    """Draws a 96-box glyph scaled into a square at (x, y) of side `size`."""
    k = size / 96.0
    s.open(transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(k)))
    GLYPHS[name](s)
    s.close()
