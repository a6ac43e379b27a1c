"""KestU 1: Misty Creek at dawn. Ye Zhiqiu comes home and finds a letter under her door."""

from cast import JIE, YE
from factory import Look, level, put, stage

L = level(
    "KestU", 1, kit="street", look=Look(palette="mist", time="dawn", weather="fog", wear=0.4, clutter=1, seed=3),
    name=("霧溪鎮", "Misty Creek"),
    start=("法醫葉知秋回到老家霧溪鎮，下車的第一天，就遇上一樁怪事。",
           "Forensic doctor Ye Zhiqiu comes home to Misty Creek, and on her first day back something strange happens."),
    opening=[(YE, "二十年沒回來了，霧溪鎮的霧，還是這麼濃。", "Twenty years away, and the fog here is as thick as ever."),
             (JIE, "知秋姐！真的是你？我是阿傑啊，小時候老跟在你後面那個。",
              "Zhiqiu! It's really you? It's Jie, the kid who used to tag along after you."),
             (YE, "阿傑，你都當上警察了。我家門縫裡，被人塞了一封信。",
              "Jie, you're a policeman now. Someone pushed a letter under my door."),
             (JIE, "信上寫什麼？", "What does it say?"),
             (YE, "「二十年前那場火，不是意外。」", "'The fire twenty years ago was no accident.'")],
    closing=[(JIE, "腳印往老街那頭去了，霧太大，追不上。", "The footprints go toward the old street. Too foggy to follow."),
             (YE, "沒關係。先回我家看看，爸爸的書房應該還在。", "Never mind. Let's go home first. Dad's study should still be there.")],
    stages=[
        stage("tag", ("有人在鎮上留了話，找出3張紙", "Someone left messages around town: find 3 pieces of paper"), [
            put("addressed_envelope", "bench", 0.25, tag=19, tip=("公車站的長椅上，有一封信。", "A letter lies on the bus-stop bench.")),
            put("warning_note", "pavement", 0.08, tag=19, tip=("左邊的人行道上，有張字條。", "A note on the pavement at the left.")),
            put("crumpled_paper", "road", 0.62, tag=19, rot=10, tip=("馬路中間，有一團揉皺的紙。", "A crumpled paper in the middle of the road."))]),
        stage("image", ("霧裡有人在等她，找出他留下的東西", "Someone waited in the fog: find what he left"), [
            put("leather_glove", "road_front", 0.16, rot=-12, tip=("左下角的馬路上，掉了一隻手套。", "A glove dropped on the road, bottom left.")),
            put("eyeglasses", "pavement", 0.72, tip=("長椅右邊的人行道上，有一副眼鏡。", "A pair of glasses on the pavement right of the bench.")),
            put("lighter", "shop_window", 0.8, tip=("小店櫥窗前，有個打火機。", "A lighter in front of the shop window."))]),
        stage("tag", ("找出2處痕跡，看看他往哪裡走", "Find 2 traces to see where he went"), [
            put("muddy_footprints", "road_front", 0.56, tag=2, tip=("馬路前方，有一串泥腳印。", "Muddy footprints on the road in front.")),
            put("handprint", "wall", 0.75, tag=2, tip=("右邊那棟房子的牆上，有個手印。", "A handprint on the wall of the house at the right."))]),
    ],
    clutter=[put("umbrella", "pavement", 0.32), put("potted_plant", "pavement", 0.5),
             put("traffic_cone", "road", 0.9), put("cardboard_box", "pavement", 0.93), put("soda_cup", "road", 0.3),
             put("traffic_cone", "foreground", 0.15), put("cardboard_box", "foreground", 0.8)],
    pieces=[put("puzzle_piece", "road", 0.82, scale=1.2, order=39)],
)
