#!/usr/bin/env python3
"""Writes the interface labels, the tutorial texts, the language hubs and the hub manager.

  python3 content/texts/make_ui_texts.py

Every label is written here once, as (traditional Chinese, simplified Chinese, English);
the game shows the traditional member. The script writes

  content/assets/texts/tables/ui/UI_<Screen>.json   one table of hub UI per screen
  content/assets/texts/tables/TutorialText.json     the tutorial's texts (hub TutorialText)
  content/assets/texts/MLSCollection.json           the in-level labels and number formats,
                                                    beside the clue-tag names it keeps
  content/assets/texts/hubs/LanguageHub_*.json      the six hubs, listing every table
  content/assets/texts/NewLanguageHubManager.json   the manager, listing the hubs
  content/texts/README.md                           the id tables between its label markers

The level texts (tables KestE_*, KestU_*, KestT_*, TalkName and the clue-tag names) come
from tools/art_levels/make_texts.py; run that first when the story changes, then this
script, so the chapter hubs list every table. Ids are explained in content/texts/README.md.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "assets", "texts")

# Screens: (code, table name, what it covers). Ids are 500000 + code * 1000 + n in hub UI
# and 100000 + code * 1000 + n in the string collection.
UI = {
    1: ("UI_Home", "home screen and chapter cards", [
        ("真相大白", "真相大白", "Sleuth"),
        ("第一章 港灣疑雲", "第一章 港湾疑云", "Chapter 1: Harbour Mysteries"),
        ("第二章 診所大火", "第二章 诊所大火", "Chapter 2: The Clinic Fire"),
        ("第三章 法官失蹤", "第三章 法官失踪", "Chapter 3: The Missing Judge"),
        ("進度", "进度", "Progress"),
        ("未解鎖", "未解锁", "Locked"),
        ("在第一章繼續破案，就能解鎖新章節", "在第一章继续破案，就能解锁新章节",
         "Solve more cases in Chapter 1 to unlock new chapters"),
        ("點擊進入", "点击进入", "Tap to enter"),
        ("喜歡", "喜欢", "Like"),
        ("進度 {0}%", "进度 {0}%", "Progress {0}%"),
    ]),
    2: ("UI_LevelSelection", "level selection", [
        ("選擇案件", "选择案件", "Choose a Case"),
        ("開始", "开始", "Start"),
        ("看影片解鎖", "看视频解锁", "Watch a Video to Unlock"),
        ("使用4個碎片解鎖", "使用4个碎片解锁", "Unlock with 4 Pieces"),
        ("體力消耗", "体力消耗", "Energy Cost"),
        ("敬請期待", "敬请期待", "Coming Soon"),
        ("更多案件即將推出", "更多案件即将推出", "More cases are on the way"),
        ("返回首頁", "返回首页", "Home"),
        ("看影片免費進入", "看视频免费进入", "Watch a Video to Enter Free"),
        ("第{0}關", "第{0}关", "Case {0}"),
    ]),
    8: ("UI_TopBar", "top bar of the level selection", [
        ("設定", "设置", "Settings"),
        ("簽到", "签到", "Sign In"),
        ("體力商店", "体力商店", "Energy Shop"),
        ("體力快用完了", "体力快用完了", "Energy is running low"),
        ("今日獎勵還沒領取", "今日奖励还没领取", "Today's reward is waiting"),
        ("網路未連線", "网络未连接", "No network connection"),
        ("看影片得2個提示", "看视频得2个提示", "Watch a Video: +2 Tips"),
        ("看影片得3個碎片", "看视频得3个碎片", "Watch a Video: +3 Pieces"),
        ("看影片得20體力", "看视频得20体力", "Watch a Video: +20 Energy"),
    ]),
    9: ("UI_SignIn", "daily sign-in", [
        ("每日簽到", "每日签到", "Daily Sign-in"),
        ("雙倍領取", "双倍领取", "Claim Double"),
        ("領取", "领取", "Claim"),
        ("今日已簽到", "今日已签到", "Signed In Today"),
        ("每天回來簽到，獎勵一天比一天多", "每天回来签到，奖励一天比一天多",
         "Come back every day for bigger rewards"),
        ("第七天大禮", "第七天大礼", "Day 7 Grand Prize"),
        ("第{0}天", "第{0}天", "Day {0}"),
    ]),
    10: ("UI_Shop", "energy shop and puzzle shop", [
        ("體力商店", "体力商店", "Energy Shop"),
        ("兌換", "兑换", "Exchange"),
        ("免費", "免费", "Free"),
        ("1碎片 → 6體力", "1碎片 → 6体力", "1 piece → 6 energy"),
        ("3碎片 → 20體力", "3碎片 → 20体力", "3 pieces → 20 energy"),
        ("看影片 → 20體力", "看视频 → 20体力", "Watch a video → 20 energy"),
        ("每種兌換每天限2次", "每种兑换每天限2次", "Each exchange twice a day"),
        ("拼圖商店", "拼图商店", "Puzzle Shop"),
        ("案發現場藏著拼圖碎片，仔細找找吧", "案发现场藏着拼图碎片，仔细找找吧",
         "Puzzle pieces are hidden at the scenes: look closely"),
        ("碎片可以解鎖案件，也能兌換體力", "碎片可以解锁案件，也能兑换体力",
         "Pieces unlock cases and buy energy"),
    ]),
    11: ("UI_Settings", "settings", [
        ("設定", "设置", "Settings"),
        ("音樂", "音乐", "Music"),
        ("音效", "音效", "Sound Effects"),
        ("震動", "震动", "Vibration"),
        ("分享", "分享", "Share"),
        ("開", "开", "On"),
        ("關", "关", "Off"),
    ]),
    21: ("UI_MoreSettings", "more settings: reading size, marks, motion, left hand", [
        ("更多設定", "更多设置", "More Settings"),
        ("文字大小", "文字大小", "Text Size"),
        ("標準", "标准", "Standard"),
        ("大", "大", "Large"),
        ("特大", "特大", "Largest"),
        ("標記加粗", "标记加粗", "Bold Marks"),
        ("減少動態", "减少动态", "Less Motion"),
        ("左手模式", "左手模式", "Left Hand"),
        ("返回設定", "返回设置", "Back to Settings"),
        ("標記一律以形狀區分，開啟後更粗更醒目", "标记一律以形状区分，开启后更粗更醒目",
         "Marks always differ by shape; on, they are bolder"),
        ("關閉畫面晃動與彈跳，改為淡入淡出", "关闭画面晃动与弹跳，改为淡入淡出",
         "No shaking or bouncing: fades instead"),
        ("返回與提示按鈕左右對調", "返回与提示按钮左右对调", "Back and tip buttons swap sides"),
    ]),
    12: ("UI_Share", "share", [
        ("分享給朋友", "分享给朋友", "Share with Friends"),
        ("邀請朋友一起來破案吧！", "邀请朋友一起来破案吧！", "Invite your friends to crack the case!"),
        ("關閉", "关闭", "Close"),
    ]),
    13: ("UI_MessageBox", "message box", [
        ("提示", "提示", "Notice"),
        ("確定", "确定", "OK"),
        ("取消", "取消", "Cancel"),
        ("關閉", "关闭", "Close"),
    ]),
    14: ("UI_Loading", "loading screen", [
        ("載入中…", "载入中…", "Loading…"),
        ("正在前往案發現場…", "正在前往案发现场…", "On the way to the scene…"),
        ("小提示：找不到線索時，點擊提示按鈕", "小提示：找不到线索时，点击提示按钮",
         "Tip: stuck? The tip button points to the next clue"),
        ("小提示：拼圖碎片可以解鎖新的案件", "小提示：拼图碎片可以解锁新的案件",
         "Tip: puzzle pieces unlock new cases"),
        ("小提示：體力每90秒恢復1點", "小提示：体力每90秒恢复1点", "Tip: energy refills by 1 every 90 seconds"),
    ]),
    15: ("UI_AdOffer", "offer to enter with a video", [
        ("體力不足", "体力不足", "Not Enough Energy"),
        ("看一段影片，就能直接進入", "看一段视频，就能直接进入", "Watch a short video to enter right away"),
        ("看影片進入", "看视频进入", "Watch and Enter"),
    ]),
}

# The in-level interface shows its labels through string-collection text providers.
MLS = {
    3: ("level interface", [
        ("返回", "返回", "Back"),
        ("提示", "提示", "Tip"),
        ("體力", "体力", "Energy"),
        ("獲得體力", "获得体力", "Get Energy"),
        ("獲得提示", "获得提示", "Get Tips"),
        ("網路未連線", "网络未连接", "No network connection"),
        ("點這裡繼續", "点这里继续", "Tap here to continue"),
        ("廣告測試", "广告测试", "Ad Test"),
        ("第{0}關", "第{0}关", "Case {0}"),
    ]),
    4: ("narration card", [
        ("案件檔案", "案件档案", "Case File"),
        ("點擊卡片，開始調查", "点击卡片，开始调查", "Tap the card to begin"),
    ]),
    5: ("dialogue", [
        ("跳過", "跳过", "Skip"),
        ("繼續", "继续", "Next"),
    ]),
    6: ("tip panel", [
        ("提示", "提示", "Tips"),
        ("看提示", "看提示", "Show a Tip"),
        ("看答案", "看答案", "Show the Answer"),
        ("看影片得2個提示", "看视频得2个提示", "Watch a Video: +2 Tips"),
        ("找碎片", "找碎片", "Find Pieces"),
        ("每次使用消耗1個提示", "每次使用消耗1个提示", "Each use costs 1 tip"),
        ("剩餘提示", "剩余提示", "Tips Left"),
        ("卡關了嗎？看看這一題的線索", "卡关了吗？看看这一题的线索", "Stuck? See a clue for this question"),
    ]),
    7: ("level finished panels", [
        ("破案了！", "破案了！", "Case Closed!"),
        ("領取4個提示", "领取4个提示", "Claim 4 Tips"),
        ("不用了，謝謝", "不用了，谢谢", "No, Thanks"),
        ("下一關", "下一关", "Next Case"),
        ("返回選關", "返回选关", "Back to Cases"),
        ("體力不足", "体力不足", "Not Enough Energy"),
        ("看影片進入下一關", "看视频进入下一关", "Watch a Video to Continue"),
        ("下一關尚未解鎖", "下一关尚未解锁", "The Next Case Is Locked"),
        ("看影片解鎖", "看视频解锁", "Watch a Video to Unlock"),
        ("使用4個碎片解鎖", "使用4个碎片解锁", "Unlock with 4 Pieces"),
        ("本章的案件全部告破！", "本章的案件全部告破！", "Every case in this chapter is solved!"),
        ("返回首頁", "返回首页", "Home"),
        ("進入下一關會消耗體力", "进入下一关会消耗体力", "The next case uses energy"),
    ]),
}

# The tutorial over the first case. Each text is "instruction*hint": the tutorial's text
# box puts the hint (after the star) in its first field and the instruction in its second.
TUTORIAL = [
    ("這是你的第一件案子。點擊卡片，看看發生了什麼事。*點擊卡片",
     "这是你的第一件案子。点击卡片，看看发生了什么事。*点击卡片",
     "This is your first case. Tap the card to see what happened.*Tap the card"),
    ("畫面上方的問題，告訴你要找什麼。*點擊問題",
     "画面上方的问题，告诉你要找什么。*点击问题",
     "The question at the top tells you what to look for.*Tap the question"),
    ("在現場找到問題說的東西，就點它一下。*點擊線索",
     "在现场找到问题说的东西，就点它一下。*点击线索",
     "Find what the question asks for at the scene and tap it.*Tap the clue"),
    ("點錯了也沒關係，仔細看看再試一次。*點擊任意處繼續",
     "点错了也没关系，仔细看看再试一次。*点击任意处继续",
     "A wrong tap is no problem: look closely and try again.*Tap anywhere to continue"),
    ("找不到的時候，點擊提示按鈕。*點擊提示",
     "找不到的时候，点击提示按钮。*点击提示",
     "Stuck? Tap the tip button.*Tap Tip"),
    ("這一題的線索都找齊了，接著看下一個問題。*點擊任意處繼續",
     "这一题的线索都找齐了，接着看下一个问题。*点击任意处继续",
     "All the clues for this question are found. On to the next one.*Tap anywhere to continue"),
    ("案子破了！領取你的獎勵吧。*點擊領取",
     "案子破了！领取你的奖励吧。*点击领取",
     "Case closed! Collect your reward.*Tap to claim"),
    ("體力足夠的時候，可以直接進入下一關。*點擊下一關",
     "体力足够的时候，可以直接进入下一关。*点击下一关",
     "With enough energy you can go straight to the next case.*Tap Next Case"),
    ("選一個案件，點擊開始。*點擊開始",
     "选一个案件，点击开始。*点击开始",
     "Pick a case and tap Start.*Tap Start"),
    ("案發現場還藏著拼圖碎片，收集它們可以解鎖新的案件。*點擊任意處繼續",
     "案发现场还藏着拼图碎片，收集它们可以解锁新的案件。*点击任意处继续",
     "Puzzle pieces are hidden at the scenes; collect them to unlock new cases.*Tap anywhere to continue"),
    ("再點一次問題，要找的線索就會列在下面。*再點一次問題",
     "再点一次问题，要找的线索就会列在下面。*再点一次问题",
     "Tap the question once more and the clues to find are listed below it.*Tap the question again"),
]
TUTORIAL_FIRST_ID = 600001

# Chapter hubs list the level tables in this order.
CHAPTER_TABLE_KINDS = ("LevelName", "StartText", "Question", "Talk", "Tip")
HUB_TYPES = ("KestT", "KestU", "KestE", "TalkName", "TutorialText", "UI")

COLLECTION_LABELS = range(101000, 200000)  # the collection's interface range (tag names lie below)


def mls(triple):
    tc, sc, en = triple
    return {"Chinese": sc, "English": en, "ChineseTraditional": tc}


def table(name, table_type, pairs):
    return {"type": "NewLanguageTable", "name": name, "tableType": table_type,
            "languagePairs": [{"Key": k, "Value": mls(v)} for k, v in pairs]}


def ui_tables():
    out = {}
    for code, (name, _about, labels) in UI.items():
        out[name] = table(name, "Default", [(500000 + code * 1000 + n, t) for n, t in enumerate(labels, start=1)])
    return out


def collection_labels():
    return [{"id": 100000 + code * 1000 + n, "MLS": mls(t)}
            for code, (_about, labels) in MLS.items() for n, t in enumerate(labels, start=1)]


def check(tables, labels):
    problems = []
    seen = {}
    for name, t in tables.items():
        for p in t["languagePairs"]:
            if p["Key"] in seen:
                problems.append(f"id {p['Key']} in both {seen[p['Key']]} and {name}")
            seen[p["Key"]] = name
    for e in labels:
        if e["id"] in seen:
            problems.append(f"id {e['id']} twice in the collection")
        seen[e["id"]] = "MLSCollection"
    for v in [p["Value"] for t in tables.values() for p in t["languagePairs"]] + [e["MLS"] for e in labels]:
        for member in ("Chinese", "English", "ChineseTraditional"):
            if not v[member].strip():
                problems.append(f"empty {member} beside '{v['ChineseTraditional']}'")
    for tc, _sc, _en in TUTORIAL:
        if tc.count("*") != 1:
            problems.append(f"tutorial text without exactly one '*': {tc}")
    return problems


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def hub(hub_type, tables):
    return {"type": "NewLanguageTableHub", "name": f"LanguageHub_{hub_type}", "hubType": hub_type,
            "languageTables": tables}


def readme_tables():
    rows = ["| id | table | screen | text (traditional) | English |", "|---|---|---|---|---|"]
    for code, (name, about, labels) in UI.items():
        for n, (tc, _sc, en) in enumerate(labels, start=1):
            rows.append(f"| {500000 + code * 1000 + n} | `{name}` | {about} | {tc} | {en} |")
    rows += ["", "| id | screen | text (traditional) | English |", "|---|---|---|---|"]
    for code, (about, labels) in MLS.items():
        for n, (tc, _sc, en) in enumerate(labels, start=1):
            rows.append(f"| {100000 + code * 1000 + n} | {about} | {tc} | {en} |")
    rows += ["", "| id | text (traditional) |", "|---|---|"]
    for i, (tc, _sc, _en) in enumerate(TUTORIAL):
        rows.append(f"| {TUTORIAL_FIRST_ID + i} | {tc} |")
    return "\n".join(rows) + "\n"


def update_readme():
    path = os.path.join(HERE, "README.md")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    begin, end = "<!-- labels: written by make_ui_texts.py -->\n", "<!-- end of labels -->"
    head, _, rest = text.partition(begin)
    _, _, tail = rest.partition(end)
    if not rest:
        raise SystemExit(f"{path}: no label markers")
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + begin + readme_tables() + end + tail)


def main():
    tables = ui_tables()
    tutorial = table("TutorialText", "Default", [(TUTORIAL_FIRST_ID + i, t) for i, t in enumerate(TUTORIAL)])
    labels = collection_labels()
    problems = check({**tables, "TutorialText": tutorial}, labels)
    if problems:
        raise SystemExit("\n".join(problems))

    for name, t in tables.items():
        write(os.path.join(OUT, "tables", "ui", name + ".json"), t)
    write(os.path.join(OUT, "tables", "TutorialText.json"), tutorial)

    collection_path = os.path.join(OUT, "MLSCollection.json")
    collection = read(collection_path)
    collection["dataList"] = [e for e in collection["dataList"] if e["id"] not in COLLECTION_LABELS] + labels
    write(collection_path, collection)

    level_tables = {os.path.splitext(f)[0] for f in os.listdir(os.path.join(OUT, "tables")) if f.endswith(".json")}
    hubs = {}
    for chapter in ("KestT", "KestU", "KestE"):
        hubs[chapter] = [f"{chapter}_{k}" for k in CHAPTER_TABLE_KINDS if f"{chapter}_{k}" in level_tables]
    hubs["TalkName"] = ["TalkName"]
    hubs["TutorialText"] = ["TutorialText"]
    hubs["UI"] = list(tables)
    for hub_type in HUB_TYPES:
        write(os.path.join(OUT, "hubs", f"LanguageHub_{hub_type}.json"), hub(hub_type, hubs[hub_type]))
    write(os.path.join(OUT, "NewLanguageHubManager.json"),
          {"type": "NewLanguageHubManager", "name": "NewLanguageHubManager", "commonHub": None,
           "languageHubs": [f"LanguageHub_{h}" for h in HUB_TYPES]})
    update_readme()
    count = sum(len(t["languagePairs"]) for t in tables.values())
    print(f"{count} interface labels in {len(tables)} tables, {len(labels)} in the collection, "
          f"{len(TUTORIAL)} tutorial texts, {len(HUB_TYPES)} hubs written to {OUT}", file=sys.stderr)


if __name__ == "__main__":
    main()
