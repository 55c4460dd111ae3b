"""A small deterministic PNG codec for 8-bit RGBA images held in numpy arrays.

The writer emits only IHDR, IDAT and IEND (no time or text chunks) and
compresses at zlib level 9, so the same pixels always give the same bytes.
Each row uses the None, Sub or Up filter, whichever looks smallest; all three
decode with whole-row numpy operations, which keeps reading fast.
"""

import struct
import zlib

import numpy as np

from .io import atomic_write

_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind: bytes, data: bytes) -> bytes:
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def _filtered_rows(rgba):
    h, w, _ = rgba.shape
    rows = rgba.reshape(h, w * 4)
    left = np.zeros_like(rows)
    left[:, 4:] = rows[:, :-4]
    above = np.zeros_like(rows)
    above[1:] = rows[:-1]
    candidates = np.stack([rows, rows - left, rows - above])  # uint8 wraps mod 256
    # Score each candidate row by the sum of its bytes read as signed values.
    cost = np.abs(candidates.view(np.int8).astype(np.int32)).sum(axis=2)
    choice = cost.argmin(axis=0)
    out = np.empty((h, w * 4 + 1), dtype=np.uint8)
    out[:, 0] = choice
    out[:, 1:] = candidates[choice, np.arange(h)]
    return out


def encode_png(rgba) -> bytes:
    rgba = np.ascontiguousarray(rgba)
    if rgba.dtype != np.uint8 or rgba.ndim != 3 or rgba.shape[2] != 4:
        raise ValueError(f"expected an H x W x 4 uint8 array, got {rgba.dtype} {rgba.shape}")
    h, w, _ = rgba.shape
    if h == 0 or w == 0:
        raise ValueError("an image needs at least one pixel")
    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    data = zlib.compress(_filtered_rows(rgba).tobytes(), 9)
    return _SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", data) + _chunk(b"IEND", b"")


def write_png(path, rgba):
    """Write straight-alpha RGBA pixels (H x W x 4, uint8) to `path`."""
    atomic_write(path, encode_png(rgba))


def _paeth_row(row, prev, bpp):
    out = row.astype(np.int32)
    prev = prev.astype(np.int32)
    for i in range(len(out)):
        a = out[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        p = a + b - c
        pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
        out[i] = (out[i] + pred) & 0xFF
    return out.astype(np.uint8)


def _average_row(row, prev, bpp):
    out = row.astype(np.int32)
    prev = prev.astype(np.int32)
    for i in range(len(out)):
        a = out[i - bpp] if i >= bpp else 0
        out[i] = (out[i] + (a + prev[i]) // 2) & 0xFF
    return out.astype(np.uint8)


def read_png(path):
    """Read an 8-bit, non-interlaced grey, grey+alpha, RGB or RGBA PNG as H x W x 4 RGBA."""
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:8] != _SIGNATURE:
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(blob):
        (length,) = struct.unpack(">I", blob[pos:pos + 4])
        kind = blob[pos + 4:pos + 8]
        data = blob[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", data)
        elif kind == b"IDAT":
            idat.append(data)
        elif kind == b"IEND":
            break
    w, h, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"{path}: unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    raw = np.frombuffer(zlib.decompress(b"".join(idat)), dtype=np.uint8).reshape(h, w * channels + 1)
    pixels = np.zeros((h, w * channels), dtype=np.uint8)
    prev = np.zeros(w * channels, dtype=np.uint8)
    for y in range(h):
        kind, row = raw[y, 0], raw[y, 1:]
        if kind == 0:
            cur = row.copy()
        elif kind == 1:
            cur = (np.cumsum(row.reshape(w, channels).astype(np.uint32), axis=0) & 0xFF).astype(np.uint8).ravel()
        elif kind == 2:
            cur = row + prev
        elif kind == 3:
            cur = _average_row(row, prev, channels)
        elif kind == 4:
            cur = _paeth_row(row, prev, channels)
        else:
            raise ValueError(f"{path}: bad filter type {kind} in row {y}")
        pixels[y] = cur
        prev = cur
    pixels = pixels.reshape(h, w, channels)
    if channels == 4:
        return pixels
    rgba = np.full((h, w, 4), 255, dtype=np.uint8)
    if channels in (1, 2):
        rgba[..., :3] = pixels[..., :1]
    else:
        rgba[..., :3] = pixels
    if channels == 2:
        rgba[..., 3] = pixels[..., 1]
    return rgba
