"""The loading screen: its bar, the yellow fill, the marker fish and the ten-frame swimming fish."""

from . import cartoon_fish
from .boards import bar
from lib.paint import BROWN, GOLD, Canvas, rounded_rect, text, vertical
from .style import gold_trim

FISH_FRAMES = 10
# The marker travels 508 points along the bar; the fill is as long.
TRACK = 508


def bar_frame():
    w, h = 560, 64
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 6, 10, w - 12, h - 20, (h - 20) / 2)
    ctx.set_source(vertical(ctx, 10, h - 10, [(0, "#021431"), (1, "#0a3a66")]))
    ctx.fill()
    gold_trim(ctx, 6, 10, w - 12, h - 20, (h - 20) / 2, 6)
    return c.rgba()


def fill():
    return bar(TRACK, 30, ["#fff6a0", GOLD, "#f29a12"], outline=BROWN)


def marker():
    c = Canvas(64, 46)
    cartoon_fish.draw(c.ctx, 32, 24, 54, body="#ffd44a", belly="#fff2b0", fin="#f29a12", stripes=False)
    return c.rgba()


def swim_frame(i):
    """Frame i of the swimming fish above the bar, with a word of patience under it."""
    c = Canvas(220, 150)
    cartoon_fish.draw(c.ctx, 110, 70 + (i % 5 - 2) * 0.8, 170, phase=i / FISH_FRAMES)
    return c.rgba()


def waiting_words(w=300, h=50):
    """'Đang tải...' lettering, drawn onto the loading background."""
    c = Canvas(w, h)
    text(c.ctx, "Đang tải...", w / 2, h / 2, 30, fill="#ffffff", outline="#041634", outline_width=3)
    return c.rgba()
