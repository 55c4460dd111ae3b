"""Writes the text table res/cross/strings_vn.plist."""

import os
import unicodedata

from lib.errors import ResourceError
from lib.plist import write_plist
from texts.vietnamese import TEXTS

OUTPUT = "res/cross/strings_vn.plist"
KEYS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "texts", "keys.txt")


def game_keys():
    """The keys the game code looks up, in the order it declares them."""
    with open(KEYS_FILE, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip()]


def table():
    keys = game_keys()
    missing = [k for k in keys if not TEXTS.get(k, "").strip()]
    if missing:
        raise ResourceError(OUTPUT, "no text for " + ", ".join(missing))
    unknown = sorted(set(TEXTS) - set(keys))
    if unknown:
        raise ResourceError(OUTPUT, "texts for keys the game never uses: " + ", ".join(unknown))
    # Decomposed accents render as loose marks in some fonts.
    decomposed = [k for k in keys if unicodedata.normalize("NFC", TEXTS[k]) != TEXTS[k]]
    if decomposed:
        raise ResourceError(OUTPUT, "texts not in precomposed form: " + ", ".join(decomposed))
    return {k: TEXTS[k] for k in keys}


def generate(root):
    write_plist(os.path.join(root, OUTPUT), table())
