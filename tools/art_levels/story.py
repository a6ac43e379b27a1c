"""The story texts of all three chapters: (traditional Chinese, simplified Chinese, English).

The game shows the traditional member; the other two sit beside it for translators.
KestE follows the rookie detective Su Qing in the harbour city, KestU the forensic doctor
Ye Zhiqiu in a misty mountain town, KestT the reporter Bai Wei on a night train.
"""

SPEAKERS = {
    1: ("蘇晴", "苏晴", "Su Qing"),
    2: ("周隊長", "周队长", "Captain Zhou"),
    3: ("阿芳", "阿芳", "Fang"),
    4: ("小林", "小林", "Lin"),
    5: ("老陳", "老陈", "Old Chen"),
    6: ("葉知秋", "叶知秋", "Ye Zhiqiu"),
    7: ("白薇", "白薇", "Bai Wei"),
    8: ("旁白", "旁白", "Narrator"),
    9: ("唐老闆", "唐老板", "Mr Tang"),
    10: ("豹哥", "豹哥", "Leopard"),
    11: ("高督察", "高督察", "Inspector Gao"),
}

QING, ZHOU, FANG, LIN, CHEN, TANG, LEOPARD, GAO = 1, 2, 3, 4, 5, 9, 10, 11

# Level names and start texts of every level, by chapter, in play order.
LEVELS = {
    "KestE": [
        (("晨光咖啡館", "晨光咖啡馆", "Café at Dawn"),
         ("清晨六點，港灣街的晨光咖啡館被人闖入。見習警探蘇晴第一次獨自接手案子。",
          "清晨六点，港湾街的晨光咖啡馆被人闯入。见习警探苏晴第一次独自接手案子。",
          "Six in the morning: someone broke into the Dawn Café on Harbour Street. Rookie detective Su Qing takes "
          "her first case alone.")),
        (("雨夜後巷", "雨夜后巷", "Back Alley in the Rain"),
         ("泥腳印通往咖啡館的後巷。看守倉庫的老陳說，半夜聽見有人爭吵，還有一聲巨響。",
          "泥脚印通往咖啡馆的后巷。看守仓库的老陈说，半夜听见有人争吵，还有一声巨响。",
          "The muddy footprints lead into the alley behind the café. Old Chen, the night watchman, heard a quarrel "
          "and a loud bang.")),
        (("閣樓裡的秘密", "阁楼里的秘密", "The Attic Secret"),
         ("碼頭街十七號的閣樓，門沒有鎖。屋裡一個人也沒有，桌上的茶早就涼了。",
          "码头街十七号的阁楼，门没有锁。屋里一个人也没有，桌上的茶早就凉了。",
          "The attic at 17 Dock Street is unlocked. Nobody is home, and the tea on the desk went cold long ago.")),
        (("港口倉庫", "港口仓库", "The Harbour Warehouse"),
         ("凌晨的港口堆滿貨櫃。錄影帶裡那輛貨車，就停在七號倉庫門口。",
          "凌晨的港口堆满货柜。录影带里那辆货车，就停在七号仓库门口。",
          "Before dawn the harbour is stacked with containers. The van from the tape is parked at Warehouse 7.")),
        (("舊唱片行", "旧唱片行", "The Old Record Shop"),
         ("小林的手機裡只存了一個號碼，屬於一家快要倒閉的舊唱片行。",
          "小林的手机里只存了一个号码，属于一家快要倒闭的旧唱片行。",
          "Lin's phone holds a single number: a record shop on the verge of closing down.")),
        (("遊樂園之夜", "游乐园之夜", "Night at the Fair"),
         ("豹哥約了人在遊樂園見面。旋轉木馬的音樂裡，藏著交易的暗號。",
          "豹哥约了人在游乐园见面。旋转木马的音乐里，藏着交易的暗号。",
          "Leopard is meeting someone at the fair. The carousel music hides the signal for the deal.")),
        (("鐘樓上的人", "钟楼上的人", "The Man in the Clock Tower"),
         ("小林被關在老鐘樓裡。時針指向十二點以前，蘇晴必須找到他。",
          "小林被关在老钟楼里。时针指向十二点以前，苏晴必须找到他。",
          "Lin is locked in the old clock tower. Su Qing must find him before the hands reach twelve.")),
        (("真相的晚宴", "真相的晚宴", "The Dinner of Truth"),
         ("市長的慈善晚宴上，那個冒充警察的人就坐在主桌。是時候揭開一切了。",
          "市长的慈善晚宴上，那个冒充警察的人就坐在主桌。是时候揭开一切了。",
          "At the mayor's charity dinner, the fake policeman sits at the top table. Time to bring it all to light.")),
    ],
    "KestU": [
        (("霧溪鎮", "雾溪镇", "Misty Creek"),
         ("法醫葉知秋回到老家霧溪鎮，下車的第一天，就遇上一樁怪事。",
          "法医叶知秋回到老家雾溪镇，下车的第一天，就遇上一桩怪事。",
          "Forensic doctor Ye Zhiqiu comes home to Misty Creek, and on her first day back something strange happens.")),
        (("古董店的鏡子", "古董店的镜子", "The Antique Mirror"),
         ("古董店老闆說，那面鏡子會映出不在房間裡的人。葉知秋不信鬼，只信證據。",
          "古董店老板说，那面镜子会映出不在房间里的人。叶知秋不信鬼，只信证据。",
          "The antique dealer swears the mirror shows people who are not in the room. Ye Zhiqiu trusts evidence, "
          "not ghosts.")),
        (("溫泉旅館", "温泉旅馆", "The Hot Spring Inn"),
         ("大霧封了山路，旅館裡的客人誰也走不了。第二天早上，少了一個人。",
          "大雾封了山路，旅馆里的客人谁也走不了。第二天早上，少了一个人。",
          "Fog closes the mountain road and no guest can leave the inn. By morning, one of them is missing.")),
        (("廢棄醫院", "废弃医院", "The Abandoned Hospital"),
         ("鎮外的舊醫院關了二十年，昨晚卻有一扇窗亮著燈。",
          "镇外的旧医院关了二十年，昨晚却有一扇窗亮着灯。",
          "The old hospital outside town closed twenty years ago, yet last night one window was lit.")),
        (("山神廟", "山神庙", "The Mountain Shrine"),
         ("山神廟的香爐下埋著一本日記，寫著二十年前那場火災的真相。",
          "山神庙的香炉下埋着一本日记，写着二十年前那场火灾的真相。",
          "Under the shrine's incense burner lies a diary with the truth about the fire twenty years ago.")),
        (("最後的證詞", "最后的证词", "The Last Testimony"),
         ("全鎮的人都到了祠堂。葉知秋把證據一件件擺上桌，兇手就在他們之中。",
          "全镇的人都到了祠堂。叶知秋把证据一件件摆上桌，凶手就在他们之中。",
          "The whole town gathers in the ancestral hall. Ye Zhiqiu lays out the evidence: the culprit is among "
          "them.")),
    ],
    "KestT": [
        (("午夜列車", "午夜列车", "The Midnight Train"),
         ("記者白薇搭上開往北方的夜車，要去採訪一位退休的法官。可是法官沒有上車。",
          "记者白薇搭上开往北方的夜车，要去采访一位退休的法官。可是法官没有上车。",
          "Reporter Bai Wei boards the night train north to interview a retired judge. The judge never gets on.")),
        (("餐車上的毒", "餐车上的毒", "Poison in the Dining Car"),
         ("餐車裡有位乘客喝了一口紅酒就倒下了。整節車廂的人，都有機會下手。",
          "餐车里有位乘客喝了一口红酒就倒下了。整节车厢的人，都有机会下手。",
          "A passenger in the dining car collapses after one sip of wine. Everyone in the carriage had the "
          "chance.")),
        (("行李車廂", "行李车厢", "The Luggage Van"),
         ("行李車廂裡多了一只沒人認領的皮箱，鎖上刻著法官的名字。",
          "行李车厢里多了一只没人认领的皮箱，锁上刻着法官的名字。",
          "An unclaimed leather trunk turns up in the luggage van, the judge's name engraved on its lock.")),
        (("終點站", "终点站", "The Last Station"),
         ("列車在清晨進站。下車之前，白薇要讓真相先一步抵達。",
          "列车在清晨进站。下车之前，白薇要让真相先一步抵达。",
          "The train pulls in at dawn. Before anyone steps off, Bai Wei means the truth to arrive first.")),
    ],
}


def t(tc, sc, en):
    return (tc, sc, en)


# Questions, talks and tips of the designed levels. Tips follow the clue points of each
# stage in order (the point index of the level design).
LEVEL_TEXTS = {
    ("KestE", 1): {
        "questions": [
            t("找出闖入者留下的兩樣工具", "找出闯入者留下的两样工具", "Find the two tools the intruder left behind"),
            t("闖入者留下了痕跡，找出3處痕跡", "闯入者留下了痕迹，找出3处痕迹", "The intruder left traces: find 3 of them"),
            t("他在店裡待了好一陣子：找出他吃過的食物和弄丟的通訊設備",
              "他在店里待了好一阵子：找出他吃过的食物和弄丢的通讯设备",
              "He stayed a while: find the food he ate and the phone he lost"),
            t("是誰替他開了門？找出這三樣可疑的東西", "是谁替他开了门？找出这三样可疑的东西",
              "Who let him in? Find these three suspicious things"),
        ],
        "opening": [
            (FANG, "警官，你可來了！我一開門就看到窗戶破了，收銀機也被打開了……",
             "警官，你可来了！我一开门就看到窗户破了，收银机也被打开了……",
             "Officer, thank goodness! I opened up and the window was smashed, the till forced open..."),
            (QING, "阿芳姐別急，東西先別碰。我來看看現場。", "阿芳姐别急，东西先别碰。我来看看现场。",
             "Don't worry, Fang. Leave everything as it is and let me look around."),
            (ZHOU, "蘇晴，這是你的第一件案子。記住，現場會說話，只要你肯仔細看。",
             "苏晴，这是你的第一件案子。记住，现场会说话，只要你肯仔细看。",
             "Su Qing, this is your first case. Remember: a scene talks, if you look closely enough."),
            (QING, "明白，隊長。先找出闖入者用過的東西。", "明白，队长。先找出闯入者用过的东西。",
             "Understood, Captain. First, whatever the intruder used."),
        ],
        "closing": [
            (QING, "門禁卡是店裡員工的，鑰匙也能開後門……闖入的人有內應。",
             "门禁卡是店里员工的，钥匙也能开后门……闯入的人有内应。",
             "The key card belongs to staff, and the key opens the back door... someone inside helped him."),
            (FANG, "這張卡……是小林的！他昨晚說家裡有事，提早下班了。",
             "这张卡……是小林的！他昨晚说家里有事，提早下班了。",
             "That card... it's Lin's! He left early last night, said something had come up at home."),
            (QING, "信封上寫著「豹哥親啟」。腳印往後巷去了，我們跟上去。",
             "信封上写着“豹哥亲启”。脚印往后巷去了，我们跟上去。",
             "The envelope says 'For Leopard only'. The footprints lead to the back alley. Let's follow them."),
        ],
        "tips": [
            [t("後門前的地上，有根紅色的長鐵棍。", "后门前的地上，有根红色的长铁棍。",
               "On the floor near the back door lies a long red bar."),
             t("地板最前面，有把不屬於咖啡館的鐵鎚。", "地板最前面，有把不属于咖啡馆的铁锤。",
               "At the very front of the floor: a hammer that does not belong in a café.")],
            [t("順著櫃檯前的地板看，泥巴印子很明顯。", "顺着柜台前的地板看，泥巴印子很明显。",
               "Look along the floor in front of the counter: the mud shows."),
             t("櫃檯右邊的地上，還有一串腳印。", "柜台右边的地上，还有一串脚印。",
               "There is another set of prints on the floor right of the counter."),
             t("破窗旁邊的牆上，有一個紅色的手印。", "破窗旁边的墙上，有一个红色的手印。",
               "On the wall beside the broken window: a red handprint.")],
            [t("窗邊的圓桌上，有人吃剩了一半。", "窗边的圆桌上，有人吃剩了一半。",
               "Someone left half of something on the round table by the window."),
             t("櫃檯最右邊，有顆被咬過的水果。", "柜台最右边，有颗被咬过的水果。",
               "At the far right of the counter sits a bitten piece of fruit."),
             t("翻倒的椅子附近，地上有支螢幕裂開的手機。", "翻倒的椅子附近，地上有支屏幕裂开的手机。",
               "Near the toppled chair lies a phone with a cracked screen.")],
            [t("後門旁的衣帽架上，掛著一張卡。", "后门旁的衣帽架上，挂着一张卡。", "A card hangs on the coat stand by the back door."),
             t("破窗下的窗台上，放著一把舊鑰匙。", "破窗下的窗台上，放着一把旧钥匙。",
               "An old key lies on the sill under the broken window."),
             t("架子上，瓶子旁邊夾著一封信。", "架子上，瓶子旁边夹着一封信。",
               "On the shelf, next to the bottle, a letter is tucked away.")],
        ],
    },
    ("KestE", 2): {
        "questions": [
            t("這裡發生過打鬥，找出2件武器", "这里发生过打斗，找出2件武器", "There was a fight here: find 2 weapons"),
            t("找出牆上的彈孔，還有地上閃閃發光的東西", "找出墙上的弹孔，还有地上闪闪发光的东西",
              "Find the bullet holes in the walls and the things glittering on the ground"),
            t("老陳看見有人跑過，找出他掉下的這些東西", "老陈看见有人跑过，找出他掉下的这些东西",
              "Old Chen saw someone run past: find the things he dropped"),
            t("他們的去處寫在紙上，找出3張紙", "他们的去处写在纸上，找出3张纸",
              "Where they went is written down: find 3 pieces of paper"),
        ],
        "opening": [
            (CHEN, "大概兩點吧，我聽到砰的一聲，嚇得我躲在門後不敢出來。",
             "大概两点吧，我听到砰的一声，吓得我躲在门后不敢出来。",
             "Around two, I heard a bang. I hid behind the door and didn't dare come out."),
            (QING, "砰的一聲？該不會是槍聲吧……", "砰的一声？该不会是枪声吧……", "A bang? Surely not a gunshot..."),
            (ZHOU, "小心點。雨會沖掉很多東西，動作要快。", "小心点。雨会冲掉很多东西，动作要快。",
             "Careful. The rain washes things away, so be quick."),
            (QING, "我先確認這裡有沒有危險的東西。", "我先确认这里有没有危险的东西。",
             "First I'll make sure nothing here is dangerous."),
        ],
        "closing": [
            (QING, "這台對講機是港口保全用的型號。紙條上寫著：碼頭街十七號閣樓。",
             "这台对讲机是港口保安用的型号。纸条上写着：码头街十七号阁楼。",
             "This radio is the harbour guards' model. The note says: 17 Dock Street, the attic."),
            (ZHOU, "小林就住在那裡。我讓巡邏隊守在樓下，你先上去看看。", "小林就住在那里。我让巡逻队守在楼下，你先上去看看。",
             "That's where Lin lives. I'll have the patrol wait downstairs; you go up first."),
            (QING, "金幣和戒指都是阿芳姐保險箱裡的……他們為什麼丟下不要？",
             "金币和戒指都是阿芳姐保险箱里的……他们为什么丢下不要？",
             "The coins and the ring came from Fang's safe... why would they leave them behind?"),
        ],
        "tips": [
            [t("垃圾箱旁邊的地上，有把刀。", "垃圾箱旁边的地上，有把刀。", "There is a knife on the ground by the bin."),
             t("路燈下的水窪裡，躺著一把槍。", "路灯下的水洼里，躺着一把枪。", "A gun lies in the puddle under the lamp.")],
            [t("左邊的磚牆上，有一個小黑洞。", "左边的砖墙上，有一个小黑洞。", "There is a small dark hole in the left brick wall."),
             t("右邊的門旁邊，牆上也被打穿了。", "右边的门旁边，墙上也被打穿了。", "The wall beside the door on the right was hit too."),
             t("石板路的縫裡，有幾枚金色的東西。", "石板路的缝里，有几枚金色的东西。",
               "Something golden sits between the paving stones."),
             t("台階邊上，有個亮晶晶的小東西。", "台阶边上，有个亮晶晶的小东西。",
               "Something small and sparkling lies at the edge of the steps.")],
            [t("鐵梯下面掛著一隻手套。", "铁梯下面挂着一只手套。", "A glove hangs below the iron stairs."),
             t("木箱上搭著一條有花紋的圍巾。", "木箱上搭着一条有花纹的围巾。", "A patterned scarf is draped over the crate."),
             t("木箱旁邊的角落，有台對講機。", "木箱旁边的角落，有台对讲机。", "A walkie-talkie sits in the corner by the crates.")],
            [t("垃圾箱蓋上，有一張舊報紙。", "垃圾箱盖上，有一张旧报纸。", "An old newspaper lies on the bin lid."),
             t("排水溝旁邊，有個被揉掉的紙團。", "排水沟旁边，有个被揉掉的纸团。",
               "A crumpled ball of paper lies by the drain."),
             t("門口的台階上，有一封信。", "门口的台阶上，有一封信。", "A letter lies on the doorstep.")],
        ],
    },
    ("KestE", 3): {
        "questions": [
            t("先找出這三樣東西，看看昨晚的人留下了什麼", "先找出这三样东西，看看昨晚的人留下了什么",
              "First find these three things: what did last night's visitor leave?"),
            t("是誰住在這裡？找出證件和男人的照片", "是谁住在这里？找出证件和男人的照片",
              "Who lives here? Find the papers and the photo of a man"),
            t("這裡好幾天沒人打掃了，找出3隻蟲子", "这里好几天没人打扫了，找出3只虫子",
              "Nobody has cleaned for days: find 3 bugs"),
            t("房東聽見屋裡有音樂聲，找出五角星和跟音樂有關的東西", "房东听见屋里有音乐声，找出五角星和跟音乐有关的东西",
              "The landlord heard music up here: find the five-pointed stars and the thing to do with music"),
            t("最後，找出藏起來的錄影帶和隨身碟", "最后，找出藏起来的录影带和随身碟",
              "Last of all, find the hidden video tape and USB stick"),
        ],
        "opening": [
            (QING, "有人匆匆忙忙離開了……小林，你到底捲進了什麼事？", "有人匆匆忙忙离开了……小林，你到底卷进了什么事？",
             "Someone left in a hurry... Lin, what have you got yourself into?"),
            (ZHOU, "房東說，小林三天沒回來了。昨晚倒是有人上過樓。", "房东说，小林三天没回来了。昨晚倒是有人上过楼。",
             "The landlord says Lin hasn't been back for three days. But someone came up last night."),
            (QING, "所以昨晚來的不是小林。我要找出那個人是誰。", "所以昨晚来的不是小林。我要找出那个人是谁。",
             "So it wasn't Lin last night. I need to find out who it was."),
        ],
        "closing": [
            (QING, "這枚星形徽章是假的警徽……錄影帶拍的是港口的倉庫。", "这枚星形徽章是假的警徽……录影带拍的是港口的仓库。",
             "This star badge is a fake police badge... and the tape shows a harbour warehouse."),
            (ZHOU, "有人冒充警察？蘇晴，這案子比我們想的還大。", "有人冒充警察？苏晴，这案子比我们想的还大。",
             "Someone posing as police? Su Qing, this case is bigger than we thought."),
            (QING, "小林不是小偷，他是被逼的。下一站，港口倉庫。", "小林不是小偷，他是被逼的。下一站，港口仓库。",
             "Lin is no thief. He was forced into it. Next stop: the harbour warehouse."),
        ],
        "tips": [
            [t("床邊的地上，有條帶血的繃帶。", "床边的地上，有条带血的绷带。", "A bloodied bandage lies on the floor by the bed."),
             t("椅背上搭著一條褲子。", "椅背上搭着一条裤子。", "A pair of trousers hangs over the chair back."),
             t("書桌上的檯燈旁，有個皮夾。", "书桌上的台灯旁，有个皮夹。", "There is a wallet next to the desk lamp.")],
            [t("書桌的抽屜口，露出一張卡片。", "书桌的抽屉口，露出一张卡片。", "A card sticks out of the desk drawer."),
             t("行李箱上，有本深藍色的小冊子。", "行李箱上，有本深蓝色的小册子。", "A small dark blue booklet lies on the suitcase."),
             t("牆上掛著一張照片，裡面是個留鬍子的男人。", "墙上挂着一张照片，里面是个留胡子的男人。",
               "A photo on the wall shows a man with a moustache.")],
            [t("地板的角落裡，有隻褐色的蟲。", "地板的角落里，有只褐色的虫。", "A brown bug sits in a corner of the floor."),
             t("窗台上，有隻綠色的甲蟲。", "窗台上，有只绿色的甲虫。", "A green beetle sits on the window sill."),
             t("天窗的光裡，停著一隻蒼蠅。", "天窗的光里，停着一只苍蝇。", "A fly rests in the light from the skylight.")],
            [t("枕頭旁邊，有枚金色的星形徽章。", "枕头旁边，有枚金色的星形徽章。", "A gold star badge lies by the pillow."),
             t("屋樑上吊著一顆星星。", "屋梁上吊着一颗星星。", "A star hangs from the roof beam."),
             t("衣櫃頂上，有個會唱歌的盒子。", "衣柜顶上，有个会唱歌的盒子。", "On top of the wardrobe: a box that plays a tune.")],
            [t("床底下露出一卷黑色的帶子。", "床底下露出一卷黑色的带子。", "A black tape peeks out from under the bed."),
             t("紙箱後面，藏著一個紅色的小東西。", "纸箱后面，藏着一个红色的小东西。",
               "Something small and red hides behind the cardboard box.")],
        ],
    },
}

LEVEL_TEXTS[("KestE", 4)] = {
    "questions": [
        t("貨櫃裡藏著走私貨：找出3樣違禁品", "货柜里藏着走私货：找出3样违禁品",
          "Smuggled goods are hidden in the containers: find 3 pieces of contraband"),
        t("小林曾被關在這裡：找出這三樣東西", "小林曾被关在这里：找出这三样东西",
          "Lin was held here: find these three things"),
        t("有人撬開了貨櫃的鎖：找出4件工具", "有人撬开了货柜的锁：找出4件工具",
          "Someone broke open the container: find 4 tools"),
        t("錄影帶是誰拍的？找出2樣拍影片用的東西，還有1台通訊設備", "录影带是谁拍的？找出2样拍影片用的东西，还有1台通讯设备",
          "Who filmed the tape? Find 2 things that record video and 1 communication device"),
    ],
    "opening": [
        (CHEN, "七號倉庫是我看的。這幾個晚上，總有個穿制服的人來，說是來查案。",
         "七号仓库是我看的。这几个晚上，总有个穿制服的人来，说是来查案。",
         "Warehouse 7 is my watch. These last few nights a man in uniform kept coming, saying he was on a case."),
        (QING, "穿制服的人？錄影帶裡那輛貨車，就停在這裡。", "穿制服的人？录影带里那辆货车，就停在这里。",
         "A man in uniform? And the van from the tape is parked right here."),
        (ZHOU, "局裡從沒派人來過港口。蘇晴，小心點，那個人可能還在附近。",
         "局里从没派人来过港口。苏晴，小心点，那个人可能还在附近。",
         "The station never sent anyone to the harbour. Careful, Su Qing: he may still be close."),
        (QING, "我先看看這些貨櫃裡藏了什麼。", "我先看看这些货柜里藏了什么。",
         "First, let's see what these containers are hiding."),
    ],
    "closing": [
        (QING, "攝影機藏在貨架最上面……那捲錄影帶，是小林自己偷偷拍的！",
         "摄影机藏在货架最上面……那卷录影带，是小林自己偷偷拍的！",
         "The camcorder was hidden on top of the racking... Lin filmed that tape himself, in secret!"),
        (ZHOU, "他想留下證據。可是人被帶走了，只剩下這支手機。", "他想留下证据。可是人被带走了，只剩下这支手机。",
         "He wanted to leave proof. But they took him, and all that's left is his phone."),
        (CHEN, "那張名牌我認得，是咖啡館的。那孩子每晚都被人押著搬貨……",
         "那张名牌我认得，是咖啡馆的。那孩子每晚都被人押着搬货……",
         "I know that name tag, it's from the café. Every night they made that boy haul the cargo..."),
        (QING, "手機裡只存了一個號碼。小林想告訴我們什麼，我得找出來。",
         "手机里只存了一个号码。小林想告诉我们什么，我得找出来。",
         "There's one number saved in the phone. Lin wants to tell us something, and I'll find out what."),
    ],
    "tips": [
        [t("打開的紅色貨櫃裡，木箱前有一小袋藥丸。", "打开的红色货柜里，木箱前有一小袋药丸。",
           "Inside the open red container, a small bag of pills lies in front of a crate."),
         t("左前方的木棧板上，疊著幾條香菸。", "左前方的木栈板上，叠着几条香烟。",
           "Cartons of cigarettes are stacked on the wooden pallets at the front left."),
         t("右邊貨架最前面的木箱上，有個纏滿膠帶的包裹。", "右边货架最前面的木箱上，有个缠满胶带的包裹。",
           "A parcel wrapped in tape sits on the nearest crate of the racking on the right.")],
        [t("走道中間那張椅子前的地上，有一條鐵鏈。", "走道中间那张椅子前的地上，有一条铁链。",
           "An iron chain lies on the floor in front of the chair in the aisle."),
         t("那張椅子的椅面上，放著一卷膠帶。", "那张椅子的椅面上，放着一卷胶带。",
           "A roll of tape sits on the seat of that chair."),
         t("貨車車尾附近的地上，掉了一張名牌。", "货车车尾附近的地上，掉了一张名牌。",
           "A name tag lies on the floor near the back of the van.")],
        [t("紅色貨櫃前面的地上，有把紅柄的大鉗子。", "红色货柜前面的地上，有把红柄的大钳子。",
           "A big red-handled cutter lies on the floor just in front of the red container."),
         t("左下角的藍色油桶上，放著一把扳手。", "左下角的蓝色油桶上，放着一把扳手。",
           "A wrench sits on the blue drum in the bottom left corner."),
         t("右前方的地上，躺著一根紅色的鐵棍。", "右前方的地上，躺着一根红色的铁棍。",
           "A red bar lies on the floor at the front right."),
         t("畫面最下面的地上，有把黃色的螺絲起子。", "画面最下面的地上，有把黄色的螺丝起子。",
           "A yellow screwdriver lies on the floor at the very bottom.")],
        [t("抬頭看看右邊貨架的最頂上。", "抬头看看右边货架的最顶上。", "Look up: right at the top of the racking."),
         t("捲門右上方的牆上，裝著一台監視器。", "卷门右上方的墙上，装着一台监视器。",
           "A security camera is mounted on the wall above the right side of the roller door."),
         t("地上那攤油漬旁邊，有支手機。", "地上那摊油渍旁边，有支手机。", "A phone lies next to the oil stain on the floor.")],
    ],
}


LEVEL_TEXTS[("KestE", 5)] = {
    "questions": [
        t("小林挑的音樂就在店裡：找出這三樣東西", "小林挑的音乐就在店里：找出这三样东西",
          "The music Lin picked is somewhere in the shop: find these three things"),
        t("卡帶裡小林說：「看看牆上的女人和影子。」找出2個女人和1個剪影",
          "卡带里小林说：“看看墙上的女人和影子。”找出2个女人和1个剪影",
          "On the tape Lin says: 'Look at the women and the shadow on the wall.' Find 2 women and 1 silhouette"),
        t("唐老闆被人恐嚇了：找出2樣讓人恐懼的東西和1樣表現情緒的東西",
          "唐老板被人恐吓了：找出2样让人恐惧的东西和1样表现情绪的东西",
          "Someone has been threatening Mr Tang: find 2 things of fear and 1 thing that shows emotion"),
        t("豹哥昨天來過店裡：找出他留下的這四樣東西", "豹哥昨天来过店里：找出他留下的这四样东西",
          "Leopard was in the shop yesterday: find these four things he left"),
    ],
    "opening": [
        (TANG, "警察？我……我什麼都不知道。這家店下個月就要關門了。",
         "警察？我……我什么都不知道。这家店下个月就要关门了。",
         "Police? I... I don't know anything. This shop closes next month anyway."),
        (QING, "唐老闆，小林的手機裡只存了你的號碼。他來過這裡，對吧？",
         "唐老板，小林的手机里只存了你的号码。他来过这里，对吧？",
         "Mr Tang, yours is the only number in Lin's phone. He's been here, hasn't he?"),
        (TANG, "……他每週都來。上次他說，要是他出了事，就讓警察聽聽他挑的音樂。",
         "……他每周都来。上次他说，要是他出了事，就让警察听听他挑的音乐。",
         "...Every week. Last time he said, if anything happened to him, the police should hear the music he "
         "picked."),
        (QING, "那我就從音樂開始找。", "那我就从音乐开始找。", "Then I'll start with the music."),
    ],
    "closing": [
        (TANG, "那頂豹紋帽是豹哥的。他逼我借他一張唱片，說今晚要在遊樂園用。",
         "那顶豹纹帽是豹哥的。他逼我借他一张唱片，说今晚要在游乐园用。",
         "That leopard cap is Leopard's. He made me lend him a record; said he needs it at the fair tonight."),
        (QING, "旋轉木馬放的音樂……就是交易的暗號。", "旋转木马放的音乐……就是交易的暗号。",
         "The music the carousel plays... that's the signal for the deal."),
        (ZHOU, "門票上印著今晚九點。我們提早進場，別打草驚蛇。", "门票上印着今晚九点。我们提早进场，别打草惊蛇。",
         "The ticket says nine tonight. We go in early and keep out of sight."),
    ],
    "tips": [
        [t("窗台上擺著幾張唱片，找找那張橘色的。", "窗台上摆着几张唱片，找找那张橘色的。",
           "A few records stand in the window: look for the orange one."),
         t("櫃檯側面靠著一把吉他。", "柜台侧面靠着一把吉他。", "A guitar leans against the side of the counter."),
         t("櫃檯上，收銀機旁邊有一卷卡帶。", "柜台上，收银机旁边有一卷卡带。",
           "On the counter, next to the till, there is a cassette.")],
        [t("左邊唱片架上貼著一張女歌手的海報。", "左边唱片架上贴着一张女歌手的海报。",
           "A poster of a woman singer is stuck to the left record shelves."),
         t("櫃檯上的花瓶旁，有一張女人的照片。", "柜台上的花瓶旁，有一张女人的照片。",
           "Next to the vase on the counter stands a photo of a woman."),
         t("右邊唱片架上，掛著一個看不清臉的人影。", "右边唱片架上，挂着一个看不清脸的人影。",
           "On the right record shelves hangs the shape of someone with no face.")],
        [t("走道上掉了一封用剪字拼成的信。", "走道上掉了一封用剪字拼成的信。",
           "A letter made of cut-out letters has fallen in the aisle."),
         t("右邊唱片架的頂上，有個白色的東西在笑。", "右边唱片架的顶上，有个白色的东西在笑。",
           "Something white grins from the top of the right record shelves."),
         t("左邊唱片架的頂上，擺著一哭一笑兩張臉。", "左边唱片架的顶上，摆着一哭一笑两张脸。",
           "Two faces, one crying and one laughing, sit on top of the left shelves.")],
        [t("前面的地板上，有一張黃色的門票。", "前面的地板上，有一张黄色的门票。", "A yellow ticket lies on the floor at the front."),
         t("後面那箱唱片上，放著一副墨鏡。", "后面那箱唱片上，放着一副墨镜。", "A pair of dark glasses lies on the far record bin."),
         t("左下角的紅色圓凳上，有個銀色的小東西。", "左下角的红色圆凳上，有个银色的小东西。",
           "Something small and silver sits on the red stool in the bottom left."),
         t("右下角的喇叭箱上，放著一頂帽子。", "右下角的喇叭箱上，放着一顶帽子。",
           "A cap sits on top of the speaker in the bottom right.")],
    ],
}


LEVEL_TEXTS[("KestE", 6)] = {
    "questions": [
        t("豹哥派了人在附近放風：找出3樣跟感官有關的東西", "豹哥派了人在附近放风：找出3样跟感官有关的东西",
          "Leopard has lookouts posted nearby: find 3 things to do with the senses"),
        t("交易就在旋轉木馬旁邊：找出這兩樣東西", "交易就在旋转木马旁边：找出这两样东西",
          "The deal is happening by the carousel: find these two things"),
        t("貨就藏在獎品裡：找出3樣塞了填充物的東西", "货就藏在奖品里：找出3样塞了填充物的东西",
          "The goods are hidden in the prizes: find 3 things with stuffing inside"),
        t("今晚的暗號是星星：找出3個五角星", "今晚的暗号是星星：找出3个五角星",
          "Tonight's signal is a star: find 3 five-pointed stars"),
        t("豹哥逃跑時掉了東西：找出3樣皮革做的東西", "豹哥逃跑时掉了东西：找出3样皮革做的东西",
          "Leopard dropped things as he ran: find 3 things made of leather"),
    ],
    "opening": [
        (QING, "旋轉木馬還在轉。音樂一換，交易就要開始了。", "旋转木马还在转。音乐一换，交易就要开始了。",
         "The carousel is still turning. When the music changes, the deal begins."),
        (ZHOU, "我們的人都換了便衣。豹哥很狡猾，附近一定有人替他放風。",
         "我们的人都换了便衣。豹哥很狡猾，附近一定有人替他放风。",
         "Our people are all in plain clothes. Leopard is sly: he'll have lookouts close by."),
        (QING, "那我先把放風的人找出來。", "那我先把放风的人找出来。", "Then I'll find the lookouts first."),
    ],
    "closing": [
        (LEOPARD, "別抓我！我只是跑腿的，真正的老大是那個「高督察」！",
         "别抓我！我只是跑腿的，真正的老大是那个“高督察”！",
         "Don't take me in! I only run errands. The real boss is that 'Inspector Gao'!"),
        (QING, "高督察？那個冒充警察的人……小林呢？小林在哪裡？",
         "高督察？那个冒充警察的人……小林呢？小林在哪里？",
         "Inspector Gao? The man posing as police... And Lin? Where is Lin?"),
        (LEOPARD, "在老鐘樓上。高督察說，十二點以前沒人去，就讓他永遠閉嘴……",
         "在老钟楼上。高督察说，十二点以前没人去，就让他永远闭嘴……",
         "Up in the old clock tower. Gao said if nobody came by midnight, he'd keep quiet for good..."),
        (ZHOU, "蘇晴，快去！這傢伙交給我。", "苏晴，快去！这家伙交给我。", "Su Qing, go! I'll deal with this one."),
    ],
    "tips": [
        [t("右邊長椅上，有一副望遠鏡。", "右边长椅上，有一副望远镜。", "A pair of binoculars lies on the bench on the right."),
         t("旋轉木馬平台的左前方，掉了一副眼鏡。", "旋转木马平台的左前方，掉了一副眼镜。",
           "A pair of glasses has fallen at the front left of the carousel platform."),
         t("爆米花車前面的地上，有副耳機。", "爆米花车前面的地上，有副耳机。",
           "There are headphones on the ground in front of the popcorn cart.")],
        [t("旋轉木馬平台的右邊，放著一只銀色的箱子。", "旋转木马平台的右边，放着一只银色的箱子。",
           "A silver case stands on the right of the carousel platform."),
         t("獎品攤的櫃台上，有一疊鈔票。", "奖品摊的柜台上，有一叠钞票。", "A bundle of notes lies on the prize booth counter.")],
        [t("獎品攤上層的架子最右邊，坐著一隻熊。", "奖品摊上层的架子最右边，坐着一只熊。",
           "A bear sits at the far right of the booth's top shelf."),
         t("獎品攤下層的架子上，有個布娃娃。", "奖品摊下层的架子上，有个布娃娃。",
           "A rag doll sits on the booth's lower shelf."),
         t("長椅上，望遠鏡旁邊有個破枕頭。", "长椅上，望远镜旁边有个破枕头。",
           "On the bench, next to the binoculars, is a torn cushion.")],
        [t("獎品攤的柱子上，綁著一顆星星氣球。", "奖品摊的柱子上，绑着一颗星星气球。",
           "A star balloon is tied to the booth's post."),
         t("前面的地上，掉了一枚金色的徽章。", "前面的地上，掉了一枚金色的徽章。",
           "A gold badge has dropped on the ground at the front."),
         t("摩天輪前面的燈串上，掛著一顆星星。", "摩天轮前面的灯串上，挂着一颗星星。",
           "A star hangs from the string of lights in front of the ferris wheel.")],
        [t("左下角的地上，有條皮帶。", "左下角的地上，有条皮带。", "A belt lies on the ground in the bottom left."),
         t("長椅前面的地上，有個皮夾。", "长椅前面的地上，有个皮夹。", "A wallet lies on the ground in front of the bench."),
         t("旋轉木馬平台的右前方邊上，有一隻手套。", "旋转木马平台的右前方边上，有一只手套。",
           "A glove lies on the front right edge of the carousel platform.")],
    ],
}


LEVEL_TEXTS[("KestE", 7)] = {
    "questions": [
        t("離十二點還有多久？找出這三樣計時的東西", "离十二点还有多久？找出这三样计时的东西",
          "How long until twelve? Find these three things that keep time"),
        t("門鎖卡死了：找出3件工具", "门锁卡死了：找出3件工具", "The lock is jammed: find 3 tools"),
        t("有人故意弄壞了鐘：找出2樣變形的東西和1樣扭曲的東西",
          "有人故意弄坏了钟：找出2样变形的东西和1样扭曲的东西",
          "Someone wrecked the clock on purpose: find 2 deformed things and 1 twisted thing"),
        t("小林把證據藏在鐘樓裡：找出這三樣東西", "小林把证据藏在钟楼里：找出这三样东西",
          "Lin hid his proof in the tower: find these three things"),
        t("最後，打開關住小林的門：找出這三樣東西", "最后，打开关住小林的门：找出这三样东西",
          "Last of all, open the door that holds Lin: find these three things"),
    ],
    "opening": [
        (QING, "小林！你在上面嗎？", "小林！你在上面吗？", "Lin! Are you up here?"),
        (LIN, "蘇警官？我在這裡！門被鎖住了，他說鐘一敲十二下……",
         "苏警官？我在这里！门被锁住了，他说钟一敲十二下……",
         "Officer Su? I'm here! The door's locked. He said when the clock strikes twelve..."),
        (QING, "別怕，我一定帶你出去。先看看還剩多少時間。", "别怕，我一定带你出去。先看看还剩多少时间。",
         "Don't be afraid, I'm getting you out. First, how much time is left?"),
    ],
    "closing": [
        (LIN, "謝謝你……那個人自稱高督察，臉上有一道疤。是他逼我打開咖啡館的門。",
         "谢谢你……那个人自称高督察，脸上有一道疤。是他逼我打开咖啡馆的门。",
         "Thank you... He calls himself Inspector Gao, and he has a scar. He made me open the café door."),
        (QING, "請柬上寫著：市長慈善晚宴，貴賓高督察。他竟然敢坐在主桌。",
         "请柬上写着：市长慈善晚宴，贵宾高督察。他竟然敢坐在主桌。",
         "The invitation says: the mayor's charity dinner, guest of honour Inspector Gao. He'll sit at the top "
         "table."),
        (LIN, "那頂警帽是他留下的。蘇警官，拜託你，一定要抓住他。", "那顶警帽是他留下的。苏警官，拜托你，一定要抓住他。",
         "He left that police cap here. Please, Officer Su, you have to catch him."),
        (QING, "放心。晚宴上，我會當著所有人的面揭穿他。", "放心。晚宴上，我会当着所有人的面揭穿他。",
         "Don't worry. At the dinner, I'll unmask him in front of everyone."),
    ],
    "tips": [
        [t("鐘面左邊的木柱上，掛著一只懷錶。", "钟面左边的木柱上，挂着一只怀表。",
           "A pocket watch hangs on the wooden post left of the clock face."),
         t("齒輪台的左邊，放著一個沙漏。", "齿轮台的左边，放着一个沙漏。", "An hourglass stands on the left of the gear frame."),
         t("梯子腳邊的地上，有個鬧鐘。", "梯子脚边的地上，有个闹钟。", "An alarm clock lies on the floor by the foot of the ladder.")],
        [t("齒輪台的右前角，有把螺絲起子。", "齿轮台的右前角，有把螺丝起子。",
           "A screwdriver lies on the front right corner of the gear frame."),
         t("門前的地上，有一把藍柄的鉗子。", "门前的地上，有一把蓝柄的钳子。",
           "A pair of blue-handled pliers lies on the floor before the door."),
         t("左邊那個大齒輪的下面，卡著一把扳手。", "左边那个大齿轮的下面，卡着一把扳手。",
           "A wrench is stuck under the big gear wheel on the left.")],
        [t("齒輪台下面的地板上，有個歪掉的齒輪。", "齿轮台下面的地板上，有个歪掉的齿轮。",
           "A bent gear wheel lies on the floor under the gear frame."),
         t("燈籠旁邊，有個被踩扁的罐子。", "灯笼旁边，有个被踩扁的罐子。", "A crushed can lies next to the lantern."),
         t("最下面的地板上，有支彎掉的湯匙。", "最下面的地板上，有支弯掉的汤匙。",
           "A bent spoon lies on the floor at the very bottom.")],
        [t("鐘面右邊的木柱上，貼著一張照片。", "钟面右边的木柱上，贴着一张照片。",
           "A photo is pinned to the wooden post right of the clock face."),
         t("右下角的地上，有一張請柬。", "右下角的地上，有一张请柬。", "An invitation lies on the floor in the bottom right."),
         t("左邊地上，有頂深藍色的帽子。", "左边地上，有顶深蓝色的帽子。", "A dark blue cap lies on the floor on the left.")],
        [t("關住小林的那扇門上，掛著一把大鎖。", "关住小林的那扇门上，挂着一把大锁。",
           "A big padlock hangs on the door that holds Lin."),
         t("齒輪台右後腳旁邊的地上，有一串鑰匙。", "齿轮台右后脚旁边的地上，有一串钥匙。",
           "A ring of keys lies on the floor beside the back right leg of the gear frame."),
         t("門前的地上，盤著一條鐵鏈。", "门前的地上，盘着一条铁链。", "An iron chain lies coiled on the floor before the door.")],
    ],
}


LEVEL_TEXTS[("KestE", 8)] = {
    "questions": [
        t("主桌上每個座位都寫著稱呼：找出4樣寫了稱呼的東西", "主桌上每个座位都写着称呼：找出4样写了称呼的东西",
          "Every seat is marked with a form of address: find 4 things that carry one"),
        t("慈善拍賣的珠寶全是贓物：找出4樣閃閃發光的東西", "慈善拍卖的珠宝全是赃物：找出4样闪闪发光的东西",
          "The charity auction's jewels are all stolen: find 4 glittering things"),
        t("他的大衣就掛在衣帽架上：找出這三樣東西", "他的大衣就挂在衣帽架上：找出这三样东西",
          "His coat hangs on the cloakroom rail: find these three things"),
        t("他在晚宴裡安插了內應：找出2樣內鬼的東西和1張證件",
          "他在晚宴里安插了内应：找出2样内鬼的东西和1张证件",
          "He has inside men at the dinner: find the 2 insiders' things and 1 identity document"),
        t("最後的證據：找出2處傷痕，證明那晚在後巷受傷的就是他",
          "最后的证据：找出2处伤痕，证明那晚在后巷受伤的就是他",
          "The last proof: find 2 scars that show he was the man hurt in the alley that night"),
    ],
    "opening": [
        (ZHOU, "今晚有三百位客人，市長也在。沒有證據，我們不能動他。",
         "今晚有三百位客人，市长也在。没有证据，我们不能动他。",
         "Three hundred guests tonight, and the mayor too. Without proof we can't touch him."),
        (QING, "那我就把證據一件一件找出來。", "那我就把证据一件一件找出来。", "Then I'll find the proof, piece by piece."),
        (GAO, "這位小姐，你是哪家報社的？這裡不是你該來的地方。", "这位小姐，你是哪家报社的？这里不是你该来的地方。",
         "Young lady, which paper do you write for? This is no place for you."),
        (QING, "我不是記者。我是警察——真正的那種。", "我不是记者。我是警察——真正的那种。",
         "I'm no reporter. I'm police. The real kind."),
    ],
    "closing": [
        (QING, "你闖進咖啡館不是為了錢，是為了找小林偷拍的錄影帶，所以金幣和戒指才會丟在後巷。",
         "你闯进咖啡馆不是为了钱，是为了找小林偷拍的录影带，所以金币和戒指才会丢在后巷。",
         "You didn't break into the café for money: you wanted the tape Lin filmed. That's why the coins and the "
         "ring were dumped in the alley."),
        (QING, "你的警員證是假的。臉上的疤和那條繃帶，都是那晚在後巷打鬥留下的。",
         "你的警员证是假的。脸上的疤和那条绷带，都是那晚在后巷打斗留下的。",
         "Your warrant card is fake. And that scar and the bandage come from the fight in the alley that night."),
        (GAO, "……一個見習警探，竟然查到這一步。", "……一个见习警探，竟然查到这一步。",
         "...A rookie detective, getting this far."),
        (ZHOU, "她已經不是見習的了。高先生，請跟我們走一趟。", "她已经不是见习的了。高先生，请跟我们走一趟。",
         "She's no rookie any more. Mr Gao, you'll come with us."),
        (FANG, "蘇警官！小林也平安回來了。明天一早，咖啡館請你喝第一杯咖啡！",
         "苏警官！小林也平安回来了。明天一早，咖啡馆请你喝第一杯咖啡！",
         "Officer Su! Lin's home safe too. Tomorrow morning, the first coffee at the café is on us!"),
    ],
    "tips": [
        [t("主桌上，左邊的座位前立著一張名卡。", "主桌上，左边的座位前立着一张名卡。",
           "On the top table, a place card stands at one of the left-hand seats."),
         t("左邊那張圓桌上，也有一張名卡。", "左边那张圆桌上，也有一张名卡。", "The round table on the left has a place card too."),
         t("紅地毯右邊的地上，掉了一張名牌。", "红地毯右边的地上，掉了一张名牌。",
           "A name tag has fallen on the floor to the right of the red carpet."),
         t("右邊那張圓桌上，放著一封信。", "右边那张圆桌上，放着一封信。", "A letter lies on the round table on the right.")],
        [t("左邊的拍賣展示櫃裡，有一串珍珠項鍊。", "左边的拍卖展示柜里，有一串珍珠项链。",
           "A pearl necklace lies in the auction case on the left."),
         t("同一個展示櫃裡，還有一枚鑽戒。", "同一个展示柜里，还有一枚钻戒。", "In the same case there is a diamond ring."),
         t("主桌右邊，有一只金色的懷錶。", "主桌右边，有一只金色的怀表。", "A gold pocket watch lies at the right of the top table."),
         t("紅地毯上，有幾枚金幣。", "红地毯上，有几枚金币。", "A few gold coins lie on the red carpet.")],
        [t("衣帽架上那件大衣的口袋裡，露出一台對講機。", "衣帽架上那件大衣的口袋里，露出一台对讲机。",
           "A walkie-talkie sticks out of a coat pocket on the rail."),
         t("衣帽架下面，掉了一隻皮手套。", "衣帽架下面，掉了一只皮手套。", "A leather glove has dropped under the coat rail."),
         t("右下角的地上，有一卷錄影帶。", "右下角的地上，有一卷录影带。", "A video tape lies on the floor in the bottom right.")],
        [t("左邊圓桌前的地上，有一張紅色的員工卡。", "左边圆桌前的地上，有一张红色的员工卡。",
           "A red staff card lies on the floor in front of the left round table."),
         t("主桌最左邊的座位前，有一張紫色的通行證。", "主桌最左边的座位前，有一张紫色的通行证。",
           "A purple pass lies at the far left seat of the top table."),
         t("右邊圓桌上，有個打開的黑色皮夾，裡面是證件。", "右边圆桌上，有个打开的黑色皮夹，里面是证件。",
           "An open black wallet lies on the right round table, a card inside.")],
        [t("左下角的地上，有一條帶血的繃帶。", "左下角的地上，有一条带血的绷带。", "A bloodied bandage lies on the floor in the bottom left."),
         t("畫架上那張照片裡的人，臉上有道疤。", "画架上那张照片里的人，脸上有道疤。",
           "The man in the photo on the easel has a scar on his face.")],
    ],
}


# Display names of the clue tags (by tag value).
TAG_NAMES = {
    1: ("武器", "武器", "Weapon"), 2: ("痕跡", "痕迹", "Trace"), 3: ("通訊設備", "通讯设备", "Communication device"),
    4: ("食物", "食物", "Food"), 5: ("違禁品", "违禁品", "Contraband"), 6: ("內鬼", "内鬼", "Insider"),
    7: ("閃閃發光", "闪闪发光", "Glittering"), 8: ("女人", "女人", "Woman"), 9: ("五角星", "五角星", "Five-pointed star"),
    10: ("男人", "男人", "Man"), 11: ("剪影", "剪影", "Silhouette"), 12: ("感官", "感官", "Senses"),
    13: ("證件", "证件", "ID document"), 14: ("花紋", "花纹", "Pattern"), 15: ("彈孔", "弹孔", "Bullet hole"),
    16: ("稱呼", "称呼", "Form of address"), 17: ("情緒", "情绪", "Emotion"), 18: ("扭曲", "扭曲", "Distortion"),
    19: ("紙", "纸", "Paper"), 20: ("工具", "工具", "Tool"), 21: ("音樂", "音乐", "Music"), 22: ("影片", "影片", "Video"),
    23: ("名稱", "名称", "Name"), 24: ("人", "人", "Person"), 25: ("狀態", "状态", "State"), 26: ("玩具", "玩具", "Toy"),
    27: ("縫合", "缝合", "Stitching"), 28: ("填充物", "填充物", "Stuffing"), 29: ("證據", "证据", "Evidence"),
    30: ("皮革", "皮革", "Leather"), 31: ("突起", "突起", "Protrusion"), 32: ("電子產品", "电子产品", "Electronics"),
    33: ("條狀", "条状", "Strip-shaped"), 34: ("褲子", "裤子", "Trousers"), 35: ("傷痕", "伤痕", "Scar"),
    36: ("變形", "变形", "Deformed"), 37: ("恐懼", "恐惧", "Fear"), 38: ("硬物", "硬物", "Hard object"),
    39: ("蟲子", "虫子", "Insect"),
}


# ---- chapters KestU and KestT: their texts live in their level files (levels/kest_u_NN.py,
# levels/kest_t_NN.py) beside the clues they talk about; the simplified member is made
# from the traditional one.

def _factory_chapters():
    import cast
    import hans
    from factory import factory_levels

    def triple(pair):
        tc, en = pair
        return (tc, hans.simplified(tc), en)

    for n, (tc, en) in cast.NAMES.items():
        SPEAKERS[n] = triple((tc, en))
    chapters = {"KestU": [], "KestT": []}
    for lv in factory_levels():
        meta, t = lv.LEVEL, lv.texts
        for st, (stage, question) in enumerate(zip(lv.STAGES, t["questions"])):
            # the tray shows a tag stage's cells by the tag's name: the question must use it
            for point in stage["points"]:
                if "tag" in point and TAG_NAMES[point["tag"]][0] not in question[0]:
                    raise SystemExit(f"{meta['chapter']}_{meta['number']:02d} stage {st}: the question does not "
                                     f"name the tag {TAG_NAMES[point['tag']][0]}")
        chapters[meta["chapter"]].append((meta["number"], triple(t["name"]), triple(t["start"])))
        LEVEL_TEXTS[(meta["chapter"], meta["number"])] = {
            "questions": [triple(q) for q in t["questions"]],
            "opening": [(spk, *triple((tc, en))) for spk, tc, en in t["opening"]],
            "closing": [(spk, *triple((tc, en))) for spk, tc, en in t["closing"]],
            "tips": [[triple(tip) for tip in stage] for stage in t["tips"]],
        }
    for chapter, entries in chapters.items():
        numbers = [n for n, _, _ in sorted(entries)]
        if numbers != list(range(1, len(numbers) + 1)):
            raise SystemExit(f"{chapter}: level files numbered {numbers}")
        LEVELS[chapter] = [(name, start) for _, name, start in sorted(entries)]


_factory_chapters()
