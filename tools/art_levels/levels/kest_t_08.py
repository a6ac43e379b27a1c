"""KestT 8: the square in front of the terminus, at dawn in the snow."""

from cast import BAI, LU, XU
from factory import Look, level, put, stage

L = level(
    "KestT", 8, kit="street", look=Look(palette="navy", time="dawn", weather="snow", wear=0.2, clutter=2, mirror=True,
                                         seed=173),
    name=("終點站", "The Last Station"),
    start=("列車在清晨進站。下車之前，白薇要讓真相先一步抵達。",
           "The train pulls in at dawn. Before anyone steps off, Bai Wei means the truth to arrive first."),
    opening=[(XU, "記者小姐，列車到站了，你的故事也該結束了吧？", "Well, reporter, the train is in. Surely your story is over?"),
             (BAI, "還沒。許律師，你的皮手套還沾著紅酒。", "Not yet, Mr Xu. There's still red wine on your leather gloves."),
             (LU, "二十年前那份證據，是你偽造的。我本來打算今天說出來。",
              "You forged that evidence twenty years ago. I meant to say so today."),
             (XU, "證據呢？你們什麼都證明不了。", "Evidence? You can't prove a thing.")],
    closing=[(BAI, "毒藥瓶上有你的指紋，小何也全招了。", "Your fingerprints are on the poison bottle, and He has told us everything."),
             (LU, "二十年前被冤枉的那個人，終於可以回家了。", "The man wrongly jailed twenty years ago can finally go home."),
             (BAI, "明天的頭條，我已經想好了：「午夜列車上的真相」。", "I already have tomorrow's headline: 'The Truth on the Midnight Train'.")],
    stages=[
        stage("tag", ("把他逼到牆角，找出3樣證據", "Corner him: find 3 pieces of evidence"), [
            put("leather_glove", "road", 0.55, tag=29, tip=("馬路上，有一隻皮手套。", "A leather glove on the road.")),
            put("poison_bottle", "bench", 0.3, tag=29, tip=("長椅上，有個綠色小瓶。", "A little green bottle on the bench.")),
            put("warning_note", "pavement", 0.85, tag=29, tip=("人行道上，有一張字條。", "A note on the pavement."))]),
        stage("image", ("許律師的真面目，找出這些東西", "Lawyer Xu's true face: find these things"), [
            put("theatre_masks", "shop_window", 0.5, tip=("小店的櫥窗前，有一對面具。", "A pair of masks in front of the shop window.")),
            put("briefcase", "road_front", 0.7, tip=("前面的馬路上，有個公事包。", "A briefcase on the road in front.")),
            put("pearl_necklace", "pavement", 0.12, tip=("人行道的一頭，有一串項鍊。", "A necklace at one end of the pavement."))]),
        stage("tag", ("誰是幕後的人？找出2張男人的照片", "Who was behind it? Find 2 photos of men"), [
            put("man_photo", "wall", 0.5, tag=10, tip=("房子的牆上，貼著一張照片。", "A photo pinned on the wall of a house.")),
            put("gala_photo", "road_front", 0.22, tag=10, tip=("馬路前面，有一張合照。", "A group photo on the road in front."))]),
    ],
    clutter=[put("umbrella", "pavement", 0.5), put("cardboard_box", "road", 0.75), put("traffic_cone", "road", 0.05),
             put("soda_cup", "bench", 0.8), put("potted_plant", "pavement", 0.98),
             put("traffic_cone", "foreground", 0.3), put("cardboard_box", "foreground", 0.6)],
    pieces=[put("puzzle_piece", "road_front", 0.98, scale=1.2, order=43)],
)
