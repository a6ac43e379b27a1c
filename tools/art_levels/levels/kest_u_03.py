"""KestU 3: the antique shop and the mirror that shows someone who is not there."""

from cast import GU, YE
from factory import Look, level, put, stage

L = level(
    "KestU", 3, kit="shop", look=Look(palette="plum", time="day", wear=0.3, clutter=2, seed=23),
    name=("古董店的鏡子", "The Antique Mirror"),
    start=("古董店老闆說，那面鏡子會映出不在房間裡的人。葉知秋不信鬼，只信證據。",
           "The antique dealer swears the mirror shows people who are not in the room. Ye Zhiqiu trusts evidence, "
           "not ghosts."),
    opening=[(GU, "葉醫生的女兒？唉，你爸爸是好人。這面鏡子，我可不敢再留了。",
              "Dr Ye's daughter? Your father was a good man. I daren't keep this mirror any longer."),
             (YE, "古叔，聽說它會映出不在房間裡的人？", "Uncle Gu, they say it shows people who aren't in the room?"),
             (GU, "每到半夜，鏡子裡就站著一個穿白衣服的女人……", "Every midnight, a woman in white stands inside it..."),
             (YE, "鏡子不會說謊，會說謊的是人。我看看店裡。", "Mirrors don't lie. People do. Let me look around.")],
    closing=[(YE, "鏡框後面是空的，藏著一張剪紙。燈一照，就像有人站在裡面。",
              "The frame is hollow, with a paper cut-out inside. Light it up and someone seems to stand there."),
             (GU, "這……賣我鏡子的，是溫泉旅館的老闆娘。", "Well... the one who sold it to me was the lady who runs the inn."),
             (YE, "證件上的名字也是她。看來得去旅館一趟了。", "Her name is on the ID too. Time to visit the inn.")],
    stages=[
        stage("tag", ("店裡有3樣閃閃發光的東西，把它們找出來", "Find the 3 glittering things in the shop"), [
            put("diamond_ring", "case", 0.7, tag=7, tip=("左邊的玻璃櫃上，有一枚戒指。", "A ring on the glass case at the left.")),
            put("gold_coins", "counter", 0.2, tag=7, tip=("櫃檯左邊，有幾枚金幣。", "A few gold coins at the left of the counter.")),
            put("pocket_watch", "counter", 0.72, tag=7, tip=("櫃檯右邊，放著一只懷錶。", "A pocket watch at the right of the counter."))]),
        stage("image", ("古叔說這些是跟鏡子一起收來的，找出來", "These came in with the mirror: find them"), [
            put("music_box", "shelf_low", 0.2, tip=("貨架下層的左邊，有個音樂盒。", "A music box on the lower shelf, at the left.")),
            put("toy_car", "floor", 0.3, tip=("地板上，有一台玩具車。", "A toy car on the floor.")),
            put("floral_teacup", "window_sill", 0.5, tip=("櫥窗的窗台上，有一只花茶杯。", "A flowered teacup on the shop-window sill."))]),
        stage("tag", ("是誰賣了鏡子？找出2樣寫著名稱的東西", "Who sold the mirror? Find 2 things with a name on them"), [
            put("id_card", "counter", 0.5, tag=23, tip=("櫃檯中間，有一張證件。", "An ID card in the middle of the counter.")),
            put("name_badge", "floor_front", 0.7, tag=23, tip=("右下方的地上，掉了一個名牌。", "A name badge dropped on the floor, lower right."))]),
    ],
    clutter=[put("flower_vase", "case", 0.1), put("candle", "shelf_high", 0.5), put("wine_bottle", "shelf_low", 0.7),
             put("top_hat", "floor_back", 0.9), put("alarm_clock", "shelf_high", 0.15),
             put("book_stack", "floor_front", 0.15), put("cardboard_box", "foreground", 0.2),
             put("potted_plant", "foreground", 0.9)],
    pieces=[put("puzzle_piece", "floor_back", 0.05, scale=1.2, order=33)],
)
