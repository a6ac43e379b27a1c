"""KestU 8: the mayor's parlour, where the town hears the truth about the fire."""

from cast import JIE, WEN, YE, ZHENG
from factory import Look, level, put, stage

L = level(
    "KestU", 8, kit="parlour", look=Look(palette="ivory", time="day", wear=0.1, clutter=3, seed=71),
    name=("最後的證詞", "The Last Testimony"),
    start=("鎮上的人都到了鎮長家的客廳。葉知秋把證據一件件擺上桌，兇手就在他們之中。",
           "The town gathers in the mayor's parlour. Ye Zhiqiu lays out the evidence: the culprit is among them."),
    opening=[(ZHENG, "葉醫生，大家都很忙，你把全鎮的人叫來做什麼？",
              "Dr Ye, everyone is busy. Why call the whole town here?"),
             (YE, "鎮長，二十年前那場火，我想請大家一起聽聽真相。",
              "Mayor, I'd like everyone to hear the truth about the fire twenty years ago."),
             (WEN, "我……我只是替他保管鏡子，其他的我不知道！", "I... I only kept the mirror for him. I know nothing else!"),
             (YE, "證據都在這個客廳裡。鎮長，你藏得不夠好。", "The evidence is all in this room. Mayor, you didn't hide it well enough.")],
    closing=[(ZHENG, "……溪水的事要是傳出去，溫泉就完了，鎮上的人都要餓死。",
              "...If word got out about the creek, the springs were finished and the town would starve."),
             (YE, "所以你燒了診所，也害死了我爸爸。", "So you burned the clinic, and killed my father."),
             (JIE, "鄭德海，你被捕了。知秋姐……歡迎回家。", "Zheng Dehai, you're under arrest. Zhiqiu... welcome home.")],
    stages=[
        stage("tag", ("找出3張男人的照片，誰在說謊？", "Find 3 photos of men: who is lying?"), [
            put("man_photo", "sideboard", 0.25, tag=10, tip=("左邊的矮櫃上，有張照片。", "A photo on the sideboard at the left.")),
            put("scarred_photo", "wall", 0.15, tag=10, tip=("右邊牆上，掛著一張照片。", "A photo hangs on the right wall.")),
            put("gala_photo", "table", 0.5, tag=10, tip=("中間的小桌上，有張合照。", "A group photo on the little table in the middle."))]),
        stage("image", ("他把那晚的東西藏在客廳裡，找出來", "He hid things from that night in the parlour: find them"), [
            put("hanging_trousers", "wall", 0.85, tip=("牆上右邊，掛著一條長褲。", "A pair of trousers hangs on the right of the wall.")),
            put("lighter", "window_sill", 0.5, tip=("窗台上，有個打火機。", "A lighter on the windowsill.")),
            put("belt", "floor_front", 0.3, rot=-6, tip=("地毯左前方，有一條皮帶。", "A belt at the front left of the rug."))]),
        stage("tag", ("擺出最後的證據，找出3樣證據", "Lay out the final proof: find 3 pieces of evidence"), [
            put("poison_bottle", "sofa", 0.85, tag=29, tip=("沙發右邊，有個綠色瓶子。", "A green bottle at the right of the sofa.")),
            put("warning_note", "floor", 0.62, tag=29, tip=("地毯上，有張字條。", "A note on the rug.")),
            put("evidence_bag", "floor_front", 0.85, tag=29, tip=("右下方的地上，有個證物袋。", "An evidence bag on the floor, lower right."))]),
    ],
    clutter=[put("flower_vase", "sideboard", 0.75), put("table_lamp", "floor_back", 0.2),
             put("book_stack", "floor_back", 0.05), put("potted_plant", "floor_back", 0.95),
             put("coffee_cup", "table", 0.1), put("top_hat", "sofa", 0.2), put("potted_plant", "foreground", 0.1),
             put("umbrella", "foreground", 0.7)],
    pieces=[put("puzzle_piece", "floor", 0.12, scale=1.2, order=37)],
)
