"""KestT 6: the waiting room of a small station at dawn, where He changed his clothes."""

from cast import BAI, MA
from factory import Look, level, put, stage

L = level(
    "KestT", 6, kit="parlour", look=Look(palette="mist", time="dawn", wear=0.5, clutter=2, mirror=True, seed=157),
    name=("小站候車室", "The Station Waiting Room"),
    start=("列車在山間小站停靠十分鐘。小何跑進候車室，就再也沒有出來。",
           "The train stops ten minutes at a mountain halt. He runs into the waiting room and never comes out."),
    opening=[(BAI, "小何跑進候車室就不見了。這裡只有一個出口。", "He ran into the waiting room and vanished. There's only one way out."),
             (MA, "站長說，剛才沒有人出去過。", "The stationmaster says nobody has left."),
             (BAI, "那他還在附近，或者……換了一身衣服。", "Then he's still close by. Or... he changed his clothes.")],
    closing=[(BAI, "制服的褲子丟在這裡，他換上了牛仔褲。", "His uniform trousers are here. He's changed into jeans."),
             (MA, "金幣、鑽戒……一個服務生，哪來這麼多值錢東西？", "Gold coins, a diamond ring... how does a waiter have all this?"),
             (BAI, "有人收買了他。站前那家小店，他一定去打了電話。", "Someone paid him. He must have made a call from the shop by the station.")],
    stages=[
        stage("image", ("小何慌忙中丟下了這些，找出來", "He dropped these in a panic: find them"), [
            put("cash_bundle", "table", 0.5, tip=("中間的小桌上，有一疊鈔票。", "A wad of cash on the little table in the middle.")),
            put("police_cap", "sofa", 0.2, tip=("沙發上，有一頂制服帽。", "A uniform cap on the sofa.")),
            put("train_ticket", "window_sill", 0.5, tip=("窗台上，有一張車票。", "A ticket on the windowsill."))]),
        stage("tag", ("他在這裡換了衣服，找出2條褲子", "He changed clothes here: find 2 pairs of trousers"), [
            put("hanging_trousers", "wall", 0.3, tag=34, tip=("牆上，掛著一條西裝褲。", "A pair of trousers hangs on the wall.")),
            put("folded_jeans", "floor", 0.78, tag=34, tip=("地毯邊，有一條牛仔褲。", "A pair of jeans at the edge of the rug."))]),
        stage("tag", ("收買他的錢在哪？找出3樣閃閃發光的東西", "Where's his bribe? Find 3 glittering things"), [
            put("gold_coins", "sideboard", 0.3, tag=7, tip=("矮櫃上，有幾枚金幣。", "A few gold coins on the sideboard.")),
            put("diamond_ring", "floor_front", 0.3, tag=7, tip=("前面的地上，有一枚鑽戒。", "A diamond ring on the floor in front.")),
            put("pearl_necklace", "floor_front", 0.72, tag=7, tip=("右下方的地上，有一串珍珠項鍊。", "A pearl necklace on the floor, lower right."))]),
    ],
    clutter=[put("flower_vase", "sideboard", 0.8), put("coffee_cup", "foreground", 0.4),
             put("table_lamp", "floor_back", 0.05), put("book_stack", "floor", 0.2),
             put("potted_plant", "floor_back", 0.95), put("potted_plant", "foreground", 0.15),
             put("umbrella", "foreground", 0.85)],
    pieces=[put("puzzle_piece", "floor", 0.5, scale=1.2, order=37)],
)
