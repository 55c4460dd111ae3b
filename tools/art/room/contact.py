"""Contact sheets of the room art and a mock-up of a full room, for people to judge the look."""

import math

from lib import canvas

from lib import paint
from lib.paint import GOLD, NAVY, SEA, TEAL, WHITE

SCREEN_W, SCREEN_H = 720, 1280
SEAT_PLACES = ((0, 0, 0), (SCREEN_W, 0, -90), (SCREEN_W, SCREEN_H, -180), (0, SCREEN_H, 90))  # x, y (y up), rotation


def _sea(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(paint.linear_gradient(0, 0, 0, h, [(0, TEAL), (0.35, SEA), (1, NAVY)]))
    ctx.fill()


def grid(title, items, columns, cell=(200, 200)):
    """Pictures in a grid on a sea background, each scaled to its cell with its name beneath."""
    cw, ch = cell
    label_h = 26
    rows = math.ceil(len(items) / columns)
    w, h = columns * cw + 40, rows * (ch + label_h) + 90
    surface, ctx = canvas.new_canvas(w, h)
    _sea(ctx, w, h)
    paint.text(ctx, title, w / 2, 40, 34, paint.title_fill(40, 34), paint.BROWN, 4)
    for i, (name, rgba) in enumerate(items):
        row, col = divmod(i, columns)
        x0, y0 = 20 + col * cw, 80 + row * (ch + label_h)
        paint.rounded_rect(ctx, x0 + 4, y0 + 4, cw - 8, ch - 8, 14)
        ctx.set_source_rgba(*NAVY, 0.35)
        ctx.fill()
        ph, pw = rgba.shape[:2]
        s = min(1.0, (cw - 16) / pw, (ch - 16) / ph)
        ctx.save()
        ctx.translate(x0 + (cw - pw * s) / 2, y0 + (ch - ph * s) / 2)
        ctx.scale(s, s)
        canvas.paint_rgba(ctx, rgba)
        ctx.restore()
        canvas.draw_text(ctx, name, x0 + cw / 2, y0 + ch + 16, 14, WHITE, NAVY, 2, max_width=cw - 6)
    return canvas.to_rgba(surface)


def _seat(ctx, frames, seat, base_name, gun_level, aim):
    """Draw one seat as the room builds it: base at the corner, gun turned by `aim` degrees, avatar ring."""
    x, y, rotation = SEAT_PLACES[seat]
    ctx.save()
    ctx.translate(x, SCREEN_H - y)
    ctx.rotate(math.radians(rotation))
    base = frames[base_name]
    canvas.paint_rgba(ctx, base, 0, -base.shape[0])
    ctx.translate(50, -50)
    gun = frames[f"new_gun{gun_level}.png"]
    ctx.save()
    ctx.rotate(math.radians(aim))
    canvas.paint_rgba(ctx, gun, 0, -gun.shape[0] / 2)
    ctx.restore()
    ctx.rotate(-math.radians(rotation))
    ctx.arc(0, 0, 48, 0, 2 * math.pi)
    ctx.set_source(paint.ball((0.55, 0.75, 0.95), 0, 0, 48))
    ctx.fill()
    paint.text(ctx, "P%d" % (seat + 1), 0, 0, 30, WHITE, NAVY, 3)
    ring = frames["avatar_boder.png"]
    canvas.paint_rgba(ctx, ring, -ring.shape[1] / 2, -ring.shape[0] / 2)
    ctx.restore()


def _centred(ctx, rgba, x, y, scale=1.0, angle=0.0, alpha=1.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(math.radians(angle))
    ctx.scale(scale, scale)
    canvas.paint_rgba(ctx, rgba, -rgba.shape[1] / 2, -rgba.shape[0] / 2, alpha)
    ctx.restore()


def mock_room(canon, ingame, laser):
    """A quick-play room with four players, some shots, a net, a lock and the menus."""
    frames = {**canon, **ingame}
    surface, ctx = canvas.new_canvas(SCREEN_W, SCREEN_H)
    _sea(ctx, SCREEN_W, SCREEN_H)
    # Light rays from the surface.
    for i, x in enumerate((120, 300, 470, 640)):
        ctx.move_to(x - 40, 0)
        ctx.line_to(x + 40, 0)
        ctx.line_to(x - 120 + i * 30, SCREEN_H)
        ctx.line_to(x - 260 + i * 30, SCREEN_H)
        ctx.close_path()
        ctx.set_source(paint.linear_gradient(0, 0, 0, SCREEN_H, [(0, (1, 1, 1, 0.16)), (1, (1, 1, 1, 0.0))]))
        ctx.fill()
    # Sand.
    ctx.rectangle(0, SCREEN_H - 90, SCREEN_W, 90)
    ctx.set_source(paint.linear_gradient(0, SCREEN_H - 90, 0, SCREEN_H, [(0, (0.85, 0.75, 0.5, 0.0)), (1, (0.85, 0.75, 0.5, 0.55))]))
    ctx.fill()
    _centred(ctx, frames["cauvong3.png"], 160, SCREEN_H - 160)
    # Bubbles drifting up.
    for x, y, s in ((90, 980, 0.12), (640, 900, 0.16), (360, 700, 0.1), (520, 420, 0.14), (200, 330, 0.09)):
        _centred(ctx, frames["bubble_white.png"], x, y, s)
    # A caught fish's bubble, a net bursting, bullets in flight, a locked target with its dotted line.
    _centred(ctx, frames["bubble_yellow.png"], 470, 560, 0.9)
    _centred(ctx, frames["new_net_9.png"], 250, 520)
    _centred(ctx, frames["new_bullet_10.png"], 380, 900, 1.0, -60)
    _centred(ctx, frames["new_bullet_7.png"], 300, 1040, 1.0, -40)
    _centred(ctx, frames["new_bullet_12.png"], 560, 300, 1.0, 130)
    _centred(ctx, frames["tamngam.png"], 500, 760)
    for i in range(1, 10):
        _centred(ctx, frames["duongnoi.png"], 580 - i * 9, 1150 - i * 40)
    # The laser of the seat at the top left.
    ctx.save()
    ctx.translate(90, 120)
    ctx.rotate(math.radians(60))
    canvas.paint_rgba(ctx, laser, 100, -laser.shape[0] / 2, 0.9)
    ctx.restore()
    _centred(ctx, frames["effect_item_2.png"], 200, 760)
    # Seats.
    _seat(ctx, frames, 0, "shooting_base.png", 9, -50)
    _seat(ctx, frames, 1, "shooting_base.png", 7, -30)
    _seat(ctx, frames, 2, "shooting_base.png", 12, -45)
    _seat(ctx, frames, 3, "shooting_base.png", 10, -20)
    # Item box at the top, chat and back buttons at the bottom, a chat bubble over seat 0.
    _centred(ctx, frames["box_1.png"], SCREEN_W / 2, SCREEN_H * 0.05)
    _centred(ctx, frames["icon_chat.png"], SCREEN_W / 2 + 53, SCREEN_H - 48)
    _centred(ctx, frames["button_back.png"], SCREEN_W / 2 - 53, SCREEN_H - 48)
    _centred(ctx, frames["tex2.png"], 260, SCREEN_H - 300)
    _centred(ctx, frames["emo6.png"], 600, SCREEN_H - 300)
    paint.text(ctx, "+120", 470, 470, 44, paint.title_fill(470, 44), paint.BROWN, 4)
    return canvas.to_rgba(surface)


def cannons_sheet(canon):
    bases = [("seat %d: shooting_base%d.png" % (s, s + 2), canon["shooting_base%d.png" % (s + 2)]) for s in range(4)]
    items = [("shooting_base.png", canon["shooting_base.png"])] + bases
    for level in range(7, 13):
        items.append((f"new_gun{level}.png", _gun_on_base(canon, level)))
    for level in range(7, 13):
        items.append((f"new_bullet_{level}.png", canon[f"new_bullet_{level}.png"]))
    for level in range(7, 13):
        items.append((f"new_net_{level}.png", canon[f"new_net_{level}.png"]))
    for level in range(7, 13):
        items.append((f"choice_gun{level}.png", canon[f"choice_gun{level}.png"]))
    for name in ("till_gun.png", "fire_neon", "luoichonsung.png", "avatar_boder.png"):
        items.append((name, canon[name]))
    items.append(("gun choice fan", _gun_fan(canon)))
    return grid("Súng, bệ, đạn và lưới", items, 6)


def _gun_fan(canon):
    """The own seat's open gun-choice panel: five entries on a quarter circle of radius 261 round the gun."""
    size = 400
    surface, ctx = canvas.new_canvas(size, size)
    ctx.translate(0, size - SCREEN_H)
    _seat(ctx, canon, 0, "shooting_base.png", 7, -45)
    ctx.translate(0, SCREEN_H)
    slot = canon["till_gun.png"]
    for entry, (level, cost) in enumerate(((8, "04"), (9, "08"), (10, "15"), (11, "30"), (12, "60"))):
        t = math.radians((450 - 90 * (entry + 1)) / 4)
        x, y = 50 + 261 * math.cos(t), -(50 + 261 * math.sin(t))
        _centred(ctx, slot, x, y)
        _centred(ctx, canon[f"choice_gun{level}.png"], x, y, 0.9, -45)
        paint.text(ctx, cost, x + 30, y + 38, 24, paint.title_fill(y + 38, 24), paint.BROWN, 3)
    return canvas.to_rgba(surface)


def _gun_on_base(canon, level):
    surface, ctx = canvas.new_canvas(260, 260)
    ctx.translate(0, 260 - SCREEN_H)
    _seat(ctx, canon, 0, "shooting_base.png", level, -45)
    return canvas.to_rgba(surface)


def effects_sheet(ingame, laser, freeze):
    items = [(name, ingame[name]) for name in sorted(ingame)]
    items.append(("res/hd/kamehameha.png", laser))
    items.append(("res/cross/broken-freeze.png", freeze))
    return grid("Hiệu ứng, trò chuyện và kết quả", items, 8, (180, 180))
