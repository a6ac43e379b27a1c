"""The speakers of chapters KestU and KestT: TalkName ids 4000000 + n (KestE's are in story.py)."""

YE, BAI = 6, 7  # 葉知秋, 白薇: their names were registered with the first chapter's cast
JIE, GU, WEN, MEI, ZHENG = 12, 13, 14, 15, 16
MA, XU, HE, LU = 17, 18, 19, 20

NAMES = {
    JIE: ("阿傑", "Jie"),
    GU: ("古叔", "Uncle Gu"),
    WEN: ("溫老闆娘", "Mrs Wen"),
    MEI: ("梅姨", "Auntie Mei"),
    ZHENG: ("鄭鎮長", "Mayor Zheng"),
    MA: ("老馬", "Old Ma"),
    XU: ("許律師", "Lawyer Xu"),
    HE: ("小何", "He"),
    LU: ("陸法官", "Judge Lu"),
}
