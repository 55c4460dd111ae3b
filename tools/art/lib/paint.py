"""The painting helpers of every generator, on top of the shared canvas: the palette, shapes,
fills, glints and outlined text.

Every picture is drawn on a fresh cairo canvas (`picture`, or `Canvas` where pieces are pasted
together) and handed on as straight-alpha RGBA (numpy, H x W x 4). Coordinates are cairo's:
origin top-left, y down. Light comes from the top left: highlights sit there, shadows fall to
the bottom right. Colours are float tuples or '#rrggbb' texts; every helper takes both.
"""

import math

import cairo

from lib import canvas
from lib.canvas import (draw_text, fill_stroke, linear_gradient, mix, paint_rgba, radial_gradient,  # noqa: F401
                        rounded_rect, set_font, text_extent, to_rgba)


def _rgb(name):
    return canvas.hex_color(name)


NAVY = _rgb("deep")
SEA = _rgb("sea")
TEAL = _rgb("lagoon")
GOLD = _rgb("gold")
AMBER = _rgb("amber")
BROWN = _rgb("gold_outline")
CORAL = _rgb("coral")
LIME = _rgb("lime")
VIOLET = _rgb("violet")
WHITE = _rgb("white")
INK = _rgb("ink")
BLUE = canvas.hex_color("#3a8dff")
# The dark outline of the lobby's lettering and cartoon pieces.
NAVY_LINE = canvas.hex_color("#041634")


def rgb(colour, alpha=1.0):
    """A colour (tuple or '#rrggbb') -> (r, g, b, a) floats for cairo."""
    if isinstance(colour, str):
        return canvas.hex_color(colour, alpha)
    return tuple(colour[:3]) + (alpha,)


def lighter(c, t=0.5):
    return mix(c, WHITE, t)


def darker(c, t=0.5):
    return mix(c, (0, 0, 0), t)


def hex_of(rgb):
    """The nearest '#rrggbb' of a colour: mixing through it keeps a blend on the 8-bit grid."""
    return "#" + "".join("%02x" % round(v * 255) for v in rgb[:3])


# --- canvases ------------------------------------------------------------------------------

def picture(w, h, draw):
    """Run `draw(ctx, w, h)` on a transparent w x h canvas and return its RGBA pixels."""
    surface, ctx = canvas.new_canvas(w, h)
    draw(ctx, w, h)
    return canvas.to_rgba(surface)


class Canvas:
    """A transparent w x h surface to paste finished pieces on; `rgba()` gives straight-alpha pixels."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_antialias(cairo.ANTIALIAS_GOOD)

    def rgba(self):
        return to_rgba(self.surface)

    def paste(self, rgba, x, y, scale=1.0, alpha=1.0):
        """Draw straight-alpha pixels with their top-left corner at (x, y), scaled about that corner."""
        ctx = self.ctx
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(scale, scale)
        paint_rgba(ctx, rgba, 0, 0, alpha)
        ctx.restore()

    def paste_centred(self, rgba, cx, cy, scale=1.0, alpha=1.0):
        h, w = rgba.shape[:2]
        self.paste(rgba, cx - w * scale / 2, cy - h * scale / 2, scale, alpha)


def glow(rgba, colour, radius=6, opacity=1.0):
    """A coloured halo around a finished picture."""
    return canvas.outer_glow(rgba, radius, hex_of(colour), opacity)


def shadow(rgba, dx=3, dy=4, radius=4, opacity=0.4):
    return canvas.soft_shadow(rgba, dx, dy, radius, opacity)


# --- paths ---------------------------------------------------------------------------------

def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def star_path(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


# --- fills ---------------------------------------------------------------------------------

def vertical(ctx, y0, y1, stops):
    """A vertical linear gradient from y0 to y1; stops are (t, colour[, alpha])."""
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    for stop in stops:
        gradient.add_color_stop_rgba(stop[0], *rgb(stop[1], stop[2] if len(stop) > 2 else 1.0))
    return gradient


def radial(cx, cy, r, stops, inner=0.0):
    """A radial gradient about (cx, cy) from `inner` out to r; stops as for `vertical`."""
    gradient = cairo.RadialGradient(cx, cy, inner, cx, cy, r)
    for stop in stops:
        gradient.add_color_stop_rgba(stop[0], *rgb(stop[1], stop[2] if len(stop) > 2 else 1.0))
    return gradient


def gold_fill(y0, y1):
    return canvas.gold_gradient(y0, y1)


def shaded(colour, y0, y1):
    """Top-lit vertical shading of one colour."""
    return linear_gradient(0, y0, 0, y1, [(0, lighter(colour, 0.45)), (0.5, colour), (1, darker(colour, 0.4))])


def ball(colour, cx, cy, r):
    """A sphere-like radial shading lit from the top left."""
    return radial_gradient(cx, cy, r, [(0, lighter(colour, 0.6)), (0.65, colour), (1, darker(colour, 0.35))],
                           fx=cx - r * 0.35, fy=cy - r * 0.4)


def glow_disc(ctx, cx, cy, r, colour, alpha=0.8):
    """A soft disc of light of radius r, brightest at its centre."""
    ctx.set_source(radial(cx, cy, r, [(0, colour, alpha), (0.45, colour, alpha * 0.45), (1, colour, 0)]))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def shadowed(ctx, path, dx=3, dy=5, alpha=0.35, spread=3):
    """A soft shadow under `path` (a function drawing the path), offset to the bottom right."""
    for i in range(spread, 0, -1):
        ctx.save()
        ctx.translate(dx, dy)
        path()
        ctx.set_source_rgba(0, 0.03, 0.1, alpha / spread)
        ctx.set_line_width(i * 2.5)
        ctx.fill_preserve()
        ctx.stroke()
        ctx.restore()


def gloss(ctx, x, y, w, h, alpha=0.55):
    """A soft white highlight over the upper part of a w x h box."""
    rounded_rect(ctx, x + w * 0.1, y + h * 0.06, w * 0.8, h * 0.4, min(w, h) * 0.2)
    ctx.set_source(linear_gradient(0, y, 0, y + h * 0.5, [(0, (1, 1, 1, alpha)), (1, (1, 1, 1, 0.0))]))
    ctx.fill()


def body_gloss(ctx, x, y, w, h, r, strength=0.55):
    """The white sheen over the upper half of a rounded body of corner radius r, inside its edge."""
    ctx.save()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.clip()
    ctx.set_source(vertical(ctx, y, y + h * 0.55, [(0, "#ffffff", strength), (1, "#ffffff", 0.04)]))
    rounded_rect(ctx, x + h * 0.08, y + h * 0.06, w - h * 0.16, h * 0.46, r * 0.8)
    ctx.fill()
    ctx.restore()


def bubble(ctx, cx, cy, r, rim_width=1.5):
    """An air bubble: a faint body, a white rim and a glint at its top left."""
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(rim_width)
    ctx.stroke()
    ctx.arc(cx - r * 0.35, cy - r * 0.35, r * 0.28, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()


def seaweed(ctx, x, base, height, lean, width=10):
    """A frond swaying up from (x, base), `lean` points to the side, with a dark edge."""
    ctx.move_to(x, base)
    ctx.curve_to(x + lean, base - height * 0.4, x - lean, base - height * 0.7, x + lean * 0.5, base - height)
    ctx.set_line_cap(1)
    ctx.set_source_rgba(*rgb(NAVY_LINE, 0.6))
    ctx.set_line_width(width + 5)
    ctx.stroke_preserve()
    ctx.set_source(vertical(ctx, base - height, base, [(0, "#8be04a"), (1, "#2e7d32")]))
    ctx.set_line_width(width)
    ctx.stroke()


# The lobby's glints are narrower: their sides pass 0.18 of the reach from the centre.
LOBBY_GLINT_WAIST = 0.18 * math.cos(math.pi / 4)


def sparkle(ctx, cx, cy, r, colour=(1, 1, 1), alpha=1.0, waist=0.16):
    """A four-pointed glint of reach r; its sides pass `waist` * r from the centre on both axes."""
    ctx.set_source(radial_gradient(cx, cy, r, [(0, tuple(colour) + (alpha,)), (1, tuple(colour) + (0.0,))]))
    ctx.move_to(cx, cy - r)
    w = waist
    for dx, dy in ((w, -w), (1, 0), (w, w), (0, 1), (-w, w), (-1, 0), (-w, -w), (0, -1)):
        ctx.line_to(cx + dx * r, cy + dy * r)
    ctx.close_path()
    ctx.fill()


# --- text ----------------------------------------------------------------------------------

def text(ctx, words, cx, cy, size, fill=WHITE, outline=BROWN, outline_width=3.0, max_width=None, shade=None):
    """Bold outlined text centred on (cx, cy); shrinks to `max_width` when wider. Returns the size.

    `shade` is a second fill colour for a top-to-bottom gradient (gold lettering).
    """
    spare = 2 * outline_width if outline is not None else 0
    while max_width and size > 6 and text_extent(ctx, words, size)[0] + spare > max_width:
        size *= 0.95
    set_font(ctx, size)
    # Cap height is about 0.72 of the ascent for DejaVu; centre on that, not on the descenders.
    ascent = ctx.font_extents()[0]
    baseline = cy + ascent * 0.36
    paint = fill if isinstance(fill, cairo.Pattern) else rgb(fill)
    if shade:
        paint = vertical(ctx, baseline - ascent * 0.75, baseline, [(0, fill), (1, shade)])
    return draw_text(ctx, words, cx, baseline, size, fill=paint, outline=outline,
                     outline_width=outline_width if outline is not None else 0)


def title_fill(cy, size):
    """The gold gradient of big title words."""
    return canvas.gold_gradient(cy - size * 0.5, cy + size * 0.4)
