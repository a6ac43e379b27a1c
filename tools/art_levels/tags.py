"""The clue tags: value -> (name as the code writes it, English sense)."""

TAGS = {
    1: ("武器", "weapon"), 2: ("痕迹", "trace"), 3: ("通讯设备", "communication device"), 4: ("食物", "food"),
    5: ("违禁品", "contraband"), 6: ("内鬼", "insider"), 7: ("闪闪发光", "glittering"), 8: ("女人", "woman"),
    9: ("五角星", "five-pointed star"), 10: ("男人", "man"), 11: ("剪影", "silhouette"), 12: ("感官", "senses"),
    13: ("证件", "identity document"), 14: ("花纹", "pattern"), 15: ("弹孔", "bullet hole"),
    16: ("称呼", "form of address"), 17: ("情绪", "emotion"), 18: ("扭曲", "distortion"), 19: ("纸", "paper"),
    20: ("工具", "tool"), 21: ("音乐", "music"), 22: ("视频", "video"), 23: ("名称", "name"), 24: ("人", "person"),
    25: ("状态", "state"), 26: ("玩具", "toy"), 27: ("缝合", "stitching"), 28: ("填充物", "stuffing"),
    29: ("证据", "evidence"), 30: ("皮革", "leather"), 31: ("突起", "protrusion"), 32: ("电子产品", "electronic product"),
    33: ("条状", "strip-shaped"), 34: ("裤子", "trousers"), 35: ("伤痕", "scar"), 36: ("变形", "deformation"),
    37: ("恐惧", "fear"), 38: ("硬物", "hard object"), 39: ("虫子", "insect"),
}
