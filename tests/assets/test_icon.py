"""The desktop icon: committed files match the generator, and each is an icon a theme can use."""

import os
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from tests.assets import REPO_ROOT
import gen_icon
from lib.png import read_png


class IconTest(unittest.TestCase):
    def test_regenerating_reproduces_the_committed_files_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as out:
            gen_icon.generate(out)
            for path in sorted(list(gen_icon.PNGS.values()) + [gen_icon.SVG]):
                with self.subTest(path=path):
                    with open(os.path.join(out, path), "rb") as a, open(os.path.join(REPO_ROOT, path), "rb") as b:
                        self.assertTrue(a.read() == b.read(), f"{path} differs from the committed file")

    def test_pictures_are_square_tiles_on_a_transparent_ground(self):
        for size, path in sorted(gen_icon.PNGS.items()):
            with self.subTest(path=path):
                pixels = read_png(os.path.join(REPO_ROOT, path))
                self.assertEqual(pixels.shape, (size, size, 4))
                self.assertEqual(pixels[0, 0, 3], 0, "the corners stay clear around the rounded tile")
                self.assertEqual(pixels[size // 2, size // 2, 3], 255)
                self.assertGreater(len({tuple(p) for p in pixels[::8, ::8].reshape(-1, 4)}), 100)

    def test_the_svg_is_vector_paths_on_the_drawing_size(self):
        root = ElementTree.parse(os.path.join(REPO_ROOT, gen_icon.SVG)).getroot()
        self.assertEqual(root.get("viewBox"), f"0 0 {gen_icon.SIZE} {gen_icon.SIZE}")
        tags = {element.tag.rsplit("}", 1)[-1] for element in root.iter()}
        self.assertIn("path", tags)
        self.assertNotIn("image", tags, "a pasted picture would not scale")


if __name__ == "__main__":
    unittest.main()
