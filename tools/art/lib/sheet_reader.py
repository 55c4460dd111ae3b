"""Reading a format-2 sprite sheet back into whole pictures, the way the game's loader does."""

import os
import plistlib
import re

import numpy as np

from .png import read_png


def parse_numbers(text):
    """'{{2,64},{28,26}}' -> [2, 64, 28, 26]; spaces and fractions allowed."""
    return [float(v) for v in re.sub(r"[{}\s]", "", text).split(",")]


def read_plist(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def page_path(plist_path, plist):
    meta = plist.get("metadata", {})
    name = meta.get("textureFileName") or os.path.basename(os.path.splitext(plist_path)[0]) + ".png"
    return os.path.join(os.path.dirname(plist_path), name)


def frame_pixels(page, entry):
    """The trimmed pixels of one frame, un-rotated, and where they sit in the picture."""
    x, y, w, h = (int(v) for v in parse_numbers(entry["frame"]))
    if entry.get("rotated"):
        pixels = np.rot90(page[y:y + w, x:x + h], k=1)  # stored clockwise; turn back
    else:
        pixels = page[y:y + h, x:x + w]
    W, H = (int(v) for v in parse_numbers(entry["sourceSize"]))
    ox, oy = parse_numbers(entry["offset"])
    left = (W - w) / 2 + ox
    top = (H - h) / 2 - oy
    return pixels, int(left), int(top), W, H


def read_sheet(plist_path):
    """{frame name: RGBA picture at its source size} for every frame of the sheet."""
    plist = read_plist(plist_path)
    page = read_png(page_path(plist_path, plist))
    pictures = {}
    for name, entry in plist["frames"].items():
        pixels, left, top, W, H = frame_pixels(page, entry)
        picture = np.zeros((H, W, 4), dtype=np.uint8)
        picture[top:top + pixels.shape[0], left:left + pixels.shape[1]] = pixels
        pictures[name] = picture
    return pictures
