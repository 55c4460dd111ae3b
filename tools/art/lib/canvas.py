"""Drawing helpers between cairo and numpy, and the shared look of the game's pieces.

Cairo draws into premultiplied ARGB32 surfaces; everything handed between
generators and to the sheet writer is straight-alpha RGBA (H x W x 4 uint8).
"""

import ctypes
import ctypes.util
import math
import subprocess
import unicodedata

import cairo
import numpy as np

PALETTE = {
    "deep": "#06204a", "sea": "#0a6f9e", "lagoon": "#2bc4d8",
    "gold": "#ffd44a", "amber": "#f29a12", "gold_outline": "#6b3a00",
    "coral": "#ff6b5a", "lime": "#8be04a", "violet": "#9b5cff",
    "white": "#ffffff", "ink": "#0b1f3f",
}

DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def hex_color(value, alpha=None):
    """'#rrggbb' (or a PALETTE name) -> (r, g, b) or (r, g, b, a) floats for cairo."""
    value = PALETTE.get(value, value).lstrip("#")
    rgb = tuple(int(value[i:i + 2], 16) / 255 for i in (0, 2, 4))
    return rgb if alpha is None else rgb + (alpha,)


def mix(a, b, t):
    """Blend two colours (hex strings or float tuples) by t in [0, 1]."""
    a = hex_color(a) if isinstance(a, str) else a
    b = hex_color(b) if isinstance(b, str) else b
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# --- surfaces and pixels -------------------------------------------------------

def new_canvas(w, h):
    """A transparent w x h surface and an antialiased context on it."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def to_rgba(surface):
    """Straight-alpha RGBA copy of a cairo ARGB32 surface."""
    surface.flush()
    h, w, stride = surface.get_height(), surface.get_width(), surface.get_stride()
    raw = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4].reshape(h, w, 4)
    bgra = raw.astype(np.uint32)
    alpha = bgra[..., 3]
    safe = np.maximum(alpha, 1)
    out = np.empty((h, w, 4), dtype=np.uint8)
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        out[..., dst] = np.minimum((bgra[..., src] * 255 + safe // 2) // safe, 255)
    out[..., 3] = alpha
    out[alpha == 0] = 0
    return out


def to_surface(rgba):
    """A cairo surface holding straight-alpha RGBA pixels (premultiplied for cairo)."""
    rgba = np.ascontiguousarray(rgba, dtype=np.uint8)
    h, w, _ = rgba.shape
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)
    a = rgba[..., 3].astype(np.uint32)
    pixels = np.empty((h, w, 4), dtype=np.uint8)
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        pixels[..., dst] = (rgba[..., src].astype(np.uint32) * a + 127) // 255
    pixels[..., 3] = a
    buf[:, :w * 4] = pixels.reshape(h, w * 4)
    surface.mark_dirty()
    return surface


def paint_rgba(ctx, rgba, x=0, y=0, alpha=1.0):
    """Draw an RGBA picture with its top-left corner at (x, y) in user space."""
    ctx.save()
    ctx.set_source_surface(to_surface(rgba), x, y)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


# --- compositing in numpy --------------------------------------------------------

def blur(channel, radius):
    """Near-Gaussian blur of a float 2-D array (three box passes each way)."""
    out = channel.astype(np.float64)
    r = max(1, int(round(radius / 1.7)))
    for axis in (0, 1):
        for _ in range(3):
            pad = [(0, 0), (0, 0)]
            pad[axis] = (r + 1, r)
            c = np.cumsum(np.pad(out, pad), axis=axis)
            n = out.shape[axis]
            hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
            lo = np.take(c, np.arange(0, n), axis=axis)
            out = (hi - lo) / (2 * r + 1)
    return out


def over(top, bottom):
    """Straight-alpha 'top over bottom' of two same-sized RGBA arrays."""
    ta = top[..., 3:4] / 255.0
    ba = bottom[..., 3:4] / 255.0
    oa = ta + ba * (1 - ta)
    rgb = (top[..., :3] * ta + bottom[..., :3] * ba * (1 - ta)) / np.maximum(oa, 1e-9)
    out = np.concatenate([rgb, oa * 255], axis=2)
    out[oa[..., 0] == 0] = 0
    return np.clip(np.round(out), 0, 255).astype(np.uint8)


def _halo(rgba, dx, dy, radius, color, opacity):
    alpha = blur(np.roll(np.roll(rgba[..., 3], dy, axis=0), dx, axis=1), radius)
    halo = np.zeros_like(rgba)
    halo[..., :3] = np.array([round(c * 255) for c in hex_color(color)], dtype=np.uint8)
    halo[..., 3] = np.clip(np.round(alpha * opacity), 0, 255).astype(np.uint8)
    return halo


def soft_shadow(rgba, dx=4, dy=6, radius=6, opacity=0.45, color="#021024"):
    """The picture over a blurred dark copy of itself shifted down-right.

    Leave room at the edges: the shadow is clipped to the array.
    """
    return over(rgba, _halo(rgba, dx, dy, radius, color, opacity))


def outer_glow(rgba, radius=10, color="#ffd44a", opacity=0.9):
    """The picture over a blurred coloured copy of itself: light around precious things."""
    return over(rgba, _halo(rgba, 0, 0, radius, color, opacity))


# --- paths and paints ----------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def _add_stops(pattern, stops):
    for offset, color in stops:
        if isinstance(color, str):
            color = hex_color(color)
        if len(color) == 3:
            pattern.add_color_stop_rgb(offset, *color)
        else:
            pattern.add_color_stop_rgba(offset, *color)
    return pattern


def linear_gradient(x0, y0, x1, y1, stops):
    """A cairo linear pattern; stops are (offset, colour) with hex or float colours."""
    return _add_stops(cairo.LinearGradient(x0, y0, x1, y1), stops)


def radial_gradient(cx, cy, r, stops, fx=None, fy=None, r0=0.0):
    """A cairo radial pattern from (fx, fy, r0) out to (cx, cy, r)."""
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    return _add_stops(cairo.RadialGradient(fx, fy, r0, cx, cy, r), stops)


def fill_stroke(ctx, fill, outline="#0b1f3f", width=3.0):
    """Fill the current path with a colour or pattern, then stroke it with a dark outline."""
    ctx.set_source(fill) if isinstance(fill, cairo.Pattern) else ctx.set_source_rgba(
        *(hex_color(fill) if isinstance(fill, str) else fill))
    ctx.fill_preserve()
    if outline is not None and width > 0:
        ctx.set_source_rgba(*(hex_color(outline) if isinstance(outline, str) else outline))
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()


# --- text ----------------------------------------------------------------------

_registered_fonts = {}


def _font_family(font):
    """Cairo family name for a family name or a font file (made known to fontconfig once)."""
    if not font.lower().endswith((".ttf", ".otf")):
        return font
    if font not in _registered_fonts:
        fc = ctypes.CDLL(ctypes.util.find_library("fontconfig"))
        fc.FcInit()
        if not fc.FcConfigAppFontAddFile(None, font.encode()):
            raise ValueError(f"cannot load font file {font}")
        family = subprocess.run(["fc-scan", "--format", "%{family[0]}", font],
                                check=True, capture_output=True, text=True).stdout.strip()
        _registered_fonts[font] = family
    return _registered_fonts[font]


def set_font(ctx, size, font=DEFAULT_FONT, bold=True):
    ctx.select_font_face(_font_family(font), cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)


def text_extent(ctx, text, size, font=DEFAULT_FONT, bold=True):
    """(width, ascent, descent) of `text` set at `size`."""
    set_font(ctx, size, font, bold)
    ext = ctx.text_extents(unicodedata.normalize("NFC", text))
    fext = ctx.font_extents()
    return ext.x_advance, fext[0], fext[1]


def draw_text(ctx, text, x, y, size, fill="#ffffff", outline="#0b1f3f", outline_width=3.0,
              font=DEFAULT_FONT, bold=True, align="center", max_width=None):
    """Draw one line of text with an outline; (x, y) is the baseline point at `align`.

    Vietnamese text is composed (NFC) first so diacritics come from the font's
    precomposed glyphs. With `max_width` the size shrinks until the line fits.
    Returns the size used.
    """
    text = unicodedata.normalize("NFC", text)
    if max_width is not None:
        while size > 6 and text_extent(ctx, text, size, font, bold)[0] + outline_width * 2 > max_width:
            size *= 0.95
    set_font(ctx, size, font, bold)
    width = ctx.text_extents(text).x_advance
    start = x - {"left": 0, "center": width / 2, "right": width}[align]
    ctx.save()
    ctx.new_path()
    ctx.move_to(start, y)
    ctx.text_path(text)
    if outline is not None and outline_width > 0:
        ctx.set_source_rgba(*(hex_color(outline) if isinstance(outline, str) else outline))
        ctx.set_line_width(outline_width * 2)  # half the stroke lies under the fill
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    ctx.set_source(fill) if isinstance(fill, cairo.Pattern) else ctx.set_source_rgba(
        *(hex_color(fill) if isinstance(fill, str) else fill))
    ctx.fill()
    ctx.restore()
    return size


# --- shared style pieces ---------------------------------------------------------

def gold_gradient(y0, y1):
    return linear_gradient(0, y0, 0, y1, [(0, "#fff4b0"), (0.35, "#ffd44a"), (0.7, "#f29a12"), (1, "#b86a00")])


def gold_trim(ctx, width=6.0):
    """Stroke the current path as a gold rim with a dark brown edge; keeps the path."""
    x0, y0, x1, y1 = ctx.stroke_extents()
    ctx.set_source_rgba(*hex_color("gold_outline"))
    ctx.set_line_width(width + 3)
    ctx.stroke_preserve()
    ctx.set_source(gold_gradient(y0, y1))
    ctx.set_line_width(width)
    ctx.stroke_preserve()


def glossy_button(ctx, x, y, w, h, color="#2bc4d8", radius=None, outline="#0b1f3f"):
    """A rounded, candy-like button body: vertical shading, dark rim and a gloss band on top."""
    radius = h * 0.35 if radius is None else radius
    base = hex_color(color) if isinstance(color, str) else color
    light = mix(base, (1, 1, 1), 0.45)
    dark = mix(base, (0, 0, 0), 0.35)
    rounded_rect(ctx, x, y, w, h, radius)
    fill_stroke(ctx, linear_gradient(0, y, 0, y + h, [(0, light), (0.5, base), (1, dark)]), outline, 3.0)
    # Lower lip, a little darker, gives the button thickness.
    ctx.save()
    rounded_rect(ctx, x, y, w, h, radius)
    ctx.clip()
    ctx.rectangle(x, y + h * 0.82, w, h * 0.2)
    ctx.set_source_rgba(*dark, 0.55)
    ctx.fill()
    ctx.restore()
    # Gloss: a soft white band across the top half.
    inset = max(3.0, h * 0.08)
    rounded_rect(ctx, x + inset, y + inset * 0.7, w - 2 * inset, h * 0.42, radius * 0.7)
    ctx.set_source(linear_gradient(0, y, 0, y + h * 0.5, [(0, (1, 1, 1, 0.75)), (1, (1, 1, 1, 0.08))]))
    ctx.fill()


def panel_frame(ctx, x, y, w, h, radius=24, trim=6.0):
    """A dialog board: deep-sea body with a soft inner light and a gold rim."""
    rounded_rect(ctx, x, y, w, h, radius)
    ctx.set_source(linear_gradient(0, y, 0, y + h, [(0, "#0a6f9e"), (0.55, "#083f78"), (1, "#06204a")]))
    ctx.fill_preserve()
    gold_trim(ctx, trim)
    ctx.new_path()
    inset = trim + 4
    rounded_rect(ctx, x + inset, y + inset, w - 2 * inset, h - 2 * inset, max(radius - inset, 4))
    ctx.set_source_rgba(*hex_color("lagoon"), 0.55)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.save()
    rounded_rect(ctx, x + inset, y + inset, w - 2 * inset, h - 2 * inset, max(radius - inset, 4))
    ctx.clip()
    ctx.set_source(radial_gradient(x + w * 0.3, y + h * 0.1, max(w, h) * 0.7,
                                   [(0, (1, 1, 1, 0.18)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()
