"""The sea turtle, seen from above: rowing front flippers, a plated shell, head toward +x."""

import math

from lib.canvas import fill_stroke, linear_gradient, radial_gradient
from .parts import OUTLINE, eye, rgba, smooth_path

SKIN = "#8fcf6a"
SKIN_DARK = "#3f7a2a"


def _flipper(ctx, f, root, length, width, angle):
    """A flipper from `root` (pixels) pointing at `angle` degrees (0 = backward, clockwise positive)."""
    a = math.radians(angle)
    ux, uy = -math.cos(a), math.sin(a)
    px, py = -uy, ux
    L, Wd = length * f.height, width * f.height
    x, y = root

    def p(s, t):
        return x + ux * L * s + px * Wd * t, y + uy * L * s + py * Wd * t

    smooth_path(ctx, [p(0, -0.5), p(0.4, -0.55), p(0.85, -0.3), p(1, 0), p(0.7, 0.3), p(0.3, 0.45), p(0, 0.4)])
    fill_stroke(ctx, linear_gradient(x, y, *p(1, 0), [(0, SKIN), (1, "#c8f09a")]), SKIN_DARK, 2.2)
    for s in (0.35, 0.6):
        ctx.arc(*p(s, 0.05), Wd * 0.12, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgba(SKIN_DARK, 0.5))
        ctx.fill()


def draw(ctx, f):
    cy = 0.03
    row = f.wave()
    # Front flippers sweep back and forth; the rear ones paddle gently.
    for side in (1, -1):
        _flipper(ctx, f, f.pt(0.12, cy + 0.13 * side), 0.34, 0.14, side * (-38 - 22 * row))
        _flipper(ctx, f, f.pt(-0.3, cy + 0.1 * side), 0.16, 0.1, side * (-20 + 10 * row))
    # Tail and head.
    smooth_path(ctx, [f.pt(-0.35, cy + 0.04), f.pt(-0.47, cy + 0.01 * row), f.pt(-0.35, cy - 0.04)], closed=True)
    fill_stroke(ctx, SKIN, SKIN_DARK, 2)
    nod = 0.01 * f.wave(shift=0.25)
    head = [f.pt(0.2, cy + 0.07), f.pt(0.33, cy + 0.1 + nod), f.pt(0.45, cy + 0.06 + nod), f.pt(0.485, cy + nod),
            f.pt(0.45, cy - 0.06 + nod), f.pt(0.33, cy - 0.1 + nod), f.pt(0.2, cy - 0.07)]
    smooth_path(ctx, head)
    path = ctx.copy_path()
    fill_stroke(ctx, radial_gradient(*f.pt(0.38, cy + 0.04), f.height * 0.15, [(0, "#c8f09a"), (1, SKIN)]),
                SKIN_DARK, 2.4)
    ctx.append_path(path)
    for fx, fy in ((0.36, 0.03), (0.3, -0.04), (0.41, -0.03)):
        ctx.new_path()
        ctx.arc(*f.pt(fx, cy + fy + nod), f.height * 0.015, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgba(SKIN_DARK, 0.6))
        ctx.fill()
    for side in (1, -1):
        eye(ctx, *f.pt(0.42, cy + 0.065 * side + nod), f.height * 0.032, "#2a1a0a", look=(0.4, 0))
    # Shell: a domed oval with plates and a gold-brown rim.
    shell = [f.pt(-0.37 + 0.59 * (0.5 + 0.5 * math.cos(t)), cy + 0.185 * math.sin(t))
             for t in (2 * math.pi * k / 24 for k in range(24))]
    smooth_path(ctx, shell)
    spath = ctx.copy_path()
    x0, y0, x1, y1 = ctx.fill_extents()
    fill_stroke(ctx, radial_gradient((x0 + x1) / 2 - 15, (y0 + y1) / 2 - 10, (x1 - x0) * 0.6,
                                     [(0, "#b8d860"), (0.6, "#6f9a30"), (1, "#3f5a18")]), OUTLINE, 3)
    ctx.save()
    ctx.append_path(spath)
    ctx.clip()
    ctx.set_source_rgba(*rgba("#2f4a10", 0.8))
    ctx.set_line_width(2.2)
    # Central plates, then the side plates between them and the rim.
    centres = [-0.26, -0.1, 0.06]
    for fx in centres:
        hexagon = [f.pt(fx + 0.075 * math.cos(a), cy + 0.075 * math.sin(a) * f.width / f.height)
                   for a in (math.pi * k / 3 for k in range(6))]
        ctx.move_to(*hexagon[0])
        for p in hexagon[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.set_source_rgba(*rgba("#a8cc50", 0.55))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgba("#2f4a10", 0.8))
        ctx.stroke()
    for fx in (-0.18, -0.02, 0.14, -0.33):
        for side in (1, -1):
            ctx.move_to(*f.pt(fx, cy + 0.06 * side))
            ctx.line_to(*f.pt(fx, cy + 0.2 * side))
    ctx.stroke()
    ctx.set_source(radial_gradient(x0 + (x1 - x0) * 0.35, y0 + (y1 - y0) * 0.3, (x1 - x0) * 0.4,
                                   [(0, (1, 1, 0.9, 0.5)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()
    ctx.append_path(spath)
    ctx.set_source_rgba(*rgba("#e8c070"))
    ctx.set_line_width(2)
    ctx.stroke()
