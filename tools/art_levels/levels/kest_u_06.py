"""KestU 6: the mountain path in the rain at dusk, on Auntie Mei's trail."""

from cast import JIE, YE
from factory import Look, level, put, stage

L = level(
    "KestU", 6, kit="forest", look=Look(palette="jade", time="dusk", weather="rain", wear=0.3, clutter=2, seed=53),
    name=("上山的小路", "The Mountain Path"),
    start=("雨下個不停。通往山神廟的小路上，除了梅姨，還有別人的腳步。",
           "The rain won't stop. On the path to the shrine there are other footsteps besides Auntie Mei's."),
    opening=[(JIE, "雨越下越大了。梅姨一個老人家，走得了這麼遠嗎？",
              "The rain's getting heavier. Can Auntie Mei really walk this far?"),
             (YE, "她在這條路上長大，比我們熟。麻煩的是，腳印不只一雙。",
              "She grew up on this path. The trouble is, there's more than one set of prints."),
             (JIE, "有人跟著她？", "Someone's following her?"),
             (YE, "而且是有備而來的人。", "Someone who came prepared.")],
    closing=[(JIE, "對講機裡有聲音……「在廟裡，天亮前處理掉」！", "The radio... 'In the shrine. Deal with it before dawn'!"),
             (YE, "他們要對梅姨下手。阿傑，快！", "They're going after Auntie Mei. Jie, hurry!")],
    stages=[
        stage("image", ("梅姨一路掉了東西，找出來", "Auntie Mei dropped things along the way: find them"), [
            put("sunglasses", "ground_left", 0.45, tip=("左邊的草地上，有一副墨鏡。", "Sunglasses on the grass at the left.")),
            put("leather_wallet", "path", 0.3, tip=("石階中間，有個皮夾。", "A wallet in the middle of the stone steps.")),
            put("binoculars", "log", 0.45, tip=("倒下的樹幹上，放著一副望遠鏡。", "Binoculars on the fallen log."))]),
        stage("tag", ("跟蹤的人帶了工具，找出3樣工具", "Her follower came with tools: find 3 tools"), [
            put("rope_coil", "ground_right", 0.7, tag=20, tip=("右邊的草地上，有一捆繩子。", "A coil of rope on the grass at the right.")),
            put("hammer", "path_front", 0.2, tag=20, tip=("石階最前面，有把鐵鎚。", "A hammer at the front of the steps.")),
            put("pliers", "lantern", 0.5, tag=20, tip=("石燈籠旁邊，有把鉗子。", "Pliers by the stone lantern."))]),
        stage("tag", ("他們在跟誰聯絡？找出2樣通訊設備", "Who are they talking to? Find 2 communication devices"), [
            put("walkie_talkie", "ground_right", 0.15, tag=3, tip=("右邊石燈籠下面，有台對講機。", "A walkie-talkie under the stone lantern at the right.")),
            put("smartphone", "path", 0.62, tag=3, tip=("石階中間偏右，有支手機。", "A phone on the steps, right of the middle."))]),
    ],
    clutter=[put("crushed_can", "ground_left", 0.02), put("soda_cup", "path", 0.85), put("candle", "path", 0.05),
             put("cardboard_box", "ground_left", 0.95), put("old_tyre", "foreground", 0.2),
             put("lantern", "foreground", 0.85)],
    pieces=[put("puzzle_piece", "path_front", 0.5, scale=1.2, order=43)],
)
