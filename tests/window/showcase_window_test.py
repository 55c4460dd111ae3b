"""The real window, with the showcase: `reefa --showcase` opens a 405 x 720 window, a left click
on its "ĐỒNG Ý" button shows the toast, Escape ends the program with exit code 0, and the
window's last frame is saved at the window's size.

Usage: showcase_window_test.py REEFA WORK_DIR
"""

import os
import time
import unittest

import window_session as ws

BUTTON = (600, 700)  # the showcase's "ĐỒNG Ý", in design points


class Showcase(unittest.TestCase):
    def test_a_click_toasts_and_escape_ends_with_the_last_frame_saved(self):
        folder = os.path.join(ws.WORK, "client")
        picture = os.path.join(folder, "window.png")
        with ws.Display(os.path.join(ws.WORK, "display")) as display, \
                ws.Client(folder, ["--showcase", "--screenshot", picture, "--frames", "6000"], display) as client:
            window = client.window()
            x, y = ws.to_window(BUTTON, 405, 720)
            # A click made while SDL is still taking the new window over can be lost (slow
            # sanitizer builds show it), so the click is repeated until the toast shows.
            for _ in range(10):
                display.xdotool("mousemove", "--window", window, x, y, "click", "1")
                try:
                    client.wait_for("toast", timeout=1)
                    break
                except AssertionError:
                    time.sleep(0.1)
            client.wait_for("toast", timeout=1)
            display.xdotool("key", "--window", window, "Escape")
            self.assertEqual(client.wait(10), 0, client.output())
        saved = ws.Picture(picture)
        self.assertEqual((saved.width, saved.height), (405, 720))


if __name__ == "__main__":
    ws.main()
