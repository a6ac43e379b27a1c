"""The talk box's portraits: one small bust for every character who speaks in the three
chapters' stories, framed in an arched plaque of the chapter's colour.

The three heroines are the busts of the chapter cards (figures.bust); everyone else is
drawn from a few traits (hair, hat, face, clothes) on the same head, so the whole cast
shares one style. Writes content/art/portraits/*.svg and their manifest; run from
make_art.sh or on its own.
"""

import os

from svgkit import Svg, P, Manifest, f, rounded_rect_path
import figures
from parts import OUTLINE

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "portraits")

W, H = 240, 270  # the plaque in bust units; the file is drawn at half that size
OL = dict(stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")

# The plaque's colours by chapter: the heroine's own colours.
CHAPTER = {
    "KestE": (P["teal_light"], P["teal_deep"]),
    "KestU": ("#c0708a", "#4a1a2c"),
    "KestT": ("#8fbf7a", "#2c4a2c"),
}

SKIN = figures.SKIN
GREY_HAIR = ("#d9dde3", "#9aa1ab")

# TalkName id -> (file name, chapter, traits). Heroines carry the key of their card bust.
CAST = {
    4000001: ("su_qing", "KestE", dict(heroine="kest_e")),
    4000006: ("ye_zhiqiu", "KestU", dict(heroine="kest_u")),
    4000007: ("bai_wei", "KestT", dict(heroine="kest_t")),
    # First chapter: the city.
    4000002: ("captain_zhou", "KestE", dict(skin="warm", hair=("#3b3b44", "#1c1c22"), hairstyle="short",
                                            hat="police", clothes="uniform", cloth=("#34507a", "#203754", "#0f1b2d"),
                                            moustache="#2a2a30", brows="stern", mouth="flat")),
    4000003: ("fang", "KestE", dict(skin="light", hair=("#7a4a2e", "#43261a"), hairstyle="bun", clothes="apron",
                                    cloth=("#f4e7c9", "#e8bd5e", "#c2474f"), brows="worried", mouth="open",
                                    earrings=P["gold"])),
    4000004: ("lin", "KestE", dict(skin="light", hair=("#2b2b33", "#121218"), hairstyle="spiky",
                                   clothes="hoodie", cloth=("#7fd08a", "#3f9b5a", "#23603a"), mouth="smile",
                                   badge=True)),
    4000005: ("old_chen", "KestE", dict(skin="tan", hair=GREY_HAIR, hairstyle="bald", hat="beanie",
                                        hat_colour=("#565b66", "#2e3138"), clothes="vest",
                                        cloth=("#94573a", "#6e3b25", "#3e2015"), stubble=True, wrinkles=True,
                                        mouth="flat")),
    4000009: ("mr_tang", "KestE", dict(skin="warm", hair=("#5a4030", "#2e2018"), hairstyle="swept",
                                       glasses="round", clothes="cardigan", cloth=("#d9a441", "#a8754c", "#6e3b25"),
                                       brows="worried", mouth="flat")),
    4000010: ("leopard", "KestE", dict(skin="tan", hair=("#2b2b33", "#121218"), hairstyle="short", hat="leopard",
                                       glasses="shades", clothes="jacket", cloth=("#3a3a44", "#24242c", "#121218"),
                                       stubble=True, mouth="smirk", chain=True)),
    4000011: ("inspector_gao", "KestE", dict(skin="light", hair=("#4a4a55", "#22222a"), hairstyle="parted",
                                             temples=True, glasses="square", clothes="suit",
                                             cloth=("#565b66", "#3a3e47", "#22252c"), tie=P["wine_light"],
                                             brows="stern", mouth="flat")),
    # The misty home town.
    4000012: ("jie", "KestU", dict(skin="warm", hair=("#3a2a20", "#1a120c"), hairstyle="messy", clothes="jacket",
                                   cloth=("#3fa3a3", "#1f6f78", "#0f4a52"), scarf=P["gold"], mouth="smile")),
    4000013: ("uncle_gu", "KestU", dict(skin="tan", hair=GREY_HAIR, hairstyle="bald", glasses="round",
                                        beard="#e9ecf0", wrinkles=True, clothes="cardigan",
                                        cloth=("#94573a", "#6e3b25", "#3e2015"), mouth="flat")),
    4000014: ("mrs_wen", "KestU", dict(skin="light", hair=("#2b1b24", "#120a10"), hairstyle="bun", hairpin=True,
                                       clothes="qipao", cloth=("#c2474f", "#8c2f39", "#5a1a22"),
                                       earrings=P["gold_light"], mouth="smile", lips=True)),
    4000015: ("auntie_mei", "KestU", dict(skin="warm", hair=("#c4c8cf", "#8d929c"), hairstyle="curly",
                                          clothes="cardigan", cloth=("#a58ac9", "#7a5aa6", "#4a3070"),
                                          pearls=True, wrinkles=True, mouth="smile")),
    4000016: ("mayor_zheng", "KestU", dict(skin="warm", hair=("#3b3b44", "#1c1c22"), hairstyle="combover",
                                           moustache="#2a2a30", clothes="suit", cloth=("#34507a", "#203754", "#0f1b2d"),
                                           tie=P["red"], sash=True, brows="stern", mouth="smirk", chubby=True)),
    # The trial.
    4000017: ("old_ma", "KestT", dict(skin="tan", hair=GREY_HAIR, hairstyle="short", hat="flatcap",
                                      hat_colour=("#a8754c", "#5e3b22"), moustache="#c4c8cf", wrinkles=True,
                                      clothes="vest", cloth=("#6f9a5c", "#4d7a46", "#2c4a2c"), mouth="smile")),
    4000018: ("lawyer_xu", "KestT", dict(skin="light", hair=("#1c1c22", "#0b0b10"), hairstyle="slick",
                                         clothes="suit", cloth=("#2a2a34", "#1a1a22", "#0b0b10"), tie=P["gold"],
                                         pinstripe=True, brows="sly", mouth="smirk", moustache_thin="#1c1c22")),
    4000019: ("he", "KestT", dict(skin="light", hair=("#8a5a1c", "#5a3a12"), hairstyle="spiky", clothes="shirt",
                                  cloth=("#fbf3de", "#e8d4a8", "#cdb283"), tie=P["teal"], freckles=True,
                                  brows="worried", mouth="open")),
    4000020: ("judge_lu", "KestT", dict(skin="warm", hair=("#e9ecf0", "#aab0b9"), hairstyle="swept",
                                        glasses="half", clothes="robe", cloth=("#2e2e38", "#1a1a22", "#0b0b10"),
                                        brows="stern", mouth="flat", wrinkles=True)),
}


def plaque_path(inset=0):
    """An arched plaque: a round top and a flat base."""
    x0, x1, y1 = 6 + inset, W - 6 - inset, H - 4 - inset
    r = (x1 - x0) / 2
    top = 6 + inset + r
    return "M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Z" % (
        f(x0), f(y1), f(x0), f(top), f(r), f(r), f(x1), f(top), f(x1), f(y1))


def hair_path(style):
    """Hair behind and over the head (the head is the ellipse around (120, 128))."""
    return {
        "short": "M68,118 C64,80 90,62 120,62 C150,62 176,80 172,118 C164,100 150,90 140,88 C126,96 104,96 92,88 "
                 "C82,94 72,104 68,118 Z",
        "spiky": "M66,120 C60,92 70,70 84,70 L86,52 L100,64 L108,44 L120,60 L134,42 L142,62 L158,50 L158,72 "
                 "C172,78 180,96 174,120 C164,104 152,96 140,92 C126,100 104,100 92,92 C82,100 72,108 66,120 Z",
        "messy": "M64,122 C56,86 80,58 118,58 C156,58 186,82 176,122 C170,108 162,98 158,96 L150,106 L146,90 "
                 "L132,102 L126,86 L112,100 L104,88 L94,104 L88,94 C78,104 70,112 64,122 Z",
        "parted": "M66,122 C62,82 88,62 120,62 C152,62 178,82 174,122 C170,104 164,92 156,86 C140,82 112,80 100,78 "
                  "C86,86 72,100 66,122 Z",
        "slick": "M68,116 C64,78 92,60 122,60 C152,60 176,78 172,116 C166,96 152,84 134,80 C116,78 96,80 84,90 "
                 "C76,96 70,106 68,116 Z",
        "swept": "M66,120 C60,80 88,58 120,58 C152,58 180,80 174,120 C168,100 158,86 146,80 C130,74 110,74 96,80 "
                 "C82,88 72,102 66,120 Z",
        "combover": "M68,124 C64,104 66,96 72,90 C90,78 130,74 164,86 C172,96 174,110 172,124 C166,110 160,102 154,98 "
                    "C130,92 100,94 80,102 C74,108 70,116 68,124 Z",
        "curly": "M58,140 C44,120 52,96 66,88 C64,70 82,56 100,60 C110,48 132,48 142,60 C160,56 178,70 176,88 "
                 "C190,96 196,120 182,140 C178,120 170,108 160,102 C140,98 100,98 80,102 C70,110 62,124 58,140 Z",
        "bun": "M66,124 C62,84 88,64 120,64 C152,64 178,84 174,124 C168,104 158,92 148,86 C132,80 108,80 92,86 "
               "C80,94 70,108 66,124 Z",
        "bald": "M66,140 C62,124 64,112 70,104 C74,112 76,124 78,140 Z M174,140 C178,124 176,112 170,104 "
                "C166,112 164,124 162,140 Z",
    }[style]


def face(s, t, skin, hair_d):
    # Ears and head.
    w = 112 if t.get("chubby") else 104
    s.ellipse(120 - w / 2 - 2, 134, 9, 13, fill=skin[1], **OL)
    s.ellipse(120 + w / 2 + 2, 134, 9, 13, fill=skin[1], **OL)
    if t.get("earrings"):
        for ex in (120 - w / 2 - 3, 120 + w / 2 + 3):
            s.circle(ex, 152, 5, fill=t["earrings"], stroke=OUTLINE, stroke_width=2)
    s.ellipse(120, 128, w / 2, 60, fill=s.lin([(0, skin[0]), (0.7, skin[1]), (1, skin[2])]), **OL)
    eye = t.get("eye", "#2c2c34")
    brows = t.get("brows", "normal")
    for side, ex in ((-1, 98), (1, 142)):
        if t.get("glasses") != "shades":
            s.ellipse(ex, 130, 7, 9, fill=eye)
            s.circle(ex + 2.2, 126.5, 2.8, fill=P["white"])
        # Brows: their slant carries the mood.
        if brows == "stern":
            d = "M%s,%s L%s,%s" % (f(ex - 11 * side), f(110), f(ex + 10 * side), f(116))
            width = 5
        elif brows == "worried":
            d = "M%s,%s L%s,%s" % (f(ex - 11 * side), f(116), f(ex + 10 * side), f(110))
            width = 4
        elif brows == "sly":
            d = "M%s,%s Q%s,%s %s,%s" % (f(ex - 10), f(114 - 3 * side), f(ex), f(106), f(ex + 10), f(112))
            width = 3.5
        else:
            d = "M%s,112 Q%s,106 %s,112" % (f(ex - 10), f(ex), f(ex + 10))
            width = 3.5
        s.path(d, fill="none", stroke=hair_d if t.get("hairstyle") != "bald" else "#6a6a72",
               stroke_width=width, stroke_linecap="round")
    if t.get("wrinkles"):
        for ex in (84, 156):
            s.path("M%s,128 l%s,4 M%s,134 l%s,3" % (f(ex), f(-6 if ex < 120 else 6), f(ex), f(-6 if ex < 120 else 6)),
                   fill="none", stroke=skin[2], stroke_width=2, stroke_linecap="round")
        s.path("M100,100 Q120,96 140,100", fill="none", stroke=skin[2], stroke_width=2, stroke_linecap="round")
    if t.get("freckles"):
        for fx, fy in ((88, 146), (94, 150), (84, 151), (146, 146), (152, 150), (156, 145)):
            s.circle(fx, fy, 1.8, fill="#b5743f", fill_opacity=0.8)
    else:
        for bx in (86, 154):
            s.ellipse(bx, 150, 9, 5, fill="#f08a8a", fill_opacity=0.35)
    # Nose.
    s.path("M119,138 Q116,148 122,149", fill="none", stroke=skin[2], stroke_width=2.4, stroke_linecap="round")
    # Mouth.
    mouth = t.get("mouth", "smile")
    lip = "#c2474f" if t.get("lips") else "#8a3b32"
    if mouth == "smile":
        s.path("M108,160 Q120,170 132,160", fill="none", stroke=lip, stroke_width=3.2, stroke_linecap="round")
    elif mouth == "open":
        s.path("M110,160 Q120,174 130,160 Z", fill="#8a3b32", stroke=OUTLINE, stroke_width=2, stroke_linejoin="round")
    elif mouth == "smirk":
        s.path("M108,163 Q122,166 134,156", fill="none", stroke=lip, stroke_width=3.2, stroke_linecap="round")
    else:
        s.path("M110,163 L130,163", fill="none", stroke=lip, stroke_width=3.2, stroke_linecap="round")
    # Facial hair.
    if t.get("stubble"):
        s.path("M80,150 C86,178 104,188 120,188 C136,188 154,178 160,150 C150,168 136,174 120,174 C104,174 90,168 80,150 Z",
               fill="#5a5a62", fill_opacity=0.35)
    if t.get("beard"):
        s.path("M76,142 C80,190 104,204 120,204 C136,204 160,190 164,142 C156,160 144,168 134,168 C128,162 112,162 106,168 "
               "C96,168 84,160 76,142 Z", fill=t["beard"], **OL)
    if t.get("moustache"):
        s.path("M100,156 C106,148 116,150 120,154 C124,150 134,148 140,156 C134,160 126,158 120,156 C114,158 106,160 100,156 Z",
               fill=t["moustache"], stroke=OUTLINE, stroke_width=2, stroke_linejoin="round")
    if t.get("moustache_thin"):
        s.path("M106,155 Q120,150 134,155", fill="none", stroke=t["moustache_thin"], stroke_width=2.5,
               stroke_linecap="round")
    # Glasses.
    g = t.get("glasses")
    if g == "round":
        for ex in (98, 142):
            s.circle(ex, 130, 15, fill=P["white"], fill_opacity=0.18, stroke=P["gold_dark"], stroke_width=3.5)
        s.path("M113,128 Q120,124 127,128", fill="none", stroke=P["gold_dark"], stroke_width=3)
    elif g == "square":
        for ex in (98, 142):
            s.path(rounded_rect_path(ex - 16, 119, 32, 22, 4), fill=P["white"], fill_opacity=0.18,
                   stroke="#1c1c22", stroke_width=4)
        s.line(114, 128, 126, 128, stroke="#1c1c22", stroke_width=3.5)
    elif g == "half":
        for ex in (98, 142):
            s.path("M%s,130 L%s,130 L%s,140 Q%s,144 %s,140 Z" % (f(ex - 15), f(ex + 15), f(ex + 13), f(ex), f(ex - 13)),
                   fill=P["white"], fill_opacity=0.2, stroke=P["gold_dark"], stroke_width=3)
        s.line(113, 131, 127, 131, stroke=P["gold_dark"], stroke_width=2.5)
    elif g == "shades":
        s.path("M78,122 L162,122 L158,140 Q144,146 130,138 L124,128 L116,128 L110,138 Q96,146 82,140 Z",
               fill="#121218", stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")
        s.path("M88,128 L100,128", stroke=P["white"], stroke_width=2.5, stroke_opacity=0.6, stroke_linecap="round")


def clothes(s, t):
    kind = t["clothes"]
    c_l, c_m, c_d = t["cloth"]
    body = "M18,270 C22,222 54,200 100,194 L120,212 L140,194 C186,200 218,222 222,270 Z"
    # Neck.
    s.path("M104,172 H136 V204 C130,212 110,212 104,204 Z", fill=SKIN[t["skin"]][2], **OL)
    if kind == "robe":
        s.path(body, fill=s.lin([(0, c_l), (1, c_d)]), **OL)
        s.path("M98,196 L120,236 L142,196 L132,194 L120,214 L108,194 Z", fill=P["white"], **OL)
        s.path("M112,214 L104,234 L120,226 L136,234 L128,214 Z", fill=P["white"], **OL)
        for x in (70, 170):
            s.line(x, 222, x + (8 if x < 120 else -8), 270, stroke=c_l, stroke_width=2.5)
        return
    if kind == "qipao":
        s.path(body, fill=s.lin([(0, c_l), (0.6, c_m), (1, c_d)]), **OL)
        s.path("M100,196 L104,184 L136,184 L140,196 Z", fill=c_m, **OL)
        s.path("M128,196 C140,210 150,216 164,220", fill="none", stroke=P["gold_light"], stroke_width=3)
        for by in (206, 226):
            s.circle(150 + (by - 206) * 0.6, by, 3.5, fill=P["gold_light"], stroke=OUTLINE, stroke_width=1.5)
        return
    if kind == "hoodie":
        s.path(body, fill=s.lin([(0, c_l), (0.5, c_m), (1, c_d)]), **OL)
        s.path("M80,204 C90,226 150,226 160,204 C150,212 90,212 80,204 Z", fill=c_d, **OL)
        s.line(110, 218, 106, 252, stroke=P["cream"], stroke_width=3, stroke_linecap="round")
        s.line(130, 218, 134, 252, stroke=P["cream"], stroke_width=3, stroke_linecap="round")
    elif kind == "apron":
        s.path(body, fill=s.lin([(0, "#e8d4a8"), (1, "#a88656")]), **OL)
        s.path("M88,214 L152,214 L160,270 L80,270 Z", fill=s.lin([(0, c_l), (1, c_m)]), **OL)
        s.line(88, 214, 100, 196, stroke=c_d, stroke_width=4)
        s.line(152, 214, 140, 196, stroke=c_d, stroke_width=4)
        s.path(rounded_rect_path(104, 232, 32, 20, 4), fill=c_d, stroke=OUTLINE, stroke_width=2)
    elif kind == "shirt":
        s.path(body, fill=s.lin([(0, c_l), (1, c_d)]), **OL)
        s.path("M100,196 L110,214 L120,204 L130,214 L140,196 L120,200 Z", fill=P["white"], **OL)
    else:
        # Coats, uniforms, suits, jackets, vests and cardigans: a body with lapels.
        s.path(body, fill=s.lin([(0, c_l), (0.5, c_m), (1, c_d)]), **OL)
        if t.get("pinstripe"):
            for x in range(40, 210, 16):
                s.line(x, 214 + abs(120 - x) * 0.1, x + 4, 268, stroke=P["grey"], stroke_width=1.2, stroke_opacity=0.6)
        inner = P["cream"] if kind in ("suit", "uniform", "vest") else c_d
        if kind == "uniform":
            inner = "#c9d6e8"
        s.path("M100,196 L120,244 L140,196 L132,194 L120,214 L108,194 Z", fill=inner, **OL)
        if t.get("tie"):
            s.path("M116,206 L124,206 L128,236 L120,246 L112,236 Z", fill=t["tie"], **OL)
        elif kind == "uniform":
            s.path("M116,206 L124,206 L128,236 L120,246 L112,236 Z", fill="#0f1b2d", **OL)
        s.path("M100,196 L84,204 L104,262 L120,244 Z", fill=c_d, **OL)
        s.path("M140,196 L156,204 L136,262 L120,244 Z", fill=c_d, **OL)
        if kind == "uniform":
            s.path("M150,226 L162,222 L166,236 L156,244 L148,236 Z", fill=P["gold"], stroke=OUTLINE, stroke_width=2)
            for x in (40, 200):
                s.path(rounded_rect_path(x - 16, 206, 32, 10, 3), fill=P["gold"], stroke=OUTLINE, stroke_width=2)
        if kind in ("vest", "cardigan"):
            for by in (236, 256):
                s.circle(126, by, 4, fill=P["gold_light"] if kind == "vest" else P["cream"], stroke=OUTLINE, stroke_width=2)
    if t.get("badge"):
        s.path(rounded_rect_path(146, 226, 34, 18, 3), fill=P["white"], stroke=OUTLINE, stroke_width=2)
        s.line(151, 235, 175, 235, stroke=P["wine"], stroke_width=3)
    if t.get("scarf"):
        s.path("M92,196 C110,210 130,210 148,196 L152,208 C130,222 110,222 88,208 Z", fill=t["scarf"], **OL)
        s.path("M130,212 L146,248 L132,252 L120,216 Z", fill=t["scarf"], **OL)
    if t.get("pearls"):
        for i in range(9):
            x = 100 + i * 5
            s.circle(x, 204 + 8 * (1 - ((i - 4) / 4.0) ** 2), 3.3, fill=P["white"], stroke=P["grey"], stroke_width=1)
    if t.get("chain"):
        s.path("M102,200 Q120,230 138,200", fill="none", stroke=P["gold"], stroke_width=3.5, stroke_dasharray="4 2")
    if t.get("sash"):
        s.path("M60,214 L76,206 L176,270 L150,270 Z", fill=P["wine_light"], **OL)
        s.path("M60,214 L76,206 L176,270 L150,270 Z", fill="none", stroke=P["gold_light"], stroke_width=1.5)


def hat(s, t):
    kind = t.get("hat")
    if not kind:
        return
    if kind == "police":
        s.path("M64,92 C62,60 90,44 122,44 C156,44 180,60 176,92 Z", fill=s.lin([(0, "#34507a"), (1, "#0f1b2d")]), **OL)
        s.path(rounded_rect_path(64, 84, 112, 16, 4), fill="#0b1320", stroke=OUTLINE, stroke_width=3)
        s.path("M70,98 C90,116 150,116 170,98 Z", fill="#0b1320", **OL)
        s.path("M114,56 L126,56 L130,70 L120,78 L110,70 Z", fill=P["gold"], stroke=OUTLINE, stroke_width=2)
    elif kind == "leopard":
        s.path("M62,100 C58,58 88,42 122,42 C158,42 184,60 180,98 C160,88 86,86 62,100 Z", fill="#e8a43a", **OL)
        for sx, sy in ((90, 66), (112, 56), (136, 60), (158, 74), (100, 84), (128, 78), (150, 90), (78, 88)):
            s.ellipse(sx, sy, 6, 4.5, fill="none", stroke="#3e2015", stroke_width=3)
            s.circle(sx, sy, 1.6, fill="#3e2015")
        s.path("M62,100 C86,86 160,88 180,98 C196,106 196,116 176,112 C150,102 92,102 64,110 Z", fill="#3e2015", **OL)
    elif kind == "beanie":
        c1, c2 = t["hat_colour"]
        s.path("M64,106 C60,58 88,40 120,40 C152,40 180,58 176,106 Z", fill=s.lin([(0, c1), (1, c2)]), **OL)
        s.path(rounded_rect_path(62, 94, 116, 20, 6), fill=c2, stroke=OUTLINE, stroke_width=3)
        for x in range(72, 172, 12):
            s.line(x, 98, x, 110, stroke=c1, stroke_width=2)
    elif kind == "flatcap":
        c1, c2 = t["hat_colour"]
        s.path("M62,96 C60,64 88,50 122,50 C158,50 182,64 180,94 Z", fill=s.lin([(0, c1), (1, c2)]), **OL)
        s.path("M62,96 C90,84 150,84 180,94 C200,98 204,108 184,110 C150,100 92,100 64,108 Z", fill=c2, **OL)
        s.line(80, 64, 160, 60, stroke=c2, stroke_width=2, stroke_opacity=0.6)


def generic_bust(s, t):
    skin = SKIN[t["skin"]]
    hair_l, hair_d = t["hair"]
    style = t["hairstyle"]
    if style == "bun":
        s.circle(120, 56, 22, fill=s.lin([(0, hair_l), (1, hair_d)]), **OL)
        if t.get("hairpin"):
            s.line(92, 44, 148, 64, stroke=P["gold"], stroke_width=4, stroke_linecap="round")
            s.circle(92, 44, 5, fill=P["wine_light"], stroke=OUTLINE, stroke_width=2)
    if style == "curly":
        s.path(hair_path(style), fill=s.lin([(0, hair_l), (1, hair_d)]), **OL)
    clothes(s, t)
    face(s, t, skin, hair_d)
    if style == "curly":
        for cx, cy in ((78, 96), (96, 80), (120, 74), (144, 80), (162, 96)):
            s.circle(cx, cy, 15, fill=s.lin([(0, hair_l), (1, hair_d)]), **OL)
    else:
        s.path(hair_path(style), fill=s.lin([(0, hair_l), (1, hair_d)]), **OL)
    if t.get("temples"):
        for x in (70, 170):
            s.path("M%s,104 l%s,20" % (f(x), f(2 if x < 120 else -2)), stroke=P["grey_light"], stroke_width=5,
                   stroke_linecap="round")
    if style == "combover":
        for i in range(3):
            s.path("M84,%s C110,%s 140,%s 164,%s" % (f(96 - i * 4), f(84 - i * 4), f(84 - i * 4), f(92 - i * 4)),
                   fill="none", stroke=hair_d, stroke_width=2.5)
    hat(s, t)


def portrait(key, chapter, traits):
    light, deep = CHAPTER[chapter]
    s = Svg(W // 2, H // 2, "talk portrait: " + key)
    s.open(transform="scale(0.5)")
    s.path(plaque_path(), fill=s.rad([(0, light), (1, deep)], cx=0.5, cy=0.35, r=0.75), stroke=OUTLINE,
           stroke_width=6)
    # A soft light behind the head.
    s.circle(120, 120, 78, fill=P["white"], fill_opacity=0.12)
    if "heroine" in traits:
        # The chapter card's bust, a little smaller so that the hat and the prop fit the arch.
        figures.bust(s, traits["heroine"], 12, 14, 0.84)
    else:
        generic_bust(s, traits)
    # The frame over everything: the bust's cut edges stay inside it.
    s.path(plaque_path(), fill="none", stroke=P["gold_dark"], stroke_width=12)
    s.path(plaque_path(), fill="none", stroke=P["gold_mid"], stroke_width=6)
    s.path(plaque_path(7), fill="none", stroke=P["gold_pale"], stroke_width=1.5, stroke_opacity=0.7)
    s.close()
    return s


def main():
    m = Manifest(OUT, "Sleuth talk portraits, written by tools/art_ui/portraits.py")
    for talk_name, (key, chapter, traits) in sorted(CAST.items()):
        m.put(key, portrait(key, chapter, traits), "talk box portrait of TalkName %d" % talk_name,
              group="portraits", extra={"talkName": talk_name})
    m.write()
    print("%d portraits in %s" % (len(CAST), OUT))


if __name__ == "__main__":
    main()
