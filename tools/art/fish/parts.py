"""Pieces every creature is made of: smooth outlines, eyes, fins, shading."""

import math

from lib.canvas import fill_stroke, hex_color, linear_gradient, mix, radial_gradient

OUTLINE = "#0b1f3f"


def smooth_path(ctx, points, closed=True, tension=1.0):
    """A Catmull-Rom curve through `points` as cubic Beziers."""
    n = len(points)
    ctx.move_to(*points[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        ctx.curve_to(*c1, *c2, *p2)
    if closed:
        ctx.close_path()


def rgba(color, alpha=1.0):
    c = hex_color(color) if isinstance(color, str) else tuple(color[:3])
    return c + (alpha,)


def eye(ctx, x, y, r, iris="#1a1a2e", look=(0.25, 0.0), white="#ffffff"):
    """A cartoon eye: white ball, dark outline, big iris and two sparkles."""
    ctx.arc(x, y, r, 0, 2 * math.pi)
    fill_stroke(ctx, radial_gradient(x - r * 0.3, y - r * 0.3, r * 1.2, [(0, white), (1, mix(white, "#9fb8d0", 0.6))]),
                OUTLINE, max(1.2, r * 0.22))
    ix, iy = x + look[0] * r, y + look[1] * r
    ctx.arc(ix, iy, r * 0.62, 0, 2 * math.pi)
    ctx.set_source(radial_gradient(ix, iy, r * 0.62, [(0, mix(iris, "#ffffff", 0.25)), (1, iris)]))
    ctx.fill()
    ctx.arc(ix, iy, r * 0.32, 0, 2 * math.pi)
    ctx.set_source_rgb(0.02, 0.02, 0.05)
    ctx.fill()
    ctx.arc(ix - r * 0.25, iy - r * 0.28, r * 0.22, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()
    ctx.arc(ix + r * 0.22, iy + r * 0.22, r * 0.1, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()


def _along(points, t):
    """The point a fraction t along a polyline."""
    lengths = [math.dist(a, b) for a, b in zip(points, points[1:])]
    goal = t * sum(lengths)
    for (a, b), seg in zip(zip(points, points[1:]), lengths):
        if goal <= seg or seg == lengths[-1]:
            k = 0 if seg == 0 else min(goal / seg, 1)
            return a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k
        goal -= seg
    return points[-1]


def fin(ctx, base0, base1, edge, color, alpha=0.8, rays=5, outline_width=2.0):
    """A translucent fin: from base0 along the curve through `edge` points to base1.

    Rays run from the base to the edge; the base side is meant to be hidden
    under the body or drawn over it.
    """
    smooth_path(ctx, [base0] + list(edge) + [base1], closed=False)
    ctx.close_path()
    path = ctx.copy_path()
    bx, by = (base0[0] + base1[0]) / 2, (base0[1] + base1[1]) / 2
    ex, ey = _along(edge, 0.5)
    ctx.set_source(linear_gradient(bx, by, ex, ey, [(0, rgba(color, alpha)),
                                                    (1, rgba(mix(color, "#ffffff", 0.4), alpha * 0.8))]))
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.set_source_rgba(*rgba(mix(color, "#000000", 0.45), 0.5))
    ctx.set_line_width(max(0.8, outline_width * 0.55))
    for i in range(1, rays + 1):
        t = i / (rays + 1)
        sx, sy = base0[0] + (base1[0] - base0[0]) * t, base0[1] + (base1[1] - base0[1]) * t
        tx, ty = _along([base0] + list(edge) + [base1], t)
        ctx.move_to(sx, sy)
        ctx.line_to(tx, ty)
        ctx.stroke()
    ctx.restore()
    stroke_path(ctx, path, outline_width, mix(color, "#000000", 0.6))


def gloss(ctx, path, x0, y0, x1, y1, strength=0.55):
    """Light from the top left and shade at the bottom right, inside `path`."""
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    w, h = x1 - x0, y1 - y0
    ctx.set_source(linear_gradient(0, y0, 0, y1, [(0, (1, 1, 1, 0.0)), (0.55, (0, 0, 0, 0.0)),
                                                   (1, (0.0, 0.03, 0.12, 0.35))]))
    ctx.paint()
    ctx.set_source(radial_gradient(x0 + w * 0.6, y0 + h * 0.22, max(w, h) * 0.42,
                                   [(0, (1, 1, 1, strength)), (0.5, (1, 1, 1, strength * 0.25)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()


def stroke_path(ctx, path, width=2.5, color=OUTLINE):
    ctx.new_path()
    ctx.append_path(path)
    ctx.set_source_rgba(*rgba(color))
    ctx.set_line_width(width)
    ctx.stroke()
