"""Text ids of the game's language tables.

A level text id has seven digits, C LL KK NN:
  C   chapter: 1 KestU, 2 KestE, 3 KestT
  LL  level number in its chapter, from 01
  KK  kind: 00 level name, 01 start (narration) text, 10 question (NN = stage),
      20 opening talk line (NN = line), 30 closing talk line (NN = line),
      40 + stage: tip texts of that stage (NN = the clue point's index in the stage)
  NN  serial within the kind, from 00
Speaker names are 4000000 + n (n from 1). Clue-tag names in the string collection are
100000 + the tag's value. No two tables share an id.
"""

CHAPTER_DIGIT = {"KestU": 1, "KestE": 2, "KestT": 3}


def level_id(chapter, level, kind, serial=0):
    if not (1 <= level <= 99 and 0 <= kind <= 99 and 0 <= serial <= 99):
        raise ValueError(f"text id out of range: {chapter} {level} {kind} {serial}")
    return CHAPTER_DIGIT[chapter] * 1000000 + level * 10000 + kind * 100 + serial


def name_id(chapter, level):
    return level_id(chapter, level, 0)


def start_id(chapter, level):
    return level_id(chapter, level, 1)


def question_id(chapter, level, stage):
    return level_id(chapter, level, 10, stage)


def opening_id(chapter, level, line):
    return level_id(chapter, level, 20, line)


def closing_id(chapter, level, line):
    return level_id(chapter, level, 30, line)


def tip_id(chapter, level, stage, point):
    return level_id(chapter, level, 40 + stage, point)


def speaker_id(n):
    return 4000000 + n


def tag_name_id(tag_value):
    return 100000 + tag_value
