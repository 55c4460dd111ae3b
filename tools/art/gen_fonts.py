"""Copies the game's three typefaces into fonts/ with their licences, and
draws the bitmap fonts fonts/canon_coin.fnt and fonts/num_gun.fnt."""

import os

from lib.errors import ResourceError
from lib.io import atomic_write
from lib.png import write_png
from typefaces.bitmap import BITMAP_FONTS, build
from typefaces.choices import TYPEFACES


def read_installed(path, package, resource):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        raise ResourceError(resource, f"{path} is missing (apt-get install {package})")


def generate(root):
    for face in TYPEFACES:
        resource = f"fonts/{face.name}"
        atomic_write(os.path.join(root, resource), read_installed(face.source, face.package, resource))
        licence = f"fonts/LICENSES/{face.name}.txt"
        notice = read_installed(face.copyright, face.package, licence)
        header = (f"{face.name} is {os.path.basename(face.source)} from the Debian package "
                  f"{face.package}, copied unchanged.\n\n").encode()
        atomic_write(os.path.join(root, licence), header + notice)
    for font in BITMAP_FONTS:
        text, page = build(font)
        write_png(os.path.join(root, "fonts", font.name + ".png"), page)
        atomic_write(os.path.join(root, "fonts", font.name + ".fnt"), text.encode())
