"""Room interface pictures: chat, item box, menu buttons, seat marker, catch banners, results and ranks.

Pictures that carry words carry them in Vietnamese. Where the room places a
label on a picture at fixed coordinates (payout, name, level number), the
picture leaves a plate there for it; those places are given below in the
room's y-up coordinates and converted.
"""

import math

from lib import canvas

from lib import paint
from . import faces
from lib.paint import AMBER, BROWN, CORAL, GOLD, INK, LIME, NAVY, SEA, TEAL, VIOLET, WHITE

CHAT_PHRASES = ("Xin chào!", "Bắn hay quá!", "Cảm ơn nhé!", "Cá to kìa!", "Nhanh lên!", "Tạm biệt!")
CHAT_COLOURS = (TEAL, LIME, CORAL, AMBER, VIOLET, paint.BLUE)
RANK_COLOURS = {1: GOLD, 2: (0.82, 0.86, 0.92), 3: (0.86, 0.52, 0.28), 4: TEAL}


def chat_phrase(index):
    """A ready-made chat message button, also shown as the speech bubble over the seat."""
    colour = CHAT_COLOURS[index]

    def draw(ctx, w, h):
        canvas.glossy_button(ctx, 4, 4, w - 8, h - 12, colour)
        paint.text(ctx, CHAT_PHRASES[index], w / 2, (h - 8) / 2 + 1, 24, WHITE, INK, 3, max_width=w - 24)
    return paint.shadow(paint.picture(196, 66, draw), 2, 3, 2, 0.35)


def chat_panel():
    def draw(ctx, w, h):
        canvas.panel_frame(ctx, 6, 6, w - 12, h - 12, 28, 6)
        # A row of darker trays behind the emoticons and the phrases.
        for y, th in ((22, 86), (112, 150)):
            paint.rounded_rect(ctx, 22, y, w - 44, th, 18)
            ctx.set_source_rgba(*NAVY, 0.45)
            ctx.fill()
    return paint.shadow(paint.picture(650, 282, draw), 3, 5, 4, 0.45)


def round_button(icon):
    """A round glossy menu button with an icon drawn by `icon(ctx, cx, cy)`."""
    def draw(ctx, w, h):
        c = w / 2
        paint.circle(ctx, c, c, 42)
        paint.fill_stroke(ctx, paint.ball(SEA, c, c, 42), BROWN, 3)
        paint.circle(ctx, c, c, 42)
        canvas.gold_trim(ctx, 4)
        ctx.new_path()
        icon(ctx, c, c)
        paint.gloss(ctx, c - 36, c - 38, 72, 60, 0.45)
    return paint.shadow(paint.picture(96, 96, draw), 2, 3, 3, 0.45)


def _chat_icon(ctx, cx, cy):
    paint.rounded_rect(ctx, cx - 24, cy - 20, 48, 34, 12)
    ctx.move_to(cx - 10, cy + 12)
    ctx.line_to(cx - 16, cy + 26)
    ctx.line_to(cx + 2, cy + 13)
    ctx.close_path()
    paint.fill_stroke(ctx, WHITE, INK, 2.5)
    for dx in (-12, 0, 12):
        paint.circle(ctx, cx + dx, cy - 3, 4)
        ctx.set_source_rgb(*SEA)
        ctx.fill()


def _back_icon(ctx, cx, cy):
    ctx.move_to(cx - 24, cy)
    ctx.line_to(cx - 2, cy - 20)
    ctx.line_to(cx - 2, cy - 9)
    ctx.line_to(cx + 22, cy - 9)
    ctx.line_to(cx + 22, cy + 9)
    ctx.line_to(cx - 2, cy + 9)
    ctx.line_to(cx - 2, cy + 20)
    ctx.close_path()
    paint.fill_stroke(ctx, WHITE, INK, 2.5)


def chest(open_lid):
    """The item box: a treasure chest, closed or with its lid thrown open."""
    def draw(ctx, w, h):
        # Body.
        paint.rounded_rect(ctx, 12, 50, 92, 50, 8)
        paint.fill_stroke(ctx, paint.shaded((0.72, 0.38, 0.16), 50, 100), BROWN, 3)
        for x in (28, 80):
            ctx.rectangle(x, 50, 10, 50)
            paint.fill_stroke(ctx, paint.gold_fill(50, 100), BROWN, 2)
        if open_lid:
            # Treasure glow and coins spilling over the rim.
            paint.circle(ctx, 58, 48, 40)
            ctx.set_source(paint.radial_gradient(58, 48, 40, [(0, (1, 1, 0.85, 0.95)), (1, (1, 0.8, 0.2, 0))]))
            ctx.fill()
            for x, y in ((40, 48), (58, 44), (74, 49), (50, 40), (66, 38)):
                paint.circle(ctx, x, y, 9)
                paint.fill_stroke(ctx, paint.ball(GOLD, x, y, 9), BROWN, 2)
            # Lid flung back.
            paint.rounded_rect(ctx, 14, 6, 88, 24, 10)
            paint.fill_stroke(ctx, paint.shaded((0.62, 0.32, 0.13), 6, 30), BROWN, 3)
            paint.sparkle(ctx, 88, 30, 14)
        else:
            ctx.move_to(12, 54)
            ctx.curve_to(12, 18, 104, 18, 104, 54)
            ctx.close_path()
            paint.fill_stroke(ctx, paint.shaded((0.78, 0.42, 0.18), 22, 54), BROWN, 3)
            for x in (28, 80):
                ctx.rectangle(x, 28, 10, 26)
                paint.fill_stroke(ctx, paint.gold_fill(28, 54), BROWN, 2)
            # Lock.
            paint.rounded_rect(ctx, 48, 46, 20, 24, 5)
            paint.fill_stroke(ctx, paint.gold_fill(46, 70), BROWN, 2.5)
            paint.circle(ctx, 58, 56, 3)
            ctx.set_source_rgb(*BROWN)
            ctx.fill()
            paint.gloss(ctx, 16, 24, 84, 34, 0.35)
    return paint.shadow(paint.picture(118, 108, draw), 3, 4, 3, 0.45)


def item_panel():
    """The board the nine item buttons hang on; columns at x 107, the centre and 107 from the right."""
    def draw(ctx, w, h):
        canvas.panel_frame(ctx, 6, 6, w - 12, h - 12, 30, 6)
        for row in range(3):
            for x in (107, w / 2, w - 107):
                y = 78 + row * 108
                paint.circle(ctx, x, y, 46)
                ctx.set_source(paint.radial_gradient(x, y, 46, [(0, (0.02, 0.1, 0.25, 0.8)), (1, (0.1, 0.5, 0.7, 0.5))]))
                ctx.fill_preserve()
                ctx.set_source_rgba(*TEAL, 0.7)
                ctx.set_line_width(2)
                ctx.stroke()
    return paint.shadow(paint.picture(420, 372, draw), 3, 5, 4, 0.45)


def cooldown_disc():
    """The dark disc the cooldown pie sweeps over the active item."""
    def draw(ctx, w, h):
        paint.circle(ctx, w / 2, h / 2, w / 2 - 2)
        ctx.set_source_rgba(0.0, 0.03, 0.1, 0.62)
        ctx.fill()
    return paint.picture(96, 96, draw)


def location_label():
    def draw(ctx, w, h):
        canvas.glossy_button(ctx, 4, 4, w - 8, h - 10, CORAL)
        paint.text(ctx, "VỊ TRÍ CỦA BẠN", w / 2, (h - 6) / 2, 26, WHITE, BROWN, 3, max_width=w - 28)
    return paint.shadow(paint.picture(290, 62, draw), 2, 3, 2, 0.4)


def location_arrow():
    """An arrow pointing down-left, towards the bottom-left corner seat."""
    def draw(ctx, w, h):
        ctx.translate(w / 2, h / 2)
        ctx.rotate(3 * math.pi / 4)
        ctx.move_to(-30, -14)
        ctx.line_to(6, -14)
        ctx.line_to(6, -30)
        ctx.line_to(38, 0)
        ctx.line_to(6, 30)
        ctx.line_to(6, 14)
        ctx.line_to(-30, 14)
        ctx.close_path()
        paint.fill_stroke(ctx, paint.linear_gradient(0, -30, 0, 30, [(0, paint.lighter(CORAL, 0.5)), (1, CORAL)]), INK, 3)
    return paint.glow(paint.picture(96, 96, draw), GOLD, 5, 1.0)


def catch_banner(title, height, payout_y, colour):
    """The big-catch plaque; the payout label is centred at (90, payout_y), y counted up from the bottom."""
    def draw(ctx, w, h):
        plate_y = h - payout_y
        # Ribbon tails.
        for sx in (-1, 1):
            x = w / 2 + sx * 96
            ctx.move_to(w / 2 + sx * 60, h - 78)
            ctx.line_to(x + sx * 8, h - 70)
            ctx.line_to(x - sx * 6, h - 46)
            ctx.line_to(x + sx * 8, h - 22)
            ctx.line_to(w / 2 + sx * 60, h - 30)
            ctx.close_path()
            paint.fill_stroke(ctx, paint.shaded(paint.darker(colour, 0.25), h - 78, h - 22), BROWN, 3)
        # Shield.
        ctx.move_to(14, 10)
        ctx.line_to(w - 14, 10)
        ctx.line_to(w - 14, h - 70)
        ctx.curve_to(w - 14, h - 30, w / 2 + 30, h - 20, w / 2, h - 8)
        ctx.curve_to(w / 2 - 30, h - 20, 14, h - 30, 14, h - 70)
        ctx.close_path()
        paint.fill_stroke(ctx, paint.shaded(colour, 10, h), BROWN, 3)
        ctx.move_to(14, 10)
        ctx.line_to(w - 14, 10)
        ctx.line_to(w - 14, h - 70)
        ctx.curve_to(w - 14, h - 30, w / 2 + 30, h - 20, w / 2, h - 8)
        ctx.curve_to(w / 2 - 30, h - 20, 14, h - 30, 14, h - 70)
        ctx.close_path()
        canvas.gold_trim(ctx, 5)
        ctx.new_path()
        # Payout plate.
        paint.rounded_rect(ctx, 22, plate_y - 26, w - 44, 52, 20)
        paint.fill_stroke(ctx, (0.02, 0.08, 0.2, 0.85), GOLD, 3)
        # Title words below the plate, two lines.
        lines = title.split("\n")
        top = plate_y + 50
        for i, line in enumerate(lines):
            paint.text(ctx, line, w / 2, top + i * 34, 28, paint.title_fill(top + i * 34, 28), BROWN, 3.5, max_width=w - 36)
    return paint.glow(paint.picture(220, height, draw), GOLD, 6, 0.9)


def avatar_frame():
    """The big-catch winner's portrait frame: a ring of radius 88 at (90, 129) and a name plate at (90, 26)."""
    def draw(ctx, w, h):
        cx, cy = 90, h - 129
        ctx.new_path()
        ctx.arc(cx, cy, 98, 0, 2 * math.pi)
        ctx.arc_negative(cx, cy, 86, 2 * math.pi, 0)
        ctx.close_path()
        paint.fill_stroke(ctx, paint.gold_fill(cy - 98, cy + 98), BROWN, 3)
        for i in range(8):
            a = i * math.pi / 4
            paint.circle(ctx, cx + 92 * math.cos(a), cy + 92 * math.sin(a), 5)
            paint.fill_stroke(ctx, paint.ball(CORAL if i % 2 else TEAL, cx + 92 * math.cos(a), cy + 92 * math.sin(a), 5), BROWN, 1.5)
        ny = h - 26
        paint.rounded_rect(ctx, 8, ny - 20, 164, 40, 16)
        paint.fill_stroke(ctx, paint.shaded(SEA, ny - 20, ny + 20), BROWN, 3)
        paint.rounded_rect(ctx, 8, ny - 20, 164, 40, 16)
        canvas.gold_trim(ctx, 3)
        ctx.new_path()
    return paint.picture(180, 236, draw)


def player_card():
    """A seat's result card (also the backdrop of the match clock): room for a 100-point avatar and two lines."""
    def draw(ctx, w, h):
        canvas.panel_frame(ctx, 5, 5, w - 10, h - 10, 22, 5)
    return paint.shadow(paint.picture(330, 128, draw), 3, 4, 3, 0.45)


def level_up():
    """The level-up burst; the new level is written at (width/2, 220) counted up from the bottom."""
    def draw(ctx, w, h):
        cx, cy = w / 2, h - 220
        paint.star_path(ctx, cx, cy, 120, 84, 12)
        paint.fill_stroke(ctx, paint.radial_gradient(cx, cy, 120, [(0, (1, 1, 0.8)), (0.6, GOLD), (1, AMBER)]), BROWN, 4)
        paint.circle(ctx, cx, cy, 74)
        paint.fill_stroke(ctx, paint.ball(paint.BLUE, cx, cy, 74), BROWN, 4)
        paint.circle(ctx, cx, cy, 74)
        canvas.gold_trim(ctx, 5)
        ctx.new_path()
        # Ribbon with the words.
        ry = h - 62
        ctx.move_to(20, ry - 34)
        ctx.line_to(w - 20, ry - 34)
        ctx.line_to(w - 44, ry)
        ctx.line_to(w - 20, ry + 34)
        ctx.line_to(20, ry + 34)
        ctx.line_to(44, ry)
        ctx.close_path()
        paint.fill_stroke(ctx, paint.shaded(CORAL, ry - 34, ry + 34), BROWN, 4)
        paint.text(ctx, "LÊN CẤP!", cx, ry, 46, paint.title_fill(ry, 46), BROWN, 4, max_width=w - 110)
        for x, y, r in ((60, 60, 18), (w - 64, 84, 14), (w - 90, 36, 10), (84, 150, 10)):
            paint.sparkle(ctx, x, y, r)
    return paint.glow(paint.picture(420, 330, draw), GOLD, 8, 0.8)


def rank_medal(rank):
    colour = RANK_COLOURS[rank]

    def draw(ctx, w, h):
        c = w / 2
        for sx in (-1, 1):
            ctx.move_to(c + sx * 6, c + 10)
            ctx.line_to(c + sx * 26, h - 4)
            ctx.line_to(c + sx * 14, h - 12)
            ctx.line_to(c + sx * 4, h - 2)
            ctx.close_path()
            paint.fill_stroke(ctx, CORAL if sx < 0 else paint.BLUE, INK, 2)
        paint.star_path(ctx, c, c - 4, 38, 30, 12)
        paint.fill_stroke(ctx, paint.ball(colour, c, c - 4, 38), BROWN, 3)
        paint.circle(ctx, c, c - 4, 26)
        paint.fill_stroke(ctx, paint.ball(paint.darker(colour, 0.15), c, c - 4, 26), BROWN, 2)
        paint.text(ctx, str(rank), c, c - 4, 34, WHITE, BROWN, 3)
    return paint.shadow(paint.picture(96, 100, draw), 2, 3, 2, 0.4)


def result_banner(words, colour, won):
    """The big word shown to the local player at the end of a challenge match."""
    def draw(ctx, w, h):
        cx, cy = w / 2, h / 2 + 14
        if won:
            for i in range(14):
                a = math.pi + i * math.pi / 13
                ctx.move_to(cx, cy)
                ctx.line_to(cx + 300 * math.cos(a - 0.06), cy + 170 * math.sin(a - 0.06))
                ctx.line_to(cx + 300 * math.cos(a + 0.06), cy + 170 * math.sin(a + 0.06))
                ctx.close_path()
            ctx.set_source(paint.radial_gradient(cx, cy, 300, [(0, (1, 0.95, 0.6, 0.9)), (1, (1, 0.8, 0.2, 0))]))
            ctx.fill()
        # Ribbon.
        ctx.move_to(20, cy - 56)
        ctx.curve_to(w * 0.3, cy - 80, w * 0.7, cy - 80, w - 20, cy - 56)
        ctx.line_to(w - 52, cy)
        ctx.line_to(w - 20, cy + 56)
        ctx.curve_to(w * 0.7, cy + 32, w * 0.3, cy + 32, 20, cy + 56)
        ctx.line_to(52, cy)
        ctx.close_path()
        paint.fill_stroke(ctx, paint.shaded(colour, cy - 80, cy + 56), BROWN, 5)
        # Crown for a win, a broken anchor line for a loss.
        if won:
            ctx.move_to(cx - 50, cy - 70)
            for x, y in ((cx - 50, cy - 118), (cx - 24, cy - 92), (cx, cy - 130), (cx + 24, cy - 92), (cx + 50, cy - 118), (cx + 50, cy - 70)):
                ctx.line_to(x, y)
            ctx.close_path()
            paint.fill_stroke(ctx, paint.gold_fill(cy - 130, cy - 70), BROWN, 4)
            for x in (cx - 50, cx, cx + 50):
                paint.circle(ctx, x, cy - 122 if x == cx else cy - 112, 7)
                paint.fill_stroke(ctx, paint.ball(CORAL, x, cy - 120, 7), BROWN, 2)
        size = 64
        fill = paint.title_fill(cy - 8, size) if won else paint.linear_gradient(0, cy - 40, 0, cy + 20, [(0, WHITE), (1, (0.75, 0.82, 0.92))])
        paint.text(ctx, words, cx, cy - 10, size, fill, BROWN if won else INK, 5, max_width=w - 140)
        for x, y, r in ((90, 60, 18), (w - 100, 70, 22), (w - 60, h - 50, 12), (120, h - 40, 14)):
            if won:
                paint.sparkle(ctx, x, y, r)
    pixels = paint.picture(620, 300, draw)
    return paint.glow(pixels, GOLD if won else TEAL, 8, 0.8)


def waiting_title():
    def draw(ctx, w, h):
        paint.text(ctx, "ĐANG ĐỢI", w / 2, h / 2, 58, paint.title_fill(h / 2, 58), BROWN, 5)
    return paint.glow(paint.picture(400, 96, draw), GOLD, 6, 0.7)


def frames():
    out = {
        "khungchat.png": chat_panel(),
        "icon_chat.png": round_button(_chat_icon),
        "button_back.png": round_button(_back_icon),
        "box_1.png": chest(False),
        "box_2.png": chest(True),
        "frame.png": item_panel(),
        "item_loader.png": cooldown_disc(),
        "text_location.png": location_label(),
        "arrow_location.png": location_arrow(),
        "antiencavang.png": catch_banner("CÁ VÀNG\nĐẠI THẮNG", 210, 140, CORAL),
        "ancathantai.png": catch_banner("CÁ THẦN TÀI\nĐẠI PHÁT", 236, 165, VIOLET),
        "boder_avatar.png": avatar_frame(),
        "info_player.png": player_card(),
        "levelup.png": level_up(),
        "ketqua_chienthang.png": result_banner("CHIẾN THẮNG", CORAL, True),
        "ketqua_thatbai.png": result_banner("THẤT BẠI", paint.darker(SEA, 0.1), False),
        "text_dangdoi.png": waiting_title(),
    }
    for i in range(6):
        out[f"tex{i + 1}.png"] = chat_phrase(i)
        out[f"ico{i + 1}.png"] = faces.button(faces.MOODS[i])
        out[f"emo{i + 1}.png"] = faces.bubble(faces.MOODS[i])
    for rank in RANK_COLOURS:
        out[f"rank{rank}.png"] = rank_medal(rank)
    return out
