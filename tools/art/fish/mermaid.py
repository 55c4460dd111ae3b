"""The mermaids: a cute girl lying along +x, hair streaming back, a scaled fish tail that beats.

The four mermaid kinds differ only in their colours.
"""

import math
from dataclasses import dataclass

import numpy as np

from lib.canvas import fill_stroke, linear_gradient, mix, radial_gradient
from .body import Fin, FishStyle, Tail, draw_fish
from .parts import eye, rgba, smooth_path

SKIN = "#ffd9bf"
SKIN_LINE = "#a0502a"


@dataclass(frozen=True)
class Colours:
    hair: str
    tail: str
    fin: str
    shell: str
    iris: str


RED = Colours("#d8262a", "#ff5a4a", "#ff9a7a", "#ffd44a", "#7a1a1a")
PINK = Colours("#ff6fb8", "#ff8fd0", "#ffc0e8", "#ffffff", "#a0206a")
BLUE = Colours("#2a7ae8", "#2bc4d8", "#9ff0ff", "#ffd44a", "#104a9a")
GOLD = Colours("#ffd040", "#f2a012", "#ffe89a", "#ff6b5a", "#8a4a00")


def _scales(ctx, frame, body, colour):
    size = frame.height * 0.07
    for r in range(6):
        for k, u in enumerate(np.arange(0.02, 1.0, 0.09)):
            t = (r + 0.5 * (k % 2)) / 5.5
            x, y = body.x(u), body.top(u) + (body.bottom(u) - body.top(u)) * t
            ctx.arc(x, y, size * 0.5, math.pi * 0.5, math.pi * 1.5)
            ctx.set_source_rgba(*rgba(mix(colour, "#000000", 0.35), 0.5))
            ctx.set_line_width(1.4)
            ctx.stroke()


def _tail_style(c):
    return FishStyle(
        tail_x=-0.27, nose_x=0.06, center_y=-0.02,
        profile=[(0, 0.05, 0.05), (0.4, 0.09, 0.09), (0.8, 0.13, 0.14), (1, 0.14, 0.16)],
        back=mix(c.tail, "#000000", 0.2), side=c.tail, belly=mix(c.tail, "#ffffff", 0.5),
        tail=Tail("flukes", 0.16, 0.22, c.fin, 0.85),
        fins=[Fin("bottom", 0.2, 0.45, [(0.28, 0.06), (0.38, 0.05)], c.fin, 0.7)],
        eye_r=0, mouth=False, sway=0.06, outline=2.2,
        pattern=lambda ctx, f, b: _scales(ctx, f, b, c.tail))


def _hair_strands(f):
    """Hair as a flowing shape from the crown back over the shoulders."""
    wave = lambda s: 0.035 * math.sin(2 * math.pi * (f.phase - s * 0.7)) * s
    top = [(0.44 - 0.56 * s, 0.24 - 0.1 * s + wave(s)) for s in np.linspace(0, 1, 9)]
    bottom = [(0.44 - 0.56 * s + 0.04 * math.sin(s * 9), 0.03 + 0.03 * s + wave(s) * 1.3)
              for s in np.linspace(1, 0, 9)]
    return [f.pt(x, y) for x, y in top + bottom]


def draw(ctx, f, c, crown=False):
    cy = 0.0
    draw_fish(ctx, f, _tail_style(c))
    # Hair behind the body.
    smooth_path(ctx, _hair_strands(f))
    fill_stroke(ctx, linear_gradient(0, f.py(0.25), 0, f.py(-0.05), [(0, mix(c.hair, "#ffffff", 0.3)),
                                                                    (1, mix(c.hair, "#000000", 0.25))]),
                mix(c.hair, "#000000", 0.55), 2.2)
    # Torso from the hips to the shoulders.
    torso = [f.pt(0.02, cy + 0.13), f.pt(0.12, cy + 0.1), f.pt(0.24, cy + 0.15), f.pt(0.3, cy + 0.1),
             f.pt(0.31, cy - 0.08), f.pt(0.22, cy - 0.16), f.pt(0.12, cy - 0.12), f.pt(0.02, cy - 0.16)]
    smooth_path(ctx, torso)
    fill_stroke(ctx, linear_gradient(0, f.py(0.15), 0, f.py(-0.16), [(0, "#ffe8d8"), (1, "#f2b898")]), SKIN_LINE, 2)
    # Shell top.
    for fy in (0.07, -0.07):
        ctx.arc(*f.pt(0.22, cy + fy), f.height * 0.06, 0, 2 * math.pi)
        fill_stroke(ctx, radial_gradient(*f.pt(0.21, cy + fy + 0.02), f.height * 0.07,
                                         [(0, "#ffffff"), (1, c.shell)]), mix(c.shell, "#000000", 0.5), 1.6)
    # Arm reaching forward, stroking with the cycle.
    reach = 0.03 * f.wave(shift=0.1)
    ctx.move_to(*f.pt(0.26, cy - 0.1))
    ctx.curve_to(*f.pt(0.33, cy - 0.2 + reach), *f.pt(0.4, cy - 0.22 + reach), *f.pt(0.45, cy - 0.17 + reach))
    ctx.set_source_rgba(*rgba(SKIN_LINE))
    ctx.set_line_width(f.height * 0.06 + 3)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*rgba(SKIN))
    ctx.set_line_width(f.height * 0.06)
    ctx.stroke()
    # Head: big cartoon face turned toward us.
    hx, hy, r = f.px(0.375), f.py(cy + 0.03), f.height * 0.19
    ctx.arc(hx, hy, r, 0, 2 * math.pi)
    fill_stroke(ctx, radial_gradient(hx - r * 0.3, hy - r * 0.3, r * 1.3, [(0, "#fff0e6"), (1, "#f5c0a0")]),
                SKIN_LINE, 2.2)
    for dx in (-0.38, 0.32):
        eye(ctx, hx + dx * r, hy + 0.1 * r, r * 0.27, c.iris, look=(0.2, 0.1))
        ctx.arc(hx + dx * r, hy + 0.5 * r, r * 0.13, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.4, 0.45, 0.45)
        ctx.fill()
    ctx.arc(hx, hy + 0.4 * r, r * 0.18, math.pi * 0.15, math.pi * 0.85)
    ctx.set_source_rgba(*rgba("#9a2a2a"))
    ctx.set_line_width(2)
    ctx.stroke()
    # Fringe over the forehead.
    fringe = [(hx - r * 1.02, hy), (hx - r * 0.9, hy - r * 0.75), (hx - r * 0.2, hy - r * 1.12),
              (hx + r * 0.6, hy - r * 0.95), (hx + r * 1.02, hy - r * 0.2), (hx + r * 0.55, hy - r * 0.45),
              (hx + r * 0.1, hy - r * 0.35), (hx - r * 0.4, hy - r * 0.5), (hx - r * 0.75, hy - r * 0.2)]
    smooth_path(ctx, fringe, tension=0.9)
    fill_stroke(ctx, linear_gradient(0, hy - r, 0, hy, [(0, mix(c.hair, "#ffffff", 0.35)), (1, c.hair)]),
                mix(c.hair, "#000000", 0.55), 2)
    ctx.move_to(hx - r * 0.5, hy - r * 0.85)
    ctx.curve_to(hx - r * 0.1, hy - r * 1.0, hx + r * 0.2, hy - r * 0.95, hx + r * 0.4, hy - r * 0.8)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(2.5)
    ctx.stroke()
    if crown:
        pts = [(hx - r * 0.5, hy - r * 0.95), (hx - r * 0.45, hy - r * 1.45), (hx - r * 0.2, hy - r * 1.15),
               (hx, hy - r * 1.6), (hx + r * 0.2, hy - r * 1.15), (hx + r * 0.45, hy - r * 1.45),
               (hx + r * 0.5, hy - r * 0.9)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        fill_stroke(ctx, linear_gradient(0, hy - r * 1.6, 0, hy - r * 0.9, [(0, "#fff4b0"), (1, "#f29a12")]),
                    "#6b3a00", 2)
        ctx.arc(hx, hy - r * 1.15, r * 0.1, 0, 2 * math.pi)
        fill_stroke(ctx, "#ff3a6a", "#6b3a00", 1.2)
