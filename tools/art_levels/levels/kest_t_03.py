"""KestT 3: the dining car, where Lawyer Xu collapses after a sip of wine."""

from cast import BAI, HE, XU
from factory import Look, level, put, stage

L = level(
    "KestT", 3, kit="dining_car", look=Look(palette="warm", time="night", wear=0.1, clutter=1, seed=127),
    name=("餐車上的毒", "Poison in the Dining Car"),
    start=("餐車裡有位乘客喝了一口紅酒就倒下了。整節車廂的人，都有機會下手。",
           "A passenger in the dining car collapses after one sip of wine. Everyone in the carriage had the chance."),
    opening=[(HE, "許律師只喝了一口紅酒，就抓著喉嚨倒下去了！", "Mr Xu took one sip of wine and went down clutching his throat!"),
             (XU, "我……我沒事，吐出來就好多了。有人想毒死我！", "I'm... all right. Better now it's out. Someone tried to poison me!"),
             (BAI, "許律師？二十年前那件案子，就是你打贏的吧。", "Lawyer Xu? You won that case twenty years ago, didn't you?"),
             (XU, "現在說這個做什麼？快找出下毒的人！", "What does that matter now? Find the poisoner!")],
    closing=[(BAI, "這張員工卡是餐車的。酒是誰倒的？", "This staff card belongs to the dining car. Who poured the wine?"),
             (HE, "是、是我……可是我只是照點單送過去。", "M-me... but I only served what was ordered."),
             (BAI, "走廊上有拖行的痕跡，往車尾去了。", "There are drag marks in the corridor, toward the back of the train.")],
    stages=[
        stage("tag", ("毒是從哪來的？找出2樣違禁品", "Where did the poison come from? Find 2 pieces of contraband"), [
            put("poison_bottle", "table_left_near", 0.7, tag=5, tip=("左邊前面的餐桌上，有個綠色小瓶。", "A little green bottle on the near left table.")),
            put("pill_baggie", "aisle_front", 0.02, tag=5, tip=("走道最前面，掉了一包藥。", "A bag of pills dropped at the front of the aisle."))]),
        stage("image", ("許律師桌上的東西，找出來", "What was on Mr Xu's table: find it"), [
            put("place_card", "table_right_near", 0.3, tip=("右邊前面的餐桌上，有張名卡。", "A place card on the near right table.")),
            put("croissant", "aisle", 0.15, tip=("走道左邊的地上，有個麵包。", "A bread roll on the floor at the left of the aisle.")),
            put("lighter", "aisle", 0.8, tip=("走道右邊，有個打火機。", "A lighter on the right of the aisle."))]),
        stage("tag", ("車上有內鬼，找出2張內鬼的卡", "There's an insider on board: find the insider's 2 cards"), [
            put("staff_keycard", "table_left_far", 0.5, tag=6, tip=("左邊後面的餐桌上，有張員工卡。", "A staff card on the far left table.")),
            put("access_pass", "aisle_front", 0.78, tag=6, tip=("走道右前方，有張通行證。", "A pass at the front right of the aisle."))]),
    ],
    clutter=[put("dinner_plate", "table_left_near", 0.2), put("wine_glass", "table_right_near", 0.8),
             put("coffee_cup", "table_left_far", 0.05), put("candle", "table_right_far", 0.1),
             put("soda_cup", "table_right_far", 0.5), put("wine_bottle", "foreground", 0.15),
             put("dinner_plate", "foreground", 0.85)],
    pieces=[put("puzzle_piece", "aisle_front", 0.55, scale=1.2, order=43)],
)
