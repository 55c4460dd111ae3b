"""The mouse as a desktop player uses it, against the development server: five quick clicks
on the sea (each shorter than a frame) fire five shots, and the wheel scrolls the mail list.

Usage: mouse_window_test.py REEFA WORK_DIR
"""

import os
import time
import unittest

import window_session as ws

WINDOW = (405, 720)
SEA = (360, 760)          # the middle of the sea, clear of the cannons and buttons
MAIL_LIST = (360, 560)    # inside the mailbox's list
LETTERS = 16


def letter(number):
    return {"id": 1000 + number, "message_title": "Thư số %d" % number, "message_content": "Nội dung %d" % number,
            "gen_date": 1798900000000 + number, "state": 0, "type": 0, "user_sent_name": "admin"}


class Mouse(unittest.TestCase):
    def test_clicks_fire_on_the_sea_and_the_wheel_scrolls_the_mail(self):
        folder = os.path.join(ws.WORK, "client")
        os.makedirs(folder)
        before, after = os.path.join(folder, "before.png"), os.path.join(folder, "after.png")
        scene = lambda name: {"wait_for": {"event": "scene", "name": name}, "timeout_ms": 120000}
        received = lambda route: {"wait_for": {"event": "recv", "route": route}, "timeout_ms": 30000}
        script = ws.write_script(folder, ws.into_a_quick_play_room() + [
            {"note": "the player clicks, then asks to leave", "wait_for": {"event": "dialog"}, "timeout_ms": 60000},
            {"tap_node": "dialog_positive", "timeout_ms": 20000},
            received("ql_total_result"), {"wait": 800},
            {"note": "the stay's summary", "tap_node": "dialog_positive", "timeout_ms": 20000},
            scene("lobbyscene"), received("lobby_info"),
            {"wait": 1000},
            {"tap_node": "messages", "timeout_ms": 20000},
            received("get_system_message"),
            {"tap_node": "tab_personal_mail", "timeout_ms": 20000},
            received("get_user_message"),
            {"note": "the letters the test sends", "wait_for": {"event": "recv", "route": "get_user_message"},
             "timeout_ms": 30000},
            {"wait": 1500},
            {"screenshot": before},
            {"note": "the player turns the wheel", "wait": 3000},
            {"screenshot": after},
            {"tap_node": "back", "timeout_ms": 20000},
            {"wait": 500},
        ])
        with ws.Display(os.path.join(ws.WORK, "display")) as display, \
                ws.DevServer(os.path.join(ws.WORK, "server")) as server, \
                ws.Client(folder, ["--script", script, "--window", "%dx%d" % WINDOW], display, server) as client:
            window = client.window()
            client.wait_for("recv", route="enter_game", timeout=180)
            time.sleep(2.5)  # the cannon rises for 1.3 s before it fires
            display.xdotool("windowactivate", "--sync", window)
            x, y = ws.to_window(SEA, *WINDOW)
            fired_before = len(client.sent("room.gameHandler.gameRequest", "fire"))
            for _ in range(5):
                # Press and release within microseconds: inside one frame.
                display.xdotool("mousemove", "--window", window, x, y, "click", "1")
                time.sleep(0.4)
            time.sleep(1)
            fired = len(client.sent("room.gameHandler.gameRequest", "fire")) - fired_before
            self.assertEqual(fired, 5, "one shot a click")
            display.xdotool("key", "Escape")

            client.wait_for("recv", route="get_user_message", timeout=120)
            player = [p["name"] for p in server.admin("state")["players"] if p["connected"]][0]
            server.admin("push", {"user": player, "route": "get_user_message",
                                  "body": {"success": True, "content": [letter(n) for n in range(LETTERS)]}})
            ws.wait_until(lambda: os.path.exists(before), 60, "the list's first picture")
            time.sleep(0.3)
            x, y = ws.to_window(MAIL_LIST, *WINDOW)
            display.xdotool("mousemove", "--window", window, x, y)
            for _ in range(3):
                display.xdotool("click", "5")  # the wheel turned down one notch
            self.assertEqual(client.wait(120), 0, client.output())

        first, second = ws.Picture(before), ws.Picture(after)
        left, top = ws.to_window((140, 860), *WINDOW)
        right, bottom = ws.to_window((580, 300), *WINDOW)
        self.assertGreater(second.differs(first, left, top, right, bottom), 200, "the letters moved under the wheel")
        # The panel's foot, below the list, stays where it was.
        foot_left, foot_top = ws.to_window((140, 180), *WINDOW)
        foot_right, foot_bottom = ws.to_window((580, 100), *WINDOW)
        self.assertLess(second.differs(first, foot_left, foot_top, foot_right, foot_bottom), 10, "the panel stayed")


if __name__ == "__main__":
    ws.main()
