"""The keyboard in the lobby, as a desktop player presses it, against the development server:
Escape closes the player's card, then asks to leave (one question), and a third Escape answers
it; the card form goes by keys (Tab to the PIN, Tab to the serial pasted from the desktop's
clipboard with Ctrl+V, Enter tops the account up), Escape closes it and only it; the change of
name goes by Enter; and the window's close button ends the run in the lobby at once, asking
nothing, through the exit order (the connector says goodbye to the server).

Usage: lobby_keys_window_test.py REEFA WORK_DIR
"""

import os
import subprocess
import time
import unittest

import window_session as ws

# The development server's first test card (server/lib/catalog.js).
PIN, SERIAL = "111111111111", "10000000001"
NAME = "Ca Map"


def scene(name):
    return {"wait_for": {"event": "scene", "name": name}, "timeout_ms": 120000}


def received(route):
    return {"wait_for": {"event": "recv", "route": route}, "timeout_ms": 30000}


def player_waits(note, pattern):
    """A step that waits while the player presses keys, until `pattern` is traced."""
    return {"note": note, "wait_for": pattern, "timeout_ms": 60000}


SCRIPT = [
    scene("loginscene"),
    {"tap_node": "quick_play", "timeout_ms": 20000},
    scene("lobbyscene"), received("lobby_info"), {"wait": 1000},
    {"tap_node": "player_avatar", "timeout_ms": 20000},
    received("get_user_statistic"),
    player_waits("Escape three times", {"event": "dialog_closed"}),
    {"wait": 600},
    {"tap_node": "buy_credit", "timeout_ms": 20000}, {"wait": 800},
    {"tap_node": "network", "timeout_ms": 20000}, {"tap_node": "network_viettel", "timeout_ms": 20000},
    player_waits("the card by keys", {"event": "recv", "route": "recharge_card"}),
    player_waits("Escape twice", {"event": "dialog"}),
    {"wait": 600}, {"tap_node": "dialog_negative", "timeout_ms": 20000}, {"wait": 600},
    {"tap_node": "player_avatar", "timeout_ms": 20000},
    received("get_user_statistic"), {"wait": 800},
    {"tap_node": "change_name", "timeout_ms": 20000}, {"wait": 800},
    player_waits("the name by keys", {"event": "recv", "route": "update_info"}),
    player_waits("the window is closed", {"event": "scene", "name": "loginscene"}),
]


def step_of(note):
    """The number the trace gives the step with this note (from 1)."""
    return next(number for number, step in enumerate(SCRIPT, 1) if step.get("note") == note)


def said_goodbye(server):
    """Whether the connector's socket closed as the client closes it, not as a killed one's."""
    with open(server.log) as log:
        return any("connector:" in line and "gone (client namespace disconnect)" in line for line in log)


class LobbyKeys(unittest.TestCase):
    def test_escape_the_forms_keys_and_the_close_button_in_the_lobby(self):
        folder = os.path.join(ws.WORK, "client")
        os.makedirs(folder)
        script = ws.write_script(folder, SCRIPT)
        with ws.Display(os.path.join(ws.WORK, "display")) as display, \
                ws.DevServer(os.path.join(ws.WORK, "server")) as server, \
                ws.Client(folder, ["--script", script], display, server) as client:
            window = client.window()
            keys = lambda *names: display.xdotool("key", *names)

            client.wait_for("script", step=step_of("Escape three times"), timeout=180)
            time.sleep(1)  # the card has opened
            display.xdotool("windowactivate", "--sync", window)
            keys("Escape")
            time.sleep(1)
            self.assertEqual(client.events("dialog"), [], "the first Escape closes the card, asking nothing")
            keys("Escape")
            question = client.wait_for("dialog", timeout=10)
            self.assertEqual(question["title"], "Xác nhận")
            time.sleep(0.6)
            self.assertEqual(len(client.events("dialog")), 1, "one question")
            keys("Escape")
            client.wait_for("script", step=step_of("Escape three times") + 1, timeout=10)
            self.assertEqual(len(client.events("dialog")), 1, "the third Escape answers it, asking nothing more")

            client.wait_for("script", step=step_of("the card by keys"), timeout=60)
            time.sleep(0.5)
            subprocess.run(["xclip", "-selection", "clipboard"], input=SERIAL, text=True, env=display.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10, check=True)
            display.type_after_tab(PIN)
            keys("Tab", "ctrl+v", "Return")
            answer = client.wait_for("recv", route="recharge_card", timeout=30)
            self.assertTrue(answer["body"]["success"], "the PIN and the pasted serial are the test card's")
            sent = client.sent("room.lobbyHandler.recharge_card")
            self.assertEqual(len(sent), 1, "Enter sends the form once")
            self.assertEqual(sent[0]["body"]["card_code"], SERIAL)

            time.sleep(0.5)
            keys("Escape")
            time.sleep(1)
            self.assertEqual(len(client.events("dialog")), 1, "Escape closes the card form, asking nothing")
            keys("Escape")
            client.wait_for("script", step=step_of("Escape twice") + 1, timeout=10)

            client.wait_for("script", step=step_of("the name by keys"), timeout=60)
            display.type_after_tab(NAME)
            keys("Return")
            client.wait_for("script", step=step_of("the window is closed"), timeout=30)
            changed = client.sent("room.lobbyHandler.update_info")
            self.assertEqual(len(changed), 1)
            self.assertEqual(changed[0]["body"]["array"]["title"], NAME)

            dialogs = len(client.events("dialog"))
            keys("alt+F4")
            client.wait(20)
            self.assertIn("script: the run ended before the last step", client.output())
            self.assertEqual(len(client.events("dialog")), dialogs, "closing the window asks nothing in the lobby")
        self.assertTrue(said_goodbye(server), "the exit order disconnects the connector before the program ends")


if __name__ == "__main__":
    ws.main(ws.WINDOW_TOOLS + ("xclip",))
