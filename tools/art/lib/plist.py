"""XML property lists written the same way every time."""

import plistlib

from .io import atomic_write


def plist_bytes(value) -> bytes:
    return plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)


def write_plist(path, value):
    atomic_write(path, plist_bytes(value))
