"""The house look: glossy candy buttons, gold-trimmed sea panels, ribbons and fields.

Panels keep a plain centre and put their ornaments in the corners, so the
game can stretch them as nine-slice images without smearing detail.
"""

import math

from lib.paint import (AMBER, BROWN, GOLD, LOBBY_GLINT_WAIST, NAVY, NAVY_LINE, SEA, TEAL, body_gloss, Canvas,
                       glow_disc, hex_of, mix, rgb, rounded_rect, shadowed, sparkle, star_path, text, vertical)

# Button bodies: light top, body, dark bottom, outline, caption outline.
SCHEMES = {
    "gold": ("#fff0a0", "#ffc22e", AMBER, BROWN, BROWN),
    "green": ("#d9ff8a", "#8be04a", "#3c9a1a", "#1d4a07", "#1d4a07"),
    "coral": ("#ffc2b5", "#ff6b5a", "#c42f27", "#5a0f0a", "#5a0f0a"),
    "blue": ("#a6f6ff", TEAL, SEA, NAVY, NAVY),
    "violet": ("#e0c8ff", "#9b5cff", "#5a23c0", "#2a0b66", "#2a0b66"),
    "facebook": ("#9db6f2", "#4267b2", "#233a73", "#0f1d40", "#0f1d40"),
    "teal": ("#9ff7e6", "#1fc8b0", "#0a7f8c", "#053a44", "#053a44"),
}


def darker(colour, amount=0.25):
    return hex_of(mix(colour, "#000000", amount))


def button(w, h, scheme="gold", caption=None, pressed=False, radius=None, size=None, icon=None):
    """A glossy rounded button; `icon(ctx, cx, cy, s)` draws a symbol left of the caption."""
    c = Canvas(w, h)
    ctx = c.ctx
    top, body, bottom, line, caption_line = SCHEMES[scheme]
    if pressed:
        top, body, bottom = darker(top), darker(body), darker(bottom)
    pad = 5
    bx, by, bw, bh = pad, pad + (2 if pressed else 0), w - 2 * pad - 3, h - 2 * pad - 5
    r = radius if radius is not None else bh * 0.42

    def body_path():
        rounded_rect(ctx, bx, by, bw, bh, r)

    if not pressed:
        shadowed(ctx, body_path, 2, 4)
    body_path()
    ctx.set_source(vertical(ctx, by, by + bh, [(0, top), (0.45, body), (1, bottom)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(line))
    ctx.set_line_width(3.5)
    ctx.stroke()
    # Inner rim light and the lower lip that gives the button its depth.
    rounded_rect(ctx, bx + 3, by + 3, bw - 6, bh - 6, max(0, r - 3))
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.save()
    body_path()
    ctx.clip()
    ctx.set_source(vertical(ctx, by + bh * 0.7, by + bh, [(0, bottom, 0), (1, darker(bottom, 0.3), 0.8)]))
    ctx.rectangle(bx, by + bh * 0.7, bw, bh * 0.3)
    ctx.fill()
    ctx.restore()
    if not pressed:
        body_gloss(ctx, bx, by, bw, bh, r)
    cx, cy = bx + bw / 2, by + bh / 2
    if icon and caption:
        s = bh * 0.62
        icon(ctx, bx + bh * 0.62, cy, s)
        cx = bx + bh * 1.1 + (bw - bh * 1.1) / 2
    elif icon:
        icon(ctx, cx, cy, bh * 0.7)
    if caption:
        room = bw - (bh * 1.2 if icon else bh * 0.5)
        text(ctx, caption, cx, cy, size or bh * 0.42, outline=caption_line, outline_width=3, max_width=room)
    return c.rgba()


def round_button(d, scheme="blue", pressed=False, icon=None):
    """A round glossy button of diameter d with a symbol drawn by `icon(ctx, cx, cy, s)`."""
    c = Canvas(d, d)
    ctx = c.ctx
    top, body, bottom, line, _ = SCHEMES[scheme]
    if pressed:
        top, body, bottom = darker(top), darker(body), darker(bottom)
    r = d / 2 - 6
    cx, cy = d / 2 - 1, d / 2 - 1 + (2 if pressed else 0)

    def disc():
        ctx.arc(cx, cy, r, 0, 2 * math.pi)

    if not pressed:
        shadowed(ctx, disc, 2, 3)
    disc()
    ctx.set_source(vertical(ctx, cy - r, cy + r, [(0, top), (0.5, body), (1, bottom)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(line))
    ctx.set_line_width(3.5)
    ctx.stroke()
    ctx.arc(cx, cy, r - 3, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(1.5)
    ctx.stroke()
    if not pressed:
        ctx.save()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.clip()
        ctx.set_source(vertical(ctx, cy - r, cy, [(0, "#ffffff", 0.6), (1, "#ffffff", 0.05)]))
        ctx.scale(1, 0.6)
        ctx.arc(cx, (cy - r * 0.45) / 0.6, r * 0.78, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()
    if icon:
        icon(ctx, cx, cy, r * 1.1)
    return c.rgba()


def gold_trim(ctx, x, y, w, h, r, width=7):
    """A gold band with a dark outline on both sides, lit from the top left."""
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.set_line_width(width + 5)
    ctx.stroke_preserve()
    gradient = vertical(ctx, y, y + h, [(0, "#fff3b0"), (0.18, GOLD), (0.55, AMBER), (0.8, GOLD), (1, "#b86a00")])
    ctx.set_source(gradient)
    ctx.set_line_width(width)
    ctx.stroke()
    rounded_rect(ctx, x + width / 2 - 0.5, y + width / 2 - 0.5, w - width + 1, h - width + 1, max(0, r - width / 2))
    ctx.set_source_rgba(1, 1, 0.85, 0.55)
    ctx.set_line_width(1.2)
    ctx.stroke()


def corner_gems(ctx, x, y, w, h, inset, colour="#ff6b5a"):
    """Round jewels in the four corners of a frame."""
    for px, py in ((x + inset, y + inset), (x + w - inset, y + inset), (x + inset, y + h - inset),
                   (x + w - inset, y + h - inset)):
        ctx.arc(px, py, 9, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(BROWN))
        ctx.fill()
        ctx.arc(px, py, 7, 0, 2 * math.pi)
        ctx.set_source(vertical(ctx, py - 7, py + 7, [(0, GOLD), (1, AMBER)]))
        ctx.fill()
        ctx.arc(px, py, 4.2, 0, 2 * math.pi)
        ctx.set_source(vertical(ctx, py - 4, py + 4, [(0, hex_of(mix(colour, "#ffffff", 0.5))), (1, colour)]))
        ctx.fill()
        ctx.arc(px - 1.3, py - 1.5, 1.4, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()


def panel(w, h, top=SEA, bottom=NAVY, radius=34, trim=8, gems=True, alpha=0.96, gem="#ff6b5a"):
    """A big sea-blue panel with a gold frame; the centre is plain so it stretches well."""
    c = Canvas(w, h)
    ctx = c.ctx
    m = trim / 2 + 4
    x, y, pw, ph = m, m, w - 2 * m - 3, h - 2 * m - 4

    def outline():
        rounded_rect(ctx, x, y, pw, ph, radius)

    shadowed(ctx, outline, 2, 4, alpha=0.4)
    outline()
    ctx.set_source(vertical(ctx, y, y + ph, [(0, hex_of(mix(top, "#ffffff", 0.12)), alpha), (0.25, top, alpha),
                                            (1, bottom, alpha)]))
    ctx.fill()
    # Soft light from the top left, fading well before the centre.
    ctx.save()
    outline()
    ctx.clip()
    glow_disc(ctx, x + pw * 0.15, y + ph * 0.05, min(pw, ph) * 0.45, "#bff6ff", 0.22)
    ctx.restore()
    # Inner darker line a little inside the trim, for depth.
    rounded_rect(ctx, x + trim + 4, y + trim + 4, pw - 2 * trim - 8, ph - 2 * trim - 8, max(4, radius - trim - 4))
    ctx.set_source_rgba(*rgb(NAVY_LINE, 0.6))
    ctx.set_line_width(2)
    ctx.stroke()
    gold_trim(ctx, x, y, pw, ph, radius, trim)
    if gems:
        corner_gems(ctx, x, y, pw, ph, radius * 0.42 + 2, gem)
    return c.rgba()


def inset_box(w, h, radius=18, fill=NAVY, alpha=0.72, rim="#5fd8ef"):
    """A recessed dark field: list frames, boxes inside panels, edit fields."""
    c = Canvas(w, h)
    ctx = c.ctx
    x, y, bw, bh = 3, 3, w - 6, h - 6
    rounded_rect(ctx, x, y, bw, bh, radius)
    ctx.set_source(vertical(ctx, y, y + bh, [(0, hex_of(mix(fill, "#000000", 0.3)), alpha), (1, fill, alpha)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(rim, 0.85))
    ctx.set_line_width(2.5)
    ctx.stroke()
    # Inner shadow along the top edge: the field looks sunk into the panel.
    ctx.save()
    rounded_rect(ctx, x, y, bw, bh, radius)
    ctx.clip()
    ctx.set_source(vertical(ctx, y, y + 14, [(0, "#000000", 0.45), (1, "#000000", 0)]))
    ctx.rectangle(x, y, bw, 14)
    ctx.fill()
    ctx.restore()
    return c.rgba()


def ribbon(w, h, caption=None, scheme="coral", size=None):
    """A heading ribbon with folded tails; the caption is baked in when given."""
    c = Canvas(w, h)
    ctx = c.ctx
    top, body, bottom, line, caption_line = SCHEMES[scheme]
    tail = h * 0.42
    bx, by, bw, bh = tail * 0.8, 6, w - tail * 1.6 - 3, h * 0.72
    # Tails behind the band.
    for side in (-1, 1):
        ex = 4 if side < 0 else w - 7
        ix = bx + 10 if side < 0 else bx + bw - 10
        ctx.move_to(ix, by + bh * 0.35)
        ctx.line_to(ex, by + bh * 0.35)
        ctx.line_to(ex + side * -tail * 0.35, by + bh * 0.35 + (h - by - bh * 0.35 - 6) / 2)
        ctx.line_to(ex, h - 6)
        ctx.line_to(ix, h - 6)
        ctx.close_path()
        ctx.set_source(vertical(ctx, by, h, [(0, darker(body, 0.15)), (1, darker(bottom, 0.3))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(line))
        ctx.set_line_width(3)
        ctx.stroke()

    def band():
        ctx.move_to(bx, by + 8)
        ctx.curve_to(bx + bw * 0.3, by - 4, bx + bw * 0.7, by - 4, bx + bw, by + 8)
        ctx.line_to(bx + bw, by + bh)
        ctx.curve_to(bx + bw * 0.7, by + bh - 12, bx + bw * 0.3, by + bh - 12, bx, by + bh)
        ctx.close_path()

    shadowed(ctx, band, 2, 4)
    band()
    ctx.set_source(vertical(ctx, by, by + bh, [(0, top), (0.4, body), (1, bottom)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(line))
    ctx.set_line_width(3.5)
    ctx.stroke()
    # Gold piping along the band.
    for dy in (7, bh - 9):
        ctx.move_to(bx + 6, by + dy + (1 if dy > 10 else 2))
        ctx.curve_to(bx + bw * 0.3, by + dy - (8 if dy > 10 else 7), bx + bw * 0.7, by + dy - (8 if dy > 10 else 7),
                     bx + bw - 6, by + dy + (1 if dy > 10 else 2))
        ctx.set_source_rgba(*rgb(GOLD, 0.9))
        ctx.set_line_width(2.5)
        ctx.stroke()
    for sx in (bx + 16, bx + bw - 16):
        star_path(ctx, sx, by + bh / 2 - 3, 9, 4)
        ctx.set_source(vertical(ctx, by, by + bh, [(0, "#fff6c0"), (1, AMBER)]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(BROWN))
        ctx.set_line_width(1.5)
        ctx.stroke()
    if caption:
        text(ctx, caption, w / 2, by + bh / 2 - 4, size or bh * 0.5, fill="#ffffff", shade="#ffe680",
             outline=caption_line, outline_width=3.5, max_width=bw - 70)
    return c.rgba()


def gold_label(ctx, words, cx, cy, size, max_width=None):
    """Gold lettering with a brown outline and a glint: headings on plates and pictures."""
    text(ctx, words, cx, cy, size, fill="#fff6c0", shade=AMBER, outline=BROWN, outline_width=4,
         max_width=max_width)


def coin(ctx, cx, cy, r):
    """A gold coin with a raised star: the currency mark."""
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.fill()
    ctx.arc(cx, cy, r - 2, 0, 2 * math.pi)
    ctx.set_source(vertical(ctx, cy - r, cy + r, [(0, "#fff3a0"), (0.5, GOLD), (1, AMBER)]))
    ctx.fill()
    ctx.arc(cx, cy, r * 0.68, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb("#c77800", 0.8))
    ctx.set_line_width(max(1.0, r * 0.1))
    ctx.stroke()
    star_path(ctx, cx, cy, r * 0.45, r * 0.2)
    ctx.set_source_rgba(*rgb("#fff6c0"))
    ctx.fill()
    sparkle(ctx, cx - r * 0.45, cy - r * 0.5, r * 0.5, alpha=0.95, waist=LOBBY_GLINT_WAIST)


def gem(ctx, cx, cy, r, colour="#37e08a"):
    """A cut gem: the premium money."""
    light, dark = hex_of(mix(colour, "#ffffff", 0.55)), hex_of(mix(colour, "#000000", 0.45))
    top_y, mid_y, bottom_y = cy - r * 0.75, cy - r * 0.2, cy + r * 0.95
    outline = [(cx - r * 0.55, top_y), (cx + r * 0.55, top_y), (cx + r, mid_y), (cx, bottom_y), (cx - r, mid_y)]
    ctx.move_to(*outline[0])
    for p in outline[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.set_source_rgba(*rgb(dark))
    ctx.set_line_width(max(2.0, r * 0.16))
    ctx.set_line_join(1)
    ctx.stroke_preserve()
    ctx.set_source(vertical(ctx, top_y, bottom_y, [(0, light), (0.45, colour), (1, dark)]))
    ctx.fill()
    # Facets.
    ctx.move_to(cx - r, mid_y)
    ctx.line_to(cx + r, mid_y)
    ctx.move_to(cx - r * 0.55, top_y)
    ctx.line_to(cx - r * 0.25, mid_y)
    ctx.line_to(cx, bottom_y)
    ctx.line_to(cx + r * 0.25, mid_y)
    ctx.line_to(cx + r * 0.55, top_y)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.set_line_width(max(1.0, r * 0.07))
    ctx.stroke()
    ctx.move_to(cx - r * 0.55, top_y)
    ctx.line_to(cx - r * 0.25, mid_y)
    ctx.line_to(cx - r, mid_y)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()
    sparkle(ctx, cx - r * 0.3, top_y + r * 0.25, r * 0.55, alpha=0.95, waist=LOBBY_GLINT_WAIST)
