#!/usr/bin/env python3
"""Turns level design files into the game's level content.

Reads every design file of content/level_designs/ (written by tools/art_levels/make_levels.py
from the level scripts and the factory's level files). For each level it writes

  content/templates/levels/LevelMap_<level>.json   the level's object tree: the map sprite
                                                   with the level's root components, every
                                                   placed sprite, clue points with their
                                                   collider and LevelStep, puzzle pieces,
                                                   talk anchors, the wrong-tap catcher and
                                                   the sprite mask
  content/assets/levels/Level_<level>.json          the level's scene (LevelSceneInfo)

and then the catalogue (content/assets/levels/LevelSceneManager.json, the three chapters in
play order) and the registry's records (content/assets/GameManager.json keeps everything
else it lists).

The level interface's templates plug into every level scene through LEVEL_INTERFACE_TEMPLATES
below: list their addresses there (in the order they are placed) and run the script again.

Python 3 standard library only. Run from anywhere:

    python3 tools/level_builder/build_levels.py [--thumbs PATH_OF_compose_map]

With --thumbs every level's thumbnail (its Icon and narration picture) is rendered from its
map by tools/art_levels/compose_map into content/art/levels/<level>/thumb.png.
"""

import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
DESIGNS = os.path.join(CONTENT, "level_designs")

# The templates every level scene places besides its map, in this order. The level
# interface (its root, the start and finished panels...) goes here.
LEVEL_INTERFACE_TEMPLATES = ["LevelEffects", "LevelUI", "LevelStartPanel", "KanTishiPanel", "LevelFinishedPanel", "TiliShopPanel"]
# Scenes kept loaded while a level is on screen (the way back is quick).
LEVEL_RELATED_SCENES = ["LevelSelection"]

CHAPTERS = ("KestT", "KestU", "KestE")
CHAPTER_LEVELS = {"KestE": 8, "KestU": 8, "KestT": 8}
CHAPTER_DIGIT = {"KestU": 1, "KestE": 2, "KestT": 3}  # as in the text ids
PIXELS_PER_UNIT = 200
MASK_SPRITE = {"file": "art/levels/level_mask.png", "pixelsPerUnit": 100}
MASK_RANGE = {"isCustomRangeActive": True, "backSortingLayer": "Default", "backSortingOrder": -32768,
              "frontSortingLayer": "Default", "frontSortingOrder": 32767}
CATCHER_ORDER = -100


class DesignError(Exception):
    pass


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, ensure_ascii=False, indent=1) + "\n"
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def level_dir(level):  # "KestE_01" -> "kest_e_01"
    chapter, number = level.split("_")
    return f"kest_{chapter[-1].lower()}_{number}"


# ---- design -> template and scene

def collider_component(c):
    if c["type"] == "circle":
        return {"type": "CircleCollider2D", "offset": c["center"], "radius": c["radius"]}
    if c["type"] == "box":
        return {"type": "BoxCollider2D", "offset": c["center"], "size": c["size"]}
    if c["type"] == "polygon":
        return {"type": "PolygonCollider2D", "points": c["points"]}
    raise DesignError(f"unknown collider type '{c['type']}'")


def sprite_object(s):
    scale = s.get("scale", 1.0)
    return {"name": s["id"], "position": [s["position"][0], s["position"][1], 0], "rotation": s.get("rotation", 0),
            "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer",
                            "sprite": {"file": s["file"], "pixelsPerUnit": PIXELS_PER_UNIT},
                            "flipX": bool(s.get("flipX", False)), "sortingOrder": s.get("order", 0)}]}


def build_template(d):
    level = d["level"]
    sprites = {s["id"]: sprite_object(s) for s in d["sprites"]}
    for s in d["sprites"]:
        if s["role"] not in ("clue", "clutter", "puzzle"):
            raise DesignError(f"{level}: sprite '{s['id']}' has an unknown role '{s['role']}'")
    for stage in d["stages"]:
        for p in stage["points"]:
            obj = sprites.get(p["sprite"])
            if obj is None:
                raise DesignError(f"{level}: stage {stage['stage']} names no sprite '{p['sprite']}'")
            obj["components"].append(collider_component(p["collider"]))
            obj["components"].append({"type": "LevelStep", "key": p["key"], "step": stage["stage"],
                                      "point": p["point"], "isImagePoint": bool(p["isImagePoint"]),
                                      "objectTag": p["tag"]["name"]})
    for piece in d["puzzlePieces"]:
        obj = sprites.get(piece["sprite"])
        if obj is None:
            raise DesignError(f"{level}: a puzzle piece names no sprite '{piece['sprite']}'")
        obj["components"].append(collider_component(piece["collider"]))
        obj["components"].append({"type": "PuzzleController", "key": piece["key"]})
    children = [sprites[s["id"]] for s in d["sprites"]]
    for a in d["talkAnchors"]:
        children.append({"name": f"TalkAnchor_{a['talkStep']}", "position": [a["position"][0], a["position"][1], 0],
                         "components": [{"type": "LevelTalkEvent", "talkStep": a["talkStep"],
                                         "showDuration": a.get("showDuration", 1.5), "isLeft": bool(a["isLeft"]),
                                         "isDown": bool(a["isDown"]), "IsShow": bool(a.get("IsShow", True))}]})
    children.append({"name": "WrongClick",
                     "components": [{"type": "SpriteRenderer", "sortingOrder": CATCHER_ORDER},
                                    {"type": "BoxCollider2D", "size": [d["mapSize"][0], d["mapSize"][1]]},
                                    {"type": "WrongClick"}]})
    # The window clips the map's pictures only (the Default layer): the tutorial's
    # darkening on the Mask layer is seen outside its own hole, over the map too.
    children.append({"name": "SpriteMask",
                     "components": [{"type": "SpriteMask", "sprite": MASK_SPRITE, **MASK_RANGE},
                                    {"type": "SpriteMaskScript"}]})
    bg = d["background"]
    return {"name": f"LevelMap_{level}",
            "components": [{"type": "SpriteRenderer",
                            "sprite": {"file": bg["file"], "pixelsPerUnit": PIXELS_PER_UNIT},
                            "sortingOrder": bg.get("order", 0)},
                           {"type": "LevelPrefabAsset", "RootType": "Scene", "ForceReset": True},
                           {"type": "LevelRootController"},
                           {"type": "DragEventHandler"}],
            "children": children}


def level_id(d):
    return CHAPTER_DIGIT[d["chapter"]] * 100 + d["number"]


def build_scene(d, first):
    level = d["level"]
    texts = d["texts"]
    thumb = f"art/levels/{level_dir(level)}/thumb.png"
    stages = sorted(d["stages"], key=lambda s: s["stage"])
    if [s["stage"] for s in stages] != list(range(len(stages))):
        raise DesignError(f"{level}: stages must be numbered 0, 1, 2, ...")
    tips = []
    for s in stages:
        ids = [p["tip"] for p in sorted(s["points"], key=lambda p: p["point"])]
        tips.append({"TipId": [i for i in ids if i is not None]} if all(i is not None for i in ids) else {"TipId": []})
    chapter = d["chapter"]
    return {"type": "LevelSceneInfo",
            "childAssetsKey": [f"LevelMap_{level}"] + LEVEL_INTERFACE_TEMPLATES,
            "relatedScenes": LEVEL_RELATED_SCENES,
            "kestType": chapter, "enable": True, "id": level_id(d),
            "levelStateKey": f"{level}_State", "levelProgressKey": f"{level}_Progress",
            "defaultState": "Unlock" if first else "Lock",
            "LevelNameID": texts["name"], "Icon": thumb, "旁白": thumb,
            "HideTag": bool(d["flags"].get("HideTag", False)), "isMask": False, "levelMask": None, "isCircle": False,
            "isShake": bool(d["flags"].get("isShake", False)), "showtalkpop": bool(d["flags"].get("showtalkpop", False)),
            "levelStartTexInfo": texts["startText"],
            "gameStartTalks": [{"character": t["speaker"], "talk": t["line"]} for t in texts["openingTalk"]],
            "gameFinishTalks": [{"character": t["speaker"], "talk": t["line"]} for t in texts["closingTalk"]],
            "gameTips": tips if chapter in ("KestT", "KestE") else [],
            "MlsIdList_Question": [s["question"] for s in stages],
            "PulzzCount": len(d["puzzlePieces"])}


def update_registry(levels):
    path = os.path.join(CONTENT, "assets", "GameManager.json")
    registry = load_json(path)
    ours = {f"LevelMap_{lv}" for lv in levels} | set(LEVEL_INTERFACE_TEMPLATES)
    prefabs = [p for p in registry["PrefabAssets"] if p["Key"] not in ours and not p["Key"].startswith("LevelMap_")]
    prefabs += [{"Key": k, "Persistent": False, "InstantiateOrder": 0} for k in [f"LevelMap_{lv}" for lv in levels]]
    prefabs += [{"Key": k, "Persistent": False, "InstantiateOrder": 10 + i} for i, k in enumerate(LEVEL_INTERFACE_TEMPLATES)]
    registry["PrefabAssets"] = prefabs
    scripts = [s for s in registry["ScriptableAssets"] if s["Key"] != "LevelSceneManager"]
    scripts.append({"Key": "LevelSceneManager", "Persistent": True})
    registry["ScriptableAssets"] = scripts
    scenes = [s for s in registry["SceneInfos"] if not s.startswith("Level_")]
    registry["SceneInfos"] = scenes + [f"Level_{lv}" for lv in levels]
    return write_json(path, registry)


THUMB_WIDTH = 256


def render_thumbs(compose_map, designs):
    with tempfile.TemporaryDirectory() as tmp:
        for lv, d in sorted(designs.items()):
            design_file = os.path.join(tmp, f"{lv}.json")
            with open(design_file, "w", encoding="utf-8") as f:
                json.dump(d, f, ensure_ascii=False)
            out = os.path.join(CONTENT, "art", "levels", level_dir(lv), "thumb.png")
            os.makedirs(os.path.dirname(out), exist_ok=True)
            subprocess.run([compose_map, design_file, out, str(THUMB_WIDTH), "--content", CONTENT], check=True)


def main():
    thumbs = None
    if len(sys.argv) == 3 and sys.argv[1] == "--thumbs":
        thumbs = sys.argv[2]
    elif len(sys.argv) != 1:
        raise DesignError("usage: build_levels.py [--thumbs PATH_OF_compose_map]")
    designs = {}
    for f in sorted(os.listdir(DESIGNS)):
        if f.endswith(".json"):
            d = load_json(os.path.join(DESIGNS, f))
            designs[d["level"]] = d
    order = {c: [] for c in CHAPTERS}
    for lv, d in designs.items():
        order[d["chapter"]].append((d["number"], lv))
    changed = 0
    levels = []
    for c in CHAPTERS:
        numbers = sorted(order[c])
        if len(numbers) != CHAPTER_LEVELS[c]:
            print(f"build_levels: chapter {c} has {len(numbers)} levels of {CHAPTER_LEVELS[c]}", file=sys.stderr)
        for i, (_, lv) in enumerate(numbers):
            d = designs[lv]
            changed += write_json(os.path.join(CONTENT, "templates", "levels", f"LevelMap_{lv}.json"), build_template(d))
            changed += write_json(os.path.join(CONTENT, "assets", "levels", f"Level_{lv}.json"), build_scene(d, i == 0))
            levels.append(lv)
    catalogue = {"type": "LevelSceneManager",
                 "infoList_KU": [f"Level_{lv}" for _, lv in sorted(order["KestU"])],
                 "infoList_KT": [f"Level_{lv}" for _, lv in sorted(order["KestT"])],
                 "infoList_KE": [f"Level_{lv}" for _, lv in sorted(order["KestE"])]}
    changed += write_json(os.path.join(CONTENT, "assets", "levels", "LevelSceneManager.json"), catalogue)
    changed += update_registry(levels)
    if thumbs:
        render_thumbs(thumbs, designs)
    print(f"{len(levels)} levels, {changed} files changed", file=sys.stderr)


if __name__ == "__main__":
    try:
        main()
    except DesignError as e:
        print(f"build_levels: {e}", file=sys.stderr)
        sys.exit(1)
