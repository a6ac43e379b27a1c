"""KestT 7: the little shop by the station in the dawn rain, and the phone call He made."""

from cast import BAI, MA
from factory import Look, level, put, stage

L = level(
    "KestT", 7, kit="shop", look=Look(palette="jade", time="dawn", weather="rain", wear=0.4, clutter=3, seed=163),
    name=("站前小店", "The Shop by the Station"),
    start=("站前只有一家小店開著門。店裡的電話，十分鐘前剛被人用過。",
           "Only one shop by the station is open. Its phone was used ten minutes ago."),
    opening=[(BAI, "老闆說，十分鐘前有個年輕人借了電話。", "The owner says a young man borrowed the phone ten minutes ago."),
             (MA, "他說了什麼？", "What did he say?"),
             (BAI, "只聽到一句：「事情辦好了，錢照說好的給。」", "Just one line: 'It's done. Pay me what we agreed.'")],
    closing=[(BAI, "信封上寫著「許大律師親啟」。收買小何的，就是許律師。",
              "The envelope says 'For Lawyer Xu only'. It was Xu who paid He."),
             (MA, "可是他自己也中毒了啊？", "But he was poisoned himself!"),
             (BAI, "只喝一口再吐掉，剛好沒事。當受害者，就是最好的不在場證明。",
              "One sip, spat out, no harm done. Playing the victim is the best alibi there is.")],
    stages=[
        stage("tag", ("他用什麼聯絡？找出2樣通訊設備", "How did he get in touch? Find 2 communication devices"), [
            put("smartphone", "counter", 0.25, tag=3, tip=("櫃檯左邊，有支手機。", "A phone at the left of the counter.")),
            put("walkie_talkie", "case", 0.5, tag=3, tip=("左邊的玻璃櫃上，有台對講機。", "A walkie-talkie on the glass case at the left."))]),
        stage("image", ("他在店裡買了這些，找出來", "He bought these in the shop: find them"), [
            put("sunglasses", "window_sill", 0.5, tip=("櫥窗的窗台上，有副墨鏡。", "Sunglasses on the shop-window sill.")),
            put("cigarette_cartons", "floor", 0.7, tip=("地上右邊，有幾條香菸。", "Cartons of cigarettes on the floor at the right.")),
            put("lighter", "counter", 0.7, tip=("櫃檯右邊，有個打火機。", "A lighter at the right of the counter."))]),
        stage("tag", ("信寄給誰？找出2樣寫著稱呼的東西", "Who was it for? Find 2 things with a form of address"), [
            put("addressed_envelope", "floor_front", 0.3, tag=16, tip=("前面的地上，有一個信封。", "An envelope on the floor in front.")),
            put("name_badge", "shelf_low", 0.6, tag=16, tip=("貨架下層，有一個名牌。", "A name badge on the lower shelf."))]),
    ],
    clutter=[put("potted_plant", "floor_back", 0.05), put("wine_bottle", "shelf_low", 0.2),
             put("cardboard_box", "floor", 0.25), put("alarm_clock", "shelf_high", 0.3),
             put("soda_cup", "counter", 0.5), put("umbrella", "floor_back", 0.95),
             put("cardboard_box", "foreground", 0.1), put("potted_plant", "foreground", 0.6)],
    pieces=[put("puzzle_piece", "floor_front", 0.75, scale=1.2, order=43)],
)
