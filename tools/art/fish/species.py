"""The side-view fish kinds: their shapes, colours and markings."""

import math

import numpy as np

from lib.canvas import radial_gradient
from .body import Fin, FishStyle, SideFin, Tail
from .parts import OUTLINE, rgba, smooth_path


def _band(ctx, body, u, half, color, edge="#101010", edge_width=2.5, bow=0.04):
    """A band across the body at u, bowed toward the head like a clownfish's stripes."""
    f = body.f
    pts_l, pts_r = [], []
    for k in range(9):
        t = k / 8
        y = body.top(u) - 4 + (body.bottom(u) - body.top(u) + 8) * t
        bend = math.sin(math.pi * t) * bow * f.width
        pts_l.append((body.x(u - half) + bend, y))
        pts_r.append((body.x(u + half) + bend, y))
    smooth_path(ctx, pts_l + list(reversed(pts_r)), closed=True, tension=0.6)
    ctx.set_source_rgba(*rgba(color))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgba(edge))
    ctx.set_line_width(edge_width)
    ctx.stroke()


def clown_pattern(ctx, frame, body):
    for u, half in ((0.8, 0.06), (0.47, 0.075), (0.08, 0.05)):
        _band(ctx, body, u, half, "#ffffff")


def clownfish():
    orange = "#ff7a1a"
    return FishStyle(
        tail_x=-0.2, nose_x=0.5, center_y=0.03,
        profile=[(0, 0.1, 0.1), (0.3, 0.24, 0.21), (0.6, 0.33, 0.3), (0.85, 0.3, 0.27), (0.96, 0.18, 0.16),
                 (1, 0.03, 0.03)],
        back="#f25a00", side="#ff8a2a", belly="#ffc27a",
        tail=Tail("fan", 0.27, 0.27, orange, 0.95),
        fins=[Fin("top", 0.22, 0.8, [(0.3, 0.08), (0.45, 0.13), (0.58, 0.08), (0.72, 0.11)], orange, 0.92),
              Fin("bottom", 0.12, 0.45, [(0.2, 0.1), (0.35, 0.12)], orange, 0.92)],
        side_fins=[SideFin(0.6, -0.04, 0.17, 0.2, 30, "#ff9a3a", 0.85)],
        eye_u=0.86, eye_dy=0.06, eye_r=0.1,
        pattern=clown_pattern, sway=0.06)


def _spikes(ctx, frame, body):
    """Short spines standing out of the pufferfish's outline."""
    pts = body.outline_points(40)
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    size = frame.height * 0.06 * (1 + 0.15 * frame.wave())
    for i, (x, y) in enumerate(pts):
        if i % 2 or x < body.x(0.12):
            continue
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy) or 1
        nx, ny = dx / d, dy / d
        ctx.move_to(x - ny * size * 0.35, y + nx * size * 0.35)
        ctx.line_to(x + nx * size, y + ny * size)
        ctx.line_to(x + ny * size * 0.35, y - nx * size * 0.35)
        ctx.close_path()
        ctx.set_source_rgba(*rgba("#f6e6b0"))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgba("#7a4a10"))
        ctx.set_line_width(1.2)
        ctx.stroke()


def _spots(ctx, frame, body, color, count, radius, seed, lower=0.0):
    rng = np.random.default_rng(seed)
    for _ in range(count):
        u = rng.uniform(0.05, 0.95)
        t = rng.uniform(0.05, 1 - lower)
        x = body.x(u)
        y = body.top(u) + (body.bottom(u) - body.top(u)) * t
        ctx.arc(x, y, radius * frame.height * rng.uniform(0.6, 1.2), 0, 2 * math.pi)
        ctx.set_source_rgba(*rgba(color, 0.75))
        ctx.fill()


def pufferfish():
    return FishStyle(
        tail_x=-0.22, nose_x=0.44, center_y=0.0,
        profile=[(0, 0.11, 0.11), (0.2, 0.28, 0.28), (0.5, 0.38, 0.38), (0.8, 0.35, 0.35), (0.95, 0.22, 0.22),
                 (1, 0.06, 0.06)],
        back="#d89a20", side="#ffd45a", belly="#fff6d8",
        tail=Tail("fan", 0.22, 0.2, "#f0b030", 0.9),
        fins=[Fin("top", 0.1, 0.3, [(0.14, 0.07), (0.22, 0.08)], "#f0b030", 0.85)],
        side_fins=[SideFin(0.68, 0.0, 0.13, 0.16, 20, "#ffe07a", 0.8, 25)],
        eye_u=0.8, eye_dy=0.12, eye_r=0.12,
        pattern=lambda ctx, f, b: _spots(ctx, f, b, "#8a5a1a", 14, 0.035, seed=2, lower=0.45),
        front=_spikes, sway=0.04)


def flying_fish():
    wing = "#8fd8ff"
    return FishStyle(
        tail_x=-0.3, nose_x=0.49, center_y=0.0,
        profile=[(0, 0.02, 0.02), (0.4, 0.06, 0.055), (0.72, 0.09, 0.08), (0.92, 0.055, 0.05), (1, 0.012, 0.012)],
        back="#1747a0", side="#4f9ae8", belly="#eaf6ff",
        tail=Tail("fork", 0.17, 0.19, "#3f7fd8", 0.5),
        fins=[Fin("bottom", 0.3, 0.55, [(0.4, 0.12), (0.5, 0.08)], wing, 0.42, 0.25)],
        side_fins=[SideFin(0.72, 0.02, 0.33, 0.32, -30, wing, 0.36, 15),
                   SideFin(0.7, -0.02, 0.3, 0.26, 28, wing, 0.34, 14)],
        eye_u=0.88, eye_dy=0.02, eye_r=0.06,
        pattern=lambda ctx, f, b: _lateral_line(ctx, f, b, "#0d2f70", 0.35),
        sway=0.05, outline=2.0)


def _lateral_line(ctx, frame, body, color, t, width=0.03):
    pts = [(body.x(u), body.top(u) + (body.bottom(u) - body.top(u)) * t) for u in np.linspace(0, 1, 20)]
    smooth_path(ctx, pts, closed=False)
    ctx.set_source_rgba(*rgba(color, 0.6))
    ctx.set_line_width(width * frame.height)
    ctx.stroke()


def _angler_front(ctx, frame, body):
    # Open mouth with teeth at the blunt front.
    nx, top, bottom = body.x(1.0), body.top(0.97), body.bottom(0.97)
    cy = (top + bottom) / 2 + frame.height * 0.05
    mw, mh = frame.width * 0.13, frame.height * 0.16
    ctx.move_to(nx + 2, cy - mh * 0.8)
    ctx.curve_to(nx - mw, cy - mh * 0.6, nx - mw * 1.2, cy + mh * 0.7, nx + 2, cy + mh)
    ctx.close_path()
    ctx.set_source_rgba(*rgba("#2a0a20"))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgba(OUTLINE))
    ctx.set_line_width(2)
    ctx.stroke()
    for i in range(4):
        for sign, y0 in ((1, cy - mh * 0.7), (-1, cy + mh * 0.9)):
            x = nx - mw * (0.1 + 0.22 * i)
            y = y0 + sign * i * mh * 0.05
            ctx.move_to(x - 3, y)
            ctx.line_to(x, y + sign * mh * 0.45)
            ctx.line_to(x + 3, y)
            ctx.close_path()
            ctx.set_source_rgba(1, 1, 0.94, 1)
            ctx.fill_preserve()
            ctx.set_source_rgba(*rgba(OUTLINE, 0.8))
            ctx.set_line_width(1)
            ctx.stroke()
    # The lure: a stalk from the forehead to a glowing bulb, bobbing with the cycle.
    sx, sy = body.x(0.78), body.top(0.78) + 2
    bob = frame.height * 0.03 * frame.wave(shift=0.3)
    lx, ly = frame.px(0.44), frame.py(0.4) + bob
    ctx.move_to(sx, sy)
    ctx.curve_to(sx + frame.width * 0.02, sy - frame.height * 0.22, lx - frame.width * 0.06,
                 ly - frame.height * 0.08, lx, ly)
    ctx.set_source_rgba(*rgba("#3b2a5a"))
    ctx.set_line_width(3)
    ctx.stroke()
    r = frame.height * 0.06
    ctx.arc(lx, ly, r * 1.9, 0, 2 * math.pi)
    ctx.set_source(radial_gradient(lx, ly, r * 1.9, [(0, (1, 1, 0.6, 0.8)), (1, (1, 1, 0.4, 0))]))
    ctx.fill()
    ctx.arc(lx, ly, r, 0, 2 * math.pi)
    ctx.set_source(radial_gradient(lx - r * 0.3, ly - r * 0.3, r, [(0, "#ffffff"), (1, "#ffe84a")]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgba("#8a6a00"))
    ctx.set_line_width(1.5)
    ctx.stroke()


def anglerfish():
    fin_c = "#7a5ab0"
    return FishStyle(
        tail_x=-0.2, nose_x=0.37, center_y=0.05,
        profile=[(0, 0.08, 0.08), (0.3, 0.24, 0.24), (0.45, 0.3, 0.3), (0.7, 0.2, 0.14), (0.9, 0.1, 0.05),
                 (1, 0.04, 0.02)],
        back="#2e1f4e", side="#5d4a8a", belly="#a48fd0",
        tail=Tail("fan", 0.15, 0.2, fin_c, 0.5),
        fins=[Fin("top", 0.15, 0.45, [(0.22, 0.07), (0.35, 0.06)], fin_c, 0.5),
              Fin("bottom", 0.12, 0.35, [(0.2, 0.07), (0.3, 0.05)], fin_c, 0.5)],
        side_fins=[SideFin(0.5, -0.05, 0.16, 0.2, 35, "#9a7ad0", 0.8)],
        eye_u=0.72, eye_dy=0.17, eye_r=0.075, iris="#c8a000", mouth=False,
        pattern=lambda ctx, f, b: _spots(ctx, f, b, "#cdb8ff", 12, 0.02, seed=5),
        front=_angler_front, sway=0.05)


def _angel_pattern(ctx, frame, body):
    for u in (0.25, 0.5, 0.72):
        _band(ctx, body, u, 0.035, "#0b2f7a", edge="#0b2f7a", edge_width=0.5, bow=0.02)


def angelfish():
    fin_c = "#ffd23a"
    return FishStyle(
        tail_x=-0.2, nose_x=0.48, center_y=0.0,
        profile=[(0, 0.1, 0.1), (0.35, 0.25, 0.25), (0.65, 0.3, 0.3), (0.88, 0.22, 0.22), (1, 0.04, 0.04)],
        back="#1f6fd0", side="#49b8f5", belly="#ffe27a",
        tail=Tail("fan", 0.22, 0.2, fin_c, 0.85),
        fins=[Fin("top", 0.05, 0.8, [(-0.05, 0.15), (0.3, 0.16), (0.55, 0.15), (0.72, 0.08)], fin_c, 0.88, 0.06, 8),
              Fin("bottom", 0.05, 0.85, [(-0.05, 0.15), (0.3, 0.16), (0.6, 0.15), (0.8, 0.07)], fin_c, 0.88, 0.06, 8)],
        side_fins=[SideFin(0.62, 0.0, 0.15, 0.14, 20, "#fff08a", 0.8)],
        eye_u=0.85, eye_dy=0.05, eye_r=0.06,
        pattern=_angel_pattern, sway=0.04)


def needlefish():
    return FishStyle(
        tail_x=-0.41, nose_x=0.495, center_y=0.02,
        profile=[(0, 0.06, 0.06), (0.3, 0.22, 0.2), (0.5, 0.29, 0.26), (0.65, 0.2, 0.17), (0.76, 0.1, 0.08),
                 (0.86, 0.055, 0.045), (1, 0.015, 0.015)],
        back="#14605e", side="#6fd0c4", belly="#effcff",
        tail=Tail("fork", 0.08, 0.3, "#2a8a84", 0.9),
        fins=[Fin("top", 0.08, 0.3, [(0.12, 0.2), (0.22, 0.1)], "#3aa89c", 0.85),
              Fin("bottom", 0.1, 0.3, [(0.14, 0.16), (0.24, 0.08)], "#3aa89c", 0.85)],
        side_fins=[SideFin(0.6, -0.02, 0.08, 0.25, 25, "#a0f0e6", 0.75)],
        eye_u=0.7, eye_dy=0.04, eye_r=0.12,
        pattern=lambda ctx, f, b: _lateral_line(ctx, f, b, "#2a5ad8", 0.45, 0.06),
        sway=0.07, outline=2.0, mouth=False)


def _whale_pattern(ctx, frame, body):
    # Wrinkled belly grooves and a long lower jaw line.
    for k in range(7):
        u = 0.45 + k * 0.07
        ctx.move_to(body.x(u), body.bottom(u) - frame.height * 0.02)
        ctx.line_to(body.x(u + 0.04), body.bottom(u) - frame.height * 0.1)
    ctx.set_source_rgba(*rgba("#2a3f66", 0.35))
    ctx.set_line_width(2)
    ctx.stroke()
    jaw = [(body.x(u), body.bottom(u) - frame.height * (0.04 + 0.02 * (u - 0.55))) for u in np.linspace(0.55, 0.99, 8)]
    smooth_path(ctx, jaw, closed=False)
    ctx.set_source_rgba(*rgba(OUTLINE, 0.7))
    ctx.set_line_width(2.5)
    ctx.stroke()
    _spots(ctx, frame, body, "#e8f0ff", 18, 0.012, seed=14, lower=0.5)


def sperm_whale():
    return FishStyle(
        tail_x=-0.31, nose_x=0.48, center_y=0.0,
        profile=[(0, 0.055, 0.05), (0.3, 0.15, 0.13), (0.55, 0.25, 0.23), (0.75, 0.3, 0.28), (0.93, 0.29, 0.26),
                 (1, 0.18, 0.16)],
        back="#2f4a78", side="#6384b8", belly="#c6d6ee",
        tail=Tail("flukes", 0.15, 0.25, "#4a6a9e", 0.97),
        fins=[Fin("top", 0.25, 0.4, [(0.3, 0.05), (0.34, 0.04)], "#4a6a9e", 0.95)],
        side_fins=[SideFin(0.55, -0.12, 0.1, 0.1, 35, "#5577aa", 0.95, 10)],
        eye_u=0.72, eye_dy=-0.02, eye_r=0.05,
        pattern=_whale_pattern, sway=0.05, outline=3.5, mouth=False)


def _scales(ctx, frame, body, color, size):
    ctx.set_line_width(1.6)
    rows = int((body.bottom(0.6) - body.top(0.6)) / size) + 2
    for r in range(rows):
        for k, u in enumerate(np.arange(0.05, 0.82, size / (frame.width * 0.76))):
            t = (r + 0.5 * (k % 2)) / rows
            x = body.x(u)
            y = body.top(u) + (body.bottom(u) - body.top(u)) * t
            ctx.arc(x, y, size * 0.55, -math.pi / 2, math.pi / 2)
            ctx.set_source_rgba(*rgba(color, 0.55))
            ctx.stroke()
            ctx.arc(x - size * 0.1, y - size * 0.15, size * 0.18, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 0.9, 0.35)
            ctx.fill()


def _god_front(ctx, frame, body):
    # Barbels and twinkles of light around the body.
    nx, ny = body.x(0.97), body.center(0.97) + frame.height * 0.06
    for sign in (1, -1):
        ctx.move_to(nx, ny)
        ctx.curve_to(nx + frame.width * 0.03, ny + frame.height * 0.1 * sign + frame.height * 0.1,
                     nx - frame.width * 0.02, ny + frame.height * 0.2, nx - frame.width * 0.05 * (1.5 + sign * 0.5),
                     ny + frame.height * (0.2 + 0.03 * frame.wave(shift=0.25 * sign)))
        ctx.set_source_rgba(*rgba("#b86a00"))
        ctx.set_line_width(4)
        ctx.stroke_preserve()
        ctx.set_source_rgba(*rgba("#ffe27a"))
        ctx.set_line_width(2)
        ctx.stroke()
    for i, (fx, fy) in enumerate(((0.1, 0.3), (-0.2, 0.25), (0.3, -0.3), (-0.05, -0.28), (0.42, 0.3))):
        twinkle = 0.5 + 0.5 * frame.wave(shift=i / 5)
        x, y, r = frame.px(fx), frame.py(fy), frame.height * 0.05 * twinkle
        ctx.move_to(x - r, y)
        ctx.curve_to(x, y, x, y, x, y - r)
        ctx.curve_to(x, y, x, y, x + r, y)
        ctx.curve_to(x, y, x, y, x, y + r)
        ctx.curve_to(x, y, x, y, x - r, y)
        ctx.set_source_rgba(1, 1, 0.85, 0.95 * twinkle)
        ctx.fill()


def god_fish():
    fin_c = "#ff6a2a"
    return FishStyle(
        tail_x=-0.27, nose_x=0.45, center_y=-0.01,
        profile=[(0, 0.06, 0.07), (0.35, 0.12, 0.12), (0.65, 0.16, 0.16), (0.85, 0.18, 0.19), (0.97, 0.12, 0.12),
                 (1, 0.04, 0.04)],
        back="#d07a00", side="#ffd44a", belly="#fff6c8",
        tail=Tail("fan", 0.17, 0.27, fin_c, 0.45),
        fins=[Fin("top", 0.15, 0.75, [(0.2, 0.07), (0.4, 0.1), (0.6, 0.08), (0.72, 0.05)], fin_c, 0.45, 0.15, 9),
              Fin("bottom", 0.12, 0.35, [(0.16, 0.1), (0.28, 0.08)], fin_c, 0.45)],
        side_fins=[SideFin(0.72, -0.06, 0.11, 0.14, 35, "#ff8a3a", 0.75),
                   SideFin(0.45, -0.12, 0.09, 0.1, 40, "#ff8a3a", 0.7)],
        eye_u=0.86, eye_dy=0.05, eye_r=0.05, iris="#a0321a",
        pattern=lambda ctx, f, b: _scales(ctx, f, b, "#a85a00", f.height * 0.075),
        front=_god_front, sway=0.06, outline=3.0)
