"""A minimised window draws nothing while the game goes on: seated in a quick-play room against
the development server, the client minimised for a few seconds draws no frame (the frame count
of --stats's trace events stands still) while the server's fish keep arriving; restored, it
draws again, asks nothing (minimising is not a phone's background) and is still seated.

Usage: minimise_window_test.py REEFA WORK_DIR
"""

import os
import time
import unittest

import window_session as ws


class Minimise(unittest.TestCase):
    def test_a_minimised_client_draws_nothing_and_stays_seated(self):
        folder = os.path.join(ws.WORK, "client")
        os.makedirs(folder)
        scene = lambda name: {"wait_for": {"event": "scene", "name": name}, "timeout_ms": 120000}
        received = lambda route: {"wait_for": {"event": "recv", "route": route}, "timeout_ms": 30000}
        script = ws.write_script(folder, ws.into_a_quick_play_room() + [
            {"note": "minimised and restored, then asked to leave", "wait_for": {"event": "dialog"},
             "timeout_ms": 120000},
            {"tap_node": "dialog_positive", "timeout_ms": 20000},
            received("ql_total_result"), {"wait": 800},
            {"tap_node": "dialog_positive", "timeout_ms": 20000},
            scene("lobbyscene"),
        ])
        with ws.Display(os.path.join(ws.WORK, "display")) as display, \
                ws.DevServer(os.path.join(ws.WORK, "server"), "--wave-seconds", "1") as server, \
                ws.Client(folder, ["--script", script, "--stats"], display, server) as client:
            window = client.window()
            client.wait_for("recv", route="enter_game", timeout=180)
            time.sleep(2)
            display.xdotool("windowminimize", "--sync", window)
            away = len(client.trace())
            time.sleep(4)
            display.xdotool("windowactivate", "--sync", window)
            back = len(client.trace())
            time.sleep(2.5)
            player = [p for p in server.admin("state")["players"] if p["connected"]][0]
            self.assertIsNotNone(player["room"], "still seated after coming back")
            seated_trace = client.trace()
            display.xdotool("key", "Escape")
            self.assertEqual(client.wait(120), 0, client.output())

        while_away = seated_trace[away:back]
        stats = [line for line in while_away if line["event"] == "stats"]
        self.assertGreaterEqual(len(stats), 3, "a second's figures keep coming while minimised")
        # The first figures may still count the frames before the window went.
        for line in stats[1:]:
            self.assertEqual(line["fps"], 0, line)
            self.assertEqual(line["frames_drawn"], stats[1]["frames_drawn"], "no frame drawn while minimised")
        self.assertTrue(any(line["event"] == "recv" and line.get("route") == "new_fish_enter" for line in while_away),
                        "the fish kept coming")
        later = [line for line in seated_trace[back:] if line["event"] == "stats"]
        self.assertTrue(later and later[-1]["fps"] > 0 and later[-1]["frames_drawn"] > stats[-1]["frames_drawn"],
                        "restored, it draws again")
        entered = next(i for i, line in enumerate(seated_trace) if line.get("route") == "enter_game")
        self.assertFalse([line for line in seated_trace[entered:] if line["event"] == "dialog"],
                         "no question on the way back")


if __name__ == "__main__":
    ws.main()
