"""Turning a kind into its swim-cycle pictures."""

from lib.canvas import new_canvas, outer_glow, to_rgba
from .body import FishStyle, draw_fish
from .frame import Frame


def render_frame(kind, phase):
    surface, ctx = new_canvas(kind.width, kind.height)
    frame = Frame(kind.width, kind.height, phase)
    style = kind.style()
    if isinstance(style, FishStyle):
        draw_fish(ctx, frame, style)
    else:
        style(ctx, frame)
    rgba = to_rgba(surface)
    if kind.glow:
        rgba = outer_glow(rgba, radius=kind.height * 0.04, color=kind.glow, opacity=0.55)
    return rgba


def render_kind(kind):
    """{frame name: RGBA picture} for the kind's animation.

    Each named frame is drawn at the point of the cycle where the animation
    shows it; a name that is played twice is drawn between its two slots.
    """
    slots = {}
    for slot, n in enumerate(kind.frame_numbers()):
        slots.setdefault(n, []).append(slot)
    return {kind.frame_name(n): render_frame(kind, sum(s) / len(s) / 16) for n, s in sorted(slots.items())}
