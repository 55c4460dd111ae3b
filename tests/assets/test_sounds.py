"""Music and effects: each one the game preloads exists, decodes, lasts as
its use needs and sits at the common loudness."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import numpy as np

from tests.assets import REPO_ROOT
import gen_sounds
from sound.music import TRACKS, render

MUSIC = ["menu", "theme_0", "theme_1", "theme_2", "theme_3", "theme_4"]
EFFECTS = ["andiem", "antienca", "bantrung", "bantrung_2", "bantruot", "bonus_time",
           "bonus_time_2", "catch_fail", "catch_success", "change_gun", "chon_sung", "click",
           "coin", "countdown", "finishmatch", "get_item", "get_item_2", "gold", "hetdan", "laze",
           "level_up_1", "level_up", "pop_up", "gun_0", "gun_1", "gun_2", "gun_3", "gun_4",
           "gun_5", "thua", "tick", "vohieuhoa", "win"]


def path_of(folder, name):
    return os.path.join(REPO_ROOT, "res", folder, name + ".mp3")


def stats(path):
    """Length in seconds, overall RMS and peak in dB, channels, as sox decodes them."""
    info = subprocess.run(["sox", "--i", path], check=True, capture_output=True, text=True).stdout
    out = subprocess.run(["sox", path, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    field = lambda label: float(re.search(rf"^{label}\s+(-?[\d.]+)", out, re.M).group(1))
    return {
        "seconds": field("Length s"),
        "rms": field("RMS lev dB"),
        "peak": field("Pk lev dB"),
        "channels": int(re.search(r"Channels\s*:\s*(\d)", info).group(1)),
        "rate": int(re.search(r"Sample Rate\s*:\s*(\d+)", info).group(1)),
    }


def mono_samples(path):
    raw = subprocess.run(["sox", path, "-t", "f32", "-c", "1", "-"], check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4")


@unittest.skipUnless(shutil.which("sox"), "sox (with libsox-fmt-mp3) decodes the files")
class SoundFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.music = {n: stats(path_of("theme", n)) for n in MUSIC}
        cls.effects = {n: stats(path_of("effect", n)) for n in EFFECTS}

    def test_music_loops_last_20_to_40_seconds_in_stereo(self):
        for name, s in self.music.items():
            self.assertTrue(20 <= s["seconds"] <= 40, f"{name}: {s['seconds']} s")
            self.assertEqual((s["channels"], s["rate"]), (2, 44100), name)

    def test_effects_are_short_and_mono(self):
        for name, s in self.effects.items():
            self.assertTrue(0.03 <= s["seconds"] <= 4.0, f"{name}: {s['seconds']} s")
            self.assertEqual((s["channels"], s["rate"]), (1, 44100), name)

    def test_loudness_is_levelled(self):
        for name, s in self.effects.items():
            self.assertTrue(-23 <= s["rms"] <= -14, f"{name}: RMS {s['rms']} dB")
            self.assertLess(s["peak"], -0.1, f"{name} clips")
        for name, s in self.music.items():
            self.assertTrue(-23 <= s["rms"] <= -18, f"{name}: RMS {s['rms']} dB")
            self.assertLess(s["peak"], -0.1, f"{name} clips")
        # Music sits under the effects so shots and coins stay audible.
        effect_rms = np.median([s["rms"] for s in self.effects.values()])
        self.assertLess(max(s["rms"] for s in self.music.values()), effect_rms)

    def test_guns_grow_heavier(self):
        lengths, centroids = [], []
        for level in range(6):
            x = mono_samples(path_of("effect", f"gun_{level}"))
            spectrum = np.abs(np.fft.rfft(x))
            freqs = np.fft.rfftfreq(len(x), 1 / 44100)
            lengths.append(self.effects[f"gun_{level}"]["seconds"])
            centroids.append(float(np.sum(freqs * spectrum) / np.sum(spectrum)))
        self.assertEqual(lengths, sorted(lengths), "a heavier gun rings longer")
        self.assertEqual(centroids, sorted(centroids, reverse=True), "a heavier gun sounds deeper")


class MusicSeamTest(unittest.TestCase):
    def test_loop_joins_at_a_zero_crossing(self):
        left, right = render(TRACKS[0])
        typical = np.median(np.abs(np.diff(left)))
        for channel in (left, right):
            seam = abs(channel[0] - channel[-1])
            self.assertLess(seam, 4 * typical + 1e-4, "a step at the loop point clicks")
        self.assertLess(abs(left[0]), 0.01)


@unittest.skipUnless(shutil.which("lame"), "lame is needed to regenerate")
class SoundGeneratorTest(unittest.TestCase):
    def test_names_cover_the_game_table_and_regenerate_identically(self):
        names = {path for path, _, _ in gen_sounds.jobs()}
        expected = {f"res/theme/{n}.mp3" for n in MUSIC} | {f"res/effect/{n}.mp3" for n in EFFECTS}
        self.assertEqual(names, expected)
        with tempfile.TemporaryDirectory() as tmp:
            gen_sounds.generate(tmp)
            for path in sorted(expected):
                with open(os.path.join(tmp, path), "rb") as a, open(os.path.join(REPO_ROOT, path), "rb") as b:
                    self.assertEqual(a.read(), b.read(), f"{path} differs from the committed file")


if __name__ == "__main__":
    unittest.main()
