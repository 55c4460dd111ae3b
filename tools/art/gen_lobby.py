#!/usr/bin/python3
"""Login, loading, lobby and dialog art: the sheets sprites and lobby, plain pictures, contact sheets."""

import os

from lib.errors import ResourceError
from lib.io import atomic_write
from lib.png import encode_png
from lib.sheet import write_sheet
from lobby import catalogue, contact

SHEETS = (("res/hd/sprites.plist", catalogue.SPRITES), ("res/hd/lobby.plist", catalogue.LOBBY))
MANIFEST = "tools/art/manifest/lobby.txt"


def draw(name, painter):
    """Run one drawing function; a failure names the picture it was drawing."""
    try:
        return painter()
    except ResourceError:
        raise
    except Exception as e:  # noqa: BLE001 - any drawing fault becomes a named resource failure
        raise ResourceError(name, f"{type(e).__name__}: {e}") from e


def draw_all(table):
    return {name: draw(name, table[name]) for name in sorted(table)}


def manifest_lines():
    lines = [f"{name}\t{sheet}" for sheet, table in SHEETS for name in sorted(table)]
    for path in sorted(catalogue.FILES):
        lines.append(os.path.basename(path) if path in catalogue.BARE_NAMES else path)
    return lines


def generate(root):
    # Draw everything before writing anything, so a failure leaves the old files in place.
    sheets = [(path, draw_all(table)) for path, table in SHEETS]
    files = draw_all(catalogue.FILES)
    pictures = {name: pixels for _, frames in sheets for name, pixels in frames.items()}
    pictures.update(files)
    boards = contact.contact_sheets(pictures)

    for path, frames in sheets:
        write_sheet(os.path.join(root, path), frames)
    for path, pixels in sorted(files.items()):
        atomic_write(os.path.join(root, path), encode_png(pixels))
    for path, pixels in sorted(boards.items()):
        atomic_write(os.path.join(root, path), encode_png(pixels))
    atomic_write(os.path.join(root, MANIFEST), ("\n".join(manifest_lines()) + "\n").encode())
