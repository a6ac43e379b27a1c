"""The three heroine detectives as stylised busts, and the tutorial's pointing hand.

A bust is drawn in a 240 x 300 box (head centred at x 120) and placed with a transform,
so the same figure appears on a chapter card, a loading screen and anywhere else.
"""

from svgkit import Svg, P, f, rounded_rect_path, poly_path, star_points
import parts
from parts import OUTLINE

SKIN = {"light": ("#ffe3cf", "#f2c2a4", "#e3a587"), "warm": ("#f9d4b4", "#eab38e", "#d49470"),
        "tan": ("#efc49c", "#d9a077", "#bf845e")}

HEROINES = {
    # First chapter: a young teal-coated sleuth with a newsboy cap and a magnifier.
    "kest_e": dict(skin="light", hair=("#3a4a6b", "#1d2740"), coat=(P["teal_light"], P["teal"], P["teal_deep"]),
                   accent=P["wine"], hat="cap", hairstyle="bob", prop="magnifier", eye="#2c3e63"),
    # Unlocked later: an elegant plum-coated investigator with a tiny top hat and a watch.
    "kest_u": dict(skin="warm", hair=("#b0523a", "#6e2a1e"), coat=("#a04a64", "#7a2f48", "#4a1a2c"),
                   accent=P["gold"], hat="tophat", hairstyle="long", prop="watch", eye="#5a2a1a"),
    # Unlocked later: a field reporter type in a green trench and a wide fedora, notebook ready.
    "kest_t": dict(skin="tan", hair=("#e9c46a", "#b5862f"), coat=("#6f9a5c", "#4d7a46", "#2c4a2c"),
                   accent=P["gold_light"], hat="fedora", hairstyle="ponytail", prop="notebook", eye="#3b5230"),
}


def bust(s, key, x, y, scale=1.0, grey=False):
    h = HEROINES[key]
    s.open(transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(scale)))
    skin = SKIN[h["skin"]]
    hair_l, hair_d = h["hair"]
    coat_l, coat_m, coat_d = h["coat"]
    ol = dict(stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")

    # Hair behind the head.
    if h["hairstyle"] == "long":
        s.path("M58,120 C50,60 80,56 120,56 C160,56 192,64 184,126 C196,170 204,220 188,262 C170,250 160,240 150,226 "
               "L90,226 C80,240 70,252 52,262 C38,220 46,170 58,120 Z",
               fill=s.lin([(0, hair_l), (1, hair_d)]), **ol)
    elif h["hairstyle"] == "ponytail":
        s.path("M160,100 C200,96 214,130 204,176 C198,206 212,230 226,240 C196,246 176,226 172,196 C168,170 176,140 160,128 Z",
               fill=s.lin([(0, hair_l), (1, hair_d)]), **ol)
        s.path("M64,128 C58,80 86,62 120,62 C154,62 182,80 176,128 L176,170 L64,170 Z",
               fill=s.lin([(0, hair_l), (1, hair_d)]), **ol)
    else:
        s.path("M60,130 C54,78 84,60 120,60 C156,60 186,78 180,130 C182,158 184,180 176,196 L64,196 "
               "C56,180 58,158 60,130 Z", fill=s.lin([(0, hair_l), (1, hair_d)]), **ol)

    # Neck and coat.
    s.path("M104,176 H136 V212 C130,220 110,220 104,212 Z", fill=skin[2], **ol)
    s.path("M14,300 C18,240 52,214 100,206 L120,226 L140,206 C188,214 222,240 226,300 Z",
           fill=s.lin([(0, coat_l), (0.5, coat_m), (1, coat_d)]), **ol)
    # Shirt and lapels.
    s.path("M100,206 L120,252 L140,206 L132,204 L120,222 L108,204 Z", fill=P["cream"], **ol)
    s.path("M100,206 L84,214 L104,270 L120,252 Z", fill=coat_d, **ol)
    s.path("M140,206 L156,214 L136,270 L120,252 Z", fill=coat_d, **ol)
    for by in (272, 292):
        s.circle(120, by, 4.5, fill=P["gold"], stroke=OUTLINE, stroke_width=2)
    if key == "kest_e":
        # A wine scarf knotted at the throat.
        s.path("M98,204 C110,214 130,214 142,204 L146,214 C130,226 110,226 94,214 Z", fill=h["accent"], **ol)
        s.path("M126,218 L140,250 L128,254 L118,222 Z", fill=P["wine_light"], **ol)
    elif key == "kest_u":
        s.circle(120, 232, 8, fill=P["gold_light"], stroke=OUTLINE, stroke_width=2.5)
        s.circle(120, 232, 4, fill=P["wine_light"])
        # High collar.
        s.path("M96,200 L86,180 L104,190 Z M144,200 L154,180 L136,190 Z", fill=coat_m, **ol)
    else:
        s.rect(24, 282, 192, 12, fill=P["leather"], stroke=OUTLINE, stroke_width=2.5)
        s.rect(110, 280, 20, 16, fill=P["gold"], stroke=OUTLINE, stroke_width=2.5)

    # Head.
    s.ellipse(66, 136, 9, 13, fill=skin[1], **ol)
    s.ellipse(174, 136, 9, 13, fill=skin[1], **ol)
    s.path("M68,120 C68,84 90,70 120,70 C150,70 172,84 172,120 C172,156 152,188 120,188 C88,188 68,156 68,120 Z",
           fill=s.lin([(0, skin[0]), (0.7, skin[1]), (1, skin[2])]), **ol)
    # Face: eyes with highlights, brows, blush, a small smile.
    for ex in (98, 142):
        s.ellipse(ex, 132, 8, 10.5, fill=h["eye"])
        s.circle(ex + 2.5, 128, 3.2, fill=P["white"])
        s.circle(ex - 2.5, 136, 1.4, fill=P["white"], fill_opacity=0.8)
        s.path("M%s,113 Q%s,107 %s,113" % (f(ex - 10), f(ex), f(ex + 10)), fill="none", stroke=hair_d,
               stroke_width=3.5, stroke_linecap="round")
    for bx in (86, 154):
        s.ellipse(bx, 152, 9, 5, fill="#f08a8a", fill_opacity=0.45)
    s.path("M110,160 Q120,168 130,160", fill="none", stroke="#8a3b32", stroke_width=3, stroke_linecap="round")
    s.path("M119,140 Q117,148 121,149", fill="none", stroke=skin[2], stroke_width=2.2, stroke_linecap="round")

    # Fringe.
    if h["hairstyle"] == "bob":
        s.path("M66,122 C62,86 88,64 120,64 C152,64 178,86 174,122 C162,110 150,96 146,84 C136,100 112,108 92,104 "
               "C84,112 74,118 66,122 Z", fill=s.lin([(0, hair_l), (1, hair_d)]), **ol)
    elif h["hairstyle"] == "long":
        s.path("M64,128 C58,84 86,62 120,62 C156,62 184,86 176,130 C168,112 156,100 150,92 C138,108 112,110 92,98 "
               "C84,110 74,120 64,128 Z", fill=s.lin([(0, hair_l), (1, hair_d)]), **ol)
    else:
        s.path("M66,120 C64,86 90,66 120,66 C150,66 176,86 174,120 C168,104 160,94 154,90 C138,100 108,98 96,90 "
               "C86,98 74,108 66,120 Z", fill=s.lin([(0, hair_l), (1, hair_d)]), **ol)

    # Hats.
    if h["hat"] == "cap":
        s.path("M60,98 C56,56 88,40 122,40 C158,40 184,58 180,96 C160,86 86,84 60,98 Z",
               fill=s.lin([(0, coat_l), (1, coat_d)]), **ol)
        s.path("M60,98 C86,84 160,86 180,96 C186,102 184,108 176,106 C150,96 92,96 64,108 C56,108 54,102 60,98 Z",
               fill=coat_d, **ol)
        s.circle(122, 42, 6, fill=P["gold"], stroke=OUTLINE, stroke_width=2.5)
        for a in (-30, 0, 30):
            s.path("M122,44 Q%s,70 %s,92" % (f(122 + a * 0.6), f(122 + a * 1.6)), fill="none", stroke=coat_d,
                   stroke_width=2, stroke_opacity=0.8)
    elif h["hat"] == "tophat":
        s.open(transform="rotate(-12 130 70)")
        s.path(rounded_rect_path(98, 22, 64, 56, 6), fill=s.lin([(0, "#4a3040"), (1, "#1e1018")]), **ol)
        s.rect(98, 58, 64, 10, fill=P["wine_light"], stroke=OUTLINE, stroke_width=2.5)
        s.path("M80,80 C96,72 164,72 180,80 C176,88 84,88 80,80 Z", fill="#2a1620", **ol)
        s.path("M160,58 C176,48 184,56 178,66 Z", fill=P["wine_light"], **ol)
        s.close()
    else:
        s.path("M86,76 C88,44 104,34 122,34 C142,34 156,44 156,76 Z", fill=s.lin([(0, "#9a6a44"), (1, "#5e3b22")]), **ol)
        s.path("M112,40 C118,48 126,48 132,40", fill="none", stroke="#4a2c18", stroke_width=3)
        s.rect(86, 64, 70, 12, fill=P["leather_dark"], stroke=OUTLINE, stroke_width=2.5)
        s.path("M40,88 C60,70 184,68 204,86 C206,96 196,98 186,94 C150,80 92,80 56,96 C44,98 36,94 40,88 Z",
               fill=s.lin([(0, "#a8754c"), (1, "#5e3b22")]), **ol)

    # Props, held in a small hand at the right.
    if h["prop"] == "magnifier":
        s.open(transform="translate(160 176) scale(0.9)")
        parts.glyph_magnifier(s)
        s.close()
        s.circle(230, 262, 14, fill=skin[1], **ol)
    elif h["prop"] == "watch":
        s.path("M120,236 C150,250 170,246 188,232", fill="none", stroke=P["gold_light"], stroke_width=2.5,
               stroke_dasharray="3 2")
        s.circle(196, 224, 22, fill=s.lin([(0, P["gold_pale"]), (1, P["gold_dark"])]), **ol)
        s.circle(196, 224, 16, fill=P["cream"], stroke=P["gold_dark"], stroke_width=2)
        s.line(196, 224, 196, 213, stroke=OUTLINE, stroke_width=2.5, stroke_linecap="round")
        s.line(196, 224, 204, 228, stroke=OUTLINE, stroke_width=2.5, stroke_linecap="round")
        s.rect(192, 198, 8, 6, fill=P["gold"], stroke=OUTLINE, stroke_width=2)
        s.circle(212, 252, 13, fill=skin[1], **ol)
    else:
        s.open(transform="rotate(-10 190 240)")
        s.path(rounded_rect_path(164, 206, 52, 66, 5), fill=s.lin([(0, P["leather_light"]), (1, P["leather_dark"])]), **ol)
        s.path(rounded_rect_path(170, 210, 42, 58, 3), fill=P["paper"], stroke=OUTLINE, stroke_width=2)
        for ly in (222, 232, 242, 252):
            s.line(175, ly, 206, ly, stroke=P["paper_edge"], stroke_width=1.5)
        s.line(210, 196, 186, 258, stroke=OUTLINE, stroke_width=7, stroke_linecap="round")
        s.line(210, 196, 186, 258, stroke=P["gold"], stroke_width=4, stroke_linecap="round")
        s.close()
        s.circle(160, 262, 13, fill=skin[1], **ol)
    s.close()
    if grey:
        pass


def pointing_hand():
    """A friendly gloved hand pointing up-left; the fingertip is the hotspot at (30, 10)."""
    w, h = 180, 200
    s = Svg(w, h, "pointing hand")
    ol = dict(stroke=OUTLINE, stroke_width=5, stroke_linejoin="round", stroke_linecap="round")
    s.open(transform="rotate(-28 30 10)")
    # Shadow.
    s.path("M26,14 C26,6 38,6 38,14 V70 C46,64 58,66 60,74 C68,68 80,70 82,80 C92,76 102,82 100,94 "
           "L100,130 C100,154 84,170 60,170 C36,170 20,156 18,132 L14,96 C12,86 22,82 28,90 Z",
           fill=P["ink"], fill_opacity=0.3, transform="translate(6 6)")
    skin = s.lin([(0, P["white"]), (0.6, P["cream"]), (1, P["paper_dark"])])
    # Fingers behind the index.
    s.path("M38,72 C46,64 58,66 60,76 V100 H38 Z", fill=skin, **ol)
    s.path("M60,78 C68,70 80,72 82,82 V104 H60 Z", fill=skin, **ol)
    s.path("M82,84 C90,78 102,82 100,94 V108 H82 Z", fill=skin, **ol)
    # Palm and the pointing finger.
    s.path("M24,14 C24,4 40,4 40,14 V96 H82 C90,96 100,98 100,108 V130 C100,154 84,168 60,168 C36,168 22,156 18,132 "
           "L12,98 C10,86 22,82 26,92 Z", fill=skin, **ol)
    s.path("M27,16 C27,12 31,10 33,12", fill="none", stroke=P["white"], stroke_width=4, stroke_linecap="round")
    s.path("M40,100 C44,108 50,110 56,108", fill="none", stroke=P["paper_edge"], stroke_width=3, stroke_linecap="round")
    # Cuff.
    s.path(rounded_rect_path(26, 150, 74, 26, 8), fill=s.lin([(0, P["teal_light"]), (1, P["teal_deep"])]), **ol)
    s.line(34, 160, 92, 160, stroke=P["gold_light"], stroke_width=2.5, stroke_dasharray="5 4")
    s.close()
    # Tap ripples at the fingertip.
    for r, o in ((10, 0.9), (18, 0.5)):
        s.circle(30, 10, r, fill="none", stroke=P["gold_light"], stroke_width=3, stroke_opacity=o)
    return s
