#!/usr/bin/env python3
"""Writes the language tables, the speaker names and the clue-tag names to content/assets/texts/.

  python3 tools/art_levels/make_texts.py

Each table is a data asset of its own file, named by its address (the table's name). Every id is checked to be unique across all
tables, every text id that a level design names must exist, and every talk page is kept
within what the dialogue box shows comfortably.
"""

import glob
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import text_ids  # noqa: E402
from story import LEVEL_TEXTS, LEVELS, SPEAKERS, TAG_NAMES  # noqa: E402
from tags import TAGS  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "assets", "texts")
LONGEST_LINE = 60  # characters of traditional text; longer lines are paged by the dialogue box


def mls(triple):
    tc, sc, en = triple
    return {"Chinese": sc, "English": en, "ChineseTraditional": tc}


def table(name, table_type, pairs):
    return {"type": "NewLanguageTable", "name": name, "tableType": table_type,
            "languagePairs": [{"Key": k, "Value": mls(v)} for k, v in pairs]}


def chapter_tables(chapter):
    names, starts, questions, talks, tips = [], [], [], [], []
    for i, (name, start) in enumerate(LEVELS[chapter], start=1):
        names.append((text_ids.name_id(chapter, i), name))
        starts.append((text_ids.start_id(chapter, i), start))
        texts = LEVEL_TEXTS.get((chapter, i))
        if texts is None:
            continue
        for st, q in enumerate(texts["questions"]):
            questions.append((text_ids.question_id(chapter, i, st), q))
        for n, (_speaker, *line) in enumerate(texts["opening"]):
            talks.append((text_ids.opening_id(chapter, i, n), tuple(line)))
        for n, (_speaker, *line) in enumerate(texts["closing"]):
            talks.append((text_ids.closing_id(chapter, i, n), tuple(line)))
        for st, stage_tips in enumerate(texts["tips"]):
            for p, tip in enumerate(stage_tips):
                tips.append((text_ids.tip_id(chapter, i, st, p), tip))
    out = {
        f"{chapter}_LevelName": table(f"{chapter}_LevelName", f"{chapter}_LevelName", names),
        f"{chapter}_StartText": table(f"{chapter}_StartText", "Default", starts),
    }
    if questions:
        out[f"{chapter}_Question"] = table(f"{chapter}_Question", f"{chapter}_Question", questions)
    if talks:
        out[f"{chapter}_Talk"] = table(f"{chapter}_Talk", f"{chapter}_Talk", talks)
    if tips:
        out[f"{chapter}_Tip"] = table(f"{chapter}_Tip", "Default", tips)
    return out


def kept_collection_entries(own_ids):
    """Entries of the string collection that other writers own (the interface labels)."""
    path = os.path.join(OUT, "MLSCollection.json")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [e for e in json.load(f)["dataList"] if e["id"] not in own_ids]


def check(tables, designs):
    seen = {}
    problems = []
    for name, t in tables.items():
        for pair in t.get("languagePairs", []):
            if pair["Key"] in seen:
                problems.append(f"id {pair['Key']} in both {seen[pair['Key']]} and {name}")
            seen[pair["Key"]] = name
            v = pair["Value"]
            for member in ("Chinese", "English", "ChineseTraditional"):
                if not v[member].strip():
                    problems.append(f"{name} {pair['Key']}: empty {member}")
            if name.endswith("_Talk") and len(v["ChineseTraditional"]) > LONGEST_LINE:
                problems.append(f"{name} {pair['Key']}: talk line longer than {LONGEST_LINE} characters")
        for entry in t.get("dataList", []):
            if "MLS" in entry:
                if entry["id"] in seen:
                    problems.append(f"id {entry['id']} in both {seen[entry['id']]} and {name}")
                seen[entry["id"]] = name
    for path in designs:
        with open(path, encoding="utf-8") as f:
            d = json.load(f)
        wanted = [d["texts"]["name"], d["texts"]["startText"]]
        wanted += [x["line"] for x in d["texts"]["openingTalk"] + d["texts"]["closingTalk"]]
        wanted += [x["speaker"] for x in d["texts"]["openingTalk"] + d["texts"]["closingTalk"]]
        for st in d["stages"]:
            wanted.append(st["question"])
            wanted += [p["tip"] for p in st["points"]]
        for w in wanted:
            if w not in seen:
                problems.append(f"{os.path.basename(path)}: text id {w} is in no table")
        if d["flags"]["showtalkpop"] and len(d["talkAnchors"]) < len(d["texts"]["openingTalk"]):
            problems.append(f"{os.path.basename(path)}: fewer talk anchors than opening lines")
    return problems


def main():
    tables = {}
    for chapter in ("KestE", "KestU", "KestT"):
        tables.update(chapter_tables(chapter))
    tables["TalkName"] = table("TalkName", "Default", [(text_ids.speaker_id(n), v) for n, v in SPEAKERS.items()])
    tag_names = [{"id": text_ids.tag_name_id(v), "MLS": mls(TAG_NAMES[v])} for v in sorted(TAGS)]
    tables["MLSCollection"] = {"type": "MLSCollection", "name": "MLSCollection",
                               "dataList": tag_names + kept_collection_entries({e["id"] for e in tag_names})}
    tables["ObjectTagCollection"] = {"type": "ObjectTagCollection", "name": "ObjectTagCollection", "dataList": [
        {"id": v, "mlsId": text_ids.tag_name_id(v)} for v in sorted(TAGS)]}
    designs = sorted(glob.glob(os.path.join(ROOT, "content", "level_designs", "*.json")))
    problems = check(tables, designs)
    if problems:
        raise SystemExit("\n".join(problems))
    collections = ("MLSCollection", "ObjectTagCollection")
    for name, t in tables.items():
        folder = OUT if name in collections else os.path.join(OUT, "tables")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(t, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print(f"{len(tables)} tables written to {OUT}")


if __name__ == "__main__":
    main()
