"""Big pictures: chapter cards, level cards, the home and loading backgrounds, bars.

Each chapter has its own colour world, used on its card and its loading screen:
  KestE - teal harbour at night (the first chapter),
  KestU - plum and wine, a theatre after the show,
  KestT - amber and forest green, an old library with a station clock.
"""

import math

from svgkit import Svg, P, f, rounded_rect_path, poly_path, star_points, seeded, arc_path
import parts
from parts import OUTLINE
import figures

WORLD = {
    "kest_e": dict(sky=("#0c2a3a", "#145564", "#2d8a8a"), deep="#082029", glow=P["teal_glow"], accent=P["gold_light"]),
    "kest_u": dict(sky=("#2a0f24", "#5a1f3e", "#8c3a55"), deep="#1a0814", glow="#ffc9a0", accent=P["gold_light"]),
    "kest_t": dict(sky=("#2a1c0c", "#5a3d16", "#9a6a2a"), deep="#1a1206", glow="#ffe3a0", accent=P["gold_pale"]),
}


def gold_ring_frame(s, x, y, w, h, r, width):
    """A frame drawn last so it covers whatever pokes past the card's edge."""
    outer = rounded_rect_path(x, y, w, h, r)
    inner = rounded_rect_path(x + width, y + width, w - 2 * width, h - 2 * width, r - width)
    s.path(outer + " " + inner, fill_rule="evenodd", fill=OUTLINE)
    outer2 = rounded_rect_path(x + 2, y + 2, w - 4, h - 4, r - 2)
    inner2 = rounded_rect_path(x + width - 2, y + width - 2, w - 2 * width + 4, h - 2 * width + 4, r - width + 2)
    s.path(outer2 + " " + inner2, fill_rule="evenodd",
           fill=s.lin([(0, P["gold_pale"]), (0.3, P["gold_light"]), (0.6, P["gold"]), (1, P["gold_dark"])]))


def stars_field(s, name, x0, y0, w, h, n, max_r=1.8, opacity=0.8):
    rnd = seeded(name)
    for _ in range(n):
        x, y = x0 + rnd.uniform(0, w), y0 + rnd.uniform(0, h)
        r = rnd.uniform(0.6, max_r)
        s.circle(x, y, r, fill=P["cream"], fill_opacity=rnd.uniform(0.3, opacity))
    for _ in range(max(1, n // 25)):
        x, y = x0 + rnd.uniform(0, w), y0 + rnd.uniform(0, h)
        s.path(poly_path(star_points(x, y, 6, 1.4, 4, -90)), fill=P["cream"], fill_opacity=0.85)


def skyline(s, name, x0, x1, base, min_h, max_h, color, windows=None, step=(26, 60)):
    rnd = seeded(name)
    x = x0
    pts = [(x0, base)]
    wins = []
    while x < x1:
        bw = rnd.uniform(*step)
        bh = rnd.uniform(min_h, max_h)
        top = base - bh
        kind = rnd.random()
        pts.append((x, top))
        if kind < 0.2:
            pts.append((x + bw / 2, top - bw * 0.45))
        elif kind < 0.35:
            pts.append((x + bw * 0.3, top))
            pts.append((x + bw * 0.3, top - 14))
            pts.append((x + bw * 0.42, top - 14))
            pts.append((x + bw * 0.42, top))
        pts.append((x + bw, top))
        if windows:
            for wy in range(int(top + 10), int(base - 8), 16):
                for wx in range(int(x + 6), int(x + bw - 8), 12):
                    if rnd.random() < 0.16:
                        wins.append((wx, wy))
        x += bw
    pts.append((x1, base))
    s.path(poly_path(pts), fill=color)
    for wx, wy in wins:
        s.rect(wx, wy, 5, 7, fill=windows, fill_opacity=0.85)


def moon(s, cx, cy, r):
    parts.glow(s, cx, cy, r * 3, P["gold_pale"], 0.35)
    s.circle(cx, cy, r, fill=s.rad([(0, "#fffbe8"), (0.8, "#f7e7b4"), (1, "#e8cf8a")]))
    for dx, dy, cr in ((-0.3, -0.2, 0.18), (0.25, 0.1, 0.12), (-0.05, 0.35, 0.1)):
        s.circle(cx + dx * r, cy + dy * r, cr * r, fill="#e3cc8a", fill_opacity=0.55)


# --- chapter cards --------------------------------------------------------------------

def card_scene(s, key, x, y, w, h):
    wd = WORLD[key]
    s.rect(x, y, w, h, fill=s.lin([(0, wd["sky"][0]), (0.6, wd["sky"][1]), (1, wd["sky"][2])], x1=0, y1=0, x2=1, y2=1))
    if key == "kest_e":
        stars_field(s, "cardE", x, y, w * 0.6, h * 0.5, 40)
        moon(s, x + 330, y + 70, 30)
        skyline(s, "cardE-far", x, x + w, y + h - 70, 30, 90, "#0d3a46", windows=P["gold_light"])
        # Lighthouse on a rock with its beam.
        s.path(poly_path([(x + 40, y + h), (x + 60, y + h - 120), (x + 84, y + h - 120), (x + 104, y + h)]),
               fill="#0a2a33")
        s.path(poly_path([(x + 72, y + h - 150), (x + 330, y + h - 210), (x + 330, y + h - 120)]),
               fill=s.lin([(0, P["gold_pale"], 0.45), (1, P["gold_pale"], 0)], x1=0, y1=0, x2=1, y2=0))
        s.rect(x + 60, y + h - 160, 24, 40, fill=P["gold_light"])
        s.path(poly_path([(x + 56, y + h - 160), (x + 72, y + h - 180), (x + 88, y + h - 160)]), fill="#0a2a33")
        s.rect(x, y + h - 60, w, 60, fill=s.lin([(0, "#0f4a52", 0.9), (1, "#061a20")]))
        for i in range(8):
            s.line(x + 120 + i * 30, y + h - 48 + (i % 3) * 12, x + 150 + i * 30, y + h - 48 + (i % 3) * 12,
                   stroke=P["teal_glow"], stroke_width=2, stroke_opacity=0.35, stroke_linecap="round")
    elif key == "kest_u":
        # Stage curtains and a spotlight.
        s.path(poly_path([(x + 200, y), (x + 300, y), (x + 420, y + h), (x + 80, y + h)]),
               fill=s.lin([(0, wd["glow"], 0.35), (1, wd["glow"], 0.05)]))
        s.ellipse(x + 250, y + h - 28, 150, 26, fill=wd["glow"], fill_opacity=0.25)
        for side in (0,):
            for i in range(5):
                cx = x + 20 + i * 26
                s.path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
                    cx - 16, y, cx - 22, y + h * 0.4, cx - 6, y + h * 0.8, cx - 14, y + h,
                    cx + 14, y + h, cx + 6, y + h * 0.8, cx + 22, y + h * 0.4, cx + 16, y)),
                    fill=s.lin([(0, "#b3344a"), (0.5, "#8a2038"), (1, "#4a0f1e")], x1=0, y1=0, x2=1, y2=0),
                    fill_opacity=0.9)
        s.path("M%s,%s H%s V%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
            x, y, x + w, y + 30, x + w * 0.7, y + 56, x + w * 0.3, y + 56, x, y + 30)),
            fill=s.lin([(0, "#c23a52"), (1, "#6a1428")]))
        for i in range(9):
            s.circle(x + 40 + i * 70, y + 34 + (10 if i % 2 else 0), 6, fill=P["gold"], stroke=OUTLINE, stroke_width=1.5)
        stars_field(s, "cardU", x + 140, y + 60, 220, 80, 14, opacity=0.6)
    else:
        # Library shelves and a big station clock.
        for row in range(3):
            yy = y + 40 + row * 80
            s.rect(x, yy + 60, 380, 10, fill="#3a240e")
            rnd = seeded("shelf%d" % row)
            bx = x + 8
            while bx < x + 370:
                bw = rnd.uniform(10, 22)
                bh = rnd.uniform(36, 58)
                col = rnd.choice(["#7a3a24", "#4d6a3a", "#a0782a", "#5a2a3a", "#2f4a5a", "#8a5a2a"])
                s.rect(bx, yy + 60 - bh, bw - 2, bh, fill=col, fill_opacity=0.75)
                s.rect(bx + 2, yy + 64 - bh, bw - 6, 3, fill=P["gold_light"], fill_opacity=0.5)
                bx += bw
        s.rect(x, y, w, h, fill=s.lin([(0, wd["sky"][0], 0.1), (1, wd["sky"][0], 0.55)], x1=0, y1=0, x2=1, y2=0))
        cx, cy = x + 330, y + 90
        parts.glow(s, cx, cy, 90, wd["glow"], 0.35)
        s.circle(cx, cy, 50, fill=OUTLINE)
        s.circle(cx, cy, 46, fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]))
        s.circle(cx, cy, 39, fill=s.rad([(0, P["cream"]), (1, P["paper_mid"])]))
        for i in range(12):
            a = math.radians(i * 30)
            s.line(cx + 32 * math.cos(a), cy + 32 * math.sin(a), cx + 37 * math.cos(a), cy + 37 * math.sin(a),
                   stroke=OUTLINE, stroke_width=2.5 if i % 3 == 0 else 1.5)
        s.line(cx, cy, cx + 14, cy - 18, stroke=OUTLINE, stroke_width=3.5, stroke_linecap="round")
        s.line(cx, cy, cx - 4, cy + 26, stroke=OUTLINE, stroke_width=2.5, stroke_linecap="round")
        s.circle(cx, cy, 3.5, fill=P["wine"])


def chapter_card(key, grey=False):
    w, h = 640, 300
    s = Svg(w, h, "chapter card " + key)
    parts.soft_shadow(s, 8, 8, w - 16, h - 18, 28, spread=10, dy=5)
    card_scene(s, key, 14, 14, w - 28, h - 30)
    # Soft vignette so the text plate and the figure stand out.
    s.rect(14, 14, w - 28, h - 30, fill=s.rad([(0, P["ink"], 0), (0.7, P["ink"], 0.15), (1, P["ink"], 0.55)], r=0.75))
    figures.bust(s, key, 392, 30, 0.86)
    # Text plate: chapter name and progress go here.
    s.path(rounded_rect_path(36, 150, 330, 112, 18), fill=P["ink"], fill_opacity=0.55)
    s.path(rounded_rect_path(36, 150, 330, 112, 18), fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.8)
    s.line(56, 206, 346, 206, stroke=P["gold"], stroke_width=1.5, stroke_opacity=0.6)
    parts.diamond(s, 201, 206, 8, 5, P["gold_light"])
    gold_ring_frame(s, 8, 8, w - 16, h - 18, 28, 9)
    for cx, cy, sx, sy in ((28, 28, 1, 1), (w - 28, 28, -1, 1), (28, h - 38, 1, -1), (w - 28, h - 38, -1, -1)):
        parts.corner_flourish(s, cx, cy, sx, sy, size=0.6)
    return s


def chapter_card_locked():
    w, h = 640, 300
    s = Svg(w, h, "chapter locked veil")
    s.path(rounded_rect_path(17, 17, w - 34, h - 36, 20), fill=P["ink"], fill_opacity=0.62)
    # Two chains crossing the card.
    for (x0, y0, x1, y1) in ((30, 40, 610, 250), (30, 250, 610, 40)):
        n = 16
        for i in range(n + 1):
            t = i / n
            cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
            hor = i % 2 == 0
            s.ellipse(cx, cy, 20 if hor else 18, 10 if hor else 5, fill="none", stroke=OUTLINE, stroke_width=8,
                      transform="rotate(%s %s %s)" % (f(ang), f(cx), f(cy)))
            s.ellipse(cx, cy, 20 if hor else 18, 10 if hor else 5, fill="none",
                      stroke=P["grey_light"] if hor else P["grey"], stroke_width=4,
                      transform="rotate(%s %s %s)" % (f(ang), f(cx), f(cy)))
    parts.glow(s, 320, 145, 90, P["gold_light"], 0.3)
    parts.place_glyph(s, "lock", 260, 85, 120)
    return s


# --- level cards ----------------------------------------------------------------------

def level_card_frame():
    w, h = 440, 600
    s = Svg(w, h, "level card frame")
    win = rounded_rect_path(30, 30, 380, 440, 14)
    s.path(rounded_rect_path(2, 6, w - 4, h - 6, 30) + " " + win, fill_rule="evenodd", fill=P["ink"], fill_opacity=0.4)
    s.path(rounded_rect_path(2, 2, w - 4, h - 8, 30) + " " + win, fill_rule="evenodd", fill=OUTLINE)
    s.path(rounded_rect_path(5, 5, w - 10, h - 14, 27) + " " + rounded_rect_path(27, 27, 386, 446, 16),
           fill_rule="evenodd", fill=s.lin([(0, P["gold_pale"]), (0.4, P["gold"]), (1, P["gold_dark"])]))
    s.path(rounded_rect_path(14, 14, w - 28, h - 32, 20) + " " + rounded_rect_path(24, 24, 392, 452, 18),
           fill_rule="evenodd", fill=s.lin([(0, P["leather_light"]), (0.5, P["leather"]), (1, P["leather_dark"])]))
    s.path(rounded_rect_path(29, 29, 382, 442, 14), fill="none", stroke=OUTLINE, stroke_width=3)
    # Plate under the picture with a seal for the number.
    s.path(rounded_rect_path(40, 488, 360, 76, 14), fill=s.lin([(0, P["paper"]), (1, P["paper_dark"])]),
           stroke=OUTLINE, stroke_width=3)
    s.circle(220, 488, 30, fill=s.lin([(0, P["wine_light"]), (1, P["red_dark"])]), stroke=P["gold"], stroke_width=4)
    s.circle(220, 488, 22, fill="none", stroke=P["gold_light"], stroke_width=1.5, stroke_dasharray="3 3")
    for x in (60, 380):
        parts.diamond(s, x, 526, 8, 6, P["gold_dark"])
    return s


def level_card_end():
    w, h = 440, 600
    s = Svg(w, h, "level card end")
    s.path(rounded_rect_path(2, 6, w - 4, h - 6, 30), fill=P["ink"], fill_opacity=0.4)
    s.path(rounded_rect_path(2, 2, w - 4, h - 8, 30), fill=OUTLINE)
    s.path(rounded_rect_path(5, 5, w - 10, h - 14, 27), fill=s.lin([(0, P["gold_pale"]), (0.4, P["gold"]), (1, P["gold_dark"])]))
    s.path(rounded_rect_path(14, 14, w - 28, h - 32, 20), fill=s.lin([(0, P["navy_mid"]), (0.6, P["navy"]), (1, P["navy_deep"])]))
    stars_field(s, "endcard", 20, 20, 400, 200, 30)
    # A closed case file, tied with string, with a question mark seal.
    s.path("M90,150 H190 L210,170 H350 V440 H90 Z", fill=s.lin([(0, "#c99a52"), (1, "#8a6030")]), stroke=OUTLINE,
           stroke_width=4, stroke_linejoin="round")
    s.path(rounded_rect_path(80, 180, 280, 270, 10), fill=s.lin([(0, "#e2b66a"), (0.6, "#c9964a"), (1, "#9a6a32")]),
           stroke=OUTLINE, stroke_width=4)
    s.path(rounded_rect_path(100, 200, 120, 30, 4), fill=P["paper"], stroke=OUTLINE, stroke_width=2)
    s.line(110, 215, 200, 215, stroke=P["paper_edge"], stroke_width=2)
    s.line(80, 315, 360, 315, stroke=P["wine"], stroke_width=5)
    s.circle(220, 315, 50, fill=P["ink"], fill_opacity=0.3)
    s.circle(220, 312, 48, fill=s.rad([(0, P["wine_light"]), (1, P["red_dark"])]), stroke=OUTLINE, stroke_width=4)
    s.circle(220, 312, 38, fill="none", stroke=P["gold_light"], stroke_width=2, stroke_dasharray="4 3")
    # Question mark as a stroked path.
    qm = "M202,296 C202,280 238,276 238,296 C238,310 220,310 220,326"
    s.path(qm, fill="none", stroke=OUTLINE, stroke_width=14, stroke_linecap="round")
    s.path(qm, fill="none", stroke=P["gold_light"], stroke_width=8, stroke_linecap="round")
    s.circle(220, 342, 6.5, fill=P["gold_light"], stroke=OUTLINE, stroke_width=2.5)
    for x, y, r in ((70, 120, 12), (370, 110, 9), (380, 470, 10), (64, 460, 8)):
        s.path(poly_path(star_points(x, y, r, r * 0.35, 4, -90)), fill=P["gold_pale"])
    s.path(rounded_rect_path(40, 496, 360, 70, 14), fill=P["ink"], fill_opacity=0.5, stroke=P["gold"], stroke_width=2)
    return s


def pass_banner():
    w, h = 560, 220
    s = Svg(w, h, "pass banner")
    cx, cy = 280, 96
    parts.glow(s, cx, cy, 96, P["gold_light"], 0.5)
    parts.rays(s, cx, cy, 96, 16, 4, strength=0.4)
    # Laurel branches.
    for sx in (-1, 1):
        for i in range(7):
            t = i / 6
            ang = math.radians(200 - t * 110) if sx == -1 else math.radians(-20 + t * 110)
            lx, ly = cx + 120 * math.cos(ang) * 1.25, cy + 20 + 90 * math.sin(ang) * -1 * -1
            lx = cx + sx * (150 - 40 * math.sin(t * math.pi)) * (1 - 0.25 * t)
            ly = cy + 70 - t * 110
            rot = sx * (30 + t * 40)
            s.ellipse(lx, ly, 22, 9, fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]), stroke=OUTLINE,
                      stroke_width=2, transform="rotate(%s %s %s)" % (f(rot), f(lx), f(ly)))
    # Three stars above.
    for dx, dy, r in ((-70, 30, 30), (0, 10, 40), (70, 30, 30)):
        s.path(poly_path(star_points(cx + dx, cy - 20 + dy, r, r * 0.45)), fill=s.lin([(0, P["gold_pale"]), (1, "#e09a22")]),
               stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
    # Ribbon band for the title text.
    s.path("M40,140 H520 L500,172 L520,204 H40 L60,172 Z", fill=OUTLINE)
    s.path("M46,144 H514 L496,172 L514,200 H46 L64,172 Z", fill=s.lin([(0, P["wine_light"]), (0.5, P["wine"]), (1, P["red_dark"])]))
    s.path("M46,144 H514 L506,156 H54 Z", fill=P["white"], fill_opacity=0.15)
    return s


# --- full screens ---------------------------------------------------------------------

def night_sky(s, w, h, top, mid, low, name, star_h=600):
    s.rect(0, 0, w, h, fill=s.lin([(0, top), (0.55, mid), (1, low)]))
    stars_field(s, name, 0, 0, w, star_h, 110, max_r=2.0)


def home_bg():
    w, h = 720, 1280
    s = Svg(w, h, "home background")
    night_sky(s, w, h, "#070e1a", P["navy"], P["teal_deep"], "home", star_h=700)
    moon(s, 560, 190, 64)
    skyline(s, "home-far", -10, w + 10, 820, 60, 200, "#16304a", windows=P["gold_light"], step=(30, 70))
    s.rect(0, 760, w, 120, fill=s.lin([(0, P["teal_light"], 0), (0.5, P["teal_light"], 0.16), (1, P["teal_light"], 0)]))
    skyline(s, "home-near", -10, w + 10, 940, 40, 150, "#0c1c2e", windows="#ffd27a", step=(50, 110))
    # Street level: a lamp post with a warm pool of light.
    s.rect(0, 930, w, 350, fill=s.lin([(0, "#0a1626"), (1, "#05090f")]))
    for lx in (120, 600):
        parts.glow(s, lx, 760, 130, "#ffd98a", 0.42)
        s.rect(lx - 4, 770, 8, 200, fill="#05090f")
        s.path(poly_path([(lx - 18, 770), (lx + 18, 770), (lx + 12, 740), (lx - 12, 740)]), fill="#05090f")
        s.rect(lx - 10, 744, 20, 22, fill="#ffe7a8")
        s.ellipse(lx, 975, 110, 18, fill="#ffd98a", fill_opacity=0.18)
    # Footprints leading across the cobbles.
    rnd = seeded("steps")
    for i in range(9):
        t = i / 8
        x = 90 + t * 540
        y = 1200 - math.sin(t * math.pi) * 160 + (i % 2) * 22
        s.ellipse(x, y, 11, 19, fill=P["gold_light"], fill_opacity=0.14 + 0.02 * rnd.random(),
                  transform="rotate(%s %s %s)" % (f(70 + rnd.uniform(-6, 6)), f(x), f(y)))
    return s


def footprints(s, name, pts, opacity=0.12):
    rnd = seeded(name)
    for i, (x, y, ang) in enumerate(pts):
        off = 12 if i % 2 else -12
        px = x + off * math.cos(math.radians(ang + 90))
        py = y + off * math.sin(math.radians(ang + 90))
        s.ellipse(px, py, 10, 17, fill=P["gold_light"], fill_opacity=opacity + 0.03 * rnd.random(),
                  transform="rotate(%s %s %s)" % (f(ang + 90), f(px), f(py)))
        s.ellipse(px + 16 * math.cos(math.radians(ang)), py + 16 * math.sin(math.radians(ang)), 8, 7,
                  fill=P["gold_light"], fill_opacity=opacity)


def loading_bg(key):
    w, h = 720, 1280
    s = Svg(w, h, "loading " + key)
    if key == "normal":
        night_sky(s, w, h, "#070e1a", P["navy"], P["navy_mid"], "load-n", star_h=1280)
        # A big faint magnifier ring, the game's emblem, behind the logo area.
        parts.glow(s, 360, 560, 330, P["teal_light"], 0.2)
        s.circle(360, 560, 220, fill="none", stroke=P["gold"], stroke_width=18, stroke_opacity=0.18)
        s.circle(360, 560, 196, fill="none", stroke=P["gold_light"], stroke_width=3, stroke_opacity=0.2)
        s.line(516, 716, 640, 840, stroke=P["gold"], stroke_width=46, stroke_linecap="round", stroke_opacity=0.14)
        pts = []
        for i in range(14):
            t = i / 13
            x = 80 + 560 * t
            y = 1080 - 90 * math.sin(t * math.pi * 1.5)
            ang = math.degrees(math.atan2(-90 * 1.5 * math.pi * math.cos(t * math.pi * 1.5) / 560, 1))
            pts.append((x, y, ang))
        footprints(s, "load-n", pts, opacity=0.14)
        return s
    wd = WORLD[key]
    s.rect(0, 0, w, h, fill=s.lin([(0, wd["deep"]), (0.45, wd["sky"][0]), (0.8, wd["sky"][1]), (1, wd["sky"][2])]))
    if key == "kest_e":
        stars_field(s, "load-e", 0, 0, w, 640, 120)
        moon(s, 180, 220, 70)
        skyline(s, "load-e-far", -10, w + 10, 760, 80, 240, "#0d3a46", windows=P["gold_light"], step=(30, 80))
        # Lighthouse at the right with its sweeping beam.
        s.path(poly_path([(560, 760), (590, 420), (640, 420), (670, 760)]), fill="#08242c")
        for yy in (480, 560, 640):
            s.path(poly_path([(585 - (yy - 420) * 0.02, yy), (645 + (yy - 420) * 0.02, yy), (648 + (yy - 420) * 0.02, yy + 30),
                              (582 - (yy - 420) * 0.02, yy + 30)]), fill=P["wine"], fill_opacity=0.8)
        s.path(poly_path([(614, 380), (0, 250), (0, 470)]), fill=s.lin([(0, P["gold_pale"], 0.4), (1, P["gold_pale"], 0)],
                                                                        x1=1, y1=0, x2=0, y2=0))
        s.rect(596, 370, 36, 50, fill="#fff1b0")
        s.path(poly_path([(588, 370), (614, 340), (640, 370)]), fill="#08242c")
        s.rect(0, 760, w, 520, fill=s.lin([(0, "#0f4a52"), (0.4, "#0a3038"), (1, "#041418")]))
        for i in range(16):
            y = 790 + i * 22
            x = 180 + ((i * 37) % 60) - 30
            s.line(x - 40 - i * 4, y, x + 40 + i * 4, y, stroke=P["gold_pale"], stroke_width=3, stroke_opacity=0.35 - i * 0.015,
                   stroke_linecap="round")
    elif key == "kest_u":
        s.path(poly_path([(300, 0), (420, 0), (640, 1050), (80, 1050)]),
               fill=s.lin([(0, wd["glow"], 0.3), (1, wd["glow"], 0.06)]))
        s.ellipse(360, 1040, 300, 60, fill=wd["glow"], fill_opacity=0.22)
        s.rect(0, 1040, w, 240, fill=s.lin([(0, "#5a2a1a"), (1, "#1a0a06")]))
        for i in range(12):
            s.line(i * 64, 1040, i * 64 - 40, 1280, stroke="#2a140a", stroke_width=3)
        for side in (0, 1):
            for i in range(6):
                cx = 30 + i * 34 if side == 0 else w - 30 - i * 34
                s.path("M%s,0 C%s,300 %s,700 %s,1060 L%s,1060 C%s,700 %s,300 %s,0 Z" % tuple(f(v) for v in (
                    cx - 22, cx - 34 + i * 4, cx - 10, cx - 20 + i * 5, cx + 20 + i * 5, cx + 10, cx + 34 - i * 4, cx + 22)),
                    fill=s.lin([(0, "#c23a52"), (0.5, "#8a2038"), (1, "#4a0f1e")], x1=0, y1=0, x2=1, y2=0))
        s.path("M0,0 H720 V90 C540,150 180,150 0,90 Z", fill=s.lin([(0, "#c23a52"), (1, "#6a1428")]))
        for i in range(11):
            s.circle(30 + i * 66, 100 + 22 * math.sin(i / 10 * math.pi), 9, fill=P["gold"], stroke=OUTLINE, stroke_width=2)
        for side in (0, 1):
            x = 150 if side == 0 else w - 150
            s.path("M%s,560 C%s,600 %s,620 %s,640" % (f(x), f(x - 10), f(x + 10), f(x)), fill="none", stroke=P["gold"],
                   stroke_width=8, stroke_linecap="round")
            s.path(poly_path([(x - 14, 640), (x + 14, 640), (x + 20, 690), (x - 20, 690)]), fill=P["gold"], stroke=OUTLINE,
                   stroke_width=2)
        stars_field(s, "load-u", 200, 160, 320, 300, 24, opacity=0.5)
    else:
        s.rect(0, 0, w, h, fill=s.lin([(0, "#1a1006"), (1, "#3a2810")]))
        for side in (0, 1):
            x0 = 0 if side == 0 else w - 170
            s.rect(x0, 0, 170, 1280, fill="#2a1a08")
            for row in range(9):
                yy = 60 + row * 120
                s.rect(x0, yy + 100, 170, 14, fill="#4a2e10")
                rnd = seeded("lib%d%d" % (side, row))
                bx = x0 + 6
                while bx < x0 + 160:
                    bw = rnd.uniform(12, 26)
                    bh = rnd.uniform(60, 96)
                    col = rnd.choice(["#7a3a24", "#4d6a3a", "#a0782a", "#5a2a3a", "#2f4a5a", "#8a5a2a"])
                    s.rect(bx, yy + 100 - bh, bw - 2, bh, fill=col)
                    s.rect(bx + 2, yy + 106 - bh, bw - 6, 4, fill=P["gold_light"], fill_opacity=0.45)
                    bx += bw
            s.rect(x0, 0, 170, 1280, fill=s.lin([(0, P["ink"], 0.1 if side else 0.5), (1, P["ink"], 0.5 if side else 0.1)],
                                               x1=0, y1=0, x2=1, y2=0))
        # Arched window with the big clock face.
        s.path("M200,1040 V300 C200,160 520,160 520,300 V1040 Z", fill=s.lin([(0, "#2a4a5a"), (1, "#5a7a6a")]))
        stars_field(s, "load-t", 210, 190, 300, 300, 30, opacity=0.6)
        cx, cy = 360, 330
        parts.glow(s, cx, cy, 200, wd["glow"], 0.35)
        s.circle(cx, cy, 120, fill=OUTLINE)
        s.circle(cx, cy, 112, fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]))
        s.circle(cx, cy, 96, fill=s.rad([(0, P["cream"]), (1, P["paper_mid"])]))
        for i in range(12):
            a = math.radians(i * 30)
            s.line(cx + 78 * math.cos(a), cy + 78 * math.sin(a), cx + 90 * math.cos(a), cy + 90 * math.sin(a),
                   stroke=OUTLINE, stroke_width=6 if i % 3 == 0 else 3)
        s.line(cx, cy, cx + 36, cy - 44, stroke=OUTLINE, stroke_width=8, stroke_linecap="round")
        s.line(cx, cy, cx - 10, cy + 66, stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
        s.circle(cx, cy, 8, fill=P["wine"])
        s.path("M200,1040 V300 C200,160 520,160 520,300 V1040 M360,190 V1040 M200,620 H520", fill="none",
               stroke="#2a1a08", stroke_width=14)
        s.rect(170, 1030, 380, 250, fill=s.lin([(0, "#5a3a16"), (1, "#1a1006")]))
        parts.glow(s, 560, 980, 160, "#ffd98a", 0.3)
    # The chapter's heroine, large, in front.
    parts.glow(s, 360, 820, 300, wd["glow"], 0.22)
    figures.bust(s, key, 150, 560, 1.75)
    s.rect(0, 1060, w, 220, fill=s.lin([(0, P["ink"], 0), (0.4, P["ink"], 0.65), (1, P["ink"], 0.85)]))
    return s


def bar_track():
    w, h = 520, 40
    s = Svg(w, h, "bar track")
    s.path(rounded_rect_path(1, 1, w - 2, h - 2, 19), fill=OUTLINE)
    s.path(rounded_rect_path(3, 3, w - 6, h - 6, 17), fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]))
    s.path(rounded_rect_path(6, 6, w - 12, h - 12, 14), fill=s.lin([(0, "#050a12"), (1, P["navy_mid"])]))
    return s


def bar_fill():
    w, h = 520, 40
    s = Svg(w, h, "bar fill")
    s.path(rounded_rect_path(6, 6, w - 12, h - 12, 14), fill=s.lin([(0, P["teal_glow"]), (0.5, P["teal_light"]),
                                                                     (1, P["teal"])]))
    s.path(rounded_rect_path(6, 6, w - 12, h - 12, 14), fill=s.lin([(0, P["gold_light"], 0.0), (1, P["gold_light"], 0.55)],
                                                                    x1=0, y1=0, x2=1, y2=0))
    s.path(rounded_rect_path(12, 9, w - 24, 8, 4), fill=P["white"], fill_opacity=0.45)
    return s
