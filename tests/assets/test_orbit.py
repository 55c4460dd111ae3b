"""The built-in fish paths: smooth, facing their motion, crossing the screen."""

import json
import math
import os
import unittest
from unittest import mock

from tests.assets import REPO_ROOT
import gen_orbit
from lib.errors import ResourceError

ORBIT = os.path.join(REPO_ROOT, "orbit", "orbit_fish.json")
W, H = 720, 1280


def on_screen(p):
    return 0 <= p["x"] <= W and 0 <= p["y"] <= H


def angle_gap(a, b):
    return abs((a - b + 180) % 360 - 180)


class OrbitFileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(ORBIT, encoding="utf-8") as f:
            text = f.read()
        # The game cuts the text after its last "}" before parsing.
        cls.paths = json.loads(text[: text.rindex("}") + 1])["CONTENT"]

    def test_ids_follow_file_order(self):
        # Fish name a path by id, but the game looks it up by position.
        self.assertGreaterEqual(len(self.paths), 30)
        self.assertEqual([p["id"] for p in self.paths], list(range(1, len(self.paths) + 1)))
        for path in self.paths:
            self.assertTrue(path["name"])
            self.assertTrue(all(set(pt) == {"x", "y", "r"} for pt in path["points"]), path["name"])

    def test_paths_are_smooth(self):
        for path in self.paths:
            pts = path["points"]
            for a, b in zip(pts, pts[1:]):
                step = math.hypot(b["x"] - a["x"], b["y"] - a["y"])
                self.assertLess(step, 4.0, f"{path['name']} jumps {step:.1f} points")
                self.assertGreater(step, 0.5, f"{path['name']} stalls")
                self.assertLess(angle_gap(a["r"], b["r"]), 3.0, f"{path['name']} turns abruptly")

    def test_fish_faces_where_it_swims(self):
        # Node rotation: clockwise positive, picture facing +x, y up.
        for path in self.paths:
            pts = path["points"]
            for a, b in zip(pts, pts[1:]):
                heading = -math.degrees(math.atan2(b["y"] - a["y"], b["x"] - a["x"]))
                self.assertLess(angle_gap(a["r"], heading), 1.5, path["name"])

    def test_paths_cross_the_screen(self):
        for path in self.paths:
            pts = path["points"]
            n = len(pts)
            with self.subTest(path=path["name"]):
                self.assertFalse(on_screen(pts[0]), "starts on screen")
                self.assertFalse(on_screen(pts[-1]), "ends on screen")
                # The room targets fish between 0.33 and 0.66 of their path.
                middle = pts[math.ceil(0.33 * n): int(0.66 * n) + 1]
                self.assertTrue(all(on_screen(p) for p in middle), "leaves the screen mid-path")
                self.assertTrue(8 <= n / 60 <= 25, f"lasts {n / 60:.1f} s")


class OrbitGeneratorTest(unittest.TestCase):
    def test_committed_file_is_what_the_generator_writes(self):
        with open(ORBIT, encoding="utf-8") as f:
            self.assertEqual(f.read(), gen_orbit.orbit_text())

    def test_refuses_a_path_that_never_shows_its_fish(self):
        away = [("swims_away", (-300, 640), 180, [], 2.0)]
        with mock.patch.object(gen_orbit, "PLANS", away):
            with self.assertRaises(ResourceError) as caught:
                gen_orbit.orbit_text()
        self.assertIn("swims_away", caught.exception.name)
        self.assertIn("middle third", caught.exception.reason)


if __name__ == "__main__":
    unittest.main()
