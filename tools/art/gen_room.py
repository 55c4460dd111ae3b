#!/usr/bin/python3
"""The game room's art: the cannon and in-game sheets, plain room pictures,
the five skeleton animations, the three particle emitters, the room contact
sheets and the manifest of every name produced here."""

import os

from lib.errors import ResourceError
from lib.io import atomic_write
from lib.plist import write_plist
from lib.png import encode_png, write_png
from lib.sheet import write_sheet
from room import cannons, contact, effects, panels, particles, plain, skeletons

CANON_SHEET = "res/hd/canon.plist"
INGAME_SHEET = "res/hd/ingame.plist"
MANIFEST = "tools/art/manifest/room.txt"


def _produce(name, make):
    """Run `make()`, reporting any failure as the resource `name`."""
    try:
        return make()
    except ResourceError:
        raise
    except Exception as e:  # a drawing or encoding fault: say which resource it hit
        raise ResourceError(name, f"{type(e).__name__}: {e}") from e


def ingame_frames():
    """The in-game sheet's frames; a name drawn twice is a mistake, not an override."""
    out = {}
    for part in (effects, panels):
        for name, rgba in part.frames().items():
            if name in out:
                raise ResourceError(name, "drawn twice for the in-game sheet")
            out[name] = rgba
    return out


def generate(root):
    path = lambda rel: os.path.join(root, rel)  # noqa: E731
    canon = _produce(CANON_SHEET, cannons.frames)
    ingame = _produce(INGAME_SHEET, ingame_frames)
    _produce(CANON_SHEET, lambda: write_sheet(path(CANON_SHEET), canon))
    _produce(INGAME_SHEET, lambda: write_sheet(path(INGAME_SHEET), ingame))

    files = _produce("room pictures", plain.files)
    for rel, rgba in sorted(files.items()):
        _produce(rel, lambda: write_png(path(rel), rgba))

    for name, build in sorted(skeletons.SKELETONS.items()):
        json_bytes, atlas_bytes, page = _produce(f"res/hd/{name}.json", build)
        page_bytes = _produce(f"res/hd/{name}.png", lambda: encode_png(page))
        atomic_write(path(f"res/hd/{name}.png"), page_bytes)
        atomic_write(path(f"res/hd/{name}.atlas"), atlas_bytes)
        atomic_write(path(f"res/hd/{name}.json"), json_bytes)

    for name in sorted(particles.EMITTERS):
        data, texture_name, pixels = _produce(name, lambda: particles.emitter(name))
        _produce(texture_name, lambda: write_png(path("res/hd/" + texture_name), pixels))
        _produce(name, lambda: write_plist(path("res/hd/" + name), data))

    laser, freeze = files["res/hd/kamehameha.png"], files["res/cross/broken-freeze.png"]
    sheets = {
        "docs/art/room_cannons.png": lambda: contact.cannons_sheet(canon),
        "docs/art/room_effects.png": lambda: contact.effects_sheet(ingame, laser, freeze),
        "docs/art/room_mock.png": lambda: contact.mock_room(canon, ingame, laser),
    }
    for rel, make in sheets.items():
        rgba = _produce(rel, make)
        _produce(rel, lambda: write_png(path(rel), rgba))

    atomic_write(path(MANIFEST), manifest_text(canon, ingame, files).encode("utf-8"))


def manifest_text(canon, ingame, files):
    """Every name the game loads from this area: frames with their sheet, then file paths."""
    lines = [f"{name}\t{CANON_SHEET}" for name in sorted(canon)]
    lines += [f"{name}\t{INGAME_SHEET}" for name in sorted(ingame)]
    lines += [CANON_SHEET, INGAME_SHEET]
    lines += sorted(files)
    for name in sorted(skeletons.SKELETONS):
        lines += [f"res/hd/{name}.json", f"res/hd/{name}.atlas"]
    lines += sorted(particles.EMITTERS)
    return "\n".join(lines) + "\n"
