"""KestT 2: the judge's sleeper compartment, his things still there."""

from cast import BAI, MA
from factory import Look, level, put, stage

L = level(
    "KestT", 2, kit="compartment", look=Look(palette="plum", time="night", wear=0.2, clutter=1, seed=113),
    name=("空蕩的包廂", "The Empty Compartment"),
    start=("陸法官的臥鋪包廂沒有上鎖。床鋪整整齊齊，行李卻一件不少。",
           "Judge Lu's sleeper is unlocked. The bunks are made, and his luggage is all there."),
    opening=[(BAI, "包廂門沒鎖。床鋪整整齊齊，像沒人睡過。", "The door isn't locked. The bunks are made, as if nobody slept here."),
             (MA, "可是行李都在，這公事包是陸法官的。", "But the luggage is here. That's Judge Lu's briefcase."),
             (BAI, "紙屑撒了一地，有人在找東西。", "Paper all over the floor. Someone was searching for something."),
             (MA, "我去通知其他車廂，你千萬別亂碰。", "I'll warn the other carriages. Please don't touch anything.")],
    closing=[(BAI, "判決書少了最後一頁。有人要他閉嘴。", "The last page of the judgement is missing. Someone wants him silenced."),
             (MA, "餐車出事了！有位客人喝了酒就倒下了！", "Trouble in the dining car! A passenger collapsed after a drink!"),
             (BAI, "又出事？走，去餐車！", "Another one? Come on, the dining car!")],
    stages=[
        stage("image", ("法官的東西都在，把它們找出來", "The judge's things are all here: find them"), [
            put("briefcase", "bunk_left", 0.5, tip=("左邊的下鋪上，有個公事包。", "A briefcase on the lower left bunk.")),
            put("leather_wallet", "table", 0.25, tip=("窗前的小桌上，有個皮夾。", "A wallet on the little table by the window.")),
            put("pocket_watch", "floor", 0.72, tip=("地上右邊，有一只懷錶。", "A pocket watch on the floor at the right."))]),
        stage("tag", ("有人翻過這裡，找出3張紙", "Someone searched the place: find 3 pieces of paper"), [
            put("newspaper", "floor", 0.2, tag=19, rot=-8, tip=("地上左邊，有一份報紙。", "A newspaper on the floor at the left.")),
            put("crumpled_paper", "floor_front", 0.8, tag=19, tip=("右下方的地上，有一團紙。", "A crumpled paper on the floor, lower right.")),
            put("addressed_envelope", "table", 0.75, tag=19, tip=("小桌右邊，有一個信封。", "An envelope at the right of the table."))]),
        stage("tag", ("他走得很急，找出2樣跟感官有關的東西", "He left in a hurry: find 2 things for the senses"), [
            put("eyeglasses", "upper_left", 0.55, tag=12, tip=("左邊的上鋪，有一副眼鏡。", "Glasses on the upper left bunk.")),
            put("headphones", "bunk_right", 0.5, tag=12, tip=("右邊的下鋪上，有一副耳機。", "Headphones on the lower right bunk."))]),
    ],
    clutter=[put("wine_glass", "table", 0.5), put("coffee_cup", "floor", 0.55), put("umbrella", "floor_front", 0.1),
             put("top_hat", "floor_front", 0.98), put("cardboard_box", "foreground", 0.25),
             put("wine_bottle", "foreground", 0.7)],
    pieces=[put("puzzle_piece", "floor_front", 0.45, scale=1.2, order=43)],
)
