"""KestU 5: the abandoned hospital outside town, where a window was lit last night."""

from cast import JIE, YE
from factory import Look, level, put, stage

L = level(
    "KestU", 5, kit="ward", look=Look(palette="mist", time="night", wear=0.95, clutter=2, seed=41),
    name=("廢棄醫院", "The Abandoned Hospital"),
    start=("鎮外的舊醫院關了二十年，昨晚卻有一扇窗亮著燈。",
           "The old hospital outside town closed twenty years ago, yet last night one window was lit."),
    opening=[(JIE, "知秋姐，這裡晚上連狗都不敢靠近……", "Zhiqiu, not even dogs come near this place at night..."),
             (YE, "亮燈的是二樓這間病房。灰塵上有新的腳印，有人住過。",
              "The lit window was this ward. Fresh footprints in the dust: someone has been living here."),
             (JIE, "蟲好多，我最怕這個了。", "So many bugs. I hate bugs."),
             (YE, "蟲多，表示有人在這裡留了吃的。", "Lots of bugs means someone left food here.")],
    closing=[(YE, "這張舊照片上的男人，臉上有燒傷的疤。二十年前，他也在火場。",
              "The man in this old photo has a burn scar. Twenty years ago, he was at the fire too."),
             (JIE, "這、這不是鄭鎮長年輕的時候嗎？", "Isn't that... Mayor Zheng as a young man?"),
             (YE, "梅姨往山上去了。這裡的路，只通到山神廟。", "Auntie Mei went up the mountain. This path only leads to the shrine.")],
    stages=[
        stage("tag", ("病房裡爬滿了蟲子，找出3隻蟲子", "Bugs everywhere: find 3 insects"), [
            put("cockroach", "floor", 0.2, tag=39, tip=("左邊病床下的地板上，有隻蟑螂。", "A cockroach on the floor under the left bed.")),
            put("beetle", "cabinet", 0.5, tag=39, tip=("中間的櫃子上，有隻甲蟲。", "A beetle on the cabinet in the middle.")),
            put("fly", "window_sill", 0.7, tag=39, tip=("窗台上停著一隻蒼蠅。", "A fly sits on the windowsill."))]),
        stage("image", ("有人在這裡過夜，找出這些東西", "Someone spent the night here: find these things"), [
            put("teddy_bear_torn", "bed_left", 0.6, tip=("左邊的病床上，有隻破舊的熊娃娃。", "A worn teddy bear on the left bed.")),
            put("torn_cushion", "bed_right", 0.6, tip=("右邊的病床上，有個破枕頭。", "A torn cushion on the right bed.")),
            put("alarm_clock", "floor_front", 0.8, tip=("右下角的地上，有個鬧鐘。", "An alarm clock on the floor, bottom right."))]),
        stage("tag", ("找出2處傷痕，誰在火場受過傷？", "Find 2 scars: who was hurt in the fire?"), [
            put("bloody_bandage", "floor_front", 0.25, tag=35, tip=("左下方的地上，有一條繃帶。", "A bandage on the floor, lower left.")),
            put("scarred_photo", "wall", 0.5, tag=35, tip=("右邊牆上，貼著一張舊照片。", "An old photo pinned on the right wall."))]),
    ],
    clutter=[put("cardboard_box", "floor_back", 0.55), put("wine_bottle", "floor", 0.6),
             put("paint_bucket", "floor_back", 0.9), put("book_stack", "bed_right", 0.15),
             put("candle", "cabinet", 0.05), put("paint_bucket", "foreground", 0.3),
             put("cardboard_box", "foreground", 0.75)],
    pieces=[put("puzzle_piece", "floor", 0.95, scale=1.2, order=37)],
)
