"""Simplified forms for the translators' column, from the traditional texts.

The chapters' texts are written in traditional Chinese; the simplified member beside
each is made here, character by character, from the pairs the hand-written texts of
KestE already give (so no outside table is needed) plus the few characters below that
those texts never use. A character with no entry is the same in both scripts.
"""

EXTRA = dict(zip(
    "們這個說話時間開關門頭車廂站票鐵執務證據醫院師藥瓶燒毀廟鎮發現體應該寫幫讓從會來還過對嗎麼沒"
    "聽見兩樣裡後邊實記憶舊憑據員閱讀懷疑擊嚇壞亂線錶號標籤絲質箱鎖臥鋪餐廳飲漁夢誰靈魂遠處葉紙條"
    "帶爺奶齊樓塵灑緊張終點轉換燈試職業爐壇願畫囉氣嘆氣裝縣區劃術顯錄閃練習髮鬍鬚綁雙擔憂驚訝療聲響"
    "調查詢問題歲陽陰暗隱藏傷疤蓋厲害盤賬單據罰貝貨價買賣濕溫餵剛剛總算確認談論懂戲劇獨夠輕鬆",
    "们这个说话时间开关门头车厢站票铁执务证据医院师药瓶烧毁庙镇发现体应该写帮让从会来还过对吗么没"
    "听见两样里后边实记忆旧凭据员阅读怀疑击吓坏乱线表号标签丝质箱锁卧铺餐厅饮渔梦谁灵魂远处叶纸条"
    "带爷奶齐楼尘洒紧张终点转换灯试职业炉坛愿画啰气叹气装县区划术显录闪练习发胡须绑双担忧惊讶疗声响"
    "调查询问题岁阳阴暗隐藏伤疤盖厉害盘账单据罚贝货价买卖湿温喂刚刚总算确认谈论懂戏剧独够轻松"))


def _learned():
    from story import LEVEL_TEXTS, LEVELS, SPEAKERS, TAG_NAMES
    pairs = []
    for chapter in LEVELS.values():
        for name, start in chapter:
            pairs += [name, start]
    for texts in LEVEL_TEXTS.values():
        pairs += texts["questions"]
        pairs += [tuple(line[1:]) for line in texts["opening"] + texts["closing"]]
        for stage in texts["tips"]:
            pairs += stage
    pairs += list(SPEAKERS.values()) + list(TAG_NAMES.values())
    table = {}
    for p in pairs:
        tc, sc = p[0], p[1]
        if len(tc) == len(sc):
            for a, b in zip(tc, sc):
                if a != b:
                    table.setdefault(a, b)
    return table


_TABLE = None


def simplified(tc):
    global _TABLE
    if _TABLE is None:
        # built whole before it is kept: learning imports the story, which may convert
        # its own texts on the way (and must not see a table with only the extras)
        table = dict(EXTRA)
        table.update(_learned())
        _TABLE = table
    return "".join(_TABLE.get(ch, ch) for ch in tc)
