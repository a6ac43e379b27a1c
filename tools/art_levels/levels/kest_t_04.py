"""KestT 4: the corridor of the empty carriage, lights flickering."""

from cast import BAI, MA
from factory import Look, level, put, stage

L = level(
    "KestT", 4, kit="corridor", look=Look(palette="navy", time="night", wear=0.4, clutter=1, mirror=True, seed=131),
    name=("長長的走廊", "The Long Corridor"),
    start=("拖行的痕跡穿過一節沒開放的空車廂。走廊的燈一閃一閃，像在警告什麼。",
           "The drag marks cross a closed, empty carriage. The corridor lights flicker like a warning."),
    opening=[(BAI, "走廊的燈一閃一閃的，地毯上有拖過重物的痕跡。", "The lights keep flickering, and something heavy was dragged across the carpet."),
             (MA, "這節是空車廂，平常不開放，門卻是開著的。", "This carriage is never open, yet the door was."),
             (BAI, "車窗上……那是彈孔嗎？", "On the window... is that a bullet hole?"),
             (MA, "我跑車三十年，從沒遇過這種事。", "Thirty years on the trains and I've never seen anything like it.")],
    closing=[(BAI, "手機最後一通電話，是打給許律師的。", "The last call on this phone was to Lawyer Xu."),
             (MA, "前面就是行李車廂，鑰匙只有我跟小何有。", "The luggage van is next. Only He and I have keys."),
             (BAI, "那就去看看，行李車廂裡多了什麼。", "Then let's see what's been added to the luggage van.")],
    stages=[
        stage("tag", ("有人開過槍？找出2個彈孔", "Was there shooting? Find 2 bullet holes"), [
            put("glass_bullet_hole", "window_ledge", 0.6, tag=15, lift=120, tip=("車窗上，有一個彈孔。", "A bullet hole in a window.")),
            put("bullet_hole", "floor_back", 0.5, tag=15, lift=380, tip=("走廊盡頭的門上，也有一個。", "Another one in the door at the end of the corridor."))]),
        stage("image", ("他是怎麼被帶走的？找出這些東西", "How was he taken? Find these things"), [
            put("rope_coil", "floor", 0.2, tip=("走道左邊的地毯上，有一捆繩子。", "A coil of rope on the carpet at the left.")),
            put("duct_tape", "floor_back", 0.6, tip=("走廊深處，有一卷膠帶。", "A roll of tape far down the corridor.")),
            put("leather_glove", "floor_front", 0.5, tip=("走道前面的地毯上，有一隻手套。", "A glove on the carpet at the front of the corridor."))]),
        stage("tag", ("找出3樣電子產品，看看他跟誰聯絡", "Find 3 electronic products to see who he was calling"), [
            put("smartphone", "floor_front", 0.2, tag=32, tip=("左下方的地毯上，有支手機。", "A phone on the carpet, lower left.")),
            put("walkie_talkie", "floor", 0.85, tag=32, tip=("走道右邊，有台對講機。", "A walkie-talkie on the right of the corridor.")),
            put("camcorder", "window_ledge", 0.5, tag=32, tip=("車窗下的扶手旁，有台攝影機。", "A camcorder by the handrail under the window."))]),
    ],
    clutter=[put("umbrella", "floor_back", 0.15), put("cardboard_box", "floor_back", 0.95),
             put("coffee_cup", "floor", 0.55), put("soda_cup", "foreground", 0.55),
             put("cardboard_box", "foreground", 0.3), put("umbrella", "foreground", 0.8)],
    pieces=[put("puzzle_piece", "floor_back", 0.0, scale=1.2, order=33)],
)
