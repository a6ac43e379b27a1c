"""KestT 1: platform three at midnight in the rain; the judge does not turn up."""

from cast import BAI, MA
from factory import Look, level, put, stage

L = level(
    "KestT", 1, kit="platform", look=Look(palette="navy", time="night", weather="rain", wear=0.3, clutter=1, seed=101),
    name=("午夜列車", "The Midnight Train"),
    start=("記者白薇搭上開往北方的夜車，要去採訪一位退休的法官。可是法官沒有上車。",
           "Reporter Bai Wei boards the night train north to interview a retired judge. The judge never gets on."),
    opening=[(BAI, "十一點五十分。法官說好在三號月台碰面的。", "Eleven fifty. The judge said we'd meet on platform three."),
             (MA, "小姐，車要開了。陸法官的包廂一直空著，他沒來。",
              "Miss, we're about to leave. Judge Lu's compartment is still empty. He hasn't come."),
             (BAI, "他說明天要公開一件二十年前的案子，不可能不來。",
              "He's going public tomorrow about a case from twenty years ago. He wouldn't miss this."),
             (MA, "那你動作快，我最多再等五分鐘。", "Then be quick. I'll wait five minutes, no more.")],
    closing=[(BAI, "這張車票是法官的，已經剪過票了。他上車了！", "This is the judge's ticket, and it's been punched. He's on board!"),
             (MA, "不可能，我一直站在門口……", "Impossible. I was at the door the whole time..."),
             (BAI, "那就是有人不想讓你看見他。我也上車。", "Then someone didn't want you to see him. I'm getting on too.")],
    stages=[
        stage("tag", ("月台上掉了東西，找出3樣寫著名稱的東西", "Things dropped on the platform: find 3 with a name on them"), [
            put("train_ticket", "platform", 0.2, tag=23, tip=("月台左邊的地上，有一張車票。", "A ticket on the platform at the left.")),
            put("name_badge", "bench_right", 0.5, tag=23, tip=("右邊的長椅上，有個名牌。", "A name badge on the right-hand bench.")),
            put("passport", "train_step", 0.3, tag=23, tip=("車廂門口的踏板上，有本護照。", "A passport on the carriage step."))]),
        stage("image", ("有人在這裡等過車，找出這些東西", "Someone waited for the train here: find these things"), [
            put("eyeglasses", "bench_left", 0.5, tip=("左邊的長椅上，有一副眼鏡。", "Glasses on the left-hand bench.")),
            put("pocket_watch", "platform", 0.62, tip=("月台中間，有一只懷錶。", "A pocket watch in the middle of the platform.")),
            put("briefcase", "platform_front", 0.3, tip=("月台最前面，有個公事包。", "A briefcase at the very front of the platform."))]),
        stage("tag", ("他是被人帶走的嗎？找出2處痕跡", "Was he taken? Find 2 traces"), [
            put("muddy_footprints", "platform_front", 0.75, tag=2, tip=("黃線旁邊，有一串泥腳印。", "Muddy footprints beside the yellow line.")),
            put("handprint", "column", 0.5, tag=2, tip=("左邊的柱子上，有個手印。", "A handprint on the pillar at the left."))]),
    ],
    clutter=[put("cardboard_box", "platform", 0.95), put("soda_cup", "bench_left", 0.1),
             put("newspaper", "bench_right", 0.05), put("umbrella", "platform", 0.4),
             put("wine_bottle", "train_step", 0.85), put("cardboard_box", "foreground", 0.3),
             put("soda_cup", "foreground", 0.6)],
    pieces=[put("puzzle_piece", "platform_front", 0.05, scale=1.2, order=43)],
)
