"""Symbols drawn onto buttons: each is `draw(ctx, cx, cy, s)` with s the symbol's size.

White symbols with a dark outline read on every button colour.
"""

import math

from lib.paint import BROWN, CORAL, GOLD, NAVY_LINE, AMBER, rgb, rounded_rect, star_path, text, vertical
from .style import coin, gem


def _ink(ctx, fill="#ffffff", line=NAVY_LINE, width=3.0):
    ctx.set_source_rgba(*rgb(line))
    ctx.set_line_width(width * 2)
    ctx.set_line_join(1)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*rgb(fill))
    ctx.fill()


def back_arrow(ctx, cx, cy, s):
    u = s / 2
    ctx.move_to(cx - u, cy)
    ctx.line_to(cx - u * 0.05, cy - u * 0.8)
    ctx.line_to(cx - u * 0.05, cy - u * 0.35)
    ctx.line_to(cx + u * 0.85, cy - u * 0.35)
    ctx.line_to(cx + u * 0.85, cy + u * 0.35)
    ctx.line_to(cx - u * 0.05, cy + u * 0.35)
    ctx.line_to(cx - u * 0.05, cy + u * 0.8)
    ctx.close_path()
    _ink(ctx)


def glyph(words, fill="#ffffff", scale=0.85):
    """A symbol made of one bold letter ("?" for help, "i" for information)."""
    def draw(ctx, cx, cy, s):
        text(ctx, words, cx, cy, s * scale, fill=fill, outline=NAVY_LINE, outline_width=3.5)
    return draw


def facebook(ctx, cx, cy, s):
    u = s / 2
    rounded_rect(ctx, cx - u * 0.8, cy - u * 0.8, u * 1.6, u * 1.6, u * 0.35)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    text(ctx, "f", cx + u * 0.12, cy + u * 0.12, s * 0.95, fill="#3b5998", outline=None)


def friends(ctx, cx, cy, s):
    u = s / 2
    for dx, scale, fill in ((u * 0.42, 0.8, "#d7f3ff"), (-u * 0.2, 1.0, "#ffffff")):
        ctx.new_path()
        ctx.arc(cx + dx, cy - u * 0.38 * scale, u * 0.33 * scale, 0, 2 * math.pi)
        _ink(ctx, fill)
        ctx.new_path()
        ctx.move_to(cx + dx - u * 0.6 * scale, cy + u * 0.75)
        ctx.curve_to(cx + dx - u * 0.6 * scale, cy - u * 0.05, cx + dx + u * 0.6 * scale, cy - u * 0.05,
                     cx + dx + u * 0.6 * scale, cy + u * 0.75)
        ctx.close_path()
        _ink(ctx, fill)
    ctx.new_path()
    text(ctx, "+", cx + u * 0.62, cy + u * 0.45, s * 0.5, fill="#8be04a", outline=NAVY_LINE, outline_width=2.5)


def clock(ctx, cx, cy, s):
    u = s / 2
    ctx.arc(cx, cy, u * 0.8, 0, 2 * math.pi)
    _ink(ctx)
    ctx.new_path()
    ctx.move_to(cx, cy - u * 0.55)
    ctx.line_to(cx, cy)
    ctx.line_to(cx + u * 0.4, cy + u * 0.22)
    ctx.set_source_rgba(*rgb(NAVY_LINE))
    ctx.set_line_width(u * 0.16)
    ctx.stroke()
    for i in range(12):
        a = i * math.pi / 6
        ctx.arc(cx + u * 0.65 * math.cos(a), cy + u * 0.65 * math.sin(a), u * 0.04, 0, 2 * math.pi)
        ctx.fill()


def gear(ctx, cx, cy, s):
    u = s / 2
    teeth = 8
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        radius = u * (0.85 if i % 2 == 0 else 0.62)
        for da in (-0.17, 0.17):
            x, y = cx + radius * math.cos(a + da), cy + radius * math.sin(a + da)
            if i == 0 and da < 0:
                ctx.move_to(x, y)
            else:
                ctx.line_to(x, y)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, u * 0.28, 2 * math.pi, 0)
    _ink(ctx)


def door(ctx, cx, cy, s):
    u = s / 2
    rounded_rect(ctx, cx - u * 0.65, cy - u * 0.8, u * 0.95, u * 1.6, u * 0.12)
    _ink(ctx, "#ffe3a8")
    ctx.new_path()
    ctx.arc(cx + u * 0.12, cy, u * 0.08, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.fill()
    ctx.move_to(cx + u * 0.1, cy - u * 0.22)
    ctx.line_to(cx + u * 0.55, cy - u * 0.22)
    ctx.line_to(cx + u * 0.55, cy - u * 0.5)
    ctx.line_to(cx + u * 0.95, cy)
    ctx.line_to(cx + u * 0.55, cy + u * 0.5)
    ctx.line_to(cx + u * 0.55, cy + u * 0.22)
    ctx.line_to(cx + u * 0.1, cy + u * 0.22)
    ctx.close_path()
    _ink(ctx, CORAL)


def card(ctx, cx, cy, s):
    """A phone top-up card with a coin: recharge."""
    u = s / 2
    ctx.save()
    ctx.translate(cx - u * 0.1, cy)
    ctx.rotate(-0.2)
    rounded_rect(ctx, -u * 0.75, -u * 0.5, u * 1.5, u * 1.0, u * 0.14)
    ctx.set_source(vertical(ctx, -u * 0.5, u * 0.5, [(0, "#b9f4ff"), (1, "#2b9fd8")]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(NAVY_LINE))
    ctx.set_line_width(3.5)
    ctx.stroke()
    ctx.rectangle(-u * 0.75, -u * 0.28, u * 1.5, u * 0.18)
    ctx.set_source_rgba(*rgb(NAVY_LINE, 0.8))
    ctx.fill()
    ctx.restore()
    coin(ctx, cx + u * 0.55, cy + u * 0.45, u * 0.42)


def gift(ctx, cx, cy, s):
    u = s / 2
    rounded_rect(ctx, cx - u * 0.72, cy - u * 0.2, u * 1.44, u * 1.0, u * 0.1)
    _ink(ctx, "#ff6b9a")
    ctx.new_path()
    rounded_rect(ctx, cx - u * 0.85, cy - u * 0.5, u * 1.7, u * 0.36, u * 0.08)
    _ink(ctx, "#ff8fb0")
    ctx.new_path()
    ctx.rectangle(cx - u * 0.13, cy - u * 0.5, u * 0.26, u * 1.3)
    ctx.set_source(vertical(ctx, cy - u, cy + u, [(0, "#fff3a0"), (1, AMBER)]))
    ctx.fill()
    for side in (-1, 1):
        ctx.move_to(cx, cy - u * 0.5)
        ctx.curve_to(cx + side * u * 0.2, cy - u * 1.05, cx + side * u * 0.75, cy - u * 0.95, cx + side * u * 0.1,
                     cy - u * 0.5)
        _ink(ctx, GOLD, BROWN, 1.8)
        ctx.new_path()


def envelope(ctx, cx, cy, s):
    u = s / 2
    rounded_rect(ctx, cx - u * 0.85, cy - u * 0.55, u * 1.7, u * 1.1, u * 0.12)
    _ink(ctx, "#fff8e6")
    ctx.new_path()
    ctx.move_to(cx - u * 0.8, cy - u * 0.48)
    ctx.line_to(cx, cy + u * 0.12)
    ctx.line_to(cx + u * 0.8, cy - u * 0.48)
    ctx.set_source_rgba(*rgb(NAVY_LINE))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.arc(cx, cy + u * 0.05, u * 0.18, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(CORAL))
    ctx.fill()


def trophy(ctx, cx, cy, s):
    u = s / 2
    ctx.move_to(cx - u * 0.6, cy - u * 0.75)
    ctx.line_to(cx + u * 0.6, cy - u * 0.75)
    ctx.curve_to(cx + u * 0.6, cy + u * 0.1, cx + u * 0.25, cy + u * 0.25, cx + u * 0.12, cy + u * 0.3)
    ctx.line_to(cx + u * 0.12, cy + u * 0.55)
    ctx.line_to(cx + u * 0.45, cy + u * 0.62)
    ctx.line_to(cx + u * 0.45, cy + u * 0.85)
    ctx.line_to(cx - u * 0.45, cy + u * 0.85)
    ctx.line_to(cx - u * 0.45, cy + u * 0.62)
    ctx.line_to(cx - u * 0.12, cy + u * 0.55)
    ctx.line_to(cx - u * 0.12, cy + u * 0.3)
    ctx.curve_to(cx - u * 0.25, cy + u * 0.25, cx - u * 0.6, cy + u * 0.1, cx - u * 0.6, cy - u * 0.75)
    ctx.close_path()
    path = ctx.copy_path()
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.set_line_width(5)
    ctx.stroke()
    for side in (-1, 1):
        ctx.arc(cx + side * u * 0.62, cy - u * 0.35, u * 0.28, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(BROWN))
        ctx.set_line_width(u * 0.22)
        ctx.stroke()
        ctx.arc(cx + side * u * 0.62, cy - u * 0.35, u * 0.28, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(GOLD))
        ctx.set_line_width(u * 0.1)
        ctx.stroke()
    ctx.append_path(path)
    ctx.set_source(vertical(ctx, cy - u, cy + u, [(0, "#fff7c2"), (0.4, GOLD), (1, AMBER)]))
    ctx.fill()
    star_path(ctx, cx, cy - u * 0.28, u * 0.3, u * 0.13)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()


def speaker(muted):
    def draw(ctx, cx, cy, s):
        u = s / 2
        ctx.move_to(cx - u * 0.75, cy - u * 0.28)
        ctx.line_to(cx - u * 0.4, cy - u * 0.28)
        ctx.line_to(cx + u * 0.05, cy - u * 0.7)
        ctx.line_to(cx + u * 0.05, cy + u * 0.7)
        ctx.line_to(cx - u * 0.4, cy + u * 0.28)
        ctx.line_to(cx - u * 0.75, cy + u * 0.28)
        ctx.close_path()
        _ink(ctx)
        ctx.new_path()
        if muted:
            _cross(ctx, cx + u * 0.5, cy, u * 0.3)
        else:
            for radius in (0.35, 0.65):
                ctx.arc(cx + u * 0.05, cy, u * radius, -0.8, 0.8)
                ctx.new_sub_path()
            _line(ctx, u * 0.13)
    return draw


def note(muted):
    def draw(ctx, cx, cy, s):
        u = s / 2
        ctx.move_to(cx - u * 0.25, cy + u * 0.45)
        ctx.line_to(cx - u * 0.25, cy - u * 0.6)
        ctx.line_to(cx + u * 0.6, cy - u * 0.8)
        ctx.line_to(cx + u * 0.6, cy + u * 0.3)
        _line(ctx, u * 0.14)
        for nx, ny in ((cx - u * 0.45, cy + u * 0.5), (cx + u * 0.4, cy + u * 0.35)):
            ctx.save()
            ctx.translate(nx, ny)
            ctx.scale(1.25, 1)
            ctx.arc(0, 0, u * 0.22, 0, 2 * math.pi)
            ctx.restore()
            _ink(ctx)
            ctx.new_path()
        if muted:
            ctx.move_to(cx - u * 0.85, cy + u * 0.85)
            ctx.line_to(cx + u * 0.85, cy - u * 0.85)
            ctx.set_source_rgba(*rgb(NAVY_LINE))
            ctx.set_line_width(u * 0.3)
            ctx.set_line_cap(1)
            ctx.stroke_preserve()
            ctx.set_source_rgba(*rgb(CORAL))
            ctx.set_line_width(u * 0.14)
            ctx.stroke()
    return draw


def _line(ctx, width):
    path = ctx.copy_path()
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    ctx.set_source_rgba(*rgb(NAVY_LINE))
    ctx.set_line_width(width + 5)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(width)
    ctx.stroke()


def _cross(ctx, cx, cy, r):
    ctx.move_to(cx - r, cy - r)
    ctx.line_to(cx + r, cy + r)
    ctx.move_to(cx + r, cy - r)
    ctx.line_to(cx - r, cy + r)
    path = ctx.copy_path()
    ctx.set_line_cap(1)
    ctx.set_source_rgba(*rgb(NAVY_LINE))
    ctx.set_line_width(r * 0.9)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgba(*rgb(CORAL))
    ctx.set_line_width(r * 0.45)
    ctx.stroke()


def refresh(ctx, cx, cy, s):
    u = s / 2
    ctx.arc(cx, cy, u * 0.55, 0.5, 5.3)
    _line(ctx, u * 0.2)
    a = 5.3
    tip_x, tip_y = cx + u * 0.55 * math.cos(a), cy + u * 0.55 * math.sin(a)
    ctx.move_to(tip_x + u * 0.32, tip_y - u * 0.05)
    ctx.line_to(tip_x - u * 0.12, tip_y - u * 0.38)
    ctx.line_to(tip_x - u * 0.05, tip_y + u * 0.22)
    ctx.close_path()
    _ink(ctx, width=2.0)


def pencil(ctx, cx, cy, s):
    u = s / 2
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-math.pi / 4)
    ctx.rectangle(-u * 0.55, -u * 0.2, u * 1.0, u * 0.4)
    _ink(ctx, GOLD, BROWN, 2)
    ctx.new_path()
    ctx.move_to(u * 0.45, -u * 0.2)
    ctx.line_to(u * 0.85, 0)
    ctx.line_to(u * 0.45, u * 0.2)
    ctx.close_path()
    _ink(ctx, "#ffe1b8", BROWN, 2)
    ctx.new_path()
    ctx.rectangle(-u * 0.75, -u * 0.2, u * 0.22, u * 0.4)
    _ink(ctx, CORAL, BROWN, 2)
    ctx.restore()


def megaphone(ctx, cx, cy, s):
    u = s / 2
    ctx.move_to(cx - u * 0.7, cy - u * 0.22)
    ctx.line_to(cx + u * 0.45, cy - u * 0.7)
    ctx.line_to(cx + u * 0.45, cy + u * 0.7)
    ctx.line_to(cx - u * 0.7, cy + u * 0.22)
    ctx.close_path()
    _ink(ctx, GOLD, BROWN)
    ctx.new_path()
    rounded_rect(ctx, cx - u * 0.9, cy - u * 0.25, u * 0.3, u * 0.5, u * 0.08)
    _ink(ctx, CORAL, BROWN)
    ctx.new_path()
    for radius in (0.75, 0.95):
        ctx.arc(cx + u * 0.4, cy, u * radius, -0.55, 0.55)
        ctx.new_sub_path()
    _line(ctx, u * 0.09)


def coin_symbol(ctx, cx, cy, s):
    coin(ctx, cx, cy, s * 0.45)


def gem_symbol(ctx, cx, cy, s):
    gem(ctx, cx, cy + s * 0.05, s * 0.45)
