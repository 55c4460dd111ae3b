"""The three typefaces the game names, each a freely licensed font from a
Debian package that covers every Vietnamese letter.

- "GROBOLD_0.TTF", money and titles: League Spartan Black, heavy and wide,
  so numbers read at a glance over moving fish.
- "UVNNhanNang_R.TTF", names, fees and the version: Quicksand Bold, round
  and friendly, still legible at size 20.
- "iciel Cadena.ttf", nearly every label, dialog and toast: Comfortaa Bold,
  rounded and stylish, yet plain enough for sentences.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Typeface:
    name: str       # file name under fonts/
    package: str    # Debian package that ships the source
    source: str     # installed font file
    copyright: str  # licence and copyright notice of the package


def _doc(package):
    return f"/usr/share/doc/{package}/copyright"


TYPEFACES = [
    Typeface("GROBOLD_0.TTF", "fonts-league-spartan",
             "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf",
             _doc("fonts-league-spartan")),
    Typeface("UVNNhanNang_R.TTF", "fonts-quicksand",
             "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", _doc("fonts-quicksand")),
    Typeface("iciel Cadena.ttf", "fonts-comfortaa",
             "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", _doc("fonts-comfortaa")),
]
