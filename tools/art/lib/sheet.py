"""Sprite sheets: trim, pack and write a page PNG with its XML property list (format 2).

Geometry written for each frame:
  frame            atlas rect of the trimmed pixels, size given unrotated
  rotated          true when the pixels are stored turned 90 degrees clockwise,
                   so trimmed pixel (px, py) sits at atlas (x + h - 1 - py, y + px)
  sourceColorRect  the trimmed rect inside the original picture (y down)
  offset           centre of the trimmed rect minus centre of the picture (y up)
  sourceSize       the original picture size
Trimming keeps the margins on both sides of an axis equal in parity, so
offsets are always whole numbers.
"""

import os

import numpy as np

from .errors import ResourceError
from .io import atomic_write
from .packer import pack
from .plist import plist_bytes
from .png import encode_png

PADDING = 2  # transparent pixels between frames and around the page edge, against filtering bleed


def _check_frame(name, rgba):
    if not isinstance(rgba, np.ndarray) or rgba.dtype != np.uint8 or rgba.ndim != 3 or rgba.shape[2] != 4 \
            or 0 in rgba.shape:
        got = f"{rgba.dtype} {rgba.shape}" if isinstance(rgba, np.ndarray) else type(rgba).__name__
        raise ResourceError(name, f"frame must be a non-empty H x W x 4 uint8 array, got {got}")


def _trim_rect(rgba):
    """(x, y, w, h) of the visible pixels, widened so that (W - w) and (H - h) are even."""
    H, W, _ = rgba.shape
    alpha = rgba[..., 3] > 0
    cols, rows = np.flatnonzero(alpha.any(axis=0)), np.flatnonzero(alpha.any(axis=1))
    if len(cols) == 0:
        # Nothing visible: keep the smallest centred rect with even margins.
        w, h = 2 - W % 2, 2 - H % 2
        return (W - w) // 2, (H - h) // 2, w, h
    spans = []
    for first, last, size in ((cols[0], cols[-1] + 1, W), (rows[0], rows[-1] + 1, H)):
        if (size - (last - first)) % 2:
            if last < size:
                last += 1
            else:
                first -= 1
        spans.append((int(first), int(last)))
    (x0, x1), (y0, y1) = spans
    return x0, y0, x1 - x0, y1 - y0


def _page_sizes(max_size):
    sizes = []
    side = 16
    sides = []
    while side <= max_size:
        sides.append(side)
        side *= 2
    for w in sides:
        for h in sides:
            sizes.append((w * h, max(w, h), -w, w, h))
    return [(w, h) for *_, w, h in sorted(sizes)]


def _fmt_rect(x, y, w, h):
    return "{{%d,%d},{%d,%d}}" % (x, y, w, h)


def _fmt_pair(a, b):
    return "{%d,%d}" % (a, b)


def build_sheet(sheet_name, page_name, frames, rotate=True, trim=True, max_size=2048):
    """Pack `frames` {name: rgba} for the page file `page_name`; returns (page pixels, plist dict).

    Raises ResourceError naming the frame or, when the page overflows, `sheet_name`.
    """
    if not frames:
        raise ResourceError(sheet_name, "a sheet needs at least one frame")
    names = sorted(frames)
    rects = {}
    for name in names:
        rgba = frames[name]
        _check_frame(name, rgba)
        rects[name] = _trim_rect(rgba) if trim else (0, 0, rgba.shape[1], rgba.shape[0])
        w, h = rects[name][2:]
        if max(w, h) + 2 * PADDING > max_size:
            raise ResourceError(name, f"trimmed size {w} x {h} does not fit a {max_size} x {max_size} page")

    # Biggest first packs tightest; the name breaks ties so the layout never varies.
    order = sorted(names, key=lambda n: (-max(rects[n][2:]), -rects[n][2] * rects[n][3], n))
    boxes = [(rects[n][2] + PADDING, rects[n][3] + PADDING) for n in order]
    for page_w, page_h in _page_sizes(max_size):
        placements = pack(boxes, page_w - PADDING, page_h - PADDING, rotate)
        if placements is not None:
            break
    else:
        raise ResourceError(sheet_name, f"{len(frames)} frames do not fit on one {max_size} x {max_size} page")

    page = np.zeros((page_h, page_w, 4), dtype=np.uint8)
    entries = {}
    for name, (x, y, rotated) in zip(order, placements):
        x, y = x + PADDING, y + PADDING
        sx, sy, w, h = rects[name]
        H, W = frames[name].shape[:2]
        pixels = frames[name][sy:sy + h, sx:sx + w]
        if rotated:
            pixels = np.rot90(pixels, k=-1)  # clockwise
        page[y:y + pixels.shape[0], x:x + pixels.shape[1]] = pixels
        entries[name] = {
            "frame": _fmt_rect(x, y, w, h),
            "offset": _fmt_pair(sx + (w - W) // 2, (H - h) // 2 - sy),
            "rotated": bool(rotated),
            "sourceColorRect": _fmt_rect(sx, sy, w, h),
            "sourceSize": _fmt_pair(W, H),
        }
    plist = {
        "frames": entries,
        "metadata": {
            "format": 2,
            "realTextureFileName": page_name,
            "size": _fmt_pair(page_w, page_h),
            "textureFileName": page_name,
        },
    }
    return page, plist


def write_sheet(plist_path, frames, rotate=True, trim=True, max_size=2048):
    """Write `plist_path` and its page (same base name, ".png") from {frame name: RGBA array}.

    Everything is built in memory first, so a frame that cannot be packed leaves
    the files on disk untouched.
    """
    base = os.path.splitext(plist_path)[0]
    page_name = os.path.basename(base) + ".png"
    page, plist = build_sheet(plist_path, page_name, frames, rotate, trim, max_size)
    png_data = encode_png(page)
    plist_data = plist_bytes(plist)
    atomic_write(base + ".png", png_data)
    atomic_write(plist_path, plist_data)
