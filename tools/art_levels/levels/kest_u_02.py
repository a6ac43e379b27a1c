"""KestU 2: Dr Ye's study, untouched for twenty years, at dusk."""

from cast import JIE, YE
from factory import Look, level, put, stage

L = level(
    "KestU", 2, kit="study", look=Look(palette="warm", time="dusk", wear=0.6, clutter=2, seed=11),
    name=("老家書房", "Father's Study"),
    start=("葉家的老房子積了厚厚一層灰。父親的書房，還停在二十年前那個晚上。",
           "Dust lies thick in the old Ye house. Father's study is still stuck on that night twenty years ago."),
    opening=[(YE, "爸爸的書房，跟我離開那年一模一樣。", "Dad's study looks exactly as it did the year I left."),
             (JIE, "燒掉的是鎮口的診所，這裡倒是一直沒人動過。", "It was the clinic that burned. Nobody has touched this place."),
             (YE, "這張合照……護士站的位置，被人剪掉了。", "This staff photo... someone cut out the nurse."),
             (JIE, "那是梅姨吧？火災之後，她就離開鎮上了。", "That would be Auntie Mei. She left town after the fire.")],
    closing=[(YE, "錄影帶上寫著日期，就是失火前一天。爸爸在查溪水的事。",
              "The tape is dated the day before the fire. Dad was looking into the creek water."),
             (JIE, "報紙說，診所那面舊鏡子被古董店收走了。", "The paper says the clinic's old mirror went to the antique shop."),
             (YE, "走吧。那面鏡子，以前就掛在診所的候診室。", "Let's go. That mirror used to hang in the clinic's waiting room.")],
    stages=[
        stage("tag", ("照片裡有人被剪掉了，找出2個剪影", "Someone was cut out of the photo: find 2 silhouettes"), [
            put("silhouette_cameo", "wall", 0.3, tag=11, tip=("左邊牆上，掛著一個剪影像框。", "A silhouette frame hangs on the left wall.")),
            put("shadow_figure", "desk", 0.15, tag=11, tip=("書桌左邊，立著一張人形剪紙。", "A paper cut-out figure stands at the left of the desk."))]),
        stage("image", ("爸爸留下了這些東西，把它們找出來", "Dad left these behind: find them"), [
            put("old_key", "cabinet", 0.25, tip=("右邊的鐵櫃上，有一把舊鑰匙。", "An old key on top of the metal cabinet at the right.")),
            put("hourglass", "shelf_high", 0.55, tip=("書架上層，有一個沙漏。", "An hourglass on the upper bookshelf.")),
            put("newspaper", "floor", 0.72, rot=-6, tip=("地毯右邊，有一份舊報紙。", "An old newspaper on the floor right of the rug."))]),
        stage("tag", ("爸爸生前在查一件事，找出3樣證據", "Dad was investigating something: find 3 pieces of evidence"), [
            put("evidence_bag", "floor", 0.08, tag=29, tip=("左下角的地板上，有一個證物袋。", "An evidence bag on the floor at the bottom left.")),
            put("vhs_tape", "desk", 0.62, tag=29, tip=("書桌上，檯燈旁邊有一卷錄影帶。", "A video tape on the desk beside the lamp.")),
            put("pill_baggie", "floor_front", 0.42, tag=29, tip=("地毯前面，有一小包藥。", "A little bag of pills in front of the rug."))]),
    ],
    clutter=[put("book_stack", "floor_front", 0.8), put("table_lamp", "shelf_low", 0.3),
             put("candle", "floor_back", 0.72), put("potted_plant", "floor_back", 0.93),
             put("coffee_cup", "desk", 0.4), put("umbrella", "floor_back", 0.02),
             put("potted_plant", "foreground", 0.05), put("coffee_cup", "foreground", 0.7)],
    pieces=[put("puzzle_piece", "floor", 0.93, scale=1.2, order=37)],
)
