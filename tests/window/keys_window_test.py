"""The keyboard on the login scene's forms, as a desktop player types: Tab goes from box to box
in order, Ctrl+C and Ctrl+V carry a box's text through the desktop's clipboard, and Enter does
what the form's main button does. Against the development server, a new player registers (name,
Tab, the name copied and pasted with a 9 as password and confirmation, Enter) and logs in with
Enter on the filled login form; at the next start the player logs in with name, Tab, password,
Enter.

Usage: keys_window_test.py REEFA WORK_DIR
"""

import os
import unittest

import window_session as ws

NAME = "nguoichoi1"
PASSWORD = NAME + "9"


def opening_the_form(form):
    """A script that opens the login scene's `form` ("menu_login", "menu_register") and waits
    in its step 4 while the player types."""
    return [
        {"wait_for": {"event": "scene", "name": "loginscene"}, "timeout_ms": 120000},
        {"tap_node": form, "timeout_ms": 20000},
        {"wait": 600},
        {"note": "the player types", "wait_for": {"event": "scene", "name": "lobbyscene"}, "timeout_ms": 120000},
    ]


class LoginKeys(unittest.TestCase):
    def test_tab_clipboard_and_enter_register_and_log_in(self):
        with ws.Display(os.path.join(ws.WORK, "display")) as display, \
                ws.DevServer(os.path.join(ws.WORK, "server")) as server:
            folder = os.path.join(ws.WORK, "register")
            os.makedirs(folder)
            script = ws.write_script(folder, opening_the_form("menu_register"))
            with ws.Client(folder, ["--script", script], display, server) as client:
                window = client.window()
                client.wait_for("script", step=4, timeout=120)
                display.xdotool("windowactivate", "--sync", window)
                display.type_after_tab(NAME)
                display.xdotool("key", "ctrl+c", "Tab", "ctrl+v")
                display.xdotool("type", "9")
                display.xdotool("key", "Tab", "ctrl+v")
                display.xdotool("type", "9")
                display.xdotool("key", "Return")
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
            self.assertTrue(server.logged("login " + NAME), "the password pasted and typed was the one registered")

            # A new start, the boxes empty: name, Tab, password, Enter.
            folder = os.path.join(ws.WORK, "login")
            os.makedirs(folder)
            script = ws.write_script(folder, opening_the_form("menu_login"))
            with ws.Client(folder, ["--script", script], display, server) as client:
                window = client.window()
                client.wait_for("script", step=4, timeout=120)
                display.xdotool("windowactivate", "--sync", window)
                display.type_after_tab(NAME)
                display.type_after_tab(PASSWORD)
                display.xdotool("key", "Return")
                login = client.wait_for("send", route="connector.entryHandler.login", timeout=30)
                self.assertEqual(login["body"]["name"], NAME, "the password went to its own box")
                client.wait_for("scene", name="lobbyscene", timeout=60)
                self.assertEqual(client.wait(60), 0, client.output())


if __name__ == "__main__":
    ws.main()
