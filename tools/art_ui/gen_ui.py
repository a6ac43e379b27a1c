#!/usr/bin/env python3
"""Writes the interface art into content/art/ui/ and its manifest.

Run from anywhere: python3 tools/art_ui/gen_ui.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import Svg, Manifest, P, f, rounded_rect_path, poly_path, star_points, seeded  # noqa: E402
import parts  # noqa: E402
from parts import OUTLINE  # noqa: E402
import figures  # noqa: E402
import scenes  # noqa: E402
import logo  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "ui")


# --- panels ---------------------------------------------------------------------------

FLOURISH_REACH = 44  # how far a corner flourish reaches from its origin, at size 1


def framed_border(rim, shadow=True, k=0.9):
    """The nine-slice inset that keeps a framed panel's corner ornaments whole."""
    m = 10 if shadow else 2
    reach = int(m + rim + 12 + FLOURISH_REACH * k + 0.999) + 3
    return (reach, reach, reach, reach + (4 if shadow else 0))


def framed_panel(w, h, r, body, rim=10, corners=True, shadow=True, name="panel"):
    s = Svg(w, h, name)
    m = 10 if shadow else 2
    if shadow:
        parts.soft_shadow(s, m, m, w - 2 * m, h - 2 * m - 4, r, spread=12, dy=4)
    x, y, ww, hh = m, m, w - 2 * m, h - 2 * m - (4 if shadow else 0)
    parts.gold_rim(s, x, y, ww, hh, r, width=rim)
    bx, by, bw, bh, br = x + rim, y + rim, ww - 2 * rim, hh - 2 * rim, r - rim
    if body == "navy":
        parts.navy_body(s, bx, by, bw, bh, br)
    elif body == "paper":
        parts.paper_body(s, bx, by, bw, bh, br, name=name)
    elif body == "leather":
        parts.leather_body(s, bx, by, bw, bh, br)
    parts.inner_line(s, bx + 7, by + 7, bw - 14, bh - 14, max(br - 6, 3),
                     color=P["gold_light"] if body != "paper" else P["gold_dark"],
                     opacity=0.5 if body != "paper" else 0.45)
    if corners:
        k = 0.9
        c = P["gold_light"] if body != "paper" else P["gold_dark"]
        for cx, cy, sx, sy in ((bx + 12, by + 12, 1, 1), (bx + bw - 12, by + 12, -1, 1),
                               (bx + 12, by + bh - 12, 1, -1), (bx + bw - 12, by + bh - 12, -1, -1)):
            parts.corner_flourish(s, cx, cy, sx, sy, size=k, color=c)
    return s


def panels(man):
    man.put("panel_big", framed_panel(600, 820, 40, "navy", rim=12, name="panel_big"),
            "large full-screen panel frame and background (settings, sign-in, shops, level finished); "
            "title ribbon goes on top", border=framed_border(12), group="panels")
    man.put("panel_paper", framed_panel(600, 820, 40, "paper", rim=12, name="panel_paper"),
            "large parchment panel (tip panel, pass panel); dark-brown text on it", border=framed_border(12),
            group="panels")
    man.put("message_box", framed_panel(520, 340, 30, "paper", rim=10, name="message_box"),
            "small message box (title on top, message in the middle, buttons below); text drawn by the game",
            border=framed_border(10), group="panels")
    man.put("panel_inset", inset_well(400, 200, 22), "recessed dark area inside a panel (lists, counts, tip text)",
            border=(28, 28, 28, 28), group="panels")
    man.put("dialogue_box", dialogue_box(), "talk dialogue box at the bottom of the level; typed text inside, "
            "the speaker name plate sits over its top-left corner", border=(62, 62, 62, 74), group="panels")
    man.put("name_plate", name_plate(), "speaker name plate of the dialogue box; name text centred",
            border=(36, 0, 36, 0), group="panels")
    man.put("narration_card", narration_card(), "level start narration card: picture window at the top "
            "(picture drawn under it by the game at 40,40 size 540x360), title, number and text below",
            group="panels")
    man.put("title_ribbon", title_ribbon(), "ribbon for a panel title; title text centred on the band",
            border=(96, 0, 96, 0), group="panels")
    man.put("image_frame", image_frame(300, 220), "thin gold frame drawn over a level picture (transparent "
            "window)", border=(22, 22, 22, 22), group="panels")
    man.put("question_bar", question_bar(), "the question line's band at the top of a level; typed question "
            "text centred right of the magnifier", border=(96, 30, 70, 30), group="panels")
    man.put("divider", divider(), "ornamental divider line inside panels", border=(60, 0, 60, 0), group="panels")


def inset_well(w, h, r):
    s = Svg(w, h, "inset")
    s.path(rounded_rect_path(1, 1, w - 2, h - 2, r), fill=P["ink"], fill_opacity=0.55)
    s.path(rounded_rect_path(3, 5, w - 6, h - 8, r - 2),
           fill=s.lin([(0, P["navy_deep"]), (0.2, P["navy"]), (1, P["navy_mid"])]))
    s.path(rounded_rect_path(1.5, 1.5, w - 3, h - 3, r), fill="none", stroke=P["gold_dark"], stroke_width=2,
           stroke_opacity=0.8)
    s.path(rounded_rect_path(4, h - 10, w - 8, 6, 3), fill=P["teal_light"], fill_opacity=0.15)
    return s


def dialogue_box():
    w, h = 680, 260
    s = Svg(w, h, "dialogue")
    parts.soft_shadow(s, 8, 8, w - 16, h - 20, 34, spread=10, dy=4)
    parts.gold_rim(s, 8, 8, w - 16, h - 20, 34, width=8)
    s.path(rounded_rect_path(16, 16, w - 32, h - 36, 26),
           fill=s.lin([(0, P["navy_mid"]), (0.5, P["navy"]), (1, P["navy_deep"])]), fill_opacity=0.96)
    s.path(rounded_rect_path(20, 20, w - 40, 70, 22), fill=s.lin([(0, P["teal_light"], 0.2), (1, P["teal_light"], 0)]))
    parts.inner_line(s, 24, 24, w - 48, h - 52, 20, opacity=0.4)
    # A small "next" chevron area bottom-right is left to the game's button.
    for cx, cy, sx, sy in ((28, 28, 1, 1), (w - 28, 28, -1, 1), (28, h - 40, 1, -1), (w - 28, h - 40, -1, -1)):
        parts.corner_flourish(s, cx, cy, sx, sy, size=0.7)
    return s


def name_plate():
    w, h = 240, 64
    s = Svg(w, h, "name plate")
    d = "M14,4 H%s L%s,32 L%s,60 H14 L4,32 Z" % (w - 14, w - 4, w - 14)
    s.path(d, fill=OUTLINE)
    d2 = "M16,7 H%s L%s,32 L%s,57 H16 L8,32 Z" % (w - 16, w - 8, w - 16)
    s.path(d2, fill=s.lin([(0, P["wine_light"]), (0.5, P["wine"]), (1, P["red_dark"])]))
    s.path("M16,7 H%s L%s,20 H12 Z" % (w - 16, w - 12), fill=P["white"], fill_opacity=0.14)
    s.path("M20,12 H%s L%s,32 L%s,52 H20 L14,32 Z" % (w - 20, w - 14, w - 20), fill="none",
           stroke=P["gold_light"], stroke_width=1.8, stroke_opacity=0.85)
    return s


def narration_card():
    w, h = 620, 900
    s = Svg(w, h, "narration card")
    # Picture window: every layer of the card leaves it open, so the level's picture,
    # drawn under the card, shows through.
    wx, wy, ww, wh = 40, 40, 540, 360
    hole = " " + rounded_rect_path(wx, wy, ww, wh, 6)

    def card(x, y, cw, ch, r, **kw):
        s.path(rounded_rect_path(x, y, cw, ch, r) + hole, fill_rule="evenodd", **kw)
    for i in range(4):
        g_ = 14 * (4 - i) / 4
        card(10 - g_ / 2, 10 - g_ / 2 + 6, w - 20 + g_, h - 24 + g_, 30 + g_ / 2, fill=P["ink"], fill_opacity=0.11)
    card(10, 10, w - 20, h - 24, 30, fill=OUTLINE)
    card(12, 12, w - 24, h - 28, 28, fill=s.lin([(0, P["gold_pale"]), (0.18, P["gold_light"]), (0.5, P["gold"]),
                                                 (0.82, P["gold_mid"]), (1, P["gold_dark"])]))
    card(20, 20, w - 40, h - 44, 22, fill=s.lin([(0, P["paper"]), (0.6, P["paper_mid"]), (1, P["paper_dark"])]))
    card(20, 20, w - 40, h - 44, 22, fill=s.rad([(0, P["paper"], 0), (0.72, P["paper"], 0), (1, P["paper_edge"], 0.35)],
                                                r=0.72))
    frame = rounded_rect_path(34, 34, ww + 12, wh + 12, 10) + hole
    s.path(frame, fill_rule="evenodd", fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]))
    s.path(rounded_rect_path(wx - 1, wy - 1, ww + 2, wh + 2, 6), fill="none", stroke=OUTLINE, stroke_width=2)
    # Photo corners holding the picture, like an album.
    for cx, cy, sx, sy in ((wx, wy, 1, 1), (wx + ww, wy, -1, 1), (wx, wy + wh, 1, -1), (wx + ww, wy + wh, -1, -1)):
        s.polygon([(cx - sx * 6, cy - sy * 6), (cx + sx * 40, cy - sy * 6), (cx - sx * 6, cy + sy * 40)],
                  fill=P["leather"], stroke=OUTLINE, stroke_width=2)
    # Title band and number seal below the picture.
    s.path(rounded_rect_path(60, 430, 500, 64, 12), fill=P["paper_dark"], fill_opacity=0.55)
    s.circle(92, 462, 26, fill=s.lin([(0, P["wine_light"]), (1, P["red_dark"])]), stroke=P["gold"], stroke_width=3)
    s.line(80, 524, 540, 524, stroke=P["gold_dark"], stroke_width=2, stroke_opacity=0.7)
    parts.diamond(s, 310, 524, 10, 6, P["gold_dark"])
    for i in range(7):
        y = 580 + i * 40
        s.line(70, y, 550, y, stroke=P["paper_edge"], stroke_width=1, stroke_opacity=0.35)
    for cx, cy, sx, sy in ((34, h - 50, 1, -1), (w - 34, h - 50, -1, -1)):
        parts.corner_flourish(s, cx, cy, sx, sy, size=1.0, color=P["gold_dark"])
    # A wax seal at the bottom centre hints "tap to go on".
    s.circle(310, h - 70, 22, fill=s.rad([(0, P["wine_light"]), (1, P["red_dark"])]), stroke=OUTLINE, stroke_width=2)
    s.path(poly_path(star_points(310, h - 70, 12, 5)), fill=P["gold_light"])
    return s


def title_ribbon():
    w, h = 440, 100
    s = Svg(w, h, "ribbon")
    # Folded tails behind the band.
    for sx in (1, -1):
        x0 = 0 if sx == 1 else w
        tail = [(x0, 34), (x0 + sx * 70, 34), (x0 + sx * 70, 92), (x0, 92), (x0 + sx * 22, 63)]
        s.path(poly_path(tail), fill=P["red_dark"], stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
        s.path(poly_path([(x0 + sx * 50, 80), (x0 + sx * 70, 92), (x0 + sx * 70, 80)]), fill=OUTLINE, fill_opacity=0.6)
    s.path("M46,10 H%s V80 H46 Z" % (w - 46), fill=OUTLINE)
    s.path("M49,13 H%s V77 H49 Z" % (w - 49), fill=s.lin([(0, P["wine_light"]), (0.55, P["wine"]), (1, P["red_dark"])]))
    s.path("M49,13 H%s V30 H49 Z" % (w - 49), fill=P["white"], fill_opacity=0.13)
    s.line(56, 20, w - 56, 20, stroke=P["gold_light"], stroke_width=2, stroke_dasharray="6 4", stroke_opacity=0.8)
    s.line(56, 70, w - 56, 70, stroke=P["gold_light"], stroke_width=2, stroke_dasharray="6 4", stroke_opacity=0.8)
    return s


def image_frame(w, h):
    s = Svg(w, h, "image frame")
    outer = rounded_rect_path(1, 1, w - 2, h - 2, 14)
    inner = rounded_rect_path(14, 14, w - 28, h - 28, 6)
    s.path(outer + " " + inner, fill_rule="evenodd", fill=OUTLINE)
    s.path(rounded_rect_path(3, 3, w - 6, h - 6, 12) + " " + rounded_rect_path(12, 12, w - 24, h - 24, 6),
           fill_rule="evenodd", fill=s.lin([(0, P["gold_pale"]), (0.5, P["gold"]), (1, P["gold_dark"])]))
    s.path(rounded_rect_path(14, 14, w - 28, h - 28, 6), fill="none", stroke=OUTLINE, stroke_width=1.5)
    return s


def question_bar():
    w, h = 680, 96
    s = Svg(w, h, "question bar")
    s.path("M30,6 H%s L%s,48 L%s,90 H30 L4,48 Z" % (w - 30, w - 4, w - 30), fill=OUTLINE, fill_opacity=0.9)
    s.path("M32,10 H%s L%s,48 L%s,86 H32 L10,48 Z" % (w - 32, w - 10, w - 32),
           fill=s.lin([(0, P["navy_mid"]), (0.5, P["navy"]), (1, P["navy_deep"])]), fill_opacity=0.94)
    s.path("M36,15 H%s L%s,48 L%s,81 H36 L18,48 Z" % (w - 36, w - 18, w - 36), fill="none",
           stroke=P["gold"], stroke_width=2.2)
    for x in (34, w - 34):
        parts.diamond(s, x, 48, 9, 12, P["gold_light"], OUTLINE, 1.5)
    # A little magnifier at the left tip marks it as the thing to find.
    parts.place_glyph(s, "magnifier", 44, 26, 44)
    return s


def divider():
    w, h = 400, 24
    s = Svg(w, h, "divider")
    s.path("M8,12 L%s,10.5 L%s,13.5 Z" % (w / 2, w / 2), fill=P["gold"])
    s.path("M%s,12 L%s,10.5 L%s,13.5 Z" % (w - 8, w / 2, w / 2), fill=P["gold"])
    parts.diamond(s, w / 2, 12, 14, 9, P["gold_light"], OUTLINE, 1.5)
    for x in (w / 2 - 26, w / 2 + 26):
        parts.diamond(s, x, 12, 5, 4, P["gold"])
    return s


# --- buttons --------------------------------------------------------------------------

BUTTON_COLOURS = {
    "primary": ([P["gold_light"], P["gold_mid"], P["gold"], "#b87a22"], P["gold_dark"], "#6b4314"),
    "secondary": ([P["teal_glow"], P["teal_light"], P["teal"], P["teal_deep"]], "#0a3338", "#06262a"),
    "reward": ([P["green_light"], "#5cb96b", P["green"], P["green_dark"]], "#174428", "#0f3320"),
}


def pill_button(kind, pressed, w=300, h=104):
    face, depth, depth_dark = BUTTON_COLOURS[kind]
    s = Svg(w, h, "%s button%s" % (kind, " pressed" if pressed else ""))
    r = 42
    drop = 0 if pressed else 8
    top = 8 if pressed else 2
    fh = h - 12
    # Ground shadow.
    s.path(rounded_rect_path(6, 12, w - 12, h - 14, r), fill=P["ink"], fill_opacity=0.35)
    # Depth (the button's side), visible under the face when raised.
    s.path(rounded_rect_path(4, top, w - 8, fh, r), fill=OUTLINE)
    s.path(rounded_rect_path(7, top + 3 + drop, w - 14, fh - 6 - drop + 0.5, r - 3), fill=depth_dark)
    s.path(rounded_rect_path(7, top + 3, w - 14, fh - 6 - drop, r - 3),
           fill=s.lin([(0, face[0]), (0.25, face[1]), (0.7, face[2]), (1, face[3])]) if not pressed else
           s.lin([(0, face[1]), (0.35, face[2]), (1, face[3])]))
    # Gloss on the upper half; dimmer when pressed.
    s.path(rounded_rect_path(18, top + 8, w - 36, (fh - drop) * 0.36, 18), fill=P["white"],
           fill_opacity=0.18 if pressed else 0.34)
    s.path(rounded_rect_path(7, top + 3, w - 14, fh - 6 - drop, r - 3), fill="none", stroke=depth,
           stroke_width=2, stroke_opacity=0.6)
    return s


def round_button(pressed, d=112):
    s = Svg(d, d, "round button")
    c = d / 2
    drop = 0 if pressed else 5
    oy = 4 if pressed else 0
    s.circle(c, c + 5, c - 4, fill=P["ink"], fill_opacity=0.35)
    s.circle(c, c - 2 + oy + drop / 2, c - 5, fill=OUTLINE)
    s.circle(c, c + oy + drop - 3, c - 8, fill="#0a1422")
    s.circle(c, c + oy - 3, c - 8, fill=s.lin([(0, P["gold_pale"]), (0.5, P["gold"]), (1, P["gold_dark"])]))
    s.circle(c, c + oy - 3, c - 15, fill=s.lin([(0, P["navy_light"]), (0.5, P["navy_mid"]), (1, P["navy_deep"])])
             if not pressed else s.lin([(0, P["navy_mid"]), (1, P["navy_deep"])]))
    s.ellipse(c, c + oy - 20, c - 28, 12, fill=P["white"], fill_opacity=0.12 if pressed else 0.22)
    return s


def buttons(man):
    for kind, use in (("primary", "main action button (start, continue, claim); dark-brown label"),
                      ("secondary", "second action button (back, later, plain claim); cream label"),
                      ("reward", "reward / watch-video action button; cream label, video badge at its left")):
        for pressed in (False, True):
            name = "button_%s%s" % (kind, "_pressed" if pressed else "")
            man.put(name, pill_button(kind, pressed), use + (" — pressed look" if pressed else " — normal look") +
                    "; stretch in width, keep the height (or scale the whole button)",
                    border=(52, 44, 52, 50), group="buttons")
    man.put("button_round", round_button(False), "round icon button (settings, back, tips); icon drawn centred "
            "at 64% of its size", group="buttons")
    man.put("button_round_pressed", round_button(True), "round icon button — pressed look (face 4 units lower)",
            group="buttons")


# --- icons ----------------------------------------------------------------------------

ICON_USES = {
    "energy": "energy (體力) count, cost and shop", "tip": "tip (提示) count and tip buttons",
    "piece": "puzzle piece (拼圖碎片) count and unlocks", "settings": "settings button",
    "back": "back button", "home": "home button", "close": "close button of panels",
    "video": "video badge on buttons that play a reward video", "lock": "locked chapter / level",
    "heart": "chapter liked", "heart_grey": "chapter not liked yet", "check": "done / claimed",
    "star": "star for rewards and ratings", "share": "share button", "music_on": "music switch on",
    "music_off": "music switch off", "sound_on": "sound effects switch on", "sound_off": "sound effects off",
    "vibration_on": "vibration switch on", "vibration_off": "vibration switch off",
    "plus": "plus sign beside a resource count (get more)", "no_network": "no-network warning",
    "magnifier": "search / find hint",
}


def icons(man):
    for name, use in ICON_USES.items():
        s = Svg(96, 96, "icon " + name)
        parts.GLYPHS[name](s)
        man.put("icon_" + name, s, use, group="icons")
    s = Svg(40, 40, "reminder dot")
    s.circle(20, 20, 18, fill=OUTLINE)
    s.circle(20, 20, 15.5, fill=s.lin([(0, "#ff8a80"), (1, P["red_dark"])]))
    s.rect(17.5, 9, 5, 14, rx=2.5, fill=P["white"])
    s.circle(20, 28.5, 3, fill=P["white"])
    man.put("badge_dot", s, "red reminder dot with '!' (unclaimed sign-in, low energy)", group="icons")


# --- switch ---------------------------------------------------------------------------

def switch_parts(man):
    w, h = 128, 64
    s = Svg(w, h, "switch track off")
    s.path(rounded_rect_path(1, 1, w - 2, h - 2, 31), fill=OUTLINE)
    s.path(rounded_rect_path(4, 4, w - 8, h - 8, 28), fill=s.lin([(0, "#2a3445"), (0.4, P["grey_dark"]), (1, P["grey"])]))
    s.path(rounded_rect_path(6, 5, w - 12, 12, 6), fill=P["ink"], fill_opacity=0.35)
    man.put("switch_track", s, "on/off switch: track (off look, always drawn)", group="switch")
    s = Svg(w, h, "switch track on")
    s.path(rounded_rect_path(1, 1, w - 2, h - 2, 31), fill=OUTLINE)
    s.path(rounded_rect_path(4, 4, w - 8, h - 8, 28), fill=s.lin([(0, P["teal_deep"]), (0.5, P["teal"]), (1, P["teal_light"])]))
    s.path(rounded_rect_path(6, 5, w - 12, 12, 6), fill=P["ink"], fill_opacity=0.25)
    s.path(rounded_rect_path(18, 42, w - 36, 10, 5), fill=P["teal_glow"], fill_opacity=0.35)
    man.put("switch_track_on", s, "on/off switch: on overlay over the track; its opacity shows the state "
            "(1 on, 0 off)", group="switch")
    s = Svg(64, 64, "switch knob")
    s.circle(32, 35, 28, fill=P["ink"], fill_opacity=0.35)
    s.circle(32, 32, 28, fill=OUTLINE)
    s.circle(32, 32, 25.5, fill=s.lin([(0, P["gold_pale"]), (0.5, P["gold"]), (1, P["gold_dark"])]))
    s.circle(32, 32, 19, fill=s.lin([(0, P["cream"]), (1, P["paper_dark"])]))
    s.ellipse(32, 22, 12, 6, fill=P["white"], fill_opacity=0.55)
    man.put("switch_knob", s, "on/off switch: knob; moves between x = 32 (on, left) and x = 96 (off, right) "
            "of the track", group="switch")


# --- top bar --------------------------------------------------------------------------

def top_bar(man):
    w, h = 720, 132
    s = Svg(w, h, "top bar")
    s.rect(0, 0, w, h - 14, fill=s.lin([(0, P["navy_deep"]), (0.6, P["navy"]), (1, P["navy_mid"])]))
    s.rect(0, h - 24, w, 10, fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]))
    s.rect(0, h - 25, w, 1.5, fill=OUTLINE)
    s.rect(0, h - 14, w, 2, fill=OUTLINE)
    s.rect(0, h - 12, w, 12, fill=s.lin([(0, P["ink"], 0.5), (1, P["ink"], 0)]))
    man.put("top_bar", s, "resource bar along the top of the level selection; stretches in width",
            border=(8, 8, 8, 30), group="topbar")
    w, h = 210, 64
    s = Svg(w, h, "resource pill")
    s.path(rounded_rect_path(1, 1, w - 2, h - 2, 31), fill=OUTLINE)
    s.path(rounded_rect_path(3, 3, w - 6, h - 6, 29), fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]))
    s.path(rounded_rect_path(6, 6, w - 12, h - 12, 26), fill=s.lin([(0, "#08101c"), (1, P["navy_mid"])]))
    s.path(rounded_rect_path(12, h - 18, w - 24, 6, 3), fill=P["teal_light"], fill_opacity=0.18)
    man.put("resource_pill", s, "count holder in the top bar and level interface: icon at the left end "
            "(centre 32,32), count text in the middle, plus button at the right end", border=(34, 30, 34, 30),
            group="topbar")
    w, h = 240, 44
    s = Svg(w, h, "timer plate")
    s.path(rounded_rect_path(1, 1, w - 2, h - 2, 21), fill=P["ink"], fill_opacity=0.6)
    s.path(rounded_rect_path(2, 2, w - 4, h - 4, 20), fill="none", stroke=P["gold_dark"], stroke_width=1.5)
    man.put("timer_plate", s, "small plate under the energy pill for the time until energy is full",
            border=(24, 20, 24, 20), group="topbar")


# --- progress points and clue cells ---------------------------------------------------

def progress_points(man):
    s = Svg(56, 56, "progress done")
    s.circle(28, 28, 26, fill=OUTLINE)
    s.circle(28, 28, 23, fill=s.lin([(0, P["gold_pale"]), (0.5, P["gold"]), (1, P["gold_dark"])]))
    s.polyline([(17, 29), (25, 37), (40, 20)], fill="none", stroke=P["brown_ink"], stroke_width=6,
               stroke_linecap="round", stroke_linejoin="round")
    man.put("progress_done", s, "progress point: question done (完成)", group="progress")
    s = Svg(56, 56, "progress doing")
    s.circle(28, 28, 27, fill=s.rad([(0, P["teal_glow"], 0.8), (1, P["teal_glow"], 0)]))
    s.circle(28, 28, 20, fill=OUTLINE)
    s.circle(28, 28, 17, fill=s.lin([(0, P["teal_glow"]), (1, P["teal"])]))
    s.circle(28, 28, 7, fill=P["cream"])
    man.put("progress_doing", s, "progress point: question in progress (进行中)", group="progress")
    # Not reached: a hollow ring, so the three states differ by shape (hollow, dot, check)
    # and not by colour alone.
    s = Svg(56, 56, "progress pending")
    s.circle(28, 28, 16, fill="none", stroke=OUTLINE, stroke_width=9, stroke_opacity=0.85)
    s.circle(28, 28, 16, fill="none", stroke=P["grey_light"], stroke_width=4)
    man.put("progress_pending", s, "progress point: question not reached (未完成)", group="progress")


def clue_cells(man):
    w = h = 150
    s = Svg(w, h, "image cell")
    s.path(rounded_rect_path(2, 4, w - 4, h - 4, 22), fill=P["ink"], fill_opacity=0.4)
    s.path(rounded_rect_path(2, 2, w - 4, h - 6, 22), fill=OUTLINE)
    s.path(rounded_rect_path(5, 5, w - 10, h - 12, 19), fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]))
    s.path(rounded_rect_path(11, 11, w - 22, h - 24, 14), fill=s.lin([(0, P["paper"]), (1, P["paper_dark"])]))
    s.path(rounded_rect_path(11, 11, w - 22, h - 24, 14), fill="none", stroke=P["gold_dark"], stroke_width=1.5)
    man.put("image_cell_frame", s, "picture clue cell: the clue's picture is drawn inside (inset 16), dark "
            "until found", border=(30, 30, 30, 34), group="cells")
    w, h = 240, 68
    s = Svg(w, h, "tag cell")
    d = "M30,4 H%s A14,14 0 0 1 %s,18 V50 A14,14 0 0 1 %s,64 H30 L4,34 Z" % (w - 16, w - 2, w - 16)
    s.path(d, fill=OUTLINE)
    d = "M31,7 H%s A11,11 0 0 1 %s,18 V50 A11,11 0 0 1 %s,61 H31 L8,34 Z" % (w - 16, w - 5, w - 16)
    s.path(d, fill=s.lin([(0, P["paper"]), (0.7, P["paper_mid"]), (1, P["paper_dark"])]))
    s.circle(26, 34, 6, fill=P["navy_mid"], stroke=P["gold_dark"], stroke_width=2)
    s.path("M40,12 H%s" % (w - 20), stroke=P["white"], stroke_width=2, stroke_opacity=0.6)
    man.put("tag_cell", s, "tag clue cell: the tag's name (and ×N) in dark-brown text, left of centre",
            border=(44, 30, 24, 30), group="cells")
    s = Svg(56, 56, "tag complete")
    s.circle(28, 28, 26, fill=OUTLINE)
    s.circle(28, 28, 23, fill=s.lin([(0, P["green_light"]), (1, P["green_dark"])]))
    s.polyline([(16, 29), (25, 38), (41, 19)], fill="none", stroke=P["cream"], stroke_width=6,
               stroke_linecap="round", stroke_linejoin="round")
    man.put("tag_complete", s, "completion mark on a tag cell", group="cells")
    s = Svg(72, 72, "piece slot empty")
    s.open(transform="translate(-2 -2) scale(0.8)")
    s.path(parts.PIECE, fill=P["ink"], fill_opacity=0.45, stroke=P["grey_light"], stroke_width=3.5,
           stroke_dasharray="7 5", stroke_linejoin="round")
    s.close()
    man.put("piece_slot_empty", s, "level puzzle-piece icon, not collected (child 0 of the 碎片 icon)",
            group="cells")
    s = Svg(72, 72, "piece slot full")
    s.circle(36, 38, 34, fill=s.rad([(0, P["gold_light"], 0.6), (1, P["gold_light"], 0)]))
    s.open(transform="translate(-2 -2) scale(0.8)")
    parts.glyph_piece(s, "gold")
    s.close()
    man.put("piece_slot_full", s, "level puzzle-piece icon, collected (child 1 of the 碎片 icon)", group="cells")


# --- sign-in, shop, cards -------------------------------------------------------------

def signin(man):
    w, h = 150, 196
    s = Svg(w, h, "day cell")
    s.path(rounded_rect_path(3, 6, w - 6, h - 8, 18), fill=P["ink"], fill_opacity=0.4)
    s.path(rounded_rect_path(3, 3, w - 6, h - 8, 18), fill=OUTLINE)
    s.path(rounded_rect_path(6, 6, w - 12, h - 14, 15), fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]))
    parts.paper_body(s, 11, 11, w - 22, h - 24, 11, name="daycell", fibres=False)
    s.path("M11,22 A11,11 0 0 1 22,11 H%s A11,11 0 0 1 %s,22 V46 H11 Z" % (w - 22, w - 11),
           fill=s.lin([(0, P["leather_light"]), (1, P["leather"])]))
    s.line(14, 46, w - 14, 46, stroke=P["gold"], stroke_width=2)
    s.circle(w / 2, 104, 38, fill=P["paper_dark"], fill_opacity=0.5)
    man.put("signin_day_cell", s, "daily sign-in day cell (days 1–6): 'day N' text on the leather band at "
            "the top, reward icon centred at (75,104), count text near the bottom (y 160)", group="signin")
    s = Svg(w, h, "day cell mask")
    s.path(rounded_rect_path(6, 6, w - 12, h - 14, 15), fill=P["ink"], fill_opacity=0.55)
    man.put("signin_past_mask", s, "veil over a past sign-in day", group="signin")
    s = Svg(110, 110, "claimed stamp")
    s.open(transform="rotate(-14 55 55)")
    s.circle(55, 55, 46, fill="none", stroke=P["green_dark"], stroke_width=6, stroke_opacity=0.9)
    s.circle(55, 55, 38, fill=P["green"], fill_opacity=0.85)
    s.circle(55, 55, 38, fill="none", stroke=P["cream"], stroke_width=2, stroke_dasharray="4 3")
    s.polyline([(36, 56), (50, 70), (76, 40)], fill="none", stroke=P["cream"], stroke_width=10,
               stroke_linecap="round", stroke_linejoin="round")
    s.close()
    man.put("signin_claimed", s, "claimed check stamp over a sign-in day", group="signin")
    man.put("signin_day7", day7_art(), "seventh sign-in day: the big reward (chest with energy, tips and "
            "pieces); 'day 7' text on the band at the top", group="signin")
    for key, glyph, use in (("energy", "energy", "energy reward"), ("tip", "tip", "tip reward"),
                            ("piece", "piece", "puzzle piece reward")):
        s = Svg(120, 120, "reward " + key)
        parts.glow(s, 60, 60, 58, P["gold_light"], 0.55)
        parts.rays(s, 60, 60, 58, 8, 6, strength=0.45)
        parts.place_glyph(s, glyph, 16, 16, 88)
        man.put("reward_" + key, s, use + " picture (sign-in cells, shop, finished panel)", group="signin")


def cos(deg):
    import math
    return math.cos(math.radians(deg))


def sin(deg):
    import math
    return math.sin(math.radians(deg))


def day7_art():
    w, h = 320, 196
    s = Svg(w, h, "day 7")
    s.path(rounded_rect_path(3, 6, w - 6, h - 8, 20), fill=P["ink"], fill_opacity=0.4)
    s.path(rounded_rect_path(3, 3, w - 6, h - 8, 20), fill=OUTLINE)
    s.path(rounded_rect_path(6, 6, w - 12, h - 14, 17), fill=s.lin([(0, P["gold_pale"]), (0.5, P["gold"]), (1, P["gold_dark"])]))
    s.path(rounded_rect_path(12, 12, w - 24, h - 26, 12), fill=s.lin([(0, P["wine"]), (1, P["red_dark"])]))
    s.path("M12,24 A12,12 0 0 1 24,12 H%s A12,12 0 0 1 %s,24 V46 H12 Z" % (w - 24, w - 12),
           fill=s.lin([(0, P["gold_light"]), (1, P["gold"])]))
    s.line(14, 46, w - 14, 46, stroke=OUTLINE, stroke_width=2)
    cx, cy = 160, 120
    parts.glow(s, cx, cy - 6, 64, P["gold_light"], 0.7)
    parts.rays(s, cx, cy - 6, 66, 12, 5, strength=0.4, start=15)
    # The rewards rise out of an open chest.
    parts.place_glyph(s, "piece", cx - 78, 62, 52)
    parts.place_glyph(s, "tip", cx - 26, 50, 52)
    parts.place_glyph(s, "energy", cx + 26, 62, 52)
    # Chest: lid thrown back, body below.
    s.path("M108,112 L116,92 H204 L212,112 Z", fill=s.lin([(0, P["leather_light"]), (1, P["leather_dark"])]),
           stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    s.path(rounded_rect_path(104, 112, 112, 62, 8), fill=s.lin([(0, P["leather_light"]), (0.5, P["leather"]),
                                                                 (1, P["leather_dark"])]), stroke=OUTLINE, stroke_width=3)
    for x in (118, 194):
        s.rect(x, 112, 10, 62, fill=P["gold"], stroke=OUTLINE, stroke_width=2)
    s.rect(104, 126, 112, 8, fill=P["gold"], stroke=OUTLINE, stroke_width=2)
    s.path(rounded_rect_path(150, 124, 20, 24, 4), fill=P["gold_light"], stroke=OUTLINE, stroke_width=2)
    s.circle(160, 134, 3, fill=OUTLINE)
    for x, y, r in ((60, 80, 8), (258, 88, 10), (80, 150, 6), (244, 150, 7)):
        s.path(poly_path(star_points(x, y, r, r * 0.35, 4, -90)), fill=P["gold_pale"])
    return s


def shop(man):
    w, h = 600, 150
    s = Svg(w, h, "shop row")
    s.path(rounded_rect_path(3, 7, w - 6, h - 8, 24), fill=P["ink"], fill_opacity=0.4)
    s.path(rounded_rect_path(3, 3, w - 6, h - 8, 24), fill=OUTLINE)
    s.path(rounded_rect_path(6, 6, w - 12, h - 14, 21), fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]))
    parts.paper_body(s, 11, 11, w - 22, h - 24, 16, name="shoprow", fibres=False)
    s.path(rounded_rect_path(11, 11, w - 22, 26, 13), fill=P["white"], fill_opacity=0.25)
    man.put("shop_offer_row", s, "energy shop offer row: icon well at the left, description in the middle, "
            "price button at the right", border=(40, 40, 40, 44), group="shop")
    s = Svg(112, 112, "icon well")
    s.circle(56, 56, 54, fill=OUTLINE)
    s.circle(56, 56, 51, fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]))
    s.circle(56, 56, 45, fill=s.lin([(0, P["navy_deep"]), (1, P["navy_mid"])]))
    s.ellipse(56, 80, 30, 10, fill=P["teal_light"], fill_opacity=0.2)
    man.put("icon_well", s, "round dark well that holds a reward icon (shop rows, finished panel)", group="shop")
    man.put("shop_energy_art", energy_bottle(), "energy shop header picture: a glowing bottle of energy",
            group="shop")
    w, h = 150, 60
    s = Svg(w, h, "price tag")
    s.path("M20,4 H%s A10,10 0 0 1 %s,14 V46 A10,10 0 0 1 %s,56 H20 L4,30 Z" % (w - 12, w - 2, w - 12), fill=OUTLINE)
    s.path("M21,7 H%s A7,7 0 0 1 %s,14 V46 A7,7 0 0 1 %s,53 H21 L8,30 Z" % (w - 12, w - 5, w - 12),
           fill=s.lin([(0, P["wine_light"]), (1, P["red_dark"])]))
    s.circle(20, 30, 4.5, fill=P["gold_light"], stroke=OUTLINE, stroke_width=1.5)
    man.put("price_tag", s, "price / cost tag (e.g. '-20' energy cost, 'x3' pieces); cream text",
            border=(30, 24, 16, 24), group="shop")


def energy_bottle():
    w, h = 300, 240
    s = Svg(w, h, "energy bottle")
    parts.glow(s, 150, 130, 110, P["gold_light"], 0.55)
    parts.rays(s, 150, 130, 110, 14, 4, strength=0.35)
    body = "M118,70 V86 C84,100 72,128 72,156 C72,196 104,222 150,222 C196,222 228,196 228,156 C228,128 216,100 182,86 V70 Z"
    s.path(body, fill=s.lin([(0, P["teal_glow"], 0.55), (1, P["teal"], 0.55)]), stroke=OUTLINE, stroke_width=5,
           stroke_linejoin="round")
    liquid = "M80,150 C110,140 130,160 150,152 C172,144 190,140 220,150 C222,190 196,216 150,216 C104,216 78,190 80,150 Z"
    s.path(liquid, fill=s.lin([(0, "#ffe066"), (1, "#f08c1c")]))
    parts.place_glyph(s, "energy", 118, 132, 64)
    s.path("M92,140 C92,120 104,104 120,96", fill="none", stroke=P["white"], stroke_width=7, stroke_linecap="round",
           stroke_opacity=0.6)
    s.path(rounded_rect_path(110, 44, 80, 30, 8), fill=s.lin([(0, P["leather_light"]), (1, P["leather_dark"])]),
           stroke=OUTLINE, stroke_width=4)
    s.path(rounded_rect_path(104, 64, 92, 14, 6), fill=s.lin([(0, P["gold_light"]), (1, P["gold_dark"])]),
           stroke=OUTLINE, stroke_width=3)
    for x, y, r in ((60, 60, 10), (246, 80, 12), (40, 170, 7), (262, 180, 8), (200, 36, 6)):
        s.path(poly_path(star_points(x, y, r, r * 0.35, 4, -90)), fill=P["gold_pale"])
    return s


# --- tutorial -------------------------------------------------------------------------

def tutorial(man):
    man.put("tutorial_hand", figures.pointing_hand(), "tutorial pointing hand; the fingertip is at (30,10) "
            "— place that point on the target", group="tutorial", extra={"hotspot": [30, 10]})
    s = Svg(256, 256, "hole")
    s.circle(128, 128, 126, fill=P["white"])
    man.put("tutorial_hole", s, "tutorial circle hole: a solid disc used as the mask shape (scaled by the game)",
            group="tutorial")
    s = Svg(64, 64, "dark")
    s.rect(0, 0, 64, 64, fill=P["ink"])
    man.put("tutorial_dark", s, "tutorial dark background square; the game stretches it over the screen and "
            "sets its opacity", group="tutorial")


# --- cards, backgrounds, logo ---------------------------------------------------------

def cards_and_screens(man):
    for key, name in (("kest_e", "KestE"), ("kest_u", "KestU"), ("kest_t", "KestT")):
        man.put("chapter_card_" + key, scenes.chapter_card(key), "home screen chapter card of %s: chapter title "
                "and progress text on the plate at the left (x 36–366, y 150–262), like heart beside the plate at "
                "(372–436, 196–260)" % name,
                group="cards")
    man.put("chapter_card_locked", scenes.chapter_card_locked(), "veil drawn over a locked chapter card "
            "(the card itself is also drawn grey)", group="cards")
    man.put("level_card_frame", scenes.level_card_frame(), "level selection card: the level's picture is drawn "
            "under the transparent window (30,30 to 410,470); number seal at the bottom", group="cards")
    man.put("level_card_end", scenes.level_card_end(), "closing card of the level strip: more levels coming "
            "(end title text on the plate, y 500–560)", group="cards")
    man.put("pass_banner", scenes.pass_banner(), "level finished banner behind the '過關' style title",
            group="cards")
    man.put("home_bg", scenes.home_bg(), "home screen background (720 x 1280)", group="screens")
    for key, name in (("normal", "Normal"), ("kest_e", "KestEk"), ("kest_u", "KestUb"), ("kest_t", "KestTarn")):
        man.put("loading_bg_" + key, scenes.loading_bg(key), "loading screen background, look %s" % name,
                group="screens")
    man.put("loading_bar_track", scenes.bar_track(), "loading progress bar track", border=(22, 18, 22, 18),
            group="screens")
    man.put("loading_bar_fill", scenes.bar_fill(), "loading progress bar fill; draw it cropped to the fill "
            "amount (or nine-sliced down to 44 units wide)", border=(22, 18, 22, 18), group="screens")
    man.put("logo", logo.logo(), "game title: 'Sleuth' with the Chinese title 真相大白, drawn as paths",
            group="screens")


def main():
    man = Manifest(OUT, "Sleuth interface art, written by tools/art_ui/gen_ui.py")
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith(".svg"):
            os.remove(os.path.join(OUT, old))
    panels(man)
    buttons(man)
    icons(man)
    switch_parts(man)
    top_bar(man)
    progress_points(man)
    clue_cells(man)
    signin(man)
    shop(man)
    tutorial(man)
    cards_and_screens(man)
    man.write()
    print("%d sprites in %s" % (len(man.entries), OUT))


if __name__ == "__main__":
    main()
