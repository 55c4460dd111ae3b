"""Drawing helpers for the room pictures, on top of the shared canvas: shapes, glints and centred text.

Every picture is drawn on a fresh cairo canvas and handed on as straight-alpha
RGBA (numpy, H x W x 4). Coordinates are cairo's: origin top-left, y down.
"""

import math

from lib import canvas
from lib.canvas import fill_stroke, linear_gradient, radial_gradient, rounded_rect  # noqa: F401 (re-exported)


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


def lighter(c, t=0.5):
    return canvas.mix(c, WHITE, t)


def darker(c, t=0.5):
    return canvas.mix(c, (0, 0, 0), t)


def hex_of(rgb):
    return "#" + "".join("%02x" % round(v * 255) for v in rgb[:3])


def picture(w, h, draw):
    """Run `draw(ctx, w, h)` on a transparent w x h canvas and return its RGBA pixels."""
    surface, ctx = canvas.new_canvas(w, h)
    draw(ctx, w, h)
    return canvas.to_rgba(surface)


def glow(rgba, colour, radius=6, opacity=1.0):
    return canvas.outer_glow(rgba, radius, hex_of(colour), opacity)


def shadow(rgba, dx=3, dy=4, radius=4, opacity=0.4):
    return canvas.soft_shadow(rgba, dx, dy, radius, opacity)


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def star(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def gold_fill(y0, y1):
    return canvas.gold_gradient(y0, y1)


def shaded(colour, y0, y1):
    """Top-lit vertical shading of one colour."""
    return linear_gradient(0, y0, 0, y1, [(0, lighter(colour, 0.45)), (0.5, colour), (1, darker(colour, 0.4))])


def ball(colour, cx, cy, r):
    """A sphere-like radial shading lit from the top left."""
    return radial_gradient(cx, cy, r, [(0, lighter(colour, 0.6)), (0.65, colour), (1, darker(colour, 0.35))],
                           fx=cx - r * 0.35, fy=cy - r * 0.4)


def gloss(ctx, x, y, w, h, alpha=0.55):
    """A soft white highlight over the upper part of a w x h box."""
    rounded_rect(ctx, x + w * 0.1, y + h * 0.06, w * 0.8, h * 0.4, min(w, h) * 0.2)
    ctx.set_source(linear_gradient(0, y, 0, y + h * 0.5, [(0, (1, 1, 1, alpha)), (1, (1, 1, 1, 0.0))]))
    ctx.fill()


def sparkle(ctx, cx, cy, r, colour=(1, 1, 1), alpha=1.0):
    """A four-pointed glint."""
    ctx.set_source(radial_gradient(cx, cy, r, [(0, tuple(colour) + (alpha,)), (1, tuple(colour) + (0.0,))]))
    ctx.move_to(cx, cy - r)
    for dx, dy in ((0.16, -0.16), (1, 0), (0.16, 0.16), (0, 1), (-0.16, 0.16), (-1, 0), (-0.16, -0.16), (0, -1)):
        ctx.line_to(cx + dx * r, cy + dy * r)
    ctx.close_path()
    ctx.fill()


def text(ctx, words, cx, cy, size, fill=WHITE, outline=BROWN, outline_width=3.0, max_width=None):
    """Bold outlined text centred on (cx, cy); shrinks to `max_width` when wider."""
    if max_width is not None:
        while size > 6 and canvas.text_extent(ctx, words, size)[0] + outline_width * 2 > max_width:
            size *= 0.95
    _, ascent, descent = canvas.text_extent(ctx, words, size)
    # Cap height is about 0.72 of the ascent for DejaVu; centre on that, not on the descenders.
    baseline = cy + ascent * 0.36
    canvas.draw_text(ctx, words, cx, baseline, size, fill, outline, outline_width)


def title_fill(cy, size):
    """The gold gradient of big title words."""
    return canvas.gold_gradient(cy - size * 0.5, cy + size * 0.4)
