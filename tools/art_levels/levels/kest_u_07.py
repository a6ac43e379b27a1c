"""KestU 7: the mountain shrine at night, where Auntie Mei buried her diary."""

from cast import MEI, YE
from factory import Look, level, put, stage

L = level(
    "KestU", 7, kit="shrine", look=Look(palette="rust", time="night", wear=0.5, clutter=1, seed=61),
    name=("山神廟", "The Mountain Shrine"),
    start=("山神廟的香爐下埋著一本日記，寫著二十年前那場火災的真相。",
           "Under the shrine's incense burner lies a diary with the truth about the fire twenty years ago."),
    opening=[(MEI, "知秋……你長這麼大了。你爸爸要是看到，一定很高興。",
              "Zhiqiu... look how you've grown. Your father would be so proud."),
             (YE, "梅姨！你沒事吧？剛剛那些人呢？", "Auntie Mei! Are you all right? Where did those men go?"),
             (MEI, "聽到你們的聲音就跑了。日記我埋在香爐底下，二十年了。",
              "They ran when they heard you. I buried the diary under the burner twenty years ago."),
             (YE, "阿傑守著門口，我把東西找齊。", "Jie's watching the door. I'll gather everything.")],
    closing=[(MEI, "那天晚上，我親眼看見鄭德海提著汽油桶，從診所後門出來。",
              "That night I saw Zheng Dehai carry a petrol can out of the clinic's back door."),
             (MEI, "我怕得不敢說，只好帶著日記躲起來。是我對不起你爸爸。",
              "I was too scared to speak, so I hid with the diary. I failed your father."),
             (YE, "不是你的錯。明天，我們把真相帶回鎮上。", "It's not your fault. Tomorrow we take the truth back to town.")],
    stages=[
        stage("image", ("梅姨藏了二十年的東西，找出來", "What Auntie Mei hid for twenty years: find it"), [
            put("diary", "burner", 0.5, tip=("香爐上，放著一本紅色日記。", "A red diary on the incense burner.")),
            put("pocket_watch", "altar", 0.2, tip=("供桌左邊，有一只懷錶。", "A pocket watch at the left of the altar.")),
            put("old_key", "altar", 0.5, tip=("供桌中間，有一把鑰匙。", "A key in the middle of the altar."))]),
        stage("tag", ("那些人逃走時丟下了武器，找出3件武器", "The men dropped weapons as they fled: find 3 weapons"), [
            put("brick", "floor_front", 0.05, tag=1, tip=("左下角的地上，有塊磚頭。", "A brick on the floor, bottom left.")),
            put("kitchen_knife", "floor", 0.38, tag=1, rot=8, tip=("左邊坐墊前面的地上，有把刀。", "A knife on the floor in front of the left cushion.")),
            put("crowbar", "floor_front", 0.75, tag=1, rot=-8, tip=("右下方的地上，有根撬棍。", "A crowbar on the floor, lower right."))]),
        stage("tag", ("找出2張證件，證明梅姨是誰", "Find 2 ID documents that prove who Auntie Mei is"), [
            put("id_card", "altar", 0.8, tag=13, tip=("供桌右邊，有一張身分證。", "An ID card at the right of the altar.")),
            put("passport", "floor", 0.75, tag=13, tip=("香爐右前方的地上，有本護照。", "A passport on the floor, front right of the burner."))]),
    ],
    clutter=[put("candle", "shelf", 0.2), put("flower_vase", "shelf", 0.8), put("wine_bottle", "floor_back", 0.1),
             put("lantern", "floor_back", 0.92), put("coffee_cup", "floor_back", 0.3),
             put("candle", "foreground", 0.2), put("wine_bottle", "foreground", 0.8)],
    pieces=[put("puzzle_piece", "floor_back", 0.62, scale=1.2, order=33)],
)
