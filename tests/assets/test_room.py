"""The room's resources: every name resolves, skeletons and emitters are whole, and the output is reproducible."""

import base64
import gzip
import json
import os
import plistlib
import tempfile
import unittest
from unittest import mock

from tests.assets import REPO_ROOT
import gen_room
from lib.errors import ResourceError
from lib.png import read_png
from lib.sheet_reader import parse_numbers, read_plist
from room import effects

MANIFEST = os.path.join(REPO_ROOT, "tools", "art", "manifest", "room.txt")
SEARCH_PATHS = ("", "res/hd/", "res/cross/")
SKELETONS = ("bom", "thunder", "tronsang", "nguloi", "thangiao")
EMITTERS = ("particle_sys_blister.plist", "particle_texture.plist", "particle_kamehameha.plist")

# Names the room code loads, written out from how it uses them (numbered runs as ranges).
ROOM_FRAMES = (
    [f"new_gun{i}.png" for i in range(7, 13)] + [f"choice_gun{i}.png" for i in range(7, 13)]
    + [f"new_bullet_{i}.png" for i in range(7, 13)] + [f"new_net_{i}.png" for i in range(7, 13)]
    + ["shooting_base.png"] + [f"shooting_base{i}.png" for i in range(2, 6)]
    + ["fire_neon", "luoichonsung.png", "avatar_boder.png", "till_gun.png", "muikhoan.png"]
    + [f"khoan{i}.png" for i in range(1, 11)] + [f"cauvong{i}.png" for i in range(1, 8)]
    + [f"effect_item_{i}.png" for i in range(1, 5)]
    + [f"{p}{i}.png" for p in ("tex", "ico", "emo") for i in range(1, 7)]
    + ["bubble_white.png", "bubble_yellow.png", "bubble3.png", "tamngam.png", "effect1.png", "duongnoi.png",
       "ngongiao.png", "box_1.png", "box_2.png", "frame.png", "item_loader.png", "icon_chat.png", "button_back.png",
       "khungchat.png", "text_location.png", "arrow_location.png", "antiencavang.png", "ancathantai.png",
       "boder_avatar.png", "info_player.png", "levelup.png", "ketqua_chienthang.png", "ketqua_thatbai.png",
       "text_dangdoi.png"]
    + [f"rank{i}.png" for i in range(1, 5)]
)


def read_manifest():
    frames, files = {}, []
    with open(MANIFEST, encoding="utf-8") as f:
        for line in f.read().splitlines():
            name, _, sheet = line.partition("\t")
            if sheet:
                frames[name] = sheet
            else:
                files.append(name)
    return frames, files


def resolve(name):
    """The path a plain name loads from, through the search paths, or None."""
    for prefix in SEARCH_PATHS:
        path = os.path.join(REPO_ROOT, prefix + name)
        if os.path.isfile(path):
            return path
    return None


class ManifestTest(unittest.TestCase):
    def test_every_manifest_name_resolves(self):
        frames, files = read_manifest()
        sheets = {}
        for name, sheet in sorted(frames.items()):
            with self.subTest(frame=name):
                if sheet not in sheets:
                    sheets[sheet] = read_plist(os.path.join(REPO_ROOT, sheet))
                self.assertIn(name, sheets[sheet]["frames"])
        for name in files:
            with self.subTest(file=name):
                self.assertIsNotNone(resolve(name), name)

    def test_room_names_are_in_a_room_sheet(self):
        frames, _ = read_manifest()
        for name in ROOM_FRAMES:
            with self.subTest(frame=name):
                self.assertIn(frames.get(name), (gen_room.CANON_SHEET, gen_room.INGAME_SHEET))

    def test_no_other_area_produces_a_room_frame(self):
        # The frame cache keeps one picture per name, so a name in two sheets loses one of them.
        frames, _ = read_manifest()
        folder = os.path.dirname(MANIFEST)
        for other in sorted(os.listdir(folder)):
            if other == os.path.basename(MANIFEST) or not other.endswith(".txt"):
                continue
            with open(os.path.join(folder, other), encoding="utf-8") as f:
                names = {line.split("\t")[0] for line in f.read().splitlines()}
            with self.subTest(manifest=other):
                self.assertEqual(sorted(names & set(frames)), [])

    def test_sheet_frames_lie_inside_their_pages(self):
        for sheet in (gen_room.CANON_SHEET, gen_room.INGAME_SHEET):
            plist = read_plist(os.path.join(REPO_ROOT, sheet))
            pw, ph = (int(v) for v in parse_numbers(plist["metadata"]["size"]))
            self.assertLessEqual(max(pw, ph), 2048)
            self.assertEqual(read_png(os.path.join(REPO_ROOT, "res/hd", plist["metadata"]["textureFileName"])).shape[:2], (ph, pw))
            for name, entry in plist["frames"].items():
                x, y, w, h = parse_numbers(entry["frame"])
                if entry["rotated"]:
                    w, h = h, w
                with self.subTest(sheet=sheet, frame=name):
                    self.assertTrue(x >= 0 and y >= 0 and x + w <= pw and y + h <= ph)


def read_atlas(path):
    """{region name: {key: [values]}} and the page's (name, size) from a one-page 3.8 atlas."""
    with open(path, encoding="utf-8") as f:
        lines = [line.strip() for line in f.read().splitlines()]
    body = [line for line in lines if line]
    page, regions, current = body[0], {}, None
    size = None
    for line in body[1:]:
        if ":" not in line:
            current = regions.setdefault(line, {})
            continue
        key, value = (part.strip() for part in line.split(":", 1))
        values = [v.strip() for v in value.split(",")]
        if current is None:
            if key == "size":
                size = tuple(int(v) for v in values)
        else:
            current[key] = values
    return page, size, regions


class SkeletonTest(unittest.TestCase):
    def test_skeletons_name_only_what_exists(self):
        for name in SKELETONS:
            with self.subTest(skeleton=name):
                with open(os.path.join(REPO_ROOT, f"res/hd/{name}.json"), encoding="utf-8") as f:
                    doc = json.load(f)
                page, size, regions = read_atlas(os.path.join(REPO_ROOT, f"res/hd/{name}.atlas"))
                self.assertEqual(read_png(os.path.join(REPO_ROOT, "res/hd", page)).shape[1::-1], size)
                for region, keys in regions.items():
                    x, y = (int(v) for v in keys["xy"])
                    w, h = (int(v) for v in keys["size"])
                    self.assertTrue(x + w <= size[0] and y + h <= size[1], region)

                self.assertTrue(doc["skeleton"]["spine"].startswith("3.8"))
                bones = set()
                for i, b in enumerate(doc["bones"]):
                    if i == 0:
                        self.assertNotIn("parent", b)
                    else:
                        self.assertIn(b["parent"], bones, "parent listed after child: " + b["name"])
                    bones.add(b["name"])
                slots = {s["name"]: s for s in doc["slots"]}
                for slot in slots.values():
                    self.assertIn(slot["bone"], bones)
                skin = {s["name"]: s for s in doc["skins"]}["default"]["attachments"]
                for slot_name, entries in skin.items():
                    self.assertIn(slot_name, slots)
                    for att_name, att in entries.items():
                        self.assertIn(att.get("path", att_name), regions)
                for slot in slots.values():
                    if "attachment" in slot:
                        self.assertIn(slot["attachment"], skin[slot["name"]])

                self.assertIn(name, doc["animations"], "the room plays the animation named like the skeleton")
                anim = doc["animations"][name]
                for bone_name, timelines in anim.get("bones", {}).items():
                    self.assertIn(bone_name, bones)
                    self.assertLessEqual(set(timelines), {"rotate", "translate", "scale", "shear"})
                for slot_name, timelines in anim.get("slots", {}).items():
                    self.assertIn(slot_name, slots)
                    for k in timelines.get("attachment", []):
                        if k["name"] is not None:
                            self.assertIn(k["name"], skin[slot_name])
                for timelines in list(anim.get("bones", {}).values()) + list(anim.get("slots", {}).values()):
                    for keys in timelines.values():
                        times = [k.get("time", 0) for k in keys]
                        self.assertEqual(times, sorted(times), "keys out of time order")


class EmitterTest(unittest.TestCase):
    KEYS = ("emitterType", "maxParticles", "duration", "particleLifespan", "particleLifespanVariance",
            "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
            "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance",
            "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
            "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
            "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
            "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
            "sourcePositionVariancex", "sourcePositionVariancey", "maxRadius", "minRadius", "rotatePerSecond",
            "blendFuncSource", "blendFuncDestination", "textureFileName")
    BLEND_FACTORS = {0, 1, 768, 769, 770, 771, 772, 773, 774, 775, 776}

    def test_emitters_parse_and_carry_their_keys_and_texture(self):
        for name in EMITTERS:
            with self.subTest(emitter=name):
                path = resolve(name)
                self.assertIsNotNone(path)
                with open(path, "rb") as f:
                    data = plistlib.load(f)
                self.assertEqual(sorted(set(self.KEYS) - set(data)), [])
                self.assertGreater(data["particleLifespan"], 0, "emission rate divides by the lifespan")
                self.assertGreater(data["maxParticles"], 0)
                self.assertLessEqual({data["blendFuncSource"], data["blendFuncDestination"]}, self.BLEND_FACTORS)
                embedded = base64.b64decode(data["textureImageData"])
                self.assertEqual(embedded[:2], b"\x1f\x8b", "embedded texture must be gzip")
                self.assertEqual(gzip.decompress(embedded)[:8], b"\x89PNG\r\n\x1a\n")
                self.assertTrue(os.path.isfile(os.path.join(os.path.dirname(path), data["textureFileName"])))


class GeneratorTest(unittest.TestCase):
    def test_a_second_run_reproduces_the_committed_files(self):
        with tempfile.TemporaryDirectory() as root:
            gen_room.generate(root)
            written = []
            for folder, _, names in os.walk(root):
                written += [os.path.relpath(os.path.join(folder, n), root) for n in names]
            self.assertIn("res/hd/canon.plist", written)
            for rel in sorted(written):
                with self.subTest(file=rel):
                    with open(os.path.join(root, rel), "rb") as a, open(os.path.join(REPO_ROOT, rel), "rb") as b:
                        self.assertEqual(a.read(), b.read(), f"{rel} differs from the committed file")

    def test_a_failing_picture_names_its_sheet_and_leaves_old_files(self):
        with tempfile.TemporaryDirectory() as root:
            sheet = os.path.join(root, gen_room.INGAME_SHEET)
            os.makedirs(os.path.dirname(sheet))
            with open(sheet, "wb") as f:
                f.write(b"good")
            with mock.patch.object(effects, "bubble", side_effect=ValueError("no paint")):
                with self.assertRaises(ResourceError) as caught:
                    gen_room.generate(root)
            self.assertEqual(caught.exception.name, gen_room.INGAME_SHEET)
            self.assertIn("no paint", caught.exception.reason)
            with open(sheet, "rb") as f:
                self.assertEqual(f.read(), b"good")


if __name__ == "__main__":
    unittest.main()
