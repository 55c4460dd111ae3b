"""The cannon sheet: six guns, their seat bases, bullets, nets, muzzle glow and the gun-choice panel.

Guns and bullets face +x. A gun turns about the middle of its left edge, which
sits under the round avatar (radius 48), so the breech is drawn there and the
barrel reaches out to the right. Bases are drawn for the bottom-left seat with
the screen corner at the picture's bottom-left; the other seats rotate them.
"""

import math

from lib import paint
from lib.paint import AMBER, BROWN, CORAL, GOLD, INK, LIME, NAVY, SEA, TEAL, VIOLET, WHITE

# One entry per gun level, 7 (cheapest) to 12: picture size, body colour, barrel count.
GUNS = {
    7: ((150, 64), TEAL, 1),
    8: ((160, 70), LIME, 1),
    9: ((170, 78), paint.BLUE, 2),
    10: ((180, 84), VIOLET, 2),
    11: ((190, 92), CORAL, 3),
    12: ((200, 100), GOLD, 3),
}

# Seat colours of the challenge-room bases, seats 0 to 3.
SEAT_COLOURS = (CORAL, LIME, VIOLET, AMBER)

BASE_SIZE = 240
AVATAR_CENTRE = (50, BASE_SIZE - 50)  # the gun's pivot, in picture coordinates


def _draw_gun(ctx, w, h, colour, barrels, reach):
    """A cartoon cannon `reach` pixels long, centred on the picture's middle row."""
    cy = h / 2
    light, dark = paint.lighter(colour, 0.45), paint.darker(colour, 0.45)
    # Barrels: side by side across the height, the middle one longest.
    lane = (h - 10) / barrels
    for i in range(barrels):
        bh = min(lane - 4, 34) if barrels > 1 else h * 0.46
        by = 5 + lane * i + (lane - bh) / 2
        length = reach - (0 if barrels == 1 or i == barrels // 2 else 14)
        paint.rounded_rect(ctx, 40, by, length - 40, bh, bh * 0.35)
        paint.fill_stroke(ctx, paint.linear_gradient(0, by, 0, by + bh, [(0, light), (0.45, colour), (1, dark)]), INK, 3)
        # Muzzle ring.
        paint.rounded_rect(ctx, length - 16, by - 3, 14, bh + 6, 5)
        paint.fill_stroke(ctx, paint.linear_gradient(0, by, 0, by + bh, [(0, (1, 0.95, 0.7)), (0.5, GOLD), (1, AMBER)]), BROWN, 2.5)
        # Band near the breech.
        paint.rounded_rect(ctx, 62, by - 1, 9, bh + 2, 3)
        paint.fill_stroke(ctx, GOLD, BROWN, 2)
        # Highlight stripe along the top of the barrel.
        ctx.save()
        ctx.set_source_rgba(1, 1, 1, 0.5)
        paint.rounded_rect(ctx, 76, by + bh * 0.16, length - 100, bh * 0.16, bh * 0.08)
        ctx.fill()
        ctx.restore()
    # Breech housing: a round drum under the avatar, with a gold rim.
    paint.circle(ctx, 30, cy, min(h / 2 - 2, 40))
    paint.fill_stroke(ctx, paint.radial_gradient(30, cy, 40, [(0, light), (0.7, colour), (1, dark)], fx=20, fy=cy - 12), INK, 3)
    paint.circle(ctx, 30, cy, min(h / 2 - 2, 40) - 7)
    ctx.set_source_rgba(*GOLD, 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    # A gem on the top gun.
    if colour == GOLD:
        paint.star_path(ctx, reach * 0.55, cy, 11, 5)
        paint.fill_stroke(ctx, paint.radial_gradient(reach * 0.55, cy, 11, [(0, WHITE), (1, CORAL)]), BROWN, 2)


def gun(level):
    (w, h), colour, barrels = GUNS[level]
    return paint.shadow(paint.picture(w, h, lambda ctx, w, h: _draw_gun(ctx, w, h, colour, barrels, w - 4)), 3, 4, 3, 0.35)


def choice_icon(level):
    """A smaller picture of the gun, for the gun-choice fan."""
    (w, h), colour, barrels = GUNS[level]
    scale = 100 / w

    def draw(ctx, cw, ch):
        ctx.translate(4, (ch - h * scale) / 2)
        ctx.scale(scale, scale)
        _draw_gun(ctx, w, h, colour, barrels, w - 4)
    return paint.glow(paint.picture(108, 64, draw), paint.lighter(colour, 0.3), 4, 1.4)


def base(accent):
    """The corner platform a seat's cannon stands on, trimmed in `accent`."""
    size = BASE_SIZE

    def draw(ctx, w, h):
        cx, cy = 0, h  # the screen corner
        # Quarter disc with a metallic sea-blue face.
        ctx.move_to(cx, cy)
        ctx.arc_negative(cx, cy, size - 8, 0, -math.pi / 2)
        ctx.close_path()
        paint.fill_stroke(ctx, paint.radial_gradient(cx, cy, size - 8, [(0, paint.lighter(SEA, 0.2)), (0.75, SEA), (1, NAVY)]), INK, 4)
        # Accent ring and gold trim.
        for r, width, colour in ((size - 22, 9, accent), (size - 34, 3, GOLD), (118, 5, GOLD)):
            ctx.new_path()
            ctx.arc_negative(cx, cy, r, 0, -math.pi / 2)
            ctx.set_source_rgb(*colour)
            ctx.set_line_width(width)
            ctx.stroke()
        # Rivets on the accent ring.
        for i in range(7):
            a = -math.pi / 2 * (i + 0.5) / 7
            paint.circle(ctx, cx + (size - 22) * math.cos(a), cy + (size - 22) * math.sin(a), 4)
            paint.fill_stroke(ctx, paint.lighter(GOLD, 0.4), BROWN, 1.5)
        # Label plates: money along the bottom edge, name up the left edge.
        paint.rounded_rect(ctx, 72, h - 36, 160, 30, 12)
        paint.fill_stroke(ctx, (0.0, 0.06, 0.16, 0.72), paint.darker(GOLD, 0.2), 2)
        paint.rounded_rect(ctx, 6, 8, 30, 160, 12)
        paint.fill_stroke(ctx, (0.0, 0.06, 0.16, 0.72), paint.darker(GOLD, 0.2), 2)
        # The well the avatar sits in.
        ax, ay = AVATAR_CENTRE
        paint.circle(ctx, ax, ay, 62)
        paint.fill_stroke(ctx, paint.radial_gradient(ax, ay, 62, [(0, NAVY), (0.8, paint.darker(SEA, 0.3)), (1, GOLD)]), BROWN, 3)
    return paint.picture(size, size, draw)


def bullet(level):
    """A glowing shell facing +x with a short trail."""
    (gw, _), colour, _ = GUNS[level]
    w, h = 44 + (level - 7) * 6, 24 + (level - 7) * 3
    pad = 10

    def draw(ctx, cw, ch):
        cy = ch / 2
        # Trail.
        ctx.move_to(pad, cy)
        ctx.line_to(pad + w * 0.55, cy - h * 0.32)
        ctx.line_to(pad + w * 0.55, cy + h * 0.32)
        ctx.close_path()
        ctx.set_source(paint.linear_gradient(pad, 0, pad + w * 0.55, 0, [(0, colour + (0.0,)), (1, paint.lighter(colour, 0.5) + (0.9,))]))
        ctx.fill()
        # Shell.
        paint.rounded_rect(ctx, pad + w * 0.35, cy - h / 2, w * 0.65, h, h / 2)
        paint.fill_stroke(ctx, paint.radial_gradient(pad + w * 0.75, cy - h * 0.15, h, [(0, WHITE), (0.35, paint.lighter(colour, 0.5)), (1, colour)]), paint.darker(colour, 0.6), 2.5)
        paint.circle(ctx, pad + w * 0.82, cy - h * 0.16, h * 0.16)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()
    return paint.glow(paint.picture(w + 2 * pad, h + 2 * pad, draw), paint.lighter(colour, 0.3), 5, 1.6)


def net(level):
    """A round fishing net that opens where a bullet hits."""
    _, colour, _ = GUNS[level]
    size = 140 + (level - 7) * 20
    pad = 10

    def draw(ctx, w, h):
        c, r = w / 2, size / 2 - 4
        paint.circle(ctx, c, c, r)
        ctx.set_source(paint.radial_gradient(c, c, r, [(0, colour + (0.05,)), (0.7, colour + (0.18,)), (1, paint.lighter(colour, 0.4) + (0.55,))]))
        ctx.fill()
        ctx.save()
        paint.circle(ctx, c, c, r)
        ctx.clip()
        ctx.set_line_width(2.2)
        ctx.set_source_rgba(*paint.lighter(colour, 0.6), 0.95)
        spokes, rings = 12, 5
        for i in range(spokes):
            a = 2 * math.pi * i / spokes
            ctx.move_to(c, c)
            ctx.line_to(c + r * math.cos(a), c + r * math.sin(a))
        for k in range(1, rings + 1):
            rr = r * k / rings
            for i in range(spokes):
                a0, a1 = 2 * math.pi * i / spokes, 2 * math.pi * (i + 1) / spokes
                # Sag each mesh edge inwards a little, like knotted cord.
                am = (a0 + a1) / 2
                ctx.move_to(c + rr * math.cos(a0), c + rr * math.sin(a0))
                ctx.curve_to(c + rr * 0.92 * math.cos(am), c + rr * 0.92 * math.sin(am),
                             c + rr * 0.92 * math.cos(am), c + rr * 0.92 * math.sin(am),
                             c + rr * math.cos(a1), c + rr * math.sin(a1))
        ctx.stroke()
        ctx.restore()
        paint.circle(ctx, c, c, r)
        ctx.set_source_rgb(*GOLD)
        ctx.set_line_width(5)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*BROWN)
        ctx.set_line_width(1.5)
        ctx.stroke()
        for i in range(8):
            a = 2 * math.pi * i / 8
            paint.circle(ctx, c + r * math.cos(a), c + r * math.sin(a), 5)
            paint.fill_stroke(ctx, paint.lighter(GOLD, 0.5), BROWN, 1.5)
        paint.sparkle(ctx, c - r * 0.45, c - r * 0.45, r * 0.28)
    return paint.glow(paint.picture(size + 2 * pad, size + 2 * pad, draw), paint.lighter(colour, 0.2), 6, 1.2)


def muzzle_glow():
    """The flash at the muzzle; the engine stretches it to the gun's length plus 90."""
    def draw(ctx, w, h):
        cy = h / 2
        ctx.save()
        ctx.translate(48, cy)
        ctx.scale(1.0, 0.42)
        paint.circle(ctx, 0, 0, 120)
        ctx.restore()
        ctx.set_source(paint.radial_gradient(48, cy, 120, [(0, (1, 1, 1, 1)), (0.18, (1, 0.95, 0.6, 0.95)), (0.5, (1, 0.7, 0.2, 0.5)), (1, (1, 0.5, 0.1, 0))]))
        ctx.fill()
        for i, (length, spread) in enumerate(((200, 0), (150, -0.28), (150, 0.28), (110, -0.55), (110, 0.55))):
            ctx.move_to(40, cy - 6)
            ctx.line_to(40 + length * math.cos(spread), cy + length * math.sin(spread) * 0.6)
            ctx.line_to(40, cy + 6)
            ctx.close_path()
            ctx.set_source(paint.linear_gradient(40, 0, 40 + length, 0, [(0, (1, 1, 0.85, 0.9)), (1, (1, 0.6, 0.1, 0))]))
            ctx.fill()
    return paint.picture(256, 87, draw)


def selection_ring():
    """The pulsing ring round the local player's corner."""
    def draw(ctx, w, h):
        for r, width, alpha in ((262, 14, 0.35), (262, 6, 0.9), (244, 3, 0.6)):
            ctx.new_path()
            ctx.arc_negative(0, h, r, 0, -math.pi / 2)
            ctx.set_source_rgba(*paint.lighter(TEAL, 0.4), alpha)
            ctx.set_line_width(width)
            ctx.stroke()
        for i in range(9):
            a = -math.pi / 2 * i / 8
            paint.sparkle(ctx, 262 * math.cos(a), h + 262 * math.sin(a), 13)
    return paint.glow(paint.picture(290, 290, draw), TEAL, 6, 1.5)


def avatar_ring():
    """The gold frame over a round avatar of radius 48."""
    def draw(ctx, w, h):
        c = w / 2
        ctx.new_path()
        ctx.arc(c, c, 53, 0, 2 * math.pi)
        ctx.arc_negative(c, c, 47, 2 * math.pi, 0)
        ctx.close_path()
        paint.fill_stroke(ctx, paint.linear_gradient(0, c - 56, 0, c + 56, [(0, (1, 0.97, 0.7)), (0.5, GOLD), (1, AMBER)]), BROWN, 2.5)
        for i in range(4):
            a = math.pi / 4 + i * math.pi / 2
            paint.star_path(ctx, c + 53 * math.cos(a), c + 53 * math.sin(a), 7, 3, 4, a)
            paint.fill_stroke(ctx, WHITE, BROWN, 1.5)
    return paint.picture(118, 118, draw)


def gun_panel_slot():
    """The round backdrop of one entry of the gun-choice fan."""
    def draw(ctx, w, h):
        c = w / 2
        paint.circle(ctx, c, c, 54)
        paint.fill_stroke(ctx, paint.radial_gradient(c, c, 54, [(0, paint.lighter(SEA, 0.3)), (0.75, SEA), (1, NAVY)], fx=c - 14, fy=c - 16), BROWN, 3)
        paint.circle(ctx, c, c, 48)
        ctx.set_source_rgb(*GOLD)
        ctx.set_line_width(4)
        ctx.stroke()
        paint.gloss(ctx, c - 44, c - 44, 88, 88, 0.35)
    return paint.shadow(paint.picture(124, 124, draw), 3, 4, 3, 0.4)


def frames():
    """Every picture of the cannon sheet, by frame name."""
    out = {}
    for level in GUNS:
        out[f"new_gun{level}.png"] = gun(level)
        out[f"choice_gun{level}.png"] = choice_icon(level)
        out[f"new_bullet_{level}.png"] = bullet(level)
        out[f"new_net_{level}.png"] = net(level)
    out["shooting_base.png"] = base(TEAL)
    for seat, colour in enumerate(SEAT_COLOURS):
        out[f"shooting_base{seat + 2}.png"] = base(colour)
    # The muzzle glow is looked up without an extension.
    out["fire_neon"] = muzzle_glow()
    out["luoichonsung.png"] = selection_ring()
    out["avatar_boder.png"] = avatar_ring()
    out["till_gun.png"] = gun_panel_slot()
    return out
