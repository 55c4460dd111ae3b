"""The item buttons and the coin and gem marks, shared by the lobby and the game room."""

import math
import os

from .buttons import round_button
from lib.errors import ResourceError
from lib.paint import (AMBER, BROWN, CORAL, GOLD, LOBBY_GLINT_WAIST, NAVY_LINE, Canvas, glow_disc, rgb, rounded_rect,
                       sparkle, vertical)
from .style import SCHEMES, coin, gem


def _bomb(ctx, cx, cy, s):
    u = s / 2
    ctx.arc(cx - u * 0.1, cy + u * 0.12, u * 0.62, 0, 2 * math.pi)
    ctx.set_source(vertical(ctx, cy - u, cy + u, [(0, "#5a6b8a"), (1, "#141c2e")]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(NAVY_LINE))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(cx + u * 0.3, cy - u * 0.35)
    ctx.curve_to(cx + u * 0.5, cy - u * 0.7, cx + u * 0.7, cy - u * 0.6, cx + u * 0.75, cy - u * 0.85)
    ctx.set_source_rgba(*rgb("#e8c07a"))
    ctx.set_line_width(4)
    ctx.stroke()
    sparkle(ctx, cx + u * 0.78, cy - u * 0.88, u * 0.4, alpha=0.95, waist=LOBBY_GLINT_WAIST)
    ctx.arc(cx - u * 0.35, cy - u * 0.15, u * 0.15, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()


def _coins(count):
    def draw(ctx, cx, cy, s):
        u = s / 2
        spots = ((0, 0.1),) if count == 1 else ((-0.3, 0.3), (0.3, 0.3), (0, -0.15))
        for dx, dy in spots:
            coin(ctx, cx + dx * u, cy + dy * u, u * (0.62 if count == 1 else 0.45))
        if count > 1:
            sparkle(ctx, cx + u * 0.6, cy - u * 0.6, u * 0.4, alpha=0.95, waist=LOBBY_GLINT_WAIST)
    return draw


def _snowflake(ctx, cx, cy, s):
    u = s / 2
    for i in range(6):
        a = i * math.pi / 3
        ex, ey = cx + u * 0.75 * math.cos(a), cy + u * 0.75 * math.sin(a)
        ctx.move_to(cx, cy)
        ctx.line_to(ex, ey)
        for side in (-1, 1):
            mx, my = cx + u * 0.45 * math.cos(a), cy + u * 0.45 * math.sin(a)
            ctx.move_to(mx, my)
            ctx.line_to(mx + u * 0.25 * math.cos(a + side * 0.8), my + u * 0.25 * math.sin(a + side * 0.8))
    path = ctx.copy_path()
    ctx.set_line_cap(1)
    ctx.set_source_rgba(*rgb(NAVY_LINE))
    ctx.set_line_width(u * 0.22)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgba(*rgb("#e6fbff"))
    ctx.set_line_width(u * 0.1)
    ctx.stroke()


def _net(ctx, cx, cy, s):
    u = s / 2
    ctx.arc(cx, cy, u * 0.7, 0, 2 * math.pi)
    ctx.save()
    ctx.clip()
    for i in range(-4, 5):
        ctx.move_to(cx + i * u * 0.22 - u, cy - u)
        ctx.line_to(cx + i * u * 0.22 + u, cy + u)
        ctx.move_to(cx + i * u * 0.22 + u, cy - u)
        ctx.line_to(cx + i * u * 0.22 - u, cy + u)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.restore()
    ctx.arc(cx, cy, u * 0.7, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(GOLD))
    ctx.set_line_width(u * 0.12)
    ctx.stroke()


def _crosshair(ctx, cx, cy, s):
    u = s / 2
    for radius in (0.7, 0.35):
        ctx.arc(cx, cy, u * radius, 0, 2 * math.pi)
        ctx.new_sub_path()
    for a in range(4):
        ang = a * math.pi / 2
        ctx.move_to(cx + u * 0.2 * math.cos(ang), cy + u * 0.2 * math.sin(ang))
        ctx.line_to(cx + u * 0.9 * math.cos(ang), cy + u * 0.9 * math.sin(ang))
    path = ctx.copy_path()
    ctx.set_source_rgba(*rgb(NAVY_LINE))
    ctx.set_line_width(u * 0.2)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgba(*rgb(CORAL))
    ctx.set_line_width(u * 0.1)
    ctx.stroke()


def _torpedo(ctx, cx, cy, s):
    u = s / 2
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-math.pi / 4)
    rounded_rect(ctx, -u * 0.75, -u * 0.25, u * 1.4, u * 0.5, u * 0.25)
    ctx.set_source(vertical(ctx, -u * 0.25, u * 0.25, [(0, "#f2f6ff"), (1, "#7a8aa8")]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(NAVY_LINE))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(-u * 0.7, 0)
    ctx.line_to(-u * 0.95, -u * 0.35)
    ctx.line_to(-u * 0.95, u * 0.35)
    ctx.close_path()
    ctx.set_source_rgba(*rgb(CORAL))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(NAVY_LINE))
    ctx.stroke()
    ctx.arc(u * 0.45, 0, u * 0.12, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(CORAL))
    ctx.fill()
    ctx.restore()


def _laser(ctx, cx, cy, s):
    u = s / 2
    glow_disc(ctx, cx, cy, u * 0.9, "#5ae0ff", 0.9)
    ctx.move_to(cx - u * 0.85, cy + u * 0.3)
    ctx.line_to(cx + u * 0.85, cy - u * 0.3)
    ctx.set_line_cap(1)
    ctx.set_source_rgba(*rgb("#5ae0ff"))
    ctx.set_line_width(u * 0.35)
    ctx.stroke_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(u * 0.14)
    ctx.stroke()


def _thunder(ctx, cx, cy, s):
    u = s / 2
    points = ((0.15, -0.85), (-0.45, 0.1), (-0.05, 0.1), (-0.2, 0.85), (0.45, -0.15), (0.05, -0.15))
    ctx.move_to(cx + points[0][0] * u, cy + points[0][1] * u)
    for px, py in points[1:]:
        ctx.line_to(cx + px * u, cy + py * u)
    ctx.close_path()
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.set_line_width(5)
    ctx.set_line_join(1)
    ctx.stroke_preserve()
    ctx.set_source(vertical(ctx, cy - u, cy + u, [(0, "#fffbe0"), (1, AMBER)]))
    ctx.fill()


# The symbols an item's button can carry, by the name the item list gives.
SYMBOLS = {"bomb": _bomb, "coin": _coins(1), "coins": _coins(3), "snowflake": _snowflake, "net": _net,
           "crosshair": _crosshair, "torpedo": _torpedo, "laser": _laser, "thunder": _thunder}

ITEM_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "items.txt")


def item_list():
    """The (item, colour, symbol) of each item, in the order of the server's item types."""
    with open(ITEM_LIST, encoding="utf-8") as f:
        rows = [line.split() for line in f if line.strip() and not line.startswith("#")]
    for row in rows:
        if len(row) != 3 or row[1] not in SCHEMES or row[2] not in SYMBOLS:
            raise ResourceError(ITEM_LIST, "not an item, a known colour and a known symbol: " + " ".join(row))
    return [tuple(row) for row in rows]


def pictures():
    """The item pictures by name, "item1.png" first, each drawn when it is called."""
    return {f"item{k}.png": (lambda scheme=scheme, symbol=symbol: item(scheme, symbol))
            for k, (_, scheme, symbol) in enumerate(item_list(), start=1)}


def item(scheme, symbol):
    draw = SYMBOLS[symbol]
    return round_button(96, scheme, icon=lambda ctx, cx, cy, s: draw(ctx, cx, cy, s * 1.6))


def coin_mark(size=48):
    c = Canvas(size, size)
    coin(c.ctx, size / 2, size / 2, size / 2 - 3)
    return c.rgba()


def gem_mark(size=48):
    c = Canvas(size, size)
    glow_disc(c.ctx, size / 2, size / 2, size / 2, "#8bffc0", 0.35)
    gem(c.ctx, size / 2, size / 2, size / 2 - 5)
    return c.rgba()

