"""Every picture of the lobby, login, loading, dialog and toast screens, and where it goes.

`SPRITES` is loaded before the first scene, so it holds what login, loading,
dialogs and the toast need, and the names the game room shares with the lobby.
`LOBBY` is loaded by the loading scene before the lobby opens. `FILES` are
pictures loaded by path (or by plain name through the res/hd and res/cross
search folders). Each entry maps a name to a function that draws it.
"""

from . import badges, boards, buttons, items, loading, scenery, symbols
from lib.paint import GOLD
from .style import button, inset_box, panel, ribbon

# Pieces also used as headings: the game writes the title over a blank ribbon.
HEADING = (380, 92)


def _fish_frames():
    return {f"fish-animation_{i}.png": (lambda i=i: loading.swim_frame(i)) for i in range(loading.FISH_FRAMES)}


SPRITES = {
    **_fish_frames(),
    # Dialog frames and their pieces.
    "frame_caidat.png": lambda: panel(620, 560),
    "user_infor_frame.png": lambda: panel(640, 1000),
    "marquee.png": lambda: boards.solid(32, 32, "#020c1e", 0.62),
    "line2.png": lambda: boards.separator(500, 6),
    "line3.png": lambda: boards.separator(520, 14, bright=True),
    "frame_button.png": lambda: inset_box(440, 76, radius=22),
    "button2_normal.png": lambda: buttons.holder(),
    "button2_click.png": lambda: buttons.holder(pressed=True),
    "button2_back.png": lambda: buttons.symbol_only(symbols.back_arrow),
    "button2_info.png": lambda: buttons.symbol_only(symbols.glyph("i")),
    "button3_normal.png": lambda: button(220, 80, "green"),
    "button3_click.png": lambda: button(220, 80, "green", pressed=True),
    "button4_normal.png": lambda: button(220, 80, "coral"),
    "button4_click.png": lambda: button(220, 80, "coral", pressed=True),
    "khung1.png": lambda: inset_box(520, 240, radius=26),
    "khung2.png": lambda: inset_box(520, 400, radius=26),
    "khungchu.png": lambda: boards.name_plate(300, 58),
    "tab_thongtincanhan.png": lambda: ribbon(440, 92, "THÔNG TIN CÁ NHÂN", size=34),
    "text_tongket.png": lambda: ribbon(380, 92, "TỔNG KẾT", scheme="gold"),
    "avatar_default.png": badges.avatar,
    "avatar_boder_square.png": badges.avatar_border,
    "level.png": badges.level_badge,
    "light_1.png": lambda: boards.light_glow(300),
    "light_2.png": lambda: buttons.rays(320, 12, GOLD, 0.5),
    "light_3.png": lambda: buttons.rays(300, 9, "#bff6ff", 0.45, twist=0.2),
    "title.png": lambda: ribbon(*HEADING),
    # Login screen.
    "title_login.png": lambda: ribbon(*HEADING, "ĐĂNG NHẬP"),
    "title_register.png": lambda: ribbon(*HEADING, "ĐĂNG KÝ"),
    "frame_dangnhap.png": lambda: inset_box(540, 250, radius=28),
    "frame_dangky.png": lambda: inset_box(540, 340, radius=28),
    "check_box_up.png": lambda: buttons.check_box(False),
    "check_box_down.png": lambda: buttons.check_box(True),
    "button_facebook.png": lambda: button(320, 76, "facebook", "FACEBOOK", icon=symbols.facebook),
    "button_cancell.png": lambda: button(220, 76, "coral", "HỦY"),
    "button_login.png": lambda: button(220, 76, "green", "ĐĂNG NHẬP"),
    "button_register.png": lambda: button(220, 76, "gold", "ĐĂNG KÝ"),
    # Used by the game room as well.
    "bgtext.png": buttons.badge,
    "button_bxh_animation.png": lambda: buttons.rays(170, 10, GOLD, 0.6),
    "sao.png": badges.star,
    "bcoin.png": items.coin_mark,
    "bgem.png": items.gem_mark,
    **items.pictures(),
}

LOBBY = {
    # Bottom bar and side strip.
    "icon_thoat.png": lambda: buttons.menu_icon("coral", symbols.door, "THOÁT"),
    "icon_naptien.png": lambda: buttons.menu_icon("green", symbols.card, "NẠP THẺ"),
    "icon_doithuong.png": lambda: buttons.menu_icon("violet", symbols.gift, "ĐỔI THƯỞNG"),
    "icon_tinnhan.png": lambda: buttons.menu_icon("blue", symbols.envelope, "HỘP THƯ"),
    "icon_caidat.png": lambda: buttons.menu_icon("gold", symbols.gear, "CÀI ĐẶT"),
    "button_bxh.png": buttons.top_rich,
    "button2_help.png": lambda: buttons.symbol_only(symbols.glyph("?")),
    "button2_fanpage.png": lambda: buttons.symbol_only(symbols.facebook),
    "button2_history.png": lambda: buttons.symbol_only(symbols.clock),
    "icon_fr.png": lambda: buttons.symbol_only(symbols.friends),
    "b_notice.png": boards.notice_banner,
    "button_notice.png": lambda: buttons.symbol_only(symbols.megaphone, 60),
    # Header.
    "board_userinfo.png": boards.header_board,
    "board_gold.png": lambda: boards.strip(200, 26),
    "icon_gold.png": badges.gold_icon,
    "icon_gem.png": badges.gem_icon,
    "edit.png": lambda: buttons.symbol_only(symbols.pencil, 40),
    # Panels.
    "khungthachdau.png": lambda: panel(640, 1000, top="#4b3fb8", bottom="#150b4a", gem="#5ae0ff"),
    "board_bg.png": lambda: panel(680, 1000, top="#0b8fa6", bottom="#052e4a", gem="#8be04a"),
    "frame_bxh.png": lambda: boards.list_frame(552, 690),
    "frame_board.png": lambda: boards.list_frame(480, 820),
    "frame_nhapid.png": lambda: inset_box(560, 112, radius=30),
    "frame_fish.png": boards.fish_frame,
    "the0.png": lambda: boards.column_header(512, 56),
    "text_topnguoichoi.png": lambda: ribbon(420, 92, "TOP NGƯỜI CHƠI", scheme="violet"),
    # Tabs.
    "button_1.png": lambda: buttons.tab(214, 62, True),
    "button_2.png": lambda: buttons.tab(214, 62, True),
    "tab_on.png": lambda: buttons.tab(150, 66, True),
    "tab_off.png": lambda: buttons.tab(150, 66, False),
    "tabnhapcode_on.png": lambda: buttons.tab(130, 120, True, "NHẬP MÃ", symbols.pencil),
    "tabnhapcode_off.png": lambda: buttons.tab(130, 120, False, "NHẬP MÃ", symbols.pencil),
    "tabtrogiup_on.png": lambda: buttons.tab(130, 120, True, "TRỢ GIÚP", symbols.glyph("?")),
    "tabtrogiup_off.png": lambda: buttons.tab(130, 120, False, "TRỢ GIÚP", symbols.glyph("?")),
    # Room choice.
    "button_arrow.png": lambda: buttons.triangle(30, 22),
    "muccuoc.png": lambda: buttons.field(190, 54, "#0d6fa8"),
    "muccuoc_bang.png": lambda: boards.dropdown_board(210, 320),
    "button_choingay2.png": lambda: button(260, 84, "gold", "CHƠI NGAY"),
    "button_choingay1.png": lambda: button(260, 84, "gold", "CHƠI NGAY", pressed=True),
    "button_refresh1.png": lambda: buttons.round_button(80, "blue", icon=symbols.refresh),
    "button_refresh2.png": lambda: buttons.round_button(80, "blue", pressed=True, icon=symbols.refresh),
    # A room row is 512 wide: the seat bar (centred at 368.64, the count over it) and the join button (5 from the
    # right end) must not meet.
    "button_go2.png": lambda: button(84, 48, "green", "VÀO"),
    "button_go1.png": lambda: button(84, 48, "green", "VÀO", pressed=True),
    "scrollbar1.png": lambda: boards.bar(100, 30, ["#021431", "#0a3a66"], shine=False),
    "scrollbar2.png": lambda: boards.bar(100, 30, ["#d9ff8a", "#8be04a", "#3c9a1a"]),
    "scrollbar3.png": lambda: boards.bar(100, 30, ["#ffc2b5", "#ff6b5a", "#c42f27"]),
    # Lists, drop-downs and rows.
    "arrow.png": lambda: buttons.triangle(34, 26),
    "onemessage.png": lambda: boards.row(500, 76),
    "onemessage1.png": lambda: buttons.field(428, 62),
    "user_shadow.png": lambda: boards.shadow_row(500, 76),
    "button_ok.png": lambda: button(220, 80, "gold", "ĐỒNG Ý"),
    "arrow_list_down.png": lambda: buttons.round_button(76, "gold", icon=buttons.chevron(False)),
    "arrow_list_up.png": lambda: buttons.round_button(76, "gold", icon=buttons.chevron(True)),
    "r1.png": lambda: badges.medal(1),
    "r2.png": lambda: badges.medal(2),
    "r3.png": lambda: badges.medal(3),
    # Settings and item information.
    "bar_1.png": lambda: buttons.slider_track(False),
    "bar_2.png": lambda: buttons.slider_track(True),
    "button_control.png": buttons.slider_ball,
    "button_soundon.png": lambda: buttons.round_button(84, "blue", icon=symbols.speaker(False)),
    "button_soundoff.png": lambda: buttons.round_button(84, "coral", icon=symbols.speaker(True)),
    "button_musicon.png": lambda: buttons.round_button(84, "blue", icon=symbols.note(False)),
    "button_musicoff.png": lambda: buttons.round_button(84, "coral", icon=symbols.note(True)),
    "effect0.png": lambda: buttons.rays(400, 16, GOLD, 0.6),
}

FILES = {
    "res/cross/n_main_menu_bg.png": lambda: scenery.sea("lobby", 1),
    "res/cross/loading_bg.png": lambda: scenery.loading_sea(),
    "res/cross/BG0.png": lambda: scenery.sea("reef", 10, busy=0.6),
    "res/cross/BG1.png": lambda: scenery.sea("abyss", 11, busy=0.6),
    "res/cross/BG2.png": lambda: scenery.sea("lagoon", 12, busy=0.6),
    "res/cross/n_menu_chac.png": scenery.logo,
    "res/cross/fish.png": scenery.mascot,
    "res/cross/n_loading_bar.png": loading.bar_frame,
    "res/cross/n_loading_yellow.png": loading.fill,
    "res/cross/n_loading_fish.png": loading.marker,
    "res/cross/spark.png": boards.shine_streak,
    "res/hd/loading.png": badges.spinner,
    "res/hd/marquee.png": SPRITES["marquee.png"],
    "res/hd/border_white_32x32.png": boards.toast_box,
    "res/hd/player_in_room.png": LOBBY["scrollbar2.png"],
    "res/hd/bt_dangnhap.png": lambda: buttons.big_caption(400, 136, "green", "ĐĂNG NHẬP"),
    "res/hd/bt_dangky.png": lambda: buttons.big_caption(400, 136, "gold", "ĐĂNG KÝ"),
    "res/hd/bt_choingay.png": lambda: buttons.big_caption(440, 150, "coral", "CHƠI NGAY"),
    "res/hd/bt_tudo.png": lambda: scenery.medallion("#2bc4d8", "TỰ DO", scenery.art_fish),
    "res/hd/bt_thachdau.png": lambda: scenery.medallion("#9b5cff", "THÁCH ĐẤU", scenery.art_swords),
    "res/hd/bt_mienphi.png": lambda: scenery.medallion("#8be04a", "MIỄN PHÍ", scenery.art_coins),
}

# Files the game asks for by bare name, found through the res/hd and res/cross folders.
BARE_NAMES = ("res/cross/spark.png", "res/hd/loading.png", "res/hd/marquee.png", "res/hd/border_white_32x32.png")
