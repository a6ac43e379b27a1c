#!/usr/bin/env python3
"""Writes the level backgrounds, the level design files and the map previews.

  python3 tools/art_levels/make_levels.py [--no-previews]

Backgrounds go to content/art/levels/<level>/background.svg, design files to
content/level_designs/<level>.json, previews to docs/art/. Colliders are fitted to the
solid pixels of each prop as SDL2_image draws it (build/art_tools/svg_preview
--bounds; the result is cached in prop_bounds.json so the script also runs without the
tool). The previews need build/art_tools/compose_map (tools/art_levels/build_tools.sh).
"""

import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import text_ids  # noqa: E402
from levels import kest_e_01, kest_e_02, kest_e_03, kest_e_04, kest_e_05, kest_e_06, kest_e_07, kest_e_08  # noqa: E402
from factory import MAX_SCALE, MIN_CLUE_SHORT, MIN_CLUE_SIDE, ROUND_PROPS, SAFE_AREA, factory_levels  # noqa: E402
from props import PROPS  # noqa: E402
from story import LEVEL_TEXTS  # noqa: E402
from svgkit import Svg  # noqa: E402
from tags import TAGS  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
TOOLS = os.path.join(ROOT, "build", "art_tools")
PPU = 200
MAP = 2048
MAP_UNITS = MAP / PPU
COLLIDER_MARGIN = 0.02  # world units around the solid pixels, before the sprite's scale
HAND_PLACED = [kest_e_01, kest_e_02, kest_e_03, kest_e_04, kest_e_05, kest_e_06, kest_e_07, kest_e_08]
LEVELS = HAND_PLACED + factory_levels()
PROP_BY_NAME = {p["name"]: p for p in PROPS}


def world(px, py):
    return [round(px / PPU - MAP_UNITS / 2, 3), round(MAP_UNITS / 2 - py / PPU, 3)]


def load_bounds():
    cache = os.path.join(HERE, "prop_bounds.json")
    tool = os.path.join(TOOLS, "svg_preview")
    if os.path.exists(tool):
        files = sorted(os.path.join(CONTENT, "art", "props", p["name"] + ".svg") for p in PROPS)
        out = subprocess.run([tool, "--bounds", *files], check=True, capture_output=True, text=True).stdout
        with open(cache, "w") as f:
            f.write(out)
    with open(cache) as f:
        return {k[:-4]: v for k, v in json.load(f).items()}


def collider(prop_name, bounds, flip):
    p = PROP_BY_NAME[prop_name]
    x0, y0, x1, y1 = bounds[prop_name]
    cx = ((x0 + x1) / 2 - p["w"] / 2) / PPU
    cy = -((y0 + y1) / 2 - p["h"] / 2) / PPU
    if flip:
        cx = -cx
    w = (x1 - x0) / PPU + 2 * COLLIDER_MARGIN
    h = (y1 - y0) / PPU + 2 * COLLIDER_MARGIN
    if prop_name in ROUND_PROPS:
        return {"type": "circle", "center": [round(cx, 3), round(cy, 3)], "radius": round((w + h) / 4, 3)}
    return {"type": "box", "center": [round(cx, 3), round(cy, 3)], "size": [round(w, 3), round(h, 3)]}


def build_design(level, bounds):
    meta = level.LEVEL
    chapter, number, folder = meta["chapter"], meta["number"], meta["folder"]
    texts = LEVEL_TEXTS[(chapter, number)]
    name = f"{chapter}_{number:02d}"
    sprites = {}
    sprite_list = []
    clue_ids = {pt["sprite"] for st in level.STAGES for pt in st["points"]}
    for sp in level.SPRITES:
        if sp["id"] in sprites:
            raise SystemExit(f"{name}: sprite id {sp['id']} used twice")
        prop = PROP_BY_NAME[sp["prop"]]
        role = "clue" if sp["id"] in clue_ids else ("puzzle" if sp["id"] in level.PIECES else "clutter")
        entry = {"id": sp["id"], "file": f"art/props/{sp['prop']}.svg", "role": role,
                 "position": world(*sp["at"]), "scale": sp.get("scale", 1.0), "rotation": sp.get("rotation", 0),
                 "flipX": sp.get("flip", False), "order": sp["order"]}
        sprites[sp["id"]] = (sp, prop)
        sprite_list.append(entry)
    stages = []
    for si, st in enumerate(level.STAGES):
        kind = st["kind"]
        points = []
        for pi, pt in enumerate(st["points"]):
            sp, prop = sprites[pt["sprite"]]
            tag = pt.get("tag", prop["tags"][0])
            if tag not in prop["tags"]:
                raise SystemExit(f"{name}: {prop['name']} does not stand for tag {tag}")
            points.append({
                "point": pi, "sprite": pt["sprite"], "key": f"{name}_Step{si}_{pi}",
                "isImagePoint": kind == "image", "tag": {"value": tag, "name": TAGS[tag][0]},
                "tip": text_ids.tip_id(chapter, number, si, pi),
                "collider": collider(prop["name"], bounds, sp.get("flip", False)),
            })
        stages.append({"stage": si, "kind": kind, "question": text_ids.question_id(chapter, number, si),
                       "points": points})
    pieces = []
    for i, pid in enumerate(level.PIECES):
        sp, prop = sprites[pid]
        pieces.append({"sprite": pid, "key": f"{name}_Pulzz_{i + 1}", "collider": collider(prop["name"], bounds, False)})
    anchors = [{"talkStep": i, "position": world(x, y), "isLeft": left, "isDown": down, "showDuration": 1.5,
                "IsShow": True} for i, (x, y, left, down) in enumerate(level.ANCHORS)]
    design = {
        "level": name, "chapter": chapter, "number": number,
        "pixelsPerUnit": PPU, "mapSize": [MAP_UNITS, MAP_UNITS],
        "background": {"file": f"art/levels/{folder}/background.svg", "position": [0, 0], "order": 0},
        "flags": {"isShake": meta["isShake"], "showtalkpop": meta["showtalkpop"], "HideTag": meta["HideTag"]},
        "texts": {
            "hub": chapter,
            "name": text_ids.name_id(chapter, number),
            "startText": text_ids.start_id(chapter, number),
            "openingTalk": [{"speaker": text_ids.speaker_id(spk), "line": text_ids.opening_id(chapter, number, i)}
                            for i, (spk, *_rest) in enumerate(texts["opening"])],
            "closingTalk": [{"speaker": text_ids.speaker_id(spk), "line": text_ids.closing_id(chapter, number, i)}
                            for i, (spk, *_rest) in enumerate(texts["closing"])],
        },
        "PulzzCount": len(pieces),
        "sprites": sprite_list,
        "stages": stages,
        "puzzlePieces": pieces,
        "talkAnchors": anchors,
    }
    if level in HAND_PLACED:  # the factory keeps these rules as it places props
        fit_clues_to_finger(design)
        lift_out_of_interface(design)
    check_design(name, design)
    return name, folder, design


def check_design(name, design):
    """The rules every level keeps; a broken one stops the build with its reason."""
    problems = []
    if not 3 <= len(design["stages"]) <= 5:
        problems.append(f"{len(design['stages'])} stages (want 3-5)")
    for st in design["stages"]:
        if not 2 <= len(st["points"]) <= 5:
            problems.append(f"stage {st['stage']} has {len(st['points'])} points (want 2-5)")
    if not 1 <= len(design["puzzlePieces"]) <= 3:
        problems.append(f"{len(design['puzzlePieces'])} puzzle pieces (want 1-3)")
    keys = [p["key"] for st in design["stages"] for p in st["points"]] + [p["key"] for p in design["puzzlePieces"]]
    if len(keys) != len(set(keys)):
        problems.append("save keys repeat")
    half = MAP_UNITS / 2
    for sp in design["sprites"]:
        x, y = sp["position"]
        if not (-half <= x <= half and -half <= y <= half):
            problems.append(f"sprite {sp['id']} lies outside the map")
    used = {p["sprite"] for st in design["stages"] for p in st["points"]}
    if len(used) != sum(len(st["points"]) for st in design["stages"]):
        problems.append("a sprite serves as two clue points")
    if not design["texts"]["openingTalk"]:
        problems.append("no opening talk line")
    problems += fairness_problems(design)
    problems += overlap_problems(design)
    if problems:
        raise SystemExit(f"{name}: " + "; ".join(problems))


def _prop_of(sprite):
    return os.path.splitext(os.path.basename(sprite["file"]))[0]


def fairness_problems(design):
    """A stage must not punish a player for a right guess.

    In a tag stage every sprite that is not one of its points (clutter, and the clues of
    the other stages, which stay on the map) must stand for none of the stage's tags: a
    second weapon lying about during "find 2 weapons" would answer a correct tap with the
    wrong-tap effect. In an image stage no other sprite may show the same picture as
    one of its points.
    """
    problems = []
    for st in design["stages"]:
        ids = {p["sprite"] for p in st["points"]}
        if st["kind"] == "tag":
            asked = {p["tag"]["value"] for p in st["points"]}
            for sp in design["sprites"]:
                if sp["id"] in ids or sp["role"] == "puzzle":
                    continue
                shared = asked & set(PROP_BY_NAME[_prop_of(sp)]["tags"])
                if shared:
                    names = ", ".join(TAGS[t][0] for t in sorted(shared))
                    problems.append(f"stage {st['stage']}: {sp['id']} also stands for {names}")
        else:
            pictures = {_prop_of(sp) for sp in design["sprites"] if sp["id"] in ids}
            for sp in design["sprites"]:
                if sp["id"] not in ids and _prop_of(sp) in pictures:
                    problems.append(f"stage {st['stage']}: {sp['id']} shows the same picture as a point")
    return problems


def _world_shape(collider, sprite):
    """The collider as a convex polygon in world units (circles as 24-gons)."""
    x, y = sprite["position"]
    k = sprite["scale"]
    a = math.radians(sprite["rotation"])
    if collider["type"] == "circle":
        cx, cy = collider["center"]
        r = collider["radius"]
        local = [(cx + r * math.cos(2 * math.pi * i / 24), cy + r * math.sin(2 * math.pi * i / 24)) for i in range(24)]
    else:
        cx, cy = collider["center"]
        w, h = collider["size"]
        local = [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]
    return [(x + k * (lx * math.cos(a) - ly * math.sin(a)), y + k * (lx * math.sin(a) + ly * math.cos(a)))
            for lx, ly in local]


def _convex_overlap(p, q):
    """Separating-axis test for two convex polygons."""
    for poly in (p, q):
        for i in range(len(poly)):
            (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % len(poly)]
            nx, ny = y0 - y1, x1 - x0
            a = [nx * x + ny * y for x, y in p]
            b = [nx * x + ny * y for x, y in q]
            if max(a) <= min(b) or max(b) <= min(a):
                return False
    return True


def overlap_problems(design):
    """Hit areas that are live at the same moment must not overlap, or one tap would be
    decided by the sorting of two colliders: the points of one stage among themselves,
    and the puzzle pieces (always live) against every point and each other."""
    by_id = {sp["id"]: sp for sp in design["sprites"]}
    shapes = {}
    for st in design["stages"]:
        for p in st["points"]:
            shapes[p["sprite"]] = _world_shape(p["collider"], by_id[p["sprite"]])
    for p in design["puzzlePieces"]:
        shapes[p["sprite"]] = _world_shape(p["collider"], by_id[p["sprite"]])
    pairs = []
    for st in design["stages"]:
        ids = [p["sprite"] for p in st["points"]]
        pairs += [(a, b) for i, a in enumerate(ids) for b in ids[i + 1:]]
    pieces = [p["sprite"] for p in design["puzzlePieces"]]
    points = [p["sprite"] for st in design["stages"] for p in st["points"]]
    pairs += [(a, b) for a in pieces for b in points]
    pairs += [(a, b) for i, a in enumerate(pieces) for b in pieces[i + 1:]]
    return [f"colliders of {a} and {b} overlap" for a, b in pairs if _convex_overlap(shapes[a], shapes[b])]


def _world_extent(collider, sprite):
    """Longer and shorter side of the hit area's upright box in world units: what a
    finger meets at the start view (the content checker measures the same box)."""
    xs, ys = zip(*_world_shape(collider, sprite))
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    return max(w, h), min(w, h)


# A hand-placed clue is fitted a little above the minimum, so the start view's rounding
# on the narrowest window never takes it under.
FINGER_SLACK = 1.06


def _finger_sized(collider, sprite):
    longer, shorter = _world_extent(collider, sprite)
    return longer >= MIN_CLUE_SIDE * FINGER_SLACK and shorter >= MIN_CLUE_SHORT * FINGER_SLACK


def _rescale(entry, base, k):
    """The sprite drawn at scale k instead of base's, standing where it stood: the
    bottom of its visible art and its middle stay put (y up in world units)."""
    prop = PROP_BY_NAME[_prop_of(base)]
    x0, y0, x1, y1 = BOUNDS[_prop_of(base)]
    dk = k - base["scale"]
    mid = ((x0 + x1) / 2 - prop["w"] / 2) / PPU * (-1 if base["flipX"] else 1)
    bottom = -(y1 - prop["h"] / 2) / PPU
    entry["scale"] = round(k, 3)
    entry["position"] = [round(base["position"][0] - mid * dk, 3), round(base["position"][1] - bottom * dk, 3)]


def _solid_box(sprite):
    """The sprite's visible art as an upright world box (x0, y0, x1, y1)."""
    prop = PROP_BY_NAME[_prop_of(sprite)]
    x0, y0, x1, y1 = BOUNDS[_prop_of(sprite)]
    local = {"type": "box", "center": [((x0 + x1) / 2 - prop["w"] / 2) / PPU * (-1 if sprite["flipX"] else 1),
                                        -((y0 + y1) / 2 - prop["h"] / 2) / PPU],
             "size": [(x1 - x0) / PPU, (y1 - y0) / PPU]}
    xs, ys = zip(*_world_shape(local, sprite))
    return min(xs), min(ys), max(xs), max(ys)


def _covered_share(design, sprite):
    """Roughly how much of the sprite's art lies under art drawn above it."""
    a = _solid_box(sprite)
    area = (a[2] - a[0]) * (a[3] - a[1])
    covered = 0.0
    for other in design["sprites"]:
        if other is sprite or other["order"] <= sprite["order"]:
            continue
        b = _solid_box(other)
        w, h = min(a[2], b[2]) - max(a[0], b[0]), min(a[3], b[3]) - max(a[1], b[1])
        if w > 0 and h > 0:
            covered += w * h
    return covered / area if area else 1.0


def _clashes(design, sprite_id):
    return any(sprite_id in problem.split() for problem in overlap_problems(design))


def _crowded_share(design, sprite):
    """How much of the sprite's art lies over other clues and pieces (a heap of clues
    reads as one blot to a player)."""
    a = _solid_box(sprite)
    area = (a[2] - a[0]) * (a[3] - a[1])
    crowded = 0.0
    for other in design["sprites"]:
        if other is sprite or other["role"] == "clutter":
            continue
        b = _solid_box(other)
        w, h = min(a[2], b[2]) - max(a[0], b[0]), min(a[3], b[3]) - max(a[1], b[1])
        if w > 0 and h > 0:
            crowded += w * h
    return crowded / area if area else 1.0


def _spot_is_free(design, sprite, crowding=0.15):
    return (not _clashes(design, sprite["id"]) and _covered_share(design, sprite) <= 0.3
            and _crowded_share(design, sprite) <= crowding)


# Moves tried, nearest first, when a clue's spot is taken (world units).
NUDGES = [(0, 0)] + [(dx * r, dy * r) for r in (0.25, 0.5, 0.75, 1.0, 1.4, 1.8) for dx, dy in
                     ((1, 0), (-1, 0), (0, 1), (1, 1), (-1, 1), (0, -1), (1, -1), (-1, -1))]


def fit_clues_to_finger(design):
    """A clue drawn smaller than a finger can hit at the start view is drawn larger, as
    large as the finger rule asks or as large as it can be without its hit area touching
    another live one. The factory sizes its props when it places them; this does the
    same for the levels placed by hand."""
    by_id = {sp["id"]: sp for sp in design["sprites"]}
    for st in design["stages"]:
        for p in st["points"]:
            entry = by_id[p["sprite"]]
            base = json.loads(json.dumps(entry))
            k = base["scale"]
            while not _finger_sized(p["collider"], entry) and k < MAX_SCALE:
                k = min(k * 1.02, MAX_SCALE)
                _rescale(entry, base, k)
            if entry["scale"] == base["scale"] or _spot_is_free(design, entry):
                continue
            grown = json.loads(json.dumps(entry))
            for dx, dy in NUDGES[1:]:
                entry["position"] = [round(grown["position"][0] + dx, 3), round(grown["position"][1] + dy, 3)]
                if _spot_is_free(design, entry):
                    break
            else:
                entry.update(grown)
            if _spot_is_free(design, entry):
                continue
            low, high = base["scale"], entry["scale"]
            for _ in range(12):
                _rescale(entry, base, (low + high) / 2)
                low, high = (low, (low + high) / 2) if _clashes(design, p["sprite"]) else ((low + high) / 2, high)
            _rescale(entry, base, low)
            print(f"{design['level']}: {p['sprite']} stays smaller than a finger (it would touch a neighbour)")


FREE_BOTTOM = MAP_UNITS / 2 - SAFE_AREA[3] / PPU  # world y under which the interface may lie


def _lowest(collider, sprite):
    return min(y for _, y in _world_shape(collider, sprite))


def _try_spot(design, entry, spot, crowding):
    entry["position"] = list(spot)
    return _spot_is_free(design, entry, crowding)


def lift_out_of_interface(design):
    """A clue or piece placed by hand so low that the clue tray or the bottom bar covers it
    at the start view is moved up the floor it lies on, just clear of them; when that
    spot touches another live hit area it looks a little to either side."""
    by_id = {sp["id"]: sp for sp in design["sprites"]}
    live = [(p["sprite"], p["collider"]) for st in design["stages"] for p in st["points"]]
    live += [(p["sprite"], p["collider"]) for p in design["puzzlePieces"]]
    for sprite_id, collider in live:
        entry = by_id[sprite_id]
        low = _lowest(collider, entry)
        if low >= FREE_BOTTOM:
            continue
        x, y = entry["position"]
        lifted = y + (FREE_BOTTOM - low) + 0.05
        spots = [(round(x + dx, 3), round(lifted + dy, 3)) for dx, dy in NUDGES if dy >= 0]
        for crowding in (0.15, 1.0):
            free = next((spot for spot in spots if _try_spot(design, entry, spot, crowding)), None)
            if free:
                break
        if free:
            entry["position"] = list(free)
        else:
            entry["position"] = [x, y]
            print(f"{design['level']}: {sprite_id} could not be lifted clear of the interface")


def render_previews(name, design_path, zoom):
    tool = os.path.join(TOOLS, "compose_map")
    if not os.path.exists(tool):
        print("compose_map not built: previews skipped (run tools/art_levels/build_tools.sh)")
        return
    docs = os.path.join(ROOT, "docs", "art")
    os.makedirs(docs, exist_ok=True)
    base = name.lower()
    subprocess.run([tool, design_path, os.path.join(docs, f"{base}_map.png"), "1024"], check=True)
    subprocess.run([tool, design_path, os.path.join(docs, f"{base}_colliders.png"), "1024", "--overlay"], check=True)
    subprocess.run([tool, design_path, os.path.join(docs, f"{base}_thumb.png"), "256"], check=True)
    # a close look, about what a player sees zoomed in
    (x0, y0), (x1, y1) = world(zoom[0], zoom[3]), world(zoom[2], zoom[1])
    subprocess.run([tool, design_path, os.path.join(docs, f"{base}_zoom.png"), "1024", "--crop", str(x0), str(y0),
                    str(x1), str(y1)], check=True)


def main():
    global BOUNDS
    previews = "--no-previews" not in sys.argv
    bounds = load_bounds()
    BOUNDS = bounds
    os.makedirs(os.path.join(CONTENT, "level_designs"), exist_ok=True)
    sheet_tool = os.path.join(TOOLS, "svg_preview")
    if previews and os.path.exists(sheet_tool):
        files = [os.path.join(CONTENT, "art", "props", p["name"] + ".svg") for p in PROPS]
        subprocess.run([sheet_tool, "--sheet", os.path.join(ROOT, "docs", "art", "props_sheet.png"), "12", "140",
                        *files], check=True)
    for level in LEVELS:
        name, folder, design = build_design(level, bounds)
        s = Svg(MAP, MAP, seed=7 + design["number"])
        level.background(s)
        bg_dir = os.path.join(CONTENT, "art", "levels", folder)
        os.makedirs(bg_dir, exist_ok=True)
        with open(os.path.join(bg_dir, "background.svg"), "w", encoding="utf-8") as f:
            f.write(s.render())
        path = os.path.join(CONTENT, "level_designs", f"{folder}.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(design, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print(f"{name}: {len(design['sprites'])} sprites, {len(design['stages'])} stages, "
              f"{sum(len(st['points']) for st in design['stages'])} clue points")
        if previews:
            render_previews(name, path, level.ZOOM)


if __name__ == "__main__":
    main()
