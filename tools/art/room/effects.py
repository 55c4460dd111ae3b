"""Effect pictures of the room sheet: bubbles, crosshair, torpedo, aura, rainbow, spear, lock line, pick-up glow."""

import math

from lib import paint
from lib.paint import AMBER, BROWN, CORAL, GOLD, INK, LIME, NAVY, SEA, TEAL, VIOLET, WHITE

BUBBLE_SIZE = 200
DRILL_FRAMES = 10
RAINBOW_FRAMES = 7
PICKUP_FRAMES = 4


def bubble(tint, rim):
    """A soap-like bubble that swallows a caught fish; scaled to the fish's width in play."""
    def draw(ctx, w, h):
        c, r = w / 2, w / 2 - 6
        paint.circle(ctx, c, c, r)
        ctx.set_source(paint.radial_gradient(c, c, r, [(0, tint + (0.08,)), (0.72, tint + (0.22,)), (0.93, rim + (0.75,)), (1, rim + (0.95,))]))
        ctx.fill()
        # Thin coloured film bands near the rim.
        for i, colour in enumerate((TEAL, VIOLET, CORAL)):
            ctx.new_path()
            ctx.arc(c, c, r - 5 - i * 3, math.pi * (0.15 + i * 0.1), math.pi * (0.75 + i * 0.1))
            ctx.set_source_rgba(*colour, 0.35)
            ctx.set_line_width(2.5)
            ctx.stroke()
        # Window highlight top-left and a small glint bottom-right.
        ctx.save()
        ctx.translate(c - r * 0.42, c - r * 0.42)
        ctx.rotate(-math.pi / 4)
        ctx.scale(1.0, 0.55)
        paint.circle(ctx, 0, 0, r * 0.3)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()
        paint.circle(ctx, c + r * 0.52, c + r * 0.5, r * 0.07)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.fill()
        paint.sparkle(ctx, c - r * 0.62, c - r * 0.1, r * 0.16)
    return paint.picture(BUBBLE_SIZE, BUBBLE_SIZE, draw)


def crosshair():
    """The lock-target marker over a fish."""
    def draw(ctx, w, h):
        c = w / 2
        for r, width, colour in ((52, 9, INK), (52, 5, CORAL), (30, 7, INK), (30, 3.5, WHITE)):
            ctx.new_path()
            ctx.arc(c, c, r, 0, 2 * math.pi)
            ctx.set_source_rgb(*colour)
            ctx.set_line_width(width)
            ctx.stroke()
        for i in range(4):
            a = i * math.pi / 2
            ctx.save()
            ctx.translate(c, c)
            ctx.rotate(a)
            ctx.move_to(38, -8)
            ctx.line_to(62, 0)
            ctx.line_to(38, 8)
            ctx.close_path()
            paint.fill_stroke(ctx, CORAL, INK, 2.5)
            ctx.restore()
        paint.circle(ctx, c, c, 6)
        paint.fill_stroke(ctx, CORAL, INK, 2)
    return paint.glow(paint.picture(132, 132, draw), CORAL, 5, 1.2)


def drill_tip():
    """The torpedo's nose: a gold drill cone facing +x on a collar."""
    def draw(ctx, w, h):
        cy = h / 2
        # Collar.
        paint.rounded_rect(ctx, 4, cy - 40, 28, 80, 10)
        paint.fill_stroke(ctx, paint.shaded(SEA, cy - 40, cy + 40), INK, 3)
        # Cone.
        ctx.move_to(28, cy - 36)
        ctx.line_to(w - 6, cy)
        ctx.line_to(28, cy + 36)
        ctx.close_path()
        paint.fill_stroke(ctx, paint.gold_fill(cy - 36, cy + 36), BROWN, 3)
        # Spiral grooves.
        ctx.save()
        ctx.move_to(28, cy - 36)
        ctx.line_to(w - 6, cy)
        ctx.line_to(28, cy + 36)
        ctx.close_path()
        ctx.clip()
        ctx.set_source_rgba(*BROWN, 0.75)
        ctx.set_line_width(3)
        for i in range(6):
            x = 34 + i * 16
            ctx.move_to(x, cy - 40)
            ctx.curve_to(x + 10, cy - 10, x + 4, cy + 10, x + 14, cy + 40)
        ctx.stroke()
        paint.gloss(ctx, 28, cy - 36, 90, 40, 0.5)
        ctx.restore()
    return paint.shadow(paint.picture(124, 96, draw), 3, 4, 3, 0.35)


def drill_body(frame):
    """One of the spinning-body frames: stripes slide along the casing, the exhaust flickers."""
    phase = frame / DRILL_FRAMES

    def draw(ctx, w, h):
        cy = h / 2
        # Exhaust flame behind the casing.
        flick = 0.85 + 0.15 * math.sin(phase * 2 * math.pi * 3)
        ctx.save()
        ctx.translate(46, cy)
        ctx.scale(1.0, 0.5)
        paint.circle(ctx, 0, 0, 44 * flick)
        ctx.restore()
        ctx.set_source(paint.radial_gradient(46, cy, 44, [(0, (1, 1, 0.9, 1)), (0.4, (1, 0.75, 0.2, 0.9)), (1, (1, 0.35, 0.1, 0))]))
        ctx.fill()
        # Casing.
        paint.rounded_rect(ctx, 58, cy - 30, 136, 60, 28)
        paint.fill_stroke(ctx, paint.shaded(CORAL, cy - 30, cy + 30), INK, 3)
        ctx.save()
        paint.rounded_rect(ctx, 58, cy - 30, 136, 60, 28)
        ctx.clip()
        ctx.set_source_rgba(*paint.lighter(GOLD, 0.2), 0.9)
        ctx.set_line_width(7)
        step = 22
        for i in range(-1, 8):
            x = 58 + i * step + phase * step
            ctx.move_to(x, cy - 34)
            ctx.line_to(x + 14, cy + 34)
        ctx.stroke()
        ctx.restore()
        paint.gloss(ctx, 62, cy - 28, 128, 30, 0.45)
        # Fins.
        for sign in (-1, 1):
            ctx.move_to(70, cy + sign * 26)
            ctx.line_to(52, cy + sign * 44)
            ctx.line_to(96, cy + sign * 28)
            ctx.close_path()
            paint.fill_stroke(ctx, TEAL, INK, 2.5)
    return paint.picture(200, 96, draw)


def rainbow(frame):
    """The gold-boost rainbow arched round the corner seat; frames fan it out and shimmer."""
    grow = 0.55 + 0.45 * min(1.0, (frame + 1) / 4)
    colours = (CORAL, AMBER, GOLD, LIME, TEAL, paint.BLUE, VIOLET)

    def draw(ctx, w, h):
        for i, colour in enumerate(colours):
            r = (300 - i * 14) * grow
            ctx.new_path()
            ctx.arc_negative(0, h, r, 0, -math.pi / 2)
            ctx.set_source_rgba(*colour, 0.8)
            ctx.set_line_width(14)
            ctx.stroke()
        for i in range(6):
            a = -math.pi / 2 * ((i * 0.19 + frame * 0.13) % 1.0)
            r = (300 - (i % 4) * 28) * grow
            paint.sparkle(ctx, r * math.cos(a), h + r * math.sin(a), 14 + 5 * ((frame + i) % 3))
    return paint.glow(paint.picture(320, 320, draw), GOLD, 6, 0.8)


def aura():
    """Gold sun rays; they turn slowly behind a lucky seat and behind the big-catch panel."""
    def draw(ctx, w, h):
        c = w / 2
        rays = 16
        for i in range(rays):
            a0 = 2 * math.pi * i / rays
            ctx.move_to(c, c)
            ctx.line_to(c + c * math.cos(a0 - 0.09), c + c * math.sin(a0 - 0.09))
            ctx.line_to(c + c * math.cos(a0 + 0.09), c + c * math.sin(a0 + 0.09))
            ctx.close_path()
        ctx.set_source(paint.radial_gradient(c, c, c, [(0, (1, 0.98, 0.8, 0.95)), (0.45, GOLD + (0.55,)), (1, AMBER + (0.0,))]))
        ctx.fill()
        paint.circle(ctx, c, c, c * 0.45)
        ctx.set_source(paint.radial_gradient(c, c, c * 0.45, [(0, (1, 1, 0.9, 0.8)), (1, (1, 0.85, 0.3, 0))]))
        ctx.fill()
    return paint.picture(400, 400, draw)


def lock_dot():
    """One dot of the dotted line from the gun to a locked fish."""
    def draw(ctx, w, h):
        paint.circle(ctx, w / 2, h / 2, 8)
        paint.fill_stroke(ctx, paint.ball(CORAL, w / 2, h / 2, 8), INK, 2)
    return paint.glow(paint.picture(24, 24, draw), CORAL, 3, 1.3)


def spear_head():
    """The trident head that tips each spear trap.

    The picture is as wide as the engine is told (986 x 142) so it lines up
    with the shaft skeleton: the head's base sits at x 178, its points reach x 330.
    """
    def draw(ctx, w, h):
        cy = h / 2
        # Socket on the shaft end.
        paint.rounded_rect(ctx, 170, cy - 14, 34, 28, 8)
        paint.fill_stroke(ctx, paint.gold_fill(cy - 14, cy + 14), BROWN, 3)
        # Cross bar.
        paint.rounded_rect(ctx, 200, cy - 50, 18, 100, 8)
        paint.fill_stroke(ctx, paint.gold_fill(cy - 50, cy + 50), BROWN, 3)
        # Three prongs.
        for dy, length in ((-42, 86), (0, 126), (42, 86)):
            y = cy + dy
            ctx.move_to(210, y - 7)
            ctx.line_to(210 + length - 26, y - 7)
            ctx.line_to(210 + length, y)
            ctx.line_to(210 + length - 26, y + 7)
            ctx.line_to(210, y + 7)
            ctx.close_path()
            paint.fill_stroke(ctx, paint.linear_gradient(0, y - 8, 0, y + 8, [(0, WHITE), (0.5, paint.lighter(TEAL, 0.4)), (1, SEA)]), INK, 2.5)
            # Barb.
            ctx.move_to(210 + length - 34, y - 6)
            ctx.line_to(210 + length - 48, y - 16)
            ctx.line_to(210 + length - 44, y - 4)
            ctx.close_path()
            paint.fill_stroke(ctx, paint.lighter(TEAL, 0.5), INK, 2)
    return paint.glow(paint.picture(986, 142, draw), TEAL, 5, 1.0)


def pickup_glow(frame):
    """The turning ring of light that carries a picked-up item to its owner."""
    turn = frame / PICKUP_FRAMES * math.pi / 2

    def draw(ctx, w, h):
        c = w / 2
        paint.circle(ctx, c, c, 60)
        ctx.set_source(paint.radial_gradient(c, c, 60, [(0, (1, 1, 0.85, 0.0)), (0.6, GOLD + (0.25,)), (0.85, GOLD + (0.8,)), (1, AMBER + (0.0,))]))
        ctx.fill()
        for i in range(8):
            a = turn + i * math.pi / 4
            size = 13 if i % 2 == 0 else 8
            paint.sparkle(ctx, c + 56 * math.cos(a), c + 56 * math.sin(a), size + (frame % 2) * 3)
    return paint.picture(140, 140, draw)


def frames():
    out = {
        "bubble_white.png": bubble((0.85, 0.95, 1.0), (0.95, 1.0, 1.0)),
        "bubble_yellow.png": bubble(GOLD, (1.0, 0.95, 0.6)),
        "bubble3.png": bubble((1.0, 0.7, 0.9), (1.0, 0.85, 1.0)),
        "tamngam.png": crosshair(),
        "muikhoan.png": drill_tip(),
        "effect1.png": aura(),
        "duongnoi.png": lock_dot(),
        "ngongiao.png": spear_head(),
    }
    for i in range(DRILL_FRAMES):
        out[f"khoan{i + 1}.png"] = drill_body(i)
    for i in range(RAINBOW_FRAMES):
        out[f"cauvong{i + 1}.png"] = rainbow(i)
    for i in range(PICKUP_FRAMES):
        out[f"effect_item_{i + 1}.png"] = pickup_glow(i)
    return out
