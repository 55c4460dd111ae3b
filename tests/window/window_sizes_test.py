"""A window of any size shows the whole design area: at the size named on the command line
(800x600, 960x600, maximised or fullscreen) the guided tour, driven against the development
server, opens and closes every lobby panel through its back button and enters and leaves a
room, and every picture it saves is the window's size with the design area whole in its middle
and the scene's background, dimmed, on either side.

Usage: window_sizes_test.py REEFA WORK_DIR SIZE
"""

import os
import unittest

import window_session as ws

# openbox maximises every window it maps, as a player's double click on the title bar would.
MAXIMISING_RC = """<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications><application class="*"><maximized>yes</maximized></application></applications>
</openbox_config>
"""
SCREEN = (1280, 1024)


class WindowSizes(unittest.TestCase):
    def test_the_tour_shows_the_whole_design_area_on_every_screen(self):
        size = ws.ARGS[0]
        shots = os.path.join(ws.WORK, "shots")
        arguments = ["--tour", shots]
        if size[0].isdigit():
            arguments += ["--window", size]
        if size == "fullscreen":
            arguments.append("--fullscreen")
        rc = MAXIMISING_RC if size == "maximised" else None
        with ws.Display(os.path.join(ws.WORK, "display"), SCREEN, rc) as display, \
                ws.DevServer(os.path.join(ws.WORK, "server")) as server, \
                ws.Client(os.path.join(ws.WORK, "client"), arguments, display, server) as client:
            window = client.window()
            client.wait_for("scene", name="loginscene", timeout=120)
            _, _, width, height = display.geometry(window)
            code = client.wait(timeout=400)
            self.assertEqual(code, 0, client.output())
        if size == "fullscreen":
            self.assertEqual((width, height), SCREEN)
        elif size == "maximised":
            self.assertGreater(width, 1000, "the window was maximised")
        else:
            self.assertEqual("%dx%d" % (width, height), size)

        pictures = sorted(name for name in os.listdir(shots) if name.endswith(".png"))
        self.assertGreaterEqual(len(pictures), 30, "the tour saved every screen")
        left, _, area_width, _ = ws.viewport(width, height)
        self.assertGreater(left, 20, "a window wider than the design area leaves a margin on each side")
        for name in pictures[1:]:  # the first is taken while the window may still be settling
            picture = ws.Picture(os.path.join(shots, name))
            self.assertEqual((picture.width, picture.height), (width, height), name)
        for name in ("02-login-menu.png", "06-lobby.png", "30-quick-play-room.png"):
            picture = ws.Picture(os.path.join(shots, name))
            right = left + area_width
            inside_left = picture.brightness(left + 4, 0, left + 40, height)
            inside_right = picture.brightness(right - 40, 0, right - 4, height)
            margin_left = picture.brightness(0, 0, left - 4, height)
            margin_right = picture.brightness(right + 4, 0, width, height)
            # The margin is the scene's own background at 40 % of its brightness.
            for margin, inside in ((margin_left, inside_left), (margin_right, inside_right)):
                self.assertGreater(margin, 5, "%s: the margin shows the background, not black" % name)
                self.assertLess(margin, inside * 0.75, "%s: the margin is dimmed and the design area is whole" % name)


if __name__ == "__main__":
    ws.main()
