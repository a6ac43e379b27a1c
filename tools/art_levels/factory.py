"""The level factory: a level described in a few dozen lines, built from a scene kit.

A level file (tools/art_levels/levels/kest_u_01.py and the like) calls `level(...)` with
the kit and its look, the stages with their clue props placed on the kit's anchors, the
decoys, the puzzle pieces and the talk anchors. The result has the same shape as the
hand-drawn level scripts (LEVEL, SPRITES, STAGES, PIECES, ANCHORS, ZOOM, background), so
make_levels.py turns both into the same design files.

    from factory import Look, level, put
    LEVEL_FILE = level("KestU", 1, kit="street", look=Look(palette="mist", time="dawn", weather="fog"),
        stages=[("tag", [put("addressed_envelope", "bench", 0.3, tag=19), ...]),
                ("image", [put("umbrella", "pavement", 0.6), ...])],
        clutter=[put("potted_plant", "pavement", 0.1)],
        pieces=[put("puzzle_piece", "road", 0.9)])

Placement rules the factory keeps for the player (it stops with the reason otherwise):
- a clue's hit area is at least MIN_CLUE_SIDE world units on its longer side and
  MIN_CLUE_SHORT on its shorter side (a finger's width at the start view: about 7 mm on a
  6-inch phone, the map filling the screen's width), scaled up when the anchor would make
  it smaller;
- every clue point and puzzle piece lies inside SAFE_AREA, the part of the map that the
  question bar, progress points, clue tray and bottom bar leave free at the start view on
  9:16, 9:19.5 and 3:4 windows;
- no clue is hidden by more than MAX_COVER of its box under sprites drawn above it.
"""

import json
import math
import os
from dataclasses import dataclass, field

import kits
from kits import Look  # noqa: F401  (level files import it from here)
from props import PROPS

HERE = os.path.dirname(os.path.abspath(__file__))
PPU = 200
MAP = 2048
MIN_CLUE_SIDE = 1.2    # world units: 7 mm at the start view on the narrowest (9:19.5) 6-inch phone
MIN_CLUE_SHORT = 0.42
MIN_DECOY_SIDE = 0.8   # decoys drawn near a clue's size, so size alone gives nothing away
MAX_SCALE = 4.5
# props whose hit area is a circle (make_levels.py fits these with circles)
ROUND_PROPS = {"diamond_ring", "sheriff_star", "vinyl_record", "bullet_hole", "alarm_clock", "skull",
               "crumpled_paper", "bitten_apple", "puzzle_piece", "star_ornament", "beetle", "pocket_watch",
               "bent_gear", "smiley_badge"}
SAFE_AREA = (130, 300, 1918, 1650)  # map pixels x0, y0, x1, y1 (y down)
MAX_COVER = 0.25
PROP_BY_NAME = {p["name"]: p for p in PROPS}


def _bounds():
    with open(os.path.join(HERE, "prop_bounds.json")) as f:
        return {k[:-4]: v for k, v in json.load(f).items()}


BOUNDS = _bounds()


@dataclass
class Put:
    prop: str
    anchor: str
    u: float
    tag: int = None
    scale: float = 1.0
    rot: float = 0.0
    flip: bool = False
    lift: float = 0.0   # map pixels above the anchor line
    order: int = None
    id: str = None
    tip: tuple = None   # (traditional, English): where the clue is, for the tip panel


def put(prop, anchor, u, tag=None, **kw):
    """A prop on anchor `anchor` at fraction u of its width (0 left .. 1 right)."""
    return Put(prop, anchor, u, tag, **kw)


def stage(kind, question, points):
    """One stage: 'tag' or 'image', its question (traditional, English) and its clue points."""
    return (kind, question, points)


@dataclass
class BuiltLevel:
    LEVEL: dict
    SPRITES: list
    STAGES: list
    PIECES: list
    ANCHORS: list
    ZOOM: tuple
    kit: str
    look: Look
    anchors: dict = field(default_factory=dict)
    texts: dict = field(default_factory=dict)  # (traditional, English) pairs; see level()

    def background(self, s):
        kits.draw(s, self.kit, self.look)


def _solid(prop):
    """Solid-pixel box of a prop in its own SVG pixels (x0, y0, x1, y1)."""
    p = PROP_BY_NAME[prop]
    return BOUNDS.get(prop, [0, 0, p["w"], p["h"]])


def _probe_anchors(kit, look):
    """The kit's anchors, found by drawing it once into a scratch picture."""
    from svgkit import Svg
    return kits.draw(Svg(MAP, MAP, seed=look.seed), kit, look)


def _place(pl, anchors, is_clue, used_ids, name):
    if pl.prop not in PROP_BY_NAME:
        raise SystemExit(f"{name}: unknown prop '{pl.prop}'")
    if pl.anchor not in anchors:
        raise SystemExit(f"{name}: the kit has no anchor '{pl.anchor}' (it has {', '.join(sorted(anchors))})")
    a = anchors[pl.anchor]
    p = PROP_BY_NAME[pl.prop]
    x0, y0, x1, y1 = _solid(pl.prop)
    k = a.scale * pl.scale
    if is_clue:
        longer, shorter = max(x1 - x0, y1 - y0) / PPU, min(x1 - x0, y1 - y0) / PPU
        if pl.prop in ROUND_PROPS:  # its hit circle is as wide as the box's mean side
            longer = shorter = (x1 - x0 + y1 - y0) / 2 / PPU
        k = max(k, MIN_CLUE_SIDE / longer, MIN_CLUE_SHORT / shorter)
    elif pl.prop != "puzzle_piece":
        k = max(k, MIN_DECOY_SIDE / (max(x1 - x0, y1 - y0) / PPU))
    # rounded up, so rounding never takes a clue under the finger-size minimum
    k = min(math.ceil(k * 1000) / 1000, MAX_SCALE)
    x = a.at(pl.u) - ((x0 + x1) / 2 - p["w"] / 2) * k
    if a.hang:
        y = a.y - ((y0 + y1) / 2 - p["h"] / 2) * k
    else:
        y = a.y - (y1 - p["h"] / 2) * k
    y -= pl.lift
    sid = pl.id or pl.prop
    n = 2
    while sid in used_ids:
        sid = f"{pl.id or pl.prop}_{n}"
        n += 1
    used_ids.add(sid)
    return {"id": sid, "prop": pl.prop, "at": (round(x, 1), round(y, 1)), "scale": k, "rotation": pl.rot,
            "order": pl.order if pl.order is not None else a.order, "flip": pl.flip}


def _box(sp):
    """The solid box of a placed sprite on the map (x0, y0, x1, y1), rotation ignored but for 90-degree turns."""
    p = PROP_BY_NAME[sp["prop"]]
    x0, y0, x1, y1 = _solid(sp["prop"])
    k = sp["scale"]
    cx, cy = sp["at"]
    hw, hh = (x1 - x0) / 2 * k, (y1 - y0) / 2 * k
    ox, oy = ((x0 + x1) / 2 - p["w"] / 2) * k, ((y0 + y1) / 2 - p["h"] / 2) * k
    if sp.get("flip"):
        ox = -ox
    if 45 < abs(sp.get("rotation", 0)) % 180 < 135:
        hw, hh = hh, hw
    return (cx + ox - hw, cy + oy - hh, cx + ox + hw, cy + oy + hh)


def _overlap(a, b):
    w = min(a[2], b[2]) - max(a[0], b[0])
    h = min(a[3], b[3]) - max(a[1], b[1])
    return max(0.0, w) * max(0.0, h)


def check_fair(name, sprites, clue_ids, piece_ids):
    """Safe area and cover rules (see the module's notes); returns the problems found."""
    problems = []
    sx0, sy0, sx1, sy1 = SAFE_AREA
    for i, sp in enumerate(sprites):
        if sp["id"] not in clue_ids and sp["id"] not in piece_ids:
            continue
        b = _box(sp)
        if b[0] < sx0 or b[1] < sy0 or b[2] > sx1 or b[3] > sy1:
            problems.append(f"{sp['id']} at {sp['at']} reaches outside the area the interface leaves free")
        if sp["id"] not in clue_ids:
            continue
        area = (b[2] - b[0]) * (b[3] - b[1])
        cover, over = 0.0, []
        for j, other in enumerate(sprites):
            above = other["order"] > sp["order"] or (other["order"] == sp["order"] and j > i)
            if other is not sp and above and _overlap(b, _box(other)) > 0:
                cover += _overlap(b, _box(other))
                over.append(other["id"])
        if cover > MAX_COVER * area:
            problems.append(f"{sp['id']} is {100 * cover / area:.0f}% covered by {', '.join(over)} drawn above it")
    return problems


DEFAULT_TALK = [(760, 980, False, False), (1290, 980, True, False), (1024, 1250, True, True), (700, 1350, False, True),
                (1350, 1350, True, True), (1024, 800, False, False)]


def level(chapter, number, kit, look, name, start, opening, closing, stages, clutter=(), pieces=(), talk=None,
          zoom=None, shake=False):
    """Builds a level from its compact description; see the module's notes.

    name, start: (traditional, English); opening, closing: [(speaker, traditional, English)];
    stages: [stage(...)], each clue placed with put(..., tip=(traditional, English)).
    """
    lid = f"{chapter}_{number:02d}"
    anchors = _probe_anchors(kit, look)
    used = set()
    sprites, stage_list, piece_ids, clue_ids = [], [], [], set()
    questions, tips = [], []
    for kind, question, points in stages:
        questions.append(question)
        tips.append([pl.tip for pl in points])
        if any(t is None for t in tips[-1]):
            raise SystemExit(f"{lid}: every clue needs its tip")
        if kind not in ("tag", "image"):
            raise SystemExit(f"{lid}: a stage is 'tag' or 'image', not '{kind}'")
        entries = []
        for pl in points:
            sp = _place(pl, anchors, True, used, lid)
            sprites.append(sp)
            clue_ids.add(sp["id"])
            entry = {"sprite": sp["id"]}
            if pl.tag is not None:
                entry["tag"] = pl.tag
            elif kind == "tag":
                raise SystemExit(f"{lid}: {sp['id']} in a tag stage names no tag")
            entries.append(entry)
        stage_list.append({"kind": kind, "points": entries})
    for pl in clutter:
        sprites.append(_place(pl, anchors, False, used, lid))
    for pl in pieces:
        pl.id = pl.id or "piece"
        sp = _place(pl, anchors, False, used, lid)
        sprites.append(sp)
        piece_ids.append(sp["id"])
    problems = check_fair(lid, sprites, clue_ids, set(piece_ids))
    if problems:
        raise SystemExit(f"{lid}: " + "; ".join(problems))
    folder = f"kest_{chapter[-1].lower()}_{number:02d}"
    meta = {"chapter": chapter, "number": number, "folder": folder, "isShake": shake, "showtalkpop": True,
            "HideTag": False}
    texts = {"name": name, "start": start, "questions": questions, "opening": list(opening),
             "closing": list(closing), "tips": tips}
    return BuiltLevel(meta, sprites, stage_list, piece_ids, list(talk or DEFAULT_TALK),
                      zoom or (524, 800, 1524, 1550), kit, look, anchors, texts)


def factory_levels():
    """Every level file made with the factory (levels/kest_u_NN.py, levels/kest_t_NN.py), in chapter order."""
    import glob
    import importlib
    out = []
    for path in sorted(glob.glob(os.path.join(HERE, "levels", "kest_[ut]_[0-9][0-9].py"))):
        module = importlib.import_module("levels." + os.path.basename(path)[:-3])
        out.append(module.L)
    return out
