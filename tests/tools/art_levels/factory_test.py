"""The level factory's placement rules and the shipped level files that rely on them."""

import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art_levels"))

import factory  # noqa: E402
import hans  # noqa: E402
from factory import Look, level, put, stage  # noqa: E402

TEXTS = dict(name=("測試", "Test"), start=("測試。", "Test."), opening=[(6, "測試。", "Test.")], closing=[])


def tip():
    return ("在這裡。", "Here.")


def small_level(stages, clutter=(), pieces=None, look=None):
    return level("KestU", 99, kit="study", look=look or Look(), stages=stages, clutter=clutter,
                 pieces=pieces if pieces is not None else [put("puzzle_piece", "floor", 0.95)], **TEXTS)


def two_clue_stage(first="floor", second="floor_front"):
    return stage("image", ("找出來", "Find them"), [put("hourglass", first, 0.2, tip=tip()),
                                                     put("diary", second, 0.6, tip=tip())])


class PlacementRules(unittest.TestCase):
    def test_a_clue_under_the_question_bar_is_refused_by_name(self):
        with self.assertRaises(SystemExit) as e:
            small_level([stage("image", ("找出來", "Find"), [put("hourglass", "floor", 0.3, lift=1300, tip=tip()),
                                                              put("diary", "floor_front", 0.6, tip=tip())])])
        self.assertIn("KestU_99", str(e.exception))
        self.assertIn("hourglass", str(e.exception))
        self.assertIn("outside the area the interface leaves free", str(e.exception))

    def test_a_piece_under_the_bottom_bar_is_refused(self):
        with self.assertRaises(SystemExit) as e:
            small_level([two_clue_stage()], pieces=[put("puzzle_piece", "foreground", 0.5)])
        self.assertIn("piece", str(e.exception))

    def test_a_clue_hidden_under_a_decoy_is_refused_naming_the_decoy(self):
        with self.assertRaises(SystemExit) as e:
            small_level([two_clue_stage()], clutter=[put("cardboard_box", "floor", 0.2, scale=2.0, order=45)])
        self.assertIn("hourglass is", str(e.exception))
        self.assertIn("cardboard_box", str(e.exception))

    def test_a_decoy_behind_a_clue_is_fine(self):
        built = small_level([two_clue_stage()], clutter=[put("cardboard_box", "floor", 0.2, order=10)])
        self.assertEqual(len(built.SPRITES), 4)

    def test_small_props_are_drawn_at_least_a_finger_wide(self):
        built = small_level([two_clue_stage("floor_back", "floor")])
        for sp in built.SPRITES[:2]:
            x0, y0, x1, y1 = factory.BOUNDS[sp["prop"]]
            longer = max(x1 - x0, y1 - y0) / factory.PPU * sp["scale"]
            self.assertGreaterEqual(longer + 1e-6, factory.MIN_CLUE_SIDE, sp["prop"])

    def test_a_tag_point_without_its_tag_and_an_unknown_anchor_are_refused(self):
        with self.assertRaises(SystemExit) as e:
            small_level([stage("tag", ("找出2樣工具", "Find 2 tools"), [put("wrench", "floor", 0.2, tip=tip()),
                                                                     put("pliers", "floor", 0.7, tag=20, tip=tip())])])
        self.assertIn("names no tag", str(e.exception))
        with self.assertRaises(SystemExit) as e:
            small_level([two_clue_stage("roof")])
        self.assertIn("no anchor 'roof'", str(e.exception))

    def test_a_mirrored_look_mirrors_the_anchors(self):
        plain = factory._probe_anchors("study", Look())
        mirrored = factory._probe_anchors("study", Look(mirror=True))
        for name, a in plain.items():
            b = mirrored[name]
            self.assertAlmostEqual(b.x0, factory.MAP - a.x1, places=3)
            self.assertAlmostEqual(b.y, a.y, places=3)


class ShippedLevels(unittest.TestCase):
    def test_each_new_chapter_has_eight_levels_in_eight_different_scenes(self):
        levels = factory.factory_levels()
        for chapter in ("KestU", "KestT"):
            mine = [lv for lv in levels if lv.LEVEL["chapter"] == chapter]
            self.assertEqual([lv.LEVEL["number"] for lv in mine], list(range(1, 9)), chapter)
            kits = [lv.kit for lv in mine]
            self.assertEqual(len(set(kits)), len(kits), f"{chapter} uses a scene kit twice: {kits}")

    def test_every_level_has_its_talks_and_a_tip_for_every_clue(self):
        for lv in factory.factory_levels():
            self.assertTrue(lv.texts["opening"], lv.LEVEL)
            self.assertTrue(lv.texts["closing"], lv.LEVEL)
            for st, tips in zip(lv.STAGES, lv.texts["tips"]):
                self.assertEqual(len(st["points"]), len(tips), lv.LEVEL)


class Simplified(unittest.TestCase):
    def test_traditional_characters_become_simplified_and_others_stay(self):
        self.assertEqual(hans.simplified("葉知秋回到霧溪鎮，發現證據。"), "叶知秋回到雾溪镇，发现证据。")
        self.assertEqual(hans.simplified("ABC 123"), "ABC 123")


if __name__ == "__main__":
    unittest.main()
