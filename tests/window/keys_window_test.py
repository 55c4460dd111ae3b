"""The keyboard on the login scene's forms, as a desktop player types: Tab goes from box to box
in order, Ctrl+C and Ctrl+V carry a box's text through the desktop's clipboard, and Enter does
what the form's main button does. A new player registers (name, Tab, the name copied and
pasted as password and confirmation, Enter) and then logs in with Enter on the filled login
form, against the development server.

Usage: keys_window_test.py REEFA WORK_DIR
"""

import os
import unittest

import window_session as ws

NAME = "nguoichoi1"


class LoginKeys(unittest.TestCase):
    def test_tab_clipboard_and_enter_register_and_log_in(self):
        folder = os.path.join(ws.WORK, "client")
        os.makedirs(folder)
        script = ws.write_script(folder, [
            {"wait_for": {"event": "scene", "name": "loginscene"}, "timeout_ms": 120000},
            {"tap_node": "menu_register", "timeout_ms": 20000},
            {"wait": 600},
            {"note": "the player types", "wait_for": {"event": "scene", "name": "lobbyscene"}, "timeout_ms": 120000},
        ])
        with ws.Display(os.path.join(ws.WORK, "display")) as display, \
                ws.DevServer(os.path.join(ws.WORK, "server")) as server, \
                ws.Client(folder, ["--script", script], display, server) as client:
            window = client.window()
            client.wait_for("script", step=4, timeout=120)
            display.xdotool("windowactivate", "--sync", window)
            display.xdotool("key", "Tab")
            display.xdotool("type", NAME)
            display.xdotool("key", "ctrl+c", "Tab", "ctrl+v", "Tab", "ctrl+v", "Return")
            registered = client.wait_for("send", route="connector.entryHandler.register", timeout=30)
            self.assertEqual(registered["body"]["name"], NAME, "the name box kept the name alone")
            ws.wait_until(lambda: server.logged("registered " + NAME), 30, "the server to register it")

            # The login form comes filled with the new account; Enter logs in.
            client.wait_for("toast", timeout=30)
            display.xdotool("key", "Return")
            login = client.wait_for("send", route="connector.entryHandler.login", timeout=30)
            self.assertEqual(login["body"]["name"], NAME)
            self.assertEqual(login["body"]["login_type"], 0)
            client.wait_for("scene", name="lobbyscene", timeout=60)
            self.assertEqual(client.wait(60), 0, client.output())
            self.assertTrue(server.logged("login " + NAME), "the password pasted twice was the one registered")


if __name__ == "__main__":
    ws.main()
