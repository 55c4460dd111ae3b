"""The back key and the window's close button in a room, as a desktop player uses them, against
the development server: Escape asks whether to leave and a second Escape closes the question
instead of opening another; the close button, pressed twice, asks once, and "Yes" stands up
and leaves the room (the server hears "stand_up" and "leave_room") before the run ends with
exit code 0.

Usage: room_keys_window_test.py REEFA WORK_DIR
"""

import os
import time
import unittest

import window_session as ws

WINDOW = (405, 720)


class RoomKeys(unittest.TestCase):
    def test_escape_asks_once_and_the_close_button_leaves_the_room_before_the_run_ends(self):
        folder = os.path.join(ws.WORK, "client")
        os.makedirs(folder)
        script = ws.write_script(folder, ws.into_a_quick_play_room() + [
            {"note": "the player presses Escape twice", "wait_for": {"event": "dialog_closed"}, "timeout_ms": 120000},
            {"note": "the player closes the window", "wait_for": {"event": "dialog"}, "timeout_ms": 120000},
            {"tap_node": "dialog_positive", "timeout_ms": 20000},
            {"wait_for": {"event": "recv", "route": "leave_room"}, "timeout_ms": 30000},
        ])
        with ws.Display(os.path.join(ws.WORK, "display")) as display, \
                ws.DevServer(os.path.join(ws.WORK, "server")) as server, \
                ws.Client(folder, ["--script", script, "--window", "%dx%d" % WINDOW], display, server) as client:
            window = client.window()
            client.wait_for("recv", route="enter_game", timeout=180)
            time.sleep(1.5)  # the cannon rises
            display.xdotool("windowactivate", "--sync", window)

            display.xdotool("key", "Escape")
            question = client.wait_for("dialog", timeout=20)
            time.sleep(0.6)  # the question opens
            display.xdotool("key", "Escape")
            client.wait_for("dialog_closed", timeout=20)
            time.sleep(1)
            self.assertEqual(len(client.events("dialog")), 1, "a second Escape opens no second question")
            self.assertEqual(client.sent("room.gameHandler.gameRequest", "stand_up"), [], "Escape is No")

            display.xdotool("key", "alt+F4")
            time.sleep(0.3)
            display.xdotool("key", "alt+F4")
            self.assertEqual(client.wait(60), 0, client.output())

        # The match's summary may open as the room lets the player go; only the questions count.
        questions = client.events("dialog", content=question["content"])
        self.assertEqual(len(questions), 2, "the close button, pressed twice, asked once")
        for leaving in ("stand_up", "leave_room"):
            self.assertEqual(len(client.sent("room.gameHandler.gameRequest", leaving)), 1, leaving)
            self.assertEqual(server.heard(leaving), 1, "the server heard " + leaving)
        self.assertTrue(client.events("recv", route="leave_room"), "the server let the player go before the end")


if __name__ == "__main__":
    ws.main()
