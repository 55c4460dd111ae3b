"""The ray, seen from above: a wide disc whose wings ripple, eyes on top, a long thin tail."""

import math

from lib.canvas import fill_stroke, linear_gradient, radial_gradient
from .parts import OUTLINE, eye, rgba, smooth_path


def draw(ctx, f):
    flap = f.wave()
    # Tail first, swinging a little behind the body.
    tail = [f.pt(-0.22 - 0.28 * s, 0.04 * math.sin(2 * math.pi * (f.phase - s * 0.6)) * s) for s in
            (k / 8 for k in range(9))]
    smooth_path(ctx, tail, closed=False)
    ctx.set_source_rgba(*rgba(OUTLINE))
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*rgba("#5a6ad8"))
    ctx.set_line_width(3)
    ctx.stroke()
    for side in (1, -1):
        smooth_path(ctx, [f.pt(-0.18, 0.03 * side), f.pt(-0.3, 0.1 * side), f.pt(-0.33, 0.04 * side)])
        fill_stroke(ctx, "#5a6ad8", OUTLINE, 2)
    # The disc: the wing tips reach forward and back as the wings beat.
    tip_x = 0.17 + 0.03 * flap
    span = 0.485 * (1 - 0.03 * (1 + flap))
    ripple = 0.03 * f.wave(shift=0.3)
    pts = [f.pt(0.495, 0.0), f.pt(0.38, 0.14), f.pt(tip_x + 0.08, 0.36 + ripple), f.pt(tip_x, span),
           f.pt(tip_x - 0.1, span - 0.08), f.pt(-0.08, 0.22 - ripple), f.pt(-0.24, 0.05), f.pt(-0.24, -0.05),
           f.pt(-0.08, -0.22 + ripple), f.pt(tip_x - 0.1, -span + 0.08), f.pt(tip_x, -span),
           f.pt(tip_x + 0.08, -0.36 - ripple), f.pt(0.38, -0.14)]
    smooth_path(ctx, pts, tension=0.9)
    path = ctx.copy_path()
    x0, y0, x1, y1 = ctx.fill_extents()
    fill_stroke(ctx, radial_gradient(*f.pt(0.15, 0.05), (y1 - y0) * 0.55,
                                     [(0, "#8fb0ff"), (0.55, "#4f6ad8"), (1, "#2a2f8a")]), OUTLINE, 3)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.set_source(linear_gradient(0, y0, 0, y1, [(0, (1, 1, 1, 0.15 + 0.1 * flap)), (0.5, (1, 1, 1, 0)),
                                                  (1, (0, 0, 0.2, 0.25 - 0.1 * flap))]))
    ctx.paint()
    for k, (fx, fy) in enumerate(((0.05, 0.25), (0.12, -0.3), (-0.02, -0.12), (0.0, 0.12), (0.2, 0.2),
                                  (0.22, -0.18), (0.3, 0.05), (0.1, 0.38), (0.1, -0.4))):
        ctx.arc(*f.pt(fx, fy), f.height * 0.022, 0, 2 * math.pi)
        ctx.set_source_rgba(0.85, 0.95, 1, 0.8)
        ctx.fill()
    ctx.move_to(*f.pt(-0.2, 0))
    ctx.line_to(*f.pt(0.35, 0))
    ctx.set_source_rgba(1, 1, 1, 0.2)
    ctx.set_line_width(f.height * 0.05)
    ctx.stroke()
    ctx.restore()
    for side in (1, -1):
        eye(ctx, *f.pt(0.33, 0.06 * side), f.height * 0.035, "#101040", look=(0.3, 0))
