"""Cairo drawing helpers for the lobby, login, loading and dialog pieces.

Every piece is drawn on its own canvas at its final size in design points and
handed back as straight-alpha RGBA pixels. Light comes from the top left:
highlights sit there, shadows fall to the bottom right.
"""

import math

import cairo

from lib.canvas import draw_text, hex_color, paint_rgba, rounded_rect, set_font, text_extent, to_rgba

DEEP = "#06204a"
SEA = "#0a6f9e"
SHALLOW = "#2bc4d8"
GOLD = "#ffd44a"
ORANGE = "#f29a12"
BROWN = "#6b3a00"
CORAL = "#ff6b5a"
LIME = "#8be04a"
VIOLET = "#9b5cff"
NAVY_LINE = "#041634"


def rgb(colour, alpha=1.0):
    """'#rrggbb' -> (r, g, b, a) floats for cairo."""
    return hex_color(colour, alpha)


def mix(a, b, t):
    """Blend two '#rrggbb' colours into a new '#rrggbb'; t = 0 gives a, 1 gives b."""
    ca, cb = hex_color(a), hex_color(b)
    return "#%02x%02x%02x" % tuple(round(255 * (ca[i] + (cb[i] - ca[i]) * t)) for i in range(3))


class Canvas:
    """A transparent w x h surface with its context; `rgba()` gives straight-alpha pixels."""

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


# --- paths ---------------------------------------------------------------------------------

def star_path(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = turn + i * math.pi / points
        x, y = cx + radius * math.cos(angle), cy + radius * math.sin(angle)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


# --- fills ---------------------------------------------------------------------------------

def vertical(ctx, y0, y1, stops):
    """A vertical linear gradient from y0 to y1; stops are (t, '#rrggbb'[, alpha])."""
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    for stop in stops:
        gradient.add_color_stop_rgba(stop[0], *rgb(stop[1], stop[2] if len(stop) > 2 else 1.0))
    return gradient


def radial(cx, cy, r, stops, inner=0.0):
    gradient = cairo.RadialGradient(cx, cy, inner, cx, cy, r)
    for stop in stops:
        gradient.add_color_stop_rgba(stop[0], *rgb(stop[1], stop[2] if len(stop) > 2 else 1.0))
    return gradient


def glow(ctx, cx, cy, r, colour, alpha=0.8):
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


def gloss(ctx, x, y, w, h, r, strength=0.55):
    """The white sheen over the upper half of a rounded body."""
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


def sparkle(ctx, cx, cy, size, alpha=0.95):
    """A four-pointed glint for shiny things."""
    ctx.save()
    ctx.set_source(radial(cx, cy, size, [(0, "#ffffff", alpha), (1, "#ffffff", 0)]))
    ctx.move_to(cx, cy - size)
    for angle in range(1, 8):
        radius = size if angle % 2 == 0 else size * 0.18
        a = -math.pi / 2 + angle * math.pi / 4
        ctx.line_to(cx + radius * math.cos(a), cy + radius * math.sin(a))
    ctx.close_path()
    ctx.fill()
    ctx.restore()


# --- text ----------------------------------------------------------------------------------

def text(ctx, words, cx, cy, size, fill="#ffffff", outline=NAVY_LINE, outline_width=3.0,
         max_width=None, shade=None):
    """Bold text centred on (cx, cy) with a dark outline; shrinks to fit max_width.

    `shade` is a second fill colour for a top-to-bottom gradient (gold lettering).
    """
    spare = 2 * outline_width if outline else 0
    while max_width and size > 6 and text_extent(ctx, words, size)[0] + spare > max_width:
        size *= 0.95
    set_font(ctx, size)
    ascent = ctx.font_extents()[0]
    baseline = cy + ascent * 0.36
    paint = rgb(fill)
    if shade:
        paint = vertical(ctx, baseline - ascent * 0.75, baseline, [(0, fill), (1, shade)])
    return draw_text(ctx, words, cx, baseline, size, fill=paint, outline=outline,
                     outline_width=outline_width if outline else 0)
