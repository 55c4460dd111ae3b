"""A side-view fish: a bending body with tail, fins, eye and a clipped pattern.

The body runs from the tail joint (u = 0) to the nose (u = 1). Its centre line
bends in a travelling wave whose swing grows toward the tail, which is what
makes the sixteen frames read as swimming.
"""

import math
from dataclasses import dataclass, field
from typing import Callable, Optional

import numpy as np

from lib.canvas import linear_gradient
from .parts import OUTLINE, eye, fin, gloss, rgba, smooth_path, stroke_path


def catmull(xs, ys, t):
    """Smooth interpolation through (xs, ys) at t (xs increasing)."""
    xs, ys = np.asarray(xs, float), np.asarray(ys, float)
    t = np.clip(np.asarray(t, float), xs[0], xs[-1])
    i = np.clip(np.searchsorted(xs, t, side="right") - 1, 0, len(xs) - 2)
    x0, x1 = xs[i], xs[i + 1]
    y0, y1 = ys[i], ys[i + 1]
    m = np.gradient(ys, xs)
    s = (t - x0) / (x1 - x0)
    h = x1 - x0
    return ((2 * s**3 - 3 * s**2 + 1) * y0 + (s**3 - 2 * s**2 + s) * h * m[i]
            + (-2 * s**3 + 3 * s**2) * y1 + (s**3 - s**2) * h * m[i + 1])


@dataclass
class Fin:
    """A fin on the top or bottom edge; `edge` is [(u, height as a fraction of H), ...]."""
    side: str
    u0: float
    u1: float
    edge: list
    color: str
    alpha: float = 0.8
    flap: float = 0.12
    rays: int = 5


@dataclass
class SideFin:
    """A fin on the near side of the body, drawn over it, swinging about its root."""
    u: float
    dy: float                 # root height above the centre line, fraction of H
    length: float             # fraction of W
    width: float              # fraction of H
    angle: float              # degrees below the backward direction
    color: str
    alpha: float = 0.75
    swing: float = 14.0       # degrees


@dataclass
class Tail:
    shape: str                # "fork", "fan" or "flukes"
    length: float             # fraction of W
    spread: float             # half height, fraction of H
    color: str
    alpha: float = 0.9


@dataclass
class FishStyle:
    tail_x: float
    nose_x: float
    center_y: float
    profile: list             # [(u, top, bottom)] half heights as fractions of H
    back: str
    side: str
    belly: str
    tail: Tail
    fins: list = field(default_factory=list)
    side_fins: list = field(default_factory=list)
    eye_u: float = 0.82
    eye_dy: float = 0.06
    eye_r: float = 0.07
    iris: str = "#1a1a2e"
    sway: float = 0.05        # centre-line swing at the tail joint, fraction of H
    outline: float = 2.5
    pattern: Optional[Callable] = None     # pattern(ctx, frame, body), clipped to the body
    behind: Optional[Callable] = None      # drawn before everything
    front: Optional[Callable] = None       # drawn after everything
    mouth: bool = True


class Body:
    """The bent body of one frame, in pixels."""

    def __init__(self, frame, style):
        self.f, self.s = frame, style
        us, tops, bottoms = zip(*style.profile)
        self._us, self._tops, self._bottoms = us, tops, bottoms

    def x(self, u):
        return self.f.px(self.s.tail_x + (self.s.nose_x - self.s.tail_x) * u)

    def center(self, u):
        back = 1 - u
        swing = self.s.sway * self.f.height * back**2 * self.f.wave(shift=0.45 * back)
        return self.f.py(self.s.center_y) + swing

    def top(self, u):
        return self.center(u) - float(catmull(self._us, self._tops, u)) * self.f.height

    def bottom(self, u):
        return self.center(u) + float(catmull(self._us, self._bottoms, u)) * self.f.height

    def outline_points(self, n=64):
        us = [0.5 - 0.5 * math.cos(math.pi * i / n) for i in range(n + 1)]  # denser at both ends
        top = [(self.x(u), self.top(u)) for u in us]
        bottom = [(self.x(u), self.bottom(u)) for u in reversed(us)]
        return top + bottom[1:-1]

    def tail_angle(self):
        """Direction of the tail joint, radians (0 = straight back)."""
        a = (self.x(0.0), self.center(0.0))
        b = (self.x(0.12), self.center(0.12))
        return math.atan2(a[1] - b[1], b[0] - a[0]) * 1.6


def _tail_points(body, tail):
    f = body.f
    L, S = tail.length * f.width, tail.spread * f.height
    h0 = (body.bottom(0.0) - body.top(0.0)) / 2
    if tail.shape == "fork":
        local = [(2, -h0), (-0.45 * L, -0.55 * S), (-L, -S), (-0.72 * L, -0.35 * S), (-0.5 * L, 0),
                 (-0.72 * L, 0.35 * S), (-L, S), (-0.45 * L, 0.55 * S), (2, h0)]
    elif tail.shape == "fan":
        local = [(2, -h0), (-0.55 * L, -0.7 * S), (-0.92 * L, -S), (-1.02 * L, -0.45 * S), (-0.94 * L, 0),
                 (-1.02 * L, 0.45 * S), (-0.92 * L, S), (-0.55 * L, 0.7 * S), (2, h0)]
    else:  # flukes
        local = [(2, -h0), (-0.35 * L, -0.5 * S), (-0.8 * L, -S), (-L, -0.95 * S), (-0.7 * L, -0.4 * S),
                 (-0.62 * L, 0), (-0.7 * L, 0.4 * S), (-L, 0.95 * S), (-0.8 * L, S), (-0.35 * L, 0.5 * S), (2, h0)]
    ax, ay = body.x(0.0), body.center(0.0)
    a = body.tail_angle()
    ca, sa = math.cos(a), math.sin(a)
    # Local x points backward along the body axis turned by the tail angle; y is down.
    return [(ax + lx * ca + ly * sa, ay - lx * sa + ly * ca) for lx, ly in local]


def draw_tail(ctx, body, tail):
    pts = _tail_points(body, tail)
    base0, base1 = pts[0], pts[-1]
    fin(ctx, base0, base1, pts[1:-1], tail.color, tail.alpha, rays=7, outline_width=body.s.outline * 0.8)


def _edge_fin(ctx, body, shape):
    f = body.f
    flap = 1 + shape.flap * f.wave(shift=shape.u0)
    if shape.side == "top":
        base = lambda u: (body.x(u), body.top(u) + 3)
        out = lambda u, h: (body.x(u), body.top(u) - h * f.height * flap)
    else:
        base = lambda u: (body.x(u), body.bottom(u) - 3)
        out = lambda u, h: (body.x(u), body.bottom(u) + h * f.height * flap)
    edge = [out(u, h) for u, h in shape.edge]
    fin(ctx, base(shape.u1), base(shape.u0), list(reversed(edge)), shape.color, shape.alpha, shape.rays,
        body.s.outline * 0.75)


def _side_fin(ctx, body, shape):
    f = body.f
    rx, ry = body.x(shape.u), body.center(shape.u) - shape.dy * f.height
    a = math.radians(shape.angle + shape.swing * f.wave(shift=0.2))
    L, Wd = shape.length * f.width, shape.width * f.height
    ca, sa = math.cos(a), math.sin(a)

    def to_px(lx, ly):  # lx backward, ly down before turning
        return rx - lx * ca + ly * sa, ry + lx * sa + ly * ca

    edge = [to_px(0.45 * L, -0.45 * Wd), to_px(0.9 * L, -0.3 * Wd), to_px(L, 0.05 * Wd),
            to_px(0.85 * L, 0.4 * Wd), to_px(0.45 * L, 0.5 * Wd)]
    fin(ctx, to_px(0, -0.2 * Wd), to_px(0, 0.2 * Wd), edge, shape.color, shape.alpha, 4, body.s.outline * 0.7)


def draw_fish(ctx, frame, style):
    body = Body(frame, style)
    if style.behind:
        style.behind(ctx, frame, body)
    for shape in style.fins:
        _edge_fin(ctx, body, shape)
    draw_tail(ctx, body, style.tail)

    smooth_path(ctx, body.outline_points())
    path = ctx.copy_path()
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.set_source(linear_gradient(0, y0, 0, y1, [(0, style.back), (0.45, style.side), (1, style.belly)]))
    ctx.fill()
    if style.pattern:
        ctx.save()
        ctx.append_path(path)
        ctx.clip()
        style.pattern(ctx, frame, body)
        ctx.restore()
    gloss(ctx, path, x0, y0, x1, y1)
    stroke_path(ctx, path, style.outline)

    for shape in style.side_fins:
        _side_fin(ctx, body, shape)
    ex, ey = body.x(style.eye_u), body.center(style.eye_u) - style.eye_dy * frame.height
    if style.mouth:
        nx, ny = body.x(1.0), body.center(1.0)
        ctx.move_to(nx - frame.height * 0.02, ny + frame.height * 0.025)
        ctx.curve_to(nx - frame.height * 0.06, ny + frame.height * 0.05, nx - frame.height * 0.1,
                     ny + frame.height * 0.04, nx - frame.height * 0.11, ny + frame.height * 0.02)
        ctx.set_source_rgba(*rgba(OUTLINE, 0.85))
        ctx.set_line_width(max(1.2, style.outline * 0.7))
        ctx.stroke()
    if style.eye_r > 0:
        eye(ctx, ex, ey, style.eye_r * frame.height, style.iris)
    if style.front:
        style.front(ctx, frame, body)
    return body
