"""The lobby, login, loading and dialog art: every listed name resolves the way the game loads it."""

import glob
import os
import sys
import tempfile
import unittest
from unittest import mock

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "tools", "art")
sys.path.insert(0, ART)

import numpy as np  # noqa: E402

import gen_lobby  # noqa: E402
from lib.errors import ResourceError  # noqa: E402
from lib.png import read_png  # noqa: E402
from lib.sheet_reader import parse_numbers, read_plist  # noqa: E402

MANIFEST = os.path.join(ROOT, "tools", "art", "manifest", "lobby.txt")
SEARCH_FOLDERS = ("res/hd", "res/cross")
MAX_PAGE = 2048


def manifest_entries(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip()]


class ManifestResolves(unittest.TestCase):
    def test_every_name_resolves_as_the_game_loads_it(self):
        sheets = {}
        for entry in manifest_entries(MANIFEST):
            name = entry[0]
            with self.subTest(name=name):
                if len(entry) == 2:
                    sheet = entry[1]
                    if sheet not in sheets:
                        sheets[sheet] = read_plist(os.path.join(ROOT, sheet))["frames"]
                    self.assertTrue(name in sheets[sheet], f"{name} missing from {sheet}")
                elif "/" in name:
                    self.assertTrue(os.path.isfile(os.path.join(ROOT, name)), f"no file {name}")
                    read_png(os.path.join(ROOT, name))
                else:
                    found = [d for d in SEARCH_FOLDERS if os.path.isfile(os.path.join(ROOT, d, name))]
                    self.assertTrue(found, f"{name} is in none of {SEARCH_FOLDERS}")

    def test_sheet_pages_fit_the_texture_limit_and_match_their_plist(self):
        for sheet in sorted({e[1] for e in manifest_entries(MANIFEST) if len(e) == 2}):
            with self.subTest(sheet=sheet):
                plist = read_plist(os.path.join(ROOT, sheet))
                w, h = (int(v) for v in parse_numbers(plist["metadata"]["size"]))
                page = read_png(os.path.join(ROOT, os.path.dirname(sheet), plist["metadata"]["textureFileName"]))
                self.assertEqual(page.shape[:2], (h, w))
                self.assertLessEqual(max(w, h), MAX_PAGE)

    def test_no_frame_is_also_made_by_another_area(self):
        # Two sheets holding one name would silently replace each other in the frame cache.
        ours = {e[0] for e in manifest_entries(MANIFEST)}
        for other in sorted(glob.glob(os.path.join(os.path.dirname(MANIFEST), "*.txt"))):
            if other == MANIFEST:
                continue
            with self.subTest(manifest=os.path.basename(other)):
                self.assertEqual(sorted(ours & {e[0] for e in manifest_entries(other)}), [])


class Generator(unittest.TestCase):
    def test_regenerating_reproduces_the_committed_files_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as out:
            gen_lobby.generate(out)
            written = sorted(os.path.relpath(os.path.join(d, f), out)
                             for d, _, files in os.walk(out) for f in files)
            self.assertIn("res/hd/sprites.plist", written)
            for path in written:
                with self.subTest(path=path):
                    with open(os.path.join(out, path), "rb") as a, open(os.path.join(ROOT, path), "rb") as b:
                        self.assertTrue(a.read() == b.read(), f"{path} differs from the committed file")

    def test_a_picture_that_cannot_be_drawn_is_named_and_nothing_is_written(self):
        def broken():
            raise ValueError("no such colour")

        tiny = {"ok.png": lambda: np.full((4, 4, 4), 255, dtype=np.uint8), "broken.png": broken}
        with tempfile.TemporaryDirectory() as out, \
                mock.patch.object(gen_lobby, "SHEETS", (("res/hd/sprites.plist", tiny),)):
            with self.assertRaises(ResourceError) as caught:
                gen_lobby.generate(out)
            self.assertEqual(caught.exception.name, "broken.png")
            self.assertIn("no such colour", caught.exception.reason)
            self.assertEqual(os.listdir(out), [])


if __name__ == "__main__":
    unittest.main()
