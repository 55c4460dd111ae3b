"""The window as a desktop player keeps it: F11 and Alt+Enter turn the desktop's fullscreen on
and off, the window shows the package's icon, the close button ends the run with exit code 0,
and the next start comes back where the window was (fullscreen, or windowed at its place);
--window wins over what was kept. The showcase is enough for this: it needs no server.

Usage: fullscreen_window_test.py REEFA WORK_DIR
"""

import os
import unittest

import window_session as ws

SCREEN = (1280, 1024)


def is_fullscreen(display, window):
    return "_NET_WM_STATE_FULLSCREEN" in display.property(window, "_NET_WM_STATE")


class Fullscreen(unittest.TestCase):
    def setUp(self):
        self.display = ws.Display(os.path.join(ws.WORK, "display"), SCREEN).__enter__()
        self.data = os.path.join(ws.WORK, "data")
        self.runs = 0

    def tearDown(self):
        self.display.__exit__(None, None, None)

    def start(self, *arguments):
        self.runs += 1
        client = ws.Client(os.path.join(ws.WORK, "run%d" % self.runs), ["--showcase"] + list(arguments), self.display,
                           data=self.data)
        window = client.window()
        self.display.xdotool("windowactivate", "--sync", window)
        return client, window

    def press(self, keys):
        self.display.xdotool("key", keys)

    def wait_fullscreen(self, window, wanted):
        ws.wait_until(lambda: is_fullscreen(self.display, window) == wanted, 10,
                      "fullscreen %s" % ("on" if wanted else "off"))

    def close(self, client, window):
        """The window manager's close (what its title bar's button does)."""
        self.display.xdotool("windowactivate", "--sync", window)
        self.press("alt+F4")
        self.assertEqual(client.wait(20), 0, client.output())
        client.__exit__(None, None, None)

    def test_fullscreen_keys_the_icon_and_the_next_start(self):
        client, window = self.start()
        # The icon's first two numbers are its width and height.
        icon = self.display.run(["xprop", "-id", window, "-len", "64", "-f", "_NET_WM_ICON", "32c", " $0x$1", "_NET_WM_ICON"])
        self.assertEqual(icon.strip(), "_NET_WM_ICON(CARDINAL) 256x256", "the package's 256-pixel icon")

        self.display.xdotool("windowmove", "--sync", window, 140, 90)
        windowed = ws.wait_until(lambda: self.display.geometry(window), 5, "the moved window")
        self.assertEqual(windowed[2:], (405, 720))
        self.press("F11")
        self.wait_fullscreen(window, True)
        ws.wait_until(lambda: self.display.geometry(window)[2:] == SCREEN, 10, "the window to fill the screen")
        self.press("F11")
        self.wait_fullscreen(window, False)
        ws.wait_until(lambda: self.display.geometry(window)[2:] == (405, 720), 10, "the window's own size again")
        self.press("alt+Return")
        self.wait_fullscreen(window, True)
        self.close(client, window)

        # It comes back fullscreen, and leaving fullscreen finds the window's place again.
        client, window = self.start()
        self.wait_fullscreen(window, True)
        self.press("F11")
        self.wait_fullscreen(window, False)
        back = ws.wait_until(lambda: self.display.geometry(window), 10, "the windowed window")
        self.assertEqual(back[2:], (405, 720))
        self.assertLessEqual(abs(back[0] - windowed[0]) + abs(back[1] - windowed[1]), 4,
                             "where it was: %s, now %s" % (windowed, back))
        self.press("F11")
        self.wait_fullscreen(window, True)
        self.close(client, window)

        # --window wins over the kept fullscreen.
        client, window = self.start("--window", "500x700")
        ws.wait_until(lambda: self.display.geometry(window)[2:] == (500, 700), 10, "the asked size")
        self.assertFalse(is_fullscreen(self.display, window))
        self.close(client, window)


if __name__ == "__main__":
    ws.main()
