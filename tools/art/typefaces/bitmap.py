"""Bitmap fonts in the BMFont text format: each glyph drawn once with cairo
(gradient fill, dark outline, a soft top highlight), cropped, and shelved
into one page.
"""

import math
from dataclasses import dataclass

import numpy as np

from lib.canvas import draw_text, linear_gradient, new_canvas, set_font, to_rgba
from lib.errors import ResourceError

PAGE_WIDTH = 256
GAP = 2  # empty pixels between glyphs on the page, so filtering never bleeds


@dataclass(frozen=True)
class BitmapFont:
    name: str            # "canon_coin": writes fonts/canon_coin.fnt and .png
    characters: str
    family: str          # fontconfig family of the typeface to draw with
    size: int
    fill: tuple          # gradient stops, top to bottom
    outline: str
    outline_width: float
    tracking: int = 0    # extra advance after each glyph


@dataclass
class Glyph:
    char: str
    pixels: np.ndarray
    xoffset: int
    yoffset: int
    xadvance: int
    x: int = 0
    y: int = 0


def _metrics(font):
    surface, ctx = new_canvas(8, 8)
    set_font(ctx, font.size, font.family, bold=False)
    ascent, descent = ctx.font_extents()[:2]
    return ctx, ascent, descent


def draw_glyphs(font):
    """One cropped glyph per character; offsets are from the pen at the line top."""
    ctx, ascent, descent = _metrics(font)
    rim = int(math.ceil(font.outline_width))
    pad = rim + 2
    base = pad + int(math.ceil(ascent))
    cell_h = base + int(math.ceil(descent)) + pad
    # The line's top sits one outline above the ascent, so outlined glyphs
    # start at or below it.
    top = pad - rim
    line_height = cell_h - 2 * top
    glyphs = []
    for char in font.characters:
        advance = ctx.text_extents(char).x_advance
        if char == " ":
            glyphs.append(Glyph(char, None, 0, 0, int(round(advance)) + font.tracking))
            continue
        cell_w = int(math.ceil(advance)) + 2 * pad + font.size // 4
        surface, cell = new_canvas(cell_w, cell_h)
        fill = linear_gradient(0, base - ascent * 0.8, 0, base, font.fill)
        draw_text(cell, char, pad, base, font.size, fill=fill, outline=font.outline,
                  outline_width=font.outline_width, font=font.family, bold=False, align="left")
        rgba = to_rgba(surface)
        rows = np.nonzero(rgba[..., 3].any(axis=1))[0]
        cols = np.nonzero(rgba[..., 3].any(axis=0))[0]
        if len(rows) == 0:
            raise ResourceError(f"fonts/{font.name}.fnt", f"no glyph for {char!r} in {font.family}")
        y0, y1, x0, x1 = rows[0], rows[-1] + 1, cols[0], cols[-1] + 1
        glyphs.append(Glyph(char, rgba[y0:y1, x0:x1], int(x0 - pad), int(y0 - top),
                            int(round(advance + font.outline_width)) + font.tracking))
    return glyphs, line_height, base - top


def shelve(glyphs):
    """Place glyphs left to right in rows; returns the page height (a power of two)."""
    x = y = GAP
    row_h = 0
    for g in glyphs:
        if g.pixels is None:
            continue
        h, w = g.pixels.shape[:2]
        if x + w + GAP > PAGE_WIDTH:
            x, y, row_h = GAP, y + row_h + GAP, 0
        g.x, g.y = x, y
        x += w + GAP
        row_h = max(row_h, h)
    used = y + row_h + GAP
    return 1 << max(0, (used - 1).bit_length())


def build(font):
    """(fnt text, page RGBA) for a bitmap font."""
    glyphs, line_height, base = draw_glyphs(font)
    height = shelve(glyphs)
    page = np.zeros((height, PAGE_WIDTH, 4), dtype=np.uint8)
    lines = [
        f'info face="{font.family}" size={font.size} bold=1 italic=0 charset="" unicode=1 '
        f'stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing={GAP},{GAP} '
        f'outline={int(round(font.outline_width))}',
        f"common lineHeight={line_height} base={base} scaleW={PAGE_WIDTH} scaleH={height} "
        f"pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0",
        f'page id=0 file="{font.name}.png"',
        f"chars count={len(glyphs)}",
    ]
    for g in glyphs:
        w = h = 0
        if g.pixels is not None:
            h, w = g.pixels.shape[:2]
            page[g.y:g.y + h, g.x:g.x + w] = g.pixels
        lines.append(f"char id={ord(g.char)} x={g.x} y={g.y} width={w} height={h} "
                     f"xoffset={g.xoffset} yoffset={g.yoffset} xadvance={g.xadvance} "
                     f"page=0 chnl=15")
    return "\n".join(lines) + "\n", page


GOLD = ((0.0, "#fff7c2"), (0.35, "#ffd44a"), (0.75, "#f29a12"), (1.0, "#c86d00"))
ICE = ((0.0, "#ffffff"), (0.45, "#dff6ff"), (1.0, "#59c7f2"))

BITMAP_FONTS = [
    # Payout labels over killed fish: gold coins, brown rim.
    BitmapFont("canon_coin", " +0123456789", "League Spartan Black", 44, GOLD, "#6b3a00", 3.5, 1),
    # Gun costs on the gun-choice fan: white to sky blue, deep blue rim.
    BitmapFont("num_gun", " 0123456789", "League Spartan Black", 34, ICE, "#0b2a5c", 3.0, 1),
]
