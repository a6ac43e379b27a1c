#!/usr/bin/env python3
"""Writes the menu templates into content/templates/menus/: the home screen with its
chapter cards, the level selection with its card strip and the top bar, the daily
sign-in, the energy and puzzle shops, the level finished panels and the offer to enter
with a video. Run it after changing the layout; the output is committed.

    python3 tools/menu_templates/make_menu_templates.py

Layouts are drawn on the 720 x 1280 reference. Screens keep a fixed design size that
FitInParent scales to the window (Fit: everything visible; Envelope: backgrounds cover
the window), and bars are anchored to the window's edges, so a layout holds from 9:16
to 9:19.5 phones and on tablets."""

import sys

from ui import (BROWN, CLEAR, CREAM, GOLD, GREY, button, canvas_group, fill, fit, icon_button, image, label,
                label_text, node, panel_fade, picture, press, rect, round_button, shade, text, tween, write)

# Script components whose code does not exist yet are left out of the output.
PENDING = set(sys.argv[1:])


def script(kind, **fields):
    if kind in PENDING:
        return None
    c = {"type": kind}
    c.update(fields)
    return c


def prefab(root_type="Ui", force_reset=False):
    c = {"type": "PrefabAsset", "RootType": root_type}
    if force_reset:
        c["ForceReset"] = True
    return c


def background(art):
    return node("Background", rect(size=(720, 1280)), image(art), fit("Envelope"))


def screen_root(name, *components, children):
    return node(name, fill(), *components, children=children)


# The bottom of the window belongs to the banner advertisement (112 layout units tall).
BANNER_SPACE = 116


def safe(*children, top=0):
    """The part of the window that nothing else covers: above the banner, below the bars."""
    return node("Safe", fill(0, BANNER_SPACE, 0, top), children=list(children))


def window_title(string_id, width=440):
    """The ribbon over a panel's top edge with its title."""
    return node("Ribbon", rect((0, 26), (width, 100), anchor=(0.5, 1)), image("title_ribbon"),
                children=[label_text("Title", string_id, fill(60, 26, 60, 18), size=36, color=CREAM, bold=True)])


def close_button(path_name="CloseButton"):
    # It stands out of the window's corner by 20 units; windows keep that much margin.
    return round_button(path_name, "icon_close", rect((-22, -22), (84, 84), anchor=(1, 1)))


# ---------------------------------------------------------------- home

CHAPTERS = [
    # field, art, title id, chapter y on the home screen
    ("EkKest", "chapter_card_kest_e", 501002, 138),
    ("UbKest", "chapter_card_kest_u", 501003, -174),
    ("TarnKest", "chapter_card_kest_t", 501004, -486),
]


def chapter_card(name, art, title_id, y):
    # Positions from the card art: plate x 36–366, y 150–262; heart 372–436, 196–260.
    plate_x, plate_y = 201 - 320, 150 - 206
    heart = (404 - 320, 150 - 228)
    like_effect = node("LikeEffect", rect(heart, (150, 150)), canvas_group(1.0, False, False),
                       {"type": "Animation", "playAutomatically": True, "clips": [{
                           "name": "like", "length": 0.8, "wrapMode": "Once", "curves": [
                               {"path": "", "property": "localScale.x", "keys": [[0, 0.4], [0.35, 1.25], [0.8, 1.4]]},
                               {"path": "", "property": "localScale.y", "keys": [[0, 0.4], [0.35, 1.25], [0.8, 1.4]]},
                               {"path": "", "component": "CanvasGroup", "property": "alpha",
                                "keys": [[0, 1], [0.45, 1], [0.8, 0]]},
                               {"path": "", "property": "active", "keys": [[0, 1], [0.79, 1], [0.8, 0]]}]}]},
                       children=[node("Star%d" % i, rect(p, (44, 44)), image("icon_star", preserve=True))
                                 for i, p in enumerate([(-52, 30), (48, 40), (0, -58), (-40, -34), (54, -24)])],
                       active=False)
    return node(name, rect((0, y), (640, 300)),
                {"type": "Button", "transition": "ColorTint"},
                children=[
                    node("Art", fill(), image(art, raycast=True)),
                    label_text("Title", title_id, rect((plate_x, plate_y + 26), (310, 48)), size=30, color=GOLD,
                               bold=True, best_fit=20),
                    label_text("ProgressLabel", 501005, rect((plate_x - 50, plate_y - 28), (120, 40)), size=26,
                               color=CREAM, align="MiddleRight"),
                    node("Progress", rect((plate_x + 80, plate_y - 28), (120, 40)),
                         text("0%", 26, CREAM, "MiddleLeft", True)),
                    node("Like", rect(heart, (72, 72)), image(color=CLEAR, raycast=True), {"type": "Button"},
                         children=[node("Heart", fill(), image("icon_heart", preserve=True)),
                                   node("GreyHeart", fill(), image("icon_heart_grey", preserve=True))]),
                    like_effect,
                    node("Lock", fill(), children=[
                        node("Veil", fill(), image("chapter_card_locked")),
                        label_text("Hint", 501007, rect((0, 40), (560, 44), anchor=(0.5, 0)), size=24, color=CREAM,
                                   bold=True, best_fit=16)]),
                ])


def chapter_item(card):
    name = "Safe/Content/StartPanel/" + card  # links are paths from the template's root
    return {"grayMaterial": "Grey", "zhengMaterial": "Default", "mainImage": name + "/Art",
            "colorImages": [name + "/Title", name + "/ProgressLabel", name + "/Progress"],
            "likeImage": name + "/Like/Heart", "grayImage": name + "/Like/GreyHeart",
            "likeEffect": name + "/LikeEffect", "levelProgress": name + "/Progress",
            "likeButton": name + "/Like", "enterSelectionButton": name, "lockObj": name + "/Lock"}


def home_screen():
    cards = [chapter_card(f, art, t, y) for f, art, t, y in CHAPTERS]
    panel_fields = {"defaultActive": True, "targetType": "StartPanel"}
    for f, _, _, _ in CHAPTERS:
        panel_fields[f] = chapter_item(f)
    start_panel = node("StartPanel", fill(), script("StartPanelScript", **panel_fields), children=cards)
    # Paths inside the start panel's object start at the panel.
    entry = lambda name, icon, label_id, x, panel: round_button(
        name, icon, rect((x, -70), (100, 100), anchor=(0 if x > 0 else 1, 1)),
        extra=[script("OpenPanelButton", targetType=panel)],
        children=[label_text("Label", label_id, rect((0, -52), (140, 36)), size=24, color=CREAM, bold=True)])
    return screen_root("HomeScreen", prefab(), children=[
        background("home_bg"),
        safe(node("Content", rect(size=(720, 1280)), fit(), children=[
            node("Logo", rect((0, -36), (480, 300), anchor=(0.5, 1), pivot=(0.5, 1)), image("logo", preserve=True)),
            start_panel,
        ])),
        entry("SignInButton", "icon_check", 508002, 66, "SignUpPanel"),
        entry("SettingButton", "icon_settings", 508001, -66, "SettingPanel"),
    ])


# ---------------------------------------------------------------- top bar

def pill(name, icon, count_name, extra_children=None, body_button=False, opens=None):
    kids = [
        node("Icon", rect((34, 0), (60, 60), anchor=(0, 0.5)), image(icon, preserve=True)),
        node(count_name, fill(64, 4, 52, 4), text("0", 30, CREAM, "MiddleCenter", True, best_fit=18)),
        icon_button("Plus", "icon_plus", rect((-28, 0), (46, 46), anchor=(1, 0.5))),
    ]
    kids.extend(extra_children or [])
    comps = [{"type": "LayoutElement", "minWidth": 138, "preferredWidth": 196, "flexibleWidth": 0},
             image("resource_pill", raycast=body_button)]
    if body_button:
        comps.append({"type": "Button"})
    if opens:
        comps.append(script("OpenPanelButton", targetType=opens))
    return node(name, {"type": "RectTransform", "sizeDelta": [196, 64]}, *comps, children=kids)


def top_bar():
    dot = lambda name, pos: node(name, rect(pos, (34, 34), anchor=(1, 1)), image("badge_dot", preserve=True),
                                 active=False)
    fields = {"setting": "Settings", "sginup": "SignIn", "tipsCount": "Pills/Tips/Count",
              "PuzzleCount": "Pills/Pieces/Count", "EnergeCount": "Pills/Energy/Count",
              "ReFullText": "Timer/Text", "qiandaoTintObj": "SignIn/Dot", "tiliTintObj": "Pills/Energy/Dot",
              "noNetworkObj": "NoNetwork", "adTishiButton": "Pills/Tips/Plus", "adPingtuButton": "Pills/Pieces/Plus",
              "adTiliButton": "Pills/Energy/Plus", "tiliShopButton": "Pills/Energy"}
    return node("TopUI", rect((0, 0), (0, 132), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                script("TopUIScipts", **fields), children=[
        node("Bar", fill(), image("top_bar", raycast=True)),
        node("Pills", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                       "offsetMin": [10, 34], "offsetMax": [-104, -34]},
             {"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleLeft",
              "childControlWidth": True, "childControlHeight": True, "childForceExpandWidth": False,
              "childForceExpandHeight": True},
             children=[
                 pill("Energy", "icon_energy", "Count", [dot("Dot", (-6, -4))], body_button=True),
                 pill("Tips", "icon_tip", "Count"),
                 # The piece count opens the puzzle shop, which tells where pieces come from.
                 pill("Pieces", "icon_piece", "Count", body_button=True, opens="PintuShopPanel"),
             ]),
        round_button("Settings", "icon_settings", rect((-52, -64), (88, 88), anchor=(1, 1))),
        node("Timer", rect((18, -158), (236, 44), anchor=(0, 1), pivot=(0, 0.5)), image("timer_plate"),
             children=[node("Text", fill(12, 2, 12, 2), text("", 22, CREAM, "MiddleCenter", False, best_fit=14))]),
        round_button("SignIn", "icon_check", rect((-60, -206), (92, 92), anchor=(1, 1)),
                     children=[dot("Dot", (-14, -12)),
                               label_text("Label", 508002, rect((0, -50), (140, 34)), size=22, color=CREAM,
                                          bold=True)]),
        node("NoNetwork", rect((0, -212), (260, 56), anchor=(0.5, 1)), image("panel_inset"),
             tween("Scale", 1.08, 0.6, loops=-1, loopType="Yoyo", ease="InOutSine", autoPlay=False),
             children=[node("Icon", rect((30, 0), (44, 44), anchor=(0, 0.5)), image("icon_no_network", preserve=True)),
                       label_text("Text", 508006, fill(58, 4, 10, 4), size=24, color=CREAM, bold=True)],
             active=False),
    ])


# ---------------------------------------------------------------- level selection

# The card's scroll animation: frozen at the card's place along the strip (0 one end,
# 0.5 the centre, 1 the other end): smaller, lower and dimmer away from the centre.
SELECTION_ANI = {
    "name": "SeletectionAni", "length": 1, "wrapMode": "ClampForever", "curves": [
        {"path": "Card", "property": "localScale.x", "keys": [[0, 0.72], [0.5, 1], [1, 0.72]]},
        {"path": "Card", "property": "localScale.y", "keys": [[0, 0.72], [0.5, 1], [1, 0.72]]},
        {"path": "Card", "property": "localPosition.y", "keys": [[0, -40], [0.5, 0], [1, -40]]},
        {"path": "Card", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0.55], [0.5, 1], [1, 0.55]]},
    ]}


def level_cell():
    return node("LevelCell", rect(size=(440, 600)), image(color=CLEAR, raycast=True),
                {"type": "Button", "transition": "None"},
                {"type": "Animation", "clips": [SELECTION_ANI], "playAutomatically": False},
                script("LevelCellScript", **{"btnClick": ".", "m_ani": ".", "image": "Card/Level/Picture",
                                             "灰色材质球": "Grey", "levelGroup": "Card/Level",
                                             "numberText": "Card/Level/Number", "nameText": "Card/Level/Name",
                                             "endGroup": "Card/End", "endImage": "Card/End",
                                             "endTitleText": "Card/End/Title", "lockMark": "Card/Level/Lock",
                                             "doneMark": "Card/Level/Done"}),
                children=[node("Card", fill(), canvas_group(1, True, False), children=[
                    node("Level", fill(), children=[
                        node("Picture", fill(30, 130, 30, 30), image(color="#FFFFFF")),
                        node("Frame", fill(), image("level_card_frame")),
                        node("Number", rect((0, -188), (60, 52)), text("", 32, CREAM, "MiddleCenter", True, best_fit=18)),
                        node("Name", rect((0, -236), (320, 44)), text("", 26, BROWN, "MiddleCenter", True, best_fit=16)),
                        # A locked case: a padlock over its grey picture.
                        node("Lock", rect((0, 50), (150, 150)), image("icon_well", preserve=True), children=[
                            node("Icon", rect((0, 4), (96, 96)), image("icon_lock", preserve=True))], active=False),
                        # A solved case: the claimed stamp in the picture's corner.
                        node("Done", rect((-78, -78), (120, 120), anchor=(1, 1)), image("signin_claimed", preserve=True),
                             active=False),
                    ]),
                    node("End", fill(), image("level_card_end"), children=[
                        node("Title", rect((0, -230), (340, 50)), text("", 28, GOLD, "MiddleCenter", True, best_fit=16)),
                    ], active=False),
                ])])


def level_selection_screen():
    strip = node("Strip", rect((0, 170), (720, 700)), image(color=CLEAR, raycast=True),
                 {"type": "RecyclingListView", "axis": "Horizontal", "cellInterval": 0.64, "scrollOffset": 0.5,
                  "snap": True, "snapDuration": 0.3, "inertia": True, "decelerationRate": 0.05},
                 script("SeletectionScrollView", scroller="Safe/Content/Strip", cell="LevelCell", endTitle=502006,
                        endImage={"file": "art/ui/level_card_end.svg", "pixelsPerUnit": 100}))
    info = node("Info", rect((0, -350), (600, 340)), image("panel_big"), children=[
        node("Number", rect((0, -62), (560, 56), anchor=(0.5, 1)), children=[
            node("NowIndex", rect((-175, 0), (150, 56)), text("", 36, GOLD, "MiddleRight", True, best_fit=20))]),
        node("Title", rect((110, -62), (380, 56), anchor=(0.5, 1)), text("", 36, GOLD, "MiddleLeft", True, best_fit=20)),
        node("CostTag", rect((0, -124), (150, 56), anchor=(0.5, 1)), image("price_tag"), children=[
            node("Icon", rect((-52, 2), (54, 54)), image("icon_energy", preserve=True)),
            node("Cost", fill(44, 2, 12, 2), text("-20", 28, CREAM, "MiddleCenter", True))]),
        node("LevelUnlock", fill(), children=[
            button("StartButton", "primary", rect((0, 86), (300, 104), anchor=(0.5, 0)), 502002, size=36,
                   children=[node("AdIcon", rect((-112, 4), (60, 60)), image("icon_video", preserve=True),
                                  active=False),
                             # A locked case's button looks shut; taps still reach the button, which refuses.
                             node("Locked", fill(), image("button_primary", material="Grey"), children=[
                                 node("Icon", rect((-96, 4), (56, 56)), image("icon_lock", preserve=True)),
                                 label_text("Label", 501006, fill(80, 8, 24, 0), size=34, color=BROWN, bold=True,
                                            best_fit=20)], active=False)]),
        ]),
        node("LevelLock", fill(), children=[
            button("AdUnlockButton", "reward", rect((-138, 86), (268, 100), anchor=(0.5, 0)), 502003, size=26),
            button("PingtuUnlockButton", "primary", rect((138, 86), (268, 100), anchor=(0.5, 0)), 502004, size=24,
                   icon="icon_piece"),
        ], active=False),
    ])
    fields = {"defaultActive": True, "targetType": "LevelSelectionPanel", "scroller": "Safe/Content/Strip",
              "tillte": "Safe/Content/Info/Title", "NowIndex": "Safe/Content/Info/Number/NowIndex", "Cost": "Safe/Content/Info/CostTag/Cost",
              "levelLock": "Safe/Content/Info/LevelLock", "levelUnlock": "Safe/Content/Info/LevelUnlock",
              "moreGameButton": "HomeButton", "adIcon": "Safe/Content/Info/LevelUnlock/StartButton/AdIcon",
              "startButton": "Safe/Content/Info/LevelUnlock/StartButton",
              "startLockedLook": "Safe/Content/Info/LevelUnlock/StartButton/Locked",
              "watchAdUnlockButton": "Safe/Content/Info/LevelLock/AdUnlockButton",
              "usePingtuUnlockButton": "Safe/Content/Info/LevelLock/PingtuUnlockButton"}
    return screen_root("LevelSelectionScreen", prefab(), script("LevelSelectionPanelScript", **fields), children=[
        background("home_bg"),
        safe(node("Content", rect(size=(720, 1040)), fit(), children=[strip, info]), top=250),
        round_button("HomeButton", "icon_home", rect((60, -244), (92, 92), anchor=(0, 1)),
                     children=[label_text("Label", 502008, rect((0, -50), (140, 34)), size=22, color=CREAM, bold=True)]),
        {"instance": "TopUI", "name": "TopUI"},
    ])


# ---------------------------------------------------------------- daily sign-in

def day_cell(name, pos, day7=False, prefix="Safe/Window/Days/"):
    w = 320 if day7 else 150
    art = "signin_day7" if day7 else "signin_day_cell"
    kids = [node("Art", fill(), image(art))]
    if not day7:
        kids.append(node("Icon", rect((0, -4), (92, 92)), image("reward_energy", preserve=True)))
        kids.append(node("Count", rect((0, -60), (130, 46)), text("", 28, BROWN, "MiddleCenter", True)))
    kids += [node("Day", rect((0, -22), (w - 30, 40), anchor=(0.5, 1)), text("", 24, CREAM, "MiddleCenter", True)),
             node("Mask", fill(), image("signin_past_mask" if not day7 else None, color=None if not day7 else "#0B132066"),
                  active=False),
             node("Check", rect((0, -8), (104, 104)), image("signin_claimed", preserve=True), active=False)]
    at = prefix + name + "/"  # links are paths from the template's root
    fields = {"mask": at + "Mask", "dayTxt": at + "Day", "gouObj": at + "Check", "huiMeter": "Grey",
              "zhengMeter": "Default", "colorImages": [at + "Art"] + ([] if day7 else [at + "Icon", at + "Count"]),
              "dayFormat": 509007}
    if not day7:
        fields.update({"icon": at + "Icon", "countTxt": at + "Count",
                       "iconCaches": [{"file": "art/ui/reward_piece.svg", "pixelsPerUnit": 100},
                                      {"file": "art/ui/reward_energy.svg", "pixelsPerUnit": 100},
                                      {"file": "art/ui/reward_tip.svg", "pixelsPerUnit": 100}]})
    return node(name, rect(pos, (w, 196)), script("QiandaoItem", **fields), children=kids)


def sign_in_panel():
    xs = (-180, 0, 180)
    days = [day_cell("Day%d" % (i + 1), (xs[i % 3], 226 - (i // 3) * 218)) for i in range(6)]
    days.append(day_cell("Day7", (0, -214), day7=True))
    fields = {"defaultActive": False, "modal": True, "targetType": "SignUpPanel",
              "qiandaoList": ["Safe/Window/Days/Day%d" % (i + 1) for i in range(7)],
              "huiMeter": "Grey", "zhengMeter": "Default",
              "lingquImages": ["Safe/Window/GetDouble", "Safe/Window/GetSingle"],
              "getDoubleButton": "Safe/Window/GetDouble", "getSingleButton": "Safe/Window/GetSingle",
              "signedButton": "Safe/Window/Signed", "closeButton": "Safe/Window/CloseButton", "claimSound": 10011}
    fields["anim"] = "."
    return screen_root("SginPanel", prefab(), *panel_fade(), script("SginPanalScript", **fields), children=[
        shade(),
        safe(node("Window", rect((0, 0), (600, 1000)), fit(margin=(24, 30)), children=[
            node("Frame", fill(), image("panel_big", raycast=True)),
            window_title(509001),
            close_button(),
            label_text("Hint", 509005, rect((0, -96), (520, 40), anchor=(0.5, 1)), size=24, color=CREAM, best_fit=16),
            node("Days", rect((0, 70), (560, 660)), children=days),
            button("GetDouble", "reward", rect((0, 180), (320, 104), anchor=(0.5, 0)), 509002, size=34),
            button("GetSingle", "secondary", rect((0, 88), (220, 72), anchor=(0.5, 0)), 509003, size=28),
            node("Signed", rect((0, 160), (320, 84), anchor=(0.5, 0)), image("panel_inset"), children=[
                node("Icon", rect((40, 0), (52, 52), anchor=(0, 0.5)), image("icon_check", preserve=True)),
                label_text("Label", 509004, fill(70, 4, 20, 4), size=30, color=GOLD, bold=True)], active=False),
        ])),
    ])


# ---------------------------------------------------------------- energy shop

def offer_row(name, y, desc_id, icon, count_name, skin, button_label, handler_button):
    kids = [
        node("Well", rect((80, 0), (100, 100), anchor=(0, 0.5)), image("icon_well"), children=[
            node("Icon", rect((0, 0), (60, 60)), image(icon, preserve=True))]),
        # Between the icon's well (to x = 130) and the button (from x = 355) of the 540-wide row.
        label_text("Desc", desc_id, rect((-25, 14 if count_name else 0), (210, 46)), size=28, color=BROWN, bold=True,
                   best_fit=18),
        button(handler_button, skin, rect((-100, 0), (170, 84), anchor=(1, 0.5)), button_label, size=30),
    ]
    if count_name:
        kids.insert(2, node(count_name, rect((-25, -26), (200, 40)), text("(2/2)", 24, "#6B4A2A", "MiddleCenter")))
    return node(name, rect((0, y), (540, 136)), image("shop_offer_row"), children=kids)


def energy_shop():
    fields = {"defaultActive": False, "modal": True, "targetType": "InLevelPingtu", "textTili": "Safe/Window/Counts/Energy/Text",
              "textPintu": "Safe/Window/Counts/Pieces/Text", "textChargeCount1": "Safe/Window/Offer1/Count",
              "textChargeCount2": "Safe/Window/Offer2/Count", "duihuan1Button": "Safe/Window/Offer1/Exchange",
              "duihuan2Button": "Safe/Window/Offer2/Exchange", "duihuan3Button": "Safe/Window/Offer3/Watch",
              "closeButton": "Safe/Window/CloseButton", "rewardSound": 10010}
    count = lambda name, icon, x: node(name, rect((x, 0), (150, 54)), image("panel_inset"), children=[
        node("Icon", rect((28, 0), (46, 46), anchor=(0, 0.5)), image(icon, preserve=True)),
        node("Text", fill(50, 2, 8, 2), text("x0", 26, CREAM, "MiddleCenter", True))])
    fields["anim"] = "."
    return screen_root("TiliShopPanel", prefab(), *panel_fade(), script("TiliShopPanel", **fields), children=[
        shade(),
        safe(node("Window", rect((0, -30), (600, 900)), fit(margin=(24, 30)), children=[
            node("Frame", fill(), image("panel_paper", raycast=True)),
            window_title(510001),
            close_button(),
            node("Art", rect((0, 268), (280, 224)), image("shop_energy_art", preserve=True)),
            node("Counts", rect((0, 130), (340, 54)), children=[
                count("Energy", "icon_energy", -86), count("Pieces", "icon_piece", 86)]),
            offer_row("Offer1", 10, 510004, "icon_piece", "Count", "primary", 510002, "Exchange"),
            offer_row("Offer2", -140, 510005, "icon_piece", "Count", "primary", 510002, "Exchange"),
            offer_row("Offer3", -290, 510006, "icon_energy", None, "reward", 510003, "Watch"),
            label_text("Limit", 510007, rect((0, 50), (520, 40), anchor=(0.5, 0)), size=24, color="#6B4A2A"),
        ])),
    ])


def puzzle_shop():
    return screen_root("PintuShopPanel", prefab(), *panel_fade(),
                       script("PintuShopPanel", defaultActive=False, modal=True, targetType="PintuShopPanel", anim=".",
                              closeButton="Safe/Window/CloseButton"),
                       children=[
        shade(),
        safe(node("Window", rect((0, 0), (600, 700)), fit(margin=(24, 30)), children=[
            node("Frame", fill(), image("panel_paper", raycast=True)),
            window_title(510008),
            close_button(),
            node("Art", rect((0, 120), (220, 220)), image("reward_piece", preserve=True)),
            label_text("Where", 510009, rect((0, -60), (500, 90)), size=28, color=BROWN, bold=True, wrap=True),
            label_text("Use", 510010, rect((0, -170), (500, 80)), size=26, color="#6B4A2A", wrap=True),
        ])),
    ])


# ---------------------------------------------------------------- level finished

def level_picture(name="Picture", y=120, grey=False):
    return node(name, rect((0, y), (342, 396)), children=[
        node("Image", fill(), image(color="#FFFFFF", material="Grey" if grey else None)),
        node("Frame", fill(-10, -10, -10, -10), image("image_frame"))])


def next_panel(name, title_id, kind):
    """One of the next-level panels; it waits off stage at x = 1000, transparent."""
    kids = [node("Frame", fill(), image("panel_big", raycast=True))]
    if kind != "noLevel":
        kids += [
            label_text("Heading", title_id, rect((0, -56), (520, 56), anchor=(0.5, 1)), size=34, color=GOLD,
                       bold=True, best_fit=20) if title_id else None,
            node("LevelIndex", rect((-150, -114), (150, 48), anchor=(0.5, 1)),
                 text("", 30, CREAM, "MiddleRight", True, best_fit=18)),
            node("LevelTitle", rect((80, -114), (300, 48), anchor=(0.5, 1)),
                 text("", 30, CREAM, "MiddleLeft", True, best_fit=18)),
            level_picture(y=86, grey=(kind == "noPic")),
        ]
    if kind == "enoughtPower":
        kids += [label_text("Hint", 107013, rect((0, -160), (520, 36)), size=24, color=GOLD),
                 button("ContinueButton", "primary", rect((0, 150), (320, 104), anchor=(0.5, 0)), 107004, size=36),
                 button("BackButton", "secondary", rect((0, 56), (240, 80), anchor=(0.5, 0)), 107005, size=28)]
    elif kind == "noPower":
        kids += [button("ContinueButton", "reward", rect((0, 150), (380, 104), anchor=(0.5, 0)), 107007, size=30),
                 button("BackButton", "secondary", rect((0, 56), (240, 80), anchor=(0.5, 0)), 107005, size=28)]
    elif kind == "noPic":
        kids += [node("Lock", rect((0, 86), (120, 120)), image("icon_lock", preserve=True)),
                 button("ContinueButton", "reward", rect((-140, 150), (270, 100), anchor=(0.5, 0)), 107009, size=26),
                 button("UsePicButton", "primary", rect((140, 150), (270, 100), anchor=(0.5, 0)), 107010, size=24,
                        icon="icon_piece"),
                 button("BackButton", "secondary", rect((0, 56), (240, 80), anchor=(0.5, 0)), 107005, size=28)]
    else:
        kids += [node("Art", rect((0, 150), (300, 118)), image("pass_banner", preserve=True)),
                 label_text("Message", 107011, rect((0, -20), (520, 120)), size=36, color=GOLD, bold=True, wrap=True),
                 button("BackButton", "primary", rect((0, 90), (300, 104), anchor=(0.5, 0)), 107012, size=34)]
    return node(name, rect((1000, 0), (600, 900)), canvas_group(0), children=kids)


def level_finished_panel():
    def panel_fields(kind, extra=()):
        f = {"panelRoot": "Safe/Stage/" + kind}
        if kind != "NoLevel":
            f.update({"levelIndex": "Safe/Stage/%s/LevelIndex" % kind, "levelTitle": "Safe/Stage/%s/LevelTitle" % kind,
                      "levelImage": "Safe/Stage/%s/Picture/Image" % kind,
                      "continueButton": "Safe/Stage/%s/ContinueButton" % kind})
        f["backButton"] = "Safe/Stage/%s/BackButton" % kind
        for e in extra:
            f[e] = "Safe/Stage/%s/%s" % (kind, e[0].upper() + e[1:])
        return f
    fields = {"defaultActive": False, "modal": True, "targetType": "LevelFinishedPanel", "showBtnDelyTime": 2,
              "passPanel": {"panelRoot": "Safe/Stage/Pass", "levelImage": "Safe/Stage/Pass/Picture/Image",
                            "doubuleButton": "Safe/Stage/Pass/DoubleButton", "singleButton": "Safe/Stage/Pass/SingleButton"},
              "enoughtPower": panel_fields("EnoughPower"), "noPower": panel_fields("NoPower"),
              "noPic": panel_fields("NoPic", ["usePicButton"]), "noLevel": panel_fields("NoLevel")}
    pass_panel = node("Pass", rect((0, 0), (600, 900)), canvas_group(0), children=[
        node("Paper", fill(0, 0, 0, 60), image("panel_paper", raycast=True)),
        node("Banner", rect((0, 40), (560, 220), anchor=(0.5, 1), pivot=(0.5, 1)), image("pass_banner"), children=[
            label_text("Title", 107001, rect((0, -62), (360, 60)), size=40, color=CREAM, bold=True)]),
        level_picture(y=60),
        button("DoubleButton", "reward", rect((0, 150), (360, 104), anchor=(0.5, 0)), 107002, size=32),
        button("SingleButton", "secondary", rect((0, 56), (260, 80), anchor=(0.5, 0)), 107003, size=26),
    ])
    fields["anim"] = "."
    return screen_root("LevelFinishedPanel", prefab(), *panel_fade(), script("LevelFinishedPanelScript", **fields),
                       children=[
        shade(),
        safe(node("Stage", rect(size=(720, 1280)), fit(margin=(0, 20)), children=[
            pass_panel,
            next_panel("EnoughPower", None, "enoughtPower"),
            next_panel("NoPower", 107006, "noPower"),
            next_panel("NoPic", 107008, "noPic"),
            next_panel("NoLevel", None, "noLevel"),
        ])),
    ])


def ad_next_panel():
    return screen_root("AdNextPanel", prefab(), *panel_fade(),
                       script("AdNextPanel", defaultActive=False, modal=True, targetType="InLevelAlertAdTint", anim=".",
                              watchButton="Safe/Box/Watch", closeButton="Safe/Box/CloseButton"), children=[
        shade(),
        safe(node("Box", rect((0, 0), (560, 420)), fit(margin=(24, 40)), image("message_box", raycast=True), children=[
            label_text("Title", 515001, rect((0, -60), (400, 60), anchor=(0.5, 1)), size=38, color=BROWN, bold=True),
            label_text("Message", 515002, rect((0, 20), (440, 90)), size=28, color=BROWN, wrap=True),
            button("Watch", "reward", rect((0, 50), (300, 100), anchor=(0.5, 0)), 515003, size=30),
            round_button("CloseButton", "icon_close", rect((-18, -18), (76, 76), anchor=(1, 1))),
        ])),
    ])


def main():
    write("templates/menus/HomeScreen.json", home_screen())
    write("templates/menus/TopUI.json", top_bar())
    write("templates/menus/LevelCell.json", level_cell())
    write("templates/menus/LevelSelectionScreen.json", level_selection_screen())
    write("templates/menus/SginPanel.json", sign_in_panel())
    write("templates/menus/TiliShopPanel.json", energy_shop())
    write("templates/menus/PintuShopPanel.json", puzzle_shop())
    write("templates/menus/LevelFinishedPanel.json", level_finished_panel())
    write("templates/menus/AdNextPanel.json", ad_next_panel())


if __name__ == "__main__":
    main()
