"""The sprite-sheet writer's contract with the game's loader.

Pictures are rebuilt from the page using only the plist fields, the way the
loader does: rotated frames are stored turned 90 degrees clockwise, so trimmed
pixel (px, py) sits at page pixel (x + h - 1 - py, y + px); the trimmed rect is
placed in the source picture from `offset` (y up) about the picture's centre.
"""

import os
import plistlib
import re
import tempfile
import unittest

import numpy as np

from tests.assets import REPO_ROOT  # noqa: F401  (puts tools/art on the path)
from lib.errors import ResourceError
from lib.png import encode_png, read_png, write_png
from lib.sheet import write_sheet
from lib.sheet_reader import read_sheet


def numbers(text):
    return [float(v) for v in re.sub(r"[{}\s]", "", text).split(",")]


def picture(w, h, box, seed):
    """A w x h picture, transparent except for noisy pixels inside box (x0, y0, x1, y1)."""
    rng = np.random.default_rng(seed)
    img = np.zeros((h, w, 4), dtype=np.uint8)
    x0, y0, x1, y1 = box
    img[y0:y1, x0:x1] = rng.integers(0, 256, size=(y1 - y0, x1 - x0, 4), dtype=np.uint8)
    img[y0:y1, x0:x1, 3] = rng.integers(1, 256, size=(y1 - y0, x1 - x0), dtype=np.uint8)
    img[y0, x0:x1, 3] = 255  # keep the box edges visible so the trim is known
    img[y1 - 1, x0:x1, 3] = 255
    img[y0:y1, x0, 3] = 255
    img[y0:y1, x1 - 1, 3] = 255
    return img


# name: (width, height, visible box). Margins of odd and even widths on each
# side, long thin frames that pack better turned, a frame with no margin and
# one with nothing visible.
FIXTURE = {
    "full.png": (40, 30, (0, 0, 40, 30)),
    "odd_margins.png": (33, 47, (3, 6, 30, 40)),
    "left_edge.png": (50, 21, (0, 4, 45, 17)),
    "bottom_right.png": (64, 64, (31, 20, 64, 64)),
    "tall_1.png": (12, 190, (1, 2, 11, 189)),
    "tall_2.png": (14, 180, (0, 0, 14, 180)),
    "wide_1.png": (200, 16, (5, 1, 196, 15)),
    "wide_2.png": (170, 9, (0, 0, 170, 9)),
    "dot.png": (9, 9, (4, 4, 5, 5)),
    "empty.png": (20, 11, None),
    "fish_00000.png": (120, 70, (10, 8, 111, 63)),
}


def fixture_frames():
    frames = {}
    for i, (name, (w, h, box)) in enumerate(sorted(FIXTURE.items())):
        frames[name] = picture(w, h, box, seed=i) if box else np.zeros((h, w, 4), dtype=np.uint8)
    return frames


def rebuild(page, entry):
    """Source-size picture of one frame, from the plist fields alone."""
    x, y, w, h = (int(v) for v in numbers(entry["frame"]))
    W, H = (int(v) for v in numbers(entry["sourceSize"]))
    ox, oy = numbers(entry["offset"])
    left, top = (W - w) / 2 + ox, (H - h) / 2 - oy
    assert left == int(left) and top == int(top), "offsets must place the frame on whole pixels"
    out = np.zeros((H, W, 4), dtype=np.uint8)
    for py in range(h):
        for px in range(w):
            ax, ay = (x + h - 1 - py, y + px) if entry["rotated"] else (x + px, y + py)
            out[int(top) + py, int(left) + px] = page[ay, ax]
    return out


def page_rect(entry):
    """(x, y, w, h) the frame covers on the page."""
    x, y, w, h = (int(v) for v in numbers(entry["frame"]))
    return (x, y, h, w) if entry["rotated"] else (x, y, w, h)


class SheetTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.plist_path = os.path.join(self.tmp.name, "things.plist")

    def files(self):
        contents = []
        for name in ("things.plist", "things.png"):
            with open(os.path.join(self.tmp.name, name), "rb") as f:
                contents.append(f.read())
        return contents

    def write(self, frames, **options):
        write_sheet(self.plist_path, frames, **options)
        with open(self.plist_path, "rb") as f:
            plist = plistlib.load(f)
        return plist, read_png(os.path.join(self.tmp.name, plist["metadata"]["textureFileName"]))

    def test_every_frame_reads_back_exactly(self):
        frames = fixture_frames()
        for options in ({}, {"rotate": False}, {"trim": False}):
            with self.subTest(**options):
                plist, page = self.write(frames, **options)
                self.assertEqual(sorted(plist["frames"]), sorted(frames))
                for name, entry in plist["frames"].items():
                    np.testing.assert_array_equal(rebuild(page, entry), frames[name], err_msg=name)
                rotated = [n for n, e in plist["frames"].items() if e["rotated"]]
                if options.get("rotate", True):
                    self.assertTrue(rotated, "the thin frames should have been stored turned")
                else:
                    self.assertEqual(rotated, [])
                for name, picture_ in read_sheet(self.plist_path).items():
                    np.testing.assert_array_equal(picture_, frames[name], err_msg=name)

    def test_geometry_fields_agree(self):
        frames = fixture_frames()
        plist, page = self.write(frames)
        meta = plist["metadata"]
        self.assertEqual(meta["format"], 2)
        self.assertEqual(meta["textureFileName"], "things.png")
        self.assertEqual(meta["realTextureFileName"], "things.png")
        self.assertEqual(numbers(meta["size"]), [page.shape[1], page.shape[0]])
        for name, entry in plist["frames"].items():
            x, y, w, h = numbers(entry["frame"])
            cx, cy, cw, ch = numbers(entry["sourceColorRect"])
            W, H = numbers(entry["sourceSize"])
            ox, oy = numbers(entry["offset"])
            self.assertEqual((cw, ch), (w, h), name)
            self.assertEqual(cx, (W - w) / 2 + ox, name)
            self.assertEqual(cy, (H - h) / 2 - oy, name)
            self.assertEqual((W, H), (frames[name].shape[1], frames[name].shape[0]), name)
            visible = np.argwhere(frames[name][..., 3] > 0)
            if len(visible):
                (top, left), (bottom, right) = visible.min(axis=0), visible.max(axis=0)
                self.assertLessEqual((cx, cy), (left, top), name)
                self.assertGreaterEqual((cx + cw, cy + ch), (right + 1, bottom + 1), name)
                self.assertLessEqual(cw - (right + 1 - left) + ch - (bottom + 1 - top), 2,
                                     f"{name}: trimmed rect is looser than needed")

    def test_frames_do_not_overlap_and_stay_on_the_page(self):
        plist, page = self.write(fixture_frames())
        rects = sorted((page_rect(e), n) for n, e in plist["frames"].items())
        for (x, y, w, h), name in rects:
            self.assertTrue(0 <= x and 0 <= y and x + w <= page.shape[1] and y + h <= page.shape[0], name)
        for i, ((ax, ay, aw, ah), a) in enumerate(rects):
            for (bx, by, bw, bh), b in rects[i + 1:]:
                self.assertFalse(ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah,
                                 f"{a} overlaps {b}")

    def test_same_frames_give_same_bytes(self):
        frames = fixture_frames()
        self.write(frames)
        first = self.files()
        self.write(dict(reversed(list(frames.items()))))
        second = self.files()
        self.assertEqual(first, second)

    def test_failures_name_the_resource_and_keep_the_good_sheet(self):
        self.write({"good.png": picture(8, 8, (0, 0, 8, 8), seed=1)})
        good = self.files()
        big = {"huge.png": picture(300, 20, (0, 0, 300, 20), seed=2)}
        crowd = {f"tile{i}.png": picture(100, 100, (0, 0, 100, 100), seed=i) for i in range(7)}
        cases = [
            ("huge.png", big, {"max_size": 256}),
            ("things.plist", crowd, {"max_size": 256}),
            ("flat.png", {"flat.png": np.zeros((4, 4, 3), dtype=np.uint8)}, {}),
            ("things.plist", {}, {}),
        ]
        for name, frames, options in cases:
            with self.subTest(name=name):
                with self.assertRaises(ResourceError) as caught:
                    write_sheet(self.plist_path, frames, **options)
                self.assertTrue(caught.exception.name.endswith(name), caught.exception.name)
                now = self.files()
                self.assertEqual(now, good)
        self.assertEqual(sorted(os.listdir(self.tmp.name)), ["things.plist", "things.png"])


class PngTest(unittest.TestCase):
    def test_round_trip_is_exact_and_repeatable(self):
        rng = np.random.default_rng(7)
        smooth = np.tile(np.arange(0, 256, 4, dtype=np.uint8)[None, :, None], (16, 1, 4))
        cases = {
            "noise": rng.integers(0, 256, size=(37, 53, 4), dtype=np.uint8),
            "gradient": smooth,
            "one pixel": np.array([[[1, 2, 3, 4]]], dtype=np.uint8),
        }
        with tempfile.TemporaryDirectory() as tmp:
            for label, img in cases.items():
                with self.subTest(label):
                    path = os.path.join(tmp, "x.png")
                    write_png(path, img)
                    np.testing.assert_array_equal(read_png(path), img)
                    with open(path, "rb") as f:
                        self.assertEqual(f.read(), encode_png(img.copy()))
