"""Contact sheets for people to judge the art: pieces with their names, and a lobby mock-up."""

import math

from .catalogue import LOBBY, SPRITES
from lib.paint import NAVY_LINE, Canvas, text

CELL = 200
LABEL = 26
COLUMNS = 6


def _checker(c, x, y, w, h, size=16):
    ctx = c.ctx
    for row in range(math.ceil(h / size)):
        for col in range(math.ceil(w / size)):
            shade = 0.16 if (row + col) % 2 else 0.22
            ctx.set_source_rgba(shade * 0.6, shade * 0.8, shade, 1)
            ctx.rectangle(x + col * size, y + row * size, min(size, w - col * size), min(size, h - row * size))
            ctx.fill()


def pieces(title, named):
    """A grid of pictures, each shrunk to fit its cell, on a checkerboard, name underneath."""
    names = sorted(named)
    rows = math.ceil(len(names) / COLUMNS)
    w, h = COLUMNS * CELL, 60 + rows * (CELL + LABEL)
    c = Canvas(w, h)
    c.ctx.set_source_rgba(0.02, 0.07, 0.16, 1)
    c.ctx.paint()
    text(c.ctx, title, w / 2, 30, 30, outline=NAVY_LINE)
    for i, name in enumerate(names):
        x, y = (i % COLUMNS) * CELL, 60 + (i // COLUMNS) * (CELL + LABEL)
        _checker(c, x + 4, y + 4, CELL - 8, CELL - 8)
        picture = named[name]
        ph, pw = picture.shape[:2]
        scale = min(1.0, (CELL - 16) / pw, (CELL - 16) / ph)
        c.paste_centred(picture, x + CELL / 2, y + CELL / 2, scale)
        text(c.ctx, name, x + CELL / 2, y + CELL + LABEL / 2 - 2, 13, outline=NAVY_LINE, outline_width=1.5,
             max_width=CELL - 8)
    return c.rgba()


def lobby_mock(p):
    """The lobby as the game lays it out on a 720 x 1280 screen (y counted from the top here)."""
    W, H = 720, 1280
    c = Canvas(W, H)
    ctx = c.ctx
    c.paste(p["res/cross/n_main_menu_bg.png"], 0, 0)
    logo = p["res/cross/n_menu_chac.png"]
    c.paste(logo, (W - logo.shape[1]) / 2, 0)
    c.paste(p["res/cross/fish.png"], (W - p["res/cross/fish.png"].shape[1]) / 2, logo.shape[0])
    # Play-mode medallions.
    c.paste_centred(p["res/hd/bt_tudo.png"], W / 2 - 185, H - (0.4 * H + 110), 0.8)
    c.paste_centred(p["res/hd/bt_thachdau.png"], W / 2 + 185, H - (0.4 * H + 110), 0.8)
    free_y = 0.4 * H + 110 + 0.3 * p["res/hd/bt_mienphi.png"].shape[0] + 20
    c.paste_centred(p["res/hd/bt_mienphi.png"], W / 2, H - free_y, 0.6)
    # Header: avatar, board with name, gold and gems.
    board = p["board_userinfo.png"]
    bx, by = 120, 70 - board.shape[0] / 2
    c.paste(board, bx, by)
    c.paste_centred(p["avatar_default.png"], 75, 70)
    c.paste_centred(p["avatar_boder_square.png"], 75, 70)
    c.paste_centred(p["sao.png"], 27, 118)
    bw, bh = board.shape[1], board.shape[0]
    text(ctx, "Ngư Thủ Vàng", bx + bw / 2, by + 25, 26, outline=NAVY_LINE)
    for value, y, icon, colour in (("1.250.000", bh - 52, "icon_gold.png", "#ffe14a"),
                                   ("36.500", bh - 26, "icon_gem.png", "#00fe68")):
        c.paste_centred(p["board_gold.png"], bx + bw / 2, by + y)
        c.paste_centred(p[icon], bx + bw / 2 - 88, by + y, 0.8)
        text(ctx, value, bx + bw / 2, by + y, 20, fill=colour, outline=NAVY_LINE)
    # Side strip.
    top = p["button_bxh.png"]
    tx, ty = W - top.shape[1] / 2 - 5, top.shape[0] / 2 + 10
    c.paste_centred(p["button_bxh_animation.png"], tx, ty)
    c.paste_centred(top, tx, ty)
    for step, icon in ((125, "button2_help.png"), (235, "button2_fanpage.png"), (345, "icon_fr.png")):
        c.paste_centred(p["button2_normal.png"], tx, ty + step)
        c.paste_centred(p[icon], tx, ty + step)
    # Notice banner with its news line.
    banner = p["b_notice.png"]
    c.paste_centred(banner, W / 2, H - 130)
    c.paste_centred(p["button_notice.png"], W / 2 + banner.shape[1] / 2 - 20, H - 130)
    text(ctx, "Sự kiện: bắn cá vàng nhận thưởng x2 cuối tuần!", W / 2 - 20, H - 130, 22, outline=NAVY_LINE,
         max_width=500)
    # Bottom bar.
    for x, icon in ((78, "icon_thoat.png"), (219, "icon_naptien.png"), (360, "icon_doithuong.png"),
                    (501, "icon_tinnhan.png"), (642, "icon_caidat.png")):
        c.paste_centred(p[icon], x, H - 59)
    c.paste_centred(p["bgtext.png"], 501 - 66 + 90, H - (59 - 63 + 90))
    text(ctx, "3", 501 - 66 + 90, H - (59 - 63 + 90), 20, outline=NAVY_LINE)
    return c.rgba()


def contact_sheets(pictures):
    """{docs path: pixels} for the three sheets, from {name: pixels} of every picture drawn."""
    dialog = {name: pictures[name] for name in SPRITES if not name.startswith("fish-animation_")}
    dialog.update({name: pictures[name] for name in ("fish-animation_0.png", "fish-animation_5.png")})
    lobby = {name: pictures[name] for name in LOBBY}
    for path in ("res/hd/bt_tudo.png", "res/hd/bt_thachdau.png", "res/hd/bt_mienphi.png", "res/hd/bt_dangnhap.png",
                 "res/hd/bt_dangky.png", "res/hd/bt_choingay.png", "res/cross/n_menu_chac.png", "res/cross/fish.png",
                 "res/cross/n_loading_bar.png", "res/cross/n_loading_fish.png", "res/hd/loading.png"):
        lobby[path.split("/")[-1]] = pictures[path]
    return {
        "docs/art/dialog_pieces.png": pieces("Hộp thoại, đăng nhập, tải", dialog),
        "docs/art/lobby_pieces.png": pieces("Sảnh chờ", lobby),
        "docs/art/lobby_mock.png": lobby_mock(pictures),
    }
