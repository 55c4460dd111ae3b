"""Buttons, holders, tabs, check boxes and slider pieces of the lobby, login and dialogs."""

import math

from . import symbols
from lib.paint import (AMBER, BROWN, GOLD, NAVY_LINE, Canvas, glow_disc, radial, rgb, rounded_rect, shadowed, text,
                       vertical)
from .style import SCHEMES, button, darker, body_gloss, round_button


def holder(pressed=False):
    """The small rounded-square seat that side and back buttons sit on."""
    return button(96, 96, "teal", pressed=pressed, radius=26)


def symbol_only(draw, size=64):
    """A symbol on a transparent square, placed by the game on a holder."""
    c = Canvas(size, size)
    draw(c.ctx, size / 2, size / 2, size * 0.82)
    return c.rgba()


def menu_icon(scheme, draw, caption):
    """A bottom-bar button: a round medallion with a symbol and its caption on a plate below."""
    w, h = 132, 114
    c = Canvas(w, h)
    ctx = c.ctx
    c.paste(round_button(88, scheme, icon=draw), (w - 88) / 2, 0)
    plate_w, plate_h, plate_y = 124, 30, 80
    rounded_rect(ctx, (w - plate_w) / 2, plate_y, plate_w, plate_h, 14)
    ctx.set_source(vertical(ctx, plate_y, plate_y + plate_h, [(0, "#0b3a6e", 0.92), (1, "#06204a", 0.92)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(GOLD))
    ctx.set_line_width(2)
    ctx.stroke()
    text(ctx, caption, w / 2, plate_y + plate_h / 2, 17, outline=NAVY_LINE, outline_width=2.5, max_width=plate_w - 10)
    return c.rgba()


def top_rich():
    """The ranking button of the side strip: a trophy on a violet medallion."""
    return round_button(112, "violet", icon=symbols.trophy)


def rays(size, count, colour=GOLD, alpha=0.55, twist=0.0):
    """Soft light rays around a centre; turning them makes the shine move."""
    c = Canvas(size, size)
    ctx = c.ctx
    r = size / 2
    for i in range(count):
        a = twist + i * 2 * math.pi / count
        half = math.pi / count * 0.45
        ctx.move_to(r, r)
        ctx.line_to(r + r * math.cos(a - half), r + r * math.sin(a - half))
        ctx.line_to(r + r * math.cos(a + half), r + r * math.sin(a + half))
        ctx.close_path()
    ctx.save()
    ctx.clip()
    ctx.set_source(radial(r, r, r, [(0, "#ffffff", alpha), (0.35, colour, alpha * 0.8), (1, colour, 0)]))
    ctx.paint()
    ctx.restore()
    glow_disc(ctx, r, r, r * 0.55, colour, alpha * 0.8)
    return c.rgba()


def badge():
    """The red unread badge; the game writes the count over it."""
    c = Canvas(42, 42)
    ctx = c.ctx
    ctx.arc(21, 21, 17, 0, 2 * math.pi)
    ctx.set_source(vertical(ctx, 4, 38, [(0, "#ff9d8c"), (0.5, "#ff3b2f"), (1, "#b3110a")]))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(3)
    ctx.stroke()
    body_gloss(ctx, 6, 5, 30, 30, 15, 0.45)
    return c.rgba()


def tab(w, h, on, caption=None, draw=None):
    """A tab: bright gold when chosen, deep blue when not."""
    scheme = "gold" if on else "blue"
    c = Canvas(w, h)
    ctx = c.ctx
    top, body, bottom, line, caption_line = SCHEMES[scheme]
    if not on:
        top, body, bottom = darker(top, 0.45), darker(body, 0.45), darker(bottom, 0.35)
    x, y, bw, bh = 4, 4, w - 9, h - 8

    def shape():
        rounded_rect(ctx, x, y, bw, bh, 18)

    shadowed(ctx, shape, 2, 3)
    shape()
    ctx.set_source(vertical(ctx, y, y + bh, [(0, top), (0.5, body), (1, bottom)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(line))
    ctx.set_line_width(3)
    ctx.stroke()
    if on:
        body_gloss(ctx, x, y, bw, bh, 18)
    cy = y + bh / 2
    if draw:
        draw(ctx, w / 2, y + bh * 0.34, bh * 0.42)
        cy = y + bh * 0.76
    if caption:
        fill = "#ffffff" if on else "#bfe9ff"
        text(ctx, caption, w / 2, cy, 21, fill=fill, outline=caption_line if on else NAVY_LINE, outline_width=3,
             max_width=bw - 14)
    return c.rgba()


def check_box(ticked):
    c = Canvas(48, 48)
    ctx = c.ctx
    rounded_rect(ctx, 5, 5, 36, 36, 9)
    ctx.set_source(vertical(ctx, 5, 41, [(0, "#062a55"), (1, "#0d4f85")]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(GOLD))
    ctx.set_line_width(3)
    ctx.stroke()
    if ticked:
        ctx.move_to(12, 24)
        ctx.line_to(21, 34)
        ctx.line_to(40, 8)
        path = ctx.copy_path()
        ctx.set_line_cap(1)
        ctx.set_line_join(1)
        ctx.set_source_rgba(*rgb("#1d4a07"))
        ctx.set_line_width(10)
        ctx.stroke()
        ctx.append_path(path)
        ctx.set_source_rgba(*rgb("#8be04a"))
        ctx.set_line_width(5.5)
        ctx.stroke()
    return c.rgba()


def slider_track(filled):
    """The slider bar (354 x 36); the filled one is the progress the game uncovers."""
    w, h = 354, 36
    c = Canvas(w, h)
    ctx = c.ctx
    x, y, bw, bh = 4, 8, w - 8, h - 16
    rounded_rect(ctx, x, y, bw, bh, bh / 2)
    if filled:
        ctx.set_source(vertical(ctx, y, y + bh, [(0, "#e6ff9a"), (0.5, "#8be04a"), (1, "#3c9a1a")]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb("#1d4a07"))
        ctx.set_line_width(2.5)
        ctx.stroke()
        body_gloss(ctx, x, y, bw, bh, bh / 2, 0.5)
    else:
        ctx.set_source(vertical(ctx, y, y + bh, [(0, "#02142e"), (1, "#0a3a66")]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb("#5fd8ef"))
        ctx.set_line_width(2.5)
        ctx.stroke()
    return c.rgba()


def slider_ball():
    c = Canvas(48, 48)
    ctx = c.ctx
    ctx.arc(24, 24, 18, 0, 2 * math.pi)
    ctx.set_source(vertical(ctx, 6, 42, [(0, "#fff6c0"), (0.5, GOLD), (1, AMBER)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.set_line_width(3.5)
    ctx.stroke()
    ctx.arc(24, 24, 7, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(BROWN, 0.5))
    ctx.fill()
    body_gloss(ctx, 8, 7, 32, 32, 16, 0.6)
    return c.rgba()


def triangle(w, h, colour=GOLD, up=False):
    """A small drop-down arrow; the game flips it to show the list is open."""
    c = Canvas(w, h)
    ctx = c.ctx
    top, bottom = (4, h - 4) if not up else (h - 4, 4)
    ctx.move_to(4, top)
    ctx.line_to(w - 4, top)
    ctx.line_to(w / 2, bottom)
    ctx.close_path()
    ctx.set_source(vertical(ctx, 0, h, [(0, "#fff6c0"), (1, colour)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.set_line_width(2.5)
    ctx.set_line_join(1)
    ctx.stroke()
    return c.rgba()


def chevron(up):
    def draw(ctx, cx, cy, s):
        u = s / 2 * (1 if up else -1)
        ctx.move_to(cx - s * 0.35, cy + u * 0.3)
        ctx.line_to(cx, cy - u * 0.35)
        ctx.line_to(cx + s * 0.35, cy + u * 0.3)
        path = ctx.copy_path()
        ctx.set_line_cap(1)
        ctx.set_line_join(1)
        ctx.set_source_rgba(*rgb(NAVY_LINE))
        ctx.set_line_width(s * 0.3)
        ctx.stroke()
        ctx.append_path(path)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.set_line_width(s * 0.15)
        ctx.stroke()
    return draw


def field(w, h, colour="#0b3f75", alpha=0.92, rim=GOLD, radius=None):
    """A flat rounded field: drop-down items and list rows, title set by the game."""
    c = Canvas(w, h)
    ctx = c.ctx
    r = radius if radius is not None else h * 0.3
    rounded_rect(ctx, 3, 3, w - 6, h - 6, r)
    ctx.set_source(vertical(ctx, 3, h - 3, [(0, colour, alpha), (1, darker(colour, 0.35), alpha)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(rim, 0.9))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.save()
    rounded_rect(ctx, 3, 3, w - 6, h - 6, r)
    ctx.clip()
    ctx.set_source(vertical(ctx, 3, h * 0.5, [(0, "#ffffff", 0.18), (1, "#ffffff", 0)]))
    ctx.rectangle(3, 3, w - 6, h * 0.5)
    ctx.fill()
    ctx.restore()
    return c.rgba()


def big_caption(w, h, scheme, caption, pressed=False):
    """The big start-menu buttons: thick body and large lettering."""
    return button(w, h, scheme, caption, pressed=pressed, size=h * 0.36)
