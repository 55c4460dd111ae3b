"""The jellyfish: a pulsing bell that leads toward +x, trailing frilled arms and tentacles."""

import math

from lib.canvas import linear_gradient, radial_gradient
from .parts import OUTLINE, eye, rgba, smooth_path, stroke_path


def draw(ctx, f):
    pulse = f.wave()                       # -1 relaxed .. 1 squeezed
    rim = -0.085 + 0.02 * pulse
    apex = 0.47 - 0.015 * pulse
    half = 0.41 * (1 - 0.05 * pulse)
    cy = 0.04
    # Tentacles and frilly arms trail from the rim, swaying a quarter-cycle late.
    for i in range(7):
        t = (i + 0.5) / 7
        y0 = cy + half * (0.85 - 1.7 * t)
        pts = []
        for k in range(8):
            s = k / 7
            x = rim - s * (0.4 - 0.05 * abs(i - 3))
            y = y0 * (1 - 0.35 * s) + 0.05 * s * math.sin(2 * math.pi * (f.phase - 0.25 - s * 0.8) + i)
            pts.append(f.pt(x, y))
        smooth_path(ctx, pts, closed=False)
        ctx.set_source_rgba(*rgba("#ff9fe0", 0.45))
        ctx.set_line_width(2.2 if i % 2 else 3.2)
        ctx.stroke()
    for i in range(2):
        y0 = cy + 0.08 * (1 - 2 * i)
        edge = []
        for k in range(7):
            s = k / 6
            y = y0 + 0.04 * math.sin(2 * math.pi * (f.phase - s) + i * 2)
            edge.append(f.pt(rim - 0.3 * s, y + 0.06 * (1 - s)))
        back = [f.pt(rim - 0.3 * (1 - k / 6), y0 - 0.06 + 0.04 * math.sin(2 * math.pi * (f.phase - (1 - k / 6)) + i))
                for k in range(7)]
        smooth_path(ctx, edge + back)
        ctx.set_source_rgba(*rgba("#e070d0", 0.5))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgba("#8a2a8a", 0.8))
        ctx.set_line_width(1.5)
        ctx.stroke()

    # Bell: a dome with a scalloped rim.
    pts = []
    for k in range(25):
        a = math.pi / 2 - math.pi * k / 24
        x = rim + (apex - rim) * math.cos(a) ** 0.8 if math.cos(a) >= 0 else rim
        y = cy + half * math.sin(a)
        pts.append(f.pt(x, y))
    for k in range(1, 8):
        y = cy - half + 2 * half * k / 8
        pts.append(f.pt(rim - (0.025 if k % 2 else -0.01), y))
    smooth_path(ctx, pts, tension=0.8)
    path = ctx.copy_path()
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.set_source(radial_gradient(f.px(apex - 0.15), f.py(cy + 0.15), (x1 - x0) * 0.9,
                                   [(0, (1, 0.85, 0.98, 0.95)), (0.5, (0.98, 0.55, 0.9, 0.9)),
                                    (1, (0.7, 0.3, 0.85, 0.88))]))
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    for i, (fx, fy, r) in enumerate(((0.25, 0.25, 0.035), (0.1, 0.3, 0.025), (0.32, -0.2, 0.03), (0.05, -0.25, 0.02))):
        ctx.arc(f.px(fx), f.py(fy), r * f.height, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
    ctx.set_source(linear_gradient(f.px(rim), 0, f.px(rim + 0.12), 0, [(0, (0.5, 0.1, 0.55, 0.45)), (1, (0.5, 0.1, 0.55, 0))]))
    ctx.paint()
    ctx.restore()
    stroke_path(ctx, path, 2.4, "#6a1a7a")
    # A sleepy-happy face on the bell.
    ex = f.px(0.3)
    for fy in (0.13, -0.07):
        eye(ctx, ex, f.py(cy + fy), f.height * 0.06, "#3a1050")
    ctx.arc(f.px(0.38), f.py(cy + 0.03), f.height * 0.05, math.pi * 0.6, math.pi * 1.4)
    ctx.set_source_rgba(*rgba(OUTLINE, 0.9))
    ctx.set_line_width(2)
    ctx.stroke()
    for fy in (0.24, -0.18):
        ctx.arc(f.px(0.26), f.py(cy + fy), f.height * 0.04, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.35, 0.55, 0.45)
        ctx.fill()
