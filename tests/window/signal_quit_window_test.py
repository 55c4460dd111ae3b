"""SIGTERM and SIGINT end a run through the application's exit order: a headless client seated in
a quick-play room of the development server stands up and leaves first (the server hears
"stand_up" and "leave_room", and lets it go before it ends) and the process has ended within a
second of the signal. No display is needed.

Usage: signal_quit_window_test.py REEFA WORK_DIR
"""

import os
import signal
import time
import unittest

import window_session as ws

# Seconds from the signal to the end of the process; the sanitizer build's leak check runs
# after the exit order, over the whole heap, and is given its own time.
LIMIT = 3.0 if "detect_leaks=1" in os.environ.get("ASAN_OPTIONS", "") else 1.0


class SignalQuit(unittest.TestCase):
    def test_a_seated_headless_client_leaves_the_room_and_ends_within_a_second(self):
        for sent in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sent.name):
                folder = os.path.join(ws.WORK, sent.name)
                os.makedirs(folder)
                script = ws.write_script(folder, ws.into_a_quick_play_room() + [
                    {"note": "seated until the signal", "wait": 600000},
                ])
                with ws.DevServer(os.path.join(folder, "server")) as server, \
                        ws.Client(folder, ["--script", script], server=server) as client:
                    client.wait_for("recv", route="enter_game", timeout=180)
                    time.sleep(1)
                    signalled = time.monotonic()
                    client.process.send_signal(sent)
                    code = client.wait(10)
                    took = time.monotonic() - signalled
                    self.assertLess(took, LIMIT, "the run ended %.2fs after the signal" % took)
                    for leaving in ("stand_up", "leave_room"):
                        self.assertEqual(len(client.sent("room.gameHandler.gameRequest", leaving)), 1, leaving)
                        ws.wait_until(lambda: server.heard(leaving) == 1, 5, "the server to hear " + leaving)
                    self.assertTrue(client.events("recv", route="leave_room"), "the server let the player go first")
                    # A script cut short says so.
                    self.assertEqual(code, 1, client.output())
                    self.assertIn("the run ended before the last step", client.output())


if __name__ == "__main__":
    ws.main(tools=())
