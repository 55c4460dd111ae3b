"""Contact sheets of the fish for people to look at: all kinds with their hit outlines, and one swim cycle."""

from lib.canvas import draw_text, linear_gradient, new_canvas, paint_rgba, rounded_rect, to_rgba
from lib.png import write_png

GAP = 24


def _sea(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear_gradient(0, 0, 0, h, [(0, "#2bc4d8"), (0.35, "#0a6f9e"), (1, "#06204a")]))
    ctx.fill()


def _outline(ctx, kind, x, y):
    for fx, fy in kind.polygon:
        ctx.line_to(x + kind.width / 2 + fx * kind.width, y + kind.height / 2 - fy * kind.height)
    ctx.close_path()
    ctx.set_source_rgba(1, 0.95, 0.2, 0.95)
    ctx.set_line_width(2)
    ctx.stroke()


def _rows(kinds, max_width):
    rows, row, width = [], [], GAP
    for kind in kinds:
        if row and width + kind.width + GAP > max_width:
            rows.append(row)
            row, width = [], GAP
        row.append(kind)
        width += kind.width + GAP
    return rows + [row]


def write_all_kinds(path, kinds, first_frames, max_width=1400):
    """Every kind at its first frame, hit outline drawn over it, labelled with its number."""
    rows = _rows(kinds, max_width)
    label = 34
    height = GAP + sum(max(k.height for k in row) + label + GAP for row in rows)
    surface, ctx = new_canvas(max_width, height)
    _sea(ctx, max_width, height)
    y = GAP
    for row in rows:
        x = GAP
        tallest = max(k.height for k in row)
        for kind in row:
            top = y + label + (tallest - kind.height) / 2
            rounded_rect(ctx, x - 4, top - 4, kind.width + 8, kind.height + 8, 10)
            ctx.set_source_rgba(1, 1, 1, 0.08)
            ctx.fill()
            paint_rgba(ctx, first_frames[kind.number], x, top)
            _outline(ctx, kind, x, top)
            draw_text(ctx, f"{kind.number}", x + kind.width / 2, y + 26, 24, outline_width=3)
            x += kind.width + GAP
        y += tallest + label + GAP
    write_png(path, to_rgba(surface))


def write_swim_cycle(path, kind, pictures, columns=4):
    """The kind's frames in animation order, left to right, top to bottom."""
    rows = (len(pictures) + columns - 1) // columns
    w = GAP + columns * (kind.width + GAP)
    h = GAP + rows * (kind.height + GAP + 24)
    surface, ctx = new_canvas(w, h)
    _sea(ctx, w, h)
    for i, (name, picture) in enumerate(pictures):
        x = GAP + (i % columns) * (kind.width + GAP)
        y = GAP + (i // columns) * (kind.height + GAP + 24)
        draw_text(ctx, name, x + kind.width / 2, y + 16, 14, outline_width=2)
        paint_rgba(ctx, picture, x, y + 24)
    write_png(path, to_rgba(surface))
