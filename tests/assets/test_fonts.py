"""Fonts: the three typefaces carry every Vietnamese letter the texts use,
and the bitmap fonts parse with their glyphs inside their pages."""

import os
import plistlib
import shlex
import shutil
import subprocess
import tempfile
import unittest

from tests.assets import REPO_ROOT
import gen_fonts
from lib.png import read_png
from typefaces.choices import TYPEFACES

FONTS = os.path.join(REPO_ROOT, "fonts")
BITMAP_FONTS = {"canon_coin.fnt": "+0123456789", "num_gun.fnt": "0123456789"}


def parse_fnt(path):
    """(tag, {key: value}) lines of a BMFont text file; quoted values keep spaces."""
    lines = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            tag, *pairs = shlex.split(line)
            values = {}
            for pair in pairs:
                key, value = pair.split("=", 1)
                values[key] = value if key in ("face", "file", "charset") else [int(v) for v in value.split(",")]
            lines.append((tag, values))
    return lines


def charset(path):
    out = subprocess.run(["fc-query", "--format", "%{charset}", path], check=True,
                         capture_output=True, text=True).stdout
    codes = set()
    for part in out.split():
        low, _, high = part.partition("-")
        codes.update(range(int(low, 16), int(high or low, 16) + 1))
    return codes


class TypefaceTest(unittest.TestCase):
    @unittest.skipUnless(shutil.which("fc-query"), "fontconfig reads the font files")
    def test_typefaces_cover_the_text_table(self):
        with open(os.path.join(REPO_ROOT, "res", "cross", "strings_vn.plist"), "rb") as f:
            used = {ord(c) for text in plistlib.load(f).values() for c in text if c != " "}
        vietnamese = set(range(0x1EA0, 0x1EFA)) | {ord(c) for c in "ăâđêôơưĂÂĐÊÔƠƯ"}
        for face in TYPEFACES:
            path = os.path.join(FONTS, face.name)
            missing = (used | vietnamese) - charset(path)
            self.assertEqual("".join(sorted(map(chr, missing))), "", f"{face.name} lacks letters")
            self.assertTrue(os.path.getsize(os.path.join(FONTS, "LICENSES", face.name + ".txt")) > 1000,
                            f"{face.name} has no licence beside it")


class BitmapFontTest(unittest.TestCase):
    def test_fonts_parse_and_glyphs_lie_in_their_page(self):
        for name, needed in BITMAP_FONTS.items():
            with self.subTest(font=name):
                lines = parse_fnt(os.path.join(FONTS, name))
                tags = [tag for tag, _ in lines]
                self.assertEqual(tags[:4], ["info", "common", "page", "chars"])
                common, page, count = lines[1][1], lines[2][1], lines[3][1]["count"][0]
                chars = {v["id"][0]: v for tag, v in lines if tag == "char"}
                self.assertEqual(len(chars), count)
                self.assertTrue({ord(c) for c in needed} <= set(chars), "a needed glyph is missing")
                pixels = read_png(os.path.join(FONTS, page["file"]))
                h, w = pixels.shape[:2]
                self.assertEqual((common["scaleW"][0], common["scaleH"][0]), (w, h))
                for code, c in chars.items():
                    x, y, cw, ch = c["x"][0], c["y"][0], c["width"][0], c["height"][0]
                    self.assertTrue(0 <= x and x + cw <= w and 0 <= y and y + ch <= h, chr(code))
                    self.assertGreater(c["xadvance"][0], 0, chr(code))
                    self.assertLessEqual(c["yoffset"][0] + ch, common["lineHeight"][0] + 4, chr(code))
                    if chr(code) in needed:
                        glyph = pixels[y:y + ch, x:x + cw, 3]
                        self.assertGreater(glyph.mean(), 40, f"{chr(code)!r} is blank")

    @unittest.skipUnless(all(os.path.exists(f.source) for f in TYPEFACES),
                         "the font packages are needed to regenerate")
    def test_regenerates_identically(self):
        with tempfile.TemporaryDirectory() as tmp:
            gen_fonts.generate(tmp)
            for folder, _, files in os.walk(os.path.join(tmp, "fonts")):
                for file in files:
                    made = os.path.join(folder, file)
                    committed = os.path.join(REPO_ROOT, os.path.relpath(made, tmp))
                    with open(made, "rb") as a, open(committed, "rb") as b:
                        self.assertEqual(a.read(), b.read(), f"{file} differs from the committed file")


if __name__ == "__main__":
    unittest.main()
