"""The six chat emoticons, drawn as round candy faces."""

import math

from lib import paint
from lib.paint import CORAL, GOLD, INK, WHITE

MOODS = ("smile", "laugh", "wink", "sad", "angry", "love")


def _eye(ctx, x, y, r):
    paint.circle(ctx, x, y, r)
    paint.fill_stroke(ctx, INK, INK, 1)
    paint.circle(ctx, x - r * 0.3, y - r * 0.35, r * 0.35)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def _arc_line(ctx, x, y, r, a0, a1, width):
    ctx.new_path()
    ctx.arc(x, y, r, a0, a1)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(width)
    ctx.stroke()


def _heart(ctx, x, y, s):
    ctx.move_to(x, y + s * 0.9)
    ctx.curve_to(x - s * 1.4, y - s * 0.1, x - s * 0.6, y - s * 1.2, x, y - s * 0.35)
    ctx.curve_to(x + s * 0.6, y - s * 1.2, x + s * 1.4, y - s * 0.1, x, y + s * 0.9)
    ctx.close_path()
    paint.fill_stroke(ctx, paint.ball(CORAL, x, y, s), INK, 1.5)


def draw_face(ctx, cx, cy, r, mood):
    """A face of radius r centred on (cx, cy)."""
    skin = (1.0, 0.45, 0.35) if mood == "angry" else GOLD
    paint.circle(ctx, cx, cy, r)
    paint.fill_stroke(ctx, paint.ball(skin, cx, cy, r), paint.BROWN, max(2.0, r * 0.07))
    ex, ey, er = r * 0.34, cy - r * 0.18, r * 0.13
    w = max(2.0, r * 0.08)
    if mood == "laugh":
        for sx in (-1, 1):
            _arc_line(ctx, cx + sx * ex, ey + er * 0.6, er * 1.1, math.pi * 1.1, math.pi * 1.9, w)
    elif mood == "wink":
        _eye(ctx, cx - ex, ey, er)
        _arc_line(ctx, cx + ex, ey + er * 0.6, er * 1.1, math.pi * 1.1, math.pi * 1.9, w)
    elif mood == "love":
        for sx in (-1, 1):
            _heart(ctx, cx + sx * ex, ey, er * 1.5)
    else:
        for sx in (-1, 1):
            _eye(ctx, cx + sx * ex, ey, er)
    if mood == "angry":
        for sx in (-1, 1):
            ctx.move_to(cx + sx * ex * 1.6, ey - er * 2.2)
            ctx.line_to(cx + sx * ex * 0.4, ey - er * 1.2)
            ctx.set_source_rgb(*INK)
            ctx.set_line_width(w * 1.2)
            ctx.stroke()
    # Mouths.
    my = cy + r * 0.28
    if mood in ("smile", "wink", "love"):
        _arc_line(ctx, cx, my - r * 0.2, r * 0.42, math.pi * 0.2, math.pi * 0.8, w)
    elif mood == "laugh":
        ctx.move_to(cx - r * 0.42, my - r * 0.08)
        ctx.arc_negative(cx, my - r * 0.08, r * 0.42, math.pi, 0)
        ctx.close_path()
        paint.fill_stroke(ctx, (0.55, 0.1, 0.12), INK, w * 0.8)
        paint.circle(ctx, cx, my + r * 0.2, r * 0.15)
        ctx.set_source_rgb(*CORAL)
        ctx.fill()
    else:  # sad and angry frown
        _arc_line(ctx, cx, my + r * 0.3, r * 0.34, math.pi * 1.2, math.pi * 1.8, w)
    if mood == "sad":
        ctx.move_to(cx - ex - er * 0.3, ey + er * 1.4)
        ctx.curve_to(cx - ex - er * 1.3, ey + er * 3.2, cx - ex + er * 0.7, ey + er * 3.4, cx - ex - er * 0.3, ey + er * 1.4)
        paint.fill_stroke(ctx, paint.lighter(paint.TEAL, 0.3), INK, 1.5)
    # Blush.
    if mood in ("smile", "laugh", "love", "wink"):
        for sx in (-1, 1):
            ctx.save()
            ctx.translate(cx + sx * r * 0.58, cy + r * 0.12)
            ctx.scale(1, 0.6)
            paint.circle(ctx, 0, 0, r * 0.14)
            ctx.restore()
            ctx.set_source_rgba(*CORAL, 0.55)
            ctx.fill()
    paint.gloss(ctx, cx - r * 0.8, cy - r * 0.95, r * 1.6, r * 1.2, 0.4)


def button(mood):
    """The emoticon's button in the chat panel."""
    return paint.shadow(paint.picture(76, 76, lambda ctx, w, h: draw_face(ctx, 36, 36, 32, mood)), 2, 3, 2, 0.4)


def bubble(mood):
    """The emoticon as it floats up from a player's seat: the face in a speech bubble."""
    def draw(ctx, w, h):
        paint.circle(ctx, 64, 60, 54)
        ctx.move_to(40, 104)
        ctx.line_to(30, 126)
        ctx.line_to(62, 110)
        ctx.close_path()
        paint.fill_stroke(ctx, (1, 1, 1, 0.95), paint.SEA, 4)
        paint.circle(ctx, 64, 60, 54)
        paint.fill_stroke(ctx, (1, 1, 1, 0.95), (1, 1, 1, 0), 0)
        draw_face(ctx, 64, 60, 42, mood)
    return paint.shadow(paint.picture(132, 132, draw), 3, 4, 3, 0.4)
