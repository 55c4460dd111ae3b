"""A round cartoon fish, the lobby's mascot: loading animation, logo and medallions.

`phase` in [0, 1) runs one swim stroke: the tail swings and the body flexes.
"""

import math

from lib.paint import NAVY_LINE, hex_of, mix, rgb, vertical


def draw(ctx, cx, cy, length, body="#ff8a3d", belly="#ffe08a", fin="#ff5a3c", phase=0.0, stripes=True):
    """A fish facing +x centred on (cx, cy), `length` points from nose to tail tip."""
    swing = math.sin(phase * 2 * math.pi)
    u = length / 100.0
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(u, u)
    line = NAVY_LINE

    def ink(fill, width=3.2):
        ctx.set_source_rgba(*rgb(line))
        ctx.set_line_width(width * 2 / u ** 0.15)
        ctx.set_line_join(1)
        ctx.stroke_preserve()
        ctx.set_source(fill) if not isinstance(fill, str) else ctx.set_source_rgba(*rgb(fill))
        ctx.fill()

    # Tail: a fan that swings about the tail root.
    ctx.save()
    ctx.translate(-30, 0)
    ctx.rotate(swing * 0.35)
    ctx.move_to(4, 0)
    ctx.curve_to(-8, -6, -16, -22, -22, -26)
    ctx.curve_to(-15, -10, -15, 10, -22, 26)
    ctx.curve_to(-16, 22, -8, 6, 4, 0)
    ctx.close_path()
    ink(vertical(ctx, -26, 26, [(0, hex_of(mix(fin, "#ffffff", 0.3))), (1, fin)]))
    ctx.restore()
    # Top and bottom fins.
    flap = swing * 3
    ctx.move_to(-14, -22)
    ctx.curve_to(-8, -40 - flap, 12, -38 - flap, 16, -22)
    ctx.close_path()
    ink(fin)
    ctx.move_to(-6, 22)
    ctx.curve_to(-2, 34 + flap, 8, 32 + flap, 10, 22)
    ctx.close_path()
    ink(fin)
    # Body.
    bend = swing * 2.5
    ctx.move_to(44, 2)
    ctx.curve_to(44, -20, 20, -30, 0, -28 + bend)
    ctx.curve_to(-20, -26 + bend, -32, -12, -32, 0)
    ctx.curve_to(-32, 12, -20, 26 - bend, 0, 28 - bend)
    ctx.curve_to(22, 30, 44, 22, 44, 2)
    ctx.close_path()
    body_path = ctx.copy_path()
    ink(vertical(ctx, -30, 30, [(0, hex_of(mix(body, "#ffffff", 0.25))), (0.55, body), (0.8, belly), (1, belly)]))
    ctx.save()
    ctx.append_path(body_path)
    ctx.clip()
    if stripes:
        for sx in (-14, 14):
            ctx.move_to(sx - 5, -32)
            ctx.curve_to(sx + 4, -10, sx + 4, 10, sx - 5, 32)
            ctx.line_to(sx + 5, 32)
            ctx.curve_to(sx + 12, 10, sx + 12, -10, sx + 5, -32)
            ctx.close_path()
            ctx.set_source_rgba(1, 1, 1, 0.92)
            ctx.fill_preserve()
            ctx.set_source_rgba(*rgb(line, 0.8))
            ctx.set_line_width(2)
            ctx.stroke()
    # Highlight on the back, light from the top left.
    ctx.save()
    ctx.translate(4, -16)
    ctx.scale(1.8, 0.6)
    ctx.arc(0, 0, 12, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.4)
    ctx.fill()
    ctx.restore()
    ctx.append_path(body_path)
    ctx.set_source_rgba(*rgb(line))
    ctx.set_line_width(3.2)
    ctx.stroke()
    # Side fin that paddles.
    ctx.save()
    ctx.translate(8, 8)
    ctx.rotate(0.5 + swing * 0.3)
    ctx.move_to(0, 0)
    ctx.curve_to(-6, 6, -16, 8, -20, 4)
    ctx.curve_to(-14, -2, -6, -2, 0, 0)
    ctx.close_path()
    ink(fin, 2.4)
    ctx.restore()
    # Eye with two highlights, and a smile.
    ctx.arc(26, -6, 9, 0, 2 * math.pi)
    ink("#ffffff", 2.4)
    ctx.arc(28, -5, 5.2, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb("#0b1f3f"))
    ctx.fill()
    ctx.arc(29.5, -7.5, 2, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    ctx.arc(26.5, -3, 0.9, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(34, 9, 5, 0.3, 1.9)
    ctx.set_source_rgba(*rgb(line))
    ctx.set_line_width(2.4)
    ctx.set_line_cap(1)
    ctx.stroke()
    ctx.arc(18, 6, 4, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb("#ff6b8a", 0.45))
    ctx.fill()
    ctx.restore()
