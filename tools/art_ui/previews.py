#!/usr/bin/env python3
"""Puts the art together into mock screens and contact sheets under docs/art_ui/.

The mocks are only for looking: they show whether the pieces belong to one game, whether
text fits where the art leaves room for it, and whether nine-slice stretching holds up.
Every picture is rasterised by SDL2_image through build/tools/svg_preview.

Run: python3 tools/art_ui/previews.py   (builds the preview tool first if needed)
"""

import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
TOOL = os.path.join(ROOT, "build", "tools", "svg_preview")
DOCS = os.path.join(ROOT, "docs", "art_ui")
WORK = os.path.join(ROOT, "build", "art_ui")
ART = os.path.join(ROOT, "content", "art")

BROWN = "#3a2616"
CREAM = "#fbf3de"
GOLD = "#f6dc93"


def load_manifest(sub):
    with open(os.path.join(ART, sub, "manifest.json"), encoding="utf-8") as fh:
        return {os.path.splitext(e["file"])[0]: e for e in json.load(fh)["sprites"]}


UI = load_manifest("ui")
FX = load_manifest("effects")


class Screen:
    def __init__(self, name, w=720, h=1280, scale=0.75):
        self.name, self.w, self.h, self.scale = name, w, h, scale
        self.items = []

    def picture(self, name, x, y, w, h):
        """A stand-in level picture that fills its box, cropped."""
        e = UI[name]
        self.items.append({"file": "ui/" + e["file"], "x": x, "y": y, "w": w, "h": h, "cover": True,
                           "native": e["size"]})

    def sprite(self, name, x, y, w=None, h=None, alpha=1.0, centre=False):
        sub, e = ("ui", UI[name]) if name in UI else ("effects", FX[name])
        nw, nh = e["size"]
        w = nw if w is None else w
        h = nh if h is None else h
        if centre:
            x, y = x - w / 2, y - h / 2
        item = {"file": "%s/%s" % (sub, e["file"]), "x": x, "y": y, "w": w, "h": h, "alpha": alpha}
        if "border" in e and (w != nw or h != nh):
            b = e["border"]
            item["border"] = [b["left"], b["top"], b["right"], b["bottom"]]
            item["native"] = [nw, nh]
        self.items.append(item)

    def text(self, text, x, y, size=28, color=CREAM, bold=False, centre=True, wrap=0):
        self.items.append({"text": text, "x": x, "y": y, "size": size, "color": color, "bold": bold,
                           "centre": centre, "wrap": wrap})

    def button(self, kind, label, cx, cy, w=300, h=104, pressed=False, icon=None):
        self.sprite("button_%s%s" % (kind, "_pressed" if pressed else ""), cx - w / 2, cy - h / 2, w, h)
        col = BROWN if kind == "primary" else CREAM
        dy = 2 if pressed else -4
        tx = cx
        if icon:
            self.sprite(icon, cx - w / 2 + 22, cy - 30 + dy, 56, 56)
            tx = cx + 22
        self.text(label, tx, cy + dy, size=34, color=col, bold=True)

    def render(self):
        os.makedirs(WORK, exist_ok=True)
        layout = {"base": os.path.relpath(ART, WORK), "size": [self.w, self.h], "scale": self.scale,
                  "items": self.items}
        path = os.path.join(WORK, self.name + ".json")
        with open(path, "w", encoding="utf-8") as fh:
            json.dump(layout, fh, ensure_ascii=False)
        out = os.path.join(DOCS, self.name + ".png")
        subprocess.run([TOOL, "mock", path, out], check=True)
        return out


def top_bar(s):
    s.sprite("top_bar", 0, 0, 720, 132)
    for i, (icon, count) in enumerate((("icon_energy", "86"), ("icon_tip", "5"), ("icon_piece", "3"))):
        x = 20 + i * 196
        s.sprite("resource_pill", x, 30, 180, 64)
        s.sprite(icon, x - 6, 26, 72, 72)
        s.text(count, x + 100, 61, size=30, bold=True)
        s.sprite("icon_plus", x + 140, 42, 40, 40)
    s.sprite("button_round", 610, 16, 96, 96)
    s.sprite("icon_settings", 630, 34, 56, 56)
    s.sprite("timer_plate", 26, 96, 170, 32)
    s.text("00:12:30 恢复满", 111, 112, size=18, color=GOLD)


def home():
    s = Screen("mock_home")
    s.sprite("home_bg", 0, 0)
    s.sprite("logo", 80, 20, 560, 350)
    cards = (("chapter_card_kest_e", "第一章 港灣疑雲", "45%", False, True),
             ("chapter_card_kest_u", "第二章 落幕之後", "0%", True, False),
             ("chapter_card_kest_t", "第三章 書頁之間", "0%", True, False))
    for i, (card, title, pct, locked, liked) in enumerate(cards):
        y = 390 + i * 290
        s.sprite(card, 40, y, 640, 300)
        s.text(title, 237, y + 182, size=32, bold=True, color=GOLD)
        s.text("進度 " + pct, 237, y + 236, size=26)
        s.sprite("icon_heart" if liked else "icon_heart_grey", 40 + 372, y + 196, 64, 64)
        if locked:
            s.sprite("chapter_card_locked", 40, y, 640, 300)
    return s.render()


def level():
    s = Screen("mock_level")
    s.items.append({"file": "ui/loading_bg_kest_e.svg", "x": 0, "y": 0, "w": 720, "h": 1280, "alpha": 1.0})
    s.sprite("question_bar", 20, 30, 680, 96)
    s.text("找出三件不屬於這裡的東西", 370, 78, size=30, color=CREAM)
    for i, look in enumerate(("progress_done", "progress_doing", "progress_pending", "progress_pending")):
        s.sprite(look, 230 + i * 60, 130, 48, 48)
    s.sprite("piece_slot_full", 480, 124, 60, 60)
    s.sprite("piece_slot_empty", 540, 124, 60, 60)
    s.sprite("find_ring", 440, 520, 200, 200, centre=True)
    s.sprite("wrong_ring", 200, 760, 160, 160, centre=True)
    s.sprite("wrong_x1", 200, 760, 160, 160, centre=True)
    s.sprite("wrong_x2", 200, 760, 160, 160, centre=True)
    s.sprite("tip_spark", 560, 380, 72, 72, centre=True)
    s.sprite("find_marker", 330, 300, 80, 80, centre=True)
    for i, (x, y) in enumerate(((360, 330), (380, 360), (395, 400))):
        s.sprite("particle_glow", x, y, 40 - i * 8, 40 - i * 8, centre=True, alpha=0.8 - i * 0.2)
    s.sprite("talk_bubble", 380, 600, 320, 150)
    s.text("這把傘還是濕的……", 540, 650, size=26, color=BROWN)
    s.sprite("pop_bubble", 120, 560, 104, 88)
    # Bottom: clue cells and buttons.
    for i in range(3):
        s.sprite("image_cell_frame", 120 + i * 160, 1010, 140, 140)
    s.sprite("icon_magnifier", 150, 1040, 80, 80, alpha=0.35)
    s.sprite("tag_cell", 30, 940, 230, 64)
    s.text("雨傘×2", 150, 972, size=26, color=BROWN)
    s.sprite("tag_complete", 230, 930, 44, 44)
    s.sprite("button_round", 24, 1160, 100, 100)
    s.sprite("icon_back", 44, 1180, 60, 60)
    s.sprite("button_round", 596, 1160, 100, 100)
    s.sprite("icon_tip", 616, 1178, 60, 60)
    s.sprite("badge_dot", 668, 1158, 36, 36)
    s.sprite("resource_pill", 200, 1180, 150, 56)
    s.sprite("icon_energy", 194, 1176, 64, 64)
    s.text("86", 290, 1208, size=28, bold=True)
    s.sprite("resource_pill", 370, 1180, 150, 56)
    s.sprite("icon_tip", 364, 1176, 64, 64)
    s.text("5", 460, 1208, size=28, bold=True)
    return s.render()


def dialogue():
    s = Screen("mock_dialogue")
    s.items.append({"file": "ui/loading_bg_kest_u.svg", "x": 0, "y": 0, "w": 720, "h": 1280, "alpha": 1.0})
    s.sprite("tutorial_dark", 0, 0, 720, 1280, alpha=0.35)
    s.sprite("dialogue_box", 20, 980, 680, 260)
    s.sprite("name_plate", 50, 950, 220, 60)
    s.text("KestU", 160, 979, size=28, bold=True, color=GOLD)
    s.text("後台的燈明明關了，為什麼化妝鏡上還有新鮮的指紋？", 360, 1090, size=28, wrap=600)
    s.button("secondary", "跳過", 600, 1200, 160, 64)
    return s.render()


def start_card():
    s = Screen("mock_narration")
    s.items.append({"file": "ui/loading_bg_kest_t.svg", "x": 0, "y": 0, "w": 720, "h": 1280, "alpha": 1.0})
    s.sprite("tutorial_dark", 0, 0, 720, 1280, alpha=0.6)
    # A stand-in picture under the window: part of a chapter card's scene.
    s.picture("loading_bg_kest_t", 90, 230, 540, 360)
    s.sprite("narration_card", 50, 190, 620, 900)
    s.text("3", 142, 653, size=28, bold=True, color=CREAM)
    s.text("圖書館的午夜訪客", 380, 652, size=34, bold=True, color=BROWN)
    s.text("閉館鐘聲響過之後，三樓的閱覽室卻亮起了一盞燈。守夜人說，他什麼也沒看見。", 360, 860, size=28,
           color=BROWN, wrap=500)
    return s.render()


def panels_mock():
    s = Screen("mock_panels")
    s.sprite("home_bg", 0, 0)
    s.sprite("tutorial_dark", 0, 0, 720, 1280, alpha=0.55)
    # Settings panel.
    s.sprite("panel_big", 60, 110, 600, 640)
    s.sprite("title_ribbon", 140, 80, 440, 100)
    s.text("設定", 360, 124, size=36, bold=True, color=GOLD)
    s.sprite("button_round", 580, 100, 84, 84)
    s.sprite("icon_close", 598, 118, 48, 48)
    for i, (icon, label, on) in enumerate((("icon_music_on", "音樂", True), ("icon_sound_off", "音效", False),
                                          ("icon_vibration_on", "震動", True))):
        y = 230 + i * 120
        s.sprite("panel_inset", 110, y, 500, 96)
        s.sprite(icon, 130, y + 12, 72, 72)
        s.text(label, 270, y + 48, size=32)
        s.sprite("switch_track", 460, y + 16, 128, 64)
        s.sprite("switch_track_on", 460, y + 16, 128, 64, alpha=1.0 if on else 0.0)
        s.sprite("switch_knob", 460 + (0 if on else 64), y + 16, 64, 64)
    s.sprite("divider", 160, 600, 400, 24)
    s.button("primary", "分享", 360, 670, 260, 96, icon="icon_share")
    # Message box.
    s.sprite("message_box", 100, 820, 520, 340)
    s.text("提示", 360, 880, size=34, bold=True, color=BROWN)
    s.text("新章節已解鎖，前往試玩？", 360, 960, size=30, color=BROWN)
    s.button("secondary", "取消", 245, 1075, 190, 84, pressed=True)
    s.button("primary", "確定", 475, 1075, 190, 84)
    return s.render()


def signin_mock():
    s = Screen("mock_signin")
    s.sprite("home_bg", 0, 0)
    s.sprite("tutorial_dark", 0, 0, 720, 1280, alpha=0.55)
    s.sprite("panel_big", 30, 150, 660, 960)
    s.sprite("title_ribbon", 140, 120, 440, 100)
    s.text("每日簽到", 360, 164, size=36, bold=True, color=GOLD)
    rewards = ("reward_energy", "reward_tip", "reward_energy", "reward_piece", "reward_energy", "reward_tip")
    counts = ("x15", "x4", "x16", "x3", "x18", "x6")
    for i in range(6):
        x = 75 + (i % 3) * 195
        y = 260 + (i // 3) * 215
        s.sprite("signin_day_cell", x, y, 180, 200)
        s.text("第%d天" % (i + 1), x + 90, y + 28, size=24, bold=True, color=CREAM)
        s.sprite(rewards[i], x + 40, y + 56, 100, 100)
        s.text(counts[i], x + 90, y + 170, size=28, bold=True, color=BROWN)
        if i < 2:
            s.sprite("signin_past_mask", x, y, 180, 200)
            s.sprite("signin_claimed", x + 35, y + 50, 110, 110)
    s.sprite("signin_day7", 75, 700, 570, 220)
    s.text("第7天", 360, 730, size=26, bold=True, color=BROWN)
    s.button("reward", "雙倍領取", 360, 1000, 340, 104, icon="icon_video")
    return s.render()


def shop_mock():
    s = Screen("mock_shop")
    s.sprite("home_bg", 0, 0)
    top_bar(s)
    s.sprite("tutorial_dark", 0, 132, 720, 1148, alpha=0.55)
    s.sprite("panel_paper", 40, 200, 640, 960)
    s.sprite("title_ribbon", 140, 170, 440, 100)
    s.text("體力商店", 360, 214, size=36, bold=True, color=GOLD)
    s.sprite("shop_energy_art", 210, 260, 300, 240)
    offers = (("reward_piece", "1 碎片 → 6 體力", "(2/2)"), ("reward_piece", "3 碎片 → 20 體力", "(1/2)"),
              ("reward_energy", "看影片 → 20 體力", ""))
    for i, (icon, label, cnt) in enumerate(offers):
        y = 520 + i * 170
        s.sprite("shop_offer_row", 70, y, 580, 150)
        s.sprite("icon_well", 90, y + 18, 106, 106)
        s.sprite(icon, 98, y + 26, 90, 90)
        s.text(label, 330, y + 58, size=28, color=BROWN, bold=True)
        s.text(cnt, 330, y + 100, size=22, color=BROWN)
        if i < 2:
            s.button("primary", "兌換", 545, y + 70, 170, 80)
        else:
            s.button("reward", "免費", 545, y + 70, 170, 80, icon="icon_video")
    s.sprite("button_round", 590, 180, 84, 84)
    s.sprite("icon_close", 608, 198, 48, 48)
    return s.render()


def selection_mock():
    s = Screen("mock_selection")
    s.sprite("home_bg", 0, 0)
    top_bar(s)
    s.sprite("badge_dot", 640, 10, 36, 36)
    s.sprite("level_card_frame", 140, 240, 440, 600)
    s.picture("loading_bg_kest_e", 170, 270, 380, 440)
    s.text("6", 360, 728, size=32, bold=True)
    s.sprite("level_card_frame", -300, 300, 396, 540, alpha=0.7)
    s.sprite("level_card_end", 624, 300, 396, 540, alpha=0.8)
    s.sprite("panel_big", 80, 880, 560, 340)
    s.text("第6關 濕透的雨傘", 360, 950, size=34, bold=True, color=GOLD)
    s.sprite("price_tag", 300, 990, 130, 52)
    s.sprite("icon_energy", 296, 988, 52, 52)
    s.text("-20", 380, 1016, size=26, bold=True)
    s.button("primary", "開始", 360, 1125, 300, 104)
    return s.render()


def loading_mock(key):
    s = Screen("mock_loading_" + key, scale=0.5)
    s.sprite("loading_bg_" + key, 0, 0)
    if key == "normal":
        s.sprite("logo", 60, 360, 600, 375)
    s.sprite("loading_bar_track", 100, 1150, 520, 40)
    s.sprite("loading_bar_fill", 100, 1150, 350, 40)
    s.text("67%", 360, 1222, size=30, bold=True)
    return s.render()


def tutorial_mock():
    s = Screen("mock_tutorial", scale=0.5)
    s.sprite("home_bg", 0, 0)
    s.sprite("tutorial_dark", 0, 0, 720, 1280, alpha=0.7)
    s.sprite("tutorial_hole", 360, 640, 220, 220, centre=True, alpha=0.25)
    s.sprite("tutorial_hand", 390, 660, 180, 200)
    s.sprite("finish_banner" if "finish_banner" in UI else "pass_banner", 80, 200, 560, 220)
    s.text("過關！", 360, 375, size=40, bold=True, color=GOLD)
    return s.render()


def stretch_mock():
    """Every nine-slice sprite drawn much wider and much narrower or taller than authored:
    corners must stay whole and edges must not smear."""
    s = Screen("mock_nine_slice", w=1440, h=3000, scale=0.45)
    s.picture("loading_bg_normal", 0, 0, 1440, 3000)
    y = 20
    x = 20
    for name in [n for n, e in UI.items() if "border" in e] + [n for n, e in FX.items() if "border" in e]:
        e = UI.get(name) or FX.get(name)
        nw, nh = e["size"]
        b = e["border"]
        big = nw * nh > 200000
        w1 = max(int(nw * (1.1 if big else 1.6)), b["left"] + b["right"] + 10)
        h1 = nh if b["top"] + b["bottom"] == 0 or "button" in name else max(int(nh * 0.55), b["top"] + b["bottom"] + 6)
        w2 = max(int(nw * 0.6), b["left"] + b["right"] + 6)
        h2 = nh if b["top"] + b["bottom"] == 0 or "button" in name else int(nh * (0.75 if big else 1.3))
        if x + w1 + w2 + 40 > 1440:
            x = 20
            y += row_h + 20
        row_h = max(h1, h2)
        if y + row_h > 3000:
            break
        s.sprite(name, x, y, w1, h1)
        s.sprite(name, x + w1 + 10, y, w2, h2)
        x += w1 + w2 + 40
    return s.render()


def sheets():
    outs = []
    for group in sorted({e.get("group", "") for e in UI.values()}):
        out = os.path.join(DOCS, "sheet_ui_%s.png" % group)
        subprocess.run([TOOL, "sheet", os.path.join(ART, "ui", "manifest.json"), out, "6", group], check=True)
        outs.append(out)
    out = os.path.join(DOCS, "sheet_effects.png")
    subprocess.run([TOOL, "sheet", os.path.join(ART, "effects", "manifest.json"), out, "6"], check=True)
    outs.append(out)
    return outs


def main():
    if not os.path.exists(TOOL):
        subprocess.run([os.path.join(HERE, "build_preview.sh")], check=True)
    os.makedirs(DOCS, exist_ok=True)
    for old in os.listdir(DOCS):
        if old.endswith(".png") and old.startswith(("sheet_", "mock_")):
            os.remove(os.path.join(DOCS, old))
    outs = sheets()
    wanted = sys.argv[1:]
    mocks = {"home": home, "level": level, "dialogue": dialogue, "narration": start_card, "panels": panels_mock,
             "signin": signin_mock, "shop": shop_mock, "selection": selection_mock, "tutorial": tutorial_mock,
             "nine_slice": stretch_mock}
    for key in ("normal", "kest_e", "kest_u", "kest_t"):
        mocks["loading_" + key] = (lambda k: (lambda: loading_mock(k)))(key)
    for name, fn in mocks.items():
        if not wanted or name in wanted:
            outs.append(fn())
    for o in outs:
        print(os.path.relpath(o, ROOT))


if __name__ == "__main__":
    main()
