"""The fish sheets: every frame the game asks for exists, and each picture fills its hit outline."""

import os
import unittest

import cairo
import numpy as np

from tests.assets import REPO_ROOT
from fish.kinds import KINDS
from lib.sheet_reader import read_sheet

VISIBLE = 128  # alpha from which a pixel counts as part of the silhouette


def polygon_mask(kind):
    """Pixels of the kind's picture inside its hit outline (fractions about the centre, y up)."""
    surface = cairo.ImageSurface(cairo.FORMAT_A8, kind.width, kind.height)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    for fx, fy in kind.polygon:
        ctx.line_to(kind.width / 2 + fx * kind.width, kind.height / 2 - fy * kind.height)
    ctx.close_path()
    ctx.fill()
    surface.flush()
    stride = surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(kind.height, stride)
    return data[:, :kind.width] > 0


class FishSheetTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sheets = {k.number: read_sheet(os.path.join(REPO_ROOT, k.sheet)) for k in KINDS}

    def test_each_sheet_holds_the_frames_the_game_names(self):
        self.assertEqual([k.number for k in KINDS], list(range(1, 17)))
        for kind in KINDS:
            with self.subTest(kind=kind.number):
                wanted = {kind.frame_name(n) for n in kind.frame_numbers()}
                self.assertEqual(set(self.sheets[kind.number]), wanted)
                sizes = {p.shape for p in self.sheets[kind.number].values()}
                self.assertEqual(sizes, {(kind.height, kind.width, 4)}, "frames of one kind share one size")
        self.assertEqual(KINDS[12].frame_numbers(), list(range(12)) + [13, 13, 14, 15])
        self.assertEqual(KINDS[0].frame_name(7), "fish1_caNemo_00007.png")

    def test_pictures_fill_their_hit_outline(self):
        for kind in KINDS:
            inside = polygon_mask(kind)
            for name, picture in sorted(self.sheets[kind.number].items()):
                with self.subTest(frame=name):
                    solid = picture[..., 3] >= VISIBLE
                    both = np.count_nonzero(solid & inside)
                    self.assertGreaterEqual(both / np.count_nonzero(inside), 0.6, "outline mostly filled")
                    self.assertGreaterEqual(both / np.count_nonzero(solid), 0.55, "body mostly inside the outline")

    def test_sizes_grow_with_value(self):
        widths = {k.number: k.width for k in KINDS}
        self.assertTrue(all(90 <= widths[n] <= 130 for n in (1, 2)), widths)
        self.assertTrue(all(450 <= widths[n] <= 550 for n in (14, 16)), widths)
        self.assertLess(max(widths[n] for n in range(1, 11)), min(widths[n] for n in (14, 15, 16)))
