"""KestU 4: the hot-spring inn's bath house at night, in the fog. A guest has gone."""

from cast import JIE, WEN, YE
from factory import Look, level, put, stage

L = level(
    "KestU", 4, kit="inn_bath", look=Look(palette="jade", time="night", weather="fog", wear=0.2, clutter=1, seed=31),
    name=("溫泉旅館", "The Hot Spring Inn"),
    start=("大霧封了山路，旅館裡的客人誰也走不了。第二天早上，少了一個人。",
           "Fog closes the mountain road and no guest can leave the inn. By morning, one of them is missing."),
    opening=[(WEN, "葉小姐，三號房的林太太早上就不見了，行李都還在。",
              "Miss Ye, Mrs Lin in room three was gone this morning. Her luggage is still here."),
             (YE, "霧這麼大，山路又封了，她能去哪裡？", "In this fog, with the road closed, where could she go?"),
             (JIE, "老闆娘，古董店那面鏡子，是你賣的吧？", "You sold the antique shop that mirror, didn't you?"),
             (WEN, "那、那是別人寄放的，我什麼都不知道。", "S-someone left it with me. I don't know anything.")],
    closing=[(YE, "字條上寫著：「別再查了，否則跟診所一樣。」她是被嚇跑的。",
              "The note says: 'Stop digging, or end up like the clinic.' She was scared away."),
             (JIE, "這條圍巾的花色我認得，是梅姨最愛的那條！", "I know this scarf. It's Auntie Mei's favourite!"),
             (YE, "梅姨回來了。她可能躲去一個沒人敢去的地方。", "Auntie Mei is back. She may be hiding where nobody dares to go.")],
    stages=[
        stage("image", ("林太太留下了這些東西，找出來", "Mrs Lin left these behind: find them"), [
            put("patterned_scarf", "stool_left", 0.5, tip=("左邊的木凳上，有一條圍巾。", "A scarf on the wooden stool at the left.")),
            put("eyeglasses", "rim_back", 0.15, tip=("池子後面的石頭上，有副眼鏡。", "Glasses on the rocks behind the pool.")),
            put("pearl_necklace", "stool_right", 0.5, tip=("右邊的木凳上，有一串項鍊。", "A necklace on the wooden stool at the right."))]),
        stage("tag", ("她早餐沒吃完就走了，找出2樣食物", "She left breakfast half eaten: find 2 kinds of food"), [
            put("croissant", "deck_mid", 0.12, tag=4, tip=("左邊的木板上，有個麵包。", "A bread roll on the deck at the left.")),
            put("bitten_apple", "rim_back", 0.85, tag=4, tip=("池子右後方，有顆咬過的蘋果。", "A bitten apple behind the pool, at the right."))]),
        stage("tag", ("有人嚇唬她，找出3樣讓人恐懼的東西", "Someone frightened her: find 3 things that spell fear"), [
            put("warning_note", "deck", 0.3, tag=37, tip=("前面的木板地上，有張字條。", "A note on the deck in front.")),
            put("skull", "deck_mid", 0.88, tag=37, tip=("右邊的竹籬笆前，有個骷髏頭。", "A skull in front of the bamboo fence at the right.")),
            put("poison_bottle", "deck", 0.72, tag=37, tip=("右下方的木板上，有個綠色小瓶子。", "A little green bottle on the deck, lower right."))]),
    ],
    clutter=[put("candle", "rim_back", 0.5), put("lantern", "deck_mid", 0.6), put("soda_cup", "deck", 0.5),
             put("umbrella", "fence", 0.05), put("potted_plant", "deck_mid", 0.65),
             put("lantern", "foreground", 0.1), put("umbrella", "foreground", 0.85)],
    pieces=[put("puzzle_piece", "deck", 0.55, scale=1.2, order=41)],
)
