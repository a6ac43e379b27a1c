"""KestT 5: the luggage van and the unclaimed trunk with the judge's name on its lock."""

from cast import BAI, LU, MA
from factory import Look, level, put, stage

L = level(
    "KestT", 5, kit="luggage_van", look=Look(palette="rust", time="night", wear=0.5, clutter=2, seed=149),
    name=("行李車廂", "The Luggage Van"),
    start=("行李車廂裡多了一只沒人認領的皮箱，鎖上刻著法官的名字。",
           "An unclaimed leather trunk turns up in the luggage van, the judge's name engraved on its lock."),
    opening=[(MA, "就是這只皮箱，沒人來認領，鎖上刻著「陸」。", "This is the trunk. Nobody claimed it, and the lock says 'Lu'."),
             (BAI, "箱子裡有聲音！快，找東西把鎖撬開！", "There's a noise inside! Quick, find something to force the lock!"),
             (MA, "工具應該就在這附近……", "There should be tools around here...")],
    closing=[(LU, "咳……我一上車就被人從背後摀住嘴，醒來就在箱子裡了。",
              "Ugh... someone grabbed me from behind as I boarded. I woke up in the trunk."),
             (BAI, "法官，是誰做的？", "Judge, who did this?"),
             (LU, "沒看到臉。只記得他戴著皮手套，身上有紅酒味。", "I never saw his face. Only leather gloves, and the smell of red wine."),
             (MA, "前面小站要停十分鐘，小何說要下車買東西！", "We stop ten minutes at the next station, and He says he's getting off!")],
    stages=[
        stage("tag", ("箱子鎖住了，找出3樣工具", "The trunk is locked: find 3 tools"), [
            put("crowbar", "floor", 0.2, tag=20, rot=-6, tip=("左邊的地板上，有根撬棍。", "A crowbar on the floor at the left.")),
            put("bolt_cutters", "crate_right", 0.5, tag=20, tip=("右邊的木箱上，有把大剪鉗。", "Bolt cutters on the crate at the right.")),
            put("wrench", "floor_front", 0.62, tag=20, tip=("前面的地板上，有把扳手。", "A wrench on the floor in front."))]),
        stage("image", ("鎖跟鑰匙都被藏起來了，找出來", "The lock and keys were hidden: find them"), [
            put("padlock", "rack_left_high", 0.5, tip=("左邊架子的上層，有一個鎖頭。", "A padlock on the top of the left rack.")),
            put("key_ring", "crate_left", 0.5, tip=("左邊的大皮箱上，有一串鑰匙。", "A bunch of keys on the big trunk at the left.")),
            put("pocket_watch", "rack_right", 0.15, tip=("右邊架子的中層，有一只懷錶。", "A pocket watch on the middle of the right rack."))]),
        stage("tag", ("綁走法官的人留下了皮革的東西，找出3樣", "The kidnapper left leather things behind: find 3"), [
            put("leather_glove", "floor", 0.8, tag=30, tip=("右邊的地板上，有一隻皮手套。", "A leather glove on the floor at the right.")),
            put("leather_wallet", "floor_back", 0.5, tag=30, tip=("門口的地板上，有個皮夾。", "A wallet on the floor by the door.")),
            put("belt", "floor_front", 0.2, tag=30, rot=4, tip=("左下方的地板上，有一條皮帶。", "A belt on the floor, lower left."))]),
    ],
    clutter=[put("cardboard_box", "rack_left", 0.5), put("old_tyre", "floor_back", 0.08),
             put("paint_bucket", "floor_back", 0.92), put("oil_can", "rack_right_high", 0.5),
             put("cardboard_box", "floor_front", 0.95), put("old_tyre", "foreground", 0.4),
             put("paint_bucket", "foreground", 0.85)],
    pieces=[put("puzzle_piece", "floor", 0.5, scale=1.2, order=37)],
)
