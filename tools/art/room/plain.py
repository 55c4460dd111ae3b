"""Room pictures loaded as files rather than sheet frames: the laser beam and the freeze overlay."""

import math
import random

import numpy as np

from lib import paint
from lib.paint import TEAL

LASER_SIZE = (1400, 257)  # long enough to cross the screen corner to corner
SCREEN = (720, 1280)
TIP_FADE = 160  # pixels over which the beam's far end fades out


def laser_beam():
    """The laser, facing +x: a white-hot core in a cyan sheath, flaring at the muzzle end."""
    def draw(ctx, w, h):
        cy = h / 2
        for half, core, alpha in ((118, TEAL, 0.35), (70, (0.6, 1, 1), 0.75), (28, (1, 1, 1), 1.0)):
            ctx.rectangle(60, cy - half, w - 60, 2 * half)
            ctx.set_source(paint.linear_gradient(0, cy - half, 0, cy + half,
                                                 [(0, core + (0.0,)), (0.5, core + (alpha,)), (1, core + (0.0,))]))
            ctx.fill()
        paint.circle(ctx, 80, cy, 110)
        ctx.set_source(paint.radial_gradient(80, cy, 110, [(0, (1, 1, 1, 1)), (0.35, (0.7, 1, 1, 0.8)), (1, TEAL + (0.0,))]))
        ctx.fill()
        # Rings travelling down the beam.
        for x in range(220, w - 100, 180):
            ctx.save()
            ctx.translate(x, cy)
            ctx.scale(0.25, 1.0)
            paint.circle(ctx, 0, 0, 86)
            ctx.restore()
            ctx.set_source_rgba(0.8, 1, 1, 0.55)
            ctx.set_line_width(4)
            ctx.stroke()
    pixels = paint.picture(*LASER_SIZE, draw)
    fade = np.clip((LASER_SIZE[0] - 1 - np.arange(LASER_SIZE[0])) / TIP_FADE, 0, 1)
    pixels[..., 3] = np.round(pixels[..., 3] * fade[None, :]).astype(np.uint8)
    return pixels


def _crack(ctx, rng, x, y, angle, length, width, depth):
    """A jagged crack that forks as it runs."""
    steps = 6
    for _ in range(steps):
        angle += rng.uniform(-0.45, 0.45)
        nx, ny = x + math.cos(angle) * length / steps, y + math.sin(angle) * length / steps
        ctx.move_to(x, y)
        ctx.line_to(nx, ny)
        ctx.set_line_width(width)
        ctx.stroke()
        if depth > 0 and rng.random() < 0.35:
            _crack(ctx, rng, nx, ny, angle + rng.choice((-0.9, 0.9)), length * 0.45, width * 0.6, depth - 1)
        x, y = nx, ny


def freeze_overlay():
    """Frost over the whole screen: thick rime at the edges, a clear middle and a few cracks."""
    rng = random.Random(4)

    def draw(ctx, w, h):
        # Frost grows in from every edge.
        for (x0, y0, x1, y1) in ((0, 0, 0, 260), (0, h, 0, h - 260), (0, 0, 200, 0), (w, 0, w - 200, 0)):
            ctx.rectangle(0, 0, w, h)
            ctx.set_source(paint.linear_gradient(x0, y0, x1, y1, [(0, (0.85, 0.96, 1, 0.9)), (1, (0.7, 0.9, 1, 0.0))]))
            ctx.fill()
        ctx.rectangle(0, 0, w, h)
        ctx.set_source_rgba(0.6, 0.85, 1, 0.16)
        ctx.fill()
        # Ice crystals along the rim.
        for _ in range(140):
            edge = rng.randrange(4)
            t = rng.random()
            depth = rng.random() ** 2 * 160
            x, y = ((t * w, depth), (t * w, h - depth), (depth, t * h), (w - depth, t * h))[edge]
            r = rng.uniform(8, 26)
            ctx.set_source_rgba(1, 1, 1, rng.uniform(0.35, 0.8))
            ctx.set_line_width(2)
            for k in range(3):
                a = k * math.pi / 3 + rng.random()
                ctx.move_to(x - r * math.cos(a), y - r * math.sin(a))
                ctx.line_to(x + r * math.cos(a), y + r * math.sin(a))
            ctx.stroke()
        # Cracks from a few impact points near the corners.
        ctx.set_source_rgba(1, 1, 1, 0.75)
        for x, y in ((90, 140), (w - 80, 260), (120, h - 220), (w - 140, h - 120)):
            for k in range(5):
                _crack(ctx, rng, x, y, k * 2 * math.pi / 5 + rng.random(), rng.uniform(120, 240), 3.0, 2)
    return paint.picture(*SCREEN, draw)


def files():
    """Plain room pictures by path under the repository root."""
    return {
        "res/hd/kamehameha.png": laser_beam(),
        "res/cross/broken-freeze.png": freeze_overlay(),
    }
