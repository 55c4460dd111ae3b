"""Writes the music loops under res/theme/ and the effects under res/effect/."""

import os
import subprocess
from concurrent.futures import ProcessPoolExecutor

import numpy as np

from lib.errors import ResourceError
from lib.io import atomic_write
from sound.effects import EFFECTS
from sound.encode import EFFECT_LAME, EFFECT_RMS_DB, MUSIC_LAME, MUSIC_RMS_DB, level, mp3_bytes
from sound.music import TRACKS, render


def effect_mp3(name):
    return mp3_bytes([level(EFFECTS[name](), EFFECT_RMS_DB)], EFFECT_LAME)


def music_mp3(track):
    left, right = render(track)
    # One gain for both channels keeps the stereo picture.
    both = level(np.concatenate([left, right]), MUSIC_RMS_DB)
    return mp3_bytes([both[:len(left)], both[len(left):]], MUSIC_LAME)


def jobs():
    for track in TRACKS:
        yield f"res/theme/{track.name}.mp3", music_mp3, track
    for name in sorted(EFFECTS):
        yield f"res/effect/{name}.mp3", effect_mp3, name


def generate(root):
    work = list(jobs())
    with ProcessPoolExecutor() as pool:
        futures = [(path, pool.submit(make, arg)) for path, make, arg in work]
        for path, future in futures:
            try:
                data = future.result()
            except FileNotFoundError as e:
                raise ResourceError(path, f"{e.filename} is not installed (apt-get install lame)")
            except subprocess.CalledProcessError as e:
                raise ResourceError(path, "lame failed: " + e.stderr.decode(errors="replace").strip())
            atomic_write(os.path.join(root, path), data)
