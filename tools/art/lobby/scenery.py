"""Full-screen seas (lobby, loading, the three room backgrounds), the logo and the mascot."""

import math
import random

import numpy as np

from lib.canvas import blur

from . import cartoon_fish, loading
from lib.paint import (AMBER, BROWN, GOLD, LOBBY_GLINT_WAIST, NAVY_LINE, bubble, Canvas, glow_disc, hex_of, mix, rgb,
                       rounded_rect, seaweed, sparkle, star_path, text, vertical)
from .style import coin, gem, ribbon

W, H = 720, 1280

# Colours of each sea: surface, middle, floor, sand, plants.
SEAS = {
    "lobby": ("#3fd6e6", "#0a6f9e", "#06204a", "#e9c98a", ("#ff6b5a", "#9b5cff", "#ff9ec4")),
    "loading": ("#2bc4d8", "#0a5a8e", "#041634", "#d9b979", ("#ff6b5a", "#ffb347", "#9b5cff")),
    "reef": ("#37cfe0", "#0b7fa6", "#07305c", "#e3c185", ("#ff6b5a", "#ffb347", "#ff9ec4")),
    "abyss": ("#6a7ff0", "#3a2f9e", "#120a3a", "#8a7bb8", ("#9b5cff", "#ff6bd0", "#5ae0ff")),
    "lagoon": ("#6ee8c8", "#1a9e8e", "#074a55", "#efd9a0", ("#8be04a", "#ffd44a", "#ff6b5a")),
}


def sea(kind, seed, floor=True, busy=1.0):
    """A portrait sea: light rays from the surface, bubbles, and a reef floor."""
    surface_c, middle, deep, sand, plants = SEAS[kind]
    rng = random.Random(seed)
    c = Canvas(W, H)
    ctx = c.ctx
    ctx.set_source(vertical(ctx, 0, H, [(0, surface_c), (0.45, middle), (1, deep)]))
    ctx.paint()
    _rays(c, rng, busy)
    _caustics(c, seed, surface_c)
    _far_fish(c, rng, deep, int(6 * busy))
    if floor:
        _floor(c, rng, sand, deep, plants)
    _bubbles(c, rng, int(40 * busy))
    return c.rgba()


def _rays(c, rng, busy):
    ray_layer = Canvas(W, H)
    ctx = ray_layer.ctx
    for _ in range(int(7 * busy) + 2):
        x = rng.uniform(-100, W + 100)
        width = rng.uniform(40, 120)
        lean = rng.uniform(-260, 120)
        ctx.move_to(x, -10)
        ctx.line_to(x + width, -10)
        ctx.line_to(x + width * 2.2 + lean, H * 0.9)
        ctx.line_to(x + lean, H * 0.9)
        ctx.close_path()
        ctx.set_source(vertical(ctx, 0, H * 0.9, [(0, "#ffffff", rng.uniform(0.16, 0.3)), (1, "#ffffff", 0)]))
        ctx.fill()
    rays = ray_layer.rgba()
    alpha = blur(rays[..., 3].astype(np.float64), 14)
    rays[..., 3] = np.clip(alpha, 0, 255).astype(np.uint8)
    rays[..., :3] = 255
    c.paste(rays, 0, 0)


def _caustics(c, seed, colour):
    """Rippled light near the surface: crossing sine waves kept only where they peak."""
    h = 360
    y, x = np.mgrid[0:h, 0:W].astype(np.float64)
    phase = seed * 0.7
    wave = (np.sin(x * 0.045 + np.sin(y * 0.03 + phase) * 2.2) + np.sin(y * 0.05 + np.sin(x * 0.02 - phase) * 2.5)
            + np.sin((x + y) * 0.028 + phase))
    light = np.clip((wave - 1.6) / 1.4, 0, 1) * (1 - y / h) ** 1.5
    layer = np.zeros((h, W, 4), dtype=np.uint8)
    layer[..., :3] = np.array([int(v * 255) for v in rgb(hex_of(mix(colour, "#ffffff", 0.7)))[:3]], dtype=np.uint8)
    layer[..., 3] = np.clip(light * 120, 0, 255).astype(np.uint8)
    c.paste(layer, 0, 0)


def _far_fish(c, rng, deep, count):
    ctx = c.ctx
    for _ in range(count):
        fx, fy = rng.uniform(40, W - 40), rng.uniform(380, 900)
        size = rng.uniform(18, 40)
        facing = rng.choice((-1, 1))
        ctx.save()
        ctx.translate(fx, fy)
        ctx.scale(facing, 1)
        ctx.move_to(size, 0)
        ctx.curve_to(size * 0.5, -size * 0.5, -size * 0.5, -size * 0.45, -size * 0.7, 0)
        ctx.line_to(-size * 1.1, -size * 0.35)
        ctx.line_to(-size * 1.0, 0)
        ctx.line_to(-size * 1.1, size * 0.35)
        ctx.line_to(-size * 0.7, 0)
        ctx.curve_to(-size * 0.5, size * 0.45, size * 0.5, size * 0.5, size, 0)
        ctx.set_source_rgba(*rgb(deep, 0.28))
        ctx.fill()
        ctx.restore()


def _floor(c, rng, sand, deep, plants):
    ctx = c.ctx
    # Far rocks, blue with distance.
    for i in range(6):
        rx = i * 140 + rng.uniform(-30, 30)
        ctx.move_to(rx - 120, H)
        ctx.curve_to(rx - 90, H - 220 - rng.uniform(0, 80), rx + 60, H - 240 - rng.uniform(0, 60), rx + 120, H)
        ctx.close_path()
        ctx.set_source_rgba(*rgb(hex_of(mix(deep, "#2bc4d8", 0.25)), 0.75))
        ctx.fill()
    # Seaweed swaying up from the floor.
    for _ in range(9):
        sx = rng.uniform(0, W)
        height = rng.uniform(140, 300)
        lean = rng.uniform(-40, 40)
        seaweed(ctx, sx, H - 40, height, lean)
    # Sand dunes.
    ctx.move_to(0, H - 120)
    ctx.curve_to(180, H - 170, 320, H - 90, 460, H - 130)
    ctx.curve_to(560, H - 160, 650, H - 140, W, H - 110)
    ctx.line_to(W, H)
    ctx.line_to(0, H)
    ctx.close_path()
    ctx.set_source(vertical(ctx, H - 170, H, [(0, hex_of(mix(sand, "#ffffff", 0.2))), (0.5, sand),
                                              (1, hex_of(mix(sand, deep, 0.5)))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(BROWN, 0.55))
    ctx.set_line_width(3)
    ctx.stroke()
    # Corals: branching candy-coloured fans.
    for i in range(5):
        base_x = 60 + i * 150 + rng.uniform(-30, 30)
        colour = plants[i % len(plants)]
        _coral(ctx, rng, base_x, H - 110 + rng.uniform(-20, 20), rng.uniform(70, 130), colour)
    # Shells and pebbles on the sand.
    for _ in range(10):
        px, py = rng.uniform(0, W), rng.uniform(H - 90, H - 20)
        ctx.save()
        ctx.translate(px, py)
        ctx.scale(1.6, 1)
        ctx.arc(0, 0, rng.uniform(4, 9), 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(*rgb(hex_of(mix(sand, "#7a5a3a", 0.5)), 0.8))
        ctx.fill()
    _starfish(ctx, rng.uniform(80, 300), H - 60, 26)


def _coral(ctx, rng, x, y, size, colour):
    def branch(bx, by, angle, length, depth):
        ex, ey = bx + math.cos(angle) * length, by + math.sin(angle) * length
        ctx.move_to(bx, by)
        ctx.line_to(ex, ey)
        segments.append((depth, bx, by, ex, ey))
        if depth < 3:
            for turn in (-0.45, 0.4):
                branch(ex, ey, angle + turn + rng.uniform(-0.15, 0.15), length * 0.7, depth + 1)

    segments = []
    branch(x, y, -math.pi / 2, size * 0.45, 0)
    ctx.new_path()
    for width, paint in ((0, NAVY_LINE), (1, colour)):
        for depth, bx, by, ex, ey in segments:
            ctx.move_to(bx, by)
            ctx.line_to(ex, ey)
            ctx.set_line_cap(1)
            ctx.set_line_width(max(3.0, 16 - depth * 3.5) + (5 if width == 0 else 0))
            ctx.set_source_rgba(*rgb(paint if width else NAVY_LINE, 0.85 if width == 0 else 1))
            ctx.stroke()
    for depth, bx, by, ex, ey in segments:
        if depth == 3:
            ctx.arc(ex, ey, 4, 0, 2 * math.pi)
            ctx.set_source_rgba(*rgb(hex_of(mix(colour, "#ffffff", 0.5))))
            ctx.fill()


def _starfish(ctx, x, y, r):
    star_path(ctx, x, y, r, r * 0.45)
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.set_line_width(5)
    ctx.set_line_join(1)
    ctx.stroke_preserve()
    ctx.set_source(vertical(ctx, y - r, y + r, [(0, "#ffb27a"), (1, "#ff6b5a")]))
    ctx.fill()


def _bubbles(c, rng, count):
    ctx = c.ctx
    for _ in range(count):
        bx, by, br = rng.uniform(0, W), rng.uniform(0, H - 150), rng.uniform(3, 14)
        bubble(ctx, bx, by, br)


def logo():
    """The game's title: gold lettering over a wave, with the name on a ribbon."""
    w, h, top = 460, 300, 110
    c = Canvas(w, h)
    ctx = c.ctx
    glow_disc(ctx, w / 2, top + 80, 95, "#bff6ff", 0.3)
    text(ctx, "BẮN CÁ", w / 2, top + 74, 92, fill="#fff6c0", shade=AMBER, outline=BROWN, outline_width=7,
         max_width=w - 20)
    c.paste(ribbon(330, 74, "REEFA", scheme="blue", size=38), (w - 330) / 2, top + 118)
    for sx, sy, s in ((58, top + 30, 20), (405, top + 118, 16), (250, top + 12, 12)):
        sparkle(ctx, sx, sy, s, alpha=0.95, waist=LOBBY_GLINT_WAIST)
    return c.rgba()


def mascot():
    """The smiling mascot fish under the logo, with a few bubbles."""
    w, h = 260, 150
    c = Canvas(w, h)
    ctx = c.ctx
    glow_disc(ctx, w / 2, h / 2, h * 0.5, "#fff2a8", 0.3)
    cartoon_fish.draw(ctx, w / 2 + 10, h / 2 + 4, 190, phase=0.1)
    for bx, by, br in ((36, 60, 10), (22, 96, 6), (48, 124, 4)):
        ctx.arc(bx, by, br, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.fill_preserve()
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
    return c.rgba()


def medallion(scheme_colour, caption, art, d=360):
    """A round play-mode button: gold ring, coloured sea inside, a picture and a caption ribbon."""
    c = Canvas(d, d)
    ctx = c.ctx
    cx, cy, r = d / 2, d / 2 - 20, d * 0.36
    glow_disc(ctx, cx, cy, r + 26, GOLD, 0.45)
    ctx.arc(cx + 4, cy + 7, r + 6, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0.03, 0.1, 0.35)
    ctx.fill()
    ctx.arc(cx, cy, r + 8, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.fill()
    ctx.arc(cx, cy, r + 5, 0, 2 * math.pi)
    ctx.set_source(vertical(ctx, cy - r, cy + r, [(0, "#fff4b0"), (0.3, GOLD), (0.7, AMBER), (1, "#b86a00")]))
    ctx.fill()
    ctx.arc(cx, cy, r - 8, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(BROWN))
    ctx.fill()
    ctx.arc(cx, cy, r - 10, 0, 2 * math.pi)
    ctx.set_source(vertical(ctx, cy - r, cy + r, [(0, hex_of(mix(scheme_colour, "#ffffff", 0.45))),
                                                  (0.5, scheme_colour),
                                                  (1, hex_of(mix(scheme_colour, "#000000", 0.5)))]))
    ctx.fill()
    ctx.save()
    ctx.arc(cx, cy, r - 10, 0, 2 * math.pi)
    ctx.clip()
    glow_disc(ctx, cx - r * 0.3, cy - r * 0.4, r, "#ffffff", 0.35)
    art(ctx, cx, cy, r)
    ctx.restore()
    # Gloss over the upper half.
    ctx.save()
    ctx.arc(cx, cy, r - 10, 0, 2 * math.pi)
    ctx.clip()
    ctx.translate(cx, cy - r * 0.45)
    ctx.scale(1, 0.55)
    ctx.arc(0, 0, r * 0.8, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(vertical(ctx, cy - r, cy, [(0, "#ffffff", 0.5), (1, "#ffffff", 0.02)]))
    ctx.fill()
    c.paste(ribbon(d - 60, 80, caption, scheme="coral", size=38), 30, d - 118)
    return c.rgba()


def art_fish(ctx, cx, cy, r):
    cartoon_fish.draw(ctx, cx + 8, cy - 10, r * 1.35, phase=0.15)


def art_swords(ctx, cx, cy, r):
    """Two crossed tridents: the challenge mode."""
    for side in (-1, 1):
        ctx.save()
        ctx.translate(cx, cy - 14)
        ctx.rotate(side * 0.62)
        rounded_rect(ctx, -7, -r * 0.55, 14, r * 1.25, 6)
        ctx.set_source(vertical(ctx, -r, r, [(0, "#fff4b0"), (1, AMBER)]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(BROWN))
        ctx.set_line_width(3.5)
        ctx.stroke()
        for dx in (-22, 0, 22):
            ctx.move_to(dx - 7, -r * 0.5)
            ctx.line_to(dx, -r * 0.78 - (8 if dx == 0 else 0))
            ctx.line_to(dx + 7, -r * 0.5)
            ctx.close_path()
            ctx.set_source_rgba(*rgb("#e8f6ff"))
            ctx.fill_preserve()
            ctx.set_source_rgba(*rgb(NAVY_LINE))
            ctx.set_line_width(3)
            ctx.stroke()
        rounded_rect(ctx, -30, -r * 0.52, 60, 12, 5)
        ctx.set_source_rgba(*rgb(GOLD))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(BROWN))
        ctx.stroke()
        ctx.restore()
    sparkle(ctx, cx, cy - r * 0.5, 30, alpha=0.95, waist=LOBBY_GLINT_WAIST)


def art_coins(ctx, cx, cy, r):
    """A heap of gold coins and a gem: free play for gold."""
    for dx, dy, s in ((-50, 40, 34), (48, 44, 34), (0, 52, 36), (-26, 8, 34), (28, 12, 34), (0, -30, 38)):
        coin(ctx, cx + dx, cy + dy - 10, s)
    gem(ctx, cx + 62, cy - 52, 26, "#5ae0ff")


def loading_sea():
    """The loading background: a deep sea with the logo high up and a word of patience under the bar."""
    c = Canvas(W, H)
    c.paste(sea("loading", 2, busy=0.8), 0, 0)
    art = logo()
    c.paste(art, (W - art.shape[1] * 1.3) / 2, 120, scale=1.3)
    words = loading.waiting_words()
    c.paste(words, (W - words.shape[1]) / 2, H * 0.9 + 30)
    return c.rgba()
