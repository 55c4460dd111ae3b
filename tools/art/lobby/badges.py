"""Small pictures: avatar and its border, medals, level badge, star, money icons, spinner."""

import math

from . import cartoon_fish
from lib.paint import (AMBER, BROWN, GOLD, LOBBY_GLINT_WAIST, NAVY_LINE, Canvas, glow_disc, hex_of, mix, rgb,
                       rounded_rect, sparkle, star_path, text, vertical)
from .style import coin, gem, gold_trim


def avatar():
    """The default player picture: the mascot on a sea-blue tile, 100 points wide."""
    c = Canvas(100, 100)
    ctx = c.ctx
    rounded_rect(ctx, 0, 0, 100, 100, 14)
    ctx.set_source(vertical(ctx, 0, 100, [(0, "#7fe8f5"), (0.5, "#1f9fd0"), (1, "#0a4f8a")]))
    ctx.fill()
    glow_disc(ctx, 32, 26, 40, "#ffffff", 0.4)
    cartoon_fish.draw(ctx, 52, 56, 78, phase=0.1)
    return c.rgba()


def avatar_border():
    """A gold square frame with an open centre, laid over the avatar."""
    c = Canvas(114, 114)
    ctx = c.ctx
    gold_trim(ctx, 6, 6, 102, 102, 16, 7)
    for px, py in ((8, 8), (106, 8), (8, 106), (106, 106)):
        ctx.arc(px, py, 6, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(BROWN))
        ctx.fill()
        ctx.arc(px, py, 4.5, 0, 2 * math.pi)
        ctx.set_source(vertical(ctx, py - 4, py + 4, [(0, "#fff6c0"), (1, AMBER)]))
        ctx.fill()
    return c.rgba()


def medal(rank):
    """Gold, silver and bronze medals for the first three of the ranking."""
    body, light, ribbon_colour = {1: (GOLD, "#fff6c0", "#ff6b5a"), 2: ("#c9d6e3", "#ffffff", "#2bc4d8"),
                                  3: ("#d9894a", "#ffd0a8", "#8be04a")}[rank]
    c = Canvas(64, 72)
    ctx = c.ctx
    for side in (-1, 1):
        ctx.move_to(32 + side * 4, 30)
        ctx.line_to(32 + side * 18, 2)
        ctx.line_to(32 + side * 6, 2)
        ctx.line_to(32 - side * 6, 30)
        ctx.close_path()
        ctx.set_source_rgba(*rgb(ribbon_colour))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(NAVY_LINE))
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.arc(32, 44, 24, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(hex_of(mix(body, "#000000", 0.55))))
    ctx.fill()
    ctx.arc(32, 44, 21.5, 0, 2 * math.pi)
    ctx.set_source(vertical(ctx, 22, 66, [(0, light), (0.5, body), (1, hex_of(mix(body, "#000000", 0.3)))]))
    ctx.fill()
    ctx.arc(32, 44, 16, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(hex_of(mix(body, "#000000", 0.35)), 0.7))
    ctx.set_line_width(2)
    ctx.stroke()
    text(ctx, str(rank), 32, 44, 24, fill="#ffffff", outline=hex_of(mix(body, "#000000", 0.6)), outline_width=2.5)
    sparkle(ctx, 22, 32, 8, alpha=0.95, waist=LOBBY_GLINT_WAIST)
    return c.rgba()


def level_badge():
    """A gold star badge; the level number is written over its centre in brown."""
    c = Canvas(68, 68)
    ctx = c.ctx
    star_path(ctx, 34, 35, 31, 20, points=8, turn=-math.pi / 2)
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.set_line_width(4)
    ctx.set_line_join(1)
    ctx.stroke_preserve()
    ctx.set_source(vertical(ctx, 4, 66, [(0, "#fff6c0"), (0.5, GOLD), (1, AMBER)]))
    ctx.fill()
    ctx.arc(34, 35, 16, 0, 2 * math.pi)
    ctx.set_source(vertical(ctx, 19, 51, [(0, "#fffbe0"), (1, "#ffe27a")]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb("#c77800"))
    ctx.set_line_width(2)
    ctx.stroke()
    return c.rgba()


def star(size=40):
    c = Canvas(size, size)
    ctx = c.ctx
    glow_disc(ctx, size / 2, size / 2, size / 2, GOLD, 0.6)
    star_path(ctx, size / 2, size / 2 + 1, size * 0.36, size * 0.16)
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.set_line_width(2.5)
    ctx.set_line_join(1)
    ctx.stroke_preserve()
    ctx.set_source(vertical(ctx, 0, size, [(0, "#fffbe0"), (1, AMBER)]))
    ctx.fill()
    sparkle(ctx, size * 0.4, size * 0.38, size * 0.2, alpha=0.95, waist=LOBBY_GLINT_WAIST)
    return c.rgba()


def gold_icon(size=36):
    c = Canvas(size, size)
    coin(c.ctx, size / 2, size / 2, size / 2 - 2)
    return c.rgba()


def gem_icon(size=36):
    c = Canvas(size, size)
    gem(c.ctx, size / 2, size / 2, size / 2 - 3)
    return c.rgba()


def spinner():
    """The busy ring: the game uncovers it as a radial progress."""
    d = 100
    c = Canvas(d, d)
    ctx = c.ctx
    for i in range(12):
        a = -math.pi / 2 + i * math.pi / 6
        x, y = d / 2 + 36 * math.cos(a), d / 2 + 36 * math.sin(a)
        ctx.arc(x, y, 9, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(NAVY_LINE, 0.7))
        ctx.fill()
        ctx.arc(x, y, 7, 0, 2 * math.pi)
        ctx.set_source(vertical(ctx, y - 7, y + 7, [(0, "#ffffff"), (1, hex_of(mix("#2bc4d8", GOLD, i / 11)))]))
        ctx.fill()
    return c.rgba()
