"""The desktop icon: the lobby's mascot fish swimming in a tile of sea with a gold rim.

Drawn once as vector paths (no blurs, no pasted pixels), so the same drawing
becomes the two PNG sizes the icon theme wants and a scalable SVG.
"""

import io
import os
import re

import cairo

from lib.canvas import gold_trim, to_rgba
from lib.errors import ResourceError
from lib.io import atomic_write
from lib.png import encode_png
from lobby import cartoon_fish
from lib.paint import (BROWN, LOBBY_GLINT_WAIST, bubble, glow_disc, hex_of, mix, rgb, rounded_rect, seaweed, sparkle,
                       vertical)

SIZE = 512  # the drawing's own units; the smaller picture scales it down
PNGS = {256: "packaging/icons/reefa-256.png", 512: "packaging/icons/reefa-512.png"}
SVG = "packaging/icons/reefa.svg"

# The tile leaves a margin, as icons in a theme do, so it does not look larger than its neighbours.
MARGIN, RADIUS, RIM = 28, 104, 14
SURFACE, MIDDLE, DEEP, SAND = "#3fd6e6", "#0a6f9e", "#06204a", "#e9c98a"


def _tile(ctx):
    rounded_rect(ctx, MARGIN, MARGIN, SIZE - 2 * MARGIN, SIZE - 2 * MARGIN, RADIUS)


def _rays(ctx):
    for x, width, lean, alpha in ((70, 60, 70, 0.22), (190, 44, 110, 0.18), (300, 70, 90, 0.2), (420, 40, 60, 0.14)):
        ctx.move_to(x, MARGIN)
        ctx.line_to(x + width, MARGIN)
        ctx.line_to(x + width * 1.8 + lean, SIZE * 0.8)
        ctx.line_to(x + lean, SIZE * 0.8)
        ctx.close_path()
        ctx.set_source(vertical(ctx, MARGIN, SIZE * 0.8, [(0, "#ffffff", alpha), (1, "#ffffff", 0)]))
        ctx.fill()


def _floor(ctx):
    bottom = SIZE - MARGIN
    ctx.move_to(MARGIN, bottom - 70)
    ctx.curve_to(150, bottom - 110, 260, bottom - 40, 360, bottom - 78)
    ctx.curve_to(420, bottom - 100, 460, bottom - 90, SIZE - MARGIN, bottom - 70)
    ctx.line_to(SIZE - MARGIN, bottom)
    ctx.line_to(MARGIN, bottom)
    ctx.close_path()
    ctx.set_source(vertical(ctx, bottom - 110, bottom, [(0, hex_of(mix(SAND, "#ffffff", 0.2))), (0.6, SAND),
                                                        (1, hex_of(mix(SAND, DEEP, 0.45)))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(BROWN, 0.55))
    ctx.set_line_width(4)
    ctx.stroke()
    # Seaweed at both sides of the floor.
    for x, height, lean in ((82, 150, 22), (112, 104, -18), (420, 130, -24)):
        seaweed(ctx, x, bottom - 50, height, lean, width=13)


def _bubbles(ctx):
    for bx, by, br in ((392, 150, 20), (428, 104, 13), (404, 70, 8), (120, 130, 10)):
        bubble(ctx, bx, by, br, rim_width=3)


def draw(ctx):
    """The icon on a SIZE x SIZE context."""
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    # A shadow under the tile, as two soft offset copies (a blur would not stay vector).
    for grow, alpha in ((6, 0.12), (2, 0.18)):
        rounded_rect(ctx, MARGIN - grow + 4, MARGIN - grow + 10, SIZE - 2 * MARGIN + 2 * grow,
                     SIZE - 2 * MARGIN + 2 * grow, RADIUS + grow)
        ctx.set_source_rgba(*rgb("#021024", alpha))
        ctx.fill()

    ctx.save()
    _tile(ctx)
    ctx.clip()
    ctx.set_source(vertical(ctx, MARGIN, SIZE - MARGIN, [(0, SURFACE), (0.5, MIDDLE), (1, DEEP)]))
    ctx.paint()
    _rays(ctx)
    _floor(ctx)
    _bubbles(ctx)
    glow_disc(ctx, 250, 250, 190, "#fff2a8", 0.35)
    cartoon_fish.draw(ctx, 258, 252, 370, phase=0.1)
    ctx.restore()

    _tile(ctx)
    gold_trim(ctx, RIM)
    ctx.new_path()
    sparkle(ctx, SIZE - MARGIN - 46, MARGIN + 40, 30, alpha=0.95, waist=LOBBY_GLINT_WAIST)


def png(size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    ctx.scale(size / SIZE, size / SIZE)
    draw(ctx)
    return encode_png(to_rgba(surface))


def svg():
    out = io.BytesIO()
    surface = cairo.SVGSurface(out, SIZE, SIZE)
    surface.set_document_unit(cairo.SVGUnit.PX)
    draw(cairo.Context(surface))
    surface.finish()
    # Cairo numbers the drawing's group after every surface the process made before it; a fixed
    # name keeps the file the same whatever the generator drew first.
    data, count = re.subn(rb'<g id="surface\d+">', b'<g id="icon">', out.getvalue())
    if count != 1:
        raise ResourceError(SVG, f"expected one top-level group in cairo's SVG, found {count}")
    return data


def generate(root):
    # Draw everything before writing anything, so a failure leaves the old files in place.
    files = {path: png(size) for size, path in PNGS.items()}
    files[SVG] = svg()
    for path, data in sorted(files.items()):
        atomic_write(os.path.join(root, path), data)
