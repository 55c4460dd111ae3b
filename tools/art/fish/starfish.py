"""The starfish: five plump arms, turning one arm's width per cycle so the loop is seamless."""

import math

from lib.canvas import radial_gradient
from .parts import OUTLINE, eye, rgba, smooth_path, stroke_path


def draw(ctx, f):
    cx, cy = f.px(0.03), f.py(0.0)
    turn = -2 * math.pi / 5 * f.phase       # clockwise on screen, like the hit outline turns
    R, r = 0.49 * f.height * (1 + 0.02 * f.wave(turns=2)), 0.27 * f.height
    pts = []
    for k in range(10):
        a = turn + math.pi * k / 5
        rad = R if k % 2 == 0 else r
        pts.append((cx + rad * math.cos(a), cy - rad * math.sin(a)))
    smooth_path(ctx, pts, tension=0.55)
    path = ctx.copy_path()
    ctx.set_source(radial_gradient(cx - R * 0.2, cy - R * 0.2, R, [(0, "#ffb070"), (0.5, "#ff6b3a"), (1, "#d0341a")]))
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    # Rows of bumps down each arm.
    for k in range(0, 10, 2):
        a = turn + math.pi * k / 5
        for s in (0.3, 0.5, 0.7, 0.88):
            x, y = cx + R * s * math.cos(a), cy - R * s * math.sin(a)
            ctx.arc(x, y, f.height * 0.03 * (1.1 - s * 0.5), 0, 2 * math.pi)
            ctx.set_source_rgba(1, 0.93, 0.7, 0.9)
            ctx.fill()
    ctx.set_source(radial_gradient(cx - R * 0.3, cy - R * 0.35, R * 0.7, [(0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()
    stroke_path(ctx, path, 2.8, "#7a1a08")
    # Face, turning with the body.
    ca, sa = math.cos(turn), math.sin(turn)

    def local(x, y):  # a point of the face at turn 0, in fractions of H, turned with the body
        return cx + (x * ca + y * sa) * f.height, cy + (-x * sa + y * ca) * f.height

    for side in (-1, 1):
        eye(ctx, *local(side * 0.085, -0.03), f.height * 0.065, "#402010", look=(0.15, 0.15))
    ctx.arc(*local(0, 0.04), f.height * 0.05, 0.15 * math.pi - turn, 0.85 * math.pi - turn)
    ctx.set_source_rgba(*rgba(OUTLINE))
    ctx.set_line_width(2)
    ctx.stroke()
