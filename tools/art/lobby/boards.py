"""Frames, boards, strips, bars and separators that panels and rows are built from."""

import math

import cairo

from lib.paint import (AMBER, GOLD, LOBBY_GLINT_WAIST, NAVY, NAVY_LINE, body_gloss, Canvas, glow_disc, rgb,
                       rounded_rect, sparkle, vertical)
from .style import gold_trim, inset_box


def solid(w, h, colour, alpha):
    """An even fill: the modal shield that dims everything under a panel."""
    c = Canvas(w, h)
    c.ctx.set_source_rgba(*rgb(colour, alpha))
    c.ctx.paint()
    return c.rgba()


def toast_box():
    """32 x 32 white-bordered dark box: plain centre, corners within 10 points of the edges."""
    c = Canvas(32, 32)
    ctx = c.ctx
    rounded_rect(ctx, 1.5, 1.5, 29, 29, 9)
    ctx.set_source_rgba(*rgb("#04183a", 0.86))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(2.5)
    ctx.stroke()
    return c.rgba()


def separator(w, h, bright=False):
    """A row separator: a thin light line that fades out at both ends."""
    c = Canvas(w, h)
    ctx = c.ctx
    gradient = cairo.LinearGradient(0, 0, w, 0)
    colour = GOLD if bright else "#7fe3f5"
    for t, a in ((0, 0), (0.15, 0.9), (0.5, 1), (0.85, 0.9), (1, 0)):
        gradient.add_color_stop_rgba(t, *rgb(colour, a))
    ctx.set_source(gradient)
    ctx.rectangle(0, h / 2 - (1.5 if bright else 1), w, 3 if bright else 2)
    ctx.fill()
    if bright:
        ctx.move_to(w / 2 - 10, h / 2)
        ctx.line_to(w / 2, 0)
        ctx.line_to(w / 2 + 10, h / 2)
        ctx.line_to(w / 2, h)
        ctx.close_path()
        ctx.set_source(vertical(ctx, 0, h, [(0, "#fff6c0"), (1, AMBER)]))
        ctx.fill()
    return c.rgba()


def column_header(w, h):
    """The bar above a list that carries its column titles."""
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 3, 3, w - 6, h - 6, h * 0.35)
    ctx.set_source(vertical(ctx, 3, h - 3, [(0, "#1c8fc2"), (0.5, "#0d5e92"), (1, "#083a6b")]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(GOLD))
    ctx.set_line_width(2.5)
    ctx.stroke()
    body_gloss(ctx, 3, 3, w - 6, h - 6, h * 0.35, 0.35)
    return c.rgba()


def strip(w, h):
    """A dark pill that a number sits on (gold and gem amounts of the header)."""
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
    ctx.set_source_rgba(*rgb("#021431", 0.8))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb("#5fd8ef", 0.7))
    ctx.set_line_width(1.5)
    ctx.stroke()
    return c.rgba()


def header_board():
    """The player header beside the avatar: name on top, gold and gem strips below."""
    w, h = 300, 112
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 4, 4, w - 10, h - 10, 22)
    ctx.set_source(vertical(ctx, 4, h - 6, [(0, "#1a7fb8", 0.95), (1, "#07285a", 0.95)]))
    ctx.fill()
    gold_trim(ctx, 4, 4, w - 10, h - 10, 22, 4)
    glow_disc(ctx, 50, 14, 60, "#bff6ff", 0.25)
    return c.rgba()


def name_plate(w, h):
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 4, 4, w - 8, h - 8, (h - 8) / 2)
    ctx.set_source(vertical(ctx, 4, h - 4, [(0, "#12558f"), (1, "#062a55")]))
    ctx.fill()
    gold_trim(ctx, 4, 4, w - 8, h - 8, (h - 8) / 2, 4)
    return c.rgba()


def notice_banner():
    """The lobby's news banner: a dark glass strip with gold ends."""
    w, h = 600, 46
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 4, 4, w - 8, h - 8, (h - 8) / 2)
    ctx.set_source(vertical(ctx, 4, h - 4, [(0, "#02142e", 0.85), (1, "#0a3a66", 0.85)]))
    ctx.fill()
    gold_trim(ctx, 4, 4, w - 8, h - 8, (h - 8) / 2, 3)
    return c.rgba()


def bar(w, h, colours, outline=NAVY_LINE, shine=True):
    """A rounded bar: tracks and fills of the player count and the loading bar."""
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2)
    ctx.set_source(vertical(ctx, 1, h - 1, [(i / (len(colours) - 1), col) for i, col in enumerate(colours)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(outline))
    ctx.set_line_width(1.5)
    ctx.stroke()
    if shine:
        body_gloss(ctx, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2, 0.5)
    return c.rgba()


def fish_frame():
    """A gold-trimmed card that frames one fish of the help table."""
    w, h = 240, 300
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 6, 6, w - 14, h - 14, 24)
    ctx.set_source(vertical(ctx, 6, h - 8, [(0, "#2bc4d8", 0.9), (0.5, "#0a6f9e", 0.9), (1, "#06204a", 0.95)]))
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, 6, 6, w - 14, h - 14, 24)
    ctx.clip()
    glow_disc(ctx, w / 2, h * 0.48, 110, "#bff6ff", 0.35)
    for bx, by, br in ((40, 210, 6), (58, 180, 4), (190, 120, 5), (200, 90, 3), (48, 90, 3)):
        ctx.arc(bx, by, br, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.set_line_width(1.5)
        ctx.stroke()
    # Name and value bands at the top and the bottom.
    for y in (12, h - 62):
        ctx.rectangle(6, y, w - 14, 46)
        ctx.set_source_rgba(*rgb(NAVY, 0.55))
        ctx.fill()
    ctx.restore()
    gold_trim(ctx, 6, 6, w - 14, h - 14, 24, 5)
    return c.rgba()


def dropdown_board(w, h):
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 16)
    ctx.set_source(vertical(ctx, 4, h - 4, [(0, "#0d4f85", 0.97), (1, "#041a3d", 0.97)]))
    ctx.fill()
    gold_trim(ctx, 4, 4, w - 8, h - 8, 16, 4)
    return c.rgba()


def list_frame(w, h):
    """A recessed list area with a faint gold rim."""
    return inset_box(w, h, radius=24, alpha=0.78, rim="#f2c14a")


def light_glow(size):
    c = Canvas(size, size)
    glow_disc(c.ctx, size / 2, size / 2, size / 2, "#fff2a8", 0.75)
    sparkle(c.ctx, size / 2, size / 2, size * 0.3, alpha=0.5, waist=LOBBY_GLINT_WAIST)
    return c.rgba()


def shine_streak():
    """A slanted white streak that sweeps over the logo."""
    w, h = 90, 260
    c = Canvas(w, h)
    ctx = c.ctx
    gradient = cairo.LinearGradient(0, 0, w, 0)
    for t, a in ((0, 0), (0.35, 0.55), (0.5, 0.9), (0.65, 0.55), (1, 0)):
        gradient.add_color_stop_rgba(t, 1, 1, 0.95, a)
    ctx.move_to(w * 0.45, 0)
    ctx.line_to(w, 0)
    ctx.line_to(w * 0.55, h)
    ctx.line_to(0, h)
    ctx.close_path()
    ctx.set_source(gradient)
    ctx.fill()
    return c.rgba()


def shadow_row(w, h):
    """A warm highlight behind a read message or the player's own rank."""
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 16)
    ctx.set_source(vertical(ctx, 3, h - 3, [(0, GOLD, 0.5), (1, AMBER, 0.32)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb("#fff3a0", 0.9))
    ctx.set_line_width(2)
    ctx.stroke()
    return c.rgba()


def row(w, h):
    """A list row button: a light glassy band."""
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 3, 3, w - 6, h - 6, 16)
    ctx.set_source(vertical(ctx, 3, h - 3, [(0, "#2bc4d8", 0.42), (1, "#0a6f9e", 0.3)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb("#9ff0ff", 0.7))
    ctx.set_line_width(1.5)
    ctx.stroke()
    return c.rgba()
