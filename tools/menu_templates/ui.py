"""Small builders for interface templates (the JSON format of
engine/resources/template_builder.h). Layout units are those of the 720 x 1280 portrait
reference; art comes from content/art/ui with its nine-slice borders from the manifest."""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

BROWN = "#3A2616"      # on paper and gold
CREAM = "#FBF3DE"      # on navy, teal and wine
GOLD = "#F6DC93"       # titles on navy
GREY = "#8E8A80"
SHADE = "#0B0F1AB8"    # behind full-screen panels
CLEAR = "#FFFFFF00"    # catches the pointer, draws nothing

with open(os.path.join(CONTENT, "art", "ui", "manifest.json"), encoding="utf-8") as f:
    _MANIFEST = {s["file"]: s for s in json.load(f)["sprites"]}


def sprite(name):
    """A sprite of content/art/ui; sliced ones carry their border (left, bottom, right, top)."""
    entry = _MANIFEST[name + ".svg"]
    s = {"file": "art/ui/" + name + ".svg", "pixelsPerUnit": 100}
    b = entry.get("border")
    if b:
        s["border"] = [b["left"], b["bottom"], b["right"], b["top"]]
    return s


def is_sliced(name):
    return "border" in _MANIFEST[name + ".svg"]


def size_of(name):
    return _MANIFEST[name + ".svg"]["size"]


# ---- components ----

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(left=0, bottom=0, right=0, top=0):
    """Stretches over the parent, inset by the four distances."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "offsetMin": [left, bottom], "offsetMax": [-right, -top]}


def image(name=None, color=None, raycast=False, preserve=False, material=None, sliced=None, filled=None):
    c = {"type": "Image"}
    if name:
        c["sprite"] = sprite(name)
        if sliced is None:
            sliced = is_sliced(name)
        if sliced:
            c["imageType"] = "Sliced"
    if filled:
        c["imageType"] = "Filled"
        c.update(filled)
    if color:
        c["color"] = color
    if preserve:
        c["preserveAspect"] = True
    if material:
        c["material"] = material
    c["raycastTarget"] = raycast
    return c


def picture(path, raycast=False, preserve=False, material=None):
    """An image of any content file (the level cards)."""
    c = {"type": "Image", "sprite": {"file": path, "pixelsPerUnit": 100}, "raycastTarget": raycast}
    if preserve:
        c["preserveAspect"] = True
    if material:
        c["material"] = material
    return c


def text(value="", size=30, color=BROWN, align="MiddleCenter", bold=False, wrap=False, best_fit=None):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if bold:
        c["bold"] = True
    if wrap:
        c["wrap"] = True
    if best_fit:
        c["bestFit"] = True
        c["minSize"] = best_fit
        c["maxSize"] = size
    return c


def label(string_id, hub="UI"):
    """The text comes from the language tables (ids in content/texts/README.md): ids
    5CCNNN from hub UI (menus), ids 1CCNNN from the string collection (in a level)."""
    if string_id // 100000 == 1:
        return {"type": "TextMlsProvider", "id": string_id}
    return {"type": "UITextFromLanguageTable", "hubType": hub, "stringId": string_id}


def fit(mode="Fit", max_scale=1.0, margin=(0, 0)):
    c = {"type": "FitInParent", "mode": mode}
    if mode == "Fit":
        c["maxScale"] = max_scale
    if margin != (0, 0):
        c["margin"] = list(margin)
    return c


def canvas_group(alpha=1.0, interactable=True, blocks=True):
    return {"type": "CanvasGroup", "alpha": alpha, "interactable": interactable, "blocksRaycasts": blocks}


def tween(kind, to, duration, **fields):
    c = {"type": "TweenAnimation", "kind": kind, "to": to, "duration": duration}
    c.update(fields)
    return c


# ---- objects ----

def node(name, *components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = [c for c in components if c]
    if children:
        o["children"] = [c for c in children if c]
    return o


def label_text(name, string_id, r, size=30, color=BROWN, bold=False, align="MiddleCenter", wrap=False,
               best_fit=None):
    return node(name, r, text("", size, color, align, bold, wrap, best_fit), label(string_id))


BUTTON_SKINS = {
    # skin: (normal art, pressed art, label colour)
    "primary": ("button_primary", "button_primary_pressed", BROWN),
    "secondary": ("button_secondary", "button_secondary_pressed", CREAM),
    "reward": ("button_reward", "button_reward_pressed", CREAM),
}


def button(name, skin, r, label_id=None, value=None, size=32, icon=None, extra=None, children=None,
           label_offset=0):
    """A skinned button with its label centred (shifted right of a video badge or icon)."""
    art, pressed, colour = BUTTON_SKINS[skin]
    kids = []
    shift = label_offset
    if skin == "reward":
        shift = shift or 30   # room for a video badge at the left, when the button has one
    if icon:
        kids.append(node("Icon", rect((-14, 4), (56, 56), anchor=(0.25, 0.5)), image(icon, preserve=True)))
        shift = shift or 26
    if label_id is not None or value is not None:
        comps = [fill(16 + max(0, shift) * 2, 8, 16, 0), text(value or "", size, colour, "MiddleCenter", True,
                                                              best_fit=max(14, size - 12))]
        if label_id is not None:
            comps.append(label(label_id))
        if shift > 0:
            # Beside the icon while it shows; centred when it is hidden or not there.
            comps.append({"type": "LabelBesideIcon", "icon": "Icon"})
        kids.append(node("Label", *comps))
    kids.extend(children or [])
    comps = [r, image(art, raycast=True),
             {"type": "Button", "transition": "SpriteSwap", "sprites": {"pressed": sprite(pressed)}}, press()]
    comps.extend(extra or [])
    return node(name, *comps, children=kids)


def press():
    """Swells while held, with the click sound."""
    return {"type": "ButtonClickEffectScript", "clickScaleModulus": 1.06}


def panel_fade():
    """A panel fades in and out (its root carries the opacity group)."""
    return [canvas_group(1.0), {"type": "CanvasActivationAnimation", "duration": 0.25}]


def round_button(name, icon, r, extra=None, children=None, icon_scale=0.62):
    w = r["sizeDelta"][0]
    kids = [node("Icon", rect((0, 2), (w * icon_scale, w * icon_scale)), image(icon, preserve=True))]
    kids.extend(children or [])
    comps = [r, image("button_round", raycast=True, preserve=True),
             {"type": "Button", "transition": "SpriteSwap", "sprites": {"pressed": sprite("button_round_pressed")}},
             press()]
    comps.extend(extra or [])
    return node(name, *comps, children=kids)


def icon_button(name, icon, r, extra=None):
    comps = [r, image(icon, raycast=True, preserve=True), {"type": "Button"}, press()]
    comps.extend(extra or [])
    return node(name, *comps)


def shade(name="Shade", color=SHADE):
    """Darkens what is below and takes every tap on it, so nothing behind reacts."""
    return node(name, fill(), image(color=color, raycast=True))


def write(relative, template):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(template, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", relative)
